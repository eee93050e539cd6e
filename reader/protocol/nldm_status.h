// Reader status bytes that more than one part of the system tests. A
// command function of the host-protocol library returns the reader's status
// byte (0 or positive) or a negative error.
#pragma once

enum : unsigned char {
    NLDM_STATUS_OK = 0x00,               // success; the reply data are valid
    NLDM_STATUS_BUSY = 0x0F,             // the flash loader is busy
    NLDM_STATUS_EEPROM_ERROR = 0x10,     // the reader signals an EEPROM error
    NLDM_STATUS_ERROR_CODE = 0x18,       // an error code follows in the reply
    NLDM_STATUS_AUTH_REQUIRED = 0x19,    // log in (command 0xAE) first
    NLDM_STATUS_UNKNOWN_COMMAND = 0x80,  // not taken; 0x65 and 0x66 repeat once in the advanced frame
    NLDM_STATUS_OK_84 = 0x84,            // the reply data are valid, where a command names it
    NLDM_STATUS_MORE_DATA = 0x94,        // more data follow
    NLDM_STATUS_OK_F1 = 0xF1,            // the reply data are valid, like 0x84
};
