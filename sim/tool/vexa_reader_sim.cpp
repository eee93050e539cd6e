// vexa_reader_sim: a simulated reader on TCP, a pty and the virtual USB bus.
//
//   vexa_reader_sim [--describe FILE] [--trace] [--SETTING=VALUE ...]
//
// Every setting of a description file can also be given as an option
// (--reboot-ms=500 is reboot_ms = 500); --help lists them all. It prints one
// line per transport ("tcp 127.0.0.1:PORT", "pty PATH", "usb PATH") and then
// "ready", serves until SIGINT or SIGTERM, and removes its bus entry on the
// way out.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "sim/description.h"
#include "sim/server.h"
#include "sim/settings_help.h"
#include "sim/sim_reader.h"

namespace {

constexpr std::uint64_t kStopPollMs = 50;

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

int Fail(const std::string& why) {
    std::fprintf(stderr, "vexa_reader_sim: %s\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<nlsim::Setting> settings;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(nlsim::SimulatorHelp().c_str(), stdout);
            return 0;
        }
        if (arg.rfind("--", 0) != 0) return Fail("unexpected argument '" + arg + "' (--help lists the settings)");
        arg = arg.substr(2);
        std::string name = arg, value;
        const auto eq = arg.find('=');
        if (eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        for (char& c : name)
            if (c == '-') c = '_';
        if (name == "trace") {
            trace = true;
            continue;
        }
        const bool flagOnly = name == "tcp" || name == "pty" || name == "usb";
        if (eq == std::string::npos && !flagOnly) {
            if (i + 1 >= argc) return Fail("option --" + name + " needs a value");
            value = argv[++i];
        }
        if (name == "describe") {
            std::string error;
            if (!nlsim::ReadDescriptionFile(value, settings, &error)) return Fail(error);
            continue;
        }
        settings.emplace_back(name, value);
    }

    nlsim::SimOptions options;
    std::string error;
    if (!nlsim::BuildOptions(settings, options, &error)) return Fail(error);
    if (!options.tcp && !options.pty && !options.usb) options.tcp = true;

    nlsim::SimReader reader(options.config);
    reader.ChangeFaults([&](nlsim::FaultPlan& f) { f = options.faults; });
    nlsim::SimServer server(reader);
    if (options.tcp && !server.OpenTcp(options.tcpPort, &error, options.tcpAddress)) return Fail(error);
    if (options.pty && !server.OpenPty(&error)) return Fail(error);
    if (options.usb && !server.OpenUsb(options.busDir, &error)) return Fail(error);

    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    server.Start();
    if (options.tcp) std::printf("tcp %s:%u\n", options.tcpAddress.c_str(), server.TcpPort());
    if (options.pty) std::printf("pty %s\n", server.PtyPath().c_str());
    if (options.usb) std::printf("usb %s\n", server.UsbPath().c_str());
    std::printf("ready\n");
    std::fflush(stdout);

    // Signals only set the flag; the loop notices it within one poll.
    while (!g_stop) nlos::SleepMs(kStopPollMs);

    server.Stop();
    if (trace) std::fputs(reader.GetTrace().Dump().c_str(), stderr);
    return 0;
}
