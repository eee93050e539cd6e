#include "app/wizard/nldm_fwupd_templates.h"

#include <string>

#include "app/wizard/nldm_fwupd_wizard_ids.h"

using namespace nlui;

namespace {

constexpr int kNoId = -1;

}  // namespace

DialogTemplate MainDialogTemplate() {
    DialogTemplate t{IDD_FWUPD_MAIN, "NOLT Firmware Update Wizard", 435, 239, false, {}};
    t.controls = {
        {IDC_FWUPD_PAGE_FRAME, ControlKind::Frame, "", {5, 6, kFwUpdPageWidth, kFwUpdPageHeight}, kStyleNone},
        {kNoId, ControlKind::Line, "", {5, 212, 425, 1}, kStyleNone},
        {IDC_FWUPD_SHOW_LOGFILE, ControlKind::PushButton, "&Show Logfile", {5, 219, 60, 14}, kStyleNone},
        {IDC_FWUPD_LOG_OPTIONS, ControlKind::PushButton, "&Log Options", {70, 219, 60, 14}, kStyleNone},
        {IDC_FWUPD_BACK, ControlKind::PushButton, "<  &Back", {250, 219, 55, 14}, kStyleNone},
        {IDC_FWUPD_NEXT, ControlKind::PushButton, "&Next  >", {307, 219, 55, 14}, kStyleDefault},
        {IDC_FWUPD_CANCEL, ControlKind::PushButton, "&Cancel", {375, 219, 55, 14}, kStyleNone},
    };
    return t;
}

DialogTemplate EmptyPageTemplate(int id) { return DialogTemplate{id, "", kFwUpdPageWidth, kFwUpdPageHeight, true, {}}; }

DialogTemplate WelcomePageTemplate() {
    DialogTemplate t = EmptyPageTemplate(IDD_FWUPD_WELCOME);
    t.controls = {
        {IDB_FWUPD_WELCOME, ControlKind::Picture, std::to_string(IDB_FWUPD_WELCOME), {53, 21, 320, 160}, kStyleNone},
    };
    return t;
}

DialogTemplate LogOptionsTemplate() {
    DialogTemplate t{IDD_FWUPD_LOG_OPTIONS, "Additional Options for Logging", 251, 121, false, {}};
    t.controls = {
        {kNoId, ControlKind::GroupBox, "Log Options", {7, 7, 180, 107}, kStyleNone},
        {IDC_FWUPD_PROTOCOL_LOG, ControlKind::CheckBox, "Logging of Reader Protocols", {15, 20, 165, 10}, kStyleNone},
        {IDC_FWUPD_SERIAL_LOG, ControlKind::CheckBox, "Logging of serial port events", {15, 35, 165, 10}, kStyleNone},
        {IDC_FWUPD_LOG_LEVEL_LOW, ControlKind::Radio, "low amount of log data", {27, 49, 150, 10}, kStyleGroup},
        {IDC_FWUPD_LOG_LEVEL_HIGH, ControlKind::Radio, "high amount of log data", {27, 61, 150, 10}, kStyleNone},
        {IDC_FWUPD_LOG_LEVEL_VERY_HIGH, ControlKind::Radio, "very high amount of log data", {27, 73, 150, 10},
         kStyleNone},
        {IDC_FWUPD_KEEP_LOGS, ControlKind::CheckBox, "Do not delete Log Files", {15, 94, 165, 10}, kStyleNone},
        {IDOK, ControlKind::PushButton, "OK", {194, 7, 50, 14}, kStyleDefault},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {194, 25, 50, 14}, kStyleNone},
    };
    return t;
}

DialogTemplate SerialOptionsTemplate() {
    DialogTemplate t{IDD_FWUPD_SERIAL_OPTIONS, "Additional Options for Serial Port Converter", 251, 73, false, {}};
    t.controls = {
        {kNoId, ControlKind::GroupBox, "for Serial to TTL Converter", {7, 7, 180, 59}, kStyleNone},
        {IDC_FWUPD_DTR, ControlKind::CheckBox, "DTR", {15, 20, 60, 10}, kStyleNone},
        {IDC_FWUPD_RTS, ControlKind::CheckBox, "RTS", {15, 33, 60, 10}, kStyleNone},
        {kNoId, ControlKind::Label, "Note: more energie for signal-powered converter", {15, 48, 168, 10}, kStyleNone},
        {IDOK, ControlKind::PushButton, "OK", {194, 7, 50, 14}, kStyleDefault},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {194, 25, 50, 14}, kStyleNone},
    };
    return t;
}
