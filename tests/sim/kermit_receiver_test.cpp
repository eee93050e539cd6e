// The simulated WLAN module's Kermit receiver, fed packets written out by
// hand: what it decodes, how it answers, and how it asks again for a
// damaged or out-of-order packet.
#include <gtest/gtest.h>

#include "sim/kermit_receiver.h"

namespace {

using nlsim::Bytes;
using nlsim::KermitReceiver;

const Bytes kSendInit = {0x01, 0x39, 0x20, 0x53, 0x7E, 0x2F, 0x20, 0x40, 0x2D, 0x23, 0x59, 0x31, 0x20, 0x5E,
                         0x3E, 0x25, 0x3D, 0x30, 0x5F, 0x5F, 0x5F, 0x46, 0x22, 0x55, 0x31, 0x40, 0x4C, 0x0D};
// File "FW.BIN", sequence 1.
const Bytes kFile = {0x01, 0x29, 0x21, 0x46, 0x46, 0x57, 0x2E, 0x42, 0x49, 0x4E, 0x54, 0x0D};
// The bytes 00 23 41 as "#@##A", extended length, sequence 2.
const Bytes kData = {0x01, 0x20, 0x22, 0x44, 0x20, 0x26, 0x2F, 0x23, 0x40, 0x23, 0x23, 0x41, 0x48, 0x0D};
const Bytes kEndOfFile = {0x01, 0x23, 0x23, 0x5A, 0x42, 0x0D};  // sequence 3
const Bytes kBreak = {0x01, 0x23, 0x24, 0x42, 0x2B, 0x0D};      // sequence 4

// "Y3" for an acknowledgement of packet 3: the answer's type and sequence.
std::string Kind(const Bytes& answer) {
    if (answer.size() < 6) return "none";
    return std::string(1, char(answer[3])) + std::to_string(answer[2] - 32);
}

TEST(KermitReceiver, TakesAWholeFile) {
    KermitReceiver r;
    std::vector<std::string> answers;
    for (const Bytes& p : {kSendInit, kFile, kData, kEndOfFile, kBreak}) answers.push_back(Kind(r.Receive(p)));
    EXPECT_EQ(answers, (std::vector<std::string>{"Y0", "Y1", "Y2", "Y3", "Y4"}));
    EXPECT_TRUE(r.Complete());
    EXPECT_EQ(r.FileName(), "FW.BIN");
    EXPECT_EQ(r.FileData(), (Bytes{0x00, 0x23, 0x41}));
    EXPECT_TRUE(r.Problems().empty());
}

TEST(KermitReceiver, AsksAgainWithItsPreviousAcknowledgement) {
    Bytes damaged = kData;
    damaged[9] ^= 0x01;
    Bytes unended = kData;
    unended.back() = 0x0A;
    struct Case {
        const char* name;
        Bytes packet;
        const char* problem;
    } cases[] = {
        {"check", damaged, "packet 3: check"},
        {"end of line", unended, "packet 3: no end of line"},
        {"out of order", kEndOfFile, "packet 3: sequence 3 instead of 2"},
        {"header check", Bytes{0x01, 0x20, 0x22, 0x44, 0x20, 0x26, 0x30, 0x23, 0x40, 0x23, 0x23, 0x41, 0x48, 0x0D},
         "packet 3: header check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KermitReceiver r;
        r.Receive(kSendInit);
        r.Receive(kFile);
        EXPECT_EQ(Kind(r.Receive(c.packet)), "Y1");
        ASSERT_EQ(r.Problems().size(), 1u);
        EXPECT_EQ(r.Problems()[0], c.problem);
        // Sent again as it should be, the packet is taken.
        EXPECT_EQ(Kind(r.Receive(kData)), "Y2");
        EXPECT_EQ(r.FileData(), (Bytes{0x00, 0x23, 0x41}));
    }
}

TEST(KermitReceiver, RefusesWhatItCannotBegin) {
    KermitReceiver r;
    Bytes damaged = kSendInit;
    damaged[10] ^= 0x01;
    EXPECT_EQ(Kind(r.Receive(damaged)), "N0");
    // Data before the file header ends the transfer.
    EXPECT_EQ(Kind(r.Receive(kSendInit)), "Y0");
    const Bytes answer = r.Receive(Bytes{0x01, 0x23, 0x21, 0x5A, 0x40, 0x0D});
    EXPECT_EQ(Kind(answer), "E1");
    EXPECT_FALSE(r.Complete());
}

}  // namespace
