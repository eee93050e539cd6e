// The RFC procedures of the compact and handheld readers (E82/E72, E30,
// H40, H23, DX26.19-X) against the simulated reader on the virtual clock:
// each member on its ports as the reader's trace tells it, the H40's two
// confirmation variants and its button, the CPU-reset check, the E30's
// serial clamp and resends, the H40's timeouts and repeats on a new
// connection, the E72's revision refresh and the DX26's serial re-open.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_rfc2.h"
#include "platform/os/clock.h"
#include "tests/fwupdate/flash_rfc_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;
using rfctest::RfcReader;
using rfctest::Story;

using Procedure = void (*)(FwUpdFlashHost&);

constexpr char kPowerOnStart[] =
    "Info Message: Please press the||Power-On Button shortly||to start the update process.";
constexpr char kPowerOnFinish[] =
    "Info Message: Please press the||Power-On Button shortly||to finish the update process.";
constexpr char kScanButton[] = "Info Message: Please press one second long||the Scan-Button||to start the update process.";

// A handheld whose button is down already (no window).
nlsim::ReaderConfig Handheld(std::uint32_t type) {
    nlsim::ReaderConfig config = RfcReader(type);
    config.buttonPressMs = 0;
    return config;
}

// An H40 whose versions and flash size make it confirm after the upload.
nlsim::ReaderConfig LateH40() {
    nlsim::ReaderConfig config = Handheld(64);
    nlsim::SetControllerVersion(config, "rfc", {0, 11, 1});
    nlsim::SetControllerVersion(config, "bl", {2, 4});
    nlsim::SetRfcFlashKb(config, 1024);
    return config;
}

// The reader's story up to its first activate frame.
std::string StoryToActivate(FlashBench& bench) {
    const std::string story = Story(bench);
    return story.substr(0, story.find("0F/01"));
}

// The reader's story from its reset frame on.
std::string StoryFromReset(FlashBench& bench) {
    const std::string story = Story(bench);
    const std::size_t reset = story.find("0F/04");
    return reset == std::string::npos ? "(no reset)" : story.substr(reset);
}

// E30 and H23 poll nothing on a serial port or TCP/IP: their check after a
// second reaches a reader that is still restarting.
constexpr char kNoRebootPoll[] = "0F/04 | restart for 3000 ms | ";

struct MemberCase {
    const char* name;
    Procedure run;
    nlsim::ReaderConfig config;
    Port port;
    const char* activate;  // the first activate frame (without its checksum)
    const char* start;     // the story up to the first activate
    const char* end;       // the story from the reset on
};

void PrintTo(const MemberCase& c, std::ostream* out) { *out << c.name; }

class Rfc2Member : public ::testing::TestWithParam<MemberCase> {};

TEST_P(Rfc2Member, InstallsTheImageOnItsPort) {
    const MemberCase& c = GetParam();
    FlashBench bench(c.config, c.port);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_RFC, image);
    bench.Sim().ExpectImage(NLDM_FWUPD_TARGET_RFC, image);
    const int timeout = bench.PortTimeout();
    const std::string logprot = bench.ReaderPara("LOGPROT");

    c.run(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_FALSE(host.errorFlag);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
    EXPECT_TRUE(host.shown.ends_with("Ready\n")) << host.shown;
    EXPECT_EQ(bench.PortTimeout(), timeout);
    EXPECT_EQ(bench.ReaderPara("LOGPROT"), logprot);
    const auto frames = bench.FlashFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), c.activate);
    EXPECT_EQ(StoryToActivate(bench), c.start);
    EXPECT_EQ(StoryFromReset(bench), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Members, Rfc2Member,
    ::testing::Values(
        MemberCase{"E82Tcp", &nlfl::UpdateRFC_ARL_E82, RfcReader(54), Port::Tcp, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | restart into the flash loader for 1500 ms | tcp closed | back (flash loader) | tcp connected | ",
                   "0F/04 | restart for 3000 ms | tcp closed | back (normal) | tcp connected | 80 | "},
        MemberCase{"E72Usb", &nlfl::UpdateRFC_ARL_E82, RfcReader(77), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | restart into the flash loader for 1500 ms | usb closed | back (flash loader) | usb opened | ",
                   "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | 80 | "},
        MemberCase{"E30Usb", &nlfl::UpdateRFC_ARL_E30, RfcReader(50), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "55 | restart into the flash loader for 1500 ms | usb closed | back (flash loader) | usb opened | ",
                   "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | 80 | "},
        MemberCase{"E64Serial", &nlfl::UpdateRFC_ARL_E30, RfcReader(52), Port::Serial,
                   "02 00 0C 00 0F 03 01 00 00 00", "55 | ", kNoRebootPoll},
        MemberCase{"H40EarlyTcp", &nlfl::UpdateRFC_ARL_H40, Handheld(64), Port::Tcp, "02 00 0C 00 0F 03 01 00 00 00",
                   "74 | 74 | 55 | restart into the flash loader for 1500 ms | tcp closed | back (flash loader) | tcp "
                   "connected | ",
                   "0F/04 | restart for 3000 ms | tcp closed | back (normal) | tcp connected | 80 | "},
        MemberCase{"H40LateUsb", &nlfl::UpdateRFC_ARL_H40, LateH40(), Port::Usb, "02 00 0C 00 0F 03 01 00 00 00",
                   "74 | 55 | ", "0F/04 | restart for 3000 ms | usb closed | back (normal) | usb opened | 80 | "},
        MemberCase{"H23Serial", &nlfl::UpdateRFC_ARL_H23, Handheld(62), Port::Serial,
                   "02 00 0C 00 0F 03 01 00 00 00", "74 | 74 | 55 | ", kNoRebootPoll},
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
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
