/*
 * Decodes one UHF identification block from a reply cursor into NLDM_UhfIdentification. It reads
 * on a copy of the cursor and commits both the result and the advanced cursor only when every part
 * is in range.
 */
#include "reader/records/nldm_uhf_identification.h"

#include <cstring>

#include "datamodel/base/nldm_errors.h"

namespace {

constexpr int kSnrMax = 96;
constexpr unsigned char kXpcBit = 0x02;  // in the first protocol-control byte
constexpr unsigned char kIddEpcAndTid = 2;

}  // namespace

int NLDM_DecodeUhfIdentification(NLDM_ReplyCursor& cursor, bool tidOffsetCountsXpc, NLDM_UhfIdentification& out) {
    // Because the copy is used, an early error return leaves both the caller's cursor and out
    // untouched.
    NLDM_ReplyCursor c = cursor;
    NLDM_UhfIdentification id;
    unsigned char length = 0;
    const unsigned char* pc = nullptr;
    if (!c.Byte(id.iddType) || !c.Byte(length) || !(pc = c.Take(2))) return NLDM_ERR_ARRAY_BOUNDARY;
    std::memcpy(id.pc, pc, 2);
    // length is promoted to int, so an L below 2 gives a negative count that the range check below
    // rejects.
    id.snrLength = length - 2;
    if (id.pc[0] & kXpcBit) {
        const unsigned char* xpc = c.Take(2);
        if (!xpc) return NLDM_ERR_ARRAY_BOUNDARY;
        std::memcpy(id.xpc, xpc, 2);
        id.hasXpc = true;
        id.snrLength -= 2;
    }
    if (id.snrLength < 0 || id.snrLength > kSnrMax) return NLDM_ERR_ARRAY_BOUNDARY;
    if (!(id.snr = c.Take(id.snrLength))) return NLDM_ERR_ARRAY_BOUNDARY;

    if (id.iddType == kIddEpcAndTid) {
        int e = (id.pc[0] >> 3) * 2;
        if (tidOffsetCountsXpc && id.hasXpc) e -= 2;
        // For example, a first protocol-control byte of 0x30 gives e = 12, which needs at least 16
        // serial bytes.
        if (e >= 0 && e + 3 < id.snrLength) {
            const unsigned char* s = id.snr;
            const unsigned char head[4] = {s[e + 1], s[e], s[e + 3], s[e + 2]};
            std::memcpy(id.tidHead, head, sizeof(head));
            id.hasTidHead = true;
        }
    }
    out = id;
    cursor = c;
    return 0;
}
