// The transponder commands end to end: the reader module over a real TCP
// socket to the simulator program's server, with an ISO 15693 tag, an EPC
// tag with TID and an ISO 14443-A card in the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "sim/description.h"
#include "sim/server.h"
#include "tests/reader/transponder/transponder_host.h"

namespace {

using readertest::Bytes;
using readertest::Hex;
using readertest::HexText;
using namespace readertest::b0;

constexpr int kB0 = NLDM_CMD_ISO_CMD_B0;
constexpr int kTable = NLDM_TABLE_TRANSPONDER;
constexpr char kTagUid[] = "E0 04 01 02 03 04 05 06";
constexpr char kEpc[] = "30 08 33 B2 DD D9 01 40 00 00 00 07";
constexpr char kTid[] = "E2 80 11 05 20 00 12 34";

class TransponderOnSim : public ::testing::Test {
protected:
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlsim::SimServer> server;
    NLDM_ARLReaderModule module;

    // The simulator gets three tags: an ISO 15693 tag of 64 blocks of 4 bytes with AFI 2A, an EPC
    // tag whose serial number is the EPC followed by the TID, and an ISO 14443-A card with a
    // 7-byte UID.
    void SetUp() override {
        const std::vector<nlsim::Setting> settings = {
            {"type", "94"},
            {"tag.0.type", "03"},
            {"tag.0.snr", kTagUid},
            {"tag.0.afi", "2A"},
            {"tag.0.block_size", "4"},
            {"tag.0.blocks", "64"},
            {"tag.1.type", "84"},
            {"tag.1.type_info", "02"},
            {"tag.1.pc", "30 00"},
            {"tag.1.snr", std::string(kEpc) + " " + kTid},
            {"tag.2.type", "04"},
            {"tag.2.snr", "11 22 33 44 55 66 77"},
            {"tag.2.protocol_info", "05 78 80 70 02 01"},
        };
        nlsim::SimOptions options;
        std::string error;
        ASSERT_TRUE(nlsim::BuildOptions(settings, options, &error)) << error;
        sim = std::make_unique<nlsim::SimReader>(options.config);
        server = std::make_unique<nlsim::SimServer>(*sim);
        // Port 0 lets the system choose a free port, and TcpPort returns the one chosen so the
        // module can connect to it.
        ASSERT_TRUE(server->OpenTcp(0, &error)) << error;
        server->Start();
        ASSERT_EQ(module.ConnectTCP("127.0.0.1", server->TcpPort()), 0);
        // Eight records leave room for the three transponders the inventory finds.
        ASSERT_EQ(module.SetTableSize(kTable, 8), 0);
    }
    void TearDown() override {
        // Both steps are guarded because an ASSERT in SetUp can stop early, before the connection
        // or the server exists.
        if (module.IsConnected()) module.DisConnect();
        if (server) server->Stop();
    }

    void Put(const char* field, const std::string& hex) {
        const Bytes bytes = Hex(hex);
        ASSERT_GE(module.SetData(field, bytes.data(), static_cast<int>(bytes.size())), 0) << field;
    }
    void Put(const char* field, unsigned char value) { ASSERT_GE(module.SetData(field, value), 0) << field; }
    std::string Snr(int index) {
        std::string text;
        EXPECT_EQ(module.GetTableData(index, kTable, NLDM_TDATA_SNR, &text), 0);
        return text;
    }
    // Each byte is written on its own, so the text has no blanks, for example "E004010203040506",
    // which is the form Snr returns.
    int Index(const std::string& hex) {
        std::string text;
        const Bytes bytes = Hex(hex);
        for (unsigned char b : bytes) text += HexText(&b, 1);
        return module.FindTableIndex(0, kTable, NLDM_TDATA_SNR, text);
    }
};

TEST_F(TransponderOnSim, InventoryThenWriteAndReadBlocks) {
    Put(kSub, NLDM_B0_INVENTORY);
    Put(kMode, NLDM_ADDR_NONADDRESSED);
    ASSERT_EQ(module.SendProtocol(kB0), 0x00);
    // The three tags appear in their configured order. Record 2 holds the card's 7-byte UID with a
    // 00 in front.
    ASSERT_EQ(module.GetTableLength(kTable), 3);
    EXPECT_EQ(Snr(0), "E004010203040506");
    EXPECT_EQ(Snr(1),
              "300833B2DDD90140000000"
              "07E280110520001234");
    EXPECT_EQ(Snr(2), "0011223344556677");
    const int tag = Index(kTagUid);
    ASSERT_EQ(tag, 0);

    // Two blocks of the ISO 15693 tag written from the record's write
    // memory, read back into its read memory: both the same.
    const Bytes blocks = Hex("11 12 13 14 21 22 23 24");
    // Blocks 2 and 3, 4 bytes each, are placed in the record's write memory at those block
    // numbers.
    ASSERT_EQ(module.SetTableData(tag, kTable, NLDM_TDATA_DATA_WRITE, 2, blocks.data(), 4), 0);
    ASSERT_EQ(module.SetTableData(tag, kTable, NLDM_TDATA_DATA_WRITE, 3, blocks.data() + 4, 4), 0);
    Put(kSub, NLDM_B0_WRITE_MULTIPLE_BLOCKS);
    Put(kMode, NLDM_ADDR_ADDRESSED);
    Put(kUid, kTagUid);
    Put(kFirstBlock, 0x02);
    Put(kBlockCount, 0x02);
    ASSERT_EQ(module.SendProtocol(kB0), 0x00);
    Put(kSub, NLDM_B0_READ_MULTIPLE_BLOCKS);
    ASSERT_EQ(module.SendProtocol(kB0), 0x00);
    // VerifyTableData compares blocks 2 and 3 of the read and write memories, and 0 means they are
    // equal.
    EXPECT_EQ(module.VerifyTableData(tag, kTable, 2, 2), 0);
    std::string text;
    ASSERT_EQ(module.GetTableData(tag, kTable, NLDM_TDATA_DATA_READ, 3, &text), 0);
    EXPECT_EQ(text, "21222324");

    // A block the tag does not have: the reader's ISO error byte.
    Put(kFirstBlock, 0x3F);
    // First block 63 with count 2 reaches block 64, which the 64-block tag (blocks 0 to 63) lacks.
    // Status 0x95 is both returned and kept, and the error byte is read from its own field.
    EXPECT_EQ(module.SendProtocol(kB0), 0x95);
    EXPECT_EQ(module.GetLastStatus(), 0x95);
    std::string error;
    ASSERT_EQ(module.GetData("03 10 11 25 01 00 00", error), 0);
    EXPECT_EQ(error, "10");

    // System information of the addressed tag.
    Put(kSub, NLDM_B0_GET_SYSTEM_INFO);
    // The UID and addressed mode set for the write still hold, and the AFI comes back as the
    // configured 2A.
    ASSERT_EQ(module.SendProtocol(kB0), 0x00);
    unsigned char afi = 0;
    ASSERT_EQ(module.GetTableData(tag, kTable, NLDM_TDATA_AFI, &afi), 0);
    EXPECT_EQ(afi, 0x2A);
}

TEST_F(TransponderOnSim, TidBankOfTheEpcTagAndTheSelectedCard) {
    Put(kSub, NLDM_B0_INVENTORY);
    Put(kMode, NLDM_ADDR_NONADDRESSED);
    ASSERT_EQ(module.SendProtocol(kB0), 0x00);

    // Addressed by EPC and TID, the request carries the TID alone; bank 2
    // read from block 0.
    Put(kSub, NLDM_B0_READ_MULTIPLE_BLOCKS);
    // A UID length of 20 is the 12 EPC bytes plus the 8 TID bytes.
    Put(kMode, NLDM_ADDR_ADDRESSED | NLDM_MODE_UID_LEN | NLDM_MODE_EXT_ADDR);
    Put(kUidLength, 20);
    Put(kUid, std::string(kEpc) + " " + kTid);
    Put(kBank, 0x02);
    Put(kFirstBlockExt, "00 00");
    Put(kBlockCount, 0x02);
    ASSERT_EQ(module.SendProtocol(kB0), 0x00);
    std::vector<unsigned char> bank(256);
    ASSERT_EQ(module.GetTableData(1, kTable, NLDM_TDATA_TID_BANK_READ, bank.data(), 256), 0);
    // Each 4-byte TID block comes back reversed: E2 80 11 05 becomes 05 11 80 E2, and 20 00 12 34
    // becomes 34 12 00 20.
    EXPECT_EQ(HexText(bank.data(), 8), "05 11 80 E2 34 12 00 20");  // each block reversed

    // Select the card (its 7-byte UID with a 0 in front) and read its
    // protocol information.
    Put(kSub, NLDM_B0_SELECT);
    Put(kMode, NLDM_ADDR_ADDRESSED);
    Put(kUid, "00 11 22 33 44 55 66 77");
    // Selecting sets the flag on record 2, the card's record.
    ASSERT_EQ(module.SendProtocol(kB0), 0x00);
    bool selected = false;
    ASSERT_EQ(module.GetTableData(2, kTable, NLDM_TDATA_IS_SELECTED, &selected), 0);
    EXPECT_TRUE(selected);
    Put("03 10 14 00 01 00 00", 0x2B);
    ASSERT_EQ(module.SendProtocol(NLDM_CMD_ISO_CMD_B2), 0x00);
    unsigned char info = 0;
    ASSERT_EQ(module.GetTableData(2, kTable, NLDM_TDATA_PROTOCOL_INFO_2, &info), 0);
    // 0x78 is the second byte of the card's configured protocol_info.
    EXPECT_EQ(info, 0x78);

    // An unknown UID: no transponder answers.
    Put(kSub, NLDM_B0_RESET_TO_READY);
    Put(kUid, "E0 04 FF FF FF FF FF FF");
    // No tag has this UID, so SendProtocol returns status 0x01.
    EXPECT_EQ(module.SendProtocol(kB0), 0x01);
}

}  // namespace
