// Memory images of the data container as data arrays: writing, reading back,
// and the reading rules for arrays that the writer would not produce.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml/xml_text.h"
#include "tests/datamodel/fake_database.h"

namespace {

// A document whose root receives what is written or read.
struct Doc {
    // The document that owns root; tests hand root to SerializeOut/SerializeIn as the parent under
    // which arrays are written or searched for.
    NLDM_XMLBase xml;
    NLDM_XMLElement* root = nullptr;

    // Creates the VEXA element and adds it at the top of the document (null parent), so even an
    // empty Doc has a parent for the writer.
    Doc() {
        root = xml.CreateElement(L"VEXA", true, false);
        xml.AddChild(nullptr, NLDM_XMLElementPtr(root));
    }
    // Wraps body in the same VEXA element as the default constructor; the document API takes wide
    // text, so the narrow body is widened first.
    explicit Doc(const std::string& body) : Doc() { xml.SetDocumentText(nldm::Widen("<VEXA>\n" + body + "</VEXA>\n")); }
    // Narrows the document text so tests can compare it with plain string literals.
    std::string Text() {
        std::wstring text;
        xml.GetDocumentText(text);
        return nldm::Narrow(text);
    }
};

// A fixed seed gives every run the same bytes, and seeding with memId gives each memory different
// ones; the & 0xFF keeps one byte of each 32-bit draw.
void Fill(FakeDatabase& db, int memId, unsigned seed) {
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < db.Length(memId); ++i) db.At(memId, static_cast<int>(i)) = random() & 0xFF;
}

// Writes memId of from, reads it into a fresh container with the same
// geometry and returns that container's image.
std::vector<unsigned char> RoundTrip(FakeDatabase& from, int memId, FakeDatabase& to) {
    // The written document is turned into text and parsed again into a second document, so reading
    // goes through the text form. EXPECT rather than ASSERT lets the image still be returned and
    // compared when a step fails.
    Doc written;
    EXPECT_EQ(from.SerializeOut(memId, &written.xml, written.root), 0);
    Doc read;
    read.xml.SetDocumentText(nldm::Widen(written.Text()));
    EXPECT_EQ(to.SerializeIn(memId, &read.xml, read.root), 0);
    return to.Image(memId);
}

TEST(MemoryImageXml, EveryMemoryKindRoundTrips) {
    // One row per memory layout; the same memory may appear twice with a different configuration
    // block size, which changes the block size and count the array uses.
    const struct {
        int memId;
        int length;      // 0: as the reader object sizes it
        int blocks;      // 0: the default count
        int size;        // block size the array uses
        int firstBlock;  // blocks before it are not written
        bool stateByte;  // the last byte of a block is a state byte
        int configSize;  // configuration block size of the container
    } cases[] = {
        {NLDM_MEM_READER_EEPROM_PARA, 0, 64, 16, 0, true, 16},  {NLDM_MEM_READER_RAM_PARA, 0, 288, 32, 0, true, 32},
        {NLDM_MEM_READER_EEPROM_PARA, 0, 144, 64, 0, true, 64}, {NLDM_MEM_ACC_EEPROM_PARA, 0, 128, 32, 64, true, 16},
        {NLDM_MEM_ACC_RAM_PARA, 0, 128, 32, 64, true, 16},      {NLDM_MEM_TMP_PROTOCOL_DATA, 0, 128, 32, 0, false, 16},
        {NLDM_MEM_TMP_MULTIJOB_DATA, 64, 4, 16, 0, false, 16},  {NLDM_MEM_TRANSPONDER_SNR, 48, 3, 16, 0, false, 16},
        {NLDM_MEM_TRANSPONDER_PUBLIC, 40, 10, 4, 0, false, 16}, {NLDM_MEM_TRANSPONDER_SECRET, 32, 2, 16, 0, false, 16},
        {NLDM_MEM_TRANSPONDER_CONFIG, 32, 2, 16, 0, false, 16}, {NLDM_MEM_TRANSPONDER_DATE, 16, 1, 16, 0, false, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "memory " << c.memId << " size " << c.size);
        FakeDatabase from, to;
        // Both containers get the same length, block count and configuration block size, so the
        // reader finds the geometry the writer used.
        for (FakeDatabase* db : {&from, &to}) {
            if (c.length) db->Resize(c.memId, c.length);
            db->SetBlockCount(c.memId, c.blocks);
            db->UseConfigBlockSize(c.configSize);
        }
        Fill(from, c.memId, static_cast<unsigned>(c.memId));
        // One block ends in 0, which is written as "03".
        from.At(c.memId, (c.firstBlock + 1) * c.size - 1) = 0;

        const std::vector<unsigned char> got = RoundTrip(from, c.memId, to);
        // Starts at 0 everywhere: blocks before firstBlock and bytes past blocks × size are
        // expected to stay 0 in to, since nothing is read for them.
        std::vector<unsigned char> expected(from.Length(c.memId), 0);
        for (int n = c.firstBlock; n < c.blocks; ++n) {
            for (int j = 0; j < c.size; ++j) {
                const int pos = n * c.size + j;
                expected[pos] = from.Image(c.memId)[pos];
                // With a state byte every block's last byte comes back as 0x03; without one only a
                // last byte of 0 does. For the protocol-data row the zeroed byte 31 is expected as
                // 0x03, while the other blocks keep their random last bytes.
                if (j == c.size - 1 && (c.stateByte || expected[pos] == 0)) expected[pos] = 0x03;
            }
        }
        EXPECT_EQ(got, expected);
    }
}

// Shapes the public transponder memory as 8 bytes in 2 blocks of 4, so the whole written text can
// be compared.
TEST(MemoryImageXml, WrittenLayout) {
    FakeDatabase db;
    db.Resize(NLDM_MEM_TRANSPONDER_PUBLIC, 8);
    db.SetBlockCount(NLDM_MEM_TRANSPONDER_PUBLIC, 2);
    // Bytes 2 and 3 are both 0, but only byte 3 ends a block; byte 7 ends a block but is not 0 and
    // stays 7F.
    const unsigned char bytes[] = {0x01, 0xAB, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F};
    for (int i = 0; i < 8; ++i) db.At(NLDM_MEM_TRANSPONDER_PUBLIC, i) = bytes[i];
    Doc doc;
    ASSERT_EQ(db.SerializeOut(NLDM_MEM_TRANSPONDER_PUBLIC, &doc.xml, doc.root), 0);
    // Only a block's last byte of 0 becomes "03", also outside the
    // configuration memories.
    EXPECT_EQ(doc.Text(),
              "<VEXA>\n"
              "<data-array name=\"Transponder Public Memory\" blocks=\"2\" size=\"4\">\n"
              "<data0 b0=\"01\" b1=\"AB\" b2=\"00\" b3=\"03\"/>\n"
              "<data1 b0=\"00\" b1=\"00\" b2=\"00\" b3=\"7F\"/>\n"
              "</data-array>\n"
              "</VEXA>\n");

    // The ACC memories start at block 64 but name the whole count.
    Doc acc;
    // 128 blocks of 32 bytes, of which only blocks 64 to 127 are written, each as a CFG element.
    db.SetBlockCount(NLDM_MEM_ACC_EEPROM_PARA, 128);
    ASSERT_EQ(db.SerializeOut(NLDM_MEM_ACC_EEPROM_PARA, &acc.xml, acc.root), 0);
    const std::string text = acc.Text();
    EXPECT_NE(text.find("name=\"Reader EEPROM-Parameter for ACC\" blocks=\"128\" size=\"32\">\n<CFG64 b0="),
              std::string::npos);
    EXPECT_EQ(text.find("<CFG63 "), std::string::npos);
    EXPECT_NE(text.find("<CFG127 "), std::string::npos);
}

TEST(MemoryImageXml, WritingRefusals) {
    FakeDatabase db;
    Doc doc;
    EXPECT_EQ(db.SerializeOut(NLDM_MEM_READER_EEPROM_PARA, &doc.xml, nullptr), NLDM_ERR_NULL_POINTER);
    // 7 and the profile mask memory are both refused as parameters.
    for (int memId : {7, static_cast<int>(NLDM_MEM_PROFILE_MASK)})
        EXPECT_EQ(db.SerializeOut(memId, &doc.xml, doc.root), NLDM_ERR_PARAMETER);

    // Memory 4 without RAM blocks is left out without an error; any other
    // memory without blocks, or one too short for them, is refused.
    db.SetBlockCount(NLDM_MEM_READER_RAM_PARA, 0);
    // Memory 4 (reader RAM parameters) with no blocks returns 0 but adds no array.
    EXPECT_EQ(db.SerializeOut(NLDM_MEM_READER_RAM_PARA, &doc.xml, doc.root), 0);
    db.SetBlockCount(NLDM_MEM_TMP_PROTOCOL_DATA, 0);
    EXPECT_EQ(db.SerializeOut(NLDM_MEM_TMP_PROTOCOL_DATA, &doc.xml, doc.root), NLDM_ERR_PARAMETER);
    db.SetBlockCount(NLDM_MEM_TRANSPONDER_SNR, 1);
    EXPECT_EQ(db.SerializeOut(NLDM_MEM_TRANSPONDER_SNR, &doc.xml, doc.root), NLDM_ERR_PARAMETER);
    // The refusal is also kept as the container's last error.
    EXPECT_EQ(db.GetLastError(), NLDM_ERR_PARAMETER);
    // Covers every call above, including the one that returned 0: none of them left an element
    // below the root.
    EXPECT_TRUE(doc.root->children.empty());
}

// Reading arrays the writer does not produce: each case reads memory 3
// (block size 16 in the file) of a container whose bytes are all 0x55.
TEST(MemoryImageXml, ReadingRules) {
    // A block 1 element, put after other content where the cases need a second block.
    const std::string block1 = R"(<CFG1 b0="11" b1="22"/>)";
    // Notable rows: attributes in the order size then blocks, or no size, return 0 and read
    // nothing. A blocks value of 0, negative or not a number fails with NLDM_ERR_XML_NO_ATTRIBUTE.
    // 577 blocks of 16 are 9232 bytes, 16 past the 9216 filled.
    const struct {
        // The array-of-another-name row fails with NLDM_ERR_XML_NO_ATTRIBUTE but leaves the last
        // error at 0. An attribute not named for its position (b2 in second place) is skipped,
        // leaving bytes 1 and 2 as they were.
        const char* what;
        // Of the values that do not convert, G1, 1, ABC and the empty one keep their bytes, while
        // " 4-2 " is expected to give 0x42. Lower-case hex such as b2 is read as 0xB2.
        std::string body;
        // The value SerializeIn returns; the byte checks apply whatever it is.
        int result;
        int lastError;                           // of the container, when the read fails
        std::vector<std::pair<int, int>> bytes;  // position, value afterwards
    } cases[] = {
        {"state byte read as 0x03",
         R"(<data-array name="Reader EEPROM-Parameter" blocks="1" size="16">
<CFG0 b0="A1" b1="b2" b2="03" b3="04" b4="05" b5="06" b6="07" b7="08" b8="09" b9="0A" b10="0B" b11="0C" b12="0D" b13="0E" b14="0F" b15="00"/>
</data-array>
)",
         0,
         0,
         {{0, 0xA1}, {1, 0xB2}, {13, 0x0E}, {15, 0x03}, {16, 0x55}}},
        {"no blocks attribute: nothing read",
         "<data-array name=\"Reader EEPROM-Parameter\" size=\"16\" blocks=\"1\">\n<CFG0 b0=\"11\"/>\n</data-array>\n",
         0,
         0,
         {{0, 0x55}}},
        {"no size attribute: nothing read",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"1000000000\">\n<CFG0 b0=\"11\"/>\n</data-array>\n",
         0,
         0,
         {{0, 0x55}}},
        {"size 8",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"1\" size=\"8\">\n</data-array>\n",
         NLDM_ERR_PARAMETER,
         NLDM_ERR_PARAMETER,
         {}},
        {"blocks 0",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"0\" size=\"16\">\n</data-array>\n",
         NLDM_ERR_XML_NO_ATTRIBUTE,
         NLDM_ERR_XML_NO_ATTRIBUTE,
         {}},
        {"blocks not a number",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"x\" size=\"16\">\n</data-array>\n",
         NLDM_ERR_XML_NO_ATTRIBUTE,
         NLDM_ERR_XML_NO_ATTRIBUTE,
         {}},
        {"blocks negative",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"-3\" size=\"16\">\n</data-array>\n",
         NLDM_ERR_XML_NO_ATTRIBUTE,
         NLDM_ERR_XML_NO_ATTRIBUTE,
         {}},
        {"one block more than the image",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"577\" size=\"16\">\n" + block1 + "\n</data-array>\n",
         NLDM_ERR_PARAMETER,
         NLDM_ERR_PARAMETER,
         {{16, 0x55}}},
        // 2^30 blocks of 4 bytes wrap to 0 in 32-bit arithmetic.
        {"blocks x size wraps",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"1073741824\" size=\"4\">\n" + block1 +
             "\n</data-array>\n",
         NLDM_ERR_PARAMETER,
         NLDM_ERR_PARAMETER,
         {{4, 0x55}}},
        {"blocks beyond 64 bits",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"99999999999999999999999\" "
         "size=\"16\">\n</data-array>\n",
         NLDM_ERR_PARAMETER,
         NLDM_ERR_PARAMETER,
         {}},
        {"no array of that name",
         "<data-array name=\"Reader RAM-Parameter\" blocks=\"1\" size=\"16\">\n</data-array>\n",
         NLDM_ERR_XML_NO_ATTRIBUTE,
         0,
         {}},
        {"attributes by position: b2 at index 1",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"1\" size=\"16\">\n<CFG0 b0=\"11\" b2=\"22\"/>\n"
         "</data-array>\n",
         0,
         0,
         {{0, 0x11}, {1, 0x55}, {2, 0x55}}},
        {"block without attributes",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"2\" size=\"16\">\n<CFG0 b0=\"11\"/>\n<CFG1/>\n"
         "</data-array>\n",
         0,
         0,
         {{0, 0x11}, {16, 0x55}, {31, 0x55}}},
        {"block 10 before block 1 hides it",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"11\" size=\"16\">\n<CFG10 b0=\"AA\"/>\n" + block1 +
             "\n</data-array>\n",
         0,
         0,
         {{160, 0xAA}, {16, 0x55}}},
        {"values that do not convert keep their byte",
         "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"1\" size=\"16\">\n"
         "<CFG0 b0=\"G1\" b1=\"1\" b2=\"ABC\" b3=\"\" b4=\" 4-2 \"/>\n</data-array>\n",
         0,
         0,
         {{0, 0x55}, {1, 0x55}, {2, 0x55}, {3, 0x55}, {4, 0x42}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDatabase db;
        // Fills 9216 bytes with 0x55, so any byte the read does not touch is recognised as 0x55.
        for (int i = 0; i < 9216; ++i) db.At(NLDM_MEM_READER_EEPROM_PARA, i) = 0x55;
        Doc doc(c.body);
        EXPECT_EQ(db.SerializeIn(NLDM_MEM_READER_EEPROM_PARA, &doc.xml, doc.root), c.result);
        // A failed read is checked twice more: the container's last error, and that the document
        // keeps no array below the root.
        if (c.result != 0) {
            EXPECT_EQ(db.GetLastError(), c.lastError);
            // The array found is freed, not hung in.
            EXPECT_TRUE(doc.root->children.empty());
        }
        // Only the listed positions are checked; rows with an empty list check just the result.
        for (const auto& [pos, value] : c.bytes) EXPECT_EQ(db.At(NLDM_MEM_READER_EEPROM_PARA, pos), value) << pos;
    }
}

TEST(MemoryImageXml, ReadsTheArrayOfItsMemoryWhereverItStands) {
    // Two arrays in one document, the EEPROM one first; each memory finds its array by name,
    // whatever its place.
    Doc doc(
        "<data-array name=\"Reader EEPROM-Parameter\" blocks=\"1\" size=\"4\">\n<CFG0 b0=\"01\"/>\n</data-array>\n"
        "<data-array name=\"Reader RAM-Parameter\" blocks=\"1\" size=\"4\">\n<CFG0 b0=\"02\"/>\n</data-array>\n");
    FakeDatabase db;
    ASSERT_EQ(db.SerializeIn(NLDM_MEM_READER_EEPROM_PARA, &doc.xml, doc.root), 0);
    ASSERT_EQ(db.SerializeIn(NLDM_MEM_READER_RAM_PARA, &doc.xml, doc.root), 0);
    EXPECT_EQ(db.At(NLDM_MEM_READER_EEPROM_PARA, 0), 0x01);
    EXPECT_EQ(db.At(NLDM_MEM_READER_RAM_PARA, 0), 0x02);
    // The arrays and their blocks hang below the caller's parent.
    ASSERT_EQ(doc.root->children.size(), 2u);
    // children[1] is the RAM array, holding its one CFG0 block.
    EXPECT_EQ(doc.root->children[1]->children.size(), 1u);

    // A null parent is refused before any search, and the profile mask memory cannot be read as an
    // array.
    EXPECT_EQ(db.SerializeIn(NLDM_MEM_READER_EEPROM_PARA, &doc.xml, nullptr), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(db.SerializeIn(NLDM_MEM_PROFILE_MASK, &doc.xml, doc.root), NLDM_ERR_PARAMETER);
}

}  // namespace
