// The update procedures of the RF communication controller of the compact
// and handheld readers that follow the W410 family's flow: start the flash
// loader, come back to it, activate, delete, upload, reset, wait. What they
// add: the handhelds' CPU reset and button confirmation before the update,
// the E72's revision refresh before each activate, USB re-enumerations, the
// internal update of the H40 and the serial re-open of the DX26.19-X.
#pragma once

#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// Reader types 54 and 77.
void UpdateRFC_ARL_E82(FwUpdFlashHost& host);
// Reader types 50, 51 and 52.
void UpdateRFC_ARL_E30(FwUpdFlashHost& host);
// Reader type 64: the button confirms the update before the flash loader
// starts, or (newer firmware on a large CPU) after the upload.
void UpdateRFC_ARL_H40(FwUpdFlashHost& host);
// Reader types 62 and 63.
void UpdateRFC_ARL_H23(FwUpdFlashHost& host);
// Reader type 20.
void UpdateRFC_DX26_19_X(FwUpdFlashHost& host);

// Whether an H40 of this reader information confirms after the upload: RFC
// firmware above 0.11.0, bootloader above 2.3, at least 1024 KB of flash.
bool H40ConfirmsAfterUpload(const NLDM_ReaderInfoRecord& info);

// The descriptors, for tests.
const FlashProcedure& RfcE82Procedure();
const FlashProcedure& RfcE30Procedure();
const FlashProcedure& RfcH40EarlyProcedure();
const FlashProcedure& RfcH40LateProcedure();
const FlashProcedure& RfcH23Procedure();
const FlashProcedure& RfcDx26Procedure();

}  // namespace nlfl
