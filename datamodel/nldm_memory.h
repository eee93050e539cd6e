// Memory images of the data container, chosen by memory id, and the state
// byte that ends every configuration block.
#pragma once

enum : int {
    NLDM_MEM_READER_EEPROM_PARA = 3,  // configuration blocks as stored in the reader's EEPROM
    NLDM_MEM_READER_RAM_PARA = 4,     // configuration blocks as active in the reader's RAM
    NLDM_MEM_ACC_EEPROM_PARA = 5,     // configuration blocks of the ACC, EEPROM
    NLDM_MEM_ACC_RAM_PARA = 6,        // configuration blocks of the ACC, RAM
    NLDM_MEM_TMP_PROTOCOL_DATA = 10,  // request and reply fields, last status and last error
    NLDM_MEM_TMP_MULTIJOB_DATA = 11,
    NLDM_MEM_TRANSPONDER_SNR = 20,
    NLDM_MEM_TRANSPONDER_ID = 21,
    NLDM_MEM_TRANSPONDER_ACCOUNT = 22,
    NLDM_MEM_TRANSPONDER_PUBLIC = 23,
    NLDM_MEM_TRANSPONDER_SECRET = 24,
    NLDM_MEM_TRANSPONDER_CONFIG = 25,
    NLDM_MEM_TRANSPONDER_DATE = 26,
    NLDM_MEM_PROFILE_MASK = 30,  // one mask byte per byte of memory 3
};

// A configuration block (memories 3 to 6) of S bytes carries data in its
// positions 0 .. S-3; position S-2 is never sent to or filled by the reader,
// and position S-1 is the block's state byte.
enum : unsigned char {
    NLDM_CFG_STATE_READ = 0x01,      // the block was read from the reader
    NLDM_CFG_STATE_MODIFIED = 0x02,  // the block was changed in the image since
};
