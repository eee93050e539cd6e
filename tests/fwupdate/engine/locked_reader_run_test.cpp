// A whole run of a two-controller file against a reader that demands a
// login, started as the console starts it (the reader logged in with the
// key first): every reboot the run waits for is followed by a new login,
// so the second controller is updated too.
#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "reader/nldm_key_login.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/fwupdate/support/engine_support.h"

namespace {

using enginetest::ConsoleRecorder;
using enginetest::EngineOnSim;
using enginetest::Link;

constexpr unsigned kType = 43;  // VX ARL.W620-2: ACC and FPGA
const fwtest::Bytes kKey(16, 0x42);
std::string KeyText() {
    std::string text;
    for (std::size_t i = 0; i < kKey.size(); ++i) text += "42";
    return text;
}

struct RunCase {
    Link link;
    bool fpgaFirst;  // the FPGA's RFC reset is the reboot waited for
};

class LockedReaderRun : public EngineOnSim, public ::testing::WithParamInterface<RunCase> {};

TEST_P(LockedReaderRun, TwoControllerFileSucceeds) {
    Start(kType, GetParam().link, [](nlsim::ReaderConfig& c) {
        c.key = kKey;
        c.keyType = 0;
        // The baud-rate probe of the serial reboot wait is answered all the
        // same.
        c.authCovers52 = false;
        c.rebootMs = 1000;
        c.accFronted = true;  // the ACC keeps a TCP/IP session while the RFC restarts
    });
    ASSERT_EQ(NLDM_LoginWithKey(*reader, 0, KeyText()), 0);
    module->options.keyGiven = 1;
    module->options.keyType = 0;
    module->options.key = KeyText();
    module->options.tcpAddress = enginetest::kHost;
    module->options.tcpPort = enginetest::kTcpPort;
    // The ACC's reset reboots the reader, which the run waits for before
    // the next controller; the FPGA's procedure resets the RFC and waits.
    NLDM_FwUpdItem acc = fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(3000), "02.01.00");
    NLDM_FwUpdItem fpga = fwtest::ImageItem(NLDM_CTRL_FPGA, fwtest::PatternBytes(2000), "01.01.00");
    fpga.rfcReset = true;
    const std::string file = WriteFile(enginetest::FileOf(
        kType, GetParam().fpgaFirst ? std::vector<NLDM_FwUpdItem>{fpga, acc} : std::vector<NLDM_FwUpdItem>{acc, fpga}));

    const int result = module->StartUpdate(&console, file.c_str(), nullptr, nullptr, NLDM_FWUPD_MODE_CONSOLE,
                                           &ConsoleRecorder::Callback);

    EXPECT_EQ(result, 0) << console.Texts();
    const std::string texts = console.Texts();
    EXPECT_NE(texts.find("Waiting for reboot of Reader...reconnected successful\n"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Firmware Update of FPGA"), std::string::npos);
    EXPECT_NE(texts.find("Firmware Update of ACC"), std::string::npos);
    EXPECT_EQ(texts.find("failed"), std::string::npos) << texts;
}

INSTANTIATE_TEST_SUITE_P(Ports, LockedReaderRun,
                         ::testing::Values(RunCase{Link::Serial, false}, RunCase{Link::Tcp, false},
                                           RunCase{Link::Usb, false}, RunCase{Link::Serial, true},
                                           RunCase{Link::Tcp, true}, RunCase{Link::Usb, true}),
                         [](const auto& test) {
                             const Link link = test.param.link;
                             return std::string(link == Link::Serial ? "Serial"
                                                : link == Link::Tcp  ? "Tcp"
                                                                     : "Usb") +
                                    (test.param.fpgaFirst ? "FpgaFirst" : "AccFirst");
                         });

}  // namespace
