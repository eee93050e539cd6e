/*
 * Checks the firmware update dispatch table. FindDispatchRow maps a controller code, a reader type
 * and a partitioned flag to a row naming the procedure, converter, bank flag and special rule, and
 * it returns null for pairs without a row and for unknown codes. ProceduresOf builds a
 * name-to-procedure table from the rows, including procedures reached only through a reader
 * variant. Set replaces an entry, and Find returns null for names not in the table.
 */
#include <gtest/gtest.h>

#include "fwupdate/engine/nldm_fwupd_dispatch.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"

namespace {

using C = FwUpdConverter;
using R = FwUpdRowRule;

// One reader type can lead to different procedures by code; type 43 gives the W620_2 procedure for
// FPGA, RFC, BL, GPC and LEDC. ACC on 44 is found only with partitioned set. RFC on 86 and 654
// share UpdateRFC_SFD29, but only 86 carries ReaderVariant. Both module bank codes reach
// UpdateBank_QDS_C2 on unrelated types.
TEST(DispatchTable, RowsByCodeAndReaderType) {
    struct Case {
        int code;
        unsigned type;
        bool partitioned;
        const char* procedure;
        C converter;
        bool withBank;
        R rule;
    };
    const Case cases[] = {
        {NLDM_CTRL_FPGA, 43, false, "UpdateFPGA_ARL_W620_2", C::None, false, R::None},
        {NLDM_CTRL_FPGA, 863, false, "UpdateFPGA_ARL_W620_2", C::None, false, R::None},
        {NLDM_CTRL_FPGA, 94, false, "UpdateFPGA_ARL_W620_1", C::None, false, R::None},
        {NLDM_CTRL_RFC, 14, false, "UpdateRFC_ARL_ANT_GPC", C::S3, false, R::None},
        {NLDM_CTRL_RFC, 20, false, "UpdateRFC_DX26_19_X", C::S2, false, R::None},
        {NLDM_CTRL_RFC, 43, false, "UpdateRFC_ARL_W620_2", C::S2, false, R::None},
        {NLDM_CTRL_RFC, 46, false, "UpdateRFC_ARL_W410", C::S3, true, R::None},
        {NLDM_CTRL_RFC, 52, false, "UpdateRFC_ARL_E30", C::S2, false, R::None},
        {NLDM_CTRL_RFC, 77, false, "UpdateRFC_ARL_E82", C::S3, false, R::None},
        {NLDM_CTRL_RFC, 63, false, "UpdateRFC_ARL_H23", C::S2, false, R::None},
        {NLDM_CTRL_RFC, 64, false, "UpdateRFC_ARL_H40", C::S3, false, R::None},
        {NLDM_CTRL_RFC, 120, false, "UpdateRFC_SFD26", C::S2, false, R::None},
        {NLDM_CTRL_RFC, 86, false, "UpdateRFC_SFD29", C::S3, false, R::ReaderVariant},
        {NLDM_CTRL_RFC, 654, false, "UpdateRFC_SFD29", C::S3, false, R::None},
        {NLDM_CTRL_RFC, 131, false, "UpdateRFC_ARL_W410", C::S3, true, R::NoConversionOnRfcBit7},
        {NLDM_CTRL_RFC, 607, false, "UpdateRFC_ARL_W410", C::None, false, R::None},
        {NLDM_CTRL_RFC, 60, false, "UpdateRFC_XModem", C::None, false, R::NoWaitRule},
        {NLDM_CTRL_RFC, 94, false, "UpdateRFC_XModem", C::None, false, R::NoWaitRule},
        {NLDM_CTRL_ACC, 44, true, "UpdateACCPartitions_ARL_W620_1", C::None, false, R::PartitionedItem},
        {NLDM_CTRL_ACC, 94, false, "UpdateACC_ARL_W620_1", C::None, false, R::None},
        {NLDM_CTRL_ACC, 45, true, "UpdateACC", C::None, false, R::None},
        {NLDM_CTRL_BL, 43, false, "UpdateBL_ARL_W620_2", C::S2, false, R::None},
        {NLDM_CTRL_BL, 54, false, "UpdateBL_ARL_W410", C::S3, false, R::None},
        {NLDM_CTRL_BL, 64, false, "UpdateBL_ARL_H40", C::S3, false, R::BootloaderRule},
        {NLDM_CTRL_BL, 100, false, "UpdateBL_SFD35", C::S2, false, R::None},
        {NLDM_CTRL_BL, 86, false, "UpdateBL_SFD29", C::S3, false, R::ReaderVariant},
        {NLDM_CTRL_BL, 89, false, "UpdateBL_SFD29", C::S3, false, R::None},
        {NLDM_CTRL_KB, 84, false, "UpdateKB_SFD35", C::IntelHex, false, R::None},
        {NLDM_CTRL_GPC, 43, false, "UpdateGPC_ARL_W620_2", C::S3, false, R::None},
        {NLDM_CTRL_GPC, 44, false, "UpdateGPC_ARL_W620_1", C::S3, false, R::None},
        {NLDM_CTRL_WLAN, 64, false, "UpdateWLAN_ARL_H40", C::None, false, R::None},
        {NLDM_CTRL_WLAN, 652, false, "UpdateWLAN_Palmo_compact", C::None, false, R::None},
        {NLDM_CTRL_LEDC, 43, false, "UpdateLEDC_ARL_W620_2", C::S3, false, R::None},
        {NLDM_CTRL_UPC, 130, false, "UpdateUPC_ARL_ANT_W6_19_K1", C::S3, false, R::None},
        {NLDM_CTRL_BC, 396, false, "UpdateBC_Palmo_compact_vK", C::None, false, R::None},
        {0x60001, 121, false, "UpdateBank_QDS_C2", C::S3, false, R::ModuleBank},
        {0x60073, 45, false, "UpdateBank_QDS_C2", C::S3, false, R::ModuleBank},
    };
    for (const auto& c : cases) {
        const FwUpdDispatchRow* row = FindDispatchRow(FwUpdDispatchTable(), c.code, c.type, c.partitioned);
        // ASSERT ends the loop at the first missing row, since the lines after it dereference row.
        ASSERT_NE(row, nullptr) << c.code << " on " << c.type;
        EXPECT_STREQ(row->procedure.name, c.procedure) << c.code << " on " << c.type;
        EXPECT_EQ(row->converter, c.converter) << c.code << " on " << c.type;
        EXPECT_EQ(row->withBank, c.withBank) << c.code << " on " << c.type;
        EXPECT_EQ(row->rule, c.rule) << c.code << " on " << c.type;
    }
    // Reader type 86 picks by its variant; variant 0 has no bootloader update.
    EXPECT_STREQ(FindDispatchRow(FwUpdDispatchTable(), NLDM_CTRL_RFC, 86, false)->variant0.name, "UpdateRFC_SFD17");
    // A null variant-0 name means that variant has no procedure.
    EXPECT_EQ(FindDispatchRow(FwUpdDispatchTable(), NLDM_CTRL_BL, 86, false)->variant0.name, nullptr);
}

// Being known to IsKnownControllerCode does not promise a row for every reader type. 0x60004
// counts as unknown, although 0x60001 and 0x60073 have rows.
TEST(DispatchTable, PairsWithoutRowAndUnknownCodes) {
    const std::pair<int, unsigned> noRow[] = {
        {NLDM_CTRL_FPGA, 45}, {NLDM_CTRL_BL, 62},   {NLDM_CTRL_KB, 45},  {NLDM_CTRL_GPC, 94}, {NLDM_CTRL_SCR, 43},
        {NLDM_CTRL_WLAN, 43}, {NLDM_CTRL_LEDC, 44}, {NLDM_CTRL_UPC, 43}, {NLDM_CTRL_BC, 140},
    };
    for (auto [code, type] : noRow) {
        EXPECT_TRUE(IsKnownControllerCode(code));
        EXPECT_EQ(FindDispatchRow(FwUpdDispatchTable(), code, type, false), nullptr) << code << " on " << type;
    }
    for (int code : {0, 12, 0x60004, -1}) {
        EXPECT_FALSE(IsKnownControllerCode(code)) << code;
        EXPECT_EQ(FindDispatchRow(FwUpdDispatchTable(), code, 43, false), nullptr) << code;
    }
}

TEST(ProcedureTable, RowsGiveTheirProceduresAndStubsReplaceThem) {
    FwUpdProcedureTable table = ProceduresOf(FwUpdDispatchTable());
    // A procedure that only a reader variant reaches is in the table too.
    EXPECT_NE(table.Find("UpdateRFC_SFD17"), nullptr);
    int calls = 0;
    // The comma expression counts the call and returns 0. The stub never touches its module, so
    // the call below can pass null.
    table.Set("UpdateRFC_XModem", [&calls](NLDM_FwUpdModule*) { return ++calls, 0; });
    ASSERT_NE(table.Find("UpdateRFC_XModem"), nullptr);
    (*table.Find("UpdateRFC_XModem"))(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(table.Find("UpdateNothing"), nullptr);
    // An empty row list gives an empty table.
    EXPECT_EQ(ProceduresOf({}).Find("UpdateACC"), nullptr);
}

// Every listed RFC type must lead to a procedure that the built table holds, and so must its
// variant-0 procedure where the row carries ReaderVariant. A row can thus never name a procedure
// that was not built.
TEST(ProcedureTable, RfcReadersAndModuleBanksReachABuiltProcedure) {
    const FwUpdProcedureTable table = ProceduresOf(FwUpdDispatchTable());
    const unsigned types[] = {13,  14,  15,  43,  45,  46,  82,  83,  84,  85,  86,  89,  91,  100, 101, 111,
                              113, 114, 115, 116, 120, 130, 131, 140, 351, 396, 398, 607, 652, 654, 863};
    for (unsigned type : types) {
        const FwUpdDispatchRow* row = FindDispatchRow(FwUpdDispatchTable(), NLDM_CTRL_RFC, type, false);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_NE(table.Find(row->procedure.name), nullptr) << type;
        if (row->rule == FwUpdRowRule::ReaderVariant) {
            EXPECT_NE(table.Find(row->variant0.name), nullptr) << type;
        }
    }
    for (int code : {0x60001, 0x60073}) {
        // Both bank codes are looked up on type 121.
        const FwUpdDispatchRow* row = FindDispatchRow(FwUpdDispatchTable(), code, 121, false);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(table.Find(row->procedure.name), nullptr) << code;
    }
}

}  // namespace
