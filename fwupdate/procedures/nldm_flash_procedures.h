// The update procedures of the ACC, the FPGA and the keyboard controller:
// each is the flash-loader engine with its descriptor. Every one takes the
// module (through its flash host) and leaves its outcome in the module's
// last error and error flag.
#pragma once

#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// ACC of every reader type but 44 and 94.
void UpdateACC(FwUpdFlashHost& host);
// ACC of reader types 44 and 94: a plain item, and a partitioned one.
void UpdateACC_ARL_W620_1(FwUpdFlashHost& host);
void UpdateACCPartitions_ARL_W620_1(FwUpdFlashHost& host);
// FPGA of reader types 43, 91, 101, 351, 607 and 863, and of 44 and 94.
void UpdateFPGA_ARL_W620_2(FwUpdFlashHost& host);
void UpdateFPGA_ARL_W620_1(FwUpdFlashHost& host);
// Keyboard controller of reader types 84 and 100.
void UpdateKB_SFD35(FwUpdFlashHost& host);

// The descriptors, for tests and for members that start from one of them.
const FlashProcedure& AccProcedure();
const FlashProcedure& AccW620_1Procedure();
const FlashProcedure& AccPartitionsW620_1Procedure();
const FlashProcedure& FpgaW620_2Procedure();
const FlashProcedure& FpgaW620_1Procedure();
const FlashProcedure& KeyboardSfd35Procedure();

}  // namespace nlfl
