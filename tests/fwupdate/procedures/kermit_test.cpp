// Kermit packets of a file send: the byte vectors of each packet kind, the
// encoding, the file-name normal form, sequence numbers and the reading of
// the module's replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fwupdate/procedures/nldm_kermit.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::Hex;

// Only the first length bytes of the fixed-size packet array belong to the packet.
std::string HexOf(const NLDM_FwUpdKermitPacket& packet) {
    return Hex(Bytes(packet.bytes.begin(), packet.bytes.begin() + packet.length));
}

// The builder advances the cursor by what it writes into the zeroed packet-sized buffer, so the
// bytes from the start up to the cursor are the packet.
template <typename Writer>
std::string Built(Writer writer) {
    std::array<std::uint8_t, kKermitPacketSize> buffer{};
    std::uint8_t* cursor = buffer.data();
    writer(cursor);
    return Hex(Bytes(buffer.data(), cursor));
}

// In each packet byte 0 is 0x01, byte 1 the length plus 32 (0x20 when an extended length follows),
// byte 2 the sequence number plus 32, byte 3 the type letter, and the last byte 0x0D.
TEST(Kermit, PacketVectors) {
    NLDM_FwUpdKermitSender sender;
    // The timeout shows in the send-init packet as 15 + 32 = 0x2F, its sixth byte.
    sender.SetTimeout(15);
    const Bytes data = {0x00, 0x23, 0x41};
    struct Case {
        const char* name;
        std::string built;
        const char* expected;
    } cases[] = {
        {"send-init", Built([&](std::uint8_t*& c) { KermitBuildSendInitPacket(c, 0, sender); }),
         "01 39 20 53 7E 2F 20 40 2D 23 59 31 20 5E 3E 25 3D 30 5F 5F 5F 46 22 55 31 40 4C 0D"},
        {"file", Built([](std::uint8_t*& c) { EXPECT_TRUE(KermitBuildFilePacket(c, 1, "FW.BIN")); }),
         "01 29 21 46 46 57 2E 42 49 4E 54 0D"},
        {"file, normalised", Built([](std::uint8_t*& c) { KermitBuildFilePacket(c, 1, "fw.bin"); }),
         "01 29 21 46 46 57 2E 42 49 4E 54 0D"},
        {"data with prefixes", Built([&](std::uint8_t*& c) {
             const std::uint8_t* source = data.data();
             std::size_t remaining = data.size();
             // The data packet uses the extended length: bytes 4 and 5 give n = 0 x 95 + 6 (five
             // encoded bytes plus the check), byte 6 is the header check, and 0x00, '#' and 'A'
             // encode as 23 40, 23 23 and 41.
             KermitBuildDataPacket(source, remaining, 2, 'D', c, kKermitPacketSize);
             EXPECT_EQ(remaining, 0u);
         }),
         "01 20 22 44 20 26 2F 23 40 23 23 41 48 0D"},
        {"end of file", Built([](std::uint8_t*& c) { KermitBuildEofPacket(c, 2); }), "01 23 22 5A 41 0D"},
        {"break", Built([](std::uint8_t*& c) { KermitBuildBreakPacket(c, 3); }), "01 23 23 42 2A 0D"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected) << c.name;
}

TEST(Kermit, EncodingOfSingleBytes) {
    const struct {
        std::uint8_t byte;
        const char* encoded;
    } cases[] = {{0x00, "23 40"}, {0x1F, "23 5F"}, {0x23, "23 23"}, {0x7F, "23 3F"}, {0x80, "23 C0"},
                 {0x9F, "23 DF"}, {0xFF, "23 BF"}, {0xA0, "A0"},    {0xFE, "FE"},    {0x41, "41"}};
    for (const auto& c : cases) {
        const std::uint8_t* source = &c.byte;
        std::size_t remaining = 1;
        std::array<std::uint8_t, 8> out{};
        std::uint8_t* cursor = out.data();
        // Bytes 0x00 to 0x1F and 0x7F, and the same with the high bit set, become '#' plus the
        // byte XOR 0x40 (0x80 gives C0, 0xFF gives BF); '#' is doubled; all other bytes pass
        // unchanged.
        KermitEncodeData(source, remaining, cursor, out.size());
        EXPECT_EQ(Hex(Bytes(out.data(), cursor)), c.encoded) << int(c.byte);
    }
}

TEST(Kermit, FileNameNormalForm) {
    const struct {
        const char* name;
        const char* normal;
    } cases[] = {{"fw.r1.bin", "FW_R1.BIN"},         {".hidden", "_HIDDEN"}, {"name.", "NAME_"},
                 {"wlan-fw 2.bin", "WLAN_FW_2.BIN"}, {"\xE4x.b", "_X.B"},    {"a.b.c.", "A_B.C_"}};
    for (const auto& c : cases) {
        std::string name = c.name;
        // The name is uppercased; spaces, hyphens, non-ASCII bytes, a leading or trailing dot and
        // every other dot but the last inner one become '_', so "a.b.c." gives "A_B.C_".
        KermitNormalizeFileName(name);
        EXPECT_EQ(name, c.normal) << c.name;
    }
}

TEST(Kermit, SendSequenceAndItsLimits) {
    NLDM_FwUpdKermitSender sender;
    // With no image the send is init, file, end-of-file and break, numbered 0 to 3, with no data
    // packet.
    ASSERT_TRUE(sender.BuildPackets("fw.bin", nullptr, 0, nullptr));
    std::vector<char> types;
    for (const auto& p : sender.Packets()) types.push_back(static_cast<char>(p.bytes[3]));
    EXPECT_EQ(types, (std::vector<char>{'S', 'F', 'Z', 'B'})) << "an empty image";
    EXPECT_EQ(HexOf(sender.Packets()[0]),
              "01 39 20 53 7E 2F 20 40 2D 23 59 31 20 5E 3E 25 3D 30 5F 5F 5F 46 22 55 31 40 4C 0D");
    EXPECT_EQ(HexOf(sender.Packets()[1]), "01 29 21 46 46 57 2E 42 49 4E 54 0D");
    EXPECT_EQ(HexOf(sender.Packets()[2]), "01 23 22 5A 41 0D");
    EXPECT_EQ(HexOf(sender.Packets()[3]), "01 23 23 42 2A 0D");

    // A file name fits one short packet only up to 91 bytes, since sequence, type and check bring
    // LEN to 94; at 92 the build fails and only the send-init packet is left.
    EXPECT_FALSE(sender.BuildPackets(std::string(92, 'a'), nullptr, 0, nullptr));
    ASSERT_EQ(sender.Packets().size(), 1u) << "only the send-init packet";
    EXPECT_EQ(sender.Packets()[0].bytes[3], 'S');
    EXPECT_TRUE(sender.BuildPackets(std::string(91, 'a'), nullptr, 0, nullptr));

    // 66 full data packets of plain bytes: 70 packets in all, the 65th
    // numbered 0 again.
    const Bytes image(502 * 66, 'A');
    ASSERT_TRUE(sender.BuildPackets("fw.bin", image.data(), image.size(), nullptr));
    const auto& packets = sender.Packets();
    ASSERT_EQ(packets.size(), 2u + 66u + 2u);
    // Sequence numbers count modulo 64 and are stored plus 32, so packet 64 carries 0x20 again.
    for (std::size_t i = 0; i < packets.size(); ++i) EXPECT_EQ(packets[i].bytes[2], 32 + i % 64) << i;
    EXPECT_EQ(packets[64].bytes[2], 0x20);
    // A full data packet of plain bytes: 502 encoded bytes, n = 503 = 5 x 95 + 28.
    EXPECT_EQ(packets[2].length, 511);
    EXPECT_EQ(packets[2].bytes[4], 0x25);
    EXPECT_EQ(packets[2].bytes[5], 0x3C);
}

// Decodes the data packets of a send as a receiver would.
Bytes DecodeData(const std::vector<NLDM_FwUpdKermitPacket>& packets) {
    Bytes out;
    for (const auto& p : packets) {
        if (p.bytes[3] != 'D') continue;
        // n counts the data bytes and the packet check, written in base 95 with each digit plus
        // 32.
        const int n = (p.bytes[4] - 32) * 95 + (p.bytes[5] - 32);
        // The header check covers bytes 1 to 5, and the packet check covers bytes 1 through the
        // last data byte.
        EXPECT_EQ(p.bytes[6], KermitBlockCheck(p.bytes.data() + 1, 5));
        EXPECT_EQ(p.length, 7 + n + 1);
        EXPECT_EQ(p.bytes[6 + n], KermitBlockCheck(p.bytes.data() + 1, static_cast<std::size_t>(5 + n)));
        for (int i = 7; i < 6 + n; ++i) {
            std::uint8_t b = p.bytes[i];
            // "##" stands for '#' itself; any other byte after '#' is XORed with 0x40 to get the
            // original back.
            if (b == '#') {
                b = p.bytes[++i];
                if (b != '#') b ^= 0x40;
            }
            out.push_back(b);
        }
    }
    return out;
}

TEST(Kermit, DataPacketsCarryTheImageWithinTheirSize) {
    const Bytes image = flashtest::Pattern(3000);
    NLDM_FwUpdKermitSender sender;
    ASSERT_TRUE(sender.BuildPackets("fw.bin", image.data(), image.size(), nullptr));
    // No packet goes past 512 bytes, though the encoded data may reach 503, as shown below.
    for (const auto& p : sender.Packets()) EXPECT_LE(p.length, 512);
    EXPECT_EQ(DecodeData(sender.Packets()), image);

    // One plain byte, then bytes that need the prefix: the last one takes
    // the packet to 503 encoded bytes and 512 in all.
    Bytes prefixed(300, 0x00);
    prefixed[0] = 'A';
    ASSERT_TRUE(sender.BuildPackets("fw.bin", prefixed.data(), prefixed.size(), nullptr));
    // 'A' plus 251 zeros at two bytes each makes 503 encoded bytes, because the pair that crosses
    // 502 is kept whole: 7 + 503 + check + CR = 512.
    EXPECT_EQ(sender.Packets()[2].length, 512);
    EXPECT_EQ(DecodeData(sender.Packets()), prefixed);
}

TEST(Kermit, ReplyParsing) {
    const struct {
        const char* name;
        Bytes reply;
        bool parses;
        int sequence;
        char type;
        int dataLength;
    } cases[] = {
        {"Y with sequence 5", {0x01, 0x23, 0x25, 0x59, 0x43}, true, 5, 'Y', 0},
        {"wrong check", {0x01, 0x23, 0x25, 0x59, 0x44}, false, 0, 0, 0},
        {"Y with data", {0x01, 0x25, 0x20, 0x59, 0x7E, 0x2A, 0x00}, true, 0, 'Y', 2},
        {"N", {0x01, 0x23, 0x23, 0x4E, 0x00}, true, 3, 'N', 0},
        {"LEN not the length", {0x01, 0x24, 0x25, 0x59, 0x43}, false, 0, 0, 0},
        {"too short", {0x01, 0x22, 0x25, 0x59}, false, 0, 0, 0},
        {"extended length", {0x01, 0x20, 0x25, 0x59, 0x43}, false, 0, 0, 0},
    };
    for (auto c : cases) {
        // A parseable case that ends in 0x00 gets its real block check, computed over the bytes
        // from LEN up to the check, so the table need not hold it.
        if (c.parses && c.reply.back() == 0x00)
            c.reply.back() = KermitBlockCheck(c.reply.data() + 1, c.reply.size() - 2);
        int sequence = -1, dataLength = -1;
        char type = 0;
        const std::uint8_t* data = nullptr;
        // A reply parses only when LEN is its size minus two and its check matches; an extended
        // length (0x20) and a reply too short for sequence, type and check both fail.
        EXPECT_EQ(KermitParsePacket(c.reply.data(), c.reply.size(), &sequence, &type, &data, &dataLength), c.parses)
            << c.name;
        if (!c.parses) continue;
        EXPECT_EQ(sequence, c.sequence) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(dataLength, c.dataLength) << c.name;
        // data is null exactly when the reply carries no data bytes.
        EXPECT_EQ(data == nullptr, c.dataLength == 0) << c.name;
    }
}

TEST(Kermit, DumpFileHasOneLinePerPacket) {
    const std::string path = ::testing::TempDir() + "kermit_dump.txt";
    NLDM_FwUpdKermitSender sender;
    // Given a path, BuildPackets writes each packet as one line of ">> " and hex bytes, so the
    // empty image's four packets give four lines.
    ASSERT_TRUE(sender.BuildPackets("fw.bin", nullptr, 0, path.c_str()));
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[256];
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_EQ(std::string(line).substr(0, 15), ">> 01 39 20 53 ");
    int lines = 1;
    while (std::fgets(line, sizeof line, file) != nullptr) ++lines;
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(lines, 4);
}

}  // namespace
