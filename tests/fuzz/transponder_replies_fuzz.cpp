// Replies of any content to the reply parsers of the transponder commands
// 0xB0 to 0xC3 (and request fields of any value to their builders): nothing
// may be read outside the reply, which lies in a buffer of exactly its size,
// nothing written outside a record or memory 10, the valid length of table
// 2 stays within its records and a request within its buffer.
//
// Input: byte 0 picks the command, byte 1 is the sub-command, byte 2 the
// mode byte, byte 3 options (bit 0 the builder instead of the parser, bit 1
// records of a small geometry, bit 2 record 0 selected, bit 3 both records
// valid, bits 4 to 6 the manufacturer); then the values of the request
// fields that the parsers read (kFields, in order), then the reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/records/nldm_record_tables.h"
#include "reader/transponder/nldm_transponder.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

struct Field {
    const char* constant;
    int width;
};

// Request fields that steer the parsers: UID length, bank, first blocks,
// configuration block, word count, the 0x31 reply kind, memory and word
// address, the 0xB4 option and reply length, DESFire offsets, lengths and
// record counts, MIFARE Plus block numbers and count.
constexpr Field kFields[] = {
    {"03 10 09 00 01 00 00", 1}, {"03 10 09 01 01 00 00", 1}, {"03 10 09 02 02 00 00", 2}, {"03 10 09 06 01 00 00", 1},
    {"03 10 12 28 01 00 00", 1}, {"03 10 28 00 01 00 00", 1}, {"03 10 28 09 01 00 00", 1}, {"03 10 29 05 01 00 00", 1},
    {"03 10 29 06 01 00 00", 1}, {"03 10 29 07 01 00 00", 1}, {"03 10 29 08 02 00 00", 2}, {"03 10 46 00 01 00 00", 1},
    {"03 10 46 02 01 00 00", 1}, {"03 10 41 09 03 00 00", 3}, {"03 10 41 12 03 00 00", 3}, {"03 10 41 18 03 00 00", 3},
    {"03 10 41 21 03 00 00", 3}, {"03 10 45 12 02 00 00", 2}, {"03 10 45 14 01 00 00", 1}, {"03 10 45 15 02 00 00", 2},
    {"03 10 13 00 01 00 00", 1}, {"03 10 11 04 01 00 00", 1}, {"03 10 76 24 01 00 00", 1}, {"03 10 75 08 01 00 00", 1},
};
constexpr std::size_t kHead = 4;

// The sub-command and mode fields of each command, in command order.
constexpr const char* kSubFields[] = {"03 10 08 00 01 00 00", "03 10 11 00 01 00 00", "03 10 14 00 01 00 00",
                                      "03 10 27 00 01 00 00", "03 10 37 00 01 00 00", "03 10 86 00 01 00 00",
                                      "03 10 41 00 01 00 00", "03 10 45 00 01 00 00", "03 10 75 00 01 00 00"};
constexpr const char* kModeFields[] = {"03 10 08 01 01 00 00", "03 10 11 01 01 00 00", "03 10 14 01 01 00 00",
                                       "03 10 27 01 01 00 00", "03 10 37 02 01 00 00"};
constexpr unsigned char kManufacturers[] = {0x02, 0x04, 0x05, 0x07, 0x08, 0x16};

void Prepare(NLDM_ARLReaderModule& reader, unsigned char options) {
    if (options & 0x02) reader.SetTableSize(NLDM_TABLE_TRANSPONDER, 2, 16, 4, 8, 2);
    else reader.SetTableSize(NLDM_TABLE_TRANSPONDER, 2);
    reader.ResetTable(NLDM_TABLE_TRANSPONDER, NLDM_RESET_TABLE_ZERO_RECORDS);
    // The records stand valid as an inventory left them.
    const unsigned char inventory[] = {0x01, 0x03, 0x00, 0xE0, 0x04, 0, 0, 0, 0, 0, 0};
    reader.SetData("03 10 08 00 01 00 00", static_cast<unsigned char>(NLDM_B0_INVENTORY));
    reader.SetData("03 10 08 01 01 00 00", static_cast<unsigned char>(0));
    reader.Parse_0xB0_Reply(inventory, sizeof(inventory), 0);
    if (options & 0x08) reader.Parse_0xB0_Reply(inventory, sizeof(inventory), 0);
    if (options & 0x04) reader.SetTableData(0, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, true);
}

int Parse(NLDM_ARLReaderModule& reader, int command, unsigned char sub, const unsigned char* reply, int length) {
    switch (command) {
    case 0: return reader.Parse_0xB0_Reply(reply, length, 0x00);
    case 1: return reader.Parse_0xB1_Reply(sub, reply, length);
    case 2: return reader.Parse_0xB2_Reply(reply, length, 0x00);
    case 3: return reader.Parse_0xB3_Reply(reply, length, 0x00);
    case 4: return reader.Parse_0xB4_Reply(sub, reply, length);
    case 5: return reader.Parse_0xB5_Reply(sub, reply, length);
    case 6: return reader.Parse_0xC1_Reply(sub, reply, length);
    case 7: return reader.Parse_0xC2_Reply(sub, reply, length);
    default: return reader.Parse_0xC3_Reply(sub, reply, length);
    }
}

int Build(NLDM_ARLReaderModule& reader, int command, unsigned char sub, unsigned char flags, unsigned char* request) {
    switch (command) {
    case 0: return reader.Build_0xB0_Request(sub, request);
    case 1: return reader.Build_0xB1_Request(sub, request);
    case 2: return reader.Build_0xB2_Request(sub, request);
    case 3: return reader.Build_0xB3_Request(sub, request);
    case 4: return reader.Build_0xB4_Request(sub, request);
    case 5: return reader.Build_0xB5_Request(sub, request);
    case 6: return reader.Build_0xC1_Request(sub, request);
    case 7: return reader.Build_0xC2_Request(sub, request);
    default: return reader.Build_0xC3_Request(sub, flags, request);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < kHead) return 0;
    static NLDM_ARLReaderModule* reader = new NLDM_ARLReaderModule;
    const int command = input[0] % 9;
    const unsigned char sub = input[1];
    const unsigned char mode = input[2];
    const unsigned char options = input[3];
    Prepare(*reader, options);

    std::size_t at = kHead;
    for (const Field& f : kFields) {
        std::vector<unsigned char> value(static_cast<std::size_t>(f.width), 0);
        for (auto& b : value) b = at < size ? input[at++] : 0;
        reader->SetData(f.constant, value.data(), f.width);
    }
    reader->SetData(kSubFields[command], sub);
    for (const char* field : kModeFields) reader->SetData(field, mode);
    const unsigned char manufacturer = kManufacturers[(options >> 4) % 6];
    reader->SetData("03 10 11 02 01 00 00", manufacturer);
    reader->SetData("03 10 37 01 01 00 00", static_cast<unsigned char>(options & 0x10 ? 0x16 : 0x04));
    reader->SetData("03 10 86 01 01 00 00", static_cast<unsigned char>(0x04));

    if (options & 0x01) {
        std::vector<unsigned char> request(NLDM_TRANSPONDER_REQUEST_MAX);
        const int length = Build(*reader, command, sub, mode, request.data());
        Require(length <= NLDM_TRANSPONDER_REQUEST_MAX);
    } else {
        // The reply in a buffer of exactly its size (one byte with length 0
        // for an empty reply).
        const std::size_t length = at < size ? size - at : 0;
        std::vector<unsigned char> reply(length ? length : 1);
        for (std::size_t i = 0; i < length; ++i) reply[i] = input[at + i];
        Parse(*reader, command, sub, reply.data(), static_cast<int>(length));
    }
    const int valid = reader->GetTableLength(NLDM_TABLE_TRANSPONDER);
    Require(valid >= 0 && valid <= reader->GetTableSize(NLDM_TABLE_TRANSPONDER));
    return 0;
}
