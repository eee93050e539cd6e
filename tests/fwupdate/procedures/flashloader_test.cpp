// The pure helpers of the flash loader: frames, the package split and the
// texts.
#include <gtest/gtest.h>

#include "fwupdate/procedures/nldm_flashloader.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::Hex;

TEST(FlashFrames, RequestHeaderAndLengthField) {
    Bytes frame(nlfl::kHeaderSize + 1024);
    // The return is the frame size, ten header bytes plus the data; bytes 1 and 2 hold that size
    // plus two, big-endian, so 10 gives 0x000C and 1034 gives 0x040C.
    EXPECT_EQ(nlfl::BuildRequest(frame.data(), 0xFF, NLDM_FWUPD_TARGET_ACC, NLDM_FWUPD_SUB_ACTIVATE, 0, 0, nullptr, 0),
              10);
    EXPECT_EQ(Hex(Bytes(frame.begin(), frame.begin() + 10)), "02 00 0C FF 0F 02 01 00 00 00");

    const Bytes data = flashtest::Pattern(1024);
    EXPECT_EQ(nlfl::BuildRequest(frame.data(), 0xFF, NLDM_FWUPD_TARGET_ACC, NLDM_FWUPD_SUB_UPLOAD,
                                 NLDM_FWUPD_UPLOAD_MORE, 0, data.data(), 1024),
              1034);
    // NLDM_FWUPD_UPLOAD_MORE shows as 0x80 in byte 7, while bytes 5 and 6 carry the ACC target and
    // the upload step.
    EXPECT_EQ(Hex(Bytes(frame.begin(), frame.begin() + 10)), "02 04 0C FF 0F 02 03 80 00 00");
    EXPECT_EQ(Bytes(frame.begin() + 10, frame.end()), data);

    // The 0x0102 argument lands big-endian in bytes 8 and 9, the RFC target turns byte 5 into 03,
    // and five data bytes give a length field of 15 + 2 = 0x11.
    nlfl::BuildRequest(frame.data(), 0x00, NLDM_FWUPD_TARGET_RFC, NLDM_FWUPD_SUB_UPLOAD, 0, 0x0102, data.data(), 5);
    EXPECT_EQ(Hex(Bytes(frame.begin(), frame.begin() + 10)), "02 00 11 00 0F 03 03 00 01 02");

    // The parameter bytes follow a five-byte header, and the length field is again the frame size
    // plus two: 8 + 2 = 0x0A.
    EXPECT_EQ(Hex(nlfl::BuildRequestWithParams(0x00, {0x03, 0x01, 0x00})), "02 00 0A 00 0F 03 01 00");
}

TEST(FlashFrames, ActivateReplyFields) {
    const Bytes reply{0x02, 0x00, 0x0C, 0xFF, 0x0F, 0x00, 0x7D, 0x00, 0x0B, 0xB8, 0x12, 0x34};
    // The packet length is read big-endian from bytes 6 and 7 (0x7D00 = 32000) and the timeout
    // from bytes 8 and 9 (0x0BB8 = 3000); the trailing bytes are ignored.
    EXPECT_EQ(nlfl::ActivatePacketLength(reply.data()), 32000);
    EXPECT_EQ(nlfl::ActivateMaxTimeout(reply.data()), 3000);
}

TEST(FlashFrames, PackageSplit) {
    struct Case {
        std::size_t image;
        int packet;
        int packages;
    } cases[] = {
        {4096, 1024, 4},  // exact multiple
        {4097, 1024, 5},  // remainder: one shorter package more
        {100, 1024, 1},   // shorter than a packet
        {1000, 256, 4},   // 256, 256, 256, 232
        {600, 256, 3},   {0, 256, 0},
    };
    // PackageCount rounds image / packet up: 4097 / 1024 gives 5, 600 / 256 gives 3, and an empty
    // image needs no package.
    for (const Case& c : cases) {
        EXPECT_EQ(nlfl::PackageCount(c.image, c.packet), c.packages) << c.image << "/" << c.packet;
    }
}

TEST(FlashTexts, ByteDumpAndFlashText) {
    const Bytes bytes{0x02, 0x00, 0x0B};
    // After the prefix each byte is two hex digits and a space, so a count of zero leaves only the
    // prefix.
    EXPECT_EQ(nlfl::ByteDump(bytes.data(), 3), " - << 02 00 0B ");
    EXPECT_EQ(nlfl::ByteDump(bytes.data(), 0), " - << ");

    // Text before the first CRLF is dropped, each CRLF becomes LF, surplus CRs before a line end
    // vanish, and text with no line end yields an empty string.
    EXPECT_EQ(nlfl::JoinFlashText("\r\nline1\r\nline2\r\n"), "\nline1\nline2\n");
    EXPECT_EQ(nlfl::JoinFlashText("abc\r\ndef"), "\ndef");
    EXPECT_EQ(nlfl::JoinFlashText("a\r\r\r\nb"), "\nb");
    EXPECT_EQ(nlfl::JoinFlashText("no line end"), "");
    // Control characters of the reader's text are not shown.
    EXPECT_EQ(nlfl::JoinFlashText("\r\n\x1B[31mred\tline\x9B\x7F\r\n"), "\n?[31mred\tline??\n");
}

TEST(FlashTexts, VersionValues) {
    // Each of the three parts fills one byte, major highest, so "3.1.0" gives 0x030100; leading
    // zeros change nothing, and only two parts give 0.
    EXPECT_EQ(nlfl::VersionValue("3.0.0"), 0x030000u);
    EXPECT_EQ(nlfl::VersionValue("03.00.00"), 0x030000u);
    EXPECT_EQ(nlfl::VersionValue("3.0.1"), 0x030001u);
    EXPECT_EQ(nlfl::VersionValue("3.1.0"), 0x030100u);
    EXPECT_EQ(nlfl::VersionValue("3.0"), 0u);
    int major = -1, minor = -1;
    // Only the first two numbers come back through the pointers; the third part is ignored.
    nlfl::LeadingVersionNumbers("4.17.2", &major, &minor);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 17);
}

TEST(FlashTexts, DeviceIdAndKeys) {
    // The text is read as hex into 32 bits, so a ninth digit overflows and gives 0, as non-hex
    // text does.
    EXPECT_EQ(nlfl::DeviceIdFromText("A1B2C3"), 0x00A1B2C3u);
    EXPECT_EQ(nlfl::DeviceIdFromText("12345678"), 0x12345678u);
    EXPECT_EQ(nlfl::DeviceIdFromText("123456789"), 0u);  // more than 32 bits
    EXPECT_EQ(nlfl::DeviceIdFromText("XYZ"), 0u);
    EXPECT_EQ(nlfl::DeviceIdFromText(""), 0u);

    const std::string key32(32, 'A');
    // Type 0 takes 32 hex characters, type 1 takes 48 and type 2 takes 64; a wrong length, a
    // non-hex 'G' or type 3 fails.
    EXPECT_TRUE(nlfl::KeyMatchesType(key32, 0));
    EXPECT_FALSE(nlfl::KeyMatchesType(key32, 2));
    EXPECT_TRUE(nlfl::KeyMatchesType(std::string(48, '1'), 1));
    EXPECT_TRUE(nlfl::KeyMatchesType(std::string(64, 'f'), 2));
    EXPECT_FALSE(nlfl::KeyMatchesType(std::string(63, 'f'), 2));
    EXPECT_FALSE(nlfl::KeyMatchesType(std::string(31, 'A') + "G", 0));
    EXPECT_FALSE(nlfl::KeyMatchesType(key32, 3));
}

}  // namespace
