// Constants of the transponder commands 0xB0 to 0xC3: the address modes and
// bits of their mode byte, and the sub-commands of 0xB0.
//
// Like every command they travel as data: the caller writes the request
// fields into temporary protocol memory (memory 10), calls
// NLDM_ARLReader::SendProtocol with the command byte and reads the results
// from memory 10 and from the transponder table (table 2). Each command has
// a request builder that turns the fields into request bytes and a reply
// parser that spreads the reply over memory 10 and the records of table 2.
#pragma once

// The mode byte of 0xB0 to 0xB4: the address mode in bits 0 to 2, and bits
// of their own.
enum : unsigned char {
    NLDM_ADDR_NONADDRESSED = 0,  // the transponder of record 0 (the builder value)
    NLDM_ADDR_ADDRESSED = 1,     // the transponder whose serial number the request carries
    NLDM_ADDR_SELECTED = 2,      // the selected transponder
    NLDM_MODE_ADDRESS = 0x07,    // the address mode
    NLDM_MODE_UID_LEN = 0x10,    // the request carries a UID length byte
    NLDM_MODE_EXT_ADDR = 0x20,   // the extended-address part (bank, access data, 2-byte block)
};

// Sub-commands of 0xB0.
enum : unsigned char {
    NLDM_B0_INVENTORY = 0x01,
    NLDM_B0_STAY_QUIET = 0x02,
    NLDM_B0_LOCK_MULTIPLE_BLOCKS = 0x22,
    NLDM_B0_READ_MULTIPLE_BLOCKS = 0x23,
    NLDM_B0_WRITE_MULTIPLE_BLOCKS = 0x24,
    NLDM_B0_SELECT = 0x25,
    NLDM_B0_RESET_TO_READY = 0x26,
    NLDM_B0_WRITE_AFI = 0x27,
    NLDM_B0_LOCK_AFI = 0x28,
    NLDM_B0_WRITE_DSFID = 0x29,
    NLDM_B0_LOCK_DSFID = 0x2A,
    NLDM_B0_GET_SYSTEM_INFO = 0x2B,
    NLDM_B0_GET_MULTIPLE_BLOCK_SECURITY = 0x2C,
    NLDM_B0_READ_CONFIG_BLOCK = 0xA0,
    NLDM_B0_WRITE_CONFIG_BLOCK = 0xA1,
};

// A request builder writes at most this many bytes.
constexpr int NLDM_TRANSPONDER_REQUEST_MAX = 65536;
