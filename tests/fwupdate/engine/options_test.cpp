/*
 * Checks what a fresh firmware-update options record holds, what Reset restores, and that the
 * update module stores its own copy of the options it is given. Reset reads the default login key
 * from the settings, so the first two tests depend on that setting being readable or, in the
 * second, deliberately unreadable. The first test also checks that the process stops being
 * dumpable once it holds the default key, and restores the flag for later tests.
 */
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include "datamodel/base/nldm_settings.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/engine/nldm_fwupd_options.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "platform/os/secret_hold.h"
#include "reader/connection/nldm_arl_reader_module.h"

namespace {

// A default-constructed record has an empty key; Reset restores every other field to those same
// defaults and, in addition, loads the default key.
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
    // The same setting Reset reads gives the value to compare against; ASSERT stops the test if
    // the read fails, because the equality below would then mean nothing.
    ASSERT_EQ(nldm::ReadKeySetting(nldm::kSettingDefaultLoginKey, defaultKey), 0);
    NLDM_FwUpdOptions expected;
    expected.key = defaultKey;
    EXPECT_EQ(used, expected);
    // The default key is 64 characters long, yet keyGiven stays 0 although a key is now set.
    EXPECT_EQ(used.key.size(), 64u);
    EXPECT_EQ(used.keyGiven, 0);
    EXPECT_FALSE(nlos::ProcessDumpable()) << "a process holding the default key must leave no core file";
    // Makes the process dumpable again so later tests in the same process do not inherit the flag
    // Reset cleared.
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
}

TEST(FwUpdOptions, ResetWithoutTheSettingLeavesNoKey) {
    // With the settings file pointing at a path that does not exist, the key setting cannot be
    // read; the path is replaced right after Reset, before any check can fail.
    nldm::SetSettingsFilePath("/nonexistent/NOLTFirmwareUpdateTool.conf");
    NLDM_FwUpdOptions options;
    options.key = "00";
    options.Reset();
    nldm::SetSettingsFilePath("");
    // Reset drops the earlier "00" key instead of keeping it when no default can be read.
    EXPECT_TRUE(options.key.empty());
    EXPECT_EQ(options.keyType, NLDM_FWUPD_KEY_AES256);
}

TEST(FwUpdOptions, ModuleKeepsAFullCopy) {
    NLDM_ARLReaderModule reader;
    NLDM_FwUpdModule module(&reader, FwUpdDispatchTable());
    NLDM_FwUpdOptions fresh;
    // Building the module already resets its record, so the options read back at once carry the
    // 64-character default key.
    module.GetOptions(fresh);
    EXPECT_EQ(fresh.key.size(), 64u);  // the module resets its record

    // Every field gets a non-default value, including boundary values such as serialPort 256 and
    // busAddress 255, so a field lost in SetOptions or GetOptions shows up in the comparison.
    NLDM_FwUpdOptions in;
    in.reserved = 7;
    in.portType = NLDM_FWUPD_OPT_PORT_TCP;
    in.serialPort = 256;
    in.busAddress = 255;
    in.usbDeviceId = 0xA1B2C3D4;
    in.tcpPort = 10001;
    in.tcpAddress = "192.168.100.200";
    in.lastFirmwareFolder = "/srv/firmware";
    in.masterDatabaseFolder = "/srv/db";
    in.dtr = in.rts = in.protocolLogActive = in.serialLogActive = in.protocolLogEnabled = in.serialLogEnabled = 1;
    in.serialLogLevel = 2;
    in.keepLogs = in.keepConnection = in.keyGiven = 1;
    in.keyType = NLDM_FWUPD_KEY_AES128;
    in.key = "00112233445566778899AABBCCDDEEFF";
    module.SetOptions(in);
    in.key = "changed";  // a copy, not a reference
    NLDM_FwUpdOptions out;
    module.GetOptions(out);
    // Restores the value given to SetOptions, so the comparison expects exactly what the module
    // was handed.
    in.key = "00112233445566778899AABBCCDDEEFF";
    EXPECT_EQ(out, in);
    // Passing the module's own record back to SetOptions must leave its key unchanged.
    module.SetOptions(module.options);
    EXPECT_EQ(module.options.key, in.key);
}

}  // namespace
