// Reply and notification data of any content to the record decoders, the
// notification handlers and the 0x68 filler: nothing may be read outside the
// data or written outside a record, a decoder's position stays within the
// data, and a refused data set or inventory record leaves its record as it
// was.
//
// Input: byte 0 picks the target, bytes 1 and 2 are its parameters (flags,
// mode, bank, block, status), the rest is the data, handed over in a buffer
// of exactly its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/records/nldm_record_tables.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Walks the records of the data as a reply parser does, until a record is
// refused or the data end (each accepted record moves the position on).
template <class Decode>
void Walk(const std::vector<unsigned char>& data, Decode decode) {
    int pos = 0;
    while (pos < static_cast<int>(data.size())) {
        const int before = pos;
        const int rc = decode(&pos);
        Require(pos >= before && pos <= static_cast<int>(data.size()));
        if (rc != 0) {
            Require(pos == before);
            return;
        }
        if (pos == before) return;  // a record of no bytes: the walk would not end
    }
}

void DataSets(unsigned char pick, const unsigned char flags[2], const std::vector<unsigned char>& data) {
    static const unsigned char kCommands[] = {0x21, 0x22, 0x74};
    NLDM_BufferedReadRecord record;
    record.Init(0, nullptr);
    record.ResetDefault();
    Walk(data, [&](int* pos) {
        const NLDM_BufferedReadFields before = record.fields;
        const int rc = record.ParseDataSet(kCommands[pick % 3], data.data(), static_cast<int>(data.size()), flags, pos);
        if (rc != 0) Require(std::memcmp(&before, &record.fields, sizeof(before)) == 0);
        Require(record.SnrLength() <= NLDM_BufferedReadFields::kSnrSize);
        return rc;
    });
}

void InventoryRecords(NLDM_ARLReaderModule& reader, unsigned char mode, unsigned char sub,
                      const std::vector<unsigned char>& data) {
    reader.SetData("03 10 08 01 01 00 00", mode);
    NLDM_TransponderRecord record;
    record.Init(0, &reader);
    record.ResetDefault();
    static const unsigned char kSubs[] = {0x01, 0x23, 0xA0};
    const unsigned char subCmd = kSubs[sub % 3];
    unsigned block = sub >> 2;
    Walk(data, [&](int* pos) {
        const NLDM_TransponderFields before = record.fields;
        const int rc =
            record.SetReplyData(subCmd, data.data(), static_cast<int>(data.size()), pos, mode & 0x03, block++);
        if (rc != 0 && subCmd == 0x01) Require(std::memcmp(&before, &record.fields, sizeof(before)) == 0);
        return rc;
    });
}

void Notifications(NLDM_ARLReaderModule& module, unsigned char which, unsigned char status,
                   const std::vector<unsigned char>& data) {
    const int handle = module.GetReaderHnd();
    const int length = static_cast<int>(data.size());
    switch (which % 5) {
    case 0: module.OnAsyncInventory(handle, which >> 4, status, data.data(), length); break;
    case 1: module.OnAsyncReadBuffer(handle, 0, status, data.data(), length, "10.1.2.3", 4660); break;
    case 2: module.OnAsyncDiagnostic(handle, 0, status, data.data(), length, "10.1.2.3", 4660); break;
    case 3: module.OnAsyncInputEvent(handle, 0, status, data.data(), length, nullptr, 0); break;
    default: module.OnAsyncCounter(handle, 0, status, data.data(), length, nullptr, 0); break;
    }
    Require(module.GetTableLength(NLDM_TABLE_BUFFERED_READ) <= module.GetTableSize(NLDM_TABLE_BUFFERED_READ));
}

void ChannelAnalysis(NLDM_ARLReaderModule& module, unsigned char mode, const std::vector<unsigned char>& data) {
    std::vector<int> words(data.begin(), data.end());
    module.Parse_0x68_Reply(mode, words.data(), static_cast<int>(words.size()));
    const int entries = module.GetTableSize(NLDM_TABLE_CHANNEL_ANALYSIS);
    Require(entries <= NLDM_ChannelAnalysisTable::kMaxHistory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < 3) return 0;
    // One reader for every input, as a program has; its tables are small so
    // that the fuzzer reaches their ends.
    static NLDM_ARLReaderModule* module = [] {
        auto* m = new NLDM_ARLReaderModule;
        m->SetTableSize(NLDM_TABLE_BUFFERED_READ, 3);
        m->SetTableSize(NLDM_TABLE_TRANSPONDER, 2);
        return m;
    }();
    const unsigned char params[2] = {input[1], input[2]};
    const std::vector<unsigned char> data(input + 3, input + size);
    switch (input[0] % 4) {
    case 0: DataSets(input[0] >> 2, params, data); break;
    case 1: InventoryRecords(*module, params[0], params[1], data); break;
    case 2: Notifications(*module, params[0], params[1], data); break;
    default: ChannelAnalysis(*module, params[0], data); break;
    }
    return 0;
}
