// What the application hands the update: the firmware file, the log name,
// "-nolog", the console callback, the key; and what a run leaves behind.
// The firmware file here is one the update refuses, so the run fails after
// its log header is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "datamodel/nldm_reader_types.h"
#include "tests/app/app_on_sim.h"

namespace {

constexpr int kFileNotSupported = -427;
const std::string kMissingFile = "missing.vexa.fw.xml";
const std::string kKeyText = "00112233445566778899AABBCCDDEEFF";

using UpdateRun = AppOnSim;

TEST_F(UpdateRun, ConsoleShowsTheFailureAndKeepsTheLog) {
    Attach(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    const Outcome outcome = Run({"-mode", "console", "-tcp", "reader.test:10001", "-file", kMissingFile});
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);
    EXPECT_EQ(outcome.out,
              "Trying to connect a Reader over Ethernet with reader.test:10001...connected\n"
              "Detected Reader is...VX ARL.W620-2\n"
              "Start of firmware update...\n"
              "Update canceled with Error:\n"
              "Error -427 in Firmware Update Service: firmware file is not supported. One or more required "
              "criteria checks failed\n"
              "\nPress enter key to exit\n");
    const std::vector<std::string> files = workDir.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("FwUpdLogFile_VX ARL.W620-2_D040822_T103000_TCPreader.test", 0), 0u) << files[0];
}

TEST_F(UpdateRun, SilentPrintsNothingNamesItsLogAndNologLeavesNone) {
    Attach(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    Outcome outcome = Run({"-mode", "silent", "-tcp", "reader.test:10001", "-file", kMissingFile, "-log", "run1"},
                          "");
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);
    EXPECT_EQ(outcome.out, "");
    std::vector<std::string> files = workDir.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], "run1_VX ARL.W620-2_D040822_T103000_TCPreader.test.txt");

    std::filesystem::remove(workDir.path() + "/" + files[0]);
    outcome = Run({"-mode", "silent", "-tcp", "reader.test:10001", "-file", kMissingFile, "-nolog"}, "");
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);
    EXPECT_TRUE(workDir.Files().empty());
}

TEST_F(UpdateRun, TheKeyAppearsInNoOutputAndNoLog) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(NLDM_RT_ARL_W620_2);
    config.key = nlsim::Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                              0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    Attach(config, nlsim::PortKind::Tcp);
    const Outcome outcome = Run({"-mode", "console", "-tcp", "reader.test:10001", "-file", kMissingFile,
                                 "-password", "AES128:" + kKeyText, "-prtlog"});
    EXPECT_EQ(outcome.exitCode, kFileNotSupported);  // logged in and identified
    EXPECT_EQ(outcome.out.find(kKeyText), std::string::npos);
    for (const std::string& name : workDir.Files()) {
        SCOPED_TRACE(name);
        const std::string text = FileText(name);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(kKeyText), std::string::npos);
        EXPECT_EQ(text.find("00 11 22 33 44 55 66 77"), std::string::npos);
    }
}

}  // namespace
