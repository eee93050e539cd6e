// What the application hands the update: the firmware file, the log name,
// "-nolog", the console callback, the key; and what a run leaves behind.
// The firmware file here is one the update refuses, so the run fails after
// its log header is written; a file that cannot be opened at all, or a
// settings file that is missing or lacks a key, ends the run before the
// reader is touched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "datamodel/base/nldm_settings.h"
#include "datamodel/nldm_reader_types.h"
#include "tests/app/app_on_sim.h"

namespace {

// Exit code expected whenever the update rejects the firmware file, including files that cannot be
// opened at all; the settings-file cases expect -129 instead.
constexpr int kFileNotSupported = -427;
// SetUp writes this file into the work directory before each test, and Logs() drops it so that
// only what a run leaves behind is counted.
const std::string kRefusedFile = "refused.vexa.fw.xml";
// The update's error text: the console output checks it after "Update canceled with Error:", and
// so does every unreadable-file case.
const std::string kFileNotSupportedText =
    "Error -427 in Firmware Update Service: firmware file is not supported. One or more required criteria checks "
    "failed";
const std::string kKeyText = "00112233445566778899AABBCCDDEEFF";

// Each test starts with kRefusedFile present, so a run gets past opening the file and fails only
// when the update checks it.
class UpdateRun : public AppOnSim {
protected:
    // A file that opens but is no firmware file.
    void SetUp() override { std::ofstream(workDir.path() + "/" + kRefusedFile) << "<not-a-firmware-file/>\n"; }
    // In the last test the directory also holds the fixtures that test created, which is why that
    // test expects exactly those four names.
    std::vector<std::string> Logs() const {
        std::vector<std::string> files = workDir.Files();
        std::erase(files, kRefusedFile);
        return files;
    }
};

// The run still leaves exactly one log, named from the default prefix, the reader name and the
// connection.
TEST_F(UpdateRun, ConsoleShowsTheFailureAndKeepsTheLog) {
    Attach(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    const Outcome outcome = Run({"-mode", "console", "-tcp", "192.0.2.10:10001", "-file", kRefusedFile});
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);
    EXPECT_EQ(outcome.out,
              "Trying to connect a Reader over Ethernet with 192.0.2.10:10001...connected\n"
              "Detected Reader is...VX ARL.W620-2\n"
              "Start of firmware update...\n"
              "Update canceled with Error:\n" +
                  kFileNotSupportedText + "\n\nPress enter key to exit\n");
    const std::vector<std::string> files = Logs();
    ASSERT_EQ(files.size(), 1u);
    // rfind(prefix, 0) == 0 only checks that the name starts with the prefix, so the rest of the
    // name is not pinned down here.
    EXPECT_EQ(files[0].rfind("FwUpdLogFile_VX ARL.W620-2_D040822_T103000_TCP192.0.2.10", 0), 0u) << files[0];
}

TEST_F(UpdateRun, SilentPrintsNothingNamesItsLogAndNologLeavesNone) {
    Attach(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    Outcome outcome = Run({"-mode", "silent", "-tcp", "192.0.2.10:10001", "-file", kRefusedFile, "-log", "run1"}, "");
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);
    EXPECT_EQ(outcome.out, "");
    std::vector<std::string> files = Logs();
    ASSERT_EQ(files.size(), 1u);
    // With -log the given name replaces the default prefix, and ".txt" ends the file name.
    EXPECT_EQ(files[0], "run1_VX ARL.W620-2_D040822_T103000_TCP192.0.2.10.txt");

    // Removing the first log makes any file found after the next run that run's own.
    std::filesystem::remove(workDir.path() + "/" + files[0]);
    // Same run as above, but -nolog replaces -log, so the only difference in what is left behind
    // is the log.
    outcome = Run({"-mode", "silent", "-tcp", "192.0.2.10:10001", "-file", kRefusedFile, "-nolog"}, "");
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);
    EXPECT_TRUE(Logs().empty());
}

TEST_F(UpdateRun, TheKeyAppearsInNoOutputAndNoLog) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(NLDM_RT_ARL_W620_2);
    config.key =
        nlsim::Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    Attach(config, nlsim::PortKind::Tcp);
    // -prtlog is on so that the logs checked below include whatever protocol logging the run
    // writes, not only the log header.
    const Outcome outcome = Run({"-mode", "console", "-tcp", "192.0.2.10:10001", "-file", kRefusedFile, "-password",
                                 "AES128:" + kKeyText, "-prtlog"});
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);  // logged in and identified
    EXPECT_EQ(outcome.out.find(kKeyText), std::string::npos);
    // Without at least one log, the loop below would check nothing and pass on its own.
    ASSERT_FALSE(Logs().empty());
    for (const std::string& name : Logs()) {
        SCOPED_TRACE(name);
        const std::string text = FileText(name);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(kKeyText), std::string::npos);
        // Besides the unbroken hex string, the spaced form of the key's first eight bytes must not
        // appear either.
        EXPECT_EQ(text.find("00 11 22 33 44 55 66 77"), std::string::npos);
    }
}

// Each case runs in both modes against a freshly attached reader, and the empty trace shows that
// nothing was sent to it.
TEST_F(UpdateRun, AFileThatCannotBeReadEndsTheRunBeforeTheReaderIsTouched) {
    // Opening a FIFO for reading blocks until a writer appears, so the run has to reject it as not
    // a regular file before reading.
    ASSERT_EQ(mkfifo((workDir.path() + "/pipe.xml").c_str(), 0600), 0);
    std::filesystem::create_directory(workDir.path() + "/folder.xml");
    // This file has no FirmwareFileChecksumKey, so the run ends with -129 and names the missing
    // key.
    std::ofstream(workDir.path() + "/nokey.conf") << "[Keys]\nFirmwareFileChecksumStart=0x1D0F\n";
    // The key is present, but the start value holds a non-hex digit and so fails the 16-bit number
    // check.
    std::ofstream(workDir.path() + "/nostart.conf")
        << "[Keys]\nFirmwareFileChecksumKey=0123456789ABCDEF\nFirmwareFileChecksumStart=0x1D0G\n";
    struct Case {
        const char* name;
        std::string file;
        std::string settings;  // "" = the program's own
        int exitCode;
        std::string cause;    // on the error output
        std::string console;  // the update's error on the console
    } cases[] = {
        {"missing", "missing.vexa.fw.xml", "", kFileNotSupported,
         "cannot open missing.vexa.fw.xml: No such file or directory\n", kFileNotSupportedText},
        {"a pipe, which would block the read", "pipe.xml", "", kFileNotSupported,
         "cannot open pipe.xml: it is not a regular file\n", kFileNotSupportedText},
        {"a folder", "folder.xml", "", kFileNotSupported, "cannot open folder.xml: Is a directory\n",
         kFileNotSupportedText},
        // A name is shown as written, its control characters escaped.
        {"a name holding controls",
         "new\x1B[2J\x9B"
         "2J.vexa.fw.xml",
         "", kFileNotSupported, "cannot open new\\x1B[2J\\x9B2J.vexa.fw.xml: No such file or directory\n",
         kFileNotSupportedText},
        {"a settings file whose name holds controls", kRefusedFile, "missing\x1B]0;x\x07.conf", -129,
         "Settings file missing\\x1B]0;x\\x07.conf cannot be read: No such file or directory (setting "
         "FirmwareFileChecksumKey)\n",
         ""},
        {"settings file missing", kRefusedFile, "missing.conf", -129,
         "Settings file missing.conf cannot be read: No such file or directory (setting FirmwareFileChecksumKey)\n",
         ""},
        {"settings file a device that never ends", kRefusedFile, "/dev/zero", -129,
         "Settings file /dev/zero cannot be read: it is not a regular file (setting FirmwareFileChecksumKey)\n", ""},
        // A settings file without the key is as unusable as no file.
        {"settings file without the checksum key", kRefusedFile, "nokey.conf", -129,
         "Setting FirmwareFileChecksumKey is missing in section [Keys] of nokey.conf\n", ""},
        // So is one whose start value is no number.
        {"settings file whose start value is no number", kRefusedFile, "nostart.conf", -129,
         "Setting FirmwareFileChecksumStart in nostart.conf is no 16-bit number\n", ""},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"silent", "console"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode);
            Attach(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
            // Switched back to "" right after the run, so that later cases and tests read the
            // program's own settings file.
            nldm::SetSettingsFilePath(c.settings);
            // Capturing only around Run means err holds just this run's cause line, which is
            // compared whole.
            testing::internal::CaptureStderr();
            const Outcome outcome = Run({"-mode", mode, "-tcp", "192.0.2.10:10001", "-file", c.file});
            const std::string err = testing::internal::GetCapturedStderr();
            nldm::SetSettingsFilePath("");
            EXPECT_FALSE(outcome.completed);
            EXPECT_EQ(outcome.exitCode, c.exitCode);
            EXPECT_EQ(err, c.cause);
            // Both the trace size and its event list must be empty: the run ended before any
            // exchange with the simulated reader.
            EXPECT_EQ(sim->GetTrace().Size(), 0u);
            EXPECT_TRUE(sim->GetTrace().Events().empty());
            // Silent mode prints nothing; in console mode, file failures show the update's error
            // box, while settings failures only need the cause to appear somewhere in the output.
            if (std::string(mode) == "silent") {
                EXPECT_EQ(outcome.out, "");
            } else if (!c.console.empty()) {
                EXPECT_EQ(outcome.out, "Update canceled with Error:\n" + c.console + "\n\nPress enter key to exit\n");
            } else {
                EXPECT_NE(outcome.out.find(c.cause), std::string::npos) << outcome.out;
            }
            // Only the fixtures made above remain, so none of these early failures wrote a log.
            EXPECT_EQ(Logs(), (std::vector<std::string>{"folder.xml", "nokey.conf", "nostart.conf", "pipe.xml"}));
            // The reader is detached at the end of each iteration because the next one attaches
            // its own.
            Detach();
        }
    }
}

}  // namespace
