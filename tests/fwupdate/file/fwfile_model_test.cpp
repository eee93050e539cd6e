/*
 * Checks the model class NLDM_FwUpdBase. It covers its two CRC routines and CreateFileParser,
 * which picks a version 1 or version 2 parser from the file. It also covers how the read fills
 * controllerCodes in file order and items ordered by code, and CheckImageChecksums over whole and
 * partitioned images. Parser choice keeps the existing parser object, with its settings, when the
 * version is unchanged. It leaves the parser alone when a file is refused.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

using namespace fwtest;

TEST(FwUpdModel, CrcRoutines) {
    const auto* check = reinterpret_cast<const unsigned char*>("123456789");
    EXPECT_EQ(NLDM_FwUpdBase::CalcCrc16(check, 9, 0xFFFF), 0x6F91);
    EXPECT_EQ(NLDM_FwUpdBase::CalcCrc16(check, 9, 0), 0x2189);
    // A length of zero or a negative length returns the start value unchanged.
    EXPECT_EQ(NLDM_FwUpdBase::CalcCrc16(check, 0, 0x1234), 0x1234);
    EXPECT_EQ(NLDM_FwUpdBase::CalcCrc16(check, -5, 0x1234), 0x1234);
    std::vector<unsigned char> block(128, 0);
    // The XModem routine takes only a pointer, so it always reads a 128-byte block.
    EXPECT_EQ(NLDM_FwUpdBase::CalcCrc16XModem(block.data()), 0);
    for (int i = 0; i < 128; ++i) block[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    EXPECT_EQ(NLDM_FwUpdBase::CalcCrc16XModem(block.data()), 0xE80A);
}

TEST(FwUpdModel, ParserChoiceByVersion) {
    TempDir dir;
    FileDesc v2{2, MinimalInfo(2), {ImageItem(NLDM_CTRL_ACC, PatternBytes(10))}};
    FileDesc v1{1, MinimalInfo(1), {ImageItem(NLDM_CTRL_ACC, PatternBytes(10))}};
    const std::string second = SaveFile(dir, "v2.xml", WriteFileText(v2));
    const std::string first = SaveFile(dir, "v1.xml", WriteFileText(v1));

    NLDM_FwUpdBase model;
    ASSERT_EQ(model.CreateFileParser(second.c_str()), 0);
    auto* v2parser = dynamic_cast<NLDM_XmlParser_ReaderFirmwareUpdateFileV2*>(model.parser.get());
    ASSERT_NE(v2parser, nullptr);
    // Verification is switched off here so the next call can show whether the settings survive.
    v2parser->SetVerifyChecksum(false);
    // The same version keeps the parser object and its settings.
    ASSERT_EQ(model.CreateFileParser(second.c_str()), 0);
    EXPECT_EQ(model.parser.get(), v2parser);
    EXPECT_FALSE(v2parser->GetVerifyChecksum());
    // The other version gets a new parser with default settings.
    ASSERT_EQ(model.CreateFileParser(first.c_str()), 0);
    auto* v1parser = dynamic_cast<NLDM_XmlParser_ReaderFirmwareUpdateFile*>(model.parser.get());
    ASSERT_NE(v1parser, nullptr);
    EXPECT_TRUE(v1parser->GetVerifyChecksum());

    // Files neither version takes leave the parser alone.
    std::string text = WriteFileText(v1);
    // Versions 1.2 and 2.1, a different root and a missing file all give FILE_NOT_SUPPORTED, and
    // each leaves the version 1 parser in place.
    ReplaceFirst(text, "<document-version>1.3<", "<document-version>1.2<");
    const std::string old = SaveFile(dir, "v12.xml", text);
    text = WriteFileText(v2);
    ReplaceFirst(text, "<document-version>2.0<", "<document-version>2.1<");
    const std::string newer = SaveFile(dir, "v21.xml", text);
    text = WriteFileText(v2);
    ReplaceFirst(text, "<NOLT>", "<KOLT>");
    const std::string otherRoot = SaveFile(dir, "root.xml", text);
    for (const std::string& path : {old, newer, otherRoot, dir.File("missing.xml")}) {
        EXPECT_EQ(model.CreateFileParser(path.c_str()), NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED) << path;
        EXPECT_EQ(model.parser.get(), v1parser);
    }
}

TEST(FwUpdModel, FileOrderAndCodeOrder) {
    TempDir dir;
    FileDesc desc{2, MinimalInfo(2), {}};
    desc.controllers = {ImageItem(NLDM_CTRL_RFC, PatternBytes(8, 1), "01.00.00"),
                        ImageItem(NLDM_CTRL_FPGA, PatternBytes(8, 2)),
                        ImageItem(NLDM_CTRL_RFC, PatternBytes(8, 3), "02.00.00")};
    const std::string path = SaveFile(dir, "f.xml", WriteFileText(desc));
    NLDM_FwUpdBase model;
    ASSERT_EQ(ReadFile(model, path, 2), 0);
    // controllerCodes keeps the file order with the duplicate: RFC, FPGA, RFC.
    EXPECT_EQ(model.controllerCodes, (std::vector<int>{2, 1, 2}));
    std::vector<std::string> order;
    // Items come out ordered by code, and the two RFC items stay in file order. The FPGA item has
    // the default version from ImageItem.
    for (const auto& [code, item] : model.items) order.push_back(std::to_string(code) + ":" + item->firmwareVersion);
    EXPECT_EQ(order, (std::vector<std::string>{"1:01.02.03", "2:01.00.00", "2:02.00.00"}));
    EXPECT_EQ(CheckImageChecksums(model.items), 0);
    // One flipped bit in one image makes the whole check fail.
    model.items.find(NLDM_CTRL_FPGA)->second->data[3] ^= 1;
    EXPECT_EQ(CheckImageChecksums(model.items), NLDM_FWUPD_ERR_CHECKSUM);
}

TEST(FwUpdModel, ImageChecksumsCoverEveryPartition) {
    TempDir dir;
    FileDesc desc{2, MinimalInfo(2), {}};
    desc.controllers = {PartitionedItem(NLDM_CTRL_ACC, {{1, PatternBytes(5, 1)}, {2, PatternBytes(6, 2)}})};
    const std::string path = SaveFile(dir, "f.xml", WriteFileText(desc));
    NLDM_FwUpdBase model;
    ASSERT_EQ(ReadFile(model, path, 2), 0);
    EXPECT_EQ(CheckImageChecksums(model.items), 0);
    // A flipped bit in partition 2 is caught, so the check covers every partition and not only the
    // item's data.
    model.items.find(NLDM_CTRL_ACC)->second->partitionData.at(2)[3] ^= 1;
    EXPECT_EQ(CheckImageChecksums(model.items), NLDM_FWUPD_ERR_CHECKSUM);
}

}  // namespace
