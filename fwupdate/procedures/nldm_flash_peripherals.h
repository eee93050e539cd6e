// The update procedures of the controllers on a reader's peripheral bus
// (gate people counter, LED controller, UHF people counter). The reader
// carries every frame to them: its flash loader is opened for the
// peripheral's target, then each peripheral of the kind in the reader's
// list gets its own flash loader's frames inside piggyback frames (0x9F).
// Each takes the module (through its flash host) and leaves its outcome in
// the module's last error and error flag.
#pragma once

#include "fwupdate/procedures/nldm_flash_engine.h"

namespace nlfl {

// Gate people counters of reader type 44.
void UpdateGPC_ARL_W620_1(FwUpdFlashHost& host);
// Gate people counters of reader type 43.
void UpdateGPC_ARL_W620_2(FwUpdFlashHost& host);
// LED controllers of reader type 43.
void UpdateLEDC_ARL_W620_2(FwUpdFlashHost& host);
// UHF people counters of reader types 130 and 131.
void UpdateUPC_ARL_ANT_W6_19_K1(FwUpdFlashHost& host);

}  // namespace nlfl
