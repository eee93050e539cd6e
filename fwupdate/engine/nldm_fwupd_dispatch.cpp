/*
 * Chooses the dispatch row for a controller code and reader type by trying the rows in order, and
 * gathers every procedure the rows name into a table. All module-bank codes are served by the rows
 * coded kModuleBankRowCode.
 */
#include "fwupdate/engine/nldm_fwupd_dispatch.h"

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"

bool IsKnownControllerCode(int code) {
    return (code >= NLDM_CTRL_FPGA && code <= NLDM_CTRL_BC) || IsModuleBankCode(code);
}

const FwUpdDispatchRow* FindDispatchRow(FwUpdDispatchRows rows, int code, unsigned readerType, bool partitioned) {
    if (!IsKnownControllerCode(code)) return nullptr;
    // Every module-bank code is looked up under the single shared row code.
    const int rowCode = IsModuleBankCode(code) ? kModuleBankRowCode : code;
    for (const auto& row : rows) {
        if (row.code != rowCode) continue;
        // Rows meant only for partitioned items are skipped for other items, so a later row can
        // serve them.
        if (row.rule == FwUpdRowRule::PartitionedItem && !partitioned) continue;
        const auto& types = row.readerTypes;
        // An empty type list matches any reader type, so a row placed after the type-specific rows
        // acts as their fallback.
        if (types.empty() || std::find(types.begin(), types.end(), readerType) != types.end()) return &row;
    }
    return nullptr;
}

FwUpdProcedureTable ProceduresOf(FwUpdDispatchRows rows) {
    FwUpdProcedureTable table;
    for (const auto& row : rows) {
        // A default variant0 has a null name and adds nothing to the table.
        for (const FwUpdProcedure& procedure : {row.procedure, row.variant0}) {
            if (procedure.name) table.Set(procedure.name, procedure.run);
        }
    }
    return table;
}
