// The reader module against the simulated reader in the same process, on the
// virtual clock: the reader behind a serial port number, a TCP host and port
// or a USB device id of the port libraries' in-process seam.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/nldm_base.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_port_functions.h"
#include "sim/port_peer.h"
#include "sim/sim_reader.h"
#include "tests/support/temp_env.h"

namespace moduletest {

constexpr int kSerialPort = 201;
constexpr char kHost[] = "reader.test";
constexpr int kTcpPort = 10001;

using testsupport::ScopedEnv;
using testsupport::TempDir;

class ModuleOnSim : public ::testing::Test {
protected:
    nlos::ScopedVirtualClock clock;
    // USB scans see the in-process devices only.
    TempDir busDir;
    ScopedEnv busEnv{"NLUSB_BUS_DIR", busDir.path()};
    std::unique_ptr<nlsim::SimReader> sim;
    std::vector<std::unique_ptr<nlport::Attachment>> attachments;
    NLDM_Base ports;  // binds the port libraries as the module does
    std::unique_ptr<NLDM_ARLReaderModule> module = std::make_unique<NLDM_ARLReaderModule>();

    void TearDown() override;

    nlsim::SimReader& StartSim(nlsim::ReaderConfig config);
    void AttachSerial(int portNumber = kSerialPort);
    void AttachTcp();
    void AttachUsb();

    // A function of the port libraries as the module binds it.
    template <class Function>
    Function Com(unsigned int number) {
        return nldm::PortFunction<Function>(ports.GetComFunction(number));
    }
    template <class Function>
    Function Usb(unsigned int number) {
        return nldm::PortFunction<Function>(ports.GetUsbFunction(number));
    }
    template <class Function>
    Function Tcp(unsigned int number) {
        return nldm::PortFunction<Function>(ports.GetTcpFunction(number));
    }
    // A port parameter of the connected port ("" when it cannot be read).
    std::string PortText(const char* name);
    // The modes of the 0x66 requests the reader received, in order.
    std::vector<int> ModesAsked();
    std::vector<nlsim::TraceEntry> Trace() { return sim->GetTrace().Entries(); }
    std::uint64_t Now() { return nlos::MonotonicMs(); }
};

}  // namespace moduletest
