// The reader module over the real transports of the simulator program (a
// TCP socket on the loopback, a socket in the virtual USB bus folder), on
// the real clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "sim/server.h"
#include "tests/support/temp_env.h"

namespace {

constexpr std::uint32_t kRebootMs = 300;

class ModuleTransports : public ::testing::Test {
protected:
    testsupport::TempDir busDir;
    testsupport::ScopedEnv busEnv{"NLUSB_BUS_DIR", busDir.path()};
    nlsim::ReaderConfig config = nlsim::DefaultConfig(94);
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlsim::SimServer> server;
    NLDM_ARLReaderModule module;

    void Serve(bool tcp) {
        config.rebootMs = kRebootMs;
        sim = std::make_unique<nlsim::SimReader>(config);
        server = std::make_unique<nlsim::SimServer>(*sim);
        std::string error;
        ASSERT_TRUE(tcp ? server->OpenTcp(0, &error) : server->OpenUsb(busDir.path(), &error)) << error;
        server->Start();
    }
    void TearDown() override {
        if (module.IsConnected()) module.DisConnect();
        if (server) server->Stop();
    }
};

TEST_F(ModuleTransports, Tcp) {
    Serve(true);
    ASSERT_EQ(module.ConnectTCP("127.0.0.1", server->TcpPort()), 0);
    EXPECT_EQ(module.SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);
    const NLDM_ReaderInfoRecord* record = module.ReadReaderInfo(NLDM_FRAME_STANDARD);
    ASSERT_NE(record, nullptr) << module.GetLastError();
    EXPECT_EQ(record->GetReaderType(), 94u);
    EXPECT_EQ(module.DisConnect(), 0);
    EXPECT_EQ(module.GetPortType(), NLDM_PORT_NONE);
}

TEST_F(ModuleTransports, UsbBusByIdAndFirstDeviceWithTheResetWait) {
    Serve(false);
    ASSERT_EQ(module.ConnectUSB(config.deviceId), 0);
    EXPECT_EQ(module.SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);
    ASSERT_EQ(module.DisConnect(), 0);

    ASSERT_EQ(module.ConnectUSB(0), 0);
    char id[32] = {};
    EXPECT_EQ(module.GetPortPara("Device-ID", id), 0);
    EXPECT_STREQ(id, "00A1B2C3");
    // The reader leaves the bus for its reboot; the reset returns once the
    // device is back, and the handle works again.
    EXPECT_EQ(module.SendProtocol(NLDM_CMD_CPU_RESET), 0x00);
    EXPECT_EQ(module.SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);
    EXPECT_EQ(sim->RebootCount(), 1u);
}

}  // namespace
