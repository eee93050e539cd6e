// EPC views of a record's serial number, shared by the buffered-read and the
// transponder records.
//
// EPC type 0 is the 96-bit general identifier (8-bit header, 28-bit domain
// manager, 24-bit object class, 36-bit serial number); types 1, 2 and 3 are
// the 64-bit types I, II and III (2-bit header; manager, object class and
// serial number of 21/17/24, 15/13/34 and 26/13/23 bits). The fields follow
// each other from the most significant bit of the first serial byte on.
//
// Every view first requires the EPC flag (-143, NLDM_ERR_IDD_IS_NO_EPC) and
// an EPC type of 0..3 (-134, NLDM_ERR_UNKNOWN_EPC_TYPE). Text sizes are
// computed from the field widths, so a field at its largest value always
// fits the size that the size check demands.
#pragma once

#include <cstdint>

struct NLDM_EpcSource {
    bool isEpc = false;
    unsigned char type = 0;
    const unsigned char* snr = nullptr;  // 12 bytes for type 0, 8 for the others
};

enum class NLDM_EpcField { Header, Manager, ObjectClass, Serial };

// 0, -143 or -134.
int NLDM_EpcCheck(const NLDM_EpcSource& epc);
// The field's value, or the error of NLDM_EpcCheck.
std::int64_t NLDM_EpcFieldValue(const NLDM_EpcSource& epc, NLDM_EpcField field);
// Number of EPC bytes: 12 for type 0, 8 for types 1..3 (the type must be
// checked first).
int NLDM_EpcByteCount(unsigned char type);

// The four fields joined by "." (e.g. "35.0000010.000002.000000003"), with
// its terminator. 0; -143, -134; -105 when size is below the text's size
// for that type (28 for type 0, 23 for types 1 and 2, 25 for type 3).
int NLDM_EpcText(const NLDM_EpcSource& epc, char* out, int size);
// One field as the table getters write it: "%02X" for the header, the other
// fields padded to 7/6/9 digits (type 0) or 6/5/6 digits (types 1..3) and
// wider where the field's bits need more digits. -105 when size cannot hold
// the digits and the terminator.
int NLDM_EpcFieldText(const NLDM_EpcSource& epc, NLDM_EpcField field, char* out, int size);
// The size that NLDM_EpcFieldText needs for the type (checked first).
int NLDM_EpcFieldTextSize(unsigned char type, NLDM_EpcField field);

// The EPC type that the two top bits of the first serial byte give (01 -> 1,
// 10 -> 2, 11 -> 3, 00 -> 0).
unsigned char NLDM_EpcTypeOfSnr(const unsigned char* snr);
// Serial bytes 0..7 as one big-endian number.
std::uint64_t NLDM_Snr64(const unsigned char* snr);
