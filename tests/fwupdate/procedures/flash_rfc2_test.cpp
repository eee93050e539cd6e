// The RFC procedures of the compact and handheld readers (E82/E72, E30,
// H40, H23, DX26.19-X) against the simulated reader on the virtual clock:
// each member on its ports as the reader's trace tells it, the H40's two
// confirmation variants and its button, the CPU-reset check, the E30's
// serial clamp and resends, the H40's timeouts and repeats on a new
// connection, the E72's revision refresh and the DX26's serial re-open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_info_windows.h"
#include "fwupdate/procedures/nldm_flash_rfc2.h"
#include "platform/os/clock.h"
#include "tests/fwupdate/support/flash_rfc_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;
using rfctest::RfcReader;
using rfctest::Story;

using Procedure = void (*)(FwUpdFlashHost&);

// The host's notes of an information window.
std::string Opened(const FlashInfoWindow& window) { return std::string("open ") + window.caption + "|" + window.text; }
// Pairs with Opened: a closed window is noted by its caption alone. The button tests build their
// expected window lists from these two helpers and the info-window constants, so the lists compare
// directly with host.windows.
std::string Closed(const FlashInfoWindow& window) { return std::string("closed ") + window.caption; }

// A handheld whose button is down already (no window).
nlsim::ReaderConfig Handheld(std::uint32_t type) {
    // Starts from the plain RFC reader of the given type. A buttonPressMs of 0 makes the simulated
    // button count as pressed from the start, so no window asks for it before the start (see the
    // "early, down" case).
    nlsim::ReaderConfig config = RfcReader(type);
    config.buttonPressMs = 0;
    return config;
}

// An H40 whose versions and flash size make it confirm after the upload.
nlsim::ReaderConfig LateH40() {
    // Type 64 is the H40 of the member table. RFC 0.11.1, bootloader 2.4 and 1024 KB flash is the
    // second row of the variant table, the first that H40ConfirmsAfterUpload reports as late; the
    // member story then shows one 74 before 55 instead of two.
    nlsim::ReaderConfig config = Handheld(64);
    nlsim::SetControllerVersion(config, "rfc", {0, 11, 1});
    nlsim::SetControllerVersion(config, "bl", {2, 4});
    nlsim::SetRfcFlashKb(config, 1024);
    return config;
}

// The reader's story up to its first activate frame.
std::string StoryToActivate(FlashBench& bench) {
    // Story is a " | "-separated trace of the reader. Cutting at the first "0F/01" keeps what
    // happened before the activate; with no activate, find returns npos and substr keeps the whole
    // story.
    const std::string story = Story(bench);
    return story.substr(0, story.find("0F/01"));
}

// The reader's story from its reset frame on.
std::string StoryFromReset(FlashBench& bench) {
    // Unlike StoryToActivate, a missing reset yields the marker "(no reset)" instead of the whole
    // story, so a comparison with an expected tail shows plainly that no reset was sent.
    const std::string story = Story(bench);
    const std::size_t reset = story.find("0F/04");
    return reset == std::string::npos ? "(no reset)" : story.substr(reset);
}

// E30 and H23 poll nothing on a serial port or TCP/IP: their check after a
// second reaches a reader that is still restarting.
constexpr char kNoRebootPoll[] = "0F/04 | restart for 3000 ms | ";

// One row of the parameterized install test: the procedure, the reader and the port it runs on,
// and three expected pieces of the reader's trace that change with the member and the port.
struct MemberCase {
    const char* name;
    Procedure run;
    nlsim::ReaderConfig config;
    Port port;
    const char* activate;  // the first activate frame (without its checksum)
    const char* start;     // the story up to the first activate
    const char* end;       // the story from the reset on
};

// gtest calls this overload to print a parameter in failure output; printing only the name keeps
// the reader config out of the message.
void PrintTo(const MemberCase& c, std::ostream* out) { *out << c.name; }

class Rfc2Member : public ::testing::TestWithParam<MemberCase> {};

// Sends a 600-byte image through the member's procedure and checks the result and what the run
// leaves behind: no error, the image received intact, the port timeout and LOGPROT as they were
// before the run, the same first activate frame, and the trace around the activate and after the
// reset matching the row.
TEST_P(Rfc2Member, InstallsTheImageOnItsPort) {
    const MemberCase& c = GetParam();
    FlashBench bench(c.config, c.port);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_RFC, image);
    bench.Sim().ExpectImage(NLDM_FWUPD_TARGET_RFC, image);
    // Read before the run, so the check afterwards proves the procedure put back the timeout it
    // works with during the transfer.
    const int timeout = bench.PortTimeout();
    const std::string logprot = bench.ReaderPara("LOGPROT");

    c.run(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_FALSE(host.errorFlag);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
    // "Ready" as the last shown line marks success; the failure test checks that "Ready" never
    // appears.
    EXPECT_TRUE(host.shown.ends_with("Ready\n")) << host.shown;
    EXPECT_EQ(bench.PortTimeout(), timeout);
    EXPECT_EQ(bench.ReaderPara("LOGPROT"), logprot);
    const auto frames = bench.FlashFrames();
    ASSERT_FALSE(frames.empty());
    // Every row expects the same activate frame; the E72 revision test shows the rows where a
    // longer frame is sent instead.
    EXPECT_EQ(frames.front(), c.activate);
    EXPECT_EQ(StoryToActivate(bench), c.start);
    EXPECT_EQ(StoryFromReset(bench), c.end);
}

// The rows put each procedure on the ports where its story differs. USB and TCP rows show a
// restart into the flash loader after 55 and a reconnect. The serial rows of E64 and H23, and H23
// on TCP, show only "55 | " and end with kNoRebootPoll, nothing after the restart. The DX26 on
// serial closes and reopens its port and polls with 52 instead of 80.
INSTANTIATE_TEST_SUITE_P(
    Members, Rfc2Member,
    ::testing::Values(
        MemberCase{
            "E82Tcp", &nlfl::UpdateRFC_ARL_E82, RfcReader(54), Port::Tcp, "02 00 0C 00 0F 03 01 00 00 00",
            "55 | restart into the flash loader for 1500 ms | tcp closed | back (flash loader) | tcp connected | ",
            "0F/04 | restart for 3000 ms | tcp closed | back (normal) | tcp connected | 80 | "},
        MemberCase{"E72Usb", &nlfl::UpdateRFC_ARL_E82, RfcReader(77), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | restart into the flash loader for 1500 ms | usb closed | back (flash loader) | usb opened | ",
                   "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | 80 | "},
        MemberCase{"E30Usb", &nlfl::UpdateRFC_ARL_E30, RfcReader(50), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | restart into the flash loader for 1500 ms | usb closed | back (flash loader) | usb opened | ",
                   "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | 80 | "},
        MemberCase{"E64Serial", &nlfl::UpdateRFC_ARL_E30, RfcReader(52), Port::Serial, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | ", kNoRebootPoll},
        MemberCase{"H40EarlyTcp", &nlfl::UpdateRFC_ARL_H40, Handheld(64), Port::Tcp, "02 00 0C 00 0F 03 01 00 00 00",
                   "74 | 74 | 55 | restart into the flash loader for 1500 ms | tcp closed | back (flash loader) | tcp "
                   "connected | ",
                   "0F/04 | restart for 3000 ms | tcp closed | back (normal) | tcp connected | 80 | "},
        MemberCase{"H40LateUsb", &nlfl::UpdateRFC_ARL_H40, LateH40(), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "74 | 55 | ", "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | 80 | "},
        MemberCase{"H23Serial", &nlfl::UpdateRFC_ARL_H23, Handheld(62), Port::Serial, "02 00 0C 00 0F 03 01 00 00 00",
                   "74 | 74 | 55 | ", kNoRebootPoll},
        // Neither the CPU-reset check nor the button on USB and TCP/IP.
        MemberCase{"H22Usb", &nlfl::UpdateRFC_ARL_H23, Handheld(63), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | restart into the flash loader for 1500 ms | usb closed | back (flash loader) | usb opened | ",
                   "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | 80 | "},
        MemberCase{"H23Tcp", &nlfl::UpdateRFC_ARL_H23, Handheld(62), Port::Tcp, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | ", kNoRebootPoll},
        MemberCase{"Dx26Usb", &nlfl::UpdateRFC_DX26_19_X, RfcReader(20), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | restart into the flash loader for 1500 ms | usb closed | back (flash loader) | usb opened | ",
                   "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | "},
        MemberCase{"Dx26Serial", &nlfl::UpdateRFC_DX26_19_X, RfcReader(20), Port::Serial,
                   "02 00 0C 00 0F 03 01 00 00 00", "55 | ",
                   "0F/04 | restart for 3000 ms | serial closed | serial opened | back (normal) | 52 | "}),
    [](const auto& test) { return std::string(test.param.name); });

// --- the H40's confirmation variant ---

TEST(RfcH40Variant, ChosenByFirmwareBootloaderAndFlashSize) {
    // Each row gives an RFC version, a bootloader version and a flash size, and late is what
    // H40ConfirmsAfterUpload must return. Against the LateH40 row, RFC 0.11.0, bootloader 2.3, 512
    // KB or a missing mode 0x12 each give early, while 0.12.0 with 3.0 and 2048 KB, or RFC 1.0.0,
    // stay late.
    struct Case {
        Bytes rfc, bootloader;
        int flashKb;  // -1: no mode 0x12
        bool late;
    } cases[] = {
        {{0, 11, 0}, {2, 4}, 1024, false}, {{0, 11, 1}, {2, 4}, 1024, true},  {{0, 11, 1}, {2, 4}, 512, false},
        {{0, 11, 1}, {2, 4}, -1, false},   {{0, 11, 1}, {2, 3}, 1024, false}, {{0, 12, 0}, {3, 0}, 2048, true},
        {{1, 0, 0}, {2, 4}, 1024, true},
    };
    for (const Case& c : cases) {
        // The rows have no names, so a failure is labelled by its three inputs in hex and decimal.
        SCOPED_TRACE(flashtest::Hex(c.rfc) + " / " + flashtest::Hex(c.bootloader) + " / " + std::to_string(c.flashKb));
        nlsim::ReaderConfig config = Handheld(64);
        nlsim::SetControllerVersion(config, "rfc", c.rfc);
        nlsim::SetControllerVersion(config, "bl", c.bootloader);
        // Erasing mode 0x12 from the reader's info stands for a reader that reports no flash size.
        if (c.flashKb < 0) {
            config.info.erase(0x12);
        } else {
            nlsim::SetRfcFlashKb(config, static_cast<std::uint32_t>(c.flashKb));
        }
        FlashBench bench(config, Port::Tcp);
        // Only the info the host holds once the bench is built is needed; no update runs in this
        // test.
        EXPECT_EQ(nlfl::H40ConfirmsAfterUpload(bench.Host().info), c.late);
    }
}

// --- the button confirmation ---

int CountOf(const std::vector<int>& commands, int command) {
    // How often a command byte appears in the bench's command list; the tests use it to tell
    // whether the flash loader start 0x55 went out.
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    // Each search resumes one character past the previous hit, so overlapping matches are counted
    // as well.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Runs the H40 on TCP with the button pressed at different times and compares the opened and
// closed windows in order. If the button is never pressed, the run fails with
// NLDM_FWUPD_ERR_RECONNECT after the 30 s wait that the log names.
TEST(RfcButton, WindowOnlyWhileTheUserIsAskedFor) {
    const std::string start = Opened(kInfoPowerOnStart);
    const std::string startGone = Closed(kInfoPowerOnStart);
    const std::string finish = Opened(kInfoPowerOnFinish);
    const std::string finishGone = Closed(kInfoPowerOnFinish);
    // windows is the exact sequence of window notes the host must record, and code is the expected
    // lastError.
    struct Case {
        const char* name;
        bool late;
        std::uint32_t pressMs;
        std::vector<std::string> windows;
        int code;
    } cases[] = {
        // Down already: no window before the start; the reboot wait asks
        // for the button that finishes the update.
        {"early, down", false, 0, {finish, finishGone}, 0},
        {"early, after 3 s", false, 3000, {start, startGone, finish, finishGone}, 0},
        {"early, never", false, nlsim::kButtonNever, {start, startGone}, NLDM_FWUPD_ERR_RECONNECT},
        {"late, never", true, nlsim::kButtonNever, {start, startGone}, NLDM_FWUPD_ERR_RECONNECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // late takes the LateH40 versions, so the confirmation comes after the upload; otherwise
        // the early Handheld(64) is used, and pressMs then replaces its button time.
        nlsim::ReaderConfig config = c.late ? LateH40() : Handheld(64);
        config.buttonPressMs = c.pressMs;
        FlashBench bench(config, Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
        // Virtual clock time before the run; a failed run must end within 60 s of it.
        const std::uint64_t begin = nlos::MonotonicMs();

        nlfl::UpdateRFC_ARL_H40(host);

        EXPECT_EQ(host.lastError, c.code) << host.log;
        EXPECT_EQ(host.windows, c.windows);
        const auto commands = bench.Commands();
        // A reset shows up as a flash entry with sub-command 0x04, the same frame StoryFromReset
        // looks for as "0F/04".
        const bool reset = !bench.FlashEntries(0x04).empty();
        if (c.code == 0) {
            EXPECT_TRUE(reset);
            EXPECT_TRUE(host.shown.ends_with("Ready\n"));
            continue;
        }
        EXPECT_TRUE(host.errorFlag);
        EXPECT_TRUE(host.log.ends_with("Press Button by User failed after 30s elapsed.\n\r\n")) << host.log;
        // Early: the flash loader is never started; late: never reset.
        EXPECT_EQ(CountOf(commands, 0x55), c.late ? 1 : 0);
        EXPECT_FALSE(reset);
        // Bounds the failed run: the log names a 30 s wait, and the whole run stays under 60 s of
        // virtual time.
        EXPECT_LT(nlos::MonotonicMs() - begin, 60000u);
    }
}

// Runs the H23 on serial with the reader's input status forced. A failed read must end in a
// negative code, not a positive lastError.
TEST(RfcButton, InputReadFailureIsNeverAPositiveLastError) {
    // 0x84 answers with the input byte like 0x00; any other status fails
    // the confirmation with -419, its text naming the status.
    struct Case {
        std::uint8_t status;
        int code;
    } cases[] = {{0x84, 0}, {0x81, NLDM_FWUPD_ERR_RECONNECT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        nlsim::ReaderConfig config = Handheld(62);
        config.inputStatus = c.status;
        FlashBench bench(config, Port::Serial);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

        nlfl::UpdateRFC_ARL_H23(host);

        EXPECT_EQ(host.lastError, c.code) << host.log;
        // Handheld(62) has the button pressed from the start, so no window opens in either row.
        EXPECT_TRUE(host.windows.empty());
        if (c.code != 0) {
            EXPECT_TRUE(host.log.ends_with("Error text 129\n\r\n")) << host.log;
            // A failed confirmation stops the update before the flash loader start is sent.
            EXPECT_EQ(CountOf(bench.Commands(), 0x55), 0);
        }
    }
}

// Type 63 is the reader of the H22 member row, here on serial with the button pressed after 2000
// ms. The H23 procedure then opens the scan-button window, not the power-on windows of the H40,
// and closes it once the button is down.
TEST(RfcButton, ScanButtonWindowOfTheSerialH23) {
    nlsim::ReaderConfig config = RfcReader(63);
    config.buttonPressMs = 2000;
    FlashBench bench(config, Port::Serial);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

    nlfl::UpdateRFC_ARL_H23(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(host.windows, (std::vector<std::string>{Opened(kInfoScanButton), Closed(kInfoScanButton)}));
}

// --- the CPU-reset check ---

TEST(RfcCpuReset, ResetThenPolledUntilTheReaderAnswers) {
    // poll is the command expected right after 0x74 and 0x63: 0x65 for the H40 on TCP, 0x52 for
    // the H23 on serial. neverBack keeps the reader away after the CPU reset.
    struct Case {
        const char* name;
        Procedure run;
        std::uint32_t type;
        Port port;
        int poll;
        bool neverBack;
        int code;
    } cases[] = {
        {"H40", &nlfl::UpdateRFC_ARL_H40, 64, Port::Tcp, 0x65, false, 0},
        {"H23", &nlfl::UpdateRFC_ARL_H23, 62, Port::Serial, 0x52, false, 0},
        {"H40 never back", &nlfl::UpdateRFC_ARL_H40, 64, Port::Tcp, 0x65, true, NLDM_FWUPD_ERR_RESET},
        {"H23 never back", &nlfl::UpdateRFC_ARL_H23, 62, Port::Serial, 0x52, true, NLDM_FWUPD_ERR_RESET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlsim::ReaderConfig config = Handheld(c.type);
        // With needsCpuReset the first two commands are 0x74 then 0x63, and polling follows; the
        // table's H22 on USB row shows the check is left out on USB and TCP.
        config.needsCpuReset = true;
        FlashBench bench(config, c.port);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
        // rebootNeverReturns keeps the reader from answering after the CPU reset, so the polling
        // must give up with NLDM_FWUPD_ERR_RESET.
        if (c.neverBack) bench.Sim().ChangeFaults([](nlsim::FaultPlan& f) { f.rebootNeverReturns = true; });
        const int timeout = bench.PortTimeout();
        const std::uint64_t begin = nlos::MonotonicMs();

        c.run(host);

        EXPECT_EQ(host.lastError, c.code) << host.log;
        EXPECT_EQ(bench.PortTimeout(), timeout);
        const auto commands = bench.Commands();
        // Both outcomes begin with 0x74 and 0x63, so at least two commands must exist before they
        // are indexed.
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands[0], 0x74);
        EXPECT_EQ(commands[1], 0x63);
        if (c.code == 0) {
            ASSERT_GE(commands.size(), 3u);
            EXPECT_EQ(commands[2], c.poll);
            EXPECT_NE(host.log.find("Waiting for CPU Reset...OK\n\r\n"), std::string::npos) << host.log;
            // Then the confirmation and the start.
            const auto start = std::find(commands.begin(), commands.end(), 0x55);
            ASSERT_NE(start, commands.end());
            EXPECT_EQ(*(start - 1), 0x74);
            continue;
        }
        // The poll gives up after 20 s of virtual time. The window of 20000 to 25000 ms checks
        // that it neither stops early nor waits far longer than the text says.
        EXPECT_TRUE(host.log.ends_with("Waiting for CPU Reset...failed after 20s elapsed.\n\r\n")) << host.log;
        EXPECT_EQ(CountOf(commands, 0x55), 0);
        const std::uint64_t elapsed = nlos::MonotonicMs() - begin;
        EXPECT_GE(elapsed, 20000u);
        EXPECT_LT(elapsed, 25000u);
    }
}

// --- packages ---

TEST(RfcE30, SerialPackagesClampedTo256) {
    // Type 51 reports a 1000-byte packet length for sub-command 0x03. On serial the E30 procedure
    // clamps it to 256, so 2000 bytes need ceil(2000/256) = 8 packets. On USB the 1000 is kept and
    // 2 packets carry the image, and host.packetLength reports the length used.
    for (Port port : {Port::Serial, Port::Usb}) {
        SCOPED_TRACE(flashtest::PortName(port));
        nlsim::ReaderConfig config = RfcReader(51);
        config.flash[0x03].packetLength = 1000;
        FlashBench bench(config, port);
        auto& host = bench.Host();
        const Bytes image = flashtest::Pattern(2000);
        host.AddItem(NLDM_CTRL_RFC, image);
        bench.Sim().ExpectImage(NLDM_FWUPD_TARGET_RFC, image);

        nlfl::UpdateRFC_ARL_E30(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
        const std::size_t packets = port == Port::Serial ? 8 : 2;
        EXPECT_EQ(bench.FlashEntries(0x03).size(), packets);
        EXPECT_EQ(host.packetLength, port == Port::Serial ? 256 : 1000);
    }
}

// The rule drops package 2 twice on serial. The log must show failures 1 and 2 for that package,
// no third and no "repeated" line, and only one activate (0x01 entry) is sent. The package is sent
// again within the same transfer and the transfer is never started over.
TEST(RfcE30, LostSendsAreSentAgainWithoutARepeat) {
    FlashBench bench(RfcReader(50), Port::Serial);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_RFC, image);
    bench.Sim().AddFault(Rule("drop@cmd=0F,sub=03,pn=2,times=2"));

    nlfl::UpdateRFC_ARL_E30(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
    EXPECT_NE(host.log.find("Upload Package 2...failed 1. time (error code = "), std::string::npos) << host.log;
    EXPECT_NE(host.log.find("failed 2. time (error code = "), std::string::npos);
    EXPECT_EQ(host.log.find("failed 3. time"), std::string::npos);
    EXPECT_EQ(host.log.find("repeated"), std::string::npos);
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 1u);
}

// --- the H40's timeouts and repeats ---

TEST(RfcH40, DeleteWithTheMaximumTimeoutUploadWithHalf) {
    // The reader reports 3001 ms for sub-command 0x03. The timeout seen when the range callback
    // fires must be that full value, and at package 1 it must be 1500, half of 3001 rounded down
    // by integer division. After the run the timeout is back to its earlier value.
    nlsim::ReaderConfig config = Handheld(64);
    config.flash[0x03].timeoutMs = 3001;
    FlashBench bench(config, Port::Usb);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(600));
    std::vector<int> timeouts;
    host.onRange = [&] { timeouts.push_back(bench.PortTimeout()); };
    host.onProgress = [&](int package) {
        if (package == 1) timeouts.push_back(bench.PortTimeout());
    };
    const int timeout = bench.PortTimeout();

    nlfl::UpdateRFC_ARL_H40(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(timeouts, (std::vector<int>{3001, 1500}));
    EXPECT_EQ(bench.PortTimeout(), timeout);
}

// Each row injects a fault and counts the activates (0x01 entries) and the successful
// reconnections in the log. The count includes the reconnect after the flash loader start. Two
// lost activates give 3 activates and 3 reconnections: one after the start and one before each
// repeat. pkg=2,attempt=1 limits the package faults to the first transfer.
TEST(RfcH40, TransferErrorsRepeatedOnANewConnection) {
    struct Case {
        const char* name;
        const char* fault;
        int code;
        int activates;
        int reconnections;  // the one after the start among them
    } cases[] = {
        {"activate lost twice", "drop@cmd=0F,sub=01,times=2", 0, 3, 3},
        {"package lost three times", "drop@cmd=0F,sub=03,pkg=2,attempt=1,times=3", 0, 2, 2},
        // A status is an answer: repeated on the same connection.
        {"package refused", "status:07@cmd=0F,sub=03,pkg=2,attempt=1", 0, 2, 1},
        // Four transfers in all: the fourth lost activate ends the update.
        {"activate never answered", "drop@cmd=0F,sub=01,times=all", NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(Handheld(64), Port::Tcp);
        auto& host = bench.Host();
        const Bytes image = flashtest::Pattern(600);
        host.AddItem(NLDM_CTRL_RFC, image);
        bench.Sim().AddFault(Rule(c.fault));

        nlfl::UpdateRFC_ARL_H40(host);

        EXPECT_EQ(host.lastError, c.code) << host.log;
        EXPECT_EQ(static_cast<int>(bench.FlashEntries(0x01).size()), c.activates);
        EXPECT_EQ(Occurrences(host.log, "Waiting for reconnection to Reader...OK\n\r\n"), c.reconnections) << host.log;
        // None of these rows shows a message box; a box appears only when the connection fails to
        // come back before a repeated upload.
        EXPECT_TRUE(host.boxes.empty());
        if (c.code == 0) {
            EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
            EXPECT_NE(host.log.find("Update will be repeated for 2. time\n\r\n"), std::string::npos);
        } else {
            EXPECT_NE(host.log.find("Update will be repeated for 4. time\n\r\n"), std::string::npos);
            // On the final failure the transfer error's text ends the log, and no 0x02 entry is
            // ever sent.
            EXPECT_TRUE(host.log.ends_with(")\n\r\n")) << "the transfer error's text last";
            EXPECT_TRUE(bench.FlashEntries(0x02).empty());
        }
    }
}

// --- the E72's revision ---

TEST(RfcE82, E72RevisionReadAgainBeforeEachActivate) {
    // Type 77 is the E72 and 54 the E82. The first transfer gets status 07, so two activates are
    // sent. For the E72 with RFC 2.9 the info is read again (66) right before each activate, which
    // gives two "66 | 0F/01" in the story. revisionAfter is byte 13 of host.info after the run and
    // shows whether the stored info was replaced. Version 2.8 and the E82 read nothing again.
    struct Case {
        const char* name;
        std::uint32_t type;
        Bytes rfc;
        std::uint8_t hardware;  // mode 0x00 byte 3
        std::uint8_t revision;  // mode 0x00 byte 13 as first read
        const char* activate;
        std::uint8_t revisionAfter;
        bool refreshed;
    } cases[] = {
        {"2.9 bit 3 set", 77, {2, 9, 4}, 0x08, 1, "02 00 0C 00 0F 03 01 00 00 00", 0, true},
        {"2.9 bit 3 clear", 77, {2, 9, 0}, 0x00, 0, "02 00 0D 00 0F 03 01 01 03 01 00", 1, true},
        {"2.8", 77, {2, 8, 0}, 0x08, 1, "02 00 0D 00 0F 03 01 01 03 01 00", 1, false},
        {"E82", 54, {2, 9, 0}, 0x08, 1, "02 00 0C 00 0F 03 01 00 00 00", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlsim::ReaderConfig config = RfcReader(c.type);
        nlsim::SetControllerVersion(config, "rfc", c.rfc);
        // Bytes 3 and 13 of info mode 0x00 are written straight into the config before the bench
        // builds the host.
        config.info[0x00][3] = c.hardware;
        config.info[0x00][13] = c.revision;
        FlashBench bench(config, Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(600));
        // The first transfer fails: the revision is read before both.
        bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,attempt=1"));

        nlfl::UpdateRFC_ARL_E82(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        const auto frames = bench.FlashFrames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), c.activate);
        EXPECT_EQ(host.info.data[13], c.revisionAfter);
        // Counts the pairs where the info read is the step just before an activate, so a read
        // elsewhere in the story does not count.
        EXPECT_EQ(Occurrences(Story(bench), "66 | 0F/01"), c.refreshed ? 2 : 0) << Story(bench);
    }
}

// On serial the activate must come exactly 6000 ms of virtual time after the first 0x55, the sum
// of the two pauses, with no reconnect wait added.
TEST(RfcE82, OneSecondThenFiveBeforeTheActivate) {
    // On a serial port nothing is reconnected: the two pauses alone.
    FlashBench bench(RfcReader(54), Port::Serial);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

    nlfl::UpdateRFC_ARL_E82(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    const auto trace = bench.Trace();
    // The time of the first command 0x55 in the full trace is the reference for the pause.
    const auto start = std::find_if(trace.begin(), trace.end(), [](const auto& e) { return e.command == 0x55; });
    const auto activates = bench.FlashEntries(0x01);
    ASSERT_NE(start, trace.end());
    ASSERT_EQ(activates.size(), 1u);
    EXPECT_EQ(activates.front().timeMs - start->timeMs, 6000u);
}

// The rule answers the activate with status 0x11 and extra bytes. The log must end with the step
// text naming the status through the reader's own GetStatusText, and lastError must be
// NLDM_FWUPD_ERR_ACTIVATE_UPLOAD.
TEST(RfcE82, StatusOfTheActivateNamedByTheReader) {
    FlashBench bench(RfcReader(54), Port::Serial);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
    bench.Sim().AddFault(Rule("status:11+01 00 01 2C 00 00@cmd=0F,sub=01"));

    nlfl::UpdateRFC_ARL_E82(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
    const std::string text = "2. Step: Activate File Upload...failed (status byte = 0x11 - " +
                             std::string(host.reader.GetStatusText(0x11)) + ")\n\r\n";
    EXPECT_TRUE(host.log.ends_with(text)) << host.log;
}

// --- the DX26.19-X after its reset ---

TEST(RfcDx26, SerialPortOpenedAgainAtTheBaudItWasFoundAt) {
    FlashBench bench(RfcReader(20), Port::Serial);
    auto& host = bench.Host();
    // The reader was found at 115200 and answers at no other baud rate.
    ASSERT_EQ(host.reader.SetPortPara("Baud", "115200"), 0);
    bench.Sim().Configure([](nlsim::ReaderConfig& c) { c.baud = 115200; });
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
    const int timeout = bench.PortTimeout();

    nlfl::UpdateRFC_DX26_19_X(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_NE(host.log.find("Waiting for reboot of Reader...reconnected successful\n\r\n"), std::string::npos);
    // Reading the host's port parameter after the run shows the serial port was reopened at
    // 115200, the rate it was found at, not a default rate.
    char baud[32] = "";
    host.reader.GetPortPara("Baud", baud);
    EXPECT_STREQ(baud, "115200");
    EXPECT_EQ(bench.PortTimeout(), timeout);
    // After the reset the DX26 on serial closes and reopens the port, and its first question to
    // the returned reader is 52.
    EXPECT_TRUE(StoryFromReset(bench).ends_with("serial closed | serial opened | back (normal) | 52 | "))
        << Story(bench);
}

// On TCP the DX26 procedure only waits after the reset. The log ends with the reset step and the
// reboot wait, the run ends exactly 1000 ms of virtual time after the 0x04 entry, and the story
// after the reset holds only the restart.
TEST(RfcDx26, TcpOnlyPausesAfterTheReset) {
    FlashBench bench(RfcReader(20), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

    nlfl::UpdateRFC_DX26_19_X(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_TRUE(
        host.log.ends_with("5. Step: Reset Bootloader...OK\n\r\n"
                           "Waiting for reboot of Reader...reconnected successful\n\r\n"))
        << host.log;
    const auto resets = bench.FlashEntries(0x04);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(nlos::MonotonicMs() - resets.front().timeMs, 1000u);
    EXPECT_EQ(StoryFromReset(bench), "0F/04 | restart for 3000 ms | ") << "nothing asked, no update check";
}

// --- a reader with a login key ---

TEST(Rfc2Login, LoggedInAgainWhereTheReaderIsOpenedAgainAfterItsReset) {
    // Covers procedures that reopen the reader after its reset: the E30 and H22 on USB and the
    // DX26 on serial and USB. The reader has a type-2 key with authCovers52 set, and the bench
    // logs in before the run.
    const Bytes key = flashtest::Pattern(32, 3);  // key type 2
    struct Case {
        const char* name;
        Procedure run;
        std::uint32_t type;
        Port port;
    } cases[] = {
        {"E30 USB", &nlfl::UpdateRFC_ARL_E30, 50, Port::Usb},
        {"H22 USB", &nlfl::UpdateRFC_ARL_H23, 63, Port::Usb},
        {"DX26 serial", &nlfl::UpdateRFC_DX26_19_X, 20, Port::Serial},
        {"DX26 USB", &nlfl::UpdateRFC_DX26_19_X, 20, Port::Usb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlsim::ReaderConfig config = RfcReader(c.type);
        config.key = key;
        config.keyType = 2;
        config.authCovers52 = true;
        FlashBench bench(config, c.port);
        flashtest::LogIn(bench, key, 2);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

        c.run(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        // After the restart the reader is logged in again before anything
        // else is asked of it.
        const std::string end = StoryFromReset(bench);
        const std::size_t back = end.find("back (normal)");
        ASSERT_NE(back, std::string::npos) << end;
        // The login AE must come after the reader is back. The two finds agree only if no 80 falls
        // between "back (normal)" and the login.
        const std::size_t login = end.find("AE", back);
        ASSERT_NE(login, std::string::npos) << end;
        EXPECT_EQ(end.find("80", back), end.find("80", login)) << end;
    }
}

// --- failures ---

// The library as it is, but something happens before a flash-loader
// sub-command goes out (install with nldm::ScopedHostProtocol).
class BeforeSub : public nldm::HostProtocolLibrary {
public:
    // Wraps the host protocol library. When a frame whose byte 6 equals sub goes out, the action
    // runs first and the frame is then passed on unchanged. In the activate frame "02 00 0C 00 0F
    // 03 01 ...", byte 6 is 01.
    BeforeSub(int sub, std::function<void()> action) : sub_(sub), action_(std::move(action)) {}
    int NLARL_SendTransparent(int h, const unsigned char* frame, int length, unsigned char* reply, int replySize,
                              int appendCrc, int reserved) override {
        // length > 6 keeps frame[6] in range. std::exchange empties action_ before calling it, so
        // only the first matching frame triggers the action and later frames pass straight
        // through.
        if (length > 6 && frame[6] == sub_ && action_) std::exchange(action_, nullptr)();
        return HostProtocolLibrary::NLARL_SendTransparent(h, frame, length, reply, replySize, appendCrc, reserved);
    }

private:
    // The sub-command byte to watch for at offset 6 of an outgoing frame.
    int sub_;
    // Emptied after its single use; an empty function also disables the wrapper from the start.
    std::function<void()> action_;
};

// Each row arranges one failure and expects its code, errorFlag set, the log ending with the given
// text, no "Ready" shown, and the run ending within 200 s of virtual time. Among the rows where
// the reader does not come back, USB gives NLDM_FWUPD_ERR_ENUMERATION and TCP and serial give
// NLDM_FWUPD_ERR_RECONNECT. The waits named are 60 s for the H40 and the E82 reboot, and 20 s for
// the others.
TEST(Rfc2Failures, EachEndsWithItsCodeAndTextInBoundedTime) {
    struct Case {
        const char* name;
        Procedure run;
        nlsim::ReaderConfig config;
        Port port;
        std::function<void(FlashBench&)> arrange;
        int code;
        const char* text;  // the end of the log
    };
    // Turns a FaultPlan change into an arrange step. The lambdas passed in capture nothing, so
    // they convert to the function pointer.
    const auto faults = [](void (*change)(nlsim::FaultPlan&)) {
        return [change](FlashBench& bench) { bench.Sim().ChangeFaults(change); };
    };
    // Turns a fault rule string into an arrange step that adds it to the simulated reader.
    const auto rule = [](const char* text) { return [text](FlashBench& bench) { bench.Sim().AddFault(Rule(text)); }; };
    // 257 is one above the 256 the E30 clamps serial packets to; the DX26 refuses it and fails
    // with the "oversized" line before any upload.
    nlsim::ReaderConfig oversized = RfcReader(20);
    oversized.flash[0x03].packetLength = 257;
    // An E72 with RFC 2.9 reads its revision again before the activate. Dropping every 66 makes
    // the activate step fail, and its log stops right after the step name.
    nlsim::ReaderConfig e72 = RfcReader(77);
    nlsim::SetControllerVersion(e72, "rfc", {2, 9, 1});
    const Case cases[] = {
        {"E30 USB not back after the start", &nlfl::UpdateRFC_ARL_E30, RfcReader(50), Port::Usb,
         faults([](nlsim::FaultPlan& f) { f.startNeverBack = true; }), NLDM_FWUPD_ERR_ENUMERATION,
         "Waiting for new enumeration of Reader...failed after 20s elapsed.\n\r\n"},
        {"H23 USB not back after the reset", &nlfl::UpdateRFC_ARL_H23, RfcReader(62), Port::Usb,
         faults([](nlsim::FaultPlan& f) { f.rebootNeverReturns = true; }), NLDM_FWUPD_ERR_ENUMERATION,
         "5. Step: Reset Bootloader...OK\n\r\nWaiting for new enumeration of Reader...failed after 20s elapsed.\n\r\n"},
        {"H40 early USB not back after the start", &nlfl::UpdateRFC_ARL_H40, Handheld(64), Port::Usb,
         faults([](nlsim::FaultPlan& f) { f.startNeverBack = true; }), NLDM_FWUPD_ERR_ENUMERATION,
         "Waiting for new enumeration of Reader...failed after 60s elapsed.\n\r\n"},
        {"H40 early TCP not back after the start", &nlfl::UpdateRFC_ARL_H40, Handheld(64), Port::Tcp,
         faults([](nlsim::FaultPlan& f) { f.startNeverBack = true; }), NLDM_FWUPD_ERR_RECONNECT,
         "Waiting for reconnection to Reader...failed after 60s elapsed.\n\r\n"},
        {"H40 not back after the reset", &nlfl::UpdateRFC_ARL_H40, Handheld(64), Port::Tcp,
         faults([](nlsim::FaultPlan& f) { f.rebootNeverReturns = true; }), NLDM_FWUPD_ERR_RECONNECT,
         "Waiting for end of internal Update...OK\n\r\nWaiting for reboot of Reader...failed after 60s elapsed.\n\r\n"},
        {"E82 not back after the reset", &nlfl::UpdateRFC_ARL_E82, RfcReader(54), Port::Serial,
         faults([](nlsim::FaultPlan& f) { f.rebootNeverReturns = true; }), NLDM_FWUPD_ERR_RECONNECT,
         "Waiting for reboot of Reader...failed after 60s elapsed.\n\r\n"},
        {"E72 revision not read", &nlfl::UpdateRFC_ARL_E82, e72, Port::Tcp, rule("drop@cmd=66,times=all"),
         NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
         "1. Step: Start the Flash Loader in the Reader...OK\n\r\n"
         "Waiting for reconnection to Reader...OK\n\r\n"
         "2. Step: Activate File Upload..."},
        {"DX26 serial not back", &nlfl::UpdateRFC_DX26_19_X, RfcReader(20), Port::Serial,
         faults([](nlsim::FaultPlan& f) { f.rebootNeverReturns = true; }), NLDM_FWUPD_ERR_RECONNECT,
         "Waiting for reboot of Reader...failed after 20s elapsed.\n\r\n"},
        {"DX26 USB not back", &nlfl::UpdateRFC_DX26_19_X, RfcReader(20), Port::Usb,
         faults([](nlsim::FaultPlan& f) { f.rebootNeverReturns = true; }), NLDM_FWUPD_ERR_ENUMERATION,
         "Waiting for reboot of Reader...failed after 20s elapsed.\n\r\n"},
        {"DX26 packet length 257", &nlfl::UpdateRFC_DX26_19_X, oversized, Port::Serial, nullptr,
         NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "Packet length (257) is oversized\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(c.config, c.port);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
        // The packet-length row has no arrange step; its failure comes from the config alone.
        if (c.arrange) c.arrange(bench);
        const int timeout = bench.PortTimeout();
        const std::uint64_t begin = nlos::MonotonicMs();

        c.run(host);

        EXPECT_EQ(host.lastError, c.code) << host.log;
        EXPECT_TRUE(host.errorFlag);
        EXPECT_TRUE(host.log.ends_with(c.text)) << host.log;
        EXPECT_EQ(host.shown.find("Ready"), std::string::npos) << host.shown;
        if (c.port == Port::Serial) {
            EXPECT_EQ(bench.PortTimeout(), timeout);
        }
        EXPECT_LT(nlos::MonotonicMs() - begin, 200000u);
    }
}

// Just before the first frame with the given sub-command, the simulated reader reboots with
// rebootNeverReturns set. The transfer fails, and the repeat waits 30 s for a connection that
// never comes. Losing the reader before the activate ends with the activate code and no box.
// Losing it before the first package ends with the upload code, one message box, and the give-up
// text at the end of the log.
TEST(Rfc2Failures, H40ConnectionNotBackBeforeARepeatedTransfer) {
    // Expected at the very end of the log in the upload row, after the failed reconnection.
    const std::string giveUp =
        "Update process must be cancelled.\nThe Reader may not work after power-up.\n"
        "Please get in contact with support@vexa.example";
    struct Case {
        const char* name;
        int sub;  // the frame before which the reader goes away for good
        int code;
        std::string end;
        std::size_t boxes;
    } cases[] = {
        {"activate", 0x01, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
         "Update will be repeated for 2. time\n\r\nWaiting for reconnection to Reader...failed after 30s elapsed.\n\r\n",
         0},
        {"upload", 0x03, NLDM_FWUPD_ERR_UPLOAD,
         "Waiting for reconnection to Reader...failed after 30s elapsed.\n\r\n" + giveUp + "\n\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(Handheld(64), Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));
        // Captures bench by reference; the action runs inside the procedure's send, before the
        // matching frame goes out.
        BeforeSub vanish(c.sub, [&] {
            bench.Sim().ChangeFaults([](nlsim::FaultPlan& f) { f.rebootNeverReturns = true; });
            bench.Sim().Reboot();
        });
        // Installs vanish as the host protocol while scoped lives, which is this loop iteration,
        // so the next row starts with a fresh wrapper.
        nldm::ScopedHostProtocol scoped(vanish);

        nlfl::UpdateRFC_ARL_H40(host);

        EXPECT_EQ(host.lastError, c.code);
        EXPECT_TRUE(host.errorFlag);
        EXPECT_TRUE(host.log.ends_with(c.end)) << host.log;
        EXPECT_EQ(host.boxes.size(), c.boxes);
    }
}

}  // namespace
