/*
 * A name-keyed map of the procedures. Set adds an entry or replaces one of the same name, Find
 * looks a name up by string view, and Names lists the keys in map order.
 */
#include "fwupdate/engine/nldm_fwupd_procedures.h"

#include <utility>

void FwUpdProcedureTable::Set(std::string_view name, NLDM_FwUpdProcedureFn fn) {
    fns_.insert_or_assign(std::string(name), std::move(fn));
}

const NLDM_FwUpdProcedureFn* FwUpdProcedureTable::Find(std::string_view name) const {
    const auto found = fns_.find(name);
    // An entry set with an empty function counts as missing too.
    if (found == fns_.end() || !found->second) return nullptr;
    return &found->second;
}

std::vector<std::string> FwUpdProcedureTable::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fns_) names.push_back(entry.first);
    return names;
}
