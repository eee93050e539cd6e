// The update procedures of a reader's bootloader: each is the flash-loader
// engine with its descriptor (target 0x04, no flash-loader start, no
// update-flash step, a reboot wait after every update). Every one takes the
// module (through its flash host) and leaves its outcome in the module's
// last error and error flag.
#pragma once

#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// Reader types 84 and 100: nothing is done while the bootloader itself runs.
void UpdateBL_SFD35(FwUpdFlashHost& host);
// Reader types 86 (variant 1), 89, 111, 113 to 116, 140, 396, 398, 652, 654.
void UpdateBL_SFD29(FwUpdFlashHost& host);
// Reader type 43.
void UpdateBL_ARL_W620_2(FwUpdFlashHost& host);
// Reader types 45, 46, 54, 77, 91, 101, 351, 607 and 863.
void UpdateBL_ARL_W410(FwUpdFlashHost& host);
// Reader type 64: the whole transfer repeated after a failed package.
void UpdateBL_ARL_H40(FwUpdFlashHost& host);

// The descriptors, for tests.
const FlashProcedure& BlSfd35Procedure();
const FlashProcedure& BlSfd29Procedure();
const FlashProcedure& BlW620_2Procedure();
const FlashProcedure& BlW410Procedure();
const FlashProcedure& BlH40Procedure();

}  // namespace nlfl
