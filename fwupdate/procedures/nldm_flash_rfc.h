// The update procedures of the RF communication controller that start the
// reader's flash loader with host command 0x55: each is the flash-loader
// engine with its descriptor. Every one takes the module (through its flash
// host) and leaves its outcome in the module's last error and error flag.
#pragma once

#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// Reader types 82, 83, 84, 85, 100 and 120.
void UpdateRFC_SFD26(FwUpdFlashHost& host);
// Reader type 86 with variant byte 0.
void UpdateRFC_SFD17(FwUpdFlashHost& host);
// Reader type 86 with variant byte 1, 89, 111, 113 to 116, 140, 396, 398,
// 652 and 654 (the last five number their packages).
void UpdateRFC_SFD29(FwUpdFlashHost& host);
// Reader types 13, 14 and 15.
void UpdateRFC_ARL_ANT_GPC(FwUpdFlashHost& host);
// Reader type 43.
void UpdateRFC_ARL_W620_2(FwUpdFlashHost& host);

// What the members that start the flash loader share: target RFC, the
// start, the steps and their texts (the 0x18 text with the bootloader's
// error code), the whole-transfer retry, "Reset Bootloader" with its long
// reply, and the reboot wait on every port, always; a member sets its
// reconnection, activate form, waits and check.
FlashProcedure RfcFlashLoaderBase();
// The reconnection of readers that leave their USB device (and, with tcp,
// their TCP/IP connection) after the start: a pause, then 30 s with a
// 1000 ms port timeout to come back, the saved timeout back after.
FlashReconnect TimedReconnect(unsigned pauseMs, bool tcp);

// The descriptors, for tests and for members that start from one of them.
const FlashProcedure& RfcSfd26Procedure();
const FlashProcedure& RfcSfd17Procedure();
const FlashProcedure& RfcSfd29Procedure();
const FlashProcedure& RfcSfd29NumberedProcedure();
const FlashProcedure& RfcAntGpcProcedure();
const FlashProcedure& RfcW620_2Procedure();

}  // namespace nlfl
