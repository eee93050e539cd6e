#include "fwupdate/engine/nldm_fwupd_dispatch.h"

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"

namespace {

using C = FwUpdConverter;
using P = FwUpdProcedure;
using R = FwUpdRowRule;

// Reader types whose RFC and bootloader share one procedure each.
const std::vector<unsigned> kSfd29Family = {89, 111, 113, 114, 115, 116, 140, 396, 398, 652, 654};

const std::vector<FwUpdDispatchRow> kTable = {
    {NLDM_CTRL_FPGA, {43, 91, 101, 351, 607, 863}, C::None, false, P::UpdateFPGA_ARL_W620_2},
    {NLDM_CTRL_FPGA, {44, 94}, C::None, false, P::UpdateFPGA_ARL_W620_1},

    {NLDM_CTRL_RFC, {13, 14, 15}, C::S3, false, P::UpdateRFC_ARL_ANT_GPC},
    {NLDM_CTRL_RFC, {20}, C::S2, false, P::UpdateRFC_DX26_19_X},
    {NLDM_CTRL_RFC, {43}, C::S2, false, P::UpdateRFC_ARL_W620_2},
    {NLDM_CTRL_RFC, {45, 46}, C::S3, true, P::UpdateRFC_ARL_W410},
    {NLDM_CTRL_RFC, {50, 51, 52}, C::S2, false, P::UpdateRFC_ARL_E30},
    {NLDM_CTRL_RFC, {54, 77}, C::S3, false, P::UpdateRFC_ARL_E82},
    {NLDM_CTRL_RFC, {62, 63}, C::S2, false, P::UpdateRFC_ARL_H23},
    {NLDM_CTRL_RFC, {64}, C::S3, false, P::UpdateRFC_ARL_H40},
    {NLDM_CTRL_RFC, {82, 83, 84, 85, 100, 120}, C::S2, false, P::UpdateRFC_SFD26},
    {NLDM_CTRL_RFC, {86}, C::S3, false, P::UpdateRFC_SFD29, R::ReaderVariant, P::UpdateRFC_SFD17},
    {NLDM_CTRL_RFC, kSfd29Family, C::S3, false, P::UpdateRFC_SFD29},
    {NLDM_CTRL_RFC, {91, 101, 130, 131}, C::S3, true, P::UpdateRFC_ARL_W410, R::NoConversionOnRfcBit7},
    {NLDM_CTRL_RFC, {351, 607, 863}, C::None, false, P::UpdateRFC_ARL_W410},
    {NLDM_CTRL_RFC, {}, C::None, false, P::UpdateRFC_XModem, R::NoWaitRule},

    {NLDM_CTRL_ACC, {44, 94}, C::None, false, P::UpdateACCPartitions_ARL_W620_1, R::PartitionedItem},
    {NLDM_CTRL_ACC, {44, 94}, C::None, false, P::UpdateACC_ARL_W620_1},
    {NLDM_CTRL_ACC, {}, C::None, false, P::UpdateACC},

    {NLDM_CTRL_BL, {43}, C::S2, false, P::UpdateBL_ARL_W620_2},
    {NLDM_CTRL_BL, {45, 46, 54, 77, 91, 101, 351, 607, 863}, C::S3, false, P::UpdateBL_ARL_W410},
    {NLDM_CTRL_BL, {64}, C::S3, false, P::UpdateBL_ARL_H40, R::BootloaderRule},
    {NLDM_CTRL_BL, {84, 100}, C::S2, false, P::UpdateBL_SFD35},
    {NLDM_CTRL_BL, {86}, C::S3, false, P::UpdateBL_SFD29, R::ReaderVariant, P::None},
    {NLDM_CTRL_BL, kSfd29Family, C::S3, false, P::UpdateBL_SFD29},

    {NLDM_CTRL_KB, {84, 100}, C::IntelHex, false, P::UpdateKB_SFD35},

    {NLDM_CTRL_GPC, {43}, C::S3, false, P::UpdateGPC_ARL_W620_2},
    {NLDM_CTRL_GPC, {44}, C::S3, false, P::UpdateGPC_ARL_W620_1},

    {NLDM_CTRL_WLAN, {64}, C::None, false, P::UpdateWLAN_ARL_H40},
    {NLDM_CTRL_WLAN, {140, 396, 652}, C::None, false, P::UpdateWLAN_Palmo_compact},

    {NLDM_CTRL_LEDC, {43}, C::S3, false, P::UpdateLEDC_ARL_W620_2},
    {NLDM_CTRL_UPC, {130, 131}, C::S3, false, P::UpdateUPC_ARL_ANT_W6_19_K1},
    {NLDM_CTRL_BC, {396}, C::None, false, P::UpdateBC_Palmo_compact_vK},

    {kModuleBankRowCode, {}, C::S3, false, P::UpdateBank_QDS_C2, R::ModuleBank},
};

}  // namespace

const std::vector<FwUpdDispatchRow>& FwUpdDispatchTable() { return kTable; }

bool IsKnownControllerCode(int code) {
    return (code >= NLDM_CTRL_FPGA && code <= NLDM_CTRL_BC) || IsModuleBankCode(code);
}

const FwUpdDispatchRow* FindDispatchRow(int code, unsigned readerType, bool partitioned) {
    if (!IsKnownControllerCode(code)) return nullptr;
    const int rowCode = IsModuleBankCode(code) ? kModuleBankRowCode : code;
    for (const auto& row : kTable) {
        if (row.code != rowCode) continue;
        if (row.rule == FwUpdRowRule::PartitionedItem && !partitioned) continue;
        const auto& types = row.readerTypes;
        if (types.empty() || std::find(types.begin(), types.end(), readerType) != types.end()) return &row;
    }
    return nullptr;
}
