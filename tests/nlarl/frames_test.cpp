// Frames of the caller: transparent frames, building, piggyback and
// splitting.
#include <gtest/gtest.h>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/nlarl/nlarl_sized.h"
#include "platform/os/clock.h"
#include "tests/nlarl/nlarl_support.h"

namespace nlarl_test {
namespace {

using nlproto::FrameKind;

// Ten bytes of a frame without its checksum. The third byte, 0x0C, matches the 12 bytes the frame
// has once the two checksum bytes are added; the wrong-length test breaks it by setting 0x0D.
const Bytes kActivate = {0x02, 0x00, 0x0C, 0x07, 0x0F, 0x02, 0x01, 0x00, 0x00, 0x00};

// Takes the frame by value and returns it with nlproto's checksum appended.
Bytes WithCrc(Bytes frame) {
    nlproto::AppendCrc(frame);
    return frame;
}

using FramesTest = ConnectedTest;

// With the last-but-one argument 1, the checksum is appended to the caller's ten bytes. The whole
// reply frame, header and checksum included, is copied, and its length, 12, is the result.
TEST_F(FramesTest, TransparentFrameIsTheCallersBytesPlusChecksumAndTheWholeReplyComesBack) {
    const Bytes replyFrame = nlproto::BuildReply(FrameKind::kAdvanced, 0x07, 0x0F, 0x00, Bytes{0x01, 0x00, 0x13, 0x88});
    reader.SetScript([&](const Request&) { return std::vector<Answer>{{replyFrame}}; });
    unsigned char reply[256] = {};
    EXPECT_EQ(NLARL_SendTransparent(h, kActivate.data(), 10, reply, 256, 1, 0), 12);
    EXPECT_EQ(reader.Requests().at(0).raw, WithCrc(kActivate));
    EXPECT_EQ(Bytes(reply, reply + 12), replyFrame);
    EXPECT_EQ(reply[5], 0x00);

    // A frame that already carries its checksum goes out as it is.
    const Bytes whole = WithCrc(kActivate);
    EXPECT_EQ(NLARL_SendTransparent(h, whole.data(), 12, reply, 256, 0, 0), 12);
    EXPECT_EQ(reader.Requests().at(1).raw, whole);

    // An 11-byte reply buffer is one byte short of the 12-byte reply.
    EXPECT_EQ(NLARL_SendTransparent(h, kActivate.data(), 10, reply, 11, 1, 0), nlarl::kErrReplyTooLong);
}

// Three kinds of caller frame are refused before sending: one whose length byte disagrees, one
// whose checksum does not match when it is to go out as given, and one with an append flag of 2.
TEST_F(FramesTest, TransparentFramesThatAreNoFramesAreNotSentAndSilenceIsAnError) {
    Bytes wrongLength = kActivate;
    wrongLength[2] = 0x0D;
    unsigned char reply[256];
    EXPECT_EQ(NLARL_SendTransparent(h, wrongLength.data(), 10, reply, 256, 1, 0), nlarl::kErrBadFrame);
    const Bytes badCrc = {0x05, 0xFF, 0x52, 0x00, 0x00};
    EXPECT_EQ(NLARL_SendTransparent(h, badCrc.data(), 5, reply, 256, 0, 0), nlarl::kErrBadFrame);
    EXPECT_EQ(NLARL_SendTransparent(h, kActivate.data(), 10, reply, 256, 2, 0), nlarl::kErrBadValue);
    EXPECT_TRUE(reader.Requests().empty());

    reader.SetScript([](const Request&) { return std::vector<Answer>{}; });
    // Even a valid transparent frame that gets no answer yields kErrNoReply.
    EXPECT_EQ(NLARL_SendTransparent(h, kActivate.data(), 10, reply, 256, 1, 0), nlarl::kErrNoReply);
}

// Building only fills the buffer and sends nothing. One data byte makes a 6-byte standard or
// 8-byte advanced frame equal to nlproto's own, and the result is that length.
TEST_F(FramesTest, BuiltFramesFollowTheHandlesFrameKind) {
    const Bytes data = {0x00};
    unsigned char frame[8] = {};
    EXPECT_EQ(NLARL_BuildSendProtocol(h, 0x21, 0x66, data.data(), 1, frame, 0), 6);
    EXPECT_EQ(Bytes(frame, frame + 6), nlproto::BuildRequest(FrameKind::kStandard, 0x21, 0x66, data));
    connection.SetPara("FrameSupport", "Advanced");
    EXPECT_EQ(NLARL_BuildSendProtocol(h, 0x21, 0x66, data.data(), 1, frame, 0), 8);
    EXPECT_EQ(Bytes(frame, frame + 8), nlproto::BuildRequest(FrameKind::kAdvanced, 0x21, 0x66, data));

    // A 7-byte span cannot take the 8-byte advanced frame.
    EXPECT_EQ(nlarl::BuildSendProtocol(h, 0x21, 0x66, data, std::span<std::uint8_t>(frame, 7)),
              nlarl::kErrBufferTooSmall);
    connection.SetPara("FrameSupport", "Standard");
    const Bytes tooMuch(251, 0);
    Bytes room(260);
    // 251 data bytes exceed a standard frame, and none of these calls sent anything.
    EXPECT_EQ(NLARL_BuildSendProtocol(h, 0x21, 0x66, tooMuch.data(), 251, room.data(), 0), nlarl::kErrRequestTooLong);
    EXPECT_TRUE(reader.Requests().empty());
}

// The inner frame for peripheral 0x21 is wrapped in a 0x9F request to the reader at 0x07 as the
// bytes 0, 0x0D, 2 followed by the inner frame. The reader's reply data, a whole frame from the
// peripheral, is copied back and then split.
TEST_F(FramesTest, PiggybackWrapsTheInnerFrameAndReturnsThePeripheralsFrame) {
    connection.SetPara("FrameSupport", "Advanced");
    unsigned char inner[16];
    const Bytes mode = {0x00};
    const int innerLength = NLARL_BuildSendProtocol(h, 0x21, 0x66, mode.data(), 1, inner, 0);
    ASSERT_EQ(innerLength, 8);
    const Bytes peripheralReply = nlproto::BuildReply(FrameKind::kAdvanced, 0x21, 0x66, 0x00, Bytes{1, 2, 3, 4, 5});
    reader.SetScript([&](const Request& r) { return std::vector<Answer>{{ReplyTo(r, 0x00, peripheralReply)}}; });

    unsigned char reply[128] = {};
    // replyLength goes in as the capacity and comes back as the number of bytes copied.
    int replyLength = sizeof reply;
    EXPECT_EQ(NLARL_0x9F_Piggyback_Command(h, 0x07, 0, 0x0D, 2, inner, innerLength, reply, &replyLength), 0);
    const Request sent = reader.Requests().at(0);
    EXPECT_EQ(sent.command, 0x9F);
    EXPECT_EQ(sent.busAddress, 0x07);
    EXPECT_EQ(sent.kind, FrameKind::kAdvanced);
    Bytes wrapped = {0x00, 0x0D, 0x02};
    wrapped.insert(wrapped.end(), inner, inner + innerLength);
    EXPECT_EQ(sent.data, wrapped);
    ASSERT_EQ(replyLength, static_cast<int>(peripheralReply.size()));
    EXPECT_EQ(Bytes(reply, reply + replyLength), peripheralReply);

    unsigned char command = 0, status = 0xEE, data[128];
    int dataLength = -1;
    // Splitting returns the peripheral's status as the result and its data without header and
    // checksum.
    EXPECT_EQ(NLARL_SplitRecProtocol(h, reply, replyLength, &command, &status, data, &dataLength, 0), 0);
    EXPECT_EQ(command, 0x66);
    EXPECT_EQ(status, 0x00);
    EXPECT_EQ(Bytes(data, data + dataLength), (Bytes{1, 2, 3, 4, 5}));
}

// A reader status such as 0x83 is returned with replyLength set to 0. Twenty bytes into a capacity
// of 19 are refused, and a capacity of 0 counts as a bad value.
TEST_F(FramesTest, PiggybackStatusesOfTheReaderAndShortBuffers) {
    const Bytes inner = nlproto::BuildRequest(FrameKind::kAdvanced, 0x21, 0x77, {});
    unsigned char reply[128];
    int replyLength = sizeof reply;
    reader.AnswerAll(0x83);
    EXPECT_EQ(NLARL_0x9F_Piggyback_Command(h, 0x07, 0, 0x0F, 1, inner.data(), 7, reply, &replyLength), 0x83);
    EXPECT_EQ(replyLength, 0);

    reader.AnswerAll(0x00, Bytes(20, 0x11));
    replyLength = 19;
    EXPECT_EQ(NLARL_0x9F_Piggyback_Command(h, 0x07, 0, 0x0F, 1, inner.data(), 7, reply, &replyLength),
              nlarl::kErrReplyTooLong);
    replyLength = 0;
    EXPECT_EQ(NLARL_0x9F_Piggyback_Command(h, 0x07, 0, 0x0F, 1, inner.data(), 7, reply, &replyLength),
              nlarl::kErrBadValue);
}

// Splitting works on a reader made for port 0. A good frame returns its status 0x84 and its two
// data bytes, while a flipped checksum bit, a missing last byte, and bytes that are no frame each
// give a distinct error.
TEST(SplitRecProtocol, MalformedFramesGiveDistinctErrors) {
    const int h = NLARL_NewReader(0);
    const Bytes good = nlproto::BuildReply(FrameKind::kStandard, 0x21, 0x6E, 0x84, Bytes{0xAA, 0xBB});
    Bytes badCrc = good;
    badCrc.back() ^= 1;
    const Bytes truncated(good.begin(), good.end() - 1);
    const Bytes noFrame = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    struct Case {
        const char* name;
        const Bytes& frame;
        int expected;
    };
    for (const Case& c :
         {Case{"good", good, 0x84}, Case{"bad checksum", badCrc, nlarl::kErrBadReplyCrc},
          Case{"truncated", truncated, nlarl::kErrBadReplyLength}, Case{"no frame", noFrame, nlarl::kErrBadFrame}}) {
        SCOPED_TRACE(c.name);
        unsigned char command = 0, status = 0, data[64];
        int length = -1;
        EXPECT_EQ(NLARL_SplitRecProtocol(h, c.frame.data(), static_cast<int>(c.frame.size()), &command, &status, data,
                                         &length, 0),
                  c.expected);
        if (c.expected >= 0) {
            EXPECT_EQ(Bytes(data, data + length), (Bytes{0xAA, 0xBB}));
        }
    }
    NLARL_DeleteReader(h);
}

}  // namespace
}  // namespace nlarl_test
