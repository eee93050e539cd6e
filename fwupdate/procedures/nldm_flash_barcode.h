// The update procedure of the barcode engine of the "VX Palmo compact vK":
// takes the module (through its flash host) and leaves its outcome in the
// module's last error and error flag.
#pragma once

#include <string>

#include "fwupdate/file/nldm_fwupd_version.h"
#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// Reader type 396: decides from the reader information whether the engine
// already runs the file's version; else sends the image record by record,
// starts the engine's internal update, waits for the reader on the USB bus,
// resets the engine's configuration and reads its new version.
void UpdateBC_Palmo_compact_vK(FwUpdFlashHost& host);

// The engine's installed version from the barcode section of the reader
// information (30 bytes): below reader firmware 1.99.0 the text
// "S<major>-<minor>-R<patch>" at byte 4, else three big-endian 16-bit
// numbers at byte 4 + the offset in byte 3. Numbers are decimal; a text
// without three numbers or numbers beyond the section leave the value unread
// (-1).
NLDM_FwUpdVersion InstalledBarcodeVersion(const unsigned char* section, int sectionLength,
                                          const NLDM_FwUpdVersion& readerFirmware);

// The descriptor, for tests.
const FlashProcedure& BarcodeProcedure();

}  // namespace nlfl
