// Record tables of the reader object, addressed by table id, record index and
// data id.
//
// Table 1 holds one buffered-read record per data set of the reader's data
// buffer (commands 0x21, 0x22, 0x74 and the read-buffer notifications),
// table 2 one transponder record per transponder (inventories and the
// transponder commands), table 3 the results of command 0x68.
#pragma once

enum : int {
    NLDM_TABLE_BUFFERED_READ = 1,     // data sets of the reader's data buffer
    NLDM_TABLE_TRANSPONDER = 2,       // transponders of inventories and transponder commands
    NLDM_TABLE_CHANNEL_ANALYSIS = 3,  // results of command 0x68
};

// Data ids of tables 1 and 2. The high byte groups them: 0x01 buffered-read
// data, 0x02 configuration blocks, 0x04 memories and antenna lists, 0x08
// transponder identity, 0x80 flags.
enum : unsigned int {
    NLDM_TDATA_TIME = 0x01000001u,
    NLDM_TDATA_DB_ADDRESS = 0x01000002u,
    NLDM_TDATA_DB_COUNT = 0x01000003u,
    NLDM_TDATA_ANT_NO = 0x01000004u,
    NLDM_TDATA_DATE = 0x01000005u,
    NLDM_TDATA_INPUT = 0x01000006u,
    NLDM_TDATA_STATE = 0x01000007u,
    NLDM_TDATA_MAC_ADDRESS = 0x01000008u,

    NLDM_TDATA_CFG_READ = 0x02000001u,
    NLDM_TDATA_CFG_WRITE = 0x02000002u,

    NLDM_TDATA_DATA_READ = 0x04000001u,
    NLDM_TDATA_DATA_WRITE = 0x04000002u,
    NLDM_TDATA_BLOCK_SECURITY = 0x04000003u,
    NLDM_TDATA_BLOCK_SIZE = 0x04000004u,
    NLDM_TDATA_CUSTOM_VALUE = 0x04000005u,
    NLDM_TDATA_DATA_READ_BYTES = 0x04000006u,
    NLDM_TDATA_DATA_WRITE_BYTES = 0x04000007u,
    NLDM_TDATA_ANT_COUNT = 0x04000008u,
    NLDM_TDATA_ANT_VALUE = 0x04000009u,
    NLDM_TDATA_ANT_RSSI = 0x0400000Au,
    NLDM_TDATA_EPC_BANK_READ = 0x04001001u,
    NLDM_TDATA_EPC_BANK_WRITE = 0x04001002u,
    NLDM_TDATA_TID_BANK_READ = 0x04001003u,
    NLDM_TDATA_TID_BANK_WRITE = 0x04001004u,
    NLDM_TDATA_RES_BANK_READ = 0x04001005u,
    NLDM_TDATA_RES_BANK_WRITE = 0x04001006u,

    NLDM_TDATA_TR_TYPE = 0x08000001u,
    NLDM_TDATA_SNR = 0x08000002u,
    NLDM_TDATA_SNR_LEN = 0x08000003u,
    NLDM_TDATA_EPC = 0x08000004u,
    NLDM_TDATA_EPC_HEADER = 0x08000005u,
    NLDM_TDATA_EPC_MANAGER = 0x08000006u,
    NLDM_TDATA_EPC_OBJECT_CLASS = 0x08000007u,
    NLDM_TDATA_EPC_SNR = 0x08000008u,
    NLDM_TDATA_EPC_TYPE = 0x0800000Au,
    NLDM_TDATA_AFI = 0x0800000Bu,
    NLDM_TDATA_DSFID = 0x0800000Cu,
    NLDM_TDATA_MEM_SIZE = 0x0800000Du,
    NLDM_TDATA_IC_REF = 0x0800000Eu,
    NLDM_TDATA_TR_INFO = 0x0800000Fu,
    NLDM_TDATA_OPT_INFO = 0x08000010u,
    NLDM_TDATA_PROTOCOL_INFO_1 = 0x08000011u,
    NLDM_TDATA_PROTOCOL_INFO_2 = 0x08000012u,
    NLDM_TDATA_PROTOCOL_INFO_3 = 0x08000013u,
    NLDM_TDATA_PROTOCOL_INFO_4 = 0x08000014u,
    NLDM_TDATA_PROTOCOL_INFO_5 = 0x08000015u,
    NLDM_TDATA_PROTOCOL_INFO_6 = 0x08000016u,
    NLDM_TDATA_IDD_TYPE_17 = 0x08000017u,
    NLDM_TDATA_PC = 0x08000018u,
    NLDM_TDATA_MEM_SIZE_WIDTH = 0x08000019u,
    NLDM_TDATA_IDD_TYPE = 0x08000020u,

    NLDM_TDATA_IS_BLOCK_SIZE_SET = 0x80000001u,
    NLDM_TDATA_IS_SELECTED = 0x80000002u,
    NLDM_TDATA_IS_SNR = 0x80000003u,
    NLDM_TDATA_IS_EPC = 0x80000004u,
    NLDM_TDATA_IS_AFI = 0x80000005u,
    NLDM_TDATA_IS_MEM_SIZE = 0x80000008u,
    NLDM_TDATA_IS_DB = 0x80000009u,
    NLDM_TDATA_IS_TIME = 0x8000000Au,
    NLDM_TDATA_IS_ANT_NO = 0x8000000Bu,
    NLDM_TDATA_IS_DATE = 0x8000000Cu,
    NLDM_TDATA_IS_PROTOCOL_INFO = 0x8000000Du,
    NLDM_TDATA_IS_INPUT = 0x8000000Eu,
    NLDM_TDATA_IS_ANT_LIST = 0x8000000Fu,
    NLDM_TDATA_IS_MAC_ADDRESS = 0x80000010u,
};

// Elements of table 3; the record index argument selects the element.
enum : unsigned int {
    NLDM_CA_LIST_A = 1,         // list A[n], n 0..14
    NLDM_CA_LIST_B = 2,         // list B[n], n 0..14
    NLDM_CA_ENTRY_VALUE = 4,    // 16-bit value of history entry n
    NLDM_CA_ENTRY_BYTE_1 = 8,   // byte 1 of history entry n
    NLDM_CA_ENTRY_BYTE_2 = 16,  // byte 2 of history entry n
    NLDM_CA_VALUES = 32,        // values[n], n 0..3
};

// ResetTable on table 2 with exactly these flags also zeroes the records'
// identities and memories.
constexpr unsigned int NLDM_RESET_TABLE_ZERO_RECORDS = 0xFFFF0000u;
