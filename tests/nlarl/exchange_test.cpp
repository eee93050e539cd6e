// One exchange on a port: frame choice, waiting, resynchronising, bus
// addresses and failures.
#include <gtest/gtest.h>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "tests/nlarl/nlarl_support.h"

namespace nlarl_test {
namespace {

using nlproto::FrameKind;

using ExchangeTest = ConnectedTest;

// The parameter name matches in any letter case and the value is stored upper-case, so either
// spelling reads back the same. Each following request is framed in that kind, byte for byte as
// nlproto builds it, and any other value such as "Extended" is refused.
TEST_F(ExchangeTest, FrameKindFollowsFrameSupportInEitherSpelling) {
    struct Case {
        const char* name;
        const char* value;
        const char* stored;
        FrameKind sent;
    };
    const Case cases[] = {
        {"FRAMESUPPORT", "ADVANCED", "ADVANCED", FrameKind::kAdvanced},
        {"FrameSupport", "Advanced", "ADVANCED", FrameKind::kAdvanced},
        {"framesupport", "standard", "STANDARD", FrameKind::kStandard},
        {"FRAMESUPPORT", "STANDARD", "STANDARD", FrameKind::kStandard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        connection.SetPara(c.name, c.value);
        EXPECT_EQ(connection.Para("FRAMESUPPORT"), c.stored);
        EXPECT_EQ(connection.Para("FrameSupport"), c.stored);
        EXPECT_EQ(NLARL_0x64_SystemReset(h, 0x07, 0x01), 0);
        const Request sent = reader.Requests().back();
        EXPECT_EQ(sent.kind, c.sent);
        // A system reset with argument 0x01 gives a one-byte request, compared as the full raw
        // frame rather than as decoded fields.
        EXPECT_EQ(sent.raw, nlproto::BuildRequest(c.sent, 0x07, 0x64, Bytes{0x01}));
    }
    EXPECT_EQ(NLARL_SetReaderPara(h, "FrameSupport", "Extended"), nlarl::kErrBadValue);
}

// With no answer scripted, the call waits exactly the port Timeout of 700 ms on the monotonic
// clock, then gives up after sending one request; nothing is resent during the wait.
TEST_F(ExchangeTest, SilenceIsAnErrorAfterThePortTimeoutAndNothingIsResent) {
    reader.SetScript([](const Request&) { return std::vector<Answer>{}; });
    connection.SetPortPara("Timeout", "700");
    const std::uint64_t start = nlos::MonotonicMs();
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), nlarl::kErrNoReply);
    EXPECT_EQ(nlos::MonotonicMs() - start, 700u);
    EXPECT_EQ(reader.Requests().size(), 1u);
}

// Status 0x80 is a normal reply: it becomes the result and the request goes out only once.
TEST_F(ExchangeTest, StatusUnknownCommandComesBackOnceAndIsNotRepeated) {
    reader.AnswerAll(0x80);
    unsigned char info[32] = {};
    EXPECT_EQ(NLARL_0x66_ReaderInfo(h, 255, 0xFF, info, 0), 0x80);
    EXPECT_EQ(reader.Requests().size(), 1u);
}

// The first answer holds bytes that are no reply, then the real reply arrives cut after its third
// byte, in two answers. The exchange must skip the junk and join the pieces to read the four timer
// bytes.
TEST_F(ExchangeTest, GarbageBeforeTheReplyAndRepliesInPiecesAreTaken) {
    reader.SetScript([](const Request& r) {
        const Bytes reply = ReplyTo(r, 0x00, {1, 2, 3, 4});
        return std::vector<Answer>{
            {Bytes{0x00, 0x01, 0x03, 0x04, 0xFF}},
            {Bytes(reply.begin(), reply.begin() + 3), 5},
            {Bytes(reply.begin() + 3, reply.end()), 40},
        };
    });
    unsigned char timer[4] = {};
    EXPECT_EQ(NLARL_0x86_GetSysTimer(h, 255, timer, 0), 0);
    EXPECT_EQ(Bytes(timer, timer + 4), (Bytes{1, 2, 3, 4}));
}

// A stale 0x74 reply carrying 0xEE is queued before the call. Reading 0x11 shows it was discarded
// before the request went out instead of being taken as the answer.
TEST_F(ExchangeTest, StaleInputIsDroppedBeforeTheRequest) {
    reader.Say(nlproto::BuildReply(FrameKind::kStandard, 255, 0x74, 0x00, Bytes{0xEE}));
    reader.AnswerAll(0x00, {0x11});
    unsigned char input = 0;
    EXPECT_EQ(NLARL_0x74_ReadInput(h, 255, &input), 0);
    EXPECT_EQ(input, 0x11);
}

// Each row spoils one part of the reply to 0x52 at bus address 5 and expects its own code. The
// rows are a flipped last byte, a reply naming command 0x65, one naming address 6, a reply missing
// its last two bytes, and three bytes too short to be any reply.
TEST_F(ExchangeTest, ReplyFailuresHaveTheirOwnCodes) {
    struct Case {
        const char* what;
        std::function<Bytes(const Request&)> reply;
        int expected;
    };
    const Case cases[] = {
        {"bad checksum",
         [](const Request& r) {
             Bytes b = ReplyTo(r, 0);
             b.back() ^= 0xFF;
             return b;
         },
         nlarl::kErrBadReplyCrc},
        {"another command", [](const Request& r) { return nlproto::BuildReply(r.kind, r.busAddress, 0x65, 0, {}); },
         nlarl::kErrWrongCommand},
        {"another reader", [](const Request& r) { return ReplyTo(r, 0, {}, 0x06); }, nlarl::kErrWrongAddress},
        {"cut short",
         [](const Request& r) {
             Bytes b = ReplyTo(r, 0, {1, 2});
             b.resize(b.size() - 2);
             return b;
         },
         nlarl::kErrIncompleteReply},
        {"length below a reply",
         [](const Request&) {
             return Bytes{0x02, 0x00, 0x03};
         },
         nlarl::kErrBadReplyLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script holds c by reference, which works only because the call runs within the same
        // loop pass.
        reader.SetScript([&c](const Request& r) { return std::vector<Answer>{{c.reply(r)}}; });
        EXPECT_EQ(NLARL_0x52_GetBaud(h, 0x05), c.expected);
    }
}

// The reply always names address 0x2A (42). Address 255 accepts it and records the address and
// data length as parameters, 0x2A matches, and 5 is refused. Over TCP, address 0 accepts it and
// still records 42.
TEST_F(ExchangeTest, ReplyAddressIsCheckedOnlyForAnAddressedSerialRequest) {
    reader.SetScript([](const Request& r) { return std::vector<Answer>{{ReplyTo(r, 0, {1, 2, 3}, 0x2A)}}; });
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), 0);
    EXPECT_EQ(connection.Para("RecBusAdr"), "42");
    EXPECT_EQ(connection.Para("RecDataLen"), "3");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 0x2A), 0);
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 0x05), nlarl::kErrWrongAddress);

    Connection tcp(Connection::Port::kTcp);
    tcp.reader().SetScript([](const Request& r) { return std::vector<Answer>{{ReplyTo(r, 0, {}, 0x2A)}}; });
    EXPECT_EQ(NLARL_0x52_GetBaud(tcp.handle(), 0), 0);
    EXPECT_EQ(tcp.Para("RecBusAdr"), "42");
}

// 251 data bytes exceed a standard frame and are refused without sending. With advanced frames the
// same request goes out with its data unchanged.
TEST_F(ExchangeTest, RequestTooLongForTheFrameIsRefusedBeforeSending) {
    const Bytes request(251, 0x33);
    unsigned char reply[16];
    int length = -1;
    EXPECT_EQ(NLARL_0xB0_ISOCmd(h, 255, request.data(), 251, reply, &length, 0), nlarl::kErrRequestTooLong);
    EXPECT_TRUE(reader.Requests().empty());
    connection.SetPara("FRAMESUPPORT", "ADVANCED");
    EXPECT_EQ(NLARL_0xB0_ISOCmd(h, 255, request.data(), 251, reply, &length, 0), 0);
    EXPECT_EQ(reader.Requests().at(0).data, request);
}

// PortHnd 0 gives kErrNoPort, while a number that is no open port gives kErrPortNotOpen; neither
// sends anything.
TEST_F(ExchangeTest, WithoutAnOpenPortNothingIsSent) {
    connection.SetPara("PortHnd", "0");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), nlarl::kErrNoPort);
    connection.SetPara("PortHnd", "12345");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), nlarl::kErrPortNotOpen);
    EXPECT_TRUE(reader.Requests().empty());
}

// A USB device attached under 0x4711 works once. Once it is marked absent, the reader returns the
// USB library's own error code, within -1100..-1199 and equal to what NLUSB_GetLastError reports
// for the port.
TEST(ExchangePortErrors, PortLibraryCodesPassThroughUnchanged) {
    nlos::ScopedVirtualClock clock;
    auto device = std::make_shared<ScriptedReader>();
    auto attachment = nlport::AttachUsb(0x4711, device);
    ASSERT_NE(attachment, nullptr);
    const int port = NLUSB_OpenDevice(0x4711);
    ASSERT_GT(port, 0);
    const int h = NLARL_NewReader(port);
    ASSERT_GT(h, 0);
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 0), 0);

    attachment->SetPresent(false);
    const int result = NLARL_0x52_GetBaud(h, 0);
    int code = 0;
    NLUSB_GetLastError(port, &code, nullptr);
    EXPECT_LE(result, -1100);
    EXPECT_GE(result, -1199);
    EXPECT_EQ(result, code);
    NLARL_DeleteReader(h);
    NLUSB_CloseDevice(port);
}

}  // namespace
}  // namespace nlarl_test
