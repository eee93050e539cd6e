/*
 * Carries out the fixture's helpers. Attach builds a simulated reader and connects it on the port
 * kind a test names. Run drives one lifetime of the application against a memory console and
 * strips the banner from the output. FileText reads back what a run left in the working directory.
 */
#include "tests/app/app_on_sim.h"

#include <fstream>
#include <sstream>

#include "app/vexa_fw_update_app.h"

void AppOnSim::Attach(const nlsim::ReaderConfig& config, nlsim::PortKind kind) {
    sim = std::make_unique<nlsim::SimReader>(config);
    switch (kind) {
    case nlsim::PortKind::Tcp: attachment = nlsim::AttachTcp(*sim, kHost, kTcpPort); break;
    case nlsim::PortKind::Usb: attachment = nlsim::AttachUsb(*sim); break;
    // Any kind other than Tcp and Usb attaches on the serial port.
    default: attachment = nlsim::AttachSerial(*sim, kSerialPort); break;
    }
    // In a void method, a failing ASSERT_TRUE ends only this method; the calling test goes on
    // unless it checks for a fatal failure.
    ASSERT_TRUE(attachment);
}

void AppOnSim::Detach() {
    // The attachment was made from a reference to the reader, so it is released before the reader
    // is.
    attachment.reset();
    sim.reset();
}

AppOnSim::Outcome AppOnSim::Run(const std::vector<std::string>& args, const std::string& input) {
    ConsoleOnMemory memory(false, input);
    Outcome outcome;
    {
        CVexa_fw_updateApp app(memory.console);
        Argv argv(args);
        outcome.completed = app.InitInstance(argv.argc(), argv.argv());
        outcome.exitCode = app.ExitInstance();
    }
    const std::string out = memory.Output();
    // The banner is taken to end at the first blank line. Without one, the whole output is kept.
    const std::size_t bannerEnd = out.find("\n\n");
    outcome.out = bannerEnd == std::string::npos ? out : out.substr(bannerEnd + 2);
    return outcome;
}

std::string AppOnSim::FileText(const std::string& name) const {
    std::ifstream in(workDir.path() + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
