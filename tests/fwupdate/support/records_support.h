// Builds image record text (S-records, Intel HEX) from bytes for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fwtest {

using Bytes = std::vector<std::uint8_t>;

// One S record line ("S" type count address data checksum) without line end;
// addressDigits 4, 6 or 8.
std::string SRecordLine(char type, std::uint32_t address, int addressDigits, const Bytes& data);

// One Intel-HEX line without line end.
std::string IntelHexLine(int type, std::uint32_t address, const Bytes& data);

// S2 ('2') or S3 ('3') text of image: an S0 header line, data records of
// recordLength bytes whose addresses advance by addressStep from base, the
// end record; lines end with lineEnd.
std::string MakeSRecordText(char type, const Bytes& image, std::uint32_t base, int recordLength,
                            std::uint32_t addressStep, const std::string& lineEnd = "\r\n");

// Intel-HEX text: an extended-linear-address record for segment, data
// records of 16 bytes from address base, the end record.
std::string MakeIntelHexText(const Bytes& image, std::uint16_t segment, std::uint16_t base,
                             const std::string& lineEnd = "\r\n");

Bytes BytesOf(const std::string& text);
// Deterministic bytes for test images.
Bytes PatternBytes(std::size_t count, unsigned seed = 1);

}  // namespace fwtest
