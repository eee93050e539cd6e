/*
 * Tests reading keys and checksum start values from the settings file. The shipped file must hold
 * every key. For a file set with SetSettingsFilePath that is missing, lacks a setting or holds a
 * bad start value, the read returns NLDM_ERR_OPEN_FILE, and the error text names the file and,
 * where a setting is at fault, the setting. Each test that sets a path calls
 * SetSettingsFilePath("") and removes its temporary folder at the end.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/base/nldm_settings.h"

namespace {

TEST(Settings, ShippedFileHasEveryKey) {
    std::string value;
    for (const char* name :
         {nldm::kSettingDefaultLoginKey, nldm::kSettingFirmwareFileKey, nldm::kSettingMasterDatabaseKey}) {
        EXPECT_EQ(nldm::ReadKeySetting(name, value), 0) << name;
    }
    std::uint16_t start = 0;
    EXPECT_EQ(nldm::ReadStartValueSetting(nldm::kSettingFirmwareFileStart, start), 0);
    EXPECT_EQ(nldm::ReadStartValueSetting(nldm::kSettingMasterDatabaseStart, start), 0);
    EXPECT_EQ(nldm::ReadKeySetting(nldm::kSettingDefaultLoginKey, value), 0);
    // The default login key must be 64 characters long.
    EXPECT_EQ(value.size(), 64u);
}

TEST(Settings, MissingFileOrSettingNamesBoth) {
    char pattern[] = "/tmp/settings_XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern and creates a fresh folder, so each run writes its
    // own files.
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/x.conf";
    nldm::SetSettingsFilePath(path);
    std::string value, error;
    std::uint16_t start = 0;
    // No file exists yet at path, so the read fails, and the error names the path.
    EXPECT_EQ(nldm::ReadKeySetting(nldm::kSettingFirmwareFileKey, value, &error), NLDM_ERR_OPEN_FILE);
    EXPECT_NE(error.find(path), std::string::npos);
    // The file holds a start value too large for 16 bits, one that is no number, and no key at
    // all.
    std::ofstream(path) << "[Keys]\nFirmwareFileChecksumStart=0x12345\nMasterDatabaseChecksumStart=abc\n";
    // A missing setting, and a start value that is no 16-bit number, is the
    // missing file's error, its text naming the setting.
    EXPECT_EQ(nldm::ReadKeySetting(nldm::kSettingFirmwareFileKey, value, &error), NLDM_ERR_OPEN_FILE);
    EXPECT_NE(error.find("FirmwareFileChecksumKey"), std::string::npos);
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_EQ(nldm::ReadStartValueSetting(nldm::kSettingFirmwareFileStart, start, &error), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(error, "Setting FirmwareFileChecksumStart in " + path + " is no 16-bit number");
    EXPECT_EQ(nldm::ReadStartValueSetting(nldm::kSettingMasterDatabaseStart, start, &error), NLDM_ERR_OPEN_FILE);
    // An empty key value fails like a missing one, and a file without the start setting fails the
    // start read.
    std::ofstream(path) << "[Keys]\nFirmwareFileChecksumKey=\n";
    EXPECT_EQ(nldm::ReadKeySetting(nldm::kSettingFirmwareFileKey, value, &error), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(nldm::ReadStartValueSetting(nldm::kSettingFirmwareFileStart, start, &error), NLDM_ERR_OPEN_FILE);
    nldm::SetSettingsFilePath("");
    std::filesystem::remove_all(dir);
}

// A start value is any number that fits 16 bits, hexadecimal or decimal,
// up to 0xFFFF itself: the usual start of a CRC-16. Both start values are
// read alike.
TEST(Settings, StartValueIsAnyNumberOfSixteenBits) {
    char pattern[] = "/tmp/settings_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/starts.conf";
    nldm::SetSettingsFilePath(path);
    struct Case {
        const char* text;
        int value;  // -1: refused
    } cases[] = {
        {"0", 0}, {"0xFFFF", 0xFFFF}, {"65535", 65535}, {"0x10000", -1}, {"abc", -1},
    };
    for (const Case& c : cases) {
        // Both settings get the same text, so one file serves both reads.
        std::ofstream(path) << "[Keys]\nFirmwareFileChecksumStart=" << c.text
                            << "\nMasterDatabaseChecksumStart=" << c.text << "\n";
        for (const char* name : {nldm::kSettingFirmwareFileStart, nldm::kSettingMasterDatabaseStart}) {
            SCOPED_TRACE(std::string(name) + "=" + c.text);
            // start is preset to 0x1234 so that a read which leaves it untouched cannot pass the
            // case that expects 0.
            std::uint16_t start = 0x1234;
            std::string error;
            const int rc = nldm::ReadStartValueSetting(name, start, &error);
            if (c.value < 0) {
                EXPECT_EQ(rc, NLDM_ERR_OPEN_FILE);
                EXPECT_EQ(error, "Setting " + std::string(name) + " in " + path + " is no 16-bit number");
            } else {
                EXPECT_EQ(rc, 0) << error;
                EXPECT_EQ(start, c.value);
            }
        }
    }
    nldm::SetSettingsFilePath("");
    std::filesystem::remove_all(dir);
}

}  // namespace
