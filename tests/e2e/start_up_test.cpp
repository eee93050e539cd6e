// The start-up of vexa_fw_update without a reader: refusals, their console
// texts and exit codes, "-usb listall" and Ctrl+C during a console run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/e2e/e2e_support.h"

using namespace e2e;

namespace {

constexpr int kRefused = -109 & 0xFF;
constexpr int kMalformed = -106 & 0xFF;

struct StartUpCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    bool holdInputOpen;
    int status;
    const char* approved;   // expected output; nullptr: none at all
    std::string errorText;  // contained in the error output
};

TEST(StartUp, RefusalsTextsAndExitCodes) {
    // A firmware file that opens, so that the cases that need one get past
    // the file check, and files that cannot be read.
    TempDir files;
    const std::string file = files.path() + "/f.xml";
    std::ofstream(file) << "<f/>\n";
    const std::string pipe = files.path() + "/pipe.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const StartUpCase cases[] = {
        {"no argument, input closed", {}, "", false, kRefused, "no_arguments", ""},
        {"no argument, enter", {}, "\n", false, kRefused, "no_arguments", ""},
        {"help with valid options",
         {"-mode", "console", "-tcp", "127.0.0.1:1", "-file", "f", "-help"},
         "\n",
         false,
         kRefused,
         "help",
         ""},
        {"silent help does not wait", {"-help", "-mode", "silent"}, "", true, kRefused, "help_silent", ""},
        {"mode missing", {"-tcp", "127.0.0.1:1", "-file", "f"}, "", false, kRefused, "mode_missing", ""},
        {"port missing", {"-mode", "console", "-file", "f"}, "\n", false, kRefused, "port_missing", ""},
        {"listall with wizard", {"-mode", "wizard", "-usb", "listall"}, "", false, kRefused, "listall_not_console", ""},
        {"listall silent does not wait",
         {"-mode", "silent", "-usb", "listall"},
         "",
         true,
         kRefused,
         "listall_silent",
         ""},
        {"file missing, silent", {"-mode", "silent", "-serial", "1:0"}, "", true, kRefused, "file_missing_silent", ""},
        {"file missing on the console", {"-mode", "console", "-usb", "7"}, "", false, kRefused, "file_missing", ""},
        {"malformed after help",
         {"-help", "-mode", "Console"},
         "",
         false,
         kMalformed,
         nullptr,
         "Parameter Error: working mode is unknown\n"},
        {"malformed before help",
         {"-usb", "0x1A2B", "-help"},
         "",
         false,
         kMalformed,
         nullptr,
         "Parameter Error: device-id is no decimal number\n"},
        {"second port option",
         {"-mode", "console", "-usb", "-tcp", "127.0.0.1:1", "-file", "f"},
         "",
         false,
         kMalformed,
         nullptr,
         "Parameter Error: multiple port types in parameter list\n"},
        {"wizard without a display", {"-mode", "wizard"}, "", true, kRefused, nullptr, "the wizard cannot start: "},
        // The console's text stays; the cause goes to the error output.
        {"serial port without a device",
         {"-mode", "silent", "-serial", "99:0", "-file", file},
         "",
         true,
         -1007 & 0xFF,
         nullptr,
         "Connection Error: Error in Module NLCOM: No device behind this port number or device id (-1007)\n"},
        // Refused before any connection (nothing listens on port 1), the key
        // never shown.
        {"key that is no hex number",
         {"-mode", "console", "-tcp", "127.0.0.1:1", "-file", "f", "-password", "AES128:" + std::string(32, 'z')},
         "",
         false,
         kMalformed,
         nullptr,
         "Parameter Error: key of password is no hex number\n"},
        // Numbers that would wrap into another port reach no reader.
        {"tcp port of 2^32 + 1",
         {"-mode", "silent", "-tcp", "127.0.0.1:4294967297", "-file", file},
         "",
         true,
         kMalformed,
         nullptr,
         "Parameter Error: port number is no number from 1 to 65535\n"},
        // A refused value is named as written, its control characters
        // escaped: they never reach the terminal.
        {"tcp address holding a colour sequence",
         {"-mode", "silent", "-tcp", "127.0.0.1\x1B[31m:47200", "-file", file},
         "",
         true,
         kMalformed,
         nullptr,
         "Parameter Error: ip-address 127.0.0.1\\x1B[31m is not four decimal numbers from 0 to 255 separated by "
         "dots\n"},
        // Files that cannot be read end the run before any connection
        // (nothing listens on port 1), with the cause.
        {"firmware file missing",
         {"-mode", "silent", "-tcp", "127.0.0.1:1", "-file", "new.vexa.fw.xml"},
         "",
         true,
         -427 & 0xFF,
         nullptr,
         "cannot open new.vexa.fw.xml: No such file or directory\n"},
        {"firmware file a pipe",
         {"-mode", "silent", "-tcp", "127.0.0.1:1", "-file", pipe},
         "",
         true,
         -427 & 0xFF,
         nullptr,
         "cannot open " + pipe + ": it is not a regular file\n"},
    };
    for (const StartUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunJob job;
        job.args = c.args;
        job.input = c.input;
        job.holdInputOpen = c.holdInputOpen;
        job.timeoutMs = 10000;
        // No display: the wizard refuses instead of opening a window.
        job.env = {"DISPLAY="};
        const RunResult run = RunTool(job);
        EXPECT_EQ(run.status, c.status);
        if (c.approved) EXPECT_EQ(Normalized(run.out), Approved(c.approved));
        else EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.errorText), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("zzzz"), std::string::npos);
    }
}

TEST(StartUp, LibraryBelowItsMinimumIsRefused) {
    RunJob job;
    job.args = {"-mode", "console", "-usb", "listall"};
    job.env = {std::string("LD_LIBRARY_PATH=") + NLDM_E2E_OLD_LIBS_DIR};
    const RunResult run = RunTool(job);
    EXPECT_EQ(run.status, kRefused);
    EXPECT_EQ(Normalized(run.out), Approved("version_conflict"));
}

TEST(StartUp, ListAllListsTheDevicesOnTheBus) {
    TempDir bus;
    RunJob job;
    job.args = {"-mode", "console", "-usb", "listall"};
    job.env = {"NLUSB_BUS_DIR=" + bus.path()};
    RunResult run = RunTool(job);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Normalized(run.out), Approved("listall_empty"));

    SimulatedReader first({"--usb", "--bus-dir", bus.path()});
    SimulatedReader second({"--usb", "--bus-dir", bus.path(), "--device-id", "00000010"});
    ASSERT_TRUE(first.Ready() && second.Ready());
    run = RunTool(job);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Normalized(run.out), Approved("listall_two"));
}

TEST(StartUp, ListAllOnAnUnsafeBusFailsWithTheScansCode) {
    TempDir bus;
    ASSERT_EQ(chmod(bus.path().c_str(), 0777), 0);
    RunJob job;
    job.args = {"-mode", "console", "-usb", "listall"};
    job.env = {"NLUSB_BUS_DIR=" + bus.path()};
    const RunResult run = RunTool(job);
    EXPECT_GT(run.status, 0);
    const std::string out = Normalized(run.out);
    EXPECT_NE(out.find("\n\nConnection Error\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nPress enter key to exit\n"), std::string::npos);
    EXPECT_EQ(out.find("DeviceID="), std::string::npos);
    const std::string cause =
        "Connection Error: Error in Module NLUSB: USB bus folder is not owned by this user or is writable by others "
        "(-1122)\n";
    EXPECT_EQ(run.err, cause);

    // Connecting a device on that bus says the same.
    const std::string file = bus.path() + "/f.xml";
    std::ofstream(file) << "<f/>\n";
    job.args = {"-mode", "silent", "-usb", "5", "-file", file};
    job.holdInputOpen = true;
    const RunResult connect = RunTool(job);
    EXPECT_EQ(connect.status, -1122 & 0xFF);
    EXPECT_EQ(connect.out, "");
    EXPECT_EQ(connect.err, cause);
}

TEST(StartUp, AUsbDeviceIdThatIsNotTakenFlashesNoReaderOnTheBus) {
    // Two readers on the bus that the demo file would update. An id with a
    // leading minus passed over as an unknown option, an id that strays
    // from "-usb" or one in an unknown option beside it, would leave "-usb" with none (or with the first of two),
    // and the run would flash a reader nobody named: the first one found.
    const std::string firmware = std::string(NLDM_SAMPLES_DIR) + "/demo_acc_vx_arl_w620_2.vexa.fw.xml";
    const std::vector<std::string> reader = {"--type=43", "--version.acc=2.0.0",          "--reboot-ms=300",
                                             "--usb",     "--flash.02.new-version=2.1.0", "--trace"};
    const std::string noId = " (a device-id must follow -usb directly)\n";
    const struct {
        std::vector<std::string> args;
        std::string refusal;
    } cases[] = {
        {{"-usb", "-1", "-file", firmware}, "Parameter Error: device-id is no decimal number\n"},
        {{"-usb", "-43618", "-file", firmware}, "Parameter Error: device-id is no decimal number\n"},
        {{"-usb", "-AA62", "-file", firmware}, "Parameter Error: device-id is no decimal number\n"},
        {{"-usb", "-prtlog", "43618", "-file", firmware}, "Parameter Error: stray value 43618" + noId},
        {{"-usb", "-prtlog", "-AA62", "-file", firmware}, "Parameter Error: unknown option -AA62" + noId},
        {{"-file", firmware, "43618", "-usb"}, "Parameter Error: stray value 43618" + noId},
        // "-usb 0" takes no id either: it means the first reader found.
        {{"-usb", "0", "-file", firmware, "-AA62"}, "Parameter Error: unknown option -AA62" + noId},
        {{"-usb", "43617", "43618", "-file", firmware},
         "Parameter Error: stray value 43618 (-usb takes one device-id)\n"},
    };
    for (const auto& c : cases) {
        for (const char* mode : {"silent", "console"}) {
            SCOPED_TRACE(std::string(mode) + " " + c.args[0] + " " + c.args[1] + " " + c.args[2]);
            TempDir bus;
            TempDir work;
            std::vector<std::string> first = reader;
            first.insert(first.end(), {"--bus-dir", bus.path(), "--device-id", "0000AA61"});
            std::vector<std::string> second = reader;
            second.insert(second.end(), {"--bus-dir", bus.path(), "--device-id", "0000AA62"});
            SimulatedReader one(first);
            SimulatedReader two(second);
            ASSERT_TRUE(one.Ready() && two.Ready());
            RunJob job;
            job.args = {"-mode", mode};
            job.args.insert(job.args.end(), c.args.begin(), c.args.end());
            job.env = {"NLUSB_BUS_DIR=" + bus.path()};
            job.dir = work.path();
            job.input = "\n";
            const RunResult run = RunTool(job);
            EXPECT_EQ(run.status, kMalformed) << run.out << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, c.refusal);
            EXPECT_EQ(work.Files(), std::vector<std::string>{});
            for (SimulatedReader* sim : {&one, &two}) {
                const std::string trace = sim->Stop();
                EXPECT_EQ(trace.find("usb opened"), std::string::npos) << trace;
                EXPECT_EQ(Occurrences(trace, "cmd=0F"), 0) << trace;
            }
        }
    }
}

TEST(StartUp, CtrlCDoesNotEndAConsoleRun) {
    TempDir bus;
    RunJob job;
    job.args = {"-mode", "console", "-usb", "listall"};
    job.env = {"NLUSB_BUS_DIR=" + bus.path()};
    TerminalRun run(job);
    ASSERT_TRUE(run.WaitForOutput("Press enter key to exit", 10000)) << run.Output();
    run.Type("\x03");
    run.Type("\x1c");  // Ctrl+backslash
    EXPECT_FALSE(run.WaitForOutput("never printed", 300));
    EXPECT_TRUE(run.Running());
    run.Type("\n");
    EXPECT_EQ(run.Wait(10000), 0);
}

TEST(StartUp, CtrlCEndsARefusal) {
    // Only a console run keeps Ctrl+C from ending the program.
    RunJob job;
    TerminalRun run(job);
    ASSERT_TRUE(run.WaitForOutput("Press enter key to exit", 10000)) << run.Output();
    run.Type("\x03");
    EXPECT_EQ(run.Wait(10000), 128 + SIGINT);
}

}  // namespace
