// Description settings of the transponders in the simulated reader's field:
//
//   tag.<n>.<item> = <value>      transponder n (0, 1, ... in order; a new n
//                                 must follow the last):
//     type = 03                   0x03 ISO 15693, 0x04 ISO 14443-A, 0x84 UHF, ...
//     type_info = 00              DSFID, ISO 14443 information byte, UHF IDD type
//     opt_info = 00               second ISO 14443-A information byte
//     pc = 30 00                  UHF protocol-control word (4 bytes with the extended word)
//     snr = E0 04 ..              serial number (UHF IDD type 2: EPC, then TID)
//     afi = 00   ic_ref = 01      ISO 15693 system information
//     block_size = 4              bytes per block (decimal)
//     blocks = 64                 user memory of that many zero blocks (decimal)
//     memory = <hex>              user memory as it stands
//     protocol_info = <6 bytes>   ISO 14443 protocol information
#include <cstdlib>

#include "sim/transponders.h"

namespace nlsim {

namespace {

constexpr std::size_t kMaxTags = 100;
constexpr unsigned long kMaxBlocks = 4096;
constexpr unsigned long kMaxBlockSize = 255;
constexpr std::size_t kProtocolInfoSize = 6;
constexpr std::size_t kSnrMax = 96;

std::optional<unsigned long> Decimal(const std::string& value, unsigned long max) {
    if (value.empty() || value[0] == '-') return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(value.c_str(), &end, 10);
    if (*end != '\0' || v > max) return std::nullopt;
    return v;
}

bool SetItem(SimTransponder& t, const std::string& item, const std::string& value) {
    std::uint8_t* byte = item == "type"        ? &t.type
                         : item == "type_info" ? &t.typeInfo
                         : item == "opt_info"  ? &t.optInfo
                         : item == "afi"       ? &t.afi
                         : item == "ic_ref"    ? &t.icRef
                                               : nullptr;
    auto bytes = FromHex(value);
    if (byte) {
        if (!bytes || bytes->size() != 1) return false;
        *byte = (*bytes)[0];
        return true;
    }
    if (item == "pc") {
        if (!bytes || (bytes->size() != 2 && bytes->size() != 4)) return false;
        t.pc = *bytes;
        return true;
    }
    if (item == "snr" || item == "memory" || item == "protocol_info") {
        if (!bytes) return false;
        if (item == "snr" && bytes->size() > kSnrMax) return false;
        if (item == "protocol_info" && bytes->size() != kProtocolInfoSize) return false;
        (item == "snr" ? t.snr : item == "memory" ? t.memory : t.protocolInfo) = *bytes;
        return true;
    }
    if (item == "block_size" || item == "blocks") {
        auto n = Decimal(value, item == "blocks" ? kMaxBlocks : kMaxBlockSize);
        if (!n || *n == 0) return false;
        if (item == "block_size") t.blockSize = std::uint8_t(*n);
        else t.memory.assign(*n * t.blockSize, 0);
        return true;
    }
    return false;
}

}  // namespace

std::optional<bool> ApplyTransponderSetting(TransponderField& field, const std::string& key, const std::string& value,
                                            std::string* error) {
    if (key.rfind("tag.", 0) != 0) return std::nullopt;
    const std::string rest = key.substr(4);
    const auto dot = rest.find('.');
    bool taken = false;
    if (dot != std::string::npos && dot > 0) {
        auto n = Decimal(rest.substr(0, dot), kMaxTags - 1);
        if (n && *n <= field.tags.size()) {
            if (*n == field.tags.size()) field.tags.emplace_back();
            taken = SetItem(field.tags[*n], rest.substr(dot + 1), value);
        }
    }
    if (!taken && error) *error = "bad value for '" + key + "'";
    return taken;
}

}  // namespace nlsim
