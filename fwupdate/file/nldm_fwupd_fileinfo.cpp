/*
 * Records which controllers a file sets a version requirement for, through a table that maps each
 * controller code to its presence flag by member pointer.
 */
#include "fwupdate/file/nldm_fwupd_fileinfo.h"

#include "fwupdate/file/nldm_fwupd_controllers.h"

void NLDM_FwUpdFileInfo::SetVersionFlag(int controllerCode) {
    static constexpr struct {
        int code;
        bool NLDM_FwUpdFileInfo::*flag;
    } kFlags[] = {
        {NLDM_CTRL_FPGA, &NLDM_FwUpdFileInfo::hasFpgaVersion}, {NLDM_CTRL_RFC, &NLDM_FwUpdFileInfo::hasRfcVersion},
        {NLDM_CTRL_ACC, &NLDM_FwUpdFileInfo::hasAccVersion},   {NLDM_CTRL_BL, &NLDM_FwUpdFileInfo::hasBlVersion},
        {NLDM_CTRL_KB, &NLDM_FwUpdFileInfo::hasKbVersion},     {NLDM_CTRL_SCR, &NLDM_FwUpdFileInfo::hasScrVersion},
        {NLDM_CTRL_WLAN, &NLDM_FwUpdFileInfo::hasWlanVersion}, {NLDM_CTRL_BC, &NLDM_FwUpdFileInfo::hasBcVersion},
    };
    // A code absent from the table changes nothing; hasSpareVersion has no entry.
    for (const auto& entry : kFlags)
        if (entry.code == controllerCode) this->*entry.flag = true;
}
