// The update procedures the run can call, and the table through which it
// calls them.
//
// A procedure takes the update module and returns 0; its outcome is the
// module's last error and error flag. The run looks each procedure up in
// the module's table: a procedure that is not in the table is a failure of
// the run, never a silent skip. Tests replace entries with recording stubs.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

class NLDM_FwUpdModule;

enum class FwUpdProcedure {
    UpdateFPGA_ARL_W620_2,
    UpdateFPGA_ARL_W620_1,
    UpdateRFC_ARL_ANT_GPC,
    UpdateRFC_DX26_19_X,
    UpdateRFC_ARL_W620_2,
    UpdateRFC_ARL_W410,
    UpdateRFC_ARL_E30,
    UpdateRFC_ARL_E82,
    UpdateRFC_ARL_H23,
    UpdateRFC_ARL_H40,
    UpdateRFC_SFD26,
    UpdateRFC_SFD17,
    UpdateRFC_SFD29,
    UpdateRFC_XModem,
    UpdateACC,
    UpdateACC_ARL_W620_1,
    UpdateACCPartitions_ARL_W620_1,
    UpdateBL_ARL_W620_2,
    UpdateBL_ARL_W410,
    UpdateBL_ARL_H40,
    UpdateBL_SFD35,
    UpdateBL_SFD29,
    UpdateKB_SFD35,
    UpdateGPC_ARL_W620_2,
    UpdateGPC_ARL_W620_1,
    UpdateWLAN_ARL_H40,
    UpdateWLAN_Palmo_compact,
    UpdateLEDC_ARL_W620_2,
    UpdateUPC_ARL_ANT_W6_19_K1,
    UpdateBC_Palmo_compact_vK,
    UpdateBank_QDS_C2,
    None,  // no procedure: the controller is left alone
};
constexpr std::size_t kFwUpdProcedureCount = static_cast<std::size_t>(FwUpdProcedure::None);

// The procedure's name as the module's operation is called ("UpdateACC").
const char* FwUpdProcedureName(FwUpdProcedure procedure);

using NLDM_FwUpdProcedureFn = std::function<int(NLDM_FwUpdModule*)>;

class FwUpdProcedureTable {
public:
    void Set(FwUpdProcedure procedure, NLDM_FwUpdProcedureFn fn);
    // Null when the procedure is not in the table.
    const NLDM_FwUpdProcedureFn* Find(FwUpdProcedure procedure) const;

private:
    std::array<NLDM_FwUpdProcedureFn, kFwUpdProcedureCount> fns_;
};

// Every procedure that is built, under its id.
FwUpdProcedureTable DefaultProcedureTable();
