// The wizard's working copy of the update options: read from the update
// module when the frame opens, written back on Next and Cancel, and changed
// by the pages, the option dialogs and the settings file in between.
#pragma once

#include "fwupdate/engine/nldm_fwupd_options.h"

extern NLDM_FwUpdOptions g_wizardOptions;
