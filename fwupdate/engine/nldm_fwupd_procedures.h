// An update procedure as the run sees it, and the table through which the
// run calls it.
//
// A procedure takes the update module and returns 0; its outcome is the
// module's last error and error flag. The procedures are built above the
// engine (fwupdate/procedures/): the engine knows each one only through the
// dispatch row that names it. The run looks each procedure up by its name in
// the module's table: a procedure that is not in the table is a failure of
// the run, never a silent skip. Tests replace entries with recording stubs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class NLDM_FwUpdModule;

// A procedure as a dispatch row names it: the name of the module's operation
// (for logs and the tests' stubs) and its definition. No procedure (the
// controller is left alone) has a null name.
struct FwUpdProcedure {
    const char* name = nullptr;
    int (*run)(NLDM_FwUpdModule*) = nullptr;
};

using NLDM_FwUpdProcedureFn = std::function<int(NLDM_FwUpdModule*)>;

class FwUpdProcedureTable {
public:
    void Set(std::string_view name, NLDM_FwUpdProcedureFn fn);
    // Null when the procedure is not in the table.
    const NLDM_FwUpdProcedureFn* Find(std::string_view name) const;
    // The names of the procedures in the table, in alphabetical order.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, NLDM_FwUpdProcedureFn, std::less<>> fns_;
};
