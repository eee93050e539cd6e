// XModem with CRC as the RFC update speaks it to a bootloader terminal: the
// bytes of the terminal dialogue and the 133-byte blocks. Pure functions
// over buffers; no I/O.
//
// Block:  SOH  n  255-n  data[128]  crcH  crcL
// n is the package number modulo 256 (the first block is 1); the CRC is
// CRC-16/XMODEM of the 128 data bytes, high byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nlxm {

// Bytes of the dialogue.
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kPrompt = '>';
constexpr std::uint8_t kSoh = 0x01;
constexpr std::uint8_t kEot = 0x04;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kCan = 0x18;
// The receiver asks for XModem with CRC.
constexpr std::uint8_t kCrcRequest = 'C';

// Terminal commands and texts.
constexpr char kFlashAllCommand[] = "FLASHALL";
constexpr char kResetCommand[] = "RESET";
constexpr char kCancelText[] = "CAN";
constexpr char kErrorWord[] = "ERROR";

constexpr std::size_t kDataSize = 128;
constexpr std::size_t kBlockSize = kDataSize + 5;
// The last block is filled past the image's end with this byte; the
// receiver knows the image length and ignores it.
constexpr std::uint8_t kFillByte = 0x1A;

// Blocks of an image: its length / 128, plus one for a remainder.
int BlockCount(std::size_t imageLength);

// Writes the block of package number packageNumber (1-based) of image into
// block: the data are the image bytes from (packageNumber - 1) * 128 on,
// filled with kFillByte where the image ends. Nothing past the image is
// read.
void BuildBlock(std::span<const std::uint8_t> image, int packageNumber, std::uint8_t (&block)[kBlockSize]);

// Whether the text, in upper case, contains "ERROR".
bool ContainsErrorWord(const std::string& text);

}  // namespace nlxm
