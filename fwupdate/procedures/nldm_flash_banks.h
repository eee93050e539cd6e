// The update procedures whose firmware a file can deliver bank by bank:
// the RFC of the W410 family and the firmware banks of the module reader
// "VX QDS.C2". Each is the flash-loader engine with its descriptor.
#pragma once

#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// RFC of reader types 45, 46, 91, 101, 130, 131, 351, 607 and 863: the
// whole RFC, or the bank the run is at.
void UpdateRFC_ARL_W410(FwUpdFlashHost& host);
// The firmware bank of the module's bank code.
void UpdateBank_QDS_C2(FwUpdFlashHost& host);

// The descriptors, for tests.
const FlashProcedure& RfcW410Procedure();
const FlashProcedure& BankQdsC2Procedure();

}  // namespace nlfl
