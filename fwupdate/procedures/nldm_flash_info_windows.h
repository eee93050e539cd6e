// The information windows of the update procedures: modeless windows that
// ask the user to do something at the reader (or to wait) while the
// procedure goes on. They are shown through the working mode's dialogs: a
// window in the wizard, one line in console mode, nothing in silent mode.
#pragma once

struct FlashInfoWindow {
    const char* caption;
    const char* text;
};

// Template 12011: before the flash loader of a reader with a scan button.
inline constexpr FlashInfoWindow kInfoScanButton{
    "Info Message", "Please press one second long\n\nthe Scan-Button\n\nto start the update process."};
// Template 12023: before the flash loader of a reader with a power-on button.
inline constexpr FlashInfoWindow kInfoPowerOnStart{
    "Info Message", "Please press the\n\nPower-On Button shortly\n\nto start the update process."};
// Template 12024: while such a reader reboots after its update.
inline constexpr FlashInfoWindow kInfoPowerOnFinish{
    "Info Message", "Please press the\n\nPower-On Button shortly\n\nto finish the update process."};
// Template 12025: while a module updates itself from what it received.
inline constexpr FlashInfoWindow kInfoInternalUpdate{
    "Please wait...",
    "Please wait...\nwhile internal update is in progress.\n\nThis can take several minutes.\nDo NOT interrupt the "
    "update process!!!"};
