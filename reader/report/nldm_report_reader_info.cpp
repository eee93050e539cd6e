/*
 * Builds the reader-information report text for one mode or for all valid modes by finding each
 * mode's section operation, collecting that section's data bytes, and handing them with facts
 * about the reader to NldmAppendReaderInfoSection. A single mode takes its bytes from temporary
 * protocol memory through kTemporarySources, read in one of four ways. The all-modes report takes
 * every section from the information record through NLDM_RDINFO_SECTIONS. The LAN and WLAN groups
 * get a heading, and their address sections depend on the group's status byte. Every path reads
 * through m_reader, so each public entry checks it for null first.
 */
#include "reader/report/nldm_report_reader_info.h"

#include <cstdio>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_access_constant.h"
#include "datamodel/nldm_memory.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/report/nldm_report_sections.h"

namespace {

// Block size at which the 0x80 data are found by position in temporary
// protocol memory.
constexpr int kTemporaryBlockSize = 32;

// How a section's data bytes are read from temporary protocol memory: the
// reply of the last single-mode command 0x66 (the mode 0x00 reply also lies
// in block 5, field by field).
enum class TemporaryKind {
    RfcFields,    // mode 0x00: the fields of block 5
    SingleBytes,  // one access constant per byte of the reply
    Array,        // the reply as one byte array
    ByPosition,   // the reply's bytes by position
    None,         // no temporary source: the record
};

// One entry per mode: kind selects the branch of TemporaryData, and count is the number of bytes
// handed on as the section's data.
struct TemporarySource {
    unsigned char mode;
    TemporaryKind kind;
    int count;
};

// Its modes must match those in FindSection's table for the temporary path to work. A mode missing
// here is not an error: TemporaryData then falls back to RecordData, as it does for the None
// entry.
constexpr TemporarySource kTemporarySources[] = {
    {NLDM_RDINFO_RFC_FIRMWARE, TemporaryKind::RfcFields, 20},
    {NLDM_RDINFO_ACC_FIRMWARE, TemporaryKind::SingleBytes, 7},
    {NLDM_RDINFO_USB_FIRMWARE, TemporaryKind::SingleBytes, 4},
    {NLDM_RDINFO_FPGA_FIRMWARE, TemporaryKind::Array, 11},
    {NLDM_RDINFO_FIRMWARE_FUNCTIONS, TemporaryKind::Array, 11},
    {NLDM_RDINFO_BOOTLOADER, TemporaryKind::SingleBytes, 2},
    {NLDM_RDINFO_KEYBOARD, TemporaryKind::Array, 8},
    {NLDM_RDINFO_IO_UNIT, TemporaryKind::Array, 7},
    {NLDM_RDINFO_TRANSPONDER_TYPES, TemporaryKind::Array, 14},
    {NLDM_RDINFO_WIFI_MODULE, TemporaryKind::Array, 14},
    {NLDM_RDINFO_BLUETOOTH_MODULE, TemporaryKind::Array, 3},
    {NLDM_RDINFO_BARCODE_MODULE, TemporaryKind::Array, 30},
    {NLDM_RDINFO_HARDWARE, TemporaryKind::Array, 11},
    {NLDM_RDINFO_SAM, TemporaryKind::Array, 5},
    {NLDM_RDINFO_RFC_CPU, TemporaryKind::Array, 8},
    {NLDM_RDINFO_RF_STACK, TemporaryKind::Array, 18},
    {NLDM_RDINFO_IDT_STACK, TemporaryKind::SingleBytes, 2},
    {NLDM_RDINFO_CFG_READ, TemporaryKind::Array, 20},
    {NLDM_RDINFO_CFG_WRITE, TemporaryKind::Array, 20},
    {NLDM_RDINFO_LAN_MAC, TemporaryKind::Array, 30},
    {NLDM_RDINFO_LAN_IP_ADDRESS, TemporaryKind::Array, 30},
    {NLDM_RDINFO_LAN_NETMASK, TemporaryKind::Array, 30},
    {NLDM_RDINFO_LAN_GATEWAY, TemporaryKind::Array, 30},
    {NLDM_RDINFO_WLAN_MAC, TemporaryKind::Array, 30},
    {NLDM_RDINFO_WLAN_IP_ADDRESS, TemporaryKind::Array, 30},
    {NLDM_RDINFO_WLAN_NETMASK, TemporaryKind::Array, 30},
    {NLDM_RDINFO_WLAN_GATEWAY, TemporaryKind::Array, 30},
    {NLDM_RDINFO_BLUETOOTH, TemporaryKind::Array, 30},
    {NLDM_RDINFO_IO_CAPABILITIES, TemporaryKind::Array, 18},
    {NLDM_RDINFO_PERIPHERAL_DEVICES, TemporaryKind::Array, 21},
    {NLDM_RDINFO_DEVICE_ID, TemporaryKind::ByPosition, 30},
    {NLDM_RDINFO_READER_ID, TemporaryKind::None, 0},
};

// The fields of the mode 0x00 reply in block 5, in the order of the reply.
struct RfcField {
    // Both fields are passed straight to GetData: the constant names the field, and count is the
    // number of bytes copied into the buffer at the running offset.
    const char* accessConstant;
    int count;
};

// The counts add up to the 20 bytes given for the RfcFields entry: five 1-byte fields make 5, the
// 2-byte fields bring it to 9 and then 11, the next four fields to 16, and the final 4-byte field
// to 20.
constexpr RfcField kRfcFields[] = {
    {"03 10 05 00 01 00 00", 1}, {"03 10 05 01 01 00 00", 1}, {"03 10 05 02 01 00 00", 1}, {"03 10 05 03 01 00 00", 1},
    {"03 10 05 04 01 00 00", 1}, {"03 10 05 05 02 00 00", 2}, {"03 10 05 07 02 00 00", 2},  // receive buffer size
    {"03 10 05 09 02 00 00", 2},                                                            // transmit buffer size
    {"03 10 05 11 02 00 00", 2}, {"03 10 05 13 01 00 00", 1}, {"03 10 05 14 01 00 00", 1}, {"03 10 05 15 01 00 00", 1},
    {"03 10 05 16 04 00 00", 4},
};

// Linear search over the table; null for a mode with no entry, which TemporaryData treats like the
// None kind.
const TemporarySource* FindTemporarySource(unsigned char mode) {
    for (const TemporarySource& source : kTemporarySources) {
        if (source.mode == mode) return &source;
    }
    return nullptr;
}

}  // namespace

// Linear lookup in a static table of member-function pointers. A null result means the mode has no
// section, and BuildReport checks for it. AddValidSections and AddNetworkGroup call the result
// without checking, so every mode they can reach must have an entry here.
NldmArlReport_ReaderInfo::SectionOperation NldmArlReport_ReaderInfo::FindSection(unsigned char mode) {
    using R = NldmArlReport_ReaderInfo;
    struct Entry {
        unsigned char mode;
        SectionOperation operation;
    };
    static constexpr Entry kSections[] = {
        {NLDM_RDINFO_RFC_FIRMWARE, &R::Add_0x00_Report},
        {NLDM_RDINFO_ACC_FIRMWARE, &R::Add_0x01_Report},
        {NLDM_RDINFO_USB_FIRMWARE, &R::Add_0x02_Report},
        {NLDM_RDINFO_FPGA_FIRMWARE, &R::Add_0x03_Report},
        {NLDM_RDINFO_FIRMWARE_FUNCTIONS, &R::Add_0x04_Report},
        {NLDM_RDINFO_BOOTLOADER, &R::Add_0x05_Report},
        {NLDM_RDINFO_KEYBOARD, &R::Add_0x06_Report},
        {NLDM_RDINFO_IO_UNIT, &R::Add_0x07_Report},
        {NLDM_RDINFO_TRANSPONDER_TYPES, &R::Add_0x08_Report},
        {NLDM_RDINFO_WIFI_MODULE, &R::Add_0x09_Report},
        {NLDM_RDINFO_BLUETOOTH_MODULE, &R::Add_0x0A_Report},
        {NLDM_RDINFO_BARCODE_MODULE, &R::Add_0x0B_Report},
        {NLDM_RDINFO_HARDWARE, &R::Add_0x10_Report},
        {NLDM_RDINFO_SAM, &R::Add_0x11_Report},
        {NLDM_RDINFO_RFC_CPU, &R::Add_0x12_Report},
        {NLDM_RDINFO_RF_STACK, &R::Add_0x15_Report},
        {NLDM_RDINFO_IDT_STACK, &R::Add_0x16_Report},
        {NLDM_RDINFO_CFG_READ, &R::Add_0x40_Report},
        {NLDM_RDINFO_CFG_WRITE, &R::Add_0x41_Report},
        {NLDM_RDINFO_LAN_MAC, &R::Add_0x50_Report},
        {NLDM_RDINFO_LAN_IP_ADDRESS, &R::Add_0x51_Report},
        {NLDM_RDINFO_LAN_NETMASK, &R::Add_0x52_Report},
        {NLDM_RDINFO_LAN_GATEWAY, &R::Add_0x53_Report},
        {NLDM_RDINFO_WLAN_MAC, &R::Add_0x54_Report},
        {NLDM_RDINFO_WLAN_IP_ADDRESS, &R::Add_0x55_Report},
        {NLDM_RDINFO_WLAN_NETMASK, &R::Add_0x56_Report},
        {NLDM_RDINFO_WLAN_GATEWAY, &R::Add_0x57_Report},
        {NLDM_RDINFO_BLUETOOTH, &R::Add_0x58_Report},
        {NLDM_RDINFO_IO_CAPABILITIES, &R::Add_0x60_Report},
        {NLDM_RDINFO_PERIPHERAL_DEVICES, &R::Add_0x61_Report},
        {NLDM_RDINFO_DEVICE_ID, &R::Add_0x80_Report},
        {NLDM_RDINFO_READER_ID, &R::Add_0x81_Report},
    };
    for (const Entry& entry : kSections) {
        if (entry.mode == mode) return entry.operation;
    }
    return nullptr;
}

// The null check comes before everything else because IsValid and every section read dereference
// m_reader.
int NldmArlReport_ReaderInfo::BuildReport(unsigned char mode, std::string& out) {
    if (!m_reader) return NLDM_ERR_NULL_POINTER;
    if (mode == NLDM_RDINFO_ALL) {
        Add_0xFF_Report(out);
        return 0;
    }
    SectionOperation operation = FindSection(mode);
    // A known mode whose valid flag is clear, or an unknown mode, still returns 0 and leaves out
    // untouched. The true argument routes the data through TemporaryData.
    if (operation && IsValid(mode)) (this->*operation)(out, true);
    return 0;
}

// Every call below passes false, so the whole report is built from the record, never from
// temporary memory.
void NldmArlReport_ReaderInfo::Add_0xFF_Report(std::string& out) {
    if (!m_reader) return;
    // Mode 0x00 comes first with no leading "\n"; each later section starts with one.
    if (IsValid(NLDM_RDINFO_RFC_FIRMWARE)) Add_0x00_Report(out, false);
    AddValidSections(NLDM_RDINFO_ACC_FIRMWARE, NLDM_RDINFO_CFG_WRITE, out);
    AddNetworkGroup(NLDM_RDINFO_LAN_MAC, NLDM_RDINFO_POS_LAN_STATUS, "LAN-Information\n", out);
    AddNetworkGroup(NLDM_RDINFO_WLAN_MAC, NLDM_RDINFO_POS_WLAN_STATUS, "WLAN-Information\n", out);
    AddValidSections(NLDM_RDINFO_BLUETOOTH, NLDM_RDINFO_READER_ID, out);
}

// The bounds compare mode values, so the output order is the order of NLDM_RDINFO_SECTIONS. A
// section belongs to a range only if its mode number lies numerically between first and last.
void NldmArlReport_ReaderInfo::AddValidSections(unsigned char first, unsigned char last, std::string& out) {
    for (const NLDM_RecordSection& section : NLDM_RDINFO_SECTIONS) {
        // Skipping before appending means an invalid section adds no stray "\n".
        if (section.mode < first || section.mode > last || !IsValid(section.mode)) continue;
        out += "\n";
        (this->*FindSection(section.mode))(out, false);
    }
}

void NldmArlReport_ReaderInfo::AddNetworkGroup(unsigned char macMode, int statusPos, const char* heading,
                                               std::string& out) {
    constexpr int kGroupModes = 4;
    bool any = false;
    // Checks macMode through macMode+3. If none of the four is valid, the group adds neither the
    // "\n" nor the heading.
    for (int i = 0; i < kGroupModes; ++i) any = any || IsValid(static_cast<unsigned char>(macMode + i));
    if (!any) return;
    out += "\n";
    out += heading;
    // The MAC section is written whenever it is valid, before and regardless of the channel test
    // below.
    if (IsValid(macMode)) (this->*FindSection(macMode))(out, false);
    // The status byte comes from the record at statusPos. For example, status 0x05 masks 0x05 with
    // 0x01<<2 = 0x04, gives 0x04 and so stops here; status 0x01 gives 0 and goes on to the address
    // sections.
    if (!NldmNetworkChannelsEnabled(m_reader->GetReaderInfoRecord().data[statusPos])) return;
    // Starts at 1 because the MAC mode at offset 0 was handled above.
    for (int i = 1; i < kGroupModes; ++i) {
        const auto mode = static_cast<unsigned char>(macMode + i);
        if (IsValid(mode)) (this->*FindSection(mode))(out, false);
    }
}

// Each of these passes its own mode number and the caller's source flag unchanged to AddSection.
void NldmArlReport_ReaderInfo::Add_0x00_Report(std::string& out, bool t) { AddSection(0x00, out, t); }
void NldmArlReport_ReaderInfo::Add_0x01_Report(std::string& out, bool t) { AddSection(0x01, out, t); }
void NldmArlReport_ReaderInfo::Add_0x02_Report(std::string& out, bool t) { AddSection(0x02, out, t); }
void NldmArlReport_ReaderInfo::Add_0x03_Report(std::string& out, bool t) { AddSection(0x03, out, t); }
void NldmArlReport_ReaderInfo::Add_0x04_Report(std::string& out, bool t) { AddSection(0x04, out, t); }
void NldmArlReport_ReaderInfo::Add_0x05_Report(std::string& out, bool t) { AddSection(0x05, out, t); }
void NldmArlReport_ReaderInfo::Add_0x06_Report(std::string& out, bool t) { AddSection(0x06, out, t); }
void NldmArlReport_ReaderInfo::Add_0x07_Report(std::string& out, bool t) { AddSection(0x07, out, t); }
void NldmArlReport_ReaderInfo::Add_0x08_Report(std::string& out, bool t) { AddSection(0x08, out, t); }
void NldmArlReport_ReaderInfo::Add_0x09_Report(std::string& out, bool t) { AddSection(0x09, out, t); }
void NldmArlReport_ReaderInfo::Add_0x0A_Report(std::string& out, bool t) { AddSection(0x0A, out, t); }
void NldmArlReport_ReaderInfo::Add_0x0B_Report(std::string& out, bool t) { AddSection(0x0B, out, t); }
void NldmArlReport_ReaderInfo::Add_0x10_Report(std::string& out, bool t) { AddSection(0x10, out, t); }
void NldmArlReport_ReaderInfo::Add_0x11_Report(std::string& out, bool t) { AddSection(0x11, out, t); }
void NldmArlReport_ReaderInfo::Add_0x12_Report(std::string& out, bool t) { AddSection(0x12, out, t); }
void NldmArlReport_ReaderInfo::Add_0x15_Report(std::string& out, bool t) { AddSection(0x15, out, t); }
void NldmArlReport_ReaderInfo::Add_0x16_Report(std::string& out, bool t) { AddSection(0x16, out, t); }
void NldmArlReport_ReaderInfo::Add_0x40_Report(std::string& out, bool t) { AddSection(0x40, out, t); }
void NldmArlReport_ReaderInfo::Add_0x41_Report(std::string& out, bool t) { AddSection(0x41, out, t); }
void NldmArlReport_ReaderInfo::Add_0x50_Report(std::string& out, bool t) { AddSection(0x50, out, t); }
void NldmArlReport_ReaderInfo::Add_0x51_Report(std::string& out, bool t) { AddSection(0x51, out, t); }
void NldmArlReport_ReaderInfo::Add_0x52_Report(std::string& out, bool t) { AddSection(0x52, out, t); }
void NldmArlReport_ReaderInfo::Add_0x53_Report(std::string& out, bool t) { AddSection(0x53, out, t); }
void NldmArlReport_ReaderInfo::Add_0x54_Report(std::string& out, bool t) { AddSection(0x54, out, t); }
void NldmArlReport_ReaderInfo::Add_0x55_Report(std::string& out, bool t) { AddSection(0x55, out, t); }
void NldmArlReport_ReaderInfo::Add_0x56_Report(std::string& out, bool t) { AddSection(0x56, out, t); }
void NldmArlReport_ReaderInfo::Add_0x57_Report(std::string& out, bool t) { AddSection(0x57, out, t); }
void NldmArlReport_ReaderInfo::Add_0x58_Report(std::string& out, bool t) { AddSection(0x58, out, t); }
void NldmArlReport_ReaderInfo::Add_0x60_Report(std::string& out, bool t) { AddSection(0x60, out, t); }
void NldmArlReport_ReaderInfo::Add_0x61_Report(std::string& out, bool t) { AddSection(0x61, out, t); }
void NldmArlReport_ReaderInfo::Add_0x80_Report(std::string& out, bool t) { AddSection(0x80, out, t); }
// Ignores the flag and always passes false, so even a single-mode request reads the Reader-ID from
// the record.
void NldmArlReport_ReaderInfo::Add_0x81_Report(std::string& out, bool) { AddSection(0x81, out, false); }

// Facts() is rebuilt on every call, so it reflects the reader object at the moment this section is
// written.
void NldmArlReport_ReaderInfo::AddSection(unsigned char mode, std::string& out, bool fromTemporaryMemory) {
    if (!m_reader) return;
    // The data are read before anything is appended.
    const NldmSectionData data = fromTemporaryMemory ? TemporaryData(mode) : RecordData(mode);
    // The data are fully collected before this call, so a section's text never mixes bytes read at
    // different moments of the output.
    NldmAppendReaderInfoSection(mode, data, Facts(), fromTemporaryMemory, out);
}

// The section's bytes in the record, with the byte that its group shares
// (page count, LAN or WLAN status) in front as in the reader's reply.
NldmSectionData NldmArlReport_ReaderInfo::RecordData(unsigned char mode) const {
    // A mode unknown to the record's section table gives empty data, and every byte of it then
    // reads as 0.
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(mode);
    if (!section) return {};
    const unsigned char* record = m_reader->GetReaderInfoRecord().data;
    unsigned char bytes[NldmSectionData::kMaxBytes] = {};
    int count = 0;
    // The shared group byte goes first, so for the LAN and WLAN modes byte 0 is the status byte,
    // as NldmSectionData documents.
    for (int i = 0; i < section->sharedLength; ++i) bytes[count++] = record[section->sharedPos + i];
    // Only this loop stops at kMaxBytes; the shared prefix is copied without that bound.
    for (int i = 0; i < section->length && count < NldmSectionData::kMaxBytes; ++i) {
        bytes[count++] = record[section->pos + i];
    }
    // The result holds the shared bytes plus the section bytes. For example, a sharedLength of 1
    // and a length of 6 give a count of 7.
    return NldmSectionData(bytes, count);
}

NldmSectionData NldmArlReport_ReaderInfo::TemporaryData(unsigned char mode) const {
    const TemporarySource* source = FindTemporarySource(mode);
    // The None kind and modes not in kTemporarySources reuse the record bytes, so the caller still
    // gets data.
    if (!source || source->kind == TemporaryKind::None) return RecordData(mode);
    // Zero-filled so that any byte GetData does not write reads as 0 up to source->count.
    unsigned char bytes[NldmSectionData::kMaxBytes] = {};
    switch (source->kind) {
    case TemporaryKind::RfcFields: {
        // at advances by each field's count, packing the fields back to back in reply order; after
        // all 13 fields it reaches 20.
        int at = 0;
        for (const RfcField& field : kRfcFields) {
            m_reader->GetData(field.accessConstant, bytes + at, field.count);
            at += field.count;
        }
        break;
    }
    case TemporaryKind::SingleBytes:
        // "03 10 20 01 01 00 00", "03 10 20 02 01 00 00", ...
        for (int i = 0; i < source->count; ++i) {
            char accessConstant[32];
            // %02d prints i+1 in decimal, so for the counts used here (at most 7) the constants
            // run 01 through 07.
            std::snprintf(accessConstant, sizeof(accessConstant), "03 10 20 %02d 01 00 00", i + 1);
            m_reader->GetData(accessConstant, &bytes[i]);
        }
        break;
    // One read of the whole reply into the buffer, taking source->count bytes.
    case TemporaryKind::Array: m_reader->GetData(NLDM_FIELD_READER_INFO_DATA, bytes, source->count); break;
    // The address is computed from the same field constant with a block size of 32, and the read
    // names the temporary protocol memory explicitly.
    case TemporaryKind::ByPosition:
        m_reader->GetData(AccessConstantToAddress(NLDM_FIELD_READER_INFO_DATA, kTemporaryBlockSize), bytes,
                          source->count, NLDM_MEM_TMP_PROTOCOL_DATA);
        break;
    case TemporaryKind::None: break;
    }
    // The returned count is always the table's count, whether or not GetData filled every byte.
    return NldmSectionData(bytes, source->count);
}

// The facts come only from the record and the reader object, never from the section's data source.
NldmReportFacts NldmArlReport_ReaderInfo::Facts() const {
    NldmReportFacts facts;
    facts.record = &m_reader->GetReaderInfoRecord();
    // recordType comes from the record, while readerType comes from the reader object, so the two
    // can differ.
    facts.recordType = facts.record->GetReaderType();
    facts.readerType = m_reader->GetReaderType();
    facts.baseType = NLDM_ARLReader::GetBaseReaderType(facts.readerType);
    facts.readerName = m_reader->GetReaderName();
    return facts;
}

// The valid flags live in the information record. m_reader must be non-null here, which the public
// entry points check before calling.
bool NldmArlReport_ReaderInfo::IsValid(unsigned char mode) const {
    return m_reader->GetReaderInfoRecord().IsValid(mode);
}
