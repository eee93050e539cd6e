// The Log Options and serial options dialogs: what they show, what the user
// changes, and that Cancel changes nothing.
#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_dlg_options.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_context.h"
#include "platform/ui/user_input.h"

namespace {

using nlui::UserClick;

class OptionsDialogs : public ::testing::Test {
protected:
    nlui::HeadlessBackend backend;
    nlui::UiContext ui{backend};
};

bool LevelsEnabled(nlui::Dialog& d) {
    const bool low = d.Item(IDC_FWUPD_LOG_LEVEL_LOW).IsWindowEnabled();
    EXPECT_EQ(d.Item(IDC_FWUPD_LOG_LEVEL_HIGH).IsWindowEnabled(), low);
    EXPECT_EQ(d.Item(IDC_FWUPD_LOG_LEVEL_VERY_HIGH).IsWindowEnabled(), low);
    return low;
}

TEST_F(OptionsDialogs, LogLevelsFollowTheSerialLogAndKeepLogsOnlyForExperts) {
    NLDM_FwUpdDlgLogOptions dialog;
    dialog.protocolLog = 1;
    dialog.logLevel = 1;
    dialog.keepLogs = 1;
    backend.Then([&] {
        EXPECT_EQ(dialog.Item(IDC_FWUPD_PROTOCOL_LOG).GetCheck(), 1);
        EXPECT_EQ(dialog.Item(IDC_FWUPD_LOG_LEVEL_HIGH).GetCheck(), 1);
        EXPECT_FALSE(LevelsEnabled(dialog));
        EXPECT_FALSE(dialog.Item(IDC_FWUPD_KEEP_LOGS).IsWindowVisible());
        // A disabled level takes no click; ticking the serial log enables
        // the levels at once.
        EXPECT_FALSE(UserClick(dialog, IDC_FWUPD_LOG_LEVEL_VERY_HIGH));
        UserClick(dialog, IDC_FWUPD_SERIAL_LOG);
        EXPECT_TRUE(LevelsEnabled(dialog));
        UserClick(dialog, IDC_FWUPD_LOG_LEVEL_VERY_HIGH);
        UserClick(dialog, IDC_FWUPD_SERIAL_LOG);
        EXPECT_FALSE(LevelsEnabled(dialog));
        UserClick(dialog, IDC_FWUPD_SERIAL_LOG);
        UserClick(dialog, nlui::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), nlui::IDOK);
    EXPECT_EQ(dialog.serialLog, 1);
    EXPECT_EQ(dialog.logLevel, 2);
    // Hidden outside expert mode, its field keeps what the caller set.
    EXPECT_EQ(dialog.keepLogs, 1);

    NLDM_FwUpdDlgLogOptions expert;
    expert.expertMode = true;
    backend.Then([&] {
        EXPECT_TRUE(expert.Item(IDC_FWUPD_KEEP_LOGS).IsWindowVisible());
        UserClick(expert, IDC_FWUPD_KEEP_LOGS);
        UserClick(expert, nlui::IDOK);
    });
    EXPECT_EQ(expert.DoModal(), nlui::IDOK);
    EXPECT_EQ(expert.keepLogs, 1);
}

// (Cancel in Log Options leaving the wizard's options alone is a test of
// the frame.)
TEST_F(OptionsDialogs, SerialOptionsTakeTheLinesOnOkOnly) {
    NLDM_FwUpdDlgSerialOptions serial;
    serial.rts = 1;
    backend.Then([&] {
        EXPECT_EQ(serial.GetWindowText(), "Additional Options for Serial Port Converter");
        EXPECT_EQ(serial.Item(IDC_FWUPD_RTS).GetCheck(), 1);
        UserClick(serial, IDC_FWUPD_DTR);
        nlui::UserEscape(serial);
    });
    EXPECT_EQ(serial.DoModal(), nlui::IDCANCEL);
    EXPECT_EQ(serial.dtr, 0);
    backend.Then([&] {
        UserClick(serial, IDC_FWUPD_DTR);
        UserClick(serial, IDC_FWUPD_RTS);
        nlui::UserEnter(serial);
    });
    EXPECT_EQ(serial.DoModal(), nlui::IDOK);
    EXPECT_EQ(serial.dtr, 1);
    EXPECT_EQ(serial.rts, 0);
}

}  // namespace
