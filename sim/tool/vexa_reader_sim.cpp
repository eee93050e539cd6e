// vexa_reader_sim: a simulated reader on TCP, a pty and the virtual USB bus.
//
//   vexa_reader_sim [--describe FILE] [--tcp[=PORT]] [--pty] [--usb] [--bus-dir DIR]
//                   [--trace] [--SETTING=VALUE ...]
//
// Every setting of a description file can also be given as an option
// (--reboot-ms=500 is reboot_ms = 500). It prints one line per transport
// ("tcp 127.0.0.1:PORT", "pty PATH", "usb PATH") and then "ready", serves
// until SIGINT or SIGTERM, and removes its bus entry on the way out.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "sim/description.h"
#include "sim/server.h"
#include "sim/sim_reader.h"

namespace {

constexpr std::uint64_t kStopPollMs = 50;

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void Usage() {
    std::fputs(
        "usage: vexa_reader_sim [--describe FILE] [--tcp[=PORT]] [--pty] [--usb] [--bus-dir DIR]\n"
        "                       [--trace] [--SETTING=VALUE ...]\n"
        "Serves one simulated reader until SIGINT or SIGTERM. Settings are those of a\n"
        "description file (type, bus_address, key, reboot_ms, fault, ...), '-' and '_' alike.\n"
        "The reader's inputs (host command 0x74):\n"
        "  --input-byte=HEX --input-status=HEX   the input byte and the status of its answer\n"
        "  --button=MS|never      the button (input bit 0) goes down MS ms after the reader first\n"
        "                         reported it up since its last restart (0: down already)\n"
        "  --needs-cpu-reset=yes  0x74 answers 0x10 until a CPU reset (0x63)\n"
        "  --rfc-flash-kb=N       the RFC CPU's flash size in reader information mode 0x12\n"
        "Modules behind the flash loader and devices on the reader's bus:\n"
        "  --busy-internal=N|forever      busy replies (0xFF) to a start of an internal update\n"
        "  --wlan.answer.N=ANSWER         the WLAN module's answer to the N-th Kermit packet of a\n"
        "                                 transfer: nak, error, other_type, bad_check, unreadable,\n"
        "                                 none (no answer) or repeat (its previous acknowledgement)\n"
        "  --flash.08.new-version=A.B.C   WLAN version after its internal update (mode 0x09)\n"
        "  --barcode.version=A.B.C        barcode engine version in mode 0x0B: a text below reader\n"
        "                                 firmware 1.99.0, an offset and 16-bit numbers from it on\n"
        "  --barcode.text=TEXT            the engine's version text (default S<a>-<b>-R<c>)\n"
        "  --flash.0B.new-version=A.B.C   barcode engine version after its internal update\n"
        "  --peripheral.AA.type=T         a device at bus address AA (hex): 1 GPC, 2 I/O, 3 LED\n"
        "                                 controller, 4 UPC; also .new-version, .packet-length,\n"
        "                                 .reboot-ms, .never-back=yes (silent after its reset),\n"
        "                                 .refuse.SS=HH (its own status HH for flash-loader\n"
        "                                 sub-command SS)\n",
        stderr);
}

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
            Usage();
            return 0;
        }
        if (arg.rfind("--", 0) != 0) {
            Usage();
            return Fail("unexpected argument '" + arg + "'");
        }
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
    if (options.tcp && !server.OpenTcp(options.tcpPort, &error)) return Fail(error);
    if (options.pty && !server.OpenPty(&error)) return Fail(error);
    if (options.usb && !server.OpenUsb(options.busDir, &error)) return Fail(error);

    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    server.Start();
    if (options.tcp) std::printf("tcp 127.0.0.1:%u\n", server.TcpPort());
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
