// Description settings of the simulated reader's data buffer and channel
// analysis:
//
//   buffer.tr_data = 81 05         first flags byte, and the second one
//   buffer.<n>.<item> = <hex>      data set n (0, 1, ... in order; a new n
//                                  must follow the last): type, type_info,
//                                  extra, pc, snr, first_block, block_size,
//                                  blocks, time, date, antenna, input, state,
//                                  mac, direction
//   channel.values = <16 bytes>    mode 0x01: four 32-bit values
//   channel.entries = <4 x n bytes> mode 0x04: 16-bit value, byte 1, byte 2
//   channel.lists = <30 bytes>     mode 0x08: list B, then list A
#include <cstdlib>

#include "sim/data_buffer.h"

namespace nlsim {

namespace {

// Data set indexes run from 0 to 999.
constexpr std::size_t kMaxDataSets = 1000;
constexpr std::size_t kChannelValuesSize = 16;
constexpr std::size_t kChannelListsSize = 30;
constexpr std::size_t kChannelEntrySize = 4;

// Leaves the error untouched when no error string is given.
bool Fail(std::string* error, const std::string& key) {
    if (error) *error = "bad value for '" + key + "'";
    return false;
}

// Exactly n bytes of hex (any number when n is 0).
std::optional<Bytes> HexOf(const std::string& value, std::size_t n = 0) {
    // Anything FromHex refuses fails; with n of 0 any length FromHex gives is taken.
    auto bytes = FromHex(value);
    if (!bytes || (n != 0 && bytes->size() != n)) return std::nullopt;
    return bytes;
}

template <std::size_t N>
bool SetArray(std::array<std::uint8_t, N>& to, const std::string& value) {
    auto bytes = HexOf(value, N);
    if (!bytes) return false;
    std::copy(bytes->begin(), bytes->end(), to.begin());
    return true;
}

bool SetByte(std::uint8_t& to, const std::string& value) {
    auto bytes = HexOf(value, 1);
    if (!bytes) return false;
    to = (*bytes)[0];
    return true;
}

// Single-byte items take exactly one hex byte; byte-string items take any length without checking
// it, so extra bytes other than 2 or 4 are simply not used by Identification22. An unknown item
// yields false.
bool SetDataSetItem(BufferedDataSet& s, const std::string& item, const std::string& value) {
    std::uint8_t* byte = item == "type"          ? &s.type
                         : item == "type_info"   ? &s.typeInfo
                         : item == "first_block" ? &s.firstBlock
                         : item == "block_size"  ? &s.blockSize
                         : item == "antenna"     ? &s.antenna
                         : item == "input"       ? &s.input
                         : item == "state"       ? &s.state
                         : item == "direction"   ? &s.direction
                                                 : nullptr;
    if (byte) return SetByte(*byte, value);
    Bytes* bytes = item == "extra"    ? &s.extra
                   : item == "pc"     ? &s.pc
                   : item == "snr"    ? &s.snr
                   : item == "blocks" ? &s.blocks
                                      : nullptr;
    if (bytes) {
        auto parsed = HexOf(value);
        if (!parsed) return false;
        *bytes = *parsed;
        return true;
    }
    if (item == "time") return SetArray(s.time, value);
    if (item == "date") return SetArray(s.date, value);
    if (item == "mac") return SetArray(s.mac, value);
    return false;
}

bool SetDataSet(DataBufferConfig& buffer, const std::string& key, const std::string& value) {
    // The caller has already checked the "buffer." prefix, which is seven characters.
    const std::string rest = key.substr(7);  // after "buffer."
    const auto dot = rest.find('.');
    // An empty index ("buffer..snr") and a key without an item are refused.
    if (dot == std::string::npos || dot == 0) return false;
    const std::string number = rest.substr(0, dot);
    char* end = nullptr;
    const unsigned long n = std::strtoul(number.c_str(), &end, 10);
    // Sets must be named in order: with 2 sets, "buffer.2.snr" appends a third, while
    // "buffer.3.snr" is refused. Trailing characters after the number also fail.
    if (*end != '\0' || n >= kMaxDataSets || n > buffer.sets.size()) return false;
    if (n == buffer.sets.size()) buffer.sets.emplace_back();
    return SetDataSetItem(buffer.sets[n], rest.substr(dot + 1), value);
}

bool SetChannel(DataBufferConfig& buffer, const std::string& item, const std::string& value) {
    if (item == "values") {
        auto bytes = HexOf(value, kChannelValuesSize);
        if (!bytes) return false;
        for (std::size_t i = 0; i < buffer.channelValues.size(); ++i) {
            const std::uint8_t* b = bytes->data() + 4 * i;
            // Four big-endian bytes per value: 00 00 01 02 gives 0x102.
            buffer.channelValues[i] = std::uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
        }
        return true;
    }
    if (item == "entries") {
        auto bytes = HexOf(value);
        // Only whole 4-byte entries are taken.
        if (!bytes || bytes->size() % kChannelEntrySize != 0) return false;
        buffer.channelEntries = *bytes;
        return true;
    }
    if (item == "lists") {
        auto bytes = HexOf(value, kChannelListsSize);
        if (!bytes) return false;
        buffer.channelLists = *bytes;
        return true;
    }
    return false;
}

}  // namespace

std::optional<bool> ApplyDataBufferSetting(DataBufferConfig& buffer, const std::string& key, const std::string& value,
                                           std::string* error) {
    bool taken = false;
    // Checked before the "buffer." prefix so that it is never parsed as a data set. With a single
    // byte, the second flags byte is set to 0.
    if (key == "buffer.tr_data") {
        auto bytes = HexOf(value);
        taken = bytes && (bytes->size() == 1 || bytes->size() == 2);
        if (taken) {
            buffer.trData = (*bytes)[0];
            buffer.trData2 = bytes->size() == 2 ? (*bytes)[1] : 0;
        }
    } else if (key.rfind("buffer.", 0) == 0) {
        taken = SetDataSet(buffer, key, value);
    } else if (key.rfind("channel.", 0) == 0) {
        taken = SetChannel(buffer, key.substr(8), value);
    } else {
        // A key of another kind, so the caller can offer it to its other handlers.
        return std::nullopt;
    }
    // Fail puts the reason in error and turns into an optional holding false.
    return taken ? true : Fail(error, key);
}

}  // namespace nlsim
