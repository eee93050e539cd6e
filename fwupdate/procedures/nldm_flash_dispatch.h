// The dispatch rows of the built update procedures: which conversion and
// which procedure the update run uses for a controller code on a reader
// type. The program makes its update module with them.
#pragma once

#include "fwupdate/engine/nldm_fwupd_dispatch.h"

// The rows in the order they are tried.
FwUpdDispatchRows FwUpdDispatchTable();
