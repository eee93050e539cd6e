// The information windows that update procedures show while they wait for
// something the user or the reader has to do. Each is shown through the
// dialogs of the working mode (a window in the wizard, one line on the
// console, nothing in silent mode) and closed when the wait ends.
#pragma once

struct FlashInfoWindow {
    const char* caption;
    const char* text;
};

// Window 12011: the scan button starts the update.
inline constexpr FlashInfoWindow kInfoScanButton{
    "Info Message", "Please press one second long\n\nthe Scan-Button\n\nto start the update process."};
// Window 12023: the power-on button starts the update.
inline constexpr FlashInfoWindow kInfoPowerOnStart{
    "Info Message", "Please press the\n\nPower-On Button shortly\n\nto start the update process."};
// Window 12024: the power-on button finishes the update.
inline constexpr FlashInfoWindow kInfoPowerOnFinish{
    "Info Message", "Please press the\n\nPower-On Button shortly\n\nto finish the update process."};
// Window 12025: a module flashes itself after its upload.
inline constexpr FlashInfoWindow kInfoInternalUpdate{
    "Please wait...",
    "Please wait...\nwhile internal update is in progress.\n\nThis can take several minutes.\nDo NOT interrupt the "
    "update process!!!"};
