// Record tables of the reader object, addressed by table id.
#pragma once

enum : int {
    NLDM_TABLE_BUFFERED_READ = 1,     // data sets of the reader's data buffer
    NLDM_TABLE_TRANSPONDER = 2,       // transponders of inventories and transponder commands
    NLDM_TABLE_CHANNEL_ANALYSIS = 3,  // results of command 0x68
};

// Data id of the selected-transponder flag of table 2.
constexpr unsigned int NLDM_TDATA_IS_SELECTED = 0x80000002u;
