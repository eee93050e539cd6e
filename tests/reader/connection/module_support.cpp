/*
 * Starts the fixture's simulator and attaches it behind a serial port, TCP address or USB bus,
 * each attachment needing StartSim first and kept alive in attachments, and reads back port
 * parameters as text and the reader-info modes from the simulator's trace.
 */
#include "tests/reader/connection/module_support.h"

#include "reader/protocol/nldm_commands.h"

namespace moduletest {

void ModuleOnSim::TearDown() {
    // Only a connected module is disconnected, so tests that end without a port get no
    // NOT_CONNECTED error here.
    if (module && module->IsConnected()) module->DisConnect();
}

nlsim::SimReader& ModuleOnSim::StartSim(nlsim::ReaderConfig config) {
    sim = std::make_unique<nlsim::SimReader>(std::move(config));
    return *sim;
}

void ModuleOnSim::AttachSerial(int portNumber) {
    attachments.push_back(nlsim::AttachSerial(*sim, portNumber));
    ASSERT_TRUE(attachments.back());
}

void ModuleOnSim::AttachTcp() {
    attachments.push_back(nlsim::AttachTcp(*sim, kHost, kTcpPort));
    ASSERT_TRUE(attachments.back());
}

void ModuleOnSim::AttachUsb() {
    attachments.push_back(nlsim::AttachUsb(*sim));
    ASSERT_TRUE(attachments.back());
}

std::string ModuleOnSim::PortText(const char* name) {
    char value[32] = {};
    if (module->GetPortPara(name, value) != 0) return {};
    return value;
}

std::vector<int> ModuleOnSim::ModesAsked() {
    std::vector<int> modes;
    for (const nlsim::TraceEntry& entry : Trace()) {
        if (entry.command == NLDM_CMD_READER_INFO) modes.push_back(entry.mode);
    }
    return modes;
}

}  // namespace moduletest
