// Summary bits of the configuration that some reader types recompute after
// one of their source bits was written.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/nldm_reader_types.h"
#include "tests/datamodel/fake_database.h"

namespace {

constexpr int kEeprom = NLDM_MEM_READER_EEPROM_PARA;
constexpr int kRam = NLDM_MEM_READER_RAM_PARA;

std::unique_ptr<FakeDatabase> Reader(std::uint32_t type, int blockSize) {
    auto db = std::make_unique<FakeDatabase>();
    db->UseReaderType(type);
    db->UseConfigBlockSize(blockSize);
    return db;
}

TEST(DependentBits, TransponderSummaryBitOfType44) {
    auto db(Reader(NLDM_RT_ARL_W620_1, 32));
    // Blocks of 32: block 11 starts at 352, its state byte is 383.
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", true), 1);
    EXPECT_EQ(db->At(kEeprom, 353), 0x10);
    EXPECT_EQ(db->At(kEeprom, 352), 0x80);
    EXPECT_EQ(db->At(kEeprom, 383), NLDM_CFG_STATE_MODIFIED);
    // Bit 3 is not one of the sources: clearing bit 4 clears the summary.
    db->At(kEeprom, 353) |= 0x08;
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", false), 1);
    EXPECT_EQ(db->At(kEeprom, 352), 0x00);
    // Bit 5 still set: the summary stays set.
    db->At(kEeprom, 353) |= 0x20;
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", true), 1);
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", false), 1);
    EXPECT_EQ(db->At(kEeprom, 352), 0x80);
}

TEST(DependentBits, RunEvenWhenNothingChanged) {
    auto db(Reader(NLDM_RT_ARL_W620_1, 32));
    db->At(kEeprom, 353) = 0x10;
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", true), 0);
    EXPECT_EQ(db->At(kEeprom, 352), 0x80);
    EXPECT_EQ(db->At(kEeprom, 383), NLDM_CFG_STATE_MODIFIED);  // the summary bit changed
    // Through the byte and number setters too, when the constant is the trigger.
    db->At(kEeprom, 352) = 0;
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", static_cast<unsigned char>(1)), 0);
    EXPECT_EQ(db->At(kEeprom, 352), 0x80);
    db->At(kEeprom, 352) = 0;
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", std::uint32_t{1}), 0);
    EXPECT_EQ(db->At(kEeprom, 352), 0x80);
    db->At(kEeprom, 352) = 0;
    EXPECT_EQ(db->SetData("03 03 11 01 01 04 01", std::int64_t{1}), 0);
    EXPECT_EQ(db->At(kEeprom, 352), 0x80);
}

TEST(DependentBits, OnlyTheTriggerFieldForField) {
    auto db(Reader(NLDM_RT_ARL_W620_1, 32));
    db->At(kEeprom, 353) = 0x10;
    const char* others[] = {
        "03 03 11 01 02 04 01",  // two bytes
        "03 03 11 01 01 04 02",  // two bits
        "03 03 11 01 01 03 01",  // not a source bit
        "03 03 10 01 01 04 01",  // another block
    };
    for (const char* k : others) {
        EXPECT_GE(db->SetData(k, std::uint32_t{1}), 0) << k;
        EXPECT_EQ(db->At(kEeprom, 352), 0) << k;
    }
    // Other memories have no summary bits.
    db->At(NLDM_MEM_ACC_EEPROM_PARA, 353) = 0x10;
    EXPECT_EQ(db->SetData("03 05 11 01 01 04 01", true), 0);
    EXPECT_EQ(db->At(NLDM_MEM_ACC_EEPROM_PARA, 352), 0);
}

TEST(DependentBits, TypeListsPerTriggerAndMemory) {
    struct Case {
        std::uint32_t type;
        int memId;
        const char* trigger;  // memory id filled in below
        bool fires;
    };
    const Case cases[] = {
        {NLDM_RT_ARL_W510, kEeprom, "11 01 01 04 01", true},
        {NLDM_RT_ARL_W510, kRam, "11 01 01 04 01", false},
        {NLDM_RT_ARL_W510, kRam, "11 01 01 00 01", true},
        {NLDM_RT_ARL_W410, kRam, "11 01 01 04 01", true},
        {NLDM_RT_ARL_W410, kEeprom, "11 01 01 00 01", false},
        {NLDM_RT_SFD35, kEeprom, "11 01 01 01 01", true},
        {NLDM_RT_SFD35, kEeprom, "11 01 01 00 01", false},
        {NLDM_RT_ARL_W620_2, kRam, "11 01 01 05 01", true},
        {NLDM_RT_ARL_W620_1, kEeprom, "11 01 01 05 01", false},
        {NLDM_RT_ARL_W620_1, kEeprom, "11 01 01 02 01", true},
        {NLDM_RT_GWS_X52, kRam, "11 01 01 00 01", true},
        {NLDM_RT_ARL_E30, kEeprom, "11 01 01 04 01", false},
        {0, kEeprom, "11 01 01 04 01", false},
    };
    for (const Case& c : cases) {
        auto db(Reader(c.type, 16));
        const std::string k = "03 0" + std::to_string(c.memId) + " " + c.trigger;
        EXPECT_GE(db->SetData(k.c_str(), true), 0) << c.type << " " << k;
        EXPECT_EQ(db->At(c.memId, 176), c.fires ? 0x80 : 0x00) << c.type << " " << k;
    }
}

TEST(DependentBits, RulesOfType94) {
    auto db(Reader(NLDM_RT_ARL_W930, 16));
    // Bit 7 of byte 1 of block 11 follows bit 2 of byte 2.
    EXPECT_EQ(db->SetData("03 03 11 02 01 02 01", true), 1);
    EXPECT_EQ(db->At(kEeprom, 177), 0x80);
    EXPECT_EQ(db->SetData("03 03 11 02 01 02 01", false), 1);
    EXPECT_EQ(db->At(kEeprom, 177), 0x00);
    // Bit 7 of byte 1 of block 15 tells whether any of its bits 3..6 is set.
    EXPECT_EQ(db->SetData("03 04 15 01 01 03 04", static_cast<unsigned char>(5)), 1);
    EXPECT_EQ(db->At(kRam, 241), 0xA8);
    EXPECT_EQ(db->At(kRam, 255), NLDM_CFG_STATE_MODIFIED);
    EXPECT_EQ(db->SetData("03 04 15 01 01 03 04", static_cast<unsigned char>(0)), 1);
    EXPECT_EQ(db->At(kRam, 241), 0x00);
    // Any of bits 0..2 clears it; none leaves it.
    db->At(kEeprom, 241) = 0x80;
    EXPECT_EQ(db->SetData("03 03 15 01 01 00 03", static_cast<unsigned char>(0)), 0);
    EXPECT_EQ(db->At(kEeprom, 241), 0x80);
    EXPECT_EQ(db->SetData("03 03 15 01 01 00 03", static_cast<unsigned char>(2)), 1);
    EXPECT_EQ(db->At(kEeprom, 241), 0x02);
    // The same triggers do nothing for another type.
    auto other(Reader(NLDM_RT_ARL_W620_1, 16));
    EXPECT_EQ(other->SetData("03 03 11 02 01 02 01", true), 1);
    EXPECT_EQ(other->At(kEeprom, 177), 0x00);
    EXPECT_EQ(other->SetData("03 03 15 01 01 03 04", static_cast<unsigned char>(5)), 1);
    EXPECT_EQ(other->At(kEeprom, 241), 0x28);
}

}  // namespace
