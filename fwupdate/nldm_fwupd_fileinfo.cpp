/*
 * Records which controller's version the file info holds. SetVersionFlag sets the flag for one of
 * eight controller codes and ignores every other code.
 */
#include "fwupdate/nldm_fwupd_fileinfo.h"

#include "fwupdate/nldm_fwupd_controllers.h"

void NLDM_FwUpdFileInfo::SetVersionFlag(int controllerCode) {
    switch (controllerCode) {
        case NLDM_CTRL_FPGA: hasFpgaVersion = true; break;
        case NLDM_CTRL_RFC: hasRfcVersion = true; break;
        case NLDM_CTRL_ACC: hasAccVersion = true; break;
        case NLDM_CTRL_BL: hasBlVersion = true; break;
        case NLDM_CTRL_KB: hasKbVersion = true; break;
        case NLDM_CTRL_SCR: hasScrVersion = true; break;
        case NLDM_CTRL_WLAN: hasWlanVersion = true; break;
        case NLDM_CTRL_BC: hasBcVersion = true; break;
        default: break;
    }
}
