#include "fwupdate/engine/nldm_fwupd_procedures.h"

#include <utility>

#include "fwupdate/procedures/nldm_flash_module_host.h"

namespace {

constexpr const char* kNames[] = {
    "UpdateFPGA_ARL_W620_2",
    "UpdateFPGA_ARL_W620_1",
    "UpdateRFC_ARL_ANT_GPC",
    "UpdateRFC_DX26_19_X",
    "UpdateRFC_ARL_W620_2",
    "UpdateRFC_ARL_W410",
    "UpdateRFC_ARL_E30",
    "UpdateRFC_ARL_E82",
    "UpdateRFC_ARL_H23",
    "UpdateRFC_ARL_H40",
    "UpdateRFC_SFD26",
    "UpdateRFC_SFD17",
    "UpdateRFC_SFD29",
    "UpdateRFC_XModem",
    "UpdateACC",
    "UpdateACC_ARL_W620_1",
    "UpdateACCPartitions_ARL_W620_1",
    "UpdateBL_ARL_W620_2",
    "UpdateBL_ARL_W410",
    "UpdateBL_ARL_H40",
    "UpdateBL_SFD35",
    "UpdateBL_SFD29",
    "UpdateKB_SFD35",
    "UpdateGPC_ARL_W620_2",
    "UpdateGPC_ARL_W620_1",
    "UpdateWLAN_ARL_H40",
    "UpdateWLAN_Palmo_compact",
    "UpdateLEDC_ARL_W620_2",
    "UpdateUPC_ARL_ANT_W6_19_K1",
    "UpdateBC_Palmo_compact_vK",
    "UpdateBank_QDS_C2",
};
static_assert(std::size(kNames) == kFwUpdProcedureCount);

}  // namespace

const char* FwUpdProcedureName(FwUpdProcedure procedure) {
    const auto index = static_cast<std::size_t>(procedure);
    return index < kFwUpdProcedureCount ? kNames[index] : "";
}

void FwUpdProcedureTable::Set(FwUpdProcedure procedure, NLDM_FwUpdProcedureFn fn) {
    const auto index = static_cast<std::size_t>(procedure);
    if (index < kFwUpdProcedureCount) fns_[index] = std::move(fn);
}

const NLDM_FwUpdProcedureFn* FwUpdProcedureTable::Find(FwUpdProcedure procedure) const {
    const auto index = static_cast<std::size_t>(procedure);
    if (index >= kFwUpdProcedureCount || !fns_[index]) return nullptr;
    return &fns_[index];
}

FwUpdProcedureTable DefaultProcedureTable() {
    FwUpdProcedureTable table;
    // The procedures register here as they are built.
    RegisterFlashProcedures(table);
    return table;
}
