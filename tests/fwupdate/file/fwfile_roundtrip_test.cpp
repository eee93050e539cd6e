/*
 * Checks that firmware update files written by the fwtest generator for document versions 1 and 2
 * read back into NLDM_FwUpdBase unchanged, that the writer produces a fixed text layout and
 * refuses bad models without creating a file, that a file written by hand with its own checksums
 * reads correctly, and that a root tag moved to offset 125 is still found. Each test builds a
 * FileDesc, turns it into text with WriteFileText, saves it in a TempDir and fills a model with
 * ReadFile. ExpectModelEquals then compares the model with the FileDesc it came from.
 */
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

using namespace fwtest;

// Every optional element of the version, partitions, banks and CPU info.
FileDesc FullDesc(int version) {
    // Fills every optional field of a FileDesc of the given version. Only version 2 also gets the
    // BC version, reader revisions and reader assemblies, because WriterRefusals shows that a BC
    // version in a version 1 file is refused.
    FileDesc desc{version, MinimalInfo(version, 121), {}};
    auto& info = desc.info;
    info.readerName = "VX QDS.C2";
    info.controllerVersions = {{NLDM_CTRL_FPGA, 0x010203}, {NLDM_CTRL_RFC, 0x020A00}, {NLDM_CTRL_WLAN, 0x000001}};
    info.hasFpgaVersion = info.hasRfcVersion = info.hasWlanVersion = true;
    if (version == 2) {
        info.controllerVersions[NLDM_CTRL_BC] = 0x030000;
        info.hasBcVersion = true;
        info.readerRevisions = {1, 7};
        info.readerAssemblies = {0, 255};
    }
    info.deviceId = 0x12345678;
    info.customerId = 0xFFFFFFFF;  // written as "%d", read back as the same bits
    info.readerFunctions = 0x2000;
    info.transponderDriver = 4;
    info.region = 0;
    info.hasDeviceId = info.hasCustomerId = info.hasReaderFunctions = info.hasTransponderDriver = info.hasRegion = true;
    info.portTypes = 0x3F;
    info.hasPortTypes = true;
    info.firmwareIdentifier = "00112233445566778899";
    info.hasFirmwareIdentifier = true;
    // An empty entry and the characters & < > make the round trip cover empty elements and XML
    // escaping.
    info.optionalTexts = {"MODEL=B", "", "A & <B>"};
    info.hasOptional = true;

    // The RFC image holds the bytes of S-record text rather than raw pattern bytes.
    NLDM_FwUpdItem rfc =
        ImageItem(NLDM_CTRL_RFC, BytesOf(MakeSRecordText('3', PatternBytes(100), 0x8000, 32, 32)), "02.10.00");
    rfc.controllerSubType = 2;
    rfc.bankNumber = 1;
    rfc.bankNumberGiven = true;
    rfc.rfcReset = true;
    rfc.firmwareFileName = "rfc_bank1.s3";
    rfc.optionalInfoGiven = true;
    rfc.manufacturerId = 3;
    rfc.chipTypeId = 0x1234;
    rfc.revisionCode = 17;  // verify "0": read back as 0
    rfc.flashSize = 512;
    rfc.verifyFlashSize = true;
    // The partitions are given in the order 2 then 1, and partition 1 holds a single byte.
    NLDM_FwUpdItem acc = PartitionedItem(NLDM_CTRL_ACC, {{2, PatternBytes(40, 2)}, {1, PatternBytes(1, 3)}});
    acc.accReset = true;
    NLDM_FwUpdItem bank = ImageItem(0x60073, PatternBytes(7, 4), "01.00.07");
    NLDM_FwUpdItem tiny = ImageItem(NLDM_CTRL_KB, PatternBytes(1, 5));
    // A second RFC item with its own image and version is accepted, unlike the two keyboard items
    // that WriterRefusals expects to be refused.
    desc.controllers = {rfc, acc, bank, tiny, ImageItem(NLDM_CTRL_RFC, PatternBytes(33, 6), "02.10.01")};
    return desc;
}

// Covers both document versions, each written with CR LF and with LF line endings.
TEST(FwFileRoundTrip, BothVersionsReadBackEqual) {
    for (int version : {1, 2}) {
        for (bool crlf : {true, false}) {
            SCOPED_TRACE("version " + std::to_string(version) + (crlf ? " CR LF" : " LF"));
            TempDir dir;
            FileDesc desc = FullDesc(version);
            // A version 1 file carries no reader revision or assembly, so these flags are cleared
            // to make the expected model match what is read back.
            if (version == 1) desc.info.hasReaderRevision = desc.info.hasReaderAssembly = false;
            desc.crlf = crlf;
            const std::string path = SaveFile(dir, "full.vexa.fw.xml", WriteFileText(desc));
            NLDM_FwUpdBase model;
            // ASSERT stops this pass if the read fails, so no comparison runs against a
            // half-filled model.
            ASSERT_EQ(ReadFile(model, path, version), 0);
            ExpectModelEquals(model, desc);
            EXPECT_EQ(CheckImageChecksums(model.items), 0);
            // Reads the same file again into the same model with the last ReadFile argument false.
            // ExpectModelEquals gets the same false, so the check matches what this mode fills in.
            ASSERT_EQ(ReadFile(model, path, version, false), 0);
            ExpectModelEquals(model, desc, false);
        }
    }
}

// Pins the exact text the writer emits. CR LF is the line ending here because crlf is not set, and
// the root element of a version 2 file is NOLT.
TEST(FwFileRoundTrip, WrittenLayout) {
    FileDesc desc{2, MinimalInfo(2), {ImageItem(NLDM_CTRL_ACC, PatternBytes(7))}};
    // With optionalInfoGiven set and nothing else filled in, the revision code is written as 0
    // with verify="0".
    desc.controllers[0].optionalInfoGiven = true;
    const std::string text = WriteFileText(desc);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n\r\n\r\n<!-- ", 0), 0u);
    EXPECT_NE(text.find("-->\r\n\r\n<NOLT>\r\n<file-header>\r\n"), std::string::npos);
    EXPECT_NE(text.find("<data-length>12</data-length>\r\n<data>"), std::string::npos);  // 7 bytes, 12 characters
    EXPECT_NE(text.find("<revision-code verify=\"0\">0</revision-code>"), std::string::npos);
    EXPECT_NE(text.find("<min-tool-version>8.10</min-tool-version>"), std::string::npos);
    // In a partitioned version 1 item, the main data is written as length 0 and an empty data
    // element, with the partitions following it.
    FileDesc partitioned{1, MinimalInfo(1), {PartitionedItem(NLDM_CTRL_ACC, {{1, PatternBytes(3)}})}};
    EXPECT_NE(WriteFileText(partitioned).find("<data-length>0</data-length>\r\n<data/>\r\n<partition no=\"1\">"),
              std::string::npos);
}

TEST(FwFileRoundTrip, WriterRefusals) {
    struct Case {
        const char* name;
        FileDesc desc;
        int expected;
    };
    // Each model must be refused by SerializeOut with the expected code, and no file may appear at
    // the path: a refusal must come before anything is written. Two items of the same bank code
    // are refused in the same way as two keyboard items.
    FileDesc twoKeyboards{2, MinimalInfo(2), {ImageItem(NLDM_CTRL_KB, {1}), ImageItem(NLDM_CTRL_KB, {2})}};
    FileDesc twoBanks{2, MinimalInfo(2), {ImageItem(0x60001, {1}), ImageItem(0x60001, {2})}};
    FileDesc gpcVersion{2, MinimalInfo(2), {}};
    gpcVersion.info.controllerVersions[NLDM_CTRL_GPC] = 0x010000;
    FileDesc bcInFirst{1, MinimalInfo(1), {}};
    bcInFirst.info.controllerVersions[NLDM_CTRL_BC] = 0x010000;
    // A firmware version of 64 characters and a file name of 512 characters are both too long and
    // fail with NLDM_ERR_STRING_LENGTH.
    FileDesc longVersion{2, MinimalInfo(2), {ImageItem(NLDM_CTRL_ACC, {1}, std::string(64, '1'))}};
    FileDesc longName{2, MinimalInfo(2), {ImageItem(NLDM_CTRL_ACC, {1})}};
    longName.controllers[0].firmwareFileName = std::string(512, 'f');
    const std::vector<Case> cases = {
        {"two keyboard items", twoKeyboards, NLDM_ERR_XML_MEMORY_BANK_TYPE},
        {"a bank twice", twoBanks, NLDM_ERR_XML_MEMORY_BANK_TYPE},
        {"version of the GPC", gpcVersion, NLDM_ERR_XML_CONTROLLER_TYPE},
        {"BC version in 1.3", bcInFirst, NLDM_ERR_XML_CONTROLLER_TYPE},
        {"firmware version of 64 characters", longVersion, NLDM_ERR_STRING_LENGTH},
        {"file name of 512 characters", longName, NLDM_ERR_STRING_LENGTH},
    };
    for (const auto& c : cases) {
        TempDir dir;
        NLDM_FwUpdBase model;
        FillModel(c.desc, model);
        // The parser must match the document version, since the two versions differ in what they
        // allow, such as the BC version.
        if (c.desc.version == 1) model.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFile>(&model);
        else model.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&model);
        const std::string path = dir.File("refused.xml");
        EXPECT_EQ(model.parser->SerializeOut(path.c_str(), "", "", nullptr, 0), c.expected) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
    NLDM_FwUpdBase model;
    NLDM_XmlParser_ReaderFirmwareUpdateFileV2 parser(&model);
    // An empty output path is refused as a string length error.
    EXPECT_EQ(parser.SerializeOut("", "", "", nullptr, 0), NLDM_ERR_STRING_LENGTH);
}

// A file written by hand, with its checksums worked out apart from this code
// (settings start 0x4B1D, key "Vx7#Qm2k"): it pins the order of the keyed
// checksum.
constexpr const char* kHandWritten =
    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
    "<!-- written by hand -->\n"
    "<VEXA>\n"
    "<file-header>\n"
    "<document-type>Reader Firmware Update File</document-type>\n"
    "<document-version>1.3</document-version>\n"
    "<vendor>NOLT ELECTRONIC</vendor>\n"
    "<nldm-version>05.06.03</nldm-version>\n"
    "<comment>hand</comment>\n"
    "<checksum>5355</checksum>\n"
    "</file-header>\n"
    "<reader>\n"
    "<reader-type>43</reader-type>\n"
    "<firmware-version controller-type=\"RFC\">2.1.0</firmware-version>\n"
    "<firmware-version controller-type=\"ACC\">01.05.09</firmware-version>\n"
    "<firmware-version controller-type=\"RFC\">9.9.9</firmware-version>\n"
    "<device-id>305419896</device-id>\n"
    "<port-type>TCP</port-type>\n"
    "<port-type>USB</port-type>\n"
    "<optional>MODEL=B</optional>\n"
    "</reader>\n"
    "<controller>\n"
    "<controller-type>3</controller-type>\n"
    "<controller-sub-type>0</controller-sub-type>\n"
    "<acc-reset>1</acc-reset>\n"
    "<rfc-reset>0</rfc-reset>\n"
    "<firmware-version>02.01.00</firmware-version>\n"
    "<optional-info>\n"
    "<manufacturer-id>3</manufacturer-id>\n"
    "<chip-type-id>7</chip-type-id>\n"
    "<revision-code verify=\"0\">9</revision-code>\n"
    "<flashsize>512</flashsize>\n"
    "</optional-info>\n"
    "<checksum>56595</checksum>\n"
    "<data-length>8</data-length>\n"
    "<data>AQIDBAU=</data>\n"
    "</controller>\n"
    "</VEXA>\n";

// The hand-written file has the VEXA root and document version 1.3, so it is read as version 1,
// and its checksums must match the reader's calculation.
TEST(FwFileRoundTrip, HandWrittenFileChecksums) {
    TempDir dir;
    const std::string path = SaveFile(dir, "hand.xml", kHandWritten);
    NLDM_FwUpdBase model;
    ASSERT_EQ(ReadFile(model, path, 1), 0);
    // The two RFC entries keep only the first: 2.1.0 becomes 0x020100 under key 2, and 9.9.9 is
    // dropped. ACC 01.05.09 becomes 0x010509 under key 3.
    EXPECT_EQ(model.fileInfo.controllerVersions, (std::map<int, int>{{2, 0x020100}, {3, 0x010509}}));
    EXPECT_TRUE(model.fileInfo.hasRfcVersion && model.fileInfo.hasAccVersion);
    // Each port-type element adds its flag, so TCP and USB are OR-ed together.
    EXPECT_EQ(model.fileInfo.portTypes, NLDM_FWUPD_PORT_TCP | NLDM_FWUPD_PORT_USB);
    const auto& item = *model.items.begin()->second;
    // The 8 base64 characters AQIDBAU= decode to the five bytes 1 to 5.
    EXPECT_EQ(item.data, (Bytes{1, 2, 3, 4, 5}));
    // verify="0" clears verifyRevisionCode and stores the revision as 0 even though the text says
    // 9, while the flashsize element sets verifyFlashSize.
    EXPECT_TRUE(item.accReset && item.verifyFlashSize && !item.verifyRevisionCode);
    EXPECT_EQ(item.revisionCode, 0u);
    EXPECT_EQ(CheckImageChecksums(model.items), 0);
    ASSERT_EQ(ReadFile(model, path, 1, false), 0);
    // A read with the flag off reports dataLength as the data-length text, 8 encoded characters,
    // not the 5 decoded bytes.
    EXPECT_EQ(model.items.begin()->second->dataLength, 8u);
}

// Moves the root tag to offset 125 in the written text. Both CreateFileParser and a full read must
// still recognise the file and yield its single item, for both versions.
TEST(FwFileRoundTrip, RootTagAcrossPieceBoundaryReads) {
    for (int version : {1, 2}) {
        TempDir dir;
        FileDesc desc{version, MinimalInfo(version), {ImageItem(NLDM_CTRL_ACC, PatternBytes(30))}};
        std::string text = WriteFileText(desc);
        PlaceRootAt(text, version == 1 ? "<VEXA>" : "<NOLT>", 125);
        const std::string path = SaveFile(dir, "straddle.xml", text);
        NLDM_FwUpdBase model;
        EXPECT_EQ(model.CreateFileParser(path.c_str()), 0);
        EXPECT_EQ(ReadFile(model, path, version), 0) << version;
        EXPECT_EQ(model.items.size(), 1u);
    }
}

}  // namespace
