// Reader types: the type table, geometry and names after a type is set,
// types without a row, base types and transponder type names.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::FakeHostProtocol;
using readertest::TestReader;

// library and useLibrary are declared before reader, so the reader is built with this library in
// place and SetReaderType's READERTYPE parameter can be read from library.params.
class ReaderTypes : public ::testing::Test {
protected:
    FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    TestReader reader;
};

// Each row gives the type, the expected name, the transponder option, the EEPROM and RAM parameter
// block counts, and the block size; types 140, 303 and 396 have EEPROM blocks but no RAM blocks.
TEST_F(ReaderTypes, RowsGiveNameGeometryAndOption) {
    const struct {
        unsigned int type;
        const char* name;
        int option, eepromBlocks, ramBlocks, blockSize;
    } rows[] = {
        {11, "VX ARL.K10", 0, 0, 0, 16},
        {13, "VX ARL.ANT.GPC", 0, 2, 2, 16},
        {15, "VX ARL.ANT.UPC", 0, 4, 4, 16},
        {20, "VX DX26.19", 0, 0, 0, 16},
        {33, "VX ARL.P32", 0, 8, 8, 16},
        {43, "VX ARL.W620-2", 0, 91, 91, 32},
        {44, "VX ARL.W620-1", 0, 87, 87, 32},
        {52, "VX ARL.E64", 0, 64, 64, 16},
        {80, "VX SFD.P30", 1, 16, 16, 16},
        {84, "VX SFD35.xx", 1, 64, 64, 16},
        {94, "VX ARL.W930", 0, 88, 88, 32},
        {100, "VX GWS35.xx", 1, 64, 64, 16},
        {120, "VX QDS.C1", 0, 8, 8, 16},
        {131, "VX ARL.ANT.W6/19-K2", 0, 64, 64, 16},
        {140, "VX Palmo compact", 0, 144, 0, 64},
        {303, "VX W740-1", 0, 144, 0, 64},
        {396, "VX Palmo compact vK", 0, 64, 0, 64},
        {654, "VX Runa Smart 2D-HF-BLE", 0, 64, 64, 64},
        {863, "VX GWS.X52", 0, 64, 64, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // -1 is recorded first, so a last error of 0 afterwards shows that a known type clears it.
        reader.SetLastError(-1);
        EXPECT_EQ(reader.SetReaderType(row.type), 0);
        EXPECT_EQ(reader.GetReaderType(), row.type);
        EXPECT_STREQ(reader.GetReaderName(), row.name);
        EXPECT_EQ(reader.TransponderOption(), row.option);
        EXPECT_EQ(reader.GetBlockCount(NLDM_MEM_READER_EEPROM_PARA), row.eepromBlocks);
        EXPECT_EQ(reader.GetBlockCount(NLDM_MEM_READER_RAM_PARA), row.ramBlocks);
        EXPECT_EQ(reader.GetBlockSize(NLDM_MEM_READER_EEPROM_PARA), row.blockSize);
        EXPECT_EQ(reader.GetLastError(), 0);
        // Every type, known or not, is passed to the library as a decimal string.
        EXPECT_EQ(library.params["READERTYPE"], std::to_string(row.type));
    }
    // The geometry follows each new type, also back to the smallest.
    reader.SetReaderType(140);
    reader.SetReaderType(11);
    EXPECT_EQ(reader.GetBlockSize(NLDM_MEM_READER_RAM_PARA), 16);
    EXPECT_EQ(reader.GetBlockCount(NLDM_MEM_READER_EEPROM_PARA), 0);
}

// 142, 47 and 95 appear as base types in BaseTypes, yet like 0 and 999 they have no row of their
// own.
TEST_F(ReaderTypes, TypesWithoutRowFailButAreKept) {
    for (unsigned int type : {142u, 47u, 95u, 0u, 999u}) {
        SCOPED_TRACE(type);
        // Each pass starts from type 84 with one extra name, so all five types are compared from
        // the same state.
        reader.SetReaderType(84);
        reader.Names()["Kept.Name"] = "03 03 00 00 01 00 00";
        const auto names = reader.Names();
        // An unknown type fails and is recorded, yet the type number is stored and the name
        // becomes empty.
        EXPECT_EQ(reader.SetReaderType(type), NLDM_ERR_UNKNOWN_READER_TYPE);
        EXPECT_EQ(reader.GetLastError(), NLDM_ERR_UNKNOWN_READER_TYPE);
        EXPECT_EQ(reader.GetReaderType(), type);
        EXPECT_STREQ(reader.GetReaderName(), "");
        EXPECT_EQ(reader.TransponderOption(), 0);
        // 64, 64 and 16 are the same values that type 84 set at the start of the pass.
        EXPECT_EQ(reader.GetBlockCount(NLDM_MEM_READER_EEPROM_PARA), 64);
        EXPECT_EQ(reader.GetBlockCount(NLDM_MEM_READER_RAM_PARA), 64);
        EXPECT_EQ(reader.GetBlockSize(NLDM_MEM_READER_EEPROM_PARA), 16);
        // Whatever the name table held before stays as it was.
        EXPECT_EQ(reader.Names(), names);
        EXPECT_EQ(library.params["READERTYPE"], std::to_string(type));
    }
}

TEST_F(ReaderTypes, NamespaceTableByRow) {
    // A type without names keeps the table, VX QDS.C2 empties it, and a type
    // with names puts its own in.
    reader.Names()["Some.Parameter"] = "03 03 01 00 01 00 00";
    // Type 141 has no names of its own, so the extra entry stays.
    reader.SetReaderType(141);
    EXPECT_EQ(reader.Names().size(), 1u);
    // Type 121 empties the table.
    reader.SetReaderType(121);
    EXPECT_TRUE(reader.Names().empty());
    reader.Names()["Some.Parameter"] = "03 03 01 00 01 00 00";
    // Type 94 replaces the table with its own 309 names, so the entry added before is gone.
    reader.SetReaderType(94);
    EXPECT_EQ(reader.Names().size(), 309u);
    EXPECT_EQ(reader.Names().count("Some.Parameter"), 0u);
}

TEST_F(ReaderTypes, W930VariantNamedByHardwareTypeBit) {
    const struct {
        unsigned char hardwareType;
        const char* name;
    } cases[] = {{0x00, "VX ARL.W930"}, {0x01, "VX ARL.W935"}, {0x02, "VX ARL.W930"}, {0x03, "VX ARL.W935"}};
    // Bit 0 of the hardware-type byte picks the name: 0x00 and 0x02 give W930, 0x01 and 0x03 give
    // W935.
    for (const auto& c : cases) {
        reader.SetData(NLDM_FIELD_SOFT_VERSION_HW_TYPE, c.hardwareType);
        EXPECT_EQ(reader.SetReaderType(94), 0);
        EXPECT_STREQ(reader.GetReaderName(), c.name) << int(c.hardwareType);
    }
    // The overrides: by type for the plain reader, by type and variant byte
    // for the variant; a name longer than the room is cut.
    reader.NameOverrides()[94] = "Plain";
    // A variant override is keyed by type plus the variant byte shifted into the top byte: 94 +
    // 0x03000000 for byte 0x03.
    reader.VariantNameOverrides()[94 + 0x03000000u] = "Variant three";
    reader.SetData(NLDM_FIELD_SOFT_VERSION_HW_TYPE, static_cast<unsigned char>(0x03));
    reader.SetReaderType(94);
    EXPECT_STREQ(reader.GetReaderName(), "Variant three");
    // Byte 0x01 has no variant override and the plain override is not used for it, so the built-in
    // W935 name appears.
    reader.SetData(NLDM_FIELD_SOFT_VERSION_HW_TYPE, static_cast<unsigned char>(0x01));
    reader.SetReaderType(94);
    EXPECT_STREQ(reader.GetReaderName(), "VX ARL.W935");
    // Byte 0x00 names the plain reader, so the override by type alone applies.
    reader.SetData(NLDM_FIELD_SOFT_VERSION_HW_TYPE, static_cast<unsigned char>(0x00));
    reader.SetReaderType(94);
    EXPECT_STREQ(reader.GetReaderName(), "Plain");
    // A 40-character override is cut to 31 characters.
    reader.NameOverrides()[11] = std::string(40, 'x');
    reader.SetReaderType(11);
    EXPECT_EQ(std::string(reader.GetReaderName()), std::string(31, 'x'));
}

TEST(ReaderTypeFolding, BaseTypes) {
    const struct {
        unsigned int type, base;
    } cases[] = {{303, 47},  {351, 95},  {607, 95}, {863, 95}, {398, 142},
                 {654, 142}, {142, 142}, {94, 94},  {47, 47},  {0, 0}};
    // Every pair listed equals the type's low byte: 303 is 0x12F, which gives 0x2F = 47, and 654
    // is 0x28E, which gives 0x8E = 142.
    for (const auto& c : cases) EXPECT_EQ(NLDM_ARLReader::GetBaseReaderType(c.type), c.base) << c.type;
}

TEST(TransponderTypeNames, ByLowByte) {
    // Only the low byte counts, so 0x104 names the same as 0x04; 0x02 and 0xFF give an empty
    // string.
    EXPECT_STREQ(NLDM_ARLReader::GetTransponderTypeName(0x104), "ISO 14443-A");
    EXPECT_STREQ(NLDM_ARLReader::GetTransponderTypeName(0x00), "NXP I-Code1");
    EXPECT_STREQ(NLDM_ARLReader::GetTransponderTypeName(0x10), "Innovatron (ISO 14443B')");
    EXPECT_STREQ(NLDM_ARLReader::GetTransponderTypeName(0xC2), "Barcode");
    EXPECT_STREQ(NLDM_ARLReader::GetTransponderTypeName(0x02), "");
    EXPECT_STREQ(NLDM_ARLReader::GetTransponderTypeName(0xFF), "");
}

}  // namespace
