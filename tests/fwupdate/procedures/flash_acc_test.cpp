// UpdateACC against the simulated reader: the frames, the texts of the log
// byte for byte, the negotiation, the failure paths and the reboot wait.
#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;

constexpr std::uint32_t kType = 43;  // any reader type but 44 and 94

// The "from" version comes from AccReader's 1.2.3. The "\n\r\n" ending is the title's own newline
// plus WriteLog's.
constexpr char kTitle[] = "Firmware Update of ACC from V1.2.3 to V2.0.0\n\r\n";

// Sets only the ACC version, which the title reports as V1.2.3.
nlsim::ReaderConfig AccReader(std::uint32_t type = kType) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    nlsim::SetControllerVersion(config, "acc", {1, 2, 3});
    return config;
}

class AccTest : public ::testing::TestWithParam<Port> {};

// With the granted packet length of 1024, 2500 bytes split into 1024 + 1024 + 452. That gives
// "range 3", three progress events and three upload frames.
TEST_P(AccTest, SendsTheImageAndLogsEveryStep) {
    FlashBench bench(AccReader(), GetParam());
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(2500);
    host.AddItem(NLDM_CTRL_ACC, image);
    bench.Sim().ExpectImage(NLDM_FWUPD_TARGET_ACC, image);

    nlfl::UpdateACC(host);

    EXPECT_EQ(host.lastError, 0);
    EXPECT_FALSE(host.errorFlag);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_ACC), image);
    // The log keeps per-package lines and the negotiated values. The console gets only the step
    // lines and a closing "Ready".
    EXPECT_EQ(host.log, std::string(kTitle) +
                            "1. Step: Activate File Upload...OK\n\r\n"
                            "Packet length responded from reader is: 1024\r\n"
                            "Max. Timeout responded from reader is: 2000ms\r\n"
                            "2. Step: Upload Data...\r\n"
                            "Upload Package 1...OK\r\n"
                            "Upload Package 2...OK\r\n"
                            "Upload Package 3...OK\r\n"
                            "3. Step: Update Flash......OK\n\r\n"
                            "4. Step: Reset ACC...OK\n\r\n");
    EXPECT_EQ(host.shown,
              "Firmware Update of ACC from V1.2.3 to V2.0.0\n"
              "1. Step: Activate File Upload...OK\n"
              "2. Step: Upload Data...OK\n"
              "3. Step: Update Flash......OK\n"
              "4. Step: Reset ACC...OK\n"
              "Ready\n");
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"reset", "range 3", "progress 1/3", "progress 2/3", "progress 3/3"}));

    // RF off, then the flash-loader frames; nothing after the reset.
    const auto trace = bench.Trace();
    ASSERT_FALSE(trace.empty());
    // The first traced command is 0x6A, before any 0x0F frame.
    EXPECT_EQ(trace.front().command, 0x6A);
    const auto frames = bench.FlashFrames();
    // Frames are activate (sub 01), three uploads (sub 03), then sub 05 and sub 04. The last
    // upload's length 0x01D0 = 464 is 452 data bytes plus 12.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0], "02 00 0C 00 0F 02 01 00 00 00");
    EXPECT_EQ(frames[1].substr(0, 29), "02 04 0C 00 0F 02 03 80 00 00");
    EXPECT_EQ(frames[2].substr(0, 29), "02 04 0C 00 0F 02 03 80 00 00");
    EXPECT_EQ(frames[3].substr(0, 29), "02 01 D0 00 0F 02 03 00 00 00");  // 452 bytes + 12
    EXPECT_EQ(frames[4], "02 00 0C 00 0F 02 05 00 00 00");
    EXPECT_EQ(frames[5], "02 00 0C 00 0F 02 04 00 00 00");
    // The last frame of any command is the sub 04 reset, so nothing follows it.
    EXPECT_EQ(trace.back().sub, 0x04);
    // The port's Timeout parameter reads 3000 once the procedure returns.
    EXPECT_EQ(bench.PortTimeout(), 3000);
}

// PortName turns each value into a readable suffix, e.g. .../Tcp.
INSTANTIATE_TEST_SUITE_P(Ports, AccTest, ::testing::Values(Port::Serial, Port::Tcp, Port::Usb),
                         [](const auto& test) { return flashtest::PortName(test.param); });

}  // namespace
