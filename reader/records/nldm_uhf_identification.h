// The identification part of a UHF (0x84) or ISO 18000-3M3 (0x09)
// transponder, shared by the read-buffer data sets and the inventory
// records: IDD type (1), length L (1), protocol-control word (2), the
// extended protocol-control word (2) when the first protocol-control byte
// has 0x02, then the serial bytes: L - 2 of them, or L - 4 with the extended
// word.
#pragma once

#include <cstring>

#include "reader/records/nldm_epc.h"
#include "reader/records/nldm_reply_cursor.h"

struct NLDM_UhfIdentification {
    unsigned char iddType = 0;
    unsigned char pc[2] = {};
    unsigned char xpc[2] = {};
    bool hasXpc = false;
    int snrLength = 0;
    const unsigned char* snr = nullptr;  // within the reply
    // IDD type 2 (EPC followed by TID): the first four TID bytes as serial
    // bytes e + 1, e, e + 3, e + 2, where e = 2 x (first protocol-control
    // byte >> 3), less 2 with the extended word when tidOffsetCountsXpc; only
    // when those four bytes lie within the serial number.
    bool hasTidHead = false;
    unsigned char tidHead[4] = {};
};

// 0, or -104 for a part that does not lie within the data or a serial
// length below 0 or above 96; the cursor then stands where it was.
int NLDM_DecodeUhfIdentification(NLDM_ReplyCursor& cursor, bool tidOffsetCountsXpc, NLDM_UhfIdentification& out);

// Copies the identification into a record's values: the IDD type as the
// type-info byte, both protocol-control words, the serial number, and for
// IDD type 1 the EPC type and flag.
template <class Fields>
void NLDM_StoreUhfIdentification(const NLDM_UhfIdentification& id, Fields& f) {
    constexpr unsigned char kIddEpc = 1;
    f.typeInfo = id.iddType;
    std::memcpy(f.pc, id.pc, sizeof(f.pc));
    std::memcpy(f.xpc, id.xpc, sizeof(f.xpc));
    std::memcpy(f.snr, id.snr, static_cast<std::size_t>(id.snrLength));
    f.snrLength = static_cast<unsigned char>(id.snrLength);
    if (id.iddType == kIddEpc) {
        f.epcType = NLDM_EpcTypeOfSnr(f.snr);
        f.isEpc = 1;
    }
}
