// The information windows of the update procedures: small modeless windows
// without buttons that tell the user what to do while a procedure polls the
// reader. They go through the dialog layer of the running mode: a window in
// the wizard, one line on the console, nothing in silent mode.
#pragma once

struct FlashInfoWindow {
    const char* caption;
    const char* text;
};

// The handheld readers that start their update by a button press (12011).
inline constexpr FlashInfoWindow kInfoScanButton{
    "Info Message", "Please press one second long\n\nthe Scan-Button\n\nto start the update process."};
// The power-on button that starts (12023) and finishes (12024) an update.
inline constexpr FlashInfoWindow kInfoPowerOnStart{
    "Info Message", "Please press the\n\nPower-On Button shortly\n\nto start the update process."};
inline constexpr FlashInfoWindow kInfoPowerOnFinish{
    "Info Message", "Please press the\n\nPower-On Button shortly\n\nto finish the update process."};
// A module that installs its new firmware by itself after the transfer (12025).
inline constexpr FlashInfoWindow kInfoInternalUpdate{
    "Please wait...",
    "Please wait...\nwhile internal update is in progress.\n\nThis can take several minutes.\nDo NOT interrupt "
    "the update process!!!"};
