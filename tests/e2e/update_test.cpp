// Whole updates by the real program against vexa_reader_sim: the demo
// firmware file (one ACC image) over TCP, a pty and the USB bus, silent and
// console, a failing update, the key from the environment, Ctrl+C during a
// run.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/nlcom.h"
#include "tests/e2e/e2e_support.h"
#include "tests/fwupdate/support/fwfile_support.h"

using namespace e2e;

namespace {

const std::string kFirmware = std::string(NLDM_SAMPLES_DIR) + "/demo_acc_vx_arl_w620_2.vexa.fw.xml";
const std::string kRfcFirmware = std::string(NLDM_SAMPLES_DIR) + "/demo_rfc_vx_sfd29.vexa.fw.xml";
constexpr const char* kDeviceId = "10597059";  // the simulator's default, 00A1B2C3
constexpr const char* kKey = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";

// The demo reader: a VX ARL.W620-2 with ACC firmware 2.0.0.
std::vector<std::string> DemoReader(std::vector<std::string> transport, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--type=43", "--version.acc=2.0.0", "--reboot-ms=300",
                                     "--flash.02.new-version=2.1.0"};
    args.insert(args.end(), transport.begin(), transport.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The output with the banner's year and date and the simulator's TCP port
// made stable.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when text holds the key neither as one hex string nor as the
// protocol log writes bytes (two digits and a blank), in either case.
bool ShowsNoKey(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    std::string spaced;
    for (std::size_t i = 0; kKey[i] != '\0'; i += 2) {
        if (i > 0) spaced += ' ';
        spaced.append(kKey + i, 2);
    }
    return text.find(kKey) == std::string::npos && text.find(spaced) == std::string::npos;
}

class Update : public ::testing::Test {
protected:
    TempDir work;
    TempDir bus;

    RunJob Console(std::vector<std::string> args, const std::string& file = kFirmware) {
        RunJob job = ConsoleJob(work.path(), file, args);
        job.env = {"NLUSB_BUS_DIR=" + bus.path()};
        return job;
    }
    RunJob Silent(std::vector<std::string> args, const std::string& file = kFirmware) {
        RunJob job = Console(std::move(args), file);
        job.args[1] = "silent";
        job.input.clear();
        job.holdInputOpen = true;  // a silent run that waited for input would hang
        return job;
    }
    static std::string Tcp(const SimulatedReader& sim) { return "127.0.0.1:" + std::to_string(sim.TcpPort()); }
};

TEST_F(Update, ConsoleOverTcpPtyAndUsb) {
    {
        SimulatedReader sim(DemoReader({"--tcp"}));
        ASSERT_TRUE(sim.Ready());
        const RunResult run = RunTool(Console({"-tcp", Tcp(sim)}));
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(StableOutput(run.out), Approved("update_tcp"));
    }
    {
        SimulatedReader sim(DemoReader({"--pty"}));
        ASSERT_TRUE(sim.Ready());
        RunJob job = Console({"-serial", "7:0"});
        job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
        const RunResult run = RunTool(job);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(StableOutput(run.out), Approved("update_serial"));
    }
    {
        SimulatedReader sim(DemoReader({"--usb", "--bus-dir", bus.path()}));
        ASSERT_TRUE(sim.Ready());
        const RunResult run = RunTool(Console({"-usb", kDeviceId}));
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(StableOutput(run.out), Approved("update_usb"));
    }
    // Every log went with its successful run.
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

TEST_F(Update, SilentRunPrintsNothing) {
    SimulatedReader sim(DemoReader({"--tcp"}));
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(Silent({"-tcp", Tcp(sim)}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

TEST_F(Update, AReaderThatDoesNotAnswerTheReadOfItsInformationIsNamedOnTheErrorOutput) {
    // The error output, which scripts read, names the cause in console mode
    // as in silent mode; the console shows it too.
    SimulatedReader sim(DemoReader({"--tcp"}, {"--fault=drop@cmd=66,times=all"}));
    ASSERT_TRUE(sim.Ready());
    const std::string cause = "Error in Module NLARL: No reply from the reader within the timeout";
    for (const bool console : {true, false}) {
        SCOPED_TRACE(console ? "console" : "silent");
        const RunResult run = RunTool(console ? Console({"-tcp", Tcp(sim)}) : Silent({"-tcp", Tcp(sim)}));
        EXPECT_EQ(run.status, -4009 & 0xFF) << run.out << run.err;
        EXPECT_EQ(run.err, "Connection Error: " + cause + " (-4009)\n");
        if (console)
            EXPECT_NE(run.out.find("Update canceled with Error:\n" + cause + "\n"), std::string::npos) << run.out;
        else EXPECT_EQ(run.out, "");
    }
}

TEST_F(Update, FailingUpdateEndsWithItsCodeAndKeepsTheLog) {
    // The reader refuses the second package of the upload, and every one
    // after it.
    SimulatedReader sim(DemoReader({"--tcp"}, {"--fault=status:18+07@cmd=0F,target=02,sub=03,nth=2,times=all"}));
    ASSERT_TRUE(sim.Ready());
    RunResult run = RunTool(Console({"-tcp", Tcp(sim), "-log", "console"}));
    EXPECT_EQ(run.status, -411 & 0xFF) << run.out;
    EXPECT_EQ(StableOutput(run.out), Approved("update_failing"));

    run = RunTool(Silent({"-tcp", Tcp(sim), "-log", "silent"}));
    EXPECT_EQ(run.status, -411 & 0xFF);
    EXPECT_EQ(run.out, "");

    const std::vector<std::string> files = work.Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].rfind("console_VX ARL.W620-2_D", 0), 0u) << files[0];
    EXPECT_EQ(files[1].rfind("silent_VX ARL.W620-2_D", 0), 0u) << files[1];
    EXPECT_NE(FileText(work.path() + "/" + files[1]).find("...failed (status byte = 0x18)"), std::string::npos);
    // Each kept log ends as the console run ended, so that a reader of the
    // log can tell how the run ended.
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileText(work.path() + "/" + name)
                        .ends_with("Update canceled with Error:\r\n"
                                   "Error -411 in Firmware Update Service: Error while upload of firmware file\r\n"));
    }
}

// A file whose Device-ID requirement the reader does not meet: the run is
// refused before its first procedure, and its kept update log ends as a
// run that failed in a procedure ends, with the error and its code.
TEST_F(Update, ARunRefusedByARequirementCheckEndsItsLogWithTheError) {
    fwtest::FileDesc desc;
    desc.info = fwtest::MinimalInfo(2, 43);
    desc.info.hasDeviceId = true;
    desc.info.deviceId = 0x00A1B2C4;  // the simulator's reader is 00A1B2C3
    desc.controllers = {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64), "02.01.00")};
    fwtest::TempDir files;
    const std::string file = fwtest::SaveFile(files, "other_device.vexa.fw.xml", fwtest::WriteFileText(desc));
    const std::string refusal =
        "Device-ID (00A1B2C3 / 10597059) of Reader meets not required Device-ID (00A1B2C4 / 10597060)";
    const std::string end =
        "Update canceled with Error:\r\n"
        "Error -408 in Firmware Update Service: The readers device info meets not the update requirements\r\n";

    SimulatedReader sim(DemoReader({"--tcp"}));
    ASSERT_TRUE(sim.Ready());
    RunResult run = RunTool(Console({"-tcp", Tcp(sim), "-log", "console"}, file));
    EXPECT_EQ(run.status, -408 & 0xFF) << run.out << run.err;
    EXPECT_NE(run.out.find("Update canceled with Error:\n" + refusal + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(Occurrences(run.out, "Update canceled with Error:"), 1) << run.out;
    run = RunTool(Silent({"-tcp", Tcp(sim), "-log", "silent"}, file));
    EXPECT_EQ(run.status, -408 & 0xFF);
    EXPECT_EQ(run.out, "");

    const std::vector<std::string> kept = work.Files();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(FileText(work.path() + "/" + kept[0]).ends_with(refusal + "\n\r\n" + end));
    EXPECT_TRUE(FileText(work.path() + "/" + kept[1]).ends_with(refusal + "\r\n" + end));
}

TEST_F(Update, FullDiskIsReportedAndTheUpdateEndsWithItsOwnCode) {
    SimulatedReader sim(DemoReader({"--tcp"}, {"--fault=status:18+07@cmd=0F,target=02,sub=03,nth=2,times=all"}));
    ASSERT_TRUE(sim.Ready());
    // No file may grow beyond 1000 bytes: the update log's header does not
    // fit.
    RunJob job = Console({"-tcp", Tcp(sim), "-log", "full"});
    job.fileSizeLimit = 1000;
    const RunResult run = RunTool(job);
    EXPECT_EQ(run.status, -411 & 0xFF) << run.out << run.err;
    EXPECT_EQ(StableOutput(run.out), Approved("update_failing"));

    const std::vector<std::string> files = work.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(FileText(work.path() + "/" + files[0]).size(), 1000u);
    // Said at the first failure and again at the end.
    EXPECT_EQ(run.err, "Cannot write the update log " + files[0] +
                           ": File too large; the update goes on\n"
                           "Incomplete update log " +
                           files[0] + ": File too large\n");

    // A run that succeeds says it as well, and keeps its exit code.
    SimulatedReader good(DemoReader({"--tcp"}));
    ASSERT_TRUE(good.Ready());
    RunJob ok = Silent({"-tcp", Tcp(good)});
    ok.fileSizeLimit = 1000;
    const RunResult silent = RunTool(ok);
    EXPECT_EQ(silent.status, 0) << silent.err;
    EXPECT_EQ(silent.out, "");
    EXPECT_NE(silent.err.find("Incomplete update log FwUpdLogFile_VX ARL.W620-2_D"), std::string::npos) << silent.err;
}

TEST_F(Update, KeyFromTheEnvironmentLogsInAndIsShownNowhere) {
    // An RFC update logs in again, with the protocol log on, after the flash
    // loader's start and after the reboot. The reader refuses the last of
    // these logins (its sixth login frame), so that the keyed run fails and
    // keeps its logs (a good run deletes them) for them to be searched.
    SimulatedReader sim({"--type=89", "--version.rfc=2.0.0", "--reboot-ms=300", "--flash.03.new-version=2.1.0", "--tcp",
                         std::string("--key=aes128:") + kKey, "--fault=status:19@cmd=AE,nth=6"});
    ASSERT_TRUE(sim.Ready());
    RunJob job = Console({"-tcp", Tcp(sim), "-password", "AES128", "-prtlog", "-log", "keyed"}, kRfcFirmware);
    job.env.push_back(std::string("VEXA_FW_UPDATE_KEY=") + kKey);
    RunResult run = RunTool(job);
    EXPECT_EQ(run.status, -419 & 0xFF) << run.out << run.err;
    EXPECT_TRUE(ShowsNoKey(run.out)) << run.out;
    EXPECT_TRUE(ShowsNoKey(run.err)) << run.err;
    const std::vector<std::string> kept = work.Files();
    ASSERT_EQ(kept.size(), 2u);  // the update log and the protocol log
    EXPECT_EQ(kept[0].rfind("NLARL_LogFile_", 0), 0u) << kept[0];
    EXPECT_EQ(kept[1].rfind("keyed_", 0), 0u) << kept[1];
    // The logins after the start of the flash loader and after the reboot.
    EXPECT_EQ(Occurrences(FileText(work.path() + "/" + kept[0]), " AE 00 00 02 "), 2);

    // Without the key the locked reader is refused, never reported as done.
    run = RunTool(Console({"-tcp", Tcp(sim), "-log", "locked"}, kRfcFirmware));
    EXPECT_EQ(run.status, 0x19);
    EXPECT_NE(run.out.find("A Reader with enabled Crypto-Mode cannot be updated wrong password\n"), std::string::npos);
    // Both modes name the cause on the error output.
    const std::string cause = "Connection Error: Authentication required (25)\n";
    EXPECT_EQ(run.err, cause);
    run = RunTool(Silent({"-tcp", Tcp(sim), "-log", "locked"}, kRfcFirmware));
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err, cause);

    for (const std::string& name : work.Files()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ShowsNoKey(FileText(work.path() + "/" + name)));
    }
}

TEST_F(Update, SilentRunWithAKeyLogsInToALockedReader) {
    const std::vector<std::string> locked = {std::string("--key=aes128:") + kKey};
    {
        SimulatedReader sim(DemoReader({"--tcp"}, locked));
        ASSERT_TRUE(sim.Ready());
        const RunResult run = RunTool(Silent({"-tcp", Tcp(sim), "-password", std::string("AES128:") + kKey}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
    }
    {
        // The baud-rate probe is locked too.
        std::vector<std::string> probeLocked = locked;
        probeLocked.push_back("--auth-covers-52=yes");
        SimulatedReader sim(DemoReader({"--pty"}, probeLocked));
        ASSERT_TRUE(sim.Ready());
        RunJob job = Silent({"-serial", "7:0", "-password", "AES128"});
        job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
        job.env.push_back(std::string("VEXA_FW_UPDATE_KEY=") + kKey);
        const RunResult run = RunTool(job);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

TEST_F(Update, CtrlCDuringAConsoleRunIsIgnored) {
    // Each package takes a while, so that Ctrl+C comes in the middle.
    SimulatedReader sim(
        DemoReader({"--tcp"}, {"--flash.02.timeout-ms=3000", "--fault=delay:400@cmd=0F,target=02,sub=03,times=all"}));
    ASSERT_TRUE(sim.Ready());
    RunJob job = Console({"-tcp", Tcp(sim)});
    TerminalRun run(job);
    ASSERT_TRUE(run.WaitForOutput("1 of 4", 10000)) << run.Output();
    run.Type("\x03");
    ASSERT_TRUE(run.WaitForOutput("Press enter key to exit", 10000)) << run.Output();
    EXPECT_NE(run.Output().find("Ready"), std::string::npos) << run.Output();
    // The terminal echoes Ctrl+C where it raised the signal: amid the
    // upload's counts, before the last one.
    const std::size_t signalled = run.Output().find("^C");
    ASSERT_NE(signalled, std::string::npos) << run.Output();
    EXPECT_LT(signalled, run.Output().find("4 of 4")) << run.Output();
    run.Type("\n");
    EXPECT_EQ(run.Wait(10000), 0);
}

TEST_F(Update, APortNumberThatWouldWrapReachesNoReader) {
    // 2^32 + P read into a 16-bit port would be P: the reader listening at P
    // never sees a connection.
    SimulatedReader sim(DemoReader({"--tcp", "--trace"}));
    ASSERT_TRUE(sim.Ready());
    const std::string wrapped = "127.0.0.1:" + std::to_string((1ull << 32) + sim.TcpPort());
    const RunResult run = RunTool(Silent({"-tcp", wrapped}));
    EXPECT_EQ(run.status, -106 & 0xFF);
    EXPECT_EQ(run.err, "Parameter Error: port number is no number from 1 to 65535\n");
    EXPECT_EQ(sim.Stop().find("tcp connected"), std::string::npos);
}

TEST_F(Update, AnAddressWithLeadingZerosReachesOnlyTheReaderItNamesInDecimal) {
    // The resolver would read 127.0.0.010 as octal, 127.0.0.8, where this
    // reader listens; the program reads it as the wizard does, 127.0.0.10,
    // where nothing listens.
    SimulatedReader sim(DemoReader({"--tcp-address=127.0.0.8", "--trace"}));
    ASSERT_TRUE(sim.Ready());
    const RunResult run = RunTool(Silent({"-tcp", "127.0.0.010:" + std::to_string(sim.TcpPort())}));
    EXPECT_EQ(run.status, -1225 & 0xFF) << run.err;
    EXPECT_EQ(run.err, "Connection Error: Error in Module NLTCP: Connection refused by the host (-1225)\n");
    EXPECT_EQ(sim.Stop().find("tcp connected"), std::string::npos);
}

TEST_F(Update, ASerialPortServesOneRunTheSecondIsRefusedAtOnce) {
    // Two files for one reader with images of the same length; the reader
    // takes each package a while, so that the second run comes amid the
    // first one's upload.
    fwtest::TempDir files;
    std::string paths[2];
    fwtest::Bytes images[2];
    for (unsigned i = 0; i < 2; ++i) {
        fwtest::FileDesc desc;
        desc.info = fwtest::MinimalInfo(2, 43);
        images[i] = fwtest::PatternBytes(3000, i + 1);
        desc.controllers = {fwtest::ImageItem(NLDM_CTRL_ACC, images[i], "02.01.00")};
        paths[i] = fwtest::SaveFile(files, "acc" + std::to_string(i) + ".vexa.fw.xml", fwtest::WriteFileText(desc));
    }
    const std::string flashed = files.File("flashed.bin");
    SimulatedReader sim(DemoReader(
        {"--pty"}, {"--fault=delay:150@cmd=0F,target=02,sub=03,times=all", "--flash.02.image-file=" + flashed}));
    ASSERT_TRUE(sim.Ready());
    const std::string port = "NLCOM_PORT_7=" + sim.PtyPath();

    RunJob first = Console({"-serial", "7:0", "-seriallog", "2"}, paths[0]);
    first.env.push_back(port);
    TerminalRun run(first);
    ASSERT_TRUE(run.WaitForOutput("Upload Data...1 of", 20000)) << run.Output();

    // A silent run leaves its protocol log: had it opened one, it would stay.
    RunJob second = Silent({"-serial", "7:0", "-prtlog"}, paths[1]);
    second.env.push_back(port);
    const RunResult refused = RunTool(second);
    EXPECT_EQ(refused.status, NLCOM_ERR_PORT_IN_USE & 0xFF);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Connection Error: Error in Module NLCOM: Port is in use by another program (-1029)\n");
    // It came while the first run was uploading.
    EXPECT_FALSE(run.WaitForOutput("3. Step", 1)) << run.Output();

    ASSERT_TRUE(run.WaitForOutput("Press enter key to exit", 20000)) << run.Output();
    EXPECT_NE(run.Output().find("Ready"), std::string::npos) << run.Output();
    run.Type("\n");
    EXPECT_EQ(run.Wait(10000), 0);
    // The reader holds the first file's image, and nothing of the second's.
    const std::string image = fwtest::ReadFileBytes(flashed);
    EXPECT_EQ(image.size(), images[0].size());
    EXPECT_TRUE(image == std::string(images[0].begin(), images[0].end()));
    // Neither run left a log: the first succeeded, the second opened none.
    EXPECT_EQ(work.Files(), std::vector<std::string>{});
}

TEST_F(Update, ConsoleRunsAfterASilentRunLeaveItsLogsAsTheyWere) {
    // A silent run on a serial port leaves its protocol and serial logs under
    // their names; console runs later in the same folder, failing or not,
    // neither write into them nor rename or delete them.
    SimulatedReader good(DemoReader({"--pty"}));
    SimulatedReader failing(DemoReader({"--pty"}, {"--fault=status:18+07@cmd=0F,target=02,sub=03,nth=2,times=all"}));
    ASSERT_TRUE(good.Ready());
    ASSERT_TRUE(failing.Ready());
    auto onPort = [](RunJob job, const SimulatedReader& sim) {
        job.env.push_back("NLCOM_PORT_7=" + sim.PtyPath());
        return job;
    };
    RunResult run = RunTool(onPort(Silent({"-serial", "7:0", "-prtlog", "-seriallog"}), good));
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> files = work.Files();
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(files[0].rfind("NLCOM_LogFile_V", 0), 0u);
    ASSERT_EQ(files[1], "nlarl_log.txt");
    const std::string serialLog = work.path() + "/" + files[0];
    const std::string protocolLog = work.path() + "/nlarl_log.txt";
    const std::string serialText = FileText(serialLog);
    const std::string protocolText = FileText(protocolLog);
    ASSERT_FALSE(protocolText.empty());

    // The console runs' protocol logs have names of their own: kept after
    // the failure, deleted after the success.
    run = RunTool(onPort(Console({"-serial", "7:0", "-prtlog"}), failing));
    EXPECT_EQ(run.status, -411 & 0xFF) << run.out << run.err;
    run = RunTool(onPort(Console({"-serial", "7:0", "-prtlog"}), good));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The serial log's name is the port's alone: the run stops before the
    // update, and keeps no protocol log of its own.
    run = RunTool(onPort(Console({"-serial", "7:0", "-prtlog", "-seriallog"}), good));
    EXPECT_EQ(run.status, -129 & 0xFF) << run.out << run.err;
    EXPECT_NE(run.out.find("The serial log cannot be opened: " + files[0] + " (File exists)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("The serial log cannot be opened: " + files[0] + " (File exists)"), std::string::npos)
        << run.err;

    // Compared without printing the logs, which are long.
    EXPECT_TRUE(FileText(protocolLog) == protocolText);
    EXPECT_TRUE(FileText(serialLog) == serialText);
    files = work.Files();
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& name) { return name.rfind("nlarl_log", 0) == 0; }),
              1);
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& name) { return name.rfind("NLARL_LogFile_", 0) == 0; }),
              1);
}

TEST_F(Update, AnUpdateLogSwappedForALinkDuringTheRunIsNamed) {
    // Each package takes a while, so that the log is swapped in the middle of
    // the upload: renamed away and a link to it put at its name. The run,
    // good or failed, leaves the link as it is and names it on the error
    // output.
    struct Case {
        const char* name;
        std::vector<std::string> faults;
        int status;
    };
    const std::string slow = "--fault=delay:400@cmd=0F,target=02,sub=03,times=all";
    const Case cases[] = {
        {"good", {slow}, 0},
        {"failed", {slow, "--fault=status:18+07@cmd=0F,target=02,sub=03,nth=3,times=all"}, -411 & 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedReader sim(DemoReader({"--tcp"}, c.faults));
        ASSERT_TRUE(sim.Ready());
        RunResult run;
        std::thread tool([&] { run = RunTool(Console({"-tcp", Tcp(sim)})); });
        std::string log;
        for (int poll = 0; poll < 2000 && log.empty(); ++poll) {
            for (const std::string& name : work.Files())
                if (name.rfind("FwUpdLogFile_", 0) == 0) log = name;
            if (log.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!log.empty()) {
            std::filesystem::rename(work.path() + "/" + log, work.path() + "/moved.txt");
            std::filesystem::create_symlink("moved.txt", work.path() + "/" + log);
        }
        tool.join();
        ASSERT_FALSE(log.empty()) << run.out << run.err;
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_EQ(Occurrences(run.err, "The update log " + log + " is left as it is: it is no longer a regular file\n"),
                  1)
            << run.err;
        EXPECT_TRUE(std::filesystem::is_symlink(work.path() + "/" + log));
        // The run's lines went on into the file it opened.
        const std::string moved = FileText(work.path() + "/moved.txt");
        EXPECT_NE(moved.find(c.status == 0 ? "4. Step: Reset ACC...OK" : "Update canceled with Error:"),
                  std::string::npos)
            << moved;
        for (const std::string& name : work.Files()) std::filesystem::remove(work.path() + "/" + name);
    }
}

TEST_F(Update, ParallelRunsInOneFolderNeverMixTheirProtocolLogs) {
    // A station updating several readers at once from one folder: each run
    // writes a protocol log of its own, and silent mode leaves them all. A
    // reader shows in its log by its device id (in its reader information).
    constexpr int kRuns = 4;
    std::vector<std::unique_ptr<SimulatedReader>> readers;
    for (int i = 0; i < kRuns; ++i) {
        readers.push_back(
            std::make_unique<SimulatedReader>(DemoReader({"--tcp"}, {"--device_id=00A1B2C" + std::to_string(i)})));
        ASSERT_TRUE(readers.back()->Ready());
    }
    std::vector<RunResult> runs(kRuns);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRuns; ++i)
        threads.emplace_back([&, i] {
            const auto at = static_cast<std::size_t>(i);
            runs[at] = RunTool(Silent({"-tcp", Tcp(*readers[at]), "-prtlog"}));
        });
    for (std::thread& thread : threads) thread.join();
    for (const RunResult& run : runs) EXPECT_EQ(run.status, 0) << run.err;

    std::vector<std::string> logs;
    for (const std::string& name : work.Files())
        if (name.rfind("nlarl_log", 0) == 0) logs.push_back(name);
    EXPECT_EQ(logs.size(), static_cast<std::size_t>(kRuns));
    EXPECT_NE(std::find(logs.begin(), logs.end(), "nlarl_log.txt"), logs.end());
    std::set<int> seen;
    for (const std::string& name : logs) {
        SCOPED_TRACE(name);
        const std::string text = FileText(work.path() + "/" + name);
        std::vector<int> inLog;
        for (int i = 0; i < kRuns; ++i)
            if (text.find("A1 B2 C" + std::to_string(i)) != std::string::npos) inLog.push_back(i);
        ASSERT_EQ(inLog.size(), 1u) << text.substr(0, 2000);
        seen.insert(inLog[0]);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRuns));
}

}  // namespace
