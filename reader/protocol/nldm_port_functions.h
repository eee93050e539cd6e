// The functions of the port libraries as the reader object binds them at
// run time (NLDM_Base::GetComFunction and its like), with their own types.
#pragma once

#include "platform/nlcom.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"

namespace nldm {

// The entry point of a bound function as a pointer of the function's type;
// null stays null. Use: PortFunction<decltype(&NLCOM_OpenPort)>(entry).
template <class Function>
Function PortFunction(void* entry) {
    return reinterpret_cast<Function>(entry);
}

}  // namespace nldm
