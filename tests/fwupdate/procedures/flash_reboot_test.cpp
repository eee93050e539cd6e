// The reboot wait after a reset, per port, in virtual time; the re-login;
// the two W620-1 ACC procedures.
#include <gtest/gtest.h>

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;

// The log text of a reset whose reboot wait ended well; the test searches for it as a substring,
// so the upload steps logged before it are not pinned down.
constexpr char kWaitOk[] = "4. Step: Reset ACC...OK\n\r\nWaiting for reboot of Reader...reconnected successful\n\r\n";

// One port's expected outcome: whether the simulated reader comes back, the resulting last error
// (0 for success), and the bounds on how long the whole procedure may take in virtual seconds.
struct RebootCase {
    Port port;
    bool returns;
    int code;          // last error
    std::int64_t min;  // virtual seconds of the whole procedure
    std::int64_t max;
};

class AccRebootWait : public ::testing::TestWithParam<RebootCase> {};

// A reader of type 43 gets a 3000-byte ACC image with the reboot wait switched on; for the "never"
// cases the simulator's fault plan is changed before the procedure starts, so the reader stays
// away after its reset.
TEST_P(AccRebootWait, WaitsForTheReaderOnItsPort) {
    const RebootCase c = GetParam();
    FlashBench bench(43, c.port);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(3000));
    host.waitForReboot = true;
    if (!c.returns) bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.rebootNeverReturns = true; });
    // Timing uses the bench's clock, so the 60 s deadline costs virtual seconds rather than real
    // ones.
    const std::int64_t start = nlos::WallSeconds();

    nlfl::UpdateACC(host);

    // For example, a serial reader that comes back must finish within 5 to 8 seconds: the pause
    // plus the polls, while USB with only the pause gets 5 to 6.
    const std::int64_t took = nlos::WallSeconds() - start;
    EXPECT_GE(took, c.min);
    EXPECT_LE(took, c.max);
    EXPECT_EQ(host.lastError, c.code);
    // The error flag must agree with the error code in both directions: set on every failure and
    // left clear on every success.
    EXPECT_EQ(host.errorFlag, c.code != 0);
    if (c.code == 0) {
        EXPECT_NE(host.log.find(kWaitOk), std::string::npos) << host.log;
        // The reader answers again on the port the procedure left it (a USB
        // reader that stays away is not waited for).
        if (c.returns) {
            // Only checked when the reader returned, since a USB reader that stays away still
            // yields code 0 but cannot answer.
            EXPECT_EQ(host.reader.SendProtocol(NLDM_CMD_GET_BAUD), 0);
        }
    } else {
        // Only the prefix up to the deadline text is matched, so the serial and TCP failures share
        // one expectation.
        EXPECT_NE(host.log.find("Waiting for reboot of Reader...failed after 60s elapsed.\n\r\n"), std::string::npos)
            << host.log;
    }
    // "Ready" only after a wait that ended well; the saved timeout is back.
    EXPECT_EQ(host.shown.ends_with("Ready\n"), c.code == 0) << host.shown;
    // The port timeout is checked on every successful wait and on every failed serial or USB wait;
    // only a TCP reader that never reconnected is left unchecked.
    if (c.code == 0 || c.port != Port::Tcp) {
        EXPECT_EQ(bench.PortTimeout(), 3000);
    }
}

// Serial polls 0x52 after the 5 s pause; TCP/IP reconnects; USB has only the
// pause. A reader that never returns costs the 60 s deadline (and the
// polls' own timeouts).
INSTANTIATE_TEST_SUITE_P(Ports, AccRebootWait,
                         ::testing::Values(RebootCase{Port::Serial, true, 0, 5, 8},
                                           RebootCase{Port::Tcp, true, 0, 5, 8}, RebootCase{Port::Usb, true, 0, 5, 6},
                                           RebootCase{Port::Serial, false, NLDM_FWUPD_ERR_RECONNECT, 60, 64},
                                           RebootCase{Port::Tcp, false, NLDM_FWUPD_ERR_RECONNECT, 60, 64},
                                           RebootCase{Port::Usb, false, 0, 5, 6}),
                         [](const auto& test) {
                             // Test names join the port name with Back or Never, e.g. SerialBack
                             // or UsbNever.
                             return std::string(flashtest::PortName(test.param.port)) +
                                    (test.param.returns ? "Back" : "Never");
                         });

// --- W620-1 ---

const Bytes kKey = flashtest::Pattern(32, 3);

// A type 44 reader whose ACC reports version 3.1.4 (logged as V03.01.04) and which holds kKey as a
// type 2 key; lock52 is passed on as authCovers52, set true where the reader should need the login
// again after its reboot.
nlsim::ReaderConfig LoginReader(bool lock52) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(44);
    nlsim::SetControllerVersion(config, "acc", {3, 1, 4});
    config.key = kKey;
    config.keyType = 2;
    config.authCovers52 = lock52;
    return config;
}

// Logs in with the same key and key type the reader was configured with, so the first login is
// accepted.
void LogIn(FlashBench& bench) { flashtest::LogIn(bench, kKey, 2); }

class W620_1Login : public ::testing::TestWithParam<Port> {};

TEST_P(W620_1Login, RebootsReopensAndLogsInAgain) {
    FlashBench bench(LoginReader(true), GetParam());
    auto& host = bench.Host();
    LogIn(bench);
    auto& item = host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(2048), "3.2.0");
    // With accReset the procedure adds the reset step and the reboot wait; the test without it
    // expects no "4. Step" at all.
    item.accReset = true;
    host.waitForReboot = true;

    nlfl::UpdateACC_ARL_W620_1(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    // The reader is logged in after its reboot, so the procedure must have reopened the port and
    // logged in again.
    EXPECT_TRUE(bench.Sim().LoggedIn());
    EXPECT_NE(host.log.find("4. Step: Reset ACC...OK\n\r\n"
                            "Waiting for reboot of Reader...reconnected successful\n\r\n"),
              std::string::npos)
        << host.log;
    // "Ready\n" is six characters, so this checks that the shown text ends with it.
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
    // The authenticate command is the last one sent: the re-login is the procedure's final
    // exchange with the reader.
    EXPECT_EQ(bench.Commands().back(), NLDM_CMD_READER_AUTHENT);
    EXPECT_EQ(bench.PortTimeout(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Ports, W620_1Login, ::testing::Values(Port::Serial, Port::Tcp, Port::Usb),
                         [](const auto& test) { return flashtest::PortName(test.param); });

// A login-locked reader on serial run through UpdateACC rather than the W620-1 procedure; the test
// still expects the reader logged in and the authenticate command last after the reboot wait.
TEST(AccLogin, SerialReaderAskingForALoginIsLoggedInAfterItsReboot) {
    nlsim::ReaderConfig config = LoginReader(true);
    config.type = 43;  // UpdateACC itself has no re-login
    FlashBench bench(config, Port::Serial);
    auto& host = bench.Host();
    LogIn(bench);
    host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(300));
    host.waitForReboot = true;

    nlfl::UpdateACC(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_NE(host.log.find("Waiting for reboot of Reader...reconnected successful\n\r\n"), std::string::npos);
    EXPECT_TRUE(bench.Sim().LoggedIn());
    EXPECT_EQ(bench.Commands().back(), NLDM_CMD_READER_AUTHENT);
}

// Without accReset the log must start with the version title (rfind at position 0 matches only
// there), contain no reset step and send exactly three flash frames.
TEST(W620_1, TitleAndNoResetWithoutAccReset) {
    FlashBench bench(LoginReader(false), Port::Tcp);
    auto& host = bench.Host();
    LogIn(bench);
    host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(100), "3.2.0");
    host.waitForReboot = true;

    nlfl::UpdateACC_ARL_W620_1(host);

    EXPECT_EQ(host.lastError, 0);
    EXPECT_EQ(host.log.rfind("Firmware Update of ACC from V03.01.04 to V3.2.0\n\r\n", 0), 0u) << host.log;
    EXPECT_EQ(host.log.find("4. Step"), std::string::npos);
    const auto frames = bench.FlashFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2], "02 00 0C 00 0F 02 05 00 00 00");
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
}

TEST(W620_1, UsbThatNeverReturnsIsAnEnumerationFailure) {
    FlashBench bench(LoginReader(false), Port::Usb);
    auto& host = bench.Host();
    LogIn(bench);
    // AddItem returns the item by reference, so accReset can be set in the same statement.
    host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(100)).accReset = true;
    host.waitForReboot = true;
    // The USB device never enumerates again; this procedure reports that as an enumeration error
    // after 60 to 62 virtual seconds.
    bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.usbNeverBack = true; });
    const std::int64_t start = nlos::WallSeconds();

    nlfl::UpdateACC_ARL_W620_1(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_ENUMERATION);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_NE(host.log.find("Waiting for reboot of Reader...failed after 60s elapsed.\n\r\n"), std::string::npos);
    const std::int64_t took = nlos::WallSeconds() - start;
    EXPECT_GE(took, 60);
    EXPECT_LE(took, 62);
}

// The reader refuses the login after its reboot, so the wait fails with the reconnect error and
// neither the success text nor "Ready" appears; only the start of the failure message is matched,
// up to the reader's error code.
TEST(W620_1, RefusedLoginFailsTheProcedure) {
    FlashBench bench(LoginReader(false), Port::Tcp);
    auto& host = bench.Host();
    LogIn(bench);
    host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(100)).accReset = true;
    host.waitForReboot = true;
    bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.loginRefused = true; });

    nlfl::UpdateACC_ARL_W620_1(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_NE(host.log.find("Waiting for reboot of Reader...failed (error code = 25 - "), std::string::npos)
        << host.log;
    EXPECT_EQ(host.shown.find("reconnected successful"), std::string::npos);
    EXPECT_EQ(host.shown.find("Ready"), std::string::npos);
}

// A key one character short of its type's length must fail the reconnect locally: no command in
// the whole trace may be the authenticate command.
TEST(W620_1, KeyNotMatchingItsTypeIsNotSent) {
    FlashBench bench(LoginReader(false), Port::Tcp);
    auto& host = bench.Host();
    LogIn(bench);
    host.key = host.key.substr(0, 63);  // one digit short for AES-256
    host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(100)).accReset = true;
    host.waitForReboot = true;

    nlfl::UpdateACC_ARL_W620_1(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT);
    EXPECT_NE(host.log.find("Waiting for reboot of Reader...failed (the login key does not match its key type)\r\n"),
              std::string::npos)
        << host.log;
    for (int command : bench.Commands()) EXPECT_NE(command, NLDM_CMD_READER_AUTHENT);
}

// --- partitions ---

TEST(W620_1Partitions, SendsEachPartitionInOrderAndWaits180sForVersion300) {
    FlashBench bench(LoginReader(false), Port::Tcp);
    auto& host = bench.Host();
    LogIn(bench);
    // A partitioned item has no image of its own; its data sits in the per-partition fields and
    // its new version 03.00.00 selects the 180 s reboot deadline.
    auto& item = host.AddItem(NLDM_CTRL_ACC, {}, "03.00.00");
    item.partitioned = true;
    item.accReset = true;
    const Bytes one = flashtest::Pattern(1500, 1), two = flashtest::Pattern(700, 2);
    // Partition 2 is filled in before partition 1, yet the reader must receive partition 1 first,
    // so sending order does not follow the order of assignment.
    item.partitionData[2] = two;
    item.partitionDataSize[2] = 700;
    item.partitionData[1] = one;
    item.partitionDataSize[1] = 1500;
    host.waitForReboot = true;

    nlfl::UpdateACCPartitions_ARL_W620_1(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    const auto received = bench.Sim().ReceivedImages();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].image, one);
    EXPECT_EQ(received[1].image, two);
    EXPECT_EQ(host.log,
              "Firmware Update of ACC from V03.01.04 to V03.00.00\n\r\n"
              "Activate File Upload for Partition 1\n\r\n"
              "\t1. Step: Activate File Upload...OK\n\r\n"
              "\tPacket length responded from reader is: 1024\r\n"
              "\tMax. Timeout responded from reader is: 2000ms\r\n"
              "\t2. Step: Upload Data...\r\n"
              "\tUpload Package 1...OK\r\n"
              "\tUpload Package 2...OK\r\n"
              "\t3. Step: Update Flash......OK\n\r\n"
              "Activate File Upload for Partition 2\n\r\n"
              "\t1. Step: Activate File Upload...OK\n\r\n"
              "\tPacket length responded from reader is: 1024\r\n"
              "\tMax. Timeout responded from reader is: 2000ms\r\n"
              "\t2. Step: Upload Data...\r\n"
              "\tUpload Package 1...OK\r\n"
              "\t3. Step: Update Flash......OK\n\r\n"
              "4. Step: Reset ACC...OK\n\r\n"
              "Waiting for reboot of Reader...\n\r\n"
              "Reboot can take up to 180 seconds\n\r\n"
              "reconnected successful\n\r\n");
    // The events follow the logged packages: 1500 bytes at the reader's 1024-byte packet length
    // need two packages ("range 2", progress 1/2 and 2/2), and 700 bytes need one.
    EXPECT_EQ(host.events, (std::vector<std::string>{"reset", "range 2", "progress 1/2", "progress 2/2", "range 1",
                                                     "progress 1/1"}));
    std::vector<std::string> heads;
    // Each head is the first 29 characters of a frame, i.e. ten bytes written as two hex digits
    // with single spaces (10 × 2 + 9); the whole sequence of eight heads, order included, is
    // compared.
    for (const auto& frame : bench.FlashFrames()) heads.push_back(frame.substr(0, 29));
    EXPECT_EQ(heads, (std::vector<std::string>{"02 00 0C 00 0F 02 01 00 00 00", "02 04 0C 00 0F 02 03 80 00 00",
                                               "02 01 E8 00 0F 02 03 00 00 00", "02 00 0C 00 0F 02 05 00 00 00",
                                               "02 00 0C 00 0F 02 01 00 00 00", "02 02 C8 00 0F 02 03 00 00 00",
                                               "02 00 0C 00 0F 02 05 00 00 00", "02 00 0C 00 0F 02 04 00 00 00"}));
}

// The reboot deadline follows the new version: 3.0.0 waits 180 s, while 3.0.1 and 3.1.0 wait 60 s;
// each case has a reader that never returns and must fail between the deadline and three seconds
// after it.
TEST(W620_1Partitions, DeadlineByNewVersion) {
    struct Case {
        const char* version;
        unsigned seconds;
    } cases[] = {{"3.0.0", 180}, {"3.0.1", 60}, {"3.1.0", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        FlashBench bench(LoginReader(false), Port::Tcp);
        auto& host = bench.Host();
        LogIn(bench);
        auto& item = host.AddItem(NLDM_CTRL_ACC, {}, c.version);
        item.partitioned = true;
        item.accReset = true;
        item.partitionData[1] = flashtest::Pattern(10);
        item.partitionDataSize[1] = 10;
        host.waitForReboot = true;
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& plan) { plan.rebootNeverReturns = true; });
        const std::int64_t start = nlos::WallSeconds();

        nlfl::UpdateACCPartitions_ARL_W620_1(host);

        const std::string seconds = std::to_string(c.seconds);
        EXPECT_NE(host.log.find("Reboot can take up to " + seconds + " seconds\n\r\nfailed after " + seconds +
                                "s elapsed.\n\r\n"),
                  std::string::npos)
            << host.log;
        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT);
        const std::int64_t took = nlos::WallSeconds() - start;
        EXPECT_GE(took, c.seconds);
        EXPECT_LE(took, c.seconds + 3);
    }
}

// Two partitioned items for banks 1 and 2, their data seeded with the bank number; with bankFlag
// set and bank 2 asked for, the reader must receive the bank 2 data and the title must name
// version 3.2.2.
TEST(W620_1Partitions, ItemChosenByBankNumber) {
    FlashBench bench(LoginReader(false), Port::Tcp);
    auto& host = bench.Host();
    LogIn(bench);
    for (unsigned bank : {1u, 2u}) {
        auto& item = host.AddItem(NLDM_CTRL_ACC, {}, "3.2." + std::to_string(bank));
        item.partitioned = true;
        item.bankNumber = bank;
        item.partitionData[1] = flashtest::Pattern(10, static_cast<std::uint8_t>(bank));
        item.partitionDataSize[1] = 10;
    }
    host.bankFlag = true;
    host.bankNumber = 2;

    nlfl::UpdateACCPartitions_ARL_W620_1(host);

    EXPECT_EQ(host.lastError, 0);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_ACC), flashtest::Pattern(10, 2));
    EXPECT_NE(host.log.find("to V3.2.2\n"), std::string::npos);
}

}  // namespace
