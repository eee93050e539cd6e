// Login gating and the challenge-response of command 0xAE.
#include <gtest/gtest.h>

#include "sim/wire.h"
#include "tests/sim/sim_support.h"

using namespace simtest;

namespace {

// The same key is stored in the reader by Locked and given to every successful Login below.
const Bytes kKey = *nlsim::FromHex("2B7E151628AED2A6ABF7158809CF4F3C");

// Builds a type-140 config holding kKey as key type 0; covers52 decides whether command 0x52 is
// gated too (0x00 by default, 0x19 when true).
nlsim::ReaderConfig Locked(bool covers52 = false) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(140);
    c.key = kKey;
    c.keyType = 0;
    c.authCovers52 = covers52;
    return c;
}

// Before login, gated commands are answered with status 0x19 rather than run; after Login returns
// 0x00, the same 0x66 request succeeds.
TEST(SimLogin, LockedReaderAnswers19UntilLoggedIn) {
    SimFixture f(Locked());
    EXPECT_EQ(Status(f.Cmd(0x66, {0xFF})), 0x19);
    EXPECT_EQ(Status(f.Cmd(0x65)), 0x19);
    EXPECT_EQ(Status(f.Cmd(0x0F, Fl(0x02, 0x01))), 0x19);
    EXPECT_EQ(Status(f.Cmd(0x52)), 0x00) << "0x52 stays open by default";
    EXPECT_EQ(f.Login(kKey, 0), 0x00);
    EXPECT_TRUE(f.Reader().LoggedIn());
    EXPECT_EQ(Status(f.Cmd(0x66, {0xFF})), 0x00);

    SimFixture g(Locked(true));
    EXPECT_EQ(Status(g.Cmd(0x52)), 0x19);
}

TEST(SimLogin, WrongKeyTypeOrRefusalGivesTheConfiguredStatus) {
    SimFixture f(Locked());
    Bytes wrong = kKey;
    wrong[0] ^= 1;
    // One flipped bit fails the proof, and a 24-byte key of type 1 fails because the reader holds
    // only type 0; both report wrongKeyStatus, which is 0x19 until set to 0x97.
    EXPECT_EQ(f.Login(wrong, 0), 0x19);
    EXPECT_EQ(f.Login(Bytes(24, 1), 1), 0x19) << "key type the reader does not hold";
    f.Reader().Configure([](nlsim::ReaderConfig& c) { c.wrongKeyStatus = 0x97; });
    EXPECT_EQ(f.Login(wrong, 0), 0x97);
    // A response without a challenge first is refused too.
    Bytes req = {0x00, 0x00, 0x02};
    // 35 bytes is the three header bytes plus a 16-byte host nonce and a 16-byte MAC, the same
    // layout built at the end of the next test.
    req.resize(35, 0);
    EXPECT_EQ(Status(f.Cmd(0xAE, req)), 0x97);
    EXPECT_FALSE(f.Reader().LoggedIn());

    // With the loginRefused fault, even the right key gets the configured refusal status.
    f.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.loginRefused = true; });
    EXPECT_EQ(f.Login(kKey, 0), 0x97);
}

TEST(SimLogin, TheBusAddressOfTheRequestIsPartOfTheProof) {
    SimFixture f(Locked());
    // The host's MAC over address 5 does not prove a request sent to 255.
    Bytes r1 = f.Cmd(0xAE, {0x00, 0x00, 0x01});
    const Bytes nr = Data(r1);
    const Bytes nh(16, 0x11);
    // The MAC covers 'H', the reader's nonce from the 0x01 step, the host nonce, then address 5
    // and a zero byte; sent to 255, the proof does not match.
    Bytes msg = {'H'};
    msg.insert(msg.end(), nr.begin(), nr.end());
    msg.insert(msg.end(), nh.begin(), nh.end());
    msg.push_back(5);
    msg.push_back(0);
    const Bytes mac = Cmac(kKey, msg);
    Bytes req = {0x00, 0x00, 0x02};
    req.insert(req.end(), nh.begin(), nh.end());
    req.insert(req.end(), mac.begin(), mac.end());
    EXPECT_EQ(Status(f.Exchange(Adv(0xFF, 0xAE, req))), 0x19);
    EXPECT_EQ(f.Login(kKey, 0, 5), 0x00);
}

TEST(SimLogin, RebootAndDisconnectLogOut) {
    SimFixture f(Locked());
    ASSERT_EQ(f.Login(kKey, 0), 0x00);
    // Reboot logs out at once, and after rebootMs gated commands answer 0x19 again until a new
    // login.
    f.Reader().Reboot();
    EXPECT_FALSE(f.Reader().LoggedIn());
    f.Clock().Advance(f.Reader().Config().rebootMs);
    EXPECT_EQ(Status(f.Cmd(0x65)), 0x19);
    ASSERT_EQ(f.Login(kKey, 0), 0x00);
    // Closing the link also ends the login.
    f.Link()->Close();
    EXPECT_FALSE(f.Reader().LoggedIn());
}

}  // namespace
