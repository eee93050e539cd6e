/*
 * Checks the full read and the listing of version 1 and version 2 firmware update files through
 * ReadFile(model, path, version, withImages, verify). Most cases start from BaseDesc, edit its
 * text and save it to a temp directory. They cover the error code for each kind of broken file and
 * the text length limits. They also cover entity decoding in image text, a checksum worked out by
 * hand, and model and parser state after success and after failure. Further cases cover the
 * verification and load-data switches on the parser, path errors, a settings file missing a value,
 * and the legacy port code table.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/base/nldm_settings.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

using namespace fwtest;

// A file with a version requirement, a whole image of 90 bytes (120 base64
// characters) and a partitioned image.
FileDesc BaseDesc(int version) {
    FileDesc desc{version, MinimalInfo(version), {}};
    desc.info.controllerVersions[NLDM_CTRL_RFC] = 0x010000;
    desc.info.hasRfcVersion = true;
    desc.info.hasPortTypes = true;
    desc.info.portTypes = NLDM_FWUPD_PORT_SERIAL;
    // 90 bytes give 90 / 3 x 4 = 120 base64 characters, and the partitioned ACC image has
    // partitions 1 and 2.
    desc.controllers = {ImageItem(NLDM_CTRL_RFC, PatternBytes(90)),
                        PartitionedItem(NLDM_CTRL_ACC, {{1, PatternBytes(5)}, {2, PatternBytes(6)}})};
    return desc;
}

// Each broken file is read twice, because the listing skips the image bodies and can pass where
// the full read fails.
struct Broken {
    const char* name;
    int version;
    std::function<void(std::string&)> edit;
    int full;     // full read, verification on
    int listing;  // read without images
};

TEST(FwFileRead, BrokenFilesAreRefused) {
    const std::vector<Broken> cases = {
        {"no reader-type", 2, [](std::string& t) { RemoveLine(t, "<reader-type>"); }, NLDM_ERR_XML_ELEMENT_MISSING,
         NLDM_ERR_XML_ELEMENT_MISSING},
        {"version element without attribute", 2,
         [](std::string& t) { ReplaceFirst(t, " controller-type=\"RFC\"", ""); }, NLDM_ERR_XML_NO_ATTRIBUTE,
         NLDM_ERR_XML_NO_ATTRIBUTE},
        {"version element with attribute type", 1,
         [](std::string& t) { ReplaceFirst(t, "controller-type=\"RFC\"", "type=\"RFC\""); }, NLDM_ERR_XML_NO_ATTRIBUTE,
         NLDM_ERR_XML_NO_ATTRIBUTE},
        {"controller text in lower case", 2,
         [](std::string& t) { ReplaceFirst(t, "controller-type=\"RFC\"", "controller-type=\"rfc\""); },
         NLDM_ERR_XML_NO_ATTRIBUTE, NLDM_ERR_XML_NO_ATTRIBUTE},
        {"BC in a 1.3 file", 1,
         [](std::string& t) { ReplaceFirst(t, "controller-type=\"RFC\"", "controller-type=\"BC\""); },
         NLDM_ERR_XML_NO_ATTRIBUTE, NLDM_ERR_XML_NO_ATTRIBUTE},
        {"empty data of length 120", 2, [](std::string& t) { ReplaceLine(t, "<data>", "<data></data>"); },
         NLDM_ERR_XML_NO_CONTENT, 0},
        {"no data element", 1, [](std::string& t) { RemoveLine(t, "<data>"); }, NLDM_ERR_XML_ELEMENT_MISSING, 0},
        {"partition attribute id", 2, [](std::string& t) { ReplaceFirst(t, "<partition no=", "<partition id="); },
         NLDM_FWUPD_ERR_PARTITION_MISSING, NLDM_FWUPD_ERR_PARTITION_MISSING},
        {"partition without attribute", 2,
         [](std::string& t) { ReplaceFirst(t, "<partition no=\"1\">", "<partition>"); }, NLDM_ERR_XML_NO_ATTRIBUTE,
         NLDM_ERR_XML_NO_ATTRIBUTE},
        {"partition 1 twice", 1,
         [](std::string& t) { ReplaceFirst(t, "<partition no=\"2\">", "<partition no=\"1\">"); },
         NLDM_FWUPD_ERR_PARTITION_TWICE, NLDM_FWUPD_ERR_PARTITION_TWICE},
        {"partitioned without partitions", 2,
         [](std::string& t) {
             const std::size_t first = t.find("<partition");
             // Erases from the first "<partition" to the end of the last "</partition>\r\n", whose
             // 14 characters are 12 for the tag plus CR LF.
             t.erase(first, t.rfind("</partition>\r\n") + 14 - first);
         },
         NLDM_ERR_XML_ELEMENT_MISSING, NLDM_ERR_XML_ELEMENT_MISSING},
        {"no controller-sub-type", 2, [](std::string& t) { RemoveLine(t, "<controller-sub-type>"); },
         NLDM_ERR_XML_ELEMENT_MISSING, NLDM_ERR_XML_ELEMENT_MISSING},
        {"wrong metadata checksum", 2, [](std::string& t) { ReplaceLine(t, "<checksum>", "<checksum>1</checksum>"); },
         NLDM_ERR_CHECKSUM, NLDM_ERR_CHECKSUM},
        {"min-tool-version 8.11", 2, [](std::string& t) { ReplaceFirst(t, ">8.10<", ">8.11<"); },
         NLDM_FWUPD_ERR_TOOL_TOO_OLD, NLDM_FWUPD_ERR_TOOL_TOO_OLD},
        {"min-tool-version 9.0", 2, [](std::string& t) { ReplaceFirst(t, ">8.10<", ">9.0<"); },
         NLDM_FWUPD_ERR_TOOL_TOO_OLD, NLDM_FWUPD_ERR_TOOL_TOO_OLD},
        {"root VEXB", 1, [](std::string& t) { ReplaceFirst(t, "<VEXA>", "<VEXB>"); }, NLDM_ERR_XML_NO_ROOT,
         NLDM_ERR_XML_NO_ROOT},
        {"root NOLX", 2, [](std::string& t) { ReplaceFirst(t, "<NOLT>", "<NOLX>"); }, NLDM_ERR_XML_ELEMENT_MISSING,
         NLDM_ERR_XML_NO_ROOT},
        {"vendor in lower case", 2, [](std::string& t) { ReplaceFirst(t, ">NOLT ELECTRONIC<", ">nolt electronic<"); },
         NLDM_ERR_XML_FILE_TYPE, NLDM_ERR_XML_FILE_TYPE},
        {"other document type", 1, [](std::string& t) { ReplaceFirst(t, "Update File</", "Update Files</"); },
         NLDM_ERR_XML_FILE_TYPE, NLDM_ERR_XML_FILE_TYPE},
        {"document-version 1.1", 1, [](std::string& t) { ReplaceFirst(t, ">1.3<", ">1.1<"); }, NLDM_ERR_XML_DOC_VERSION,
         NLDM_ERR_XML_DOC_VERSION},
        {"document-version 2.1", 2, [](std::string& t) { ReplaceFirst(t, ">2.0<", ">2.1<"); }, NLDM_ERR_XML_DOC_VERSION,
         NLDM_ERR_XML_DOC_VERSION},
        {"no reader-assembly", 2, [](std::string& t) { RemoveLine(t, "<reader-assembly>"); },
         NLDM_ERR_XML_ELEMENT_MISSING, NLDM_ERR_XML_ELEMENT_MISSING},
        {"firmware version of 64 characters", 2,
         [](std::string& t) { ReplaceFirst(t, ">01.02.03<", ">" + std::string(64, '1') + "<"); },
         NLDM_ERR_STRING_LENGTH, NLDM_ERR_STRING_LENGTH},
        {"optional text of 512 characters", 2,
         [](std::string& t) {
             ReplaceFirst(t, "<reader-revision>",
                          "<optional>" + std::string(512, 'o') + "</optional>\n<reader-revision>");
         },
         NLDM_ERR_STRING_LENGTH, NLDM_ERR_STRING_LENGTH},
        {"no declaration", 2, [](std::string& t) { ReplaceFirst(t, "<?xml", "<?xm_"); }, NLDM_ERR_XML_NOT_XML,
         NLDM_ERR_XML_NOT_XML},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string text = WriteFileText(BaseDesc(c.version));
        c.edit(text);
        const std::string path = SaveFile(dir, "broken.xml", text);
        NLDM_FwUpdBase model;
        EXPECT_EQ(ReadFile(model, path, c.version), c.full) << c.name;
        // A failed full read leaves neither items nor controller codes.
        if (c.full != 0) {
            EXPECT_TRUE(model.items.empty()) << c.name;
            EXPECT_TRUE(model.controllerCodes.empty()) << c.name;
        }
        // The parser keeps the code of the last read, including 0 on success.
        EXPECT_EQ(model.parser->GetLastError(), c.full) << c.name;
        // The same model is read again without images, over the state left by the full read.
        EXPECT_EQ(ReadFile(model, path, c.version, false), c.listing) << c.name;
    }
}

// Texts exactly at their limit (511 characters; a firmware version of 63)
// are read in full, by the full read and by the listing; one character more
// is refused (BrokenFilesAreRefused).
TEST(FwFileRead, TextsAtTheirLimitAreRead) {
    // 511 characters is the longest text accepted; 512 is refused in the broken cases.
    const std::string longest(511, 'x');
    const struct {
        const char* name;
        int version;
        std::function<void(FileDesc&)> describe;
    } cases[] = {
        {"firmware version of 63 characters", 2,
         [](FileDesc& d) { d.controllers[0].firmwareVersion = std::string(63, '1'); }},
        {"firmware version of 63 characters, version 1.3", 1,
         [](FileDesc& d) { d.controllers[0].firmwareVersion = std::string(63, '1'); }},
        {"firmware file name of 511 characters", 2, [&](FileDesc& d) { d.controllers[0].firmwareFileName = longest; }},
        {"optional text of 511 characters", 2,
         [&](FileDesc& d) {
             d.info.optionalTexts = {longest};
             d.info.hasOptional = true;
         }},
        {"firmware identifier of 511 characters", 1,
         [&](FileDesc& d) {
             d.info.firmwareIdentifier = longest;
             d.info.hasFirmwareIdentifier = true;
         }},
        {"reader name of 511 characters", 2, [&](FileDesc& d) { d.info.readerName = longest; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileDesc desc = BaseDesc(c.version);
        c.describe(desc);
        TempDir dir;
        const std::string path = SaveFile(dir, "limit.xml", WriteFileText(desc));
        for (const bool withImages : {true, false}) {
            NLDM_FwUpdBase model;
            const int read = ReadFile(model, path, c.version, withImages);
            EXPECT_EQ(read, 0) << (withImages ? "full read" : "listing");
            // The model is compared only after a successful read, so one failure gives one
            // message.
            if (read == 0) ExpectModelEquals(model, desc, withImages);
        }
    }
}

// An image text is element text like any other: its entities are decoded
// before the base64 (the "&", "<" and blanks they leave are passed over),
// never read as the letters they are written with.
TEST(FwFileRead, EntitiesInAnImageTextAreDecodedFirst) {
    TempDir dir;
    std::string text = WriteFileText(BaseDesc(2));
    // The entities decode to "&", "<" and a blank, which base64 decoding passes over, so the image
    // stays 90 bytes and its checksum still holds.
    ReplaceFirst(text, "<data>", "<data>&amp;&lt; ");
    const std::string path = SaveFile(dir, "f.xml", text);
    NLDM_FwUpdBase model;
    ASSERT_EQ(ReadFile(model, path, 2), 0);
    const NLDM_FwUpdItem& image = *model.items.find(NLDM_CTRL_RFC)->second;
    EXPECT_EQ(image.dataSize, 90u);
    EXPECT_EQ(image.data, PatternBytes(90));
    EXPECT_EQ(CheckImageChecksums(model.items), 0);
}

// A file written by hand, its metadata checksum worked out apart from the
// code under test (from the settings file's start value and key): the
// controller's optional information with a revision code and a flash size
// to verify, both of which the checksum covers.
constexpr char kHandWrittenFile[] = R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>
<!-- written by hand -->
<NOLT>
<file-header>
<document-type>Reader Firmware Update File</document-type>
<document-version>2.0</document-version>
<min-tool-version>8.10</min-tool-version>
<vendor>NOLT ELECTRONIC</vendor>
<nldm-core-version>05.06.03</nldm-core-version>
<nldm-service-version>08.10.00</nldm-service-version>
<comment/>
<checksum>34318</checksum>
</file-header>
<reader>
<reader-type>43</reader-type>
<reader-revision>3</reader-revision>
<reader-assembly>1</reader-assembly>
</reader>
<controller>
<controller-type>3</controller-type>
<controller-sub-type>0</controller-sub-type>
<acc-reset>1</acc-reset>
<rfc-reset>0</rfc-reset>
<firmware-version>02.01.00</firmware-version>
<optional-info>
<manufacturer-id>2</manufacturer-id>
<chip-type-id>4660</chip-type-id>
<revision-code>7</revision-code>
<flashsize verify="1">512</flashsize>
</optional-info>
<checksum>25284</checksum>
<data-length>4</data-length>
<data>AQID</data>
</controller>
</NOLT>
)";

TEST(FwFileRead, HandWrittenChecksumCoversRevisionAndFlashSize) {
    TempDir dir;
    const std::string path = SaveFile(dir, "hand.xml", kHandWrittenFile);
    NLDM_FwUpdBase model;
    // Version 2 with full verification, so both the metadata checksum and the image checksum of
    // the hand-written file must match.
    ASSERT_EQ(ReadFile(model, path, 2), 0);
    ASSERT_EQ(model.items.size(), 1u);
    const NLDM_FwUpdItem& item = *model.items.begin()->second;
    EXPECT_TRUE(item.optionalInfoGiven);
    EXPECT_TRUE(item.verifyRevisionCode);
    EXPECT_EQ(item.revisionCode, 7u);
    EXPECT_TRUE(item.verifyFlashSize);
    EXPECT_EQ(item.flashSize, 512u);
    // The four characters given by data-length 4 decode to the three bytes expected here.
    EXPECT_EQ(item.data, (Bytes{1, 2, 3}));
    EXPECT_EQ(CheckImageChecksums(model.items), 0);
}

// Once read, the file's text is not kept with the parser: the images are
// all that stays of it.
TEST(FwFileRead, TheTextIsLetGoAfterTheRead) {
    TempDir dir;
    const std::string path = SaveFile(dir, "f.xml", WriteFileText(BaseDesc(2)));
    NLDM_FwUpdBase model;
    ASSERT_EQ(ReadFile(model, path, 2), 0);
    const auto* document = dynamic_cast<const NLDM_XMLBase*>(model.parser->Reader());
    ASSERT_NE(document, nullptr);
    // After the read the document holds no bytes of the file; the decoded image is all that
    // remains.
    EXPECT_TRUE(document->DocumentBytes().empty());
    EXPECT_EQ(model.items.find(NLDM_CTRL_RFC)->second->dataSize, 90u);
}

TEST(FwFileRead, FailureKeepsReaderValuesButNoItems) {
    TempDir dir;
    std::string text = WriteFileText(BaseDesc(2));
    // Removing rfc-reset breaks the controller part after the header and reader parts have been
    // read.
    RemoveLine(text, "<rfc-reset>");
    const std::string path = SaveFile(dir, "f.xml", text);
    NLDM_FwUpdBase model;
    EXPECT_EQ(ReadFile(model, path, 2), NLDM_ERR_XML_ELEMENT_MISSING);
    // Values read before the failure stay in fileInfo, but no item is kept.
    EXPECT_EQ(model.fileInfo.readerType, 43u);
    EXPECT_TRUE(model.fileInfo.hasRfcVersion);
    EXPECT_TRUE(model.items.empty());
}

TEST(FwFileRead, VerificationSwitch) {
    TempDir dir;
    std::string text = WriteFileText(BaseDesc(1));
    // device-id before reader-type is passed over, and the checksum that
    // covered it no longer matches.
    std::string moved = text;
    // A device-id line before reader-type is not read, and it changes the text the checksum
    // covers.
    ReplaceFirst(moved, "<reader-type>", "<device-id>77</device-id>\n<reader-type>");
    const std::string movedPath = SaveFile(dir, "moved.xml", moved);
    ReplaceLine(text, "<checksum>", "<checksum>-1</checksum>");
    const std::string path = SaveFile(dir, "bad.xml", text);
    NLDM_FwUpdBase model;
    // With verification off, the wrong checksum is accepted, and -1 is kept as 0xFFFFFFFF.
    EXPECT_EQ(ReadFile(model, path, 1, true, false), 0);
    EXPECT_EQ(model.items.size(), 2u);
    EXPECT_EQ(model.parser->Header().checksum, 0xFFFFFFFFu);
    // The switch stays as the last caller left it.
    EXPECT_EQ(model.parser->SerializeIn(path.c_str(), "", "", nullptr, 0), 0);
    model.parser->SetVerifyChecksum(true);
    EXPECT_EQ(model.parser->SerializeIn(path.c_str(), "", "", nullptr, 0), NLDM_ERR_CHECKSUM);
    EXPECT_EQ(ReadFile(model, movedPath, 1, true, false), 0);
    EXPECT_FALSE(model.fileInfo.hasDeviceId);
}

TEST(FwFileRead, ListingLeavesLoadDataOff) {
    TempDir dir;
    const std::string path = SaveFile(dir, "f.xml", WriteFileText(BaseDesc(2)));
    NLDM_FwUpdBase model;
    ASSERT_EQ(ReadFile(model, path, 2, false), 0);
    // The listing leaves load-data off, so a later SerializeIn reads no image until
    // SetLoadData(true) is called.
    EXPECT_FALSE(model.parser->GetLoadData());
    const auto& keys = Keys();
    const auto* key = reinterpret_cast<const unsigned char*>(keys.key.data());
    ASSERT_EQ(model.parser->SerializeIn(path.c_str(), "", "", key, 8), 0);
    EXPECT_TRUE(model.items.begin()->second->data.empty());
    model.parser->SetLoadData(true);
    ASSERT_EQ(model.parser->SerializeIn(path.c_str(), "", "", key, 8), 0);
    EXPECT_EQ(model.items.begin()->second->dataSize, 90u);
}

TEST(FwFileRead, PathsAndOpenFailures) {
    TempDir dir;
    NLDM_FwUpdBase model;
    NLDM_XmlParser_ReaderFirmwareUpdateFileV2 parser(&model);
    // An empty or null path gives STRING_LENGTH with the default last argument; with false, a null
    // path gives NULL_POINTER instead. A missing file gives OPEN_FILE either way.
    EXPECT_EQ(parser.SerializeIn("", "", "", nullptr, 0), NLDM_ERR_STRING_LENGTH);
    EXPECT_EQ(parser.SerializeIn(nullptr, "", "", nullptr, 0), NLDM_ERR_STRING_LENGTH);
    EXPECT_EQ(parser.SerializeIn(nullptr, "", "", nullptr, 0, false), NLDM_ERR_NULL_POINTER);
    const std::string missing = dir.File("missing.xml");
    EXPECT_EQ(parser.SerializeIn(missing.c_str(), "", "", nullptr, 0), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(parser.SerializeIn(missing.c_str(), "", "", nullptr, 0, false), NLDM_ERR_OPEN_FILE);
}

TEST(FwFileRead, MissingChecksumSettingNamesFileAndSetting) {
    TempDir dir;
    const std::string path = SaveFile(dir, "f.xml", WriteFileText(BaseDesc(2)));
    // The settings file has the key but no FirmwareFileChecksumStart, so the verified read fails
    // with OPEN_FILE.
    const std::string settings = SaveFile(dir, "settings.conf", "[Keys]\nFirmwareFileChecksumKey=abcdefgh\n");
    nldm::SetSettingsFilePath(settings);
    NLDM_FwUpdBase model;
    const int verified = ReadFile(model, path, 2);
    // The detail is taken before the unverified read, which runs on the same model.
    const std::string detail = static_cast<FirmwareFileParser*>(model.parser.get())->ErrorDetail();
    const int unverified = ReadFile(model, path, 2, true, false);
    // The settings path is set back to empty right after the two reads and before any check.
    nldm::SetSettingsFilePath("");
    EXPECT_EQ(verified, NLDM_ERR_OPEN_FILE);
    EXPECT_NE(detail.find("FirmwareFileChecksumStart"), std::string::npos) << detail;
    EXPECT_NE(detail.find(settings), std::string::npos) << detail;
    EXPECT_TRUE(model.items.size() == 2 && unverified == 0);
}

TEST(FwFileRead, LegacyPortCodes) {
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> codes = {
        {0x01, 0}, {0x02 | 0x10, 0}, {0x04, 2}, {0x08 | 0x20, 2}, {0x10, 1}, {0x30, 1}, {0x20, 3}, {0, 255}};
    for (const auto& [bits, code] : codes) EXPECT_EQ(LegacyPortCode(bits), code) << bits;
}

}  // namespace
