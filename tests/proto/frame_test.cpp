/*
 * Tests the frame codec. BuildRequest and BuildReply produce wire bytes, ParseFrame checks them
 * and splits them into a FrameView, AppendCrc finishes a frame the caller has built, and
 * MinFrameSize and MaxDataLength give the size bounds. The expected bytes are written out by hand
 * and finished with WithCrc, which pins down the layout. A standard frame starts with a one-byte
 * total length. An advanced frame starts with 0x02 and a two-byte big-endian total length. Then
 * come the address, the command, a status byte in replies only, the data, and the checksum low
 * byte first.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/proto/crc16.h"
#include "platform/proto/frame.h"

namespace {

using nlproto::Direction;
using nlproto::FrameError;
using nlproto::FrameKind;
using nlproto::FrameView;
using Bytes = std::vector<std::uint8_t>;

Bytes WithCrc(Bytes bytes) {
    // The checksum is Crc16 with preset 0xFFFF over every byte before it, appended low byte then
    // high byte, the order AppendCrc is expected to use.
    const std::uint16_t crc = nlproto::Crc16(0xFFFF, bytes.data(), bytes.size());
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    return bytes;
}

Bytes Flipped(Bytes bytes, std::size_t at) {
    // XOR with 0x41 always changes the byte. .at throws if the index is past the end, instead of
    // writing out of bounds.
    bytes.at(at) ^= 0x41;
    return bytes;
}

Bytes Sequence(std::size_t n) {
    Bytes data(n);
    // i * 7 + 1 gives neighbouring bytes different values and wraps at 256, so a shifted, dropped
    // or repeated data byte changes the result.
    for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return data;
}

TEST(Frame, BuildsTheWireBytes) {
    // The flash loader's activate frame and a bare standard request.
    EXPECT_EQ(nlproto::BuildRequest(FrameKind::kAdvanced, 0xFF, 0x0F, Bytes{0x02, 0x01, 0x00, 0x00, 0x00}),
              WithCrc({0x02, 0x00, 0x0C, 0xFF, 0x0F, 0x02, 0x01, 0x00, 0x00, 0x00}));
    // A bare standard request is 5 bytes: length, address, command and two checksum bytes, so its
    // length byte is 0x05.
    EXPECT_EQ(nlproto::BuildRequest(FrameKind::kStandard, 0x00, 0x65, {}), WithCrc({0x05, 0x00, 0x65}));
    EXPECT_EQ(nlproto::BuildReply(FrameKind::kStandard, 0x03, 0x66, 0x84, Bytes{0xAA}),
              WithCrc({0x07, 0x03, 0x66, 0x84, 0xAA}));
    // A bare advanced reply is 8 bytes: 0x02, two length bytes, address, command, status and the
    // checksum.
    EXPECT_EQ(nlproto::BuildReply(FrameKind::kAdvanced, 0x03, 0x0F, 0x00, {}),
              WithCrc({0x02, 0x00, 0x08, 0x03, 0x0F, 0x00}));
}

TEST(Frame, RoundTripsBothKindsAndDirections) {
    struct Case {
        FrameKind kind;
        Direction direction;
        std::size_t dataLength;
    };
    // The largest cases fill the total length field. For standard frames, 250 = 255 − 5 for
    // requests and 249 = 255 − 6 for replies. For advanced frames, 65528 = 65535 − 7 for requests
    // and 65527 = 65535 − 8 for replies.
    const Case cases[] = {
        {FrameKind::kStandard, Direction::kRequest, 0},     {FrameKind::kStandard, Direction::kRequest, 250},
        {FrameKind::kStandard, Direction::kReply, 0},       {FrameKind::kStandard, Direction::kReply, 249},
        {FrameKind::kAdvanced, Direction::kRequest, 0},     {FrameKind::kAdvanced, Direction::kRequest, 251},
        {FrameKind::kAdvanced, Direction::kRequest, 65528}, {FrameKind::kAdvanced, Direction::kReply, 0},
        {FrameKind::kAdvanced, Direction::kReply, 4092},    {FrameKind::kAdvanced, Direction::kReply, 65527},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " reply "
                                        << (c.direction == Direction::kReply) << " data " << c.dataLength);
        const Bytes data = Sequence(c.dataLength);
        const Bytes frame = c.direction == Direction::kReply ? nlproto::BuildReply(c.kind, 0x2A, 0x66, 0xF1, data)
                                                             : nlproto::BuildRequest(c.kind, 0x2A, 0x66, data);
        // The built size must be exactly the minimum frame for its kind and direction plus the
        // data.
        ASSERT_EQ(frame.size(), nlproto::MinFrameSize(c.kind, c.direction) + c.dataLength);

        FrameView view;
        ASSERT_EQ(nlproto::ParseFrame(frame, c.direction, view), FrameError::kNone);
        EXPECT_EQ(view.kind, c.kind);
        EXPECT_EQ(view.busAddress, 0x2A);
        EXPECT_EQ(view.command, 0x66);
        // Requests carry no status byte, so the parsed view reports 0 for them.
        EXPECT_EQ(view.status, c.direction == Direction::kReply ? 0xF1 : 0x00);
        EXPECT_EQ(Bytes(view.data.begin(), view.data.end()), data);
    }
}

TEST(Frame, CapacityLimits) {
    // A request too long for its frame cannot be built.
    EXPECT_TRUE(nlproto::BuildRequest(FrameKind::kStandard, 1, 0x81, Sequence(251)).empty());
    EXPECT_TRUE(nlproto::BuildRequest(FrameKind::kAdvanced, 1, 0x81, Sequence(65529)).empty());

    // A reply too long for its frame becomes status 0x80 without data.
    for (const auto& [kind, length] : {std::pair{FrameKind::kStandard, 250u}, {FrameKind::kAdvanced, 65528u}}) {
        const Bytes frame = nlproto::BuildReply(kind, 1, 0x66, 0x00, Sequence(length));
        FrameView view;
        ASSERT_EQ(nlproto::ParseFrame(frame, Direction::kReply, view), FrameError::kNone);
        EXPECT_EQ(view.kind, kind);
        EXPECT_EQ(view.command, 0x66);
        EXPECT_EQ(view.status, nlproto::kStatusReplyTooLong);
        EXPECT_TRUE(view.data.empty());
    }
    // A reader-information reply of 1 + 31 x n bytes fits the standard frame
    // up to n = 8.
    EXPECT_GE(nlproto::MaxDataLength(FrameKind::kStandard, Direction::kReply), 1u + 31 * 8);
    EXPECT_LT(nlproto::MaxDataLength(FrameKind::kStandard, Direction::kReply), 1u + 31 * 9);
}

TEST(Frame, AppendCrcCompletesACallersFrame) {
    // The length byte 0x0C already counts the two checksum bytes that AppendCrc adds: 10 given + 2
    // = 12. Five data bytes follow address 0x01 and command 0x0F.
    Bytes frame{0x02, 0x00, 0x0C, 0x01, 0x0F, 0x02, 0x04, 0x00, 0x00, 0x00};
    nlproto::AppendCrc(frame);
    FrameView view;
    ASSERT_EQ(nlproto::ParseFrame(frame, Direction::kRequest, view), FrameError::kNone);
    EXPECT_EQ(view.data.size(), 5u);
    // The checksum goes low byte first: over "123456789" it is 0x6F91.
    Bytes check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    nlproto::AppendCrc(check);
    EXPECT_EQ(check[9], 0x91);
    EXPECT_EQ(check[10], 0x6F);
}

TEST(Frame, ParseRejectsMalformedFrames) {
    // A 9-byte advanced reply: 0x02 0x00 0x09, address 1, command 0x65, status 0 and one data
    // byte.
    const Bytes good = WithCrc({0x02, 0x00, 0x09, 0x01, 0x65, 0x00, 0x7E});
    const Bytes badCrcHigh = Flipped(good, good.size() - 1);
    const Bytes badCrcLow = Flipped(good, good.size() - 2);
    const Bytes standard = WithCrc({0x06, 0x01, 0x65, 0x00});
    const Bytes badData = Flipped(good, 6);
    Bytes longer = good;
    // One trailing byte past the stated length makes ParseFrame return kBadLength, because it
    // checks a single frame rather than a stream.
    longer.push_back(0x00);

    struct Case {
        const char* name;
        Bytes bytes;
        Direction direction;
        FrameError expected;
    };
    // Starts 0, 1, 3 and 4 never begin a frame, while empty input or an unread length gives
    // kIncomplete. The same 7-byte advanced frame is sound as a request but too short as a reply,
    // because replies also carry a status byte.
    const Case cases[] = {
        {"sound reply", good, Direction::kReply, FrameError::kNone},
        {"empty", {}, Direction::kReply, FrameError::kIncomplete},
        {"no frame start 0", {0x00, 0x05, 0x06}, Direction::kReply, FrameError::kNoFrame},
        {"no frame start 1", {0x01}, Direction::kReply, FrameError::kNoFrame},
        {"no frame start 3", {0x03, 0x01, 0x02}, Direction::kRequest, FrameError::kNoFrame},
        {"no frame start 4", {0x04, 0x01, 0x02, 0x03}, Direction::kRequest, FrameError::kNoFrame},
        {"advanced, length unread", {0x02, 0x00}, Direction::kReply, FrameError::kIncomplete},
        {"advanced, truncated", Bytes(good.begin(), good.end() - 1), Direction::kReply, FrameError::kIncomplete},
        {"advanced, longer than its length", longer, Direction::kReply, FrameError::kBadLength},
        {"advanced reply below 8", WithCrc({0x02, 0x00, 0x07, 0x01, 0x65}), Direction::kReply, FrameError::kBadLength},
        {"advanced request of 7", WithCrc({0x02, 0x00, 0x07, 0x01, 0x65}), Direction::kRequest, FrameError::kNone},
        {"standard reply below 6", WithCrc({0x05, 0x01, 0x65}), Direction::kReply, FrameError::kBadLength},
        {"standard request of 5", WithCrc({0x05, 0x01, 0x65}), Direction::kRequest, FrameError::kNone},
        {"high checksum byte changed", badCrcHigh, Direction::kReply, FrameError::kBadCrc},
        {"low checksum byte changed", badCrcLow, Direction::kReply, FrameError::kBadCrc},
        {"sound standard reply", standard, Direction::kReply, FrameError::kNone},
        {"standard, low checksum byte changed", Flipped(standard, standard.size() - 2), Direction::kReply,
         FrameError::kBadCrc},
        {"data byte changed", badData, Direction::kReply, FrameError::kBadCrc},
    };
    for (const Case& c : cases) {
        FrameView view;
        EXPECT_EQ(nlproto::ParseFrame(c.bytes, c.direction, view), c.expected) << c.name;
    }
}

}  // namespace
