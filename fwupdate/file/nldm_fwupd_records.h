// Decoders of single hexadecimal image records: Motorola S2 and S3 records
// and Intel HEX records. Pure functions over one record line.
#pragma once

#include <cstdint>
#include <string_view>

// Longest record line of each form.
inline constexpr std::size_t kMaxS2LineLength = 265;
inline constexpr std::size_t kMaxS3LineLength = 267;
inline constexpr std::size_t kMaxIntelHexLineLength = 264;

// The value of the first n (at most 8) hexadecimal digits of text, either
// case; 0 when any of them is no hexadecimal digit or text is shorter.
std::uint32_t HexDigitsToInt(std::string_view text, int n);

// Decode the dataLength data bytes of one record into out (room for
// dataLength bytes) and check its checksum. False when the checksum is wrong
// or the record is shorter than its count says.
//   S2: "S2" count(2) address(6) data checksum(2); count covers address,
//       data and checksum; count + all bytes after it sum to 0xFF.
//   S3: the same with an address of 8 digits.
//   Intel HEX: ":" count(2) address(4) type(2) data checksum(2); count,
//       address, type, data and checksum sum to 0.
bool DecodeS2Record(std::string_view record, int dataLength, std::uint8_t* out);
bool DecodeS3Record(std::string_view record, int dataLength, std::uint8_t* out);
bool DecodeIntelHexRecord(std::string_view record, int dataLength, std::uint8_t* out);
