/*
 * Maps controller codes to short names and to the texts of version-requirement attributes in both
 * directions, and tells the module reader's bank codes apart.
 */
#include "fwupdate/file/nldm_fwupd_controllers.h"

#include <algorithm>

bool IsModuleBankCode(int code) {
    return std::find(std::begin(kModuleBankCodes), std::end(kModuleBankCodes), code) != std::end(kModuleBankCodes);
}

std::string_view ControllerName(int code) {
    static constexpr std::string_view kNames[] = {"FPGA", "RFC",  "ACC",  "BL",  "KB", "GPC",
                                                  "SCR",  "WLAN", "LEDC", "UPC", "BC"};
    if (code < NLDM_CTRL_FPGA || code > NLDM_CTRL_BC) return {};
    // kNames follows the enum order from FPGA = 1, so code 7 gives index 6, "SCR".
    return kNames[code - NLDM_CTRL_FPGA];
}

int ControllerCodeOfText(std::string_view text, bool secondVersion) {
    for (const auto& entry : kControllerTexts)
        if (entry.text == text && (secondVersion || !entry.secondVersionOnly)) return entry.code;
    return 0;
}

std::string_view ControllerTextOfCode(int code, bool secondVersion) {
    for (const auto& entry : kControllerTexts)
        if (entry.code == code && (secondVersion || !entry.secondVersionOnly)) return entry.text;
    return {};
}
