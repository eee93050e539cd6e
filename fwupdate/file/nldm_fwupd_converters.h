// Image converters: S-record (S2, S3) and Intel-HEX text to a binary image.
//
// Some controller images arrive in the firmware file as record text; the
// flash loaders want raw bytes. A conversion never grows the image beyond
// the length of its text, never writes outside the image and refuses every
// malformed record with NLDM_FWUPD_ERR_FILE_CORRUPTION (-403); a refused
// conversion leaves the item as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fwupdate/file/nldm_fwupd_item.h"

// Converts S2 (or S3) record text. S0 and S5 lines are skipped, S8 (S7) ends
// the data. Data bytes are placed by address relative to the lowest address,
// times the scale: the number of image bytes per address unit, taken from
// the first two data records (largest data length / address step; 1 when
// there are fewer than two). Image bytes no record covers are 0xFF.
// maxImage bounds the image length.
int ConvertS2Text(std::string_view text, std::size_t maxImage, std::vector<std::uint8_t>& image);
int ConvertS3Text(std::string_view text, std::size_t maxImage, std::vector<std::uint8_t>& image);

// Converts Intel-HEX text (types 00 data, 01 end, 04 extended linear
// address). Until the first type-04 record data are placed by address; after
// it each data record follows the previous one, whatever its address (the
// first one at its own address). The image is the sum of the address spans
// of the segments that the type-04 records start.
int ConvertIntelHexText(std::string_view text, std::size_t maxImage, std::vector<std::uint8_t>& image);

// Convert the record text of an item of items in place (its data becomes
// the binary image, dataSize its length). S2/S3: the first item of the code
// or, with bankFlag, the first whose bankNumber is bankNumber. Intel HEX:
// the first item of the code. No such item: -403.
int ConvertItemS2Records(NLDM_FwUpdItemMap& items, int controllerCode, bool bankFlag, int bankNumber);
int ConvertItemS3Records(NLDM_FwUpdItemMap& items, int controllerCode, bool bankFlag, int bankNumber);
int ConvertItemIntelHex(NLDM_FwUpdItemMap& items, int controllerCode);
