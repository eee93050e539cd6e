/*
 * Tests the INI profile helpers on one file, test.ini, in a temporary folder. The reads look up
 * sections and keys regardless of case, trim and unquote values, and cut them to a buffer size.
 * The writes create, replace or add keys and keep the other lines. Refusals follow a read rule.
 * The fixture makes a fresh mkdtemp folder for each test and removes it in TearDown, so every test
 * starts without test.ini.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/ini_profile.h"

namespace {

class IniProfile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array, not a
        // string literal.
        char pattern[] = "/tmp/ini_profile_XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/test.ini";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Binary mode keeps the CRLF line ends exactly as written, and the byte-for-byte comparisons
    // of Read depend on that.
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir_, path_;
};

TEST_F(IniProfile, LookupIgnoresCaseAndTrims) {
    Write("; comment\r\n[Port]\r\n  ComPort = 3 \r\n[LastPath]\r\nFolder=/tmp/x\r\n");
    // The names here differ in case from those in the file, and " 3 " comes back trimmed to "3". A
    // key from another section, or a file that does not exist, gives the default.
    EXPECT_EQ(nlos::ProfileGetString("port", "COMPORT", "-", path_), "3");
    EXPECT_EQ(nlos::ProfileGetString("LastPath", "folder", "-", path_), "/tmp/x");
    EXPECT_EQ(nlos::ProfileGetString("LastPath", "ComPort", "-", path_), "-");
    EXPECT_EQ(nlos::ProfileGetString("Port", "ComPort", "-", dir_ + "/missing.ini"), "-");
}

TEST_F(IniProfile, QuotesAndBufferSize) {
    Write("[Port]\r\nCOM = \"1234\" \r\nIPAdr='10.0.0.1'\r\nOdd=\"x'\r\n");
    // The size works like a buffer that keeps room for a terminator: at size 4, "1234" comes back
    // as "123", and the default "dflt" at size 3 as "df". Matching single or double quotes are
    // stripped, while mismatched ones, as in Odd, stay.
    EXPECT_EQ(nlos::ProfileGetString("Port", "COM", "", 4, path_), "123");
    EXPECT_EQ(nlos::ProfileGetString("Port", "COM", "", 20, path_), "1234");
    EXPECT_EQ(nlos::ProfileGetString("Port", "IPAdr", "", 20, path_), "10.0.0.1");
    EXPECT_EQ(nlos::ProfileGetString("Port", "Odd", "", 20, path_), "\"x'");
    EXPECT_EQ(nlos::ProfileGetString("Port", "Missing", "dflt", 3, path_), "df");
}

// The first write to a missing file creates both section and key. A new section is added at the
// end. A new key goes into its existing section, which is found regardless of case. An existing
// key is replaced in place, with its name spelled as in the call ("comport").
TEST_F(IniProfile, WriteCreatesReplacesAndKeepsOtherLines) {
    EXPECT_TRUE(nlos::ProfileWriteString("Port", "ComPort", "1", path_));
    EXPECT_EQ(Read(), "[Port]\r\nComPort=1\r\n");
    EXPECT_TRUE(nlos::ProfileWriteString("LastPath", "Folder", "/a", path_));
    EXPECT_TRUE(nlos::ProfileWriteString("port", "BusAdr", "255", path_));
    EXPECT_TRUE(nlos::ProfileWriteString("PORT", "comport", "4", path_));
    EXPECT_EQ(Read(), "[Port]\r\ncomport=4\r\nBusAdr=255\r\n[LastPath]\r\nFolder=/a\r\n");
}

TEST_F(IniProfile, WriteRefusesALinkPlantedAtTheNameAndLeavesItsTargetAlone) {
    const std::string target = dir_ + "/target.txt";
    std::ofstream(target, std::ios::binary) << "keep";
    // With a symbolic link at the profile's name, the write fails and the link's target keeps
    // "keep".
    std::filesystem::create_symlink(target, path_);
    EXPECT_FALSE(nlos::ProfileWriteString("Port", "ComPort", "1", path_));
    std::ifstream in(target, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "keep");
}

TEST_F(IniProfile, ReadsOnlyWhatTheRuleAllowsAndNeverCutsAFileItCannotReadBack) {
    Write("[Port]\r\nCOM=3\r\n");
    const std::string link = dir_ + "/link.ini";
    std::filesystem::create_symlink(path_, link);
    EXPECT_EQ(nlos::ProfileGetString("Port", "COM", "-", link), "3");
    // The default rule follows the link, while kOwnFileNoLink refuses it and yields the default.
    // ProfileReadRefusal names the reason, and a missing file gives an empty reason rather than a
    // refusal.
    EXPECT_EQ(nlos::ProfileGetString("Port", "COM", "-", link, nlos::ReadRule::kOwnFileNoLink), "-");
    EXPECT_EQ(nlos::ProfileReadRefusal(link, nlos::ReadRule::kOwnFileNoLink), "it is a symbolic link");
    EXPECT_EQ(nlos::ProfileReadRefusal(dir_ + "/missing.ini", nlos::ReadRule::kOwnFileNoLink), "");
    // A device that never ends reads as a missing file, at once.
    EXPECT_EQ(nlos::ProfileGetString("Port", "COM", "-", "/dev/zero"), "-");
    EXPECT_EQ(nlos::ProfileReadRefusal("/dev/zero", nlos::ReadRule::kRegularFile), "it is not a regular file");

    // An own file above the cap is left as it is rather than cut to one key.
    const std::string large = "[Port]\r\n" + std::string(nlos::kMaxSettingsFileSize, ';') + "\r\n";
    // The ';' line alone is kMaxSettingsFileSize bytes, so with its header the file is above the
    // cap. The write must fail and leave every byte as it was.
    Write(large);
    EXPECT_FALSE(nlos::ProfileWriteString("Port", "COM", "4", path_));
    EXPECT_EQ(Read(), large);
}

// NLDM_BIN_DIR comes from the build, and the program directory must equal it.
TEST(ProgramDirectory, IsTheTestProgramsFolder) { EXPECT_EQ(nlos::ProgramDirectory(), std::string(NLDM_BIN_DIR)); }

}  // namespace
