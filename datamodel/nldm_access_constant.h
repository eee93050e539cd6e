// Access constants: the text that names a value in a memory image of the data
// container, seven decimal fields separated by blanks, e.g.
// "03 10 00 01 04 00 00" (family, memory id, block, byte in block, byte count,
// lowest bit, bit count).
#pragma once

struct NLDM_AccessConstant {
    int Family = 0;
    int MemId = 0;
    int BlockNumber = 0;
    int ByteNumber = 0;
    int NumberOfBytes = 0;
    int BitNumber = 0;
    int NumberOfBits = 0;
};

// Reads the fields of accessConstant (must not be null) as decimal integers,
// each after optional white space, with an optional sign. Reading stops at
// the first field that does not start with a number; the fields not read
// stay 0. A field beyond the int range is clamped to it.
NLDM_AccessConstant ParseAccessConstant(const char* accessConstant);

// The memory id (second field) of the constant, 0 when the text has none;
// -121 for a null text.
int AccessConstantToMemId(const char* accessConstant);

// The byte address blockSize x BlockNumber + ByteNumber of the constant.
// -121 for a null text, -101 for a block size other than 4, 16 or 32, and
// -106 when the address would be negative or beyond the int range (a
// malformed constant), so that an address never looks like an error code.
int AccessConstantToAddress(const char* accessConstant, int blockSize);
