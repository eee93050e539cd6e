// The simulated reader's data buffer and channel analysis: the data sets it
// holds and the replies it builds from them for the buffered reads (0x21,
// 0x22), and the results it gives for a channel analysis (0x68). Written
// from the reader's side: the flags bytes (TR-DATA) choose the parts of
// every data set, as a reader's configuration does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/wire.h"

namespace nlsim {

// One data set of the buffer.
struct BufferedDataSet {
    std::uint8_t type = 0x03;      // transponder type
    std::uint8_t typeInfo = 0x00;  // the byte behind the type (DSFID, IDD type ...)
    Bytes extra;                   // ISO 15693 extra identification bytes (2 or 4)
    Bytes pc;                      // UHF protocol-control word (2 bytes, 4 with the extended word)
    Bytes snr;                     // serial number
    std::uint8_t firstBlock = 0;
    std::uint8_t blockSize = 4;
    Bytes blocks;  // data blocks, blockSize bytes each
    std::array<std::uint8_t, 4> time{};
    std::array<std::uint8_t, 5> date{};
    std::uint8_t antenna = 0;
    std::uint8_t input = 0;
    std::uint8_t state = 0;
    std::array<std::uint8_t, 6> mac{};
    std::uint8_t direction = 0;
};

struct DataBufferConfig {
    std::uint8_t trData = 0x01;   // first flags byte
    std::uint8_t trData2 = 0x00;  // second flags byte, sent when the first has 0x80 (0x22 only)
    std::vector<BufferedDataSet> sets;

    // Channel analysis: the four values of mode 0x01, the entries of mode
    // 0x04 (4 bytes each: 16-bit value, byte 1, byte 2) and the 30 values of
    // mode 0x08 (list B, then list A).
    std::array<std::uint32_t, 4> channelValues{};
    Bytes channelEntries;
    Bytes channelLists = Bytes(30, 0);
};

struct BufferReply {
    std::uint8_t status = 0;
    Bytes data;
};

// 0x21 (request: the number of data sets asked, 1 byte) and 0x22 (2 bytes):
// the flags, the count and the first data sets of the buffer; status 0x94
// when more remain. Reading does not empty the buffer.
BufferReply ReadBuffer21(const DataBufferConfig& buffer, std::size_t asked);
BufferReply ReadBuffer22(const DataBufferConfig& buffer, std::size_t asked);
// 0x68 by the first of the mode bits 0x01, 0x04, 0x08 that is set; nullopt
// for a mode without any of them.
std::optional<BufferReply> ChannelAnalysis(const DataBufferConfig& buffer, std::uint8_t mode);

// A description setting of the buffer ("buffer.tr_data", "buffer.<n>.<item>",
// "channel.<item>"); nullopt when key is none of them, else whether the value
// was taken (with a reason in error when not).
std::optional<bool> ApplyDataBufferSetting(DataBufferConfig& buffer, const std::string& key, const std::string& value,
                                           std::string* error);

}  // namespace nlsim
