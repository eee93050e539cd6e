// Module and peripheral updates by the real program against
// vexa_reader_sim: the demo file of a VX Palmo compact vK (RFC, WLAN module,
// barcode engine) on the USB bus, where the reader is updated in practice
// and the only port its barcode engine can be waited for on; and the demo
// file of the GPC and LED controllers on the bus of a VX ARL.W620-2 over
// TCP. Console texts against the approved ones; the simulator's trace shows
// what reached the modules and devices.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

using namespace e2e;

namespace {

const std::string kModulesFile = std::string(NLDM_SAMPLES_DIR) + "/demo_modules_vx_palmo_compact_vk.vexa.fw.xml";
const std::string kPeripheralsFile = std::string(NLDM_SAMPLES_DIR) + "/demo_peripherals_vx_arl_w620_2.vexa.fw.xml";
constexpr const char* kDeviceId = "10597059";  // the simulator's default, 00A1B2C3

class UpdateModules : public ::testing::Test {
protected:
    TempDir work;
    TempDir bus;

    RunJob Console(const std::string& file, std::vector<std::string> args) {
        RunJob job = ConsoleJob(work.path(), file, args);
        job.env = {"NLUSB_BUS_DIR=" + bus.path()};
        job.timeoutMs = 120000;
        return job;
    }
};

TEST_F(UpdateModules, RfcWlanAndBarcodeOnTheUsbBus) {
    // RFC 2.0.0, WLAN module 1.2.3, barcode engine 1.4.1; the file brings
    // 2.1.0, 1.2.4 and 1.4.2. Both modules are busy once after their start.
    // No version is set for the modules: they read back what their images
    // name, as in the README's demo.
    SimulatedReader sim({"--type=396", "--usb", "--bus-dir", bus.path(), "--version.rfc=2.0.0", "--version.wlan=1.2.3",
                         "--barcode.version=1.4.1", "--flash.03.new-version=2.1.0", "--busy-internal=1",
                         "--reboot-ms=300", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(Console(kModulesFile, {"-usb", kDeviceId}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_modules_usb"));
    const std::string trace = sim.Stop();
    // Twelve Kermit packets (S, F, eight data packets, Z, B) and seventeen
    // engine records, each sent once; the engine's configuration reset.
    EXPECT_EQ(Occurrences(trace, "t=08 s=03"), 12) << trace;
    EXPECT_EQ(Occurrences(trace, "t=0B s=03"), 17);
    EXPECT_EQ(Occurrences(trace, "cmd=8C"), 1);
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

TEST_F(UpdateModules, PeripheralControllersOverTcp) {
    // GPCs at bus addresses 3 and 5, an LED controller at 7 between them.
    SimulatedReader sim({"--type=43", "--tcp", "--reboot-ms=300", "--peripheral.03.type=1", "--peripheral.07.type=3",
                         "--peripheral.05.type=1", "--peripheral.03.new-version=2.0.0",
                         "--peripheral.05.new-version=2.0.0", "--peripheral.07.new-version=2.0.0", "--trace"});
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(Console(kPeripheralsFile, {"-tcp", "127.0.0.1:" + std::to_string(sim.TcpPort())}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_peripherals_tcp"));
    const std::string trace = sim.Stop();
    // Activate, delete, three packages and the reset for each device.
    EXPECT_EQ(Occurrences(trace, "pb=0D dev=03 inner=0F"), 6) << trace;
    EXPECT_EQ(Occurrences(trace, "pb=0D dev=05 inner=0F"), 6);
    EXPECT_EQ(Occurrences(trace, "pb=0E dev=07 inner=0F"), 6);
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

}  // namespace
