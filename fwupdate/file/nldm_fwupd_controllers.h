// Controller codes of a firmware file and the controller texts of its
// version requirements.
#pragma once

#include <cstddef>
#include <string_view>

enum : int {
    NLDM_CTRL_FPGA = 1,
    NLDM_CTRL_RFC = 2,
    NLDM_CTRL_ACC = 3,
    NLDM_CTRL_BL = 4,
    NLDM_CTRL_KB = 5,
    NLDM_CTRL_GPC = 6,
    NLDM_CTRL_SCR = 7,
    NLDM_CTRL_WLAN = 8,
    NLDM_CTRL_LEDC = 9,
    NLDM_CTRL_UPC = 10,
    NLDM_CTRL_BC = 11,
};

// The firmware banks of the module reader "VX QDS.C2".
inline constexpr int kModuleBankCodes[] = {
    0x60001, 0x60002, 0x60003, 0x60011, 0x60020, 0x60021, 0x60031, 0x60032, 0x60033,
    0x60041, 0x60042, 0x60043, 0x60061, 0x60062, 0x60063, 0x60071, 0x60072, 0x60073,
};

bool IsModuleBankCode(int code);

// The short name of a controller code 1 .. 11 ("FPGA", "RFC", ...), or an
// empty view for any other code.
std::string_view ControllerName(int code);

// Texts of the "controller-type" attribute of a version requirement.
struct ControllerText {
    std::string_view text;
    int code;
    bool secondVersionOnly;  // unknown to files of version 1.3
};

inline constexpr ControllerText kControllerTexts[] = {
    {"FPGA", NLDM_CTRL_FPGA, false}, {"RFC", NLDM_CTRL_RFC, false}, {"ACC", NLDM_CTRL_ACC, false},
    {"BL", NLDM_CTRL_BL, false},     {"KB", NLDM_CTRL_KB, false},   {"SCR", NLDM_CTRL_SCR, false},
    {"WLAN", NLDM_CTRL_WLAN, false}, {"BC", NLDM_CTRL_BC, true},
};

// The code of an attribute text (exact case), or 0 when the file version
// does not know it.
int ControllerCodeOfText(std::string_view text, bool secondVersion);

// The attribute text of a code, or an empty view when the file version has
// none for it (GPC, LED controller, UHF people counter, banks).
std::string_view ControllerTextOfCode(int code, bool secondVersion);
