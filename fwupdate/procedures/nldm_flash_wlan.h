// The update procedures of a reader's WLAN module. Each takes the module
// (through its flash host) and leaves its outcome in the module's last error
// and error flag.
#pragma once

#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// Reader types 140, 396 and 652: the image as a Kermit file send, one packet
// in each upload frame, to the module behind target 0x08, which then
// flashes itself; its new version is read back.
void UpdateWLAN_Palmo_compact(FwUpdFlashHost& host);
// Reader type 64: the image in pieces to target 0x06, with the
// whole-transfer retry, then the module's internal update.
void UpdateWLAN_ARL_H40(FwUpdFlashHost& host);

// The descriptors, for tests.
const FlashProcedure& WlanPalmoProcedure();
const FlashProcedure& WlanH40Procedure();

}  // namespace nlfl
