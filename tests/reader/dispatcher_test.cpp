// The command dispatcher against a recording stand-in of the host-protocol
// library: the common steps, every row's arguments and stored reply, and the
// rows with rules of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "platform/os/clock.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::FakeHostProtocol;
using readertest::FakePortLibraries;
using readertest::Hex;
using readertest::TestReader;

// An access constant and its value as hex text, used both to set request fields and to check
// stored replies.
struct Field {
    const char* accessConstant;
    const char* hex;
};

// The fake library replaces the real one for each test, and the reader is built after it; the fake
// port libraries answer the USB presence questions of the reset tests.
class Dispatcher : public ::testing::Test {
protected:
    FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    FakePortLibraries ports;
    TestReader reader;

    // A failing assertion ends only this helper; the test goes on with the fields set so far.
    void Set(const std::vector<Field>& fields) {
        for (const auto& f : fields)
            ASSERT_GE(reader.SetData(f.accessConstant, std::string(f.hex)), 0) << f.accessConstant;
    }
    std::string Get(const char* accessConstant) {
        std::string hex;
        EXPECT_EQ(reader.GetData(accessConstant, hex), 0) << accessConstant;
        return hex;
    }
    // A positive reply is recorded as the status with error 0, and a negative code as the error
    // with status 0, as the calls below show.
    void ExpectRecorded(int status, int error) {
        EXPECT_EQ(reader.GetLastStatus(), status);
        EXPECT_EQ(reader.GetLastError(), error);
    }
    // Position of block n of a configuration memory.
    Bytes Block(int memId, int n, int size) { return reader.Range(memId, n * size, size); }
};

TEST_F(Dispatcher, CommonStepsBeforeTheLibrary) {
    // A reader with handle 0 fails at the first step and records the error.
    TestReader noHandle(0);
    EXPECT_EQ(noHandle.SendProtocol(NLDM_CMD_GET_BAUD), NLDM_ERR_NO_READER_HANDLE);
    EXPECT_EQ(noHandle.GetLastError(), NLDM_ERR_NO_READER_HANDLE);

    // With the library's port handle at "0" the command is refused; the 0x19 set before is
    // replaced by status 0, so every attempt starts from a cleared status.
    library.params["PORTHND"] = "0";
    reader.SetLastError(0x19);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_GET_BAUD), NLDM_ERR_NO_PORT_HANDLE);
    ExpectRecorded(0, NLDM_ERR_NO_PORT_HANDLE);

    // An error from the library's parameter query is returned and recorded as it is.
    library.paramError = -4020;
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_GET_BAUD), -4020);
    ExpectRecorded(0, -4020);
    library.paramError = 0;
    library.params["PORTHND"] = "7";

    // An unknown command byte and the piggyback command are both refused, and no step so far has
    // reached a library function.
    EXPECT_EQ(reader.SendProtocol(0x99), NLDM_ERR_UNKNOWN_CONTROL_BYTE);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_PIGGYBACK), NLDM_ERR_UNKNOWN_CONTROL_BYTE);
    EXPECT_TRUE(library.calls.empty());

    // A request field that cannot be read: no call.
    reader.SizeMemory(NLDM_MEM_TMP_PROTOCOL_DATA, 100);
    // With temporary memory cut to 100 bytes, the software trigger's request fields are out of
    // reach.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_SOFTWARE_TRIGGER), NLDM_ERR_ARRAY_BOUNDARY);
    ExpectRecorded(0, NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_TRUE(library.calls.empty());
}

TEST_F(Dispatcher, OnlyTheLowByteCountsAndResultsAreRecorded) {
    // Thirty reply bytes for the info read.
    library.Reply(0x00, Bytes(30, 0x11));
    reader.SetData(NLDM_FIELD_READER_INFO_MODE, static_cast<unsigned char>(0x09));
    // 0x166 keeps only its low byte, 0x66, the info read; the call carries 1 and 255 first, as
    // every call does, then mode 9.
    EXPECT_EQ(reader.SendProtocol(0x166), 0x00);
    ASSERT_EQ(library.calls.size(), 1u);
    EXPECT_EQ(library.calls[0], "0x66_ReaderInfo(1,255,9,out,0)");

    library.Reply(0x19);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_GET_BAUD), 0x19);
    ExpectRecorded(0x19, 0);
    // A negative reply is an error, so the status goes to 0.
    library.Reply(-4005);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_GET_BAUD), -4005);
    ExpectRecorded(0, -4005);
    // The bus address is the second argument of every call.
    reader.SetBusAddress(3);
    reader.SendProtocol(NLDM_CMD_GET_BAUD);
    EXPECT_EQ(library.calls.back(), "0x52_GetBaud(1,3)");
}

// Rows whose reply, if any, goes to temporary memory: the call the library
// gets and what is stored on a status that keeps data and on one that does
// not.
TEST_F(Dispatcher, RowsCallTheirFunctionAndStoreTheirReply) {
    // One row: the command, the request fields set first, the call the library must get, the
    // reply, and the fields that must hold the reply after keepStatus.
    struct Row {
        int command;
        std::vector<Field> request;
        std::string call;
        Bytes reply = {};
        std::vector<Field> stored = {};  // on keepStatus
        int keepStatus = 0x00;
        int otherStatus = 0x01;  // stores nothing
    };
    // The numbers in the calls are request fields read big-endian: 01020304 is 16909060, 0A0B is
    // 2571, 0100 is 256, 07E8 is 2024 and FFFF is 65535. Length bytes choose how much of a field
    // goes out: three of four bytes for 0xA3, two of three for 0xAD and 16 of 18 for 0xAE. The
    // three 0x18 rows send 19, 12 and 8 bytes, depending on the field's first byte.
    const std::vector<Row> rows = {
        {0x18,
         {{"03 10 25 00 01 00 00", "01"},
          {"03 10 26 00 32 00 00", "0102030405060708090A0B0C0D0E0F10111213FF"},
          {"03 10 25 02 03 00 00", "AABBCC"}},
         "0x18_Destroy(1,255,1,[01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13],[AA BB CC])"},
        {0x18,
         {{"03 10 25 00 01 00 00", "00"}, {"03 10 26 00 32 00 00", "3F02030405060708090A0B0C0D"}},
         "0x18_Destroy(1,255,0,[3F 02 03 04 05 06 07 08 09 0A 0B 0C],[00 00 00])"},
        {0x18,
         {{"03 10 25 00 01 00 00", "00"}, {"03 10 26 00 32 00 00", "C0020304050607080910"}},
         "0x18_Destroy(1,255,0,[C0 02 03 04 05 06 07 08],[00 00 00])"},
        {0x1A, {}, "0x1A_Halt(1,255)"},
        {0x1B, {}, "0x1B_ResetQuietBit(1,255)"},
        {0x1C, {}, "0x1C_EASRequest(1,255)"},
        {0x31,
         {},
         "0x31_ReadDataBufferInfo(1,255,out,out,out,0)",
         Hex("0102 0304 0506"),
         {{"03 10 03 04 02 00 00", "0102"}, {"03 10 03 06 02 00 00", "0304"}, {"03 10 03 08 02 00 00", "0506"}},
         0x93,
         0x94},
        {0x32, {}, "0x32_ClearDataBuffer(1,255)"},
        {0x33, {}, "0x33_InitBuffer(1,255)"},
        {0x34, {}, "0x34_ForceNotifyTrigger(1,255,0)"},
        {0x35,
         {{"03 10 03 11 01 00 00", "01"},
          {"03 10 03 12 01 00 00", "02"},
          {"03 10 03 13 01 00 00", "03"},
          {"03 10 03 14 02 00 00", "1234"}},
         "0x35_SoftwareTrigger(1,255,1,2,3,4660)"},
        {0x3A,
         {{"03 10 03 17 01 00 00", "07"}, {"03 10 03 18 04 00 00", "01020304"}, {"03 10 03 22 02 00 00", "0A0B"}},
         "0x3A_AdjustAutoReadMode(1,255,7,16909060,2571)"},
        {0x52, {}, "0x52_GetBaud(1,255)"},
        {0x55, {}, "0x55_StartFlashLoaderEx(1,255)"},
        {0x64, {{NLDM_FIELD_SYSTEM_RESET_MODE, "02"}}, "0x64_SystemReset(1,255,2)"},
        {0x69, {}, "0x69_RFReset(1,255)"},
        {0x6A, {{NLDM_FIELD_RF_FLAGS, "31"}}, "0x6A_RFOnOff(1,255,49)"},
        {0x6B,
         {{"03 10 19 16 01 00 00", "01"}, {"03 10 19 19 01 00 00", "02"}, {"03 10 19 20 02 00 00", "0100"}},
         "0x6B_CentralizedRFSync(1,255,1,2,256,0,0)"},
        {0x6C, {{"03 10 02 03 06 00 00", "010203040506"}}, "0x6C_SetNoiseLevel(1,255,[01 02 03 04 05 06],0)"},
        {0x6D,
         {},
         "0x6D_GetNoiseLevel(1,255,out,0)",
         Hex("A1 A2 A3 A4 A5 A6"),
         {{"03 10 02 03 06 00 00", "A1A2A3A4A5A6"}},
         0x84,
         0xF1},
        {0x6F, {}, "0x6F_AntennaTuning(1,255)"},
        {0x71,
         {{"03 10 04 01 02 00 00", "0001"},
          {"03 10 04 03 02 00 00", "0002"},
          {"03 10 04 05 02 00 00", "0003"},
          {"03 10 04 07 02 00 00", "FFFF"}},
         "0x71_SetOutput(1,255,1,2,3,65535)"},
        {0x72,
         {{"03 10 34 00 01 00 00", "05"}, {"03 10 34 01 01 00 00", "02"}, {"03 10 34 02 08 00 00", "0102030405060708"}},
         "0x72_SetOutput(1,255,5,2,[01 02 03 04 05 06 07 08])"},
        {0x74, {}, "0x74_ReadInput(1,255,out)", Hex("5A"), {{NLDM_FIELD_INPUT, "5A"}}, 0x84, 0x83},
        {0x75, {}, "0x75_AdjAntenna(1,255,out,0)", Hex("0102"), {{"03 10 01 06 02 00 00", "0102"}}, 0xF1, 0x84},
        {0x76,
         {{"03 10 02 14 01 00 00", "03"}},
         "0x76_CheckAntennas(1,255,3,out,out)",
         Hex("0102030405"),
         {{"03 10 02 15 05 00 00", "0102030405"}},
         0x00,
         0x84},
        {0x82, {{"03 10 01 04 01 00 00", "81"}}, "0x82_SaveConfBlock(1,255,129)"},
        {0x83, {{"03 10 01 05 01 00 00", "02"}}, "0x83_ResetConfBlock(1,255,2)"},
        {0x85, {{"03 10 03 00 04 00 00", "00010203"}}, "0x85_SetSysTimer(1,255,[00 01 02 03],0)"},
        {0x86,
         {},
         "0x86_GetSysTimer(1,255,out,0)",
         Hex("0A0B0C0D"),
         {{"03 10 03 00 04 00 00", "0A0B0C0D"}},
         0x84,
         0xF1},
        {0x87,
         {{"03 10 22 00 01 00 00", "01"},
          {"03 10 22 03 01 00 00", "04"},
          {"03 10 22 06 01 00 00", "07"},
          {"03 10 22 07 02 00 00", "07E8"}},
         "0x87_SetSystemDate(1,255,1,0,0,4,0,0,7,2024)"},
        {0x88,
         {},
         "0x88_GetSystemDate(1,255,out,out)",
         Hex("01 02 03 04 05 06 07 07E9"),
         {{"03 10 22 00 01 00 00", "01"}, {"03 10 22 06 01 00 00", "07"}, {"03 10 22 07 02 00 00", "07E9"}}},
        {0x8C,
         {{NLDM_FIELD_RESET_CFG_BYTE1, "0B"},
          {NLDM_FIELD_RESET_CFG_BYTE2, "01"},
          {NLDM_FIELD_RESET_CFG_BYTE3, "41"},
          {NLDM_FIELD_RESET_CFG_VALUE4, "0102"},
          {NLDM_FIELD_RESET_CFG_BYTE5, "09"}},
         "0x8C_ResetConfiguration(1,255,11,1,65,258,9)"},
        {0xA0, {{"03 10 02 10 04 00 00", "01020304"}}, "0xA0_RdLogin(1,255,[01 02 03 04],0)"},
        {0xA1,
         {{"03 10 51 00 16 00 00", "75736572"}, {"03 10 51 16 16 00 00", "31323334353637383930313233343536"}},
         "0xA1_RdLogin(1,255,0,\"user\",4,\"1234567890123456\",16)"},
        {0xA2,
         {{"03 10 06 00 01 00 00", "01"}, {"03 10 06 01 01 00 00", "02"}, {"03 10 06 02 06 00 00", "A0A1A2A3A4A5"}},
         "0xA2_WriteMifareKeys(1,255,1,2,[A0 A1 A2 A3 A4 A5],0)"},
        {0xA3,
         {{"03 10 21 00 01 00 00", "01"},
          {"03 10 21 01 01 00 00", "02"},
          {"03 10 21 02 01 00 00", "03"},
          {"03 10 21 03 01 00 00", "03"},
          {"03 10 21 04 24 00 00", "B0B1B2B3"}},
         "0xA3_Write_DES_AES_Keys(1,255,1,2,3,3,[B0 B1 B2],0)"},
        {0xA4,
         {{"03 10 02 20 01 00 00", "05"}, {"03 10 02 21 01 00 00", "06"}, {"03 10 51 00 16 00 00", "61"}},
         "0xA4_SetupReaderPassword(1,255,5,6,\"a\",1,\"\",0)"},
        {0xAD,
         {{"03 10 48 00 01 00 00", "01"},
          {"03 10 48 01 01 00 00", "02"},
          {"03 10 48 02 01 00 00", "02"},
          {"03 10 48 03 32 00 00", "C0C1C2"}},
         "0xAD_WriteReaderAuthentKey(1,255,1,2,2,[C0 C1],0)"},
        {0xAE,
         {{NLDM_FIELD_AUTH_BYTE0, "00"},
          {NLDM_FIELD_AUTH_KEY_TYPE, "00"},
          {NLDM_FIELD_AUTH_KEY_LENGTH, "10"},
          {NLDM_FIELD_AUTH_KEY, "001762D9F66CAE5CE8DBB082FE2EDBC61889"}},
         "0xAE_ReaderAuthent(1,255,0,0,16,[00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F],0)"},
    };
    // Each row runs twice: first with otherStatus, after which the stored fields must read all
    // zeros, then with keepStatus, after which they hold the reply.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        // A fresh reader per row, so no row sees fields stored by an earlier one.
        TestReader fresh;
        for (const auto& f : row.request) {
            ASSERT_GE(fresh.SetData(f.accessConstant, std::string(f.hex)), 0) << f.accessConstant;
        }
        library.calls.clear();
        // The same reply data, but with the status that must not store it.
        library.Reply(row.otherStatus, row.reply);
        EXPECT_EQ(fresh.SendProtocol(row.command), row.otherStatus);
        ASSERT_EQ(library.calls.size(), 1u);
        EXPECT_EQ(library.calls[0], row.call);
        for (const auto& f : row.stored) {
            std::string hex;
            fresh.GetData(f.accessConstant, hex);
            // All zeros of the same length: nothing was written to the field.
            EXPECT_EQ(hex, std::string(std::string(f.hex).size(), '0')) << f.accessConstant;
        }
        library.Reply(row.keepStatus, row.reply);
        // keepStatus is returned and recorded as the status.
        EXPECT_EQ(fresh.SendProtocol(row.command), row.keepStatus);
        EXPECT_EQ(fresh.GetLastStatus(), row.keepStatus);
        for (const auto& f : row.stored) {
            std::string hex;
            fresh.GetData(f.accessConstant, hex);
            EXPECT_EQ(hex, f.hex) << f.accessConstant;
        }
    }
}

TEST_F(Dispatcher, RequestsOutOfRangeAreRefusedBeforeTheCall) {
    // Each value lies outside what its command accepts; the dispatcher answers NLDM_ERR_PARAMETER
    // before calling the library.
    Set({{"03 10 34 01 01 00 00", "09"}});
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_SET_OUTPUT_72), NLDM_ERR_PARAMETER);
    Set({{"03 10 25 00 01 00 00", "02"}});
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_DESTROY), NLDM_ERR_PARAMETER);
    Set({{"03 10 21 03 01 00 00", "19"}});  // 25 key bytes of a 24-byte field
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_DES_AES_KEYS), NLDM_ERR_PARAMETER);
    // 0x21 is 33 key bytes.
    Set({{NLDM_FIELD_AUTH_KEY_LENGTH, "21"}});
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READER_AUTHENT), NLDM_ERR_PARAMETER);
    ExpectRecorded(0, NLDM_ERR_PARAMETER);
    // None of the four reached the library.
    EXPECT_TRUE(library.calls.empty());
}

TEST_F(Dispatcher, SoftVersionRepeatsOnceInTheAdvancedFrame) {
    // The library starts in the standard frame.
    library.params["FRAMESUPPORT"] = "STANDARD";
    const Bytes version = Hex("01 02 03 01 5E 00 00 01 00 01 00 00 00 07 00 03");  // type 0x5E = 94
    // Two replies are queued: a rejection with 0x80, then the version.
    library.Reply(0x80);
    library.Reply(0x00, version);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);
    // The rejected try and its repeat; the library is left in the advanced frame.
    EXPECT_EQ(library.calls.size(), 2u);
    EXPECT_EQ(library.params["FRAMESUPPORT"], "ADVANCED");
    // The 16 version bytes are kept in temporary memory from offset 160.
    EXPECT_EQ(reader.Range(NLDM_MEM_TMP_PROTOCOL_DATA, 160, 16), version);
    EXPECT_EQ(reader.GetReaderType(), 94u);
    EXPECT_STREQ(reader.GetReaderName(), "VX ARL.W935");  // hardware type bit 0

    // Not taken twice: no third try. A type without a row fails the command.
    library.Reply(0x80);
    library.Reply(0x80);
    // Both tries are rejected: 0x80 is returned after the second, making four library calls in
    // all.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_SOFT_VERSION), 0x80);
    EXPECT_EQ(library.calls.size(), 4u);
    // Status 0x84 still keeps its data; the type byte 0x2F = 47 has no row, so the command fails
    // although the reader answered.
    library.Reply(0x84, Hex("01 02 03 00 2F"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_SOFT_VERSION), NLDM_ERR_UNKNOWN_READER_TYPE);
    ExpectRecorded(0, NLDM_ERR_UNKNOWN_READER_TYPE);
}

TEST_F(Dispatcher, ReaderInfoRepeatsOnlyForModesZeroAndAll) {
    library.params["FRAMESUPPORT"] = "STANDARD";
    // Mode 0x03 is not repeated: one call, and the frame stays standard.
    reader.SetData(NLDM_FIELD_READER_INFO_MODE, static_cast<unsigned char>(0x03));
    library.Reply(0x80);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READER_INFO), 0x80);
    EXPECT_EQ(library.calls.size(), 1u);
    EXPECT_EQ(library.params["FRAMESUPPORT"], "STANDARD");

    // Byte 20 is a marker to look for both in the record and in temporary memory.
    Bytes rfc(30, 0);
    rfc[0] = 0x02;
    rfc[4] = 0x2B;  // type 43
    rfc[20] = 0xEE;
    reader.SetData(NLDM_FIELD_READER_INFO_MODE, static_cast<unsigned char>(0x00));
    // Mode 0x00 is repeated after 0x80, so there are three calls in all, and status 0xF1 keeps the
    // data.
    library.Reply(0x80);
    library.Reply(0xF1, rfc);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READER_INFO), 0xF1);
    EXPECT_EQ(library.calls.size(), 3u);
    EXPECT_EQ(library.params["FRAMESUPPORT"], "ADVANCED");
    EXPECT_EQ(reader.GetReaderType(), 43u);
    EXPECT_EQ(reader.GetReaderInfoRecord().data[20], 0xEE);
    // The single-mode reply stays in temporary memory (31 bytes), and the
    // decoder wrote mode 0x00's 22 bytes from "03 10 05 00 16 00 00".
    EXPECT_EQ(Get(NLDM_FIELD_READER_INFO_DATA).substr(0, 10), "020000002B");
    EXPECT_EQ(reader.At(NLDM_MEM_TMP_PROTOCOL_DATA, 160 + 20), 0xEE);

    // Mode 0xFF: decoded, not kept in temporary memory.
    Bytes all = Hex("01 12");
    // The mode-all reply: 01 12, then 0x44 up to 32 bytes.
    all.resize(32, 0x44);
    reader.SetData(NLDM_FIELD_READER_INFO_MODE, static_cast<unsigned char>(0xFF));
    library.Reply(0x00, all);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READER_INFO), 0x00);
    // Its data reach the record while byte 414 stays 0, and temporary memory still holds the mode
    // 0x00 reply.
    EXPECT_EQ(reader.GetReaderInfoRecord().data[142], 0x44);
    EXPECT_EQ(reader.GetReaderInfoRecord().data[414], 0);
    EXPECT_EQ(Get(NLDM_FIELD_READER_INFO_DATA).substr(0, 10), "020000002B");

    // Statuses without data leave the record alone.
    reader.SetData(NLDM_FIELD_READER_INFO_MODE, static_cast<unsigned char>(0x12));
    // 0x83 carries no data, so the record keeps the 0x44 of the mode-all reply.
    library.Reply(0x83, Bytes(30, 0x99));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READER_INFO), 0x83);
    EXPECT_EQ(reader.GetReaderInfoRecord().data[142], 0x44);
}

TEST_F(Dispatcher, DiagnosticsFillTheirRecord) {
    // Mode 0x21 with one request byte, 05, passed as a list.
    Set({{NLDM_FIELD_DIAG_MODE, "21"}, {NLDM_FIELD_DIAG_REQUEST, "05"}});
    library.Reply(0x00, Hex("7F"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_RD_DIAG), 0x00);
    EXPECT_EQ(library.calls.back(), "0x6E_RdDiag(1,255,33,[05])");
    // The one-byte reply lands at data[129] of the record and at the start of the diagnostic data
    // field.
    EXPECT_EQ(reader.GetReaderDiagRecord().data[129], 0x7F);
    EXPECT_EQ(Get(NLDM_FIELD_DIAG_DATA).substr(0, 4), "7F00");

    Set({{NLDM_FIELD_DIAG_MODE, "04"}});
    // 0x83 stores nothing, while 0x84 below stores from data[14]; mode 0x21's byte from before
    // stays.
    library.Reply(0x83, Hex("01 02"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_RD_DIAG), 0x83);
    EXPECT_EQ(reader.GetReaderDiagRecord().data[14], 0);
    library.Reply(0x84, Hex("01 02"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_RD_DIAG), 0x84);
    EXPECT_EQ(reader.GetReaderDiagRecord().data[14], 0x01);
    EXPECT_EQ(reader.GetReaderDiagRecord().data[129], 0x7F);
}

TEST_F(Dispatcher, ConfigurationBlockReadBeforeWrite) {
    reader.SetReaderType(140);  // 64-byte blocks: 62 bytes of data
    // The fake library answers with blocks of the same size.
    library.confBlockSize = 64;
    const int eepromBlock5 = 0x80 | 5;
    // Address 0x85 = 0x80 | 5 is EEPROM block 5; it is unread, so the write is refused before any
    // call.
    Set({{NLDM_FIELD_CONF_WRITE_ADDRESS, "85"}});
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_CONF_BLOCK), NLDM_ERR_CFG_BLOCK_NOT_READ);
    ExpectRecorded(0, NLDM_ERR_CFG_BLOCK_NOT_READ);
    EXPECT_TRUE(library.calls.empty());

    reader.At(NLDM_MEM_READER_EEPROM_PARA, 5 * 64 + 62) = 0x5A;  // never read or written by the reader
    Bytes data(62);
    for (int i = 0; i < 62; ++i) data[i] = static_cast<std::uint8_t>(i + 1);
    Set({{NLDM_FIELD_CONF_READ_ADDRESS, "85"}});
    library.Reply(0x83, data);  // no data status: nothing stored
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_CONF_BLOCK), 0x83);
    library.Reply(0x18, data);  // an error code, not block data
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_CONF_BLOCK), 0x18);
    // The block is still all zeros apart from byte 62: neither reply stored anything.
    EXPECT_EQ(Block(NLDM_MEM_READER_EEPROM_PARA, 5, 64), [] {
        Bytes b(64, 0);
        b[62] = 0x5A;
        return b;
    }());
    library.Reply(0x00, data);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_CONF_BLOCK), 0x00);
    // The block address goes out as 0x85 = 133.
    EXPECT_EQ(library.calls.back(), "0x80_ReadConfBlock(1,255," + std::to_string(eepromBlock5) + ",out,0)");
    Bytes expected = data;
    expected.push_back(0x5A);
    expected.push_back(0x01);
    // The 62 data bytes, byte 62 untouched at 0x5A, and the state mark 0x01 for read.
    EXPECT_EQ(Block(NLDM_MEM_READER_EEPROM_PARA, 5, 64), expected);

    // Changing a value marks the block; a written block is no longer modified
    // in the RAM image and, for the EEPROM, in the EEPROM image too.
    reader.At(NLDM_MEM_READER_EEPROM_PARA, 5 * 64 + 63) |= 0x02;
    // The EEPROM block now carries the modified mark 0x02 on top of read, and the RAM image's
    // block is set to 0x03 as well.
    reader.At(NLDM_MEM_READER_RAM_PARA, 5 * 64 + 63) = 0x03;
    library.Reply(0x16);
    // Status 0x16 is returned, yet both marks go back to 0x01; the write sends only the 62 data
    // bytes.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_CONF_BLOCK), 0x16);
    EXPECT_EQ(library.calls.back(), "0x81_WriteConfBlock(1,255,133,[" + readertest::HexText(data.data(), 62) + "],0)");
    EXPECT_EQ(reader.At(NLDM_MEM_READER_EEPROM_PARA, 5 * 64 + 63), 0x01);
    EXPECT_EQ(reader.At(NLDM_MEM_READER_RAM_PARA, 5 * 64 + 63), 0x01);

    // A RAM block: only the RAM image; a failed write keeps the mark.
    reader.At(NLDM_MEM_READER_RAM_PARA, 6 * 64 + 63) = 0x03;
    // Address 06 has no 0x80 bit, so it is a RAM block.
    reader.At(NLDM_MEM_READER_EEPROM_PARA, 6 * 64 + 63) = 0x03;
    Set({{NLDM_FIELD_CONF_WRITE_ADDRESS, "06"}});
    library.Reply(0x10);
    // Status 0x10 leaves the mark at 0x03.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_CONF_BLOCK), 0x10);
    EXPECT_EQ(reader.At(NLDM_MEM_READER_RAM_PARA, 6 * 64 + 63), 0x03);
    library.Reply(0x00);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_CONF_BLOCK), 0x00);
    EXPECT_EQ(reader.At(NLDM_MEM_READER_RAM_PARA, 6 * 64 + 63), 0x01);
    // The EEPROM image's mark stays 0x03 after a RAM write.
    EXPECT_EQ(reader.At(NLDM_MEM_READER_EEPROM_PARA, 6 * 64 + 63), 0x03);
}

TEST_F(Dispatcher, ReadConfigurationByLayout) {
    // Layout 3 from the EEPROM: block 2 goes to a 16-byte block of memory 3,
    // block 70 to memory 5 in blocks of data size + 2.
    Set({{NLDM_FIELD_READ_CFG_LAYOUT, "03"},
         {NLDM_FIELD_READ_CFG_BYTE2, "00"},
         {NLDM_FIELD_READ_CFG_LOCATION, "01"},
         {NLDM_FIELD_READ_CFG_VALUE4, "0102"},
         {NLDM_FIELD_READ_CFG_BYTE5, "02"}});
    // The head: two records of 20 (0x14) data bytes; each record below is a big-endian block
    // number followed by its data.
    Bytes records = Hex("02 14");  // count 2, size 20
    const Bytes data20 = [] {
        Bytes b(20);
        for (int i = 0; i < 20; ++i) b[i] = static_cast<std::uint8_t>(0xA0 + i);
        return b;
    }();
    for (std::uint8_t number : {std::uint8_t{2}, std::uint8_t{70}}) {
        records.push_back(0);
        records.push_back(number);
        records.insert(records.end(), data20.begin(), data20.end());
    }
    library.Reply(0x00, records);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_CONFIGURATION), 0x00);
    // "0102" goes out as 258.
    EXPECT_EQ(library.calls.back(), "0x8A_ReadConfiguration(1,255,3,0,1,258,2,out,out,out)");
    EXPECT_EQ(Get(NLDM_FIELD_READ_CFG_BLOCK_COUNT), "02");
    EXPECT_EQ(Get(NLDM_FIELD_READ_CFG_DATA_SIZE), "14");
    // A 16-byte block holds only 14 of the 20 data bytes, then 0 and the read mark 0x01.
    Bytes block2(data20.begin(), data20.begin() + 14);
    block2.push_back(0);
    block2.push_back(0x01);
    EXPECT_EQ(Block(NLDM_MEM_READER_EEPROM_PARA, 2, 16), block2);
    Bytes block70 = data20;
    block70.push_back(0);
    block70.push_back(0x01);
    // Block 70 goes to NLDM_MEM_ACC_EEPROM_PARA in blocks of 20 + 2 = 22 bytes, so all 20 data
    // bytes fit.
    EXPECT_EQ(Block(NLDM_MEM_ACC_EEPROM_PARA, 70, 22), block70);
    // Location 01 wrote only the EEPROM images.
    EXPECT_EQ(Block(NLDM_MEM_READER_RAM_PARA, 2, 16), Bytes(16, 0));

    // Layout 2 into the RAM image with the type's block size.
    reader.SetReaderType(44);  // 32-byte blocks
    Set({{NLDM_FIELD_READ_CFG_LAYOUT, "02"}, {NLDM_FIELD_READ_CFG_LOCATION, "00"}});
    // One record of 30 (0x1E) bytes for block 3; status 0x84 still stores.
    records = Hex("01 1E 00 03");
    records.resize(4 + 30, 0x77);
    library.Reply(0x84, records);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_CONFIGURATION), 0x84);
    Bytes block3(30, 0x77);
    block3.push_back(0);
    block3.push_back(0x01);
    // 30 data bytes, then 0 and the read mark, fill the 32-byte block.
    EXPECT_EQ(Block(NLDM_MEM_READER_RAM_PARA, 3, 32), block3);

    // A block number beyond the image fails the command with what was stored
    // before it kept; an error-code reply stores nothing at all.
    records = Hex("02 1E 00 04");
    records.resize(4 + 30, 0x55);
    records.push_back(0x01);  // block 0x0120 = 288: beyond 9216 / 32
    records.push_back(0x20);
    records.resize(records.size() + 30, 0x55);
    library.Reply(0x00, records);
    // Block 4 is stored before block 288 fails the command, and the stored block stays.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_CONFIGURATION), NLDM_ERR_ARRAY_BOUNDARY);
    ExpectRecorded(0, NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader.At(NLDM_MEM_READER_RAM_PARA, 4 * 32), 0x55);
    // 0x18 is an error code: nothing is stored, and the count field keeps the 02 of the reply
    // before.
    library.Reply(0x18, Hex("01 1E 00 05 66 66"));
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_READ_CONFIGURATION), 0x18);
    EXPECT_EQ(Get(NLDM_FIELD_READ_CFG_BLOCK_COUNT), "02");
    EXPECT_EQ(Block(NLDM_MEM_READER_RAM_PARA, 5, 32), Bytes(32, 0));
}

TEST_F(Dispatcher, WriteConfigurationSendsReadBlocksOnly) {
    // Layout 3 with block 1 and block 0x0040 = 64, four data bytes each.
    Set({{NLDM_FIELD_WRITE_CFG_LAYOUT, "03"},
         {NLDM_FIELD_WRITE_CFG_BYTE2, "07"},
         {NLDM_FIELD_WRITE_CFG_LOCATION, "01"},
         {NLDM_FIELD_WRITE_CFG_BLOCK_COUNT, "02"},
         {NLDM_FIELD_WRITE_CFG_DATA_SIZE, "04"},
         {NLDM_FIELD_WRITE_CFG_BLOCK_LIST, "0001"},
         {"03 10 64 02 02 00 00", "0040"}});
    // Neither block has been read, so nothing goes to the library.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_CONFIGURATION), NLDM_ERR_CFG_BLOCK_NOT_READ);
    EXPECT_TRUE(library.calls.empty());

    // Block 1: a 16-byte block of memory 3; block 64: memory 5, 6-byte blocks.
    for (int i = 0; i < 14; ++i) reader.At(NLDM_MEM_READER_EEPROM_PARA, 16 + i) = static_cast<std::uint8_t>(0x10 + i);
    // Block 1 of 16-byte blocks starts at 16, and its mark at 31 is read plus modified, 0x03, in
    // both images.
    reader.At(NLDM_MEM_READER_EEPROM_PARA, 31) = 0x03;
    reader.At(NLDM_MEM_READER_RAM_PARA, 31) = 0x03;
    // Block 64 of 6-byte blocks (four data bytes and two more) starts at 384, with its mark at
    // 389.
    for (int i = 0; i < 4; ++i) reader.At(NLDM_MEM_ACC_EEPROM_PARA, 64 * 6 + i) = static_cast<std::uint8_t>(0xC0 + i);
    reader.At(NLDM_MEM_ACC_EEPROM_PARA, 64 * 6 + 5) = 0x03;
    reader.At(NLDM_MEM_ACC_RAM_PARA, 64 * 6 + 5) = 0x02;
    library.Reply(0x00);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_CONFIGURATION), 0x00);
    // Each block goes out as its big-endian number and its first four data bytes: 00 01 10 11 12
    // 13, then 00 40 C0 C1 C2 C3.
    EXPECT_EQ(library.calls.back(), "0x8B_WriteConfiguration(1,255,3,7,1,2,4,[00 01 10 11 12 13 00 40 C0 C1 C2 C3])");
    EXPECT_EQ(reader.At(NLDM_MEM_READER_EEPROM_PARA, 31), 0x01);
    EXPECT_EQ(reader.At(NLDM_MEM_READER_RAM_PARA, 31), 0x01);
    EXPECT_EQ(reader.At(NLDM_MEM_ACC_EEPROM_PARA, 64 * 6 + 5), 0x01);
    // The write clears the modified bit 0x02 in every image: 0x03 becomes 0x01, and 0x02 becomes
    // 0x00.
    EXPECT_EQ(reader.At(NLDM_MEM_ACC_RAM_PARA, 64 * 6 + 5), 0x00);

    // A listed block beyond its image: refused before the call.
    Set({{"03 10 64 02 02 00 00", "0600"}});  // 1536 x 6 bytes > 8192
    const std::size_t calls = library.calls.size();
    // 1536 x 6 = 9216 bytes lies beyond an 8192-byte image, so the command is refused without a
    // call.
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_WRITE_CONFIGURATION), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(library.calls.size(), calls);
}

TEST_F(Dispatcher, ResetSucceedsOnAnEmptyTransponderTable) {
    // The fixture's reader has no transponder records; both resets still succeed and record status
    // 0 and error 0.
    library.Reply(0x00);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_CPU_RESET), 0x00);
    ExpectRecorded(0, 0);
    EXPECT_EQ(library.calls.back(), "0x63_CPUReset(1,255)");
    library.Reply(0x00);
    Set({{NLDM_FIELD_SYSTEM_RESET_MODE, "01"}});
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_SYSTEM_RESET), 0x00);
    ExpectRecorded(0, 0);
    // A negative reply of the library is returned as it is.
    library.Reply(-4003);
    EXPECT_EQ(reader.SendProtocol(NLDM_CMD_CPU_RESET), -4003);
}

TEST_F(Dispatcher, ResetOnUsbWaitsForTheDevice) {
    // Waits run on the virtual clock, so the elapsed times below are exact.
    nlos::ScopedVirtualClock clock;
    // The reset waits 1500 ms, then asks every 500 ms: back at the first question is 1500, at the
    // third 1500 + 2 x 500 = 2500, and never back 1500 + 20 x 500 = 11500. Serial and TCP handles
    // do not wait at all.
    const struct {
        const char* portHandle;
        int presentAfter;
        int status;
        std::uint64_t waitedMs;
    } cases[] = {
        {"268435461", 1, 0x00, 1500},   // USB, back at the first question
        {"268435461", 3, 0x00, 2500},   // two questions later
        {"268435461", 0, 0x00, 11500},  // never back: 20 questions, 500 ms apart
        {"268435461", 1, 0x01, 1500},   // whatever the status
        {"7", 1, 0x00, 0},              // serial
        {"536870913", 1, 0x00, 0},      // TCP
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portHandle);
        library.params["PORTHND"] = c.portHandle;
        // Static counters of the fake port libraries, set again for each case so that no case sees
        // the questions of the one before.
        FakePortLibraries::presentAfter = c.presentAfter;
        FakePortLibraries::presenceQuestions = 0;
        library.Reply(c.status);
        const std::uint64_t start = nlos::MonotonicMs();
        // The reset's status is returned as the library gave it, also after a wait.
        EXPECT_EQ(reader.SendProtocol(NLDM_CMD_CPU_RESET), c.status);
        EXPECT_EQ(nlos::MonotonicMs() - start, c.waitedMs);
    }
}

}  // namespace
