/*
 * Writes RGB pixels as a PNG with no compression. Each row gets a leading 0 filter byte, and the
 * rows are wrapped in a zlib stream of stored deflate blocks with an Adler-32 trailer. The result
 * goes out as the signature followed by IHDR, IDAT and IEND chunks. rgb must hold at least
 * width*height*3 bytes, read row by row.
 */
#include "png_file.h"

#include <array>
#include <fstream>

namespace {

// A stored block's length field is 16 bits wide, so one block carries at most this many bytes.
constexpr std::size_t kMaxStoredBlock = 65535;

// Standard reflected CRC-32, with its table built once on the first call; a nonzero crc continues
// an earlier sum.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::ofstream& file, const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The chunk CRC covers the type and the data but not the length.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y * row),
                   rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    }
    // zlib header for deflate with a 32K window; 0x7801 is divisible by 31, as the check bits
    // require.
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The at == 0 clause gives empty input one final empty block, and the break ends that loop.
    // For 70000 bytes, the blocks are 65535 bytes and then a final 4465 bytes.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += kMaxStoredBlock) {
        const std::size_t n = std::min(kMaxStoredBlock, raw.size() - at);
        // BFINAL on the last block with BTYPE 00 (stored).
        z.push_back(at + n >= raw.size() ? 1 : 0);
        // LEN little-endian, then NLEN, its ones' complement.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        if (raw.empty()) break;
    }
    // Adler-32 big-endian, with b in the high half.
    Put32(z, (b << 16) | a);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // Colour type 2 is truecolour; compression, filter and interlace are all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", z);
    Chunk(file, "IEND", {});
    return static_cast<bool>(file);
}
