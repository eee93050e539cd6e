// The reader profile file: writing a profile, applying one to a reader of
// its type with the masked merge into the EEPROM configuration, and the
// refusals that leave the reader as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_xml_reader_profile_file.h"
#include "tests/datamodel/fake_database.h"
#include "tests/datamodel/xml/xml_test_support.h"
#include "tests/support/xml_lint.h"

namespace {

// The reader type of the fixture's container, the same value as the reader-type element of the
// profiles these tests write.
constexpr int kType = 44;

// A fresh container and profile object for each test; files go to a temporary directory.
class ProfileFile : public ::testing::Test {
protected:
    xmltest::TempDir dir;
    FakeDatabase reader;
    NLDM_XMLReaderProfileFile profile;

    void SetUp() override {
        // SetUp gives the EEPROM memory 64 blocks; most tests use blocks of 16 bytes.
        reader.UseReaderType(kType);
        reader.SetBlockCount(NLDM_MEM_READER_EEPROM_PARA, 64);
    }

    // Copies block n of the image: bytes n × size up to (n + 1) × size, e.g. n = 1 with size 16
    // gives bytes 16 to 31.
    std::vector<unsigned char> Block(int memId, int n, int size = 16) {
        const auto& image = reader.Image(memId);
        return {image.begin() + n * size, image.begin() + (n + 1) * size};
    }

    // A profile of reader type type with the given "reader" children and
    // blocks 0 .. count-1, each "CFG"n element made by block(n).
    std::string ProfileText(const std::string& readerChildren, int count, const std::string& size,
                            const std::function<std::string(int)>& block) {
        // Builds the header with document type and version, the reader section, and one array
        // named for the EEPROM parameters. The size attribute is a string, so tests can give it
        // any text.
        std::string text =
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<VEXA>\n<file-header>\n"
            "<document-type>Reader Profile File</document-type>\n"
            "<document-version>1.0</document-version>\n</file-header>\n<reader>\n" +
            readerChildren + "</reader>\n<data-array name=\"Reader EEPROM-Parameter\" blocks=\"" +
            std::to_string(count) + "\" size=\"" + size + "\">\n";
        // block(n) may return an empty string, leaving that block out of the array while the
        // blocks attribute still counts it.
        for (int n = 0; n < count; ++n) text += block(n) + "\n";
        return text + "</data-array>\n</VEXA>\n";
    }
    // Writes each profile under the same file name and returns the path to it.
    std::string Write(const std::string& text) { return dir.Write("profile.xml", text); }
};

std::string Repeat(const std::string& fragment, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += fragment;
    return text;
}

// <CFGn mask="..." b0=".." ... b15=".."/> with every mask byte m and every
// byte v.
std::string UniformBlock(int n, const std::string& m, const std::string& v) {
    // With m = "FF" the mask is 32 hex digits, one pair for each of the 16 bytes.
    std::string text = "<CFG" + std::to_string(n) + " mask=\"";
    for (int j = 0; j < 16; ++j) text += m;
    text += "\"";
    for (int j = 0; j < 16; ++j) text += " b" + std::to_string(j) + "=\"" + v + "\"";
    return text + "/>";
}

TEST_F(ProfileFile, MaskedMerge) {
    // Each byte becomes (old & ~mask) | (value & mask): 0xA5 & 0xF0 = 0xA0 and 0x3C & 0x0F = 0x0C
    // give 0xAC. A mask that is too short, too long or not hex is stored as 0 and merges nothing.
    // A value that is not one byte leaves its byte alone but keeps the mask.
    const struct {
        const char* what;
        std::string mask;        // the block's mask attribute
        std::string value;       // every byte's value
        unsigned char expected;  // each byte afterwards, from 0xA5
        unsigned char storedMask;
    } cases[] = {
        {"mask 0x0F", Repeat("0F", 16), "3C", 0xAC, 0x0F},
        {"all-zero mask", std::string(32, '0'), "3C", 0xA5, 0x00},
        {"full mask", std::string(32, 'F'), "3C", 0x3C, 0xFF},
        {"mask one byte short", std::string(30, 'F'), "3C", 0xA5, 0x00},
        {"mask one byte long", std::string(34, 'F'), "3C", 0xA5, 0x00},
        {"mask not hex", "ZZ" + std::string(30, 'F'), "3C", 0xA5, 0x00},
        {"value not one byte", std::string(32, 'F'), "3C3C", 0xA5, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 9216; ++i) reader.At(NLDM_MEM_READER_EEPROM_PARA, i) = 0xA5;
        // The mask memory starts at 0x77, so the checks show block 0 of it overwritten, even with
        // 0, and block 1 left alone.
        for (int i = 0; i < 9216; ++i) reader.At(NLDM_MEM_PROFILE_MASK, i) = 0x77;
        const std::string path = Write(ProfileText("<reader-type>44</reader-type>\n", 1, "16", [&](int n) {
            std::string text = "<CFG" + std::to_string(n) + " mask=\"" + c.mask + "\"";
            for (int j = 0; j < 16; ++j) text += " b" + std::to_string(j) + "=\"" + c.value + "\"";
            return text + "/>";
        }));
        ASSERT_EQ(profile.SerializeIn(&reader, path.c_str()), 0);
        EXPECT_EQ(Block(NLDM_MEM_READER_EEPROM_PARA, 0), std::vector<unsigned char>(16, c.expected));
        // The mask read from the file is kept in the profile mask memory.
        EXPECT_EQ(Block(NLDM_MEM_PROFILE_MASK, 0), std::vector<unsigned char>(16, c.storedMask));
        // No state byte is set outside the merge, no other block touched.
        EXPECT_EQ(Block(NLDM_MEM_READER_EEPROM_PARA, 1), std::vector<unsigned char>(16, 0xA5));
        EXPECT_EQ(Block(NLDM_MEM_PROFILE_MASK, 1), std::vector<unsigned char>(16, 0x77));
    }
}

TEST_F(ProfileFile, WrittenProfileAppliesToAReaderOfItsType) {
    for (int i = 0; i < 9216; ++i) {
        reader.At(NLDM_MEM_READER_EEPROM_PARA, i) = static_cast<unsigned char>(i * 7);
        // The masks repeat FF, 0F, 00; block 63 starts at byte 1008, and 1008 % 3 = 0, so its mask
        // begins with FF as the search below expects.
        reader.At(NLDM_MEM_PROFILE_MASK, i) = static_cast<unsigned char>(i % 3 == 0 ? 0xFF : i % 3 == 1 ? 0x0F : 0);
    }
    // The last byte of block 63 is 0, to show that the profile writer keeps a state byte of 0
    // rather than writing it as 03.
    reader.At(NLDM_MEM_READER_EEPROM_PARA, 63 * 16 + 15) = 0;
    NLDM_ProfileReaderInfo& info = profile.ReaderInfo();
    info.cfgReset = 1;
    info.rfcVersionPresent = 1;
    // A version is packed as major << 16 | minor << 8 | build, here 3.0.12, read back as 0x03000C.
    info.firmwareVersions[NLDM_PROFILE_CTRL_RFC] = 3 << 16 | 0 << 8 | 12;
    info.accVersionPresent = 1;  // no ACC entry in the map: not written
    info.customerIdPresent = 1;
    // The customer id is written as 0x with eight hex digits.
    info.customerId = 0x0000ABCD;
    info.frequencyPresent = 1;
    info.frequency = -5;
    profile.SetComment(L"site A");
    const std::string path = dir.Path("written.xml");
    ASSERT_EQ(profile.SerializeOut(&reader, path.c_str()), 0);
    const std::string text = xmltest::ReadBytes(path);
    for (const char* fragment :
         {"<cfg-reset>1</cfg-reset>", "<firmware-version controller-type=\"RFC\">3.0.12<",
          "<customer-id>0x0000ABCD</customer-id>", "<frequency>-5</frequency>", "<comment>site A</comment>",
          "<reader-type>44</reader-type>", "<CFG63 mask=\"FF0F00FF0F00FF0F00FF0F00FF0F00FF\" b0="})
        EXPECT_NE(text.find(fragment), std::string::npos) << fragment;
    // A state byte of 0 is written as it is.
    EXPECT_NE(text.find("b15=\"00\"/>", text.find("<CFG63 ")), std::string::npos);
    EXPECT_EQ(text.find("controller-type=\"ACC\""), std::string::npos);

    FakeDatabase other;
    other.UseReaderType(kType);
    // A second reader of the same type, with every byte 0x5A, receives the written profile.
    for (int i = 0; i < 9216; ++i) other.At(NLDM_MEM_READER_EEPROM_PARA, i) = 0x5A;
    NLDM_XMLReaderProfileFile read;
    ASSERT_EQ(read.SerializeIn(&other, path.c_str()), 0);
    // Checks the first 64 blocks of 16 bytes: each byte is the masked merge of 0x5A with the
    // written value, and the mask is copied as it was written.
    for (int i = 0; i < 64 * 16; ++i) {
        const unsigned char m = reader.Image(NLDM_MEM_PROFILE_MASK)[i];
        const unsigned char expected = (0x5A & ~m) | (reader.Image(NLDM_MEM_READER_EEPROM_PARA)[i] & m);
        ASSERT_EQ(other.Image(NLDM_MEM_READER_EEPROM_PARA)[i], expected) << i;
        ASSERT_EQ(other.Image(NLDM_MEM_PROFILE_MASK)[i], m) << i;
    }
    const NLDM_ProfileReaderInfo& got = read.ReaderInfo();
    EXPECT_EQ(got.cfgReset, 1);
    EXPECT_EQ(got.rfcVersionPresent, 1);
    EXPECT_EQ(got.firmwareVersions.at(NLDM_PROFILE_CTRL_RFC), 0x03000Cu);
    // Set for writing, but with no ACC version in the map no element was written, so nothing is
    // read back.
    EXPECT_EQ(got.accVersionPresent, 0);
    EXPECT_EQ(got.customerId, 0x0000ABCDu);
    EXPECT_EQ(got.frequency, -5);
    // Never set before writing, so nothing was written and the flag stays 0 after reading.
    EXPECT_EQ(got.readerFunctionsPresent, 0);
    EXPECT_EQ(read.Comment(), L"site A");
}

// Each row adds one element after the reader type. Refused: cfg-reset 01 or 2, a version part of
// 256 or with two parts, a customer id past 32 bits, a frequency of 2^31 or not a number.
TEST_F(ProfileFile, ReaderValues) {
    const struct {
        const char* element;
        bool set;
    } cases[] = {
        {"<cfg-reset>01</cfg-reset>", false},
        {"<cfg-reset>2</cfg-reset>", false},
        {"<firmware-version controller-type=\"ACC\">1.256.0</firmware-version>", false},
        {"<firmware-version controller-type=\"ACC\">1.2</firmware-version>", false},
        {"<firmware-version controller-type=\"ACC\">1.2.3</firmware-version>", true},
        {"<customer-id>0x1FFFFFFFF</customer-id>", false},
        {"<customer-id>ffffffff</customer-id>", true},
        {"<frequency>2147483648</frequency>", false},
        {"<frequency>x</frequency>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string path = Write(ProfileText("<reader-type>44</reader-type>\n" + std::string(c.element) + "\n", 1,
                                                   "16", [](int n) { return UniformBlock(n, "00", "00"); }));
        ASSERT_EQ(profile.SerializeIn(&reader, path.c_str()), 0);
        const NLDM_ProfileReaderInfo& info = profile.ReaderInfo();
        // Counts the values taken: exactly one for an accepted row, none for a refused one. The
        // object is reused, so a 0 right after an accepted row shows each read drops the previous
        // values.
        EXPECT_EQ(info.cfgReset + info.accVersionPresent + info.customerIdPresent + info.frequencyPresent,
                  c.set ? 1 : 0);
    }
}

// Each row changes the reader section; 4294967340 is 2^32 + 44, so a 32-bit truncation would give
// the fixture's type, yet it is refused. The empty type and the one of 62 + 2 = 64 characters fail
// for their content.
TEST_F(ProfileFile, RefusedProfilesChangeNothing) {
    const auto anyBlock = [](int n) { return UniformBlock(n, "FF", "3C"); };
    const struct {
        const char* what;
        std::string readerChildren;
        int result;
    } cases[] = {
        {"profile of type 94", "<reader-type>94</reader-type>\n", NLDM_ERR_WRONG_READER_TYPE},
        {"no reader type", "<reader-name>X</reader-name>\n", NLDM_ERR_WRONG_READER_TYPE},
        {"type not a number", "<reader-type>forty-four</reader-type>\n", NLDM_ERR_WRONG_READER_TYPE},
        {"type beyond 32 bits", "<reader-type>4294967340</reader-type>\n", NLDM_ERR_WRONG_READER_TYPE},
        {"empty type", "<reader-type></reader-type>\n", NLDM_ERR_XML_NO_CONTENT},
        {"type of 64 characters", "<reader-type>" + std::string(62, '0') + "44</reader-type>\n",
         NLDM_ERR_XML_NO_CONTENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 9216; ++i) reader.At(NLDM_MEM_READER_EEPROM_PARA, i) = 0xA5;
        // Set before the read; the checks below show a refused file leaves it set.
        profile.ReaderInfo().customerIdPresent = 1;
        // A cfg-reset of 1 follows the type, so a read that took it would leave cfgReset 1, not 0.
        const std::string path = Write(ProfileText(c.readerChildren + "<cfg-reset>1</cfg-reset>\n", 1, "16", anyBlock));
        EXPECT_EQ(profile.SerializeIn(&reader, path.c_str()), c.result);
        EXPECT_EQ(profile.GetLastError(), c.result);
        EXPECT_EQ(Block(NLDM_MEM_READER_EEPROM_PARA, 0), std::vector<unsigned char>(16, 0xA5));
        // The mask memory of block 0 is expected to be still 0.
        EXPECT_EQ(Block(NLDM_MEM_PROFILE_MASK, 0), std::vector<unsigned char>(16, 0));
        // The values of the last profile read stay.
        EXPECT_EQ(profile.ReaderInfo().customerIdPresent, 1);
        EXPECT_EQ(profile.ReaderInfo().cfgReset, 0);
    }
}

TEST_F(ProfileFile, MissingBlockStopsWithTheBlocksBeforeApplied) {
    const struct {
        int missing;
        int result;
    } cases[] = {
        // The search for block 5 meets the start tag of block 50 first.
        {5, NLDM_ERR_XML_NOT_WELL_FORMED},
        {63, NLDM_ERR_XML_ELEMENT_MISSING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        for (int i = 0; i < 9216; ++i) reader.At(NLDM_MEM_READER_EEPROM_PARA, i) = 0xA5;
        // The missing block is left out of the text while the array still declares 64 blocks.
        const std::string path = Write(ProfileText("<reader-type>44</reader-type>\n", 64, "16", [&](int n) {
            return n == c.missing ? std::string() : UniformBlock(n, "FF", "3C");
        }));
        EXPECT_EQ(profile.SerializeIn(&reader, path.c_str()), c.result);
        // Blocks before the missing one are merged with the full mask to 0x3C; the missing block
        // and all after it keep 0xA5.
        for (int n = 0; n < 64; ++n)
            EXPECT_EQ(Block(NLDM_MEM_READER_EEPROM_PARA, n)[0], n < c.missing ? 0x3C : 0xA5) << n;
    }
}

TEST_F(ProfileFile, SixtyFourByteBlocksAreWrittenButNotRead) {
    // Configuration blocks of 64 bytes, 144 of them, are written without error.
    reader.UseConfigBlockSize(64);
    reader.SetBlockCount(NLDM_MEM_READER_EEPROM_PARA, 144);
    const std::string path = dir.Path("big.xml");
    ASSERT_EQ(profile.SerializeOut(&reader, path.c_str()), 0);
    EXPECT_EQ(profile.SerializeIn(&reader, path.c_str()), NLDM_ERR_PARAMETER);
    // The refusal is also kept as the container's last error.
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_PARAMETER);
}

TEST_F(ProfileFile, FileLevelRefusals) {
    // A valid profile that each row alters in one place.
    const std::string good =
        ProfileText("<reader-type>44</reader-type>\n", 1, "16", [](int n) { return UniformBlock(n, "FF", "3C"); });
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        // The replaced text must occur in good; find returning npos would make replace throw.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        int result;
    } cases[] = {
        {"not a profile", replaced("Reader Profile File", "Reader Configuration File"), NLDM_ERR_XML_FILE_TYPE},
        {"another version", replaced("<document-version>1.0", "<document-version>1.1"), NLDM_ERR_XML_DOC_VERSION},
        {"no reader element", replaced("<reader>", "<readers>"), NLDM_ERR_XML_NOT_WELL_FORMED},
        {"no data array", replaced("data-array name", "data-array title"), NLDM_ERR_XML_NO_ATTRIBUTE},
        {"not XML", "VEXA", NLDM_ERR_XML_NOT_XML},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.text);
        EXPECT_EQ(profile.SerializeIn(&reader, path.c_str()), c.result);
        // After each refusal the profile object holds no document tree.
        EXPECT_EQ(profile.RootCount(), 0u);
    }
    EXPECT_EQ(profile.SerializeIn(&reader, dir.Path("missing.xml").c_str()), NLDM_ERR_OPEN_FILE);
    // A null container or a null path is refused before any file is opened.
    EXPECT_EQ(profile.SerializeIn(nullptr, "x"), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(profile.SerializeOut(&reader, nullptr), NLDM_ERR_NULL_POINTER);
    // Writing needs blocks to write; the tree is not left behind.
    reader.SetBlockCount(NLDM_MEM_READER_EEPROM_PARA, 0);
    EXPECT_EQ(profile.SerializeOut(&reader, dir.Path("none.xml").c_str()), NLDM_ERR_PARAMETER);
    EXPECT_EQ(profile.RootCount(), 0u);
}

TEST_F(ProfileFile, WrittenFileIsWellFormed) {
    // 0x010203 is written as version 1.2.3; the comment's & and < must be escaped for the file to
    // pass the check.
    profile.ReaderInfo().rfcVersionPresent = 1;
    profile.ReaderInfo().firmwareVersions[NLDM_PROFILE_CTRL_RFC] = 0x010203;
    profile.SetComment(L"a & b <c>");
    const std::string path = dir.Path("lint.xml");
    ASSERT_EQ(profile.SerializeOut(&reader, path.c_str()), 0);
    EXPECT_WELL_FORMED_XML(path);
}

}  // namespace
