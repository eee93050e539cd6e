/*
 * Tests FrameReceiver, which collects bytes appended in pieces of any size and hands out whole
 * frames one at a time through Take. It skips leading garbage, corrupt frames and sound frames
 * that its FrameFilter rejects. Frames are built with BuildReply or BuildRequest and fed through
 * Receive at several piece sizes, so the same stream is split at different points. Apart from the
 * frames taken, the tests check three values: Buffered for the bytes still held, Wanted for the
 * bytes still needed, and Finding for the FrameError recorded for the last candidate. Take(true)
 * marks the end of input and lets the receiver give up a start that could still have become a
 * frame.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/proto/frame.h"
#include "platform/proto/frame_receiver.h"

namespace {

using nlproto::Direction;
using nlproto::FrameError;
using nlproto::FrameFilter;
using nlproto::FrameKind;
using nlproto::FrameReceiver;
using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Feeds bytes in pieces of the given size, taking after each piece; returns
// every frame taken, then gives up unfinished ones at the end.
std::vector<Bytes> Receive(FrameReceiver& receiver, const Bytes& stream, std::size_t piece) {
    std::vector<Bytes> frames;
    // The last piece may be short: a 10-byte stream in pieces of 4 is appended as 4, 4 and 2
    // bytes.
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        const std::size_t n = std::min(piece, stream.size() - at);
        receiver.Append(std::span(stream).subspan(at, n));
        // One append can complete more than one frame, so Take is drained until it returns an
        // empty vector, which means no frame is ready.
        for (Bytes f = receiver.Take(); !f.empty(); f = receiver.Take()) frames.push_back(f);
    }
    // Once the stream is exhausted, Take(true) drains what is left; without this, a start that
    // claims more bytes than ever arrive would hold back the frames behind it.
    for (Bytes f = receiver.Take(true); !f.empty(); f = receiver.Take(true)) frames.push_back(f);
    return frames;
}

// Both replies use command 0x65, the command the filters below accept.
const Bytes kStandardReply = nlproto::BuildReply(FrameKind::kStandard, 0x01, 0x65, 0x00, Bytes{1, 2, 3, 4});
const Bytes kAdvancedReply = nlproto::BuildReply(FrameKind::kAdvanced, 0x01, 0x65, 0x00, Bytes(40, 0x41));

TEST(FrameReceiver, SkipsGarbageBeforeAFrame) {
    Bytes corrupt = kStandardReply;
    // Flipping byte 4 breaks the checksum, so this copy looks like a frame but must be dropped
    // without consuming the real frame after it.
    corrupt[4] ^= 0xFF;
    struct Case {
        const char* name;
        Bytes garbage;
    };
    // Each garbage prefix must be skipped without eating the start of the real frame. For example,
    // {0x05} claims a 5-byte standard frame, one below the 6-byte smallest reply, and 'A' (0x41)
    // reads as a 65-byte standard frame that only the end-of-input drain in Receive can give up.
    const Case cases[] = {
        {"none", {}},
        {"bytes that start no frame", {0x00, 0x01, 0x03, 0x04, 0x00}},
        {"a standard length too small for a reply", {0x05}},
        {"an advanced start with a length too small", {0x02, 0x00, 0x03}},
        {"a byte that reads as a long standard frame", {'A'}},
        {"an advanced start that claims 65535 bytes", {0x02, 0xFF, 0xFF}},
        {"a corrupted frame", corrupt},
        {"text", {'h', 'e', 'l', 'l', 'o', '\r', '\n'}},
    };
    for (const Bytes& frame : {kStandardReply, kAdvancedReply}) {
        for (const Case& c : cases) {
            // Pieces of 1 and 3 split the boundary between garbage and frame at different places;
            // pieces of 64 deliver most streams in a single append.
            for (std::size_t piece : {1u, 3u, 64u}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", pieces of " << piece << ", frame size " << frame.size());
                FrameReceiver receiver(Direction::kReply, FrameFilter{0x65, {}});
                const auto frames = Receive(receiver, Join({c.garbage, frame}), piece);
                ASSERT_EQ(frames.size(), 1u);
                EXPECT_EQ(frames[0], frame);
                // Nothing may stay buffered once the frame is taken, so no skipped byte is left
                // behind.
                EXPECT_EQ(receiver.Buffered(), 0u);
            }
        }
    }
}

TEST(FrameReceiver, ReportsWhatIsStillMissing) {
    FrameReceiver receiver(Direction::kReply);
    EXPECT_EQ(receiver.Wanted(), 6u);  // the smallest reply

    receiver.Append(std::span(kAdvancedReply).first(1));
    EXPECT_TRUE(receiver.Take().empty());
    // Once a leading 0x02 shows an advanced frame, the minimum becomes the 8-byte smallest
    // advanced reply less the one byte held: 7.
    EXPECT_EQ(receiver.Wanted(), 7u);  // the smallest advanced reply, less the byte there

    receiver.Append(std::span(kAdvancedReply).subspan(1, 9));
    EXPECT_TRUE(receiver.Take().empty());
    // After ten bytes the advanced length field has been read, so Wanted is exact: the frame's
    // size minus the 10 bytes already held.
    EXPECT_EQ(receiver.Wanted(), kAdvancedReply.size() - 10);
    EXPECT_EQ(receiver.Finding(), FrameError::kIncomplete);

    receiver.Append(std::span(kAdvancedReply).subspan(10));
    EXPECT_EQ(receiver.Take(), kAdvancedReply);
    // Finding goes from kIncomplete while the frame is open to kNoFrame once it has been taken and
    // nothing is left.
    EXPECT_EQ(receiver.Finding(), FrameError::kNoFrame);
}

TEST(FrameReceiver, WaitsForTheOuterFrameAroundAnInnerOne) {
    // A piggyback reply carries the peripheral's whole reply frame as data.
    const Bytes inner = nlproto::BuildReply(FrameKind::kAdvanced, 0x05, 0x0F, 0x00, Bytes{0x01, 0x00});
    const Bytes outer = nlproto::BuildReply(FrameKind::kAdvanced, 0x01, 0x9F, 0x00, inner);
    // The inner reply begins with 0x02 inside the outer frame's data. With or without a filter,
    // the receiver must not take the inner frame while the outer one is still arriving byte by
    // byte.
    for (const FrameFilter& filter : {FrameFilter{}, FrameFilter{0x9F, {}}}) {
        FrameReceiver receiver(Direction::kReply, filter);
        const auto frames = Receive(receiver, outer, 1);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], outer);
    }
}

TEST(FrameReceiver, SkipsSoundFramesTheFilterDoesNotWant) {
    const Bytes late = nlproto::BuildReply(FrameKind::kStandard, 0x01, 0x52, 0x00, {});
    const Bytes foreign = nlproto::BuildReply(FrameKind::kStandard, 0x07, 0x65, 0x00, Bytes{9, 9});
    // The filter accepts command 0x65 from address 0x01. The late frame fails on command (0x52)
    // and the foreign one on address (0x07).
    const FrameFilter filter{0x65, 0x01};

    FrameReceiver receiver(Direction::kReply, filter);
    // Both unwanted frames must be dropped whole, leaving the third frame intact even with pieces
    // of 2 bytes.
    const auto frames = Receive(receiver, Join({late, foreign, kStandardReply}), 2);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], kStandardReply);

    struct Case {
        Bytes stream;
        FrameError finding;
    };
    Bytes corrupt = kStandardReply;
    corrupt[3] ^= 0x10;
    // Finding holds the reason for the last candidate dropped: foreign followed by late reports
    // late's wrong command, and a reply cut one byte short reports kIncomplete.
    const Case cases[] = {
        {late, FrameError::kWrongCommand},
        {foreign, FrameError::kWrongAddress},
        {Join({foreign, late}), FrameError::kWrongCommand},
        {corrupt, FrameError::kBadCrc},
        {Bytes(kStandardReply.begin(), kStandardReply.end() - 1), FrameError::kIncomplete},
        {{0x05, 0x02, 0x00, 0x07, 0x00}, FrameError::kBadLength},
        {{0x00, 0x01, 0x03}, FrameError::kNoFrame},
        {{}, FrameError::kNoFrame},
    };
    for (const Case& c : cases) {
        FrameReceiver lone(Direction::kReply, filter);
        // No stream here holds a wanted frame, so nothing is taken, and the end-of-input drain in
        // Receive leaves nothing buffered.
        EXPECT_TRUE(Receive(lone, c.stream, 4).empty());
        EXPECT_EQ(lone.Finding(), c.finding) << testing::PrintToString(c.stream);
        EXPECT_EQ(lone.Buffered(), 0u);
    }
}

TEST(FrameReceiver, HandsOutFramesOneByOne) {
    // Requests as the reader side receives them, in both kinds, with the rest
    // of a following frame kept for the next Take.
    const Bytes first = nlproto::BuildRequest(FrameKind::kStandard, 0xFF, 0x52, {});
    const Bytes second = nlproto::BuildRequest(FrameKind::kAdvanced, 0xFF, 0x66, Bytes{0xFF});
    // A stray 0x00 between the two requests has to be skipped on the way to the second.
    const Bytes stream = Join({first, {0x00}, second});

    FrameReceiver receiver(Direction::kRequest);
    // Everything but the last byte: the first request is complete and the second is one checksum
    // byte short.
    receiver.Append(std::span(stream).first(stream.size() - 1));
    EXPECT_EQ(receiver.Take(), first);
    EXPECT_TRUE(receiver.Take().empty());
    // The single missing checksum byte of the second request.
    EXPECT_EQ(receiver.Wanted(), 1u);
    receiver.Append(std::span(stream).last(1));
    EXPECT_EQ(receiver.Take(), second);
    EXPECT_EQ(receiver.Buffered(), 0u);
}

TEST(FrameReceiver, OnlyEndOfInputGivesUpAnEarlierUnfinishedStart) {
    // Without a filter, 'A' could start a 65-byte frame; the sound frame
    // behind it is taken once no more bytes will come.
    const Bytes stream = Join({{'A'}, kStandardReply});
    FrameReceiver receiver(Direction::kReply);
    receiver.Append(stream);
    // Without a filter, 'A' could begin a 65-byte frame, so the receiver keeps waiting. The stream
    // is 1 + 10 bytes (a 6-byte minimum reply with 4 data bytes), so Wanted is 65 − 11 = 54.
    EXPECT_TRUE(receiver.Take().empty());
    EXPECT_EQ(receiver.Wanted(), std::size_t{'A'} - stream.size());
    EXPECT_EQ(receiver.Take(true), kStandardReply);
}

}  // namespace
