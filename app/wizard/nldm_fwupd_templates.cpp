/*
 * Builds every dialog of the wizard as a plain DialogTemplate value: a caption, a size in dialog
 * units, a flag and a list of controls, each with id, kind, text, rectangle and style. Each page
 * starts from EmptyPageTemplate, so all pages share one size, and the frame's page frame control
 * is given that same size. Controls are listed in creation order, which matters where one lies
 * over another. The update page adds its check-and-name rows in a loop, so their ids run on from
 * the first check and name ids.
 */
#include "app/wizard/nldm_fwupd_templates.h"

#include <string>

#include "app/wizard/nldm_fwupd_wizard_ids.h"

using namespace nlui;

namespace {

// The id of controls that are never addressed, such as labels, group boxes and the separator line;
// since they share it, none of them can be looked up by id.
constexpr int kNoId = -1;
// The small picture in the top right corner of the Detect, file, Summary and
// update pages.
constexpr DluRect kPagePictureRect{350, 1, 65, 16};

}  // namespace

// The page frame fills the frame but for 5-unit margins (5 + 425 = 430 of 435). The separator at y
// 212 lies below the page's bottom at 6 + 200 = 206, and the buttons end at 219 + 14 = 233, six
// units above the bottom at 239. Next is the only button marked kStyleDefault.
DialogTemplate MainDialogTemplate() {
    DialogTemplate t{IDD_FWUPD_MAIN, "NOLT Firmware Update Wizard", 435, 239, false, {}};
    t.controls = {
        {IDC_FWUPD_PAGE_FRAME, ControlKind::Frame, "", {5, 6, kFwUpdPageWidth, kFwUpdPageHeight}, kStyleNone},
        {kNoId, ControlKind::Line, "", {5, 212, 425, 1}, kStyleNone},
        {IDC_FWUPD_SHOW_LOGFILE, ControlKind::PushButton, "&Show Logfile", {5, 219, 66, 14}, kStyleNone},
        {IDC_FWUPD_LOG_OPTIONS, ControlKind::PushButton, "&Log Options", {76, 219, 60, 14}, kStyleNone},
        {IDC_FWUPD_BACK, ControlKind::PushButton, "<  &Back", {240, 219, 55, 14}, kStyleNone},
        {IDC_FWUPD_NEXT, ControlKind::PushButton, "&Next  >", {298, 219, 70, 14}, kStyleDefault},
        {IDC_FWUPD_CANCEL, ControlKind::PushButton, "&Cancel", {375, 219, 55, 14}, kStyleNone},
    };
    return t;
}

// No caption and no controls, with the flag true; this is the only function that sets it, and
// every page function replaces the controls it leaves empty.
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
        {IDC_FWUPD_LOG_LEVEL_VERY_HIGH,
         ControlKind::Radio,
         "very high amount of log data",
         {27, 73, 150, 10},
         kStyleNone},
        {IDC_FWUPD_KEEP_LOGS, ControlKind::CheckBox, "Do not delete Log Files", {15, 94, 165, 10}, kStyleNone},
        {IDOK, ControlKind::PushButton, "OK", {194, 7, 50, 14}, kStyleDefault},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {194, 25, 50, 14}, kStyleNone},
    };
    return t;
}

DialogTemplate SerialOptionsTemplate() {
    DialogTemplate t{IDD_FWUPD_SERIAL_OPTIONS, "Additional Options for Serial Port Converter", 251, 80, false, {}};
    t.controls = {
        {kNoId, ControlKind::GroupBox, "for Serial to TTL Converter", {7, 7, 180, 66}, kStyleNone},
        {IDC_FWUPD_DTR, ControlKind::CheckBox, "DTR", {15, 20, 60, 10}, kStyleNone},
        {IDC_FWUPD_RTS, ControlKind::CheckBox, "RTS", {15, 33, 60, 10}, kStyleNone},
        {kNoId, ControlKind::Label, "Note: more energie for signal-powered converter", {15, 47, 168, 22}, kStyleNone},
        {IDOK, ControlKind::PushButton, "OK", {194, 7, 50, 14}, kStyleDefault},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {194, 25, 50, 14}, kStyleNone},
    };
    return t;
}

DialogTemplate DetectPageTemplate() {
    DialogTemplate t = EmptyPageTemplate(IDD_FWUPD_DETECT);
    t.controls = {
        {kNoId,
         ControlKind::Label,
         "Please detect and select the Reader and press the 'Next' button.",
         {10, 3, 330, 10},
         kStyleNone},
        {kNoId, ControlKind::GroupBox, "Port Settings", {10, 20, 405, 62}, kStyleNone},
        {IDC_FWUPD_RADIO_COM, ControlKind::Radio, "COM-Port", {20, 30, 55, 10}, kStyleGroup},
        {IDC_FWUPD_RADIO_USB, ControlKind::Radio, "USB", {20, 45, 55, 10}, kStyleNone},
        {IDC_FWUPD_RADIO_TCP, ControlKind::Radio, "TCP/IP", {20, 60, 55, 10}, kStyleNone},
        {kNoId, ControlKind::Label, "Nr.", {85, 30, 18, 10}, kStyleNone},
        {IDC_FWUPD_COM_PORT, ControlKind::ComboList, "", {105, 28, 45, 100}, kStyleNone},
        {kNoId, ControlKind::Label, "BusAdr.", {155, 30, 38, 10}, kStyleNone},
        {IDC_FWUPD_BUS_ADDRESS, ControlKind::Edit, "", {195, 28, 30, 12}, kStyleNumber},
        {IDC_FWUPD_MORE, ControlKind::PushButton, "More...", {235, 27, 50, 14}, kStyleNone},
        {kNoId, ControlKind::Label, "IP-Adr.", {85, 60, 33, 10}, kStyleNone},
        {IDC_FWUPD_IP_ADDRESS, ControlKind::IpAddress, "", {120, 58, 90, 12}, kStyleNone},
        {kNoId, ControlKind::Label, "Port", {215, 60, 22, 10}, kStyleNone},
        {IDC_FWUPD_TCP_PORT, ControlKind::Edit, "", {239, 58, 40, 12}, kStyleNumber},
        {IDC_FWUPD_DETECT, ControlKind::PushButton, "&Detect", {335, 38, 70, 20}, kStyleDefault},
        {IDC_FWUPD_READER_LIST, ControlKind::ListView, "", {10, 88, 405, 105}, kStyleNone},
        // Over the list's first row, after the list so that it is drawn on top.
        {IDC_FWUPD_SEARCHING, ControlKind::Label, "Searching...", {14, 102, 120, 10}, kStyleHidden},
        {IDB_FWUPD_PAGE, ControlKind::Picture, std::to_string(IDB_FWUPD_PAGE), kPagePictureRect, kStyleNone},
    };
    return t;
}

DialogTemplate ReaderAuthentTemplate() {
    DialogTemplate t{IDD_FWUPD_READER_AUTHENT, "Reader Authent", 351, 90, false, {}};
    t.controls = {
        {kNoId, ControlKind::Label, "Key-Type", {7, 9, 46, 10}, kStyleNone},
        {IDC_FWUPD_KEY_TYPE, ControlKind::ComboList, "", {55, 7, 80, 60}, kStyleNone},
        {kNoId, ControlKind::Label, "Key-Length", {145, 9, 54, 10}, kStyleNone},
        {IDC_FWUPD_KEY_LENGTH, ControlKind::Edit, "", {201, 7, 30, 12}, kStyleNumber | kStyleReadOnly},
        {kNoId, ControlKind::Label, "Key", {7, 30, 40, 10}, kStyleNone},
        {IDC_FWUPD_KEY, ControlKind::Edit, "", {55, 28, 289, 12}, kStylePassword},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {230, 66, 55, 14}, kStyleNone},
        {IDOK, ControlKind::PushButton, "Login", {289, 66, 55, 14}, kStyleDefault},
    };
    return t;
}

DialogTemplate SelFilePageTemplate() {
    DialogTemplate t = EmptyPageTemplate(IDD_FWUPD_SELFILE);
    t.controls = {
        {kNoId, ControlKind::Label, "Please select a file and press the 'Next' button.", {10, 5, 330, 10}, kStyleNone},
        {IDC_FWUPD_PATH, ControlKind::Edit, "", {10, 19, 325, 12}, kStyleNone},
        {IDC_FWUPD_SELECT_PATH, ControlKind::PushButton, "&Select Path...", {340, 18, 75, 14}, kStyleNone},
        {IDC_FWUPD_FILE_LIST, ControlKind::ListView, "", {10, 37, 405, 130}, kStyleNone},
        // Below the list; the page puts the folder's name in.
        {IDC_FWUPD_FOLDER_MISSING, ControlKind::Label, "The folder does not exist.", {10, 170, 405, 10}, kStyleHidden},
        {IDC_FWUPD_SHOW_ALL,
         ControlKind::CheckBox,
         "Show all files and disable Verification (press right mouse button to verify)",
         {10, 184, 405, 10},
         kStyleNone},
        {IDB_FWUPD_PAGE, ControlKind::Picture, std::to_string(IDB_FWUPD_PAGE), kPagePictureRect, kStyleNone},
    };
    return t;
}

DialogTemplate SummaryPageTemplate() {
    DialogTemplate t = EmptyPageTemplate(IDD_FWUPD_SUMMARY);
    t.controls = {
        {IDC_FWUPD_SUMMARY_HEAD,
         ControlKind::Label,
         "The Assistant has collected the following informations.",
         {10, 5, 335, 10},
         kStyleNone},
        {IDC_FWUPD_SUMMARY_TEXT,
         ControlKind::RichEdit,
         "",
         {10, 18, 405, 160},
         kStyleMultiline | kStyleReadOnly | kStyleVScroll},
        {IDC_FWUPD_SUMMARY_HINT,
         ControlKind::Label,
         "If you confirm the selection, press the 'Next' button.",
         {10, 184, 405, 10},
         kStyleNone},
        {IDB_FWUPD_PAGE, ControlKind::Picture, std::to_string(IDB_FWUPD_PAGE), kPagePictureRect, kStyleNone},
    };
    return t;
}

DialogTemplate ProcessUpdPageTemplate() {
    DialogTemplate t = EmptyPageTemplate(IDD_FWUPD_PROCESSUPD);
    t.controls = {
        {kNoId, ControlKind::GroupBox, "Update", {10, 5, 200, 70}, kStyleNone},
        {kNoId, ControlKind::GroupBox, "Package", {220, 5, 125, 32}, kStyleNone},
        {IDC_FWUPD_PACKAGE, ControlKind::Edit, "", {228, 17, 48, 12}, kStyleNumber | kStyleReadOnly},
        {kNoId, ControlKind::Label, "of", {280, 19, 14, 10}, kStyleNone},
        {IDC_FWUPD_PACKAGE_COUNT, ControlKind::Edit, "", {297, 17, 44, 12}, kStyleNumber | kStyleReadOnly},
        {IDC_FWUPD_PROGRESS, ControlKind::Progress, "", {220, 43, 195, 10}, kStyleNone},
        {IDC_FWUPD_START_UPDATE, ControlKind::PushButton, "Start Update", {220, 59, 80, 14}, kStyleNone},
        {IDC_FWUPD_REPEAT, ControlKind::CheckBox, "Repeat", {310, 61, 46, 10}, kStyleNone},
        {IDC_FWUPD_REPEAT_COUNTER, ControlKind::Edit, "", {358, 59, 40, 12}, kStyleNumber | kStyleReadOnly},
        {IDC_FWUPD_OUTPUT,
         ControlKind::RichEdit,
         "",
         {10, 82, 405, 112},
         kStyleMultiline | kStyleReadOnly | kStyleVScroll},
        {IDB_FWUPD_PAGE, ControlKind::Picture, std::to_string(IDB_FWUPD_PAGE), {350, 13, 65, 16}, kStyleNone},
    };
    // These rows are appended after all the fixed controls, so they come last in creation order.
    // With kFwUpdMaxShownUpdates at 4, their ids are 12001 to 12004 and 12007 to 12010.
    for (int i = 0; i < kFwUpdMaxShownUpdates; ++i) {
        // The rows are 14 units apart: 17, 31, 45 and 59. The last ends at 69, inside the Update
        // group box, which spans y 5 to 75.
        const int y = 17 + i * 14;
        t.controls.push_back({IDC_FWUPD_UPDATE_CHECK1 + i, ControlKind::CheckBox, "", {18, y, 10, 10}, kStyleNone});
        t.controls.push_back({IDC_FWUPD_UPDATE_NAME1 + i,
                              ControlKind::Label,
                              "Controller" + std::to_string(i + 1),
                              {32, y, 170, 10},
                              kStyleNone});
    }
    return t;
}

DialogTemplate WaitBoxTemplate() {
    DialogTemplate t{IDD_FWUPD_WAIT_BOX, "Please wait...", 150, 46, false, {}};
    t.controls = {
        {kNoId, ControlKind::Label, "Please wait...\n\nwhile the firmware file is read.", {6, 6, 138, 34}, kStyleNone},
    };
    return t;
}
