/*
 * Checks the defaults of NLDM_FwUpdOptions and its Reset. A fresh object has AES-256, no key and
 * keyGiven 0. A used object after Reset equals a fresh one except that its key is the 64-character
 * default login key read from the settings. When the settings file cannot be read, Reset leaves
 * the key empty.
 */
#include <gtest/gtest.h>

#include "datamodel/nldm_settings.h"
#include "fwupdate/nldm_fwupd_options.h"

namespace {

TEST(FwUpdOptions, ConstructorAndResetDefaults) {
    NLDM_FwUpdOptions fresh;
    EXPECT_EQ(fresh.keyType, NLDM_FWUPD_KEY_AES256);
    EXPECT_TRUE(fresh.key.empty());
    EXPECT_EQ(fresh.keyGiven, 0);

    NLDM_FwUpdOptions used;
    used.portType = NLDM_FWUPD_OPT_PORT_TCP;
    used.tcpAddress = "10.0.0.7";
    used.lastFirmwareFolder = "/srv/fw";
    used.masterDatabaseFolder = "/srv/db";
    used.keyType = NLDM_FWUPD_KEY_AES128;
    used.keyGiven = 1;
    used.keepLogs = 1;
    used.Reset();

    std::string defaultKey;
    ASSERT_EQ(nldm::ReadKeySetting(nldm::kSettingDefaultLoginKey, defaultKey), 0);
    NLDM_FwUpdOptions expected;
    expected.key = defaultKey;
    EXPECT_EQ(used, expected);
    EXPECT_EQ(used.key.size(), 64u);
    EXPECT_EQ(used.keyGiven, 0);
}

TEST(FwUpdOptions, ResetWithoutTheSettingLeavesNoKey) {
    nldm::SetSettingsFilePath("/nonexistent/NOLTFirmwareUpdateTool.conf");
    NLDM_FwUpdOptions options;
    options.key = "00";
    options.Reset();
    // Restores the settings path before the expectations, so later tests read the usual settings.
    nldm::SetSettingsFilePath("");
    EXPECT_TRUE(options.key.empty());
    EXPECT_EQ(options.keyType, NLDM_FWUPD_KEY_AES256);
}

}  // namespace
