/*
 * Checks the table that maps a controller code, a reader type and a partitioned flag to an update
 * row naming a procedure, a file converter, a bank flag and a special rule. FindDispatchRow is the
 * lookup and returns null both for known codes without a row on that type and for unknown codes,
 * which IsKnownControllerCode tells apart. DefaultProcedureTable maps procedures to callables; the
 * later tests replace one with a counting stub and check that every RFC row reached by the listed
 * reader types, and each module-bank row, has a built procedure behind it.
 */
#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/engine/nldm_fwupd_dispatch.h"

namespace {

using C = FwUpdConverter;
using P = FwUpdProcedure;
using R = FwUpdRowRule;

// The key is the whole triple, so one reader type leads to different rows per code: type 94 gives
// UpdateFPGA_ARL_W620_1 for FPGA, UpdateRFC_XModem with NoWaitRule for RFC and
// UpdateACC_ARL_W620_1 for ACC.
TEST(DispatchTable, RowsByCodeAndReaderType) {
    // Each case holds the row's fields except variant0, which is checked apart below for the
    // ReaderVariant rows.
    struct Case {
        int code;
        unsigned type;
        bool partitioned;
        P procedure;
        C converter;
        bool withBank;
        R rule;
    };
    // Rows sharing a procedure can still differ: RFC on 46 and on 131 both reach
    // UpdateRFC_ARL_W410 with S3 and a bank, 131 adding NoConversionOnRfcBit7, while 607 reaches
    // it with no converter and no bank.
    const Case cases[] = {
        {NLDM_CTRL_FPGA, 43, false, P::UpdateFPGA_ARL_W620_2, C::None, false, R::None},
        {NLDM_CTRL_FPGA, 863, false, P::UpdateFPGA_ARL_W620_2, C::None, false, R::None},
        {NLDM_CTRL_FPGA, 94, false, P::UpdateFPGA_ARL_W620_1, C::None, false, R::None},
        {NLDM_CTRL_RFC, 14, false, P::UpdateRFC_ARL_ANT_GPC, C::S3, false, R::None},
        {NLDM_CTRL_RFC, 20, false, P::UpdateRFC_DX26_19_X, C::S2, false, R::None},
        {NLDM_CTRL_RFC, 43, false, P::UpdateRFC_ARL_W620_2, C::S2, false, R::None},
        {NLDM_CTRL_RFC, 46, false, P::UpdateRFC_ARL_W410, C::S3, true, R::None},
        {NLDM_CTRL_RFC, 52, false, P::UpdateRFC_ARL_E30, C::S2, false, R::None},
        {NLDM_CTRL_RFC, 77, false, P::UpdateRFC_ARL_E82, C::S3, false, R::None},
        {NLDM_CTRL_RFC, 63, false, P::UpdateRFC_ARL_H23, C::S2, false, R::None},
        {NLDM_CTRL_RFC, 64, false, P::UpdateRFC_ARL_H40, C::S3, false, R::None},
        {NLDM_CTRL_RFC, 120, false, P::UpdateRFC_SFD26, C::S2, false, R::None},
        {NLDM_CTRL_RFC, 86, false, P::UpdateRFC_SFD29, C::S3, false, R::ReaderVariant},
        {NLDM_CTRL_RFC, 654, false, P::UpdateRFC_SFD29, C::S3, false, R::None},
        {NLDM_CTRL_RFC, 131, false, P::UpdateRFC_ARL_W410, C::S3, true, R::NoConversionOnRfcBit7},
        {NLDM_CTRL_RFC, 607, false, P::UpdateRFC_ARL_W410, C::None, false, R::None},
        {NLDM_CTRL_RFC, 60, false, P::UpdateRFC_XModem, C::None, false, R::NoWaitRule},
        {NLDM_CTRL_RFC, 94, false, P::UpdateRFC_XModem, C::None, false, R::NoWaitRule},
        {NLDM_CTRL_ACC, 44, true, P::UpdateACCPartitions_ARL_W620_1, C::None, false, R::PartitionedItem},
        {NLDM_CTRL_ACC, 94, false, P::UpdateACC_ARL_W620_1, C::None, false, R::None},
        {NLDM_CTRL_ACC, 45, true, P::UpdateACC, C::None, false, R::None},
        {NLDM_CTRL_BL, 43, false, P::UpdateBL_ARL_W620_2, C::S2, false, R::None},
        {NLDM_CTRL_BL, 54, false, P::UpdateBL_ARL_W410, C::S3, false, R::None},
        {NLDM_CTRL_BL, 64, false, P::UpdateBL_ARL_H40, C::S3, false, R::BootloaderRule},
        {NLDM_CTRL_BL, 100, false, P::UpdateBL_SFD35, C::S2, false, R::None},
        {NLDM_CTRL_BL, 86, false, P::UpdateBL_SFD29, C::S3, false, R::ReaderVariant},
        {NLDM_CTRL_BL, 89, false, P::UpdateBL_SFD29, C::S3, false, R::None},
        {NLDM_CTRL_KB, 84, false, P::UpdateKB_SFD35, C::IntelHex, false, R::None},
        {NLDM_CTRL_GPC, 43, false, P::UpdateGPC_ARL_W620_2, C::S3, false, R::None},
        {NLDM_CTRL_GPC, 44, false, P::UpdateGPC_ARL_W620_1, C::S3, false, R::None},
        {NLDM_CTRL_WLAN, 64, false, P::UpdateWLAN_ARL_H40, C::None, false, R::None},
        {NLDM_CTRL_WLAN, 652, false, P::UpdateWLAN_Palmo_compact, C::None, false, R::None},
        {NLDM_CTRL_LEDC, 43, false, P::UpdateLEDC_ARL_W620_2, C::S3, false, R::None},
        {NLDM_CTRL_UPC, 130, false, P::UpdateUPC_ARL_ANT_W6_19_K1, C::S3, false, R::None},
        {NLDM_CTRL_BC, 396, false, P::UpdateBC_Palmo_compact_vK, C::None, false, R::None},
        {0x60001, 121, false, P::UpdateBank_QDS_C2, C::S3, false, R::ModuleBank},
        {0x60073, 45, false, P::UpdateBank_QDS_C2, C::S3, false, R::ModuleBank},
    };
    for (const auto& c : cases) {
        // ASSERT ends the test on a missing row, since the checks that follow dereference it; the
        // streamed code and type name the failing case.
        const FwUpdDispatchRow* row = FindDispatchRow(c.code, c.type, c.partitioned);
        ASSERT_NE(row, nullptr) << c.code << " on " << c.type;
        EXPECT_EQ(row->procedure, c.procedure) << c.code << " on " << c.type;
        EXPECT_EQ(row->converter, c.converter) << c.code << " on " << c.type;
        EXPECT_EQ(row->withBank, c.withBank) << c.code << " on " << c.type;
        EXPECT_EQ(row->rule, c.rule) << c.code << " on " << c.type;
    }
    // Reader type 86 picks by its variant; variant 0 has no bootloader update.
    EXPECT_EQ(FindDispatchRow(NLDM_CTRL_RFC, 86, false)->variant0, P::UpdateRFC_SFD17);
    // Both lookups dereference without a null check; the loop above has already asserted rows for
    // RFC and BL on 86.
    EXPECT_EQ(FindDispatchRow(NLDM_CTRL_BL, 86, false)->variant0, P::None);
}

// A known controller code alone does not promise a row: each pair here has a known code but no row
// for that reader type.
TEST(DispatchTable, PairsWithoutRowAndUnknownCodes) {
    const std::pair<int, unsigned> noRow[] = {
        {NLDM_CTRL_FPGA, 45}, {NLDM_CTRL_BL, 62},  {NLDM_CTRL_KB, 45},   {NLDM_CTRL_GPC, 94},
        {NLDM_CTRL_SCR, 43},  {NLDM_CTRL_WLAN, 43}, {NLDM_CTRL_LEDC, 44}, {NLDM_CTRL_UPC, 43},
        {NLDM_CTRL_BC, 140},
    };
    for (auto [code, type] : noRow) {
        EXPECT_TRUE(IsKnownControllerCode(code));
        EXPECT_EQ(FindDispatchRow(code, type, false), nullptr) << code << " on " << type;
    }
    // Type 43 has rows for several known codes, so a null here comes from the code; 0x60004 is
    // unknown even though 0x60001 and 0x60073 have rows.
    for (int code : {0, 12, 0x60004, -1}) {
        EXPECT_FALSE(IsKnownControllerCode(code)) << code;
        EXPECT_EQ(FindDispatchRow(code, 43, false), nullptr) << code;
    }
}

// The default table is returned by value, so replacing an entry with Set changes only this copy.
TEST(ProcedureTable, DefaultHoldsOnlyBuiltProceduresAndStubsReplaceThem) {
    FwUpdProcedureTable table = DefaultProcedureTable();
    int calls = 0;
    // The comma expression bumps calls and then yields 0, so the stub counts its calls and reports
    // success.
    table.Set(P::UpdateRFC_XModem, [&calls](NLDM_FwUpdModule*) { return ++calls, 0; });
    ASSERT_NE(table.Find(P::UpdateRFC_XModem), nullptr);
    (*table.Find(P::UpdateRFC_XModem))(nullptr);
    EXPECT_EQ(calls, 1);
    // P::None has no entry, so a row whose variant0 is None, as BL on 86, finds nothing in the
    // table.
    EXPECT_EQ(table.Find(P::None), nullptr);
    EXPECT_STREQ(FwUpdProcedureName(P::UpdateACCPartitions_ARL_W620_1), "UpdateACCPartitions_ARL_W620_1");
    EXPECT_STREQ(FwUpdProcedureName(P::UpdateBank_QDS_C2), "UpdateBank_QDS_C2");
}

TEST(ProcedureTable, RfcReadersAndModuleBanksReachABuiltProcedure) {
    const FwUpdProcedureTable table = DefaultProcedureTable();
    // Includes types absent from the first test (13, 15, 82 and others), for which only the
    // existence of a row and a built procedure is checked.
    const unsigned types[] = {13, 14, 15, 43, 45, 46, 82, 83, 84, 85, 86, 89, 91, 100, 101, 111, 113, 114,
                              115, 116, 120, 130, 131, 140, 351, 396, 398, 607, 652, 654, 863};
    for (unsigned type : types) {
        const FwUpdDispatchRow* row = FindDispatchRow(NLDM_CTRL_RFC, type, false);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_NE(table.Find(row->procedure), nullptr) << type;
        // ReaderVariant rows pick between two procedures, so variant0 must be built as well, e.g.
        // UpdateRFC_SFD17 for type 86.
        if (row->rule == FwUpdRowRule::ReaderVariant) {
            EXPECT_NE(table.Find(row->variant0), nullptr) << type;
        }
    }
    for (int code : {0x60001, 0x60073}) {
        const FwUpdDispatchRow* row = FindDispatchRow(code, 121, false);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(table.Find(row->procedure), nullptr) << code;
    }
}

}  // namespace
