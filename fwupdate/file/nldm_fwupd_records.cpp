/*
 * Decodes one hexadecimal image record in Motorola S2, S3 or Intel HEX form. Each public decoder
 * works out the record's byte count from its layout and checks the record's own count field. It
 * then hands the character positions to DecodeRecord, which sums every byte from the count on and
 * copies the data bytes only when that sum matches. HexDigitsToInt reads each pair of digits, and
 * Tail turns an offset past the end into an empty view instead of throwing.
 */
#include "fwupdate/file/nldm_fwupd_records.h"

namespace {

// The text from pos on (empty when pos lies beyond it).
std::string_view Tail(std::string_view text, std::size_t pos) {
    return pos <= text.size() ? text.substr(pos) : std::string_view();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Sums `bytes` bytes starting at character `first` and copies the data
// bytes (dataLength of them from character `dataFirst`) into out.
bool DecodeRecord(std::string_view record, std::size_t first, std::size_t bytes, std::size_t dataFirst, int dataLength,
                  std::uint8_t expectedSum, std::uint8_t* out) {
    // The length check puts every summed digit pair inside the record. For both callers the data
    // lies within the summed span, so the copy stays inside it too. Example: S2 with 2 data bytes
    // gives bytes = 1+3+2+1 = 7, so characters 2..15 must exist.
    if (dataLength < 0 || record.size() < first + 2 * bytes) return false;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        sum = static_cast<std::uint8_t>(sum + HexDigitsToInt(Tail(record, first + 2 * i), 2));
    // Nothing is written to out unless the checksum matches.
    if (sum != expectedSum) return false;
    for (int i = 0; i < dataLength; ++i)
        out[i] =
            static_cast<std::uint8_t>(HexDigitsToInt(Tail(record, dataFirst + 2 * static_cast<std::size_t>(i)), 2));
    return true;
}

bool DecodeSRecord(std::string_view record, int addressBytes, int dataLength, std::uint8_t* out) {
    // count, address, data, checksum
    const std::size_t bytes = 1 + static_cast<std::size_t>(addressBytes) + static_cast<std::size_t>(dataLength) + 1;
    // The count at characters 2-3 must equal address + data + checksum bytes. For example, S3 with
    // 16 data bytes gives bytes 22 and a count of 21 (0x15). A bad digit reads as 0, which never
    // equals this count, because the count is at least 4.
    if (dataLength < 0 || HexDigitsToInt(Tail(record, 2), 2) != bytes - 1) return false;
    // Data starts after the type, the count and two characters per address byte: character 10 for
    // S2 and character 12 for S3.
    return DecodeRecord(record, 2, bytes, 4 + 2 * static_cast<std::size_t>(addressBytes), dataLength, 0xFF, out);
}

}  // namespace

std::uint32_t HexDigitsToInt(std::string_view text, int n) {
    // More than 8 digits would not fit in 32 bits. A short or invalid text gives 0, the same as a
    // real zero.
    if (n < 0 || n > 8 || text.size() < static_cast<std::size_t>(n)) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        const int digit = HexValue(text[static_cast<std::size_t>(i)]);
        if (digit < 0) return 0;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

bool DecodeS2Record(std::string_view record, int dataLength, std::uint8_t* out) {
    return DecodeSRecord(record, 3, dataLength, out);
}

bool DecodeS3Record(std::string_view record, int dataLength, std::uint8_t* out) {
    return DecodeSRecord(record, 4, dataLength, out);
}

bool DecodeIntelHexRecord(std::string_view record, int dataLength, std::uint8_t* out) {
    // count, two address bytes, type, data, checksum
    const std::size_t bytes = 1 + 2 + 1 + static_cast<std::size_t>(dataLength) + 1;
    // The Intel HEX count (characters 1-2) counts only the data bytes. For example, 16 data bytes
    // give bytes = 21, which needs 43 characters.
    if (dataLength < 0 || HexDigitsToInt(Tail(record, 1), 2) != static_cast<std::uint32_t>(dataLength)) return false;
    // Data follows ':', the count, the address and the type, at character 9.
    return DecodeRecord(record, 1, bytes, 9, dataLength, 0x00, out);
}
