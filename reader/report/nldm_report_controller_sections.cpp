// Report sections of the controllers and modules: firmware versions and
// functions, keyboard, I/O unit, transponder types, Wi-Fi, Bluetooth and
// barcode modules, hardware, SAM slots, CPU, protocol stacks and the
// permissions of the configuration pages (modes 0x00 to 0x41).
#include <algorithm>

#include "datamodel/nldm_reader_types.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_request_fields.h"
#include "reader/report/nldm_report_text.h"

namespace nldm::report {
namespace {

// Record positions that sections read whichever source their data come from.
constexpr int kRecordRfcVersionPos = 0;       // 2 bytes, RF controller firmware version
// FpgaFirmware reads this from the record rather than from the section data, for the Palmo Compact
// and Runa Smart base types.
constexpr int kRecordDecoderVersionPos = 31;  // 3 bytes, mode 0x03 version
// Hardware reads this record byte, not d, to print locked or unlocked for a subset of its
// frequency-capable types.
constexpr int kRecordFrequencyLockPos = 132;  // mode 0x10 byte 6, bit 0x04: frequency locked

// The barcode module's version text is at most this long.
constexpr int kBarcodeTextMax = 20;
// Permission bytes that the configuration-page sections hold (one bit a page).
constexpr int kPermissionBytesMax = 18;

// Type that SFD17 readers of reader revision 1 report under.
constexpr int kSfd17PlusRevision = 1;
// Low byte of the reader types whose barcode section reads the old layouts.
constexpr unsigned int kBarcodeOldLayoutType = NLDM_RT_PALMO_COMPACT;
// The RF controller version is built big-endian from record bytes 0 and 1. For the old-layout
// type, bytes 0x01 0x01 give 0x0101, which still takes the four-number layout.
constexpr unsigned int kBarcodeFirstVersion = 0x0101;   // up to this: four signed numbers
// For the old-layout type, versions 0x0102 to 0x0162 print the text without the six raw bytes, and
// 0x0163 and above print both.
constexpr unsigned int kBarcodeSecondVersion = 0x0163;  // below this: text without raw bytes

// Writes three consecutive bytes from first as two-digit decimals joined by dots; for example, 1,
// 2, 3 gives 01.02.03.
void AppendRevision3(std::string& out, const NldmSectionData& d, int first) {
    Appendf(out, "%02d.%02d.%02d", d[first], d[first + 1], d[first + 2]);
}

// " (unsupported)" after the first software revision of a W930 below 2.
void AppendUnsupported(std::string& out, const NldmReportFacts& facts, const NldmSectionData& d) {
    // Only the record type is checked. d[0] is the first of the three revision bytes printed just
    // before this note.
    if (facts.recordType == NLDM_RT_ARL_W930 && d[0] < 2) out += " (unsupported)";
}

// Decodes the hardware-type byte into SAM lines: bit 0x01 marks a socket, and the later bits mark
// inserted SAMs. Reader types outside both lists add nothing.
void AppendSamLines(std::string& out, unsigned int type, unsigned char hardware) {
    const bool socket = hardware & 0x01;
    if (IsOneOf(type, {NLDM_RT_SFD_P30, NLDM_RT_SFD_20})) {
        out += socket ? "\t   - with SAM socket\r\n" : "\t   - without SAM socket\r\n";
        // The inserted state is printed only when a socket is present.
        if (socket) out += (hardware & 0x02) ? "\t   - SAM inserted\r\n" : "\t   - SAM not inserted\r\n";
        if (type == NLDM_RT_SFD_P30) {
            static const char* const kModels[] = {"\t   - Model is -CA\r\n", "\t   - Model is -BA\r\n",
                                                  "\t   - Model is -C\r\n", "\t   - Model is -B\r\n"};
            // hardware >> 6 on an unsigned char is 0 to 3, so the top two bits always pick one of
            // the four entries; for example, 0x81 gives index 2, which is -C.
            out += kModels[hardware >> 6];
        }
    } else if (IsOneOf(type, {NLDM_RT_SFD26_X, NLDM_RT_SFD26})) {
        // The two-socket types report each socket separately: bit 0x02 for socket 1 and bit 0x10
        // for socket 2.
        out += socket ? "\t   - with SAM sockets\r\n" : "\t   - without SAM sockets\r\n";
        if (socket) {
            out += (hardware & 0x02) ? "\t   - SAM inserted in socket 1\r\n" : "\t   - SAM socket 1 is not used\r\n";
            out += (hardware & 0x10) ? "\t   - SAM inserted in socket 2\r\n" : "\t   - SAM socket 2 is not used\r\n";
        }
    }
}

// Byte positions used here: 0-2 revision, 3 hardware type, 5-6 and 11-12 transponder types, 7-10
// buffer sizes, 13-14 revision and assembly, 15 frame support, 16-19 configuration ID.
void RfcFirmware(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    const unsigned int type = facts.recordType;
    out += "Firmware Version of RF Communication Controller:\r\n";
    out += "\tSoftware Revision:.......";
    AppendRevision3(out, d, 0);
    AppendUnsupported(out, facts, d);
    out += "\r\n";
    Appendf(out, "\tHardware Type:...........0x%02X\r\n", d[3]);
    AppendSamLines(out, type, d[3]);

    const char* name = facts.readerName;
    // Revision 1 of an SFD17 only changes the printed name; the type number shown stays the same.
    if (type == NLDM_RT_SFD17 && d[13] == kSfd17PlusRevision) name = "VX SFD17+";
    Appendf(out, "\tReader Type:.............%u (%s)\r\n", type, name);

    // Revision and assembly are left out only when both bytes are zero.
    if (d[13] != 0 || d[14] != 0) {
        Appendf(out, "\tReader Revision:.........%02d\r\n", d[13]);
        Appendf(out, "\tReader Assembly:.........%02d\r\n", d[14]);
    }
    if (d[15] != 0) {
        out += "\tProtocol Frame Support:..";
        const char* separator = "";
        // Frames are joined by ", " with no trailing separator; for example, d15 = 0x05 gives
        // Standard, Enhanced. Bits above 0x04 name nothing, so d15 = 0x08 leaves the label bare.
        for (auto [bit, frame] : {std::pair{0x01, "Standard"}, {0x02, "Advanced"}, {0x04, "Enhanced"}}) {
            if (!(d[15] & bit)) continue;
            out += separator;
            out += frame;
            separator = ", ";
        }
        out += "\r\n";
    }
    // The whole configuration block appears as soon as any one of its four bytes is nonzero.
    if (d[16] != 0 || d[17] != 0 || d[18] != 0 || d[19] != 0) {
        out += "\tConfiguration ID\r\n";
        Appendf(out, "\t\tLayout ID:........%02u\r\n", d[16]);
        Appendf(out, "\t\tCustom ID:........%02u\r\n", d[17]);
        Appendf(out, "\t\tVersion:..........%02u.%02u\r\n", d[18], d[19]);
    }
    // The H23 reports HF types in bytes 5-6 and UHF types in bytes 11-12. SFD29 and SFD31 print no
    // transponder line at all.
    if (type == NLDM_RT_ARL_H23) {
        Appendf(out, "\tHF  Transponder Types:.0x%02X 0x%02X\r\n", d[5], d[6]);
        Appendf(out, "\tUHF Transponder Types:.0x%02X 0x%02X\r\n", d[11], d[12]);
    } else if (!IsOneOf(type, {NLDM_RT_SFD29, NLDM_RT_SFD31})) {
        Appendf(out, "\tTransponder Types:.......0x%02X 0x%02X\r\n", d[5], d[6]);
    }
    // Both sizes are big-endian 16-bit values; for example, 0x01 0x00 prints as 00256.
    Appendf(out, "\tMax. Rx buffer size:.....%05d\r\n", d[7] * 256 + d[8]);
    Appendf(out, "\tMax. Tx buffer size:.....%05d\r\n", d[9] * 256 + d[10]);
}

// The application controller section adds its second revision line only when any of bytes 4 to 6
// is nonzero.
void AccFirmware(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    out += "Firmware Version of Application Communication Controller:\r\n";
    out += "\tSoftware Revision:.....";
    AppendRevision3(out, d, 0);
    AppendUnsupported(out, facts, d);
    out += "\r\n";
    Appendf(out, "\tHardware Type:.........%02d (0x%02X)\r\n", d[3], d[3]);
    if (d[4] != 0 || d[5] != 0 || d[6] != 0) {
        out += "\tSoftware Revision 2:...";
        AppendRevision3(out, d, 4);
        out += "\r\n";
    }
}

// The USB controller section has a three-part revision and the hardware type, with no
// type-dependent lines.
void UsbFirmware(const NldmSectionData& d, std::string& out) {
    out += "Firmware Version of USB-Controller:\r\n";
    out += "\tSoftware Revision:.....";
    AppendRevision3(out, d, 0);
    out += "\r\n";
    Appendf(out, "\tHardware Type:.........%02d\r\n", d[3]);
}

// The layout is chosen by base type, not reader type. A base type in none of the lists appends
// nothing, not even a heading.
void FpgaFirmware(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    const unsigned int base = facts.baseType;
    const char* const fpga = "Firmware Version of FPGA-Controller:\r\n";
    const char* const decoder = "RF-Decoder information:\r\n";
    if (base == NLDM_RT_ARL_W620_2) {
        out += fpga;
        // For W620_2 the third byte prints as a number; in the next branch it prints as a
        // character.
        Appendf(out, "\tSoftware Revision:.....%d.%d.%d\r\n", d[0], d[1], d[2]);
        Appendf(out, "\tFPGA-Type:.............%d\r\n", d[3]);
    } else if (IsOneOf(base, {NLDM_RT_ARL_W620_1, NLDM_RT_ARL_W930})) {
        // The third part is a letter; a zero byte (no letter) writes nothing,
        // so that the text holds no NUL character.
        out += fpga;
        Appendf(out, "\tSoftware Revision:.....%d.%d.", d[0], d[1]);
        if (d[2] != 0) out += static_cast<char>(d[2]);
        Appendf(out, ".%d\r\n", d[3]);
    } else if (IsOneOf(base, {NLDM_RT_SFD_P30, NLDM_RT_SFD_20})) {
        out += decoder;
        Appendf(out, "\t0x%02X-0x%02X-0x%02X-0x%02X-0x%02X\r\n", d[0], d[1], d[2], d[3], d[4]);
    } else if (IsOneOf(base, {NLDM_RT_SFD26_X, NLDM_RT_SFD26})) {
        out += decoder;
        Appendf(out, "\tDecoder Information:...0x%02X\r\n", d[0]);
        // For these two types the self-test flag is byte 5, while the group below reads it from
        // byte 2.
        Appendf(out, "\tSelf Test:.............%s\r\n", d[5] ? "OK" : "Not OK");
    } else if (IsOneOf(base, {NLDM_RT_SFD35, NLDM_RT_SFD28, NLDM_RT_SFD29, NLDM_RT_GWS35, NLDM_RT_SFD31})) {
        out += decoder;
        Appendf(out, "\tDecoder Information:...0x%02X-0x%02X\r\n", d[0], d[1]);
        Appendf(out, "\tSelf Test:.............%s\r\n", d[2] ? "OK" : "Not OK");
    } else if (IsOneOf(base, {NLDM_RT_SFD17, NLDM_RT_SFD38, NLDM_RT_SFD83, NLDM_RT_SFD81, NLDM_RT_SFD17X})) {
        out += decoder;
        Appendf(out, "\tDecoder Information:...0x%02X\r\n", d[0]);
    } else if (IsOneOf(base, {NLDM_RT_ARL_W510, NLDM_RT_GWS_X61, NLDM_RT_ARL_ANT_W6_19_K1, NLDM_RT_ARL_ANT_W6_19_K2})) {
        out += decoder;
        Appendf(out, "\t0x%02X-0x%02X-0x%02X-0x%02X\r\n", d[0], d[1], d[2], d[3]);
    } else if (IsOneOf(base, {NLDM_RT_PALMO_COMPACT, NLDM_RT_RUNA_SMART})) {
        // Unlike the other branches, this one takes the three version bytes from the record, not
        // from d.
        const unsigned char* version = facts.record->data + kRecordDecoderVersionPos;
        out += decoder;
        Appendf(out, "\tSoftware Revision:.....%d.%d.%d\r\n", version[0], version[1], version[2]);
    }
}

// One named function bit: the index into d and the mask that must be set for its line to appear.
struct FunctionBit {
    int byte;
    unsigned char bit;
    const char* line;
};

// Entries are ordered by byte, then by bit, which is the order the lines are printed. Byte 1 bit
// 0x20 has no entry, so it is never named.
constexpr FunctionBit kFunctionBits[] = {
    {1, 0x01, "\t   - with support for T=CL"},
    {1, 0x02, "\t   - with support for MAD"},
    {1, 0x04, "\t   - with support for DESFire Crypto"},
    {1, 0x08, "\t   - with support for MIFARE Plus Crypto"},
    {1, 0x10, "\t   - with support for Kovio"},
    {1, 0x40, "\t   - with support for T=CL with APDU-Length and EXT-MODE"},
    {1, 0x80, "\t   - with support for GWS (Access Control)"},
    {2, 0x01, "\t   - with support for EMVco"},
    {2, 0x02, "\t   - with support for EMV Slot1"},
    {2, 0x04, "\t   - with support for EMV Slot2"},
    {2, 0x08, "\t   - with support for EMV Slot3"},
    {2, 0x10, "\t   - with support for EMV Slot4"},
    {3, 0x01, "\t   - with support for SAM Presence Polling"},
};

// Picks one of three layouts by reader type; a reader type outside all three lists appends
// nothing.
void FirmwareFunctions(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    const unsigned int type = facts.readerType;
    const char* const title = "Additional Firmware Functions:";
    if (IsOneOf(type, {NLDM_RT_ARL_W410, NLDM_RT_ARL_W510, NLDM_RT_GWS_X61, NLDM_RT_ARL_ANT_W6_19_K1,
                       NLDM_RT_ARL_ANT_W6_19_K2, NLDM_RT_ARL_E30, NLDM_RT_ARL_W930})) {
        out += title;
        out += "\r\n\t";
        // Dumps bytes 0 to 10 inclusive, eleven values, each followed by a space.
        for (int i = 0; i <= 10; ++i) Appendf(out, "0x%02X ", d[i]);
        out += "\r\n";
        if (type == NLDM_RT_ARL_E30 && d[10] == 0) out += "\t   - RFC Standard Firmware\r\n";
        if (type == NLDM_RT_ARL_W930) {
            // The chain is ordered: a byte 1 of 0x80 takes precedence over the RFC firmware kind
            // in byte 10. Byte 10 values above 2 add no line, and the ACC line after the chain is
            // independent of it.
            if (d[1] == 0x80) {
                out += "\tSpecial Firmware\r\n";
            } else if (d[10] == 0) {
                out += "\t   - RFC Standard Firmware\r\n";
            } else if (d[10] == 1) {
                out += "\t   - RFC Firmware for ST Freedom\r\n";
            } else if (d[10] == 2) {
                out += "\t   - RFC Firmware for NXP\r\n";
            }
            if (d[2] == 0) out += "\t   - ACC Standard Firmware\r\n";
        }
    } else if (IsOneOf(type, {NLDM_RT_ARL_H21_X, NLDM_RT_ARL_E72, NLDM_RT_SFD_P30, NLDM_RT_SFD_20})) {
        out += title;
        out += "\r\n";
        Appendf(out, "\tTemplate:..............0x%02X\r\n", d[0]);
        Appendf(out, "\tFunctions:.............0x%02X\r\n", d[1]);
    } else if (IsOneOf(type,
                       {NLDM_RT_SFD26_X, NLDM_RT_SFD26, NLDM_RT_SFD35, NLDM_RT_SFD28, NLDM_RT_SFD17, NLDM_RT_SFD29,
                        NLDM_RT_GWS35, NLDM_RT_SFD31, NLDM_RT_SFD38, NLDM_RT_SFD83, NLDM_RT_SFD81, NLDM_RT_SFD17X})) {
        out += title;
        out += "\r\n";
        Appendf(out, "\tTemplate:..............0x%02X\r\n", d[0]);
        Appendf(out, "\tFunctions:.............0x%02X 0x%02X 0x%02X", d[1], d[2], d[3]);
        // Each set bit starts a new line before its text, and the single line end after the loop
        // closes whichever line came last; for example, d1 = 0x03 adds the T=CL and MAD lines.
        for (const FunctionBit& function : kFunctionBits) {
            if (!(d[function.byte] & function.bit)) continue;
            out += "\r\n";
            out += function.line;
        }
        out += "\r\n";
        // The identifier is bytes 9 and 10; bytes 4 to 8 are not printed in this layout.
        Appendf(out, "\tFirmware-Identifier....0x%02X 0x%02X \r\n", d[9], d[10]);
    }
}

void Bootloader(const NldmSectionData& d, std::string& out) {
    out += "Firmware Version of RFC-Bootloader:\r\n";
    Appendf(out, "\tSoftware Revision:.....%02d.%02d\r\n", d[0], d[1]);
}

void Keyboard(const NldmSectionData& d, std::string& out) {
    out += "Info about Keyboard-Controller:\r\n";
    Appendf(out, "\tStatus:................0x%02X 0x%02X\r\n", d[0], d[1]);
    // Bit 0x01 of the first status byte decides whether the error, update-mode and revision lines
    // appear. Without it only the not-equipped line is written.
    if (d[0] & 0x01) {
        out += "\t  - The Reader is equipped with a Keyboard\r\n";
        if (d[1] & 0x01) out += "\t  - The Keyboard-Controller signals an error\r\n";
        if (d[1] & 0x02) out += "\t  - The Keyboard-Controller is in update mode\r\n";
        Appendf(out, "\tSoftware Revision:.....%02d.%02d\r\n", d[2], d[3]);
        // Neither this line nor the else text ends itself; the shared line end after the branch
        // closes both.
        Appendf(out, "\tHardware Revision:.....0x%02X%02X%02X%02X", d[4], d[5], d[6], d[7]);
    } else {
        out += "\t- The Reader is not equipped with a Keyboard";
    }
    out += "\r\n";
}

void IoUnit(const NldmSectionData& d, std::string& out) {
    out += "Info about SFDIO unit:\r\n";
    // All four count bytes being zero means no unit. The revision bytes are then not printed, even
    // if they are set.
    if (d[3] == 0 && d[4] == 0 && d[5] == 0 && d[6] == 0) {
        out += "\t  - no SFDIO unit detected\r\n";
        return;
    }
    Appendf(out, "\tSoftware Revision:.....%02d.%02d\r\n", d[0], d[1]);
    Appendf(out, "\tHardware Revision:.....0x%02X\r\n", d[2]);
    Appendf(out, "\t%d Inputs\r\n", d[3]);
    Appendf(out, "\t%d Outputs\r\n", d[4]);
    Appendf(out, "\t%d Relays\r\n", d[5]);
    Appendf(out, "\t%d Signalers\r\n", d[6]);
}

void TransponderTypes(const NldmSectionData& d, std::string& out) {
    // 0xFF marks an empty entry.
    constexpr int kEntries = 14;
    out += "Info about supported Transponder Types:\r\n";
    // Each of the 14 entries is checked on its own, so empty entries may sit between listed ones.
    for (int i = 0; i < kEntries; ++i) {
        if (d[i] == 0xFF) continue;
        Appendf(out, "\t0x%02X - %s\r\n", d[i], NLDM_ARLReader::GetTransponderTypeName(d[i]));
    }
}

void WifiModule(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    constexpr int kH40Bytes = 14;
    out += "Info from Wifi Module:\r\n";
    // The H40 gets fourteen raw bytes joined by " - "; every other reader type gets a three-part
    // revision.
    if (facts.readerType == NLDM_RT_ARL_H40) {
        out += "\t";
        // Only the first byte uses the format without a separator, giving 0x01 - 0x02 - and so on.
        for (int i = 0; i < kH40Bytes; ++i) Appendf(out, i ? " - 0x%02X" : "0x%02X", d[i]);
    } else {
        Appendf(out, "\tSoftware Revision:.....%02u.%02u.%02u", d[0], d[1], d[2]);
    }
    out += "\r\n";
}

void BluetoothModule(const NldmSectionData& d, std::string& out) {
    out += "Info from Bluetooth Module:\r\n";
    Appendf(out, "\tSoftware Revision:.....%02u.%02u.%02u\r\n", d[0], d[1], d[2]);
}

// Picks one of three layouts: four signed numbers, text only, or text plus six raw bytes. The
// choice depends on the record type's low byte and on the RF controller version read from the
// record.
void BarcodeModule(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    const unsigned char* rfc = facts.record->data + kRecordRfcVersionPos;
    // Big-endian: record bytes 0x01 0x63 give 0x0163.
    const unsigned int version = rfc[0] * 256u + rfc[1];
    // Only the low byte of the record type is compared, so record types that differ only above it
    // also take the old layouts.
    const bool oldLayoutType = (facts.recordType & 0xFF) == kBarcodeOldLayoutType;

    out += "Info from Barcode Module:\r\n";
    if (oldLayoutType && version <= kBarcodeFirstVersion) {
        // Each byte is cast to signed char, so 0xFF prints as -1.
        Appendf(out, "\tSoftware Revision:.....%02d.%02d.%02d%02d\r\n", static_cast<signed char>(d[0]),
                static_cast<signed char>(d[1]), static_cast<signed char>(d[2]), static_cast<signed char>(d[3]));
        return;
    }
    // The version text: d3 characters from d4 on, ending early at a zero
    // byte; a length above the field's room is reported instead.
    const int length = d[3];
    std::string text;
    if (length > kBarcodeTextMax) {
        text = "length error";
    } else {
        // A zero byte ends the text early, but the raw bytes below still start at 4 + length, not
        // after that zero.
        for (int i = 0; i < length && d[4 + i] != 0; ++i) text += static_cast<char>(d[4 + i]);
    }
    Appendf(out, "\tBarcode Type:..........0x%02u\r\n", d[0]);
    // The buffer size is big-endian from bytes 1 and 2; for example, 0x02 0x00 gives 512.
    Appendf(out, "\tBuffer Size:...........%u\r\n", d[1] * 256u + d[2]);
    out += "\tSoftware Revision:.....";
    out += text;
    if (!(oldLayoutType && version < kBarcodeSecondVersion)) {
        // The six bytes behind the text; past the mode's data they read as 0.
        const int raw = 4 + length;
        Appendf(out, " - (0x%02X%02X.0x%02X%02X.0x%02X%02X)", d[raw], d[raw + 1], d[raw + 2], d[raw + 3], d[raw + 4],
                d[raw + 5]);
    }
    out += "\r\n";
}

// The six hardware bytes print as three hex pairs, followed by type-dependent frequency, port,
// function-mode and battery lines.
void Hardware(const NldmSectionData& d, const NldmReportFacts& facts, std::string& out) {
    const unsigned int type = facts.readerType;
    out += "Hardware Information:\r\n";
    Appendf(out, "\t0x%02X%02X - 0x%02X%02X - 0x%02X%02X", d[0], d[1], d[2], d[3], d[4], d[5]);
    if (IsOneOf(type, {NLDM_RT_ARL_E30, NLDM_RT_ARL_E82, NLDM_RT_ARL_H23, NLDM_RT_ARL_W510, NLDM_RT_ARL_W930,
                       NLDM_RT_GWS_X61, NLDM_RT_ARL_ANT_W6_19_K1, NLDM_RT_ARL_ANT_W6_19_K2, NLDM_RT_PALMO_COMPACT,
                       NLDM_RT_W350N_K3, NLDM_RT_W350N_POE, NLDM_RT_GWS_X52})) {
        static const char* const kFrequencies[] = {"unknown", "EU", "FCC", "EU and FCC"};
        out += "\r\n\tFrequency Information:.";
        // Only the low two bits select the region, so the index is always 0 to 3; for example,
        // 0x03 gives EU and FCC.
        out += kFrequencies[d[6] & 0x03];
        if (IsOneOf(type, {NLDM_RT_ARL_W510, NLDM_RT_ARL_W930, NLDM_RT_GWS_X61, NLDM_RT_PALMO_COMPACT, NLDM_RT_W350N_K3,
                           NLDM_RT_W350N_POE, NLDM_RT_GWS_X52})) {
            // The lock flag comes from the record, not from d, and is shown for only a subset of
            // the types above.
            out += (facts.record->data[kRecordFrequencyLockPos] & 0x04) ? "   locked" : "   unlocked";
        }
    }
    if (d[7] != 0) {
        // A name is followed by ", " when any higher bit is set, named or not.
        static constexpr std::pair<unsigned char, const char*> kPorts[] = {
            {0x01, "Serial"}, {0x02, "RS4xx"},     {0x04, "LAN"},       {0x08, "WLAN"},
            {0x10, "USB"},    {0x20, "Bluetooth"}, {0x80, "Discovery"},
        };
        out += "\r\n\tSupported Port Types:..";
        for (auto [bit, name] : kPorts) {
            if (!(d[7] & bit)) continue;
            out += name;
            // 2 * bit - 1 covers the current and lower bits, so any higher bit of d7 adds the
            // separator. For example, d7 = 0x41 prints "Serial, " because of the unnamed bit 0x40.
            // Discovery never gets one.
            if (bit != 0x80 && (d[7] & ~(2 * bit - 1)) != 0) out += ", ";
        }
    }
    // Function mode (byte 8) and battery status (byte 10) are each printed for one reader type
    // only.
    if (type == NLDM_RT_ARL_W620_2) Appendf(out, "\r\n\tFunction Mode:.........%d", d[8]);
    if (type == NLDM_RT_QDS_C1) Appendf(out, "\r\n\tBattery Status:........%d", d[10]);
    out += "\r\n";
}

void Sam(const NldmSectionData& d, std::string& out) {
    constexpr int kSockets = 4;
    static const char* const kSlotTypes[] = {"smartcard holder slot\r\n", "NXP SAM\r\n", "Infineon SAM\r\n"};
    out += "SAM Information:\r\n";
    Appendf(out, "\tNumber of SAM Slots:...%u\r\n", d[0]);
    // The count line shows d0 as given, but the loop stops at four; for example, d0 = 6 lists only
    // sockets 1 to 4. Socket k reads its status from byte k.
    for (int k = 1; k <= std::min<int>(d[0], kSockets); ++k) {
        if (d[k] & 0x01) {
            Appendf(out, "\t   - SAM inserted in socket %d\r\n", k);
            out += "\t\t Slot-Type: ";
            // The slot type is the high nibble. Values 3 to 15 leave the Slot-Type label without a
            // type text or line end.
            const int slotType = d[k] >> 4;
            if (slotType < 3) out += kSlotTypes[slotType];
        } else {
            Appendf(out, "\t   - SAM socket %d is not used\r\n", k);
        }
    }
}

void RfcCpu(const NldmSectionData& d, std::string& out) {
    // Flash size is big-endian from bytes 4 to 7. Each byte is widened to unsigned int before
    // shifting, so the top byte never passes through a signed int.
    const unsigned int flashSize = static_cast<unsigned int>(d[4]) << 24 | static_cast<unsigned int>(d[5]) << 16 |
                                   static_cast<unsigned int>(d[6]) << 8 | d[7];
    out += "CPU Information of RF Communication Controller:\r\n";
    Appendf(out, "\tManufacturer:...%d\r\n", d[0]);
    Appendf(out, "\tType:...........0x%02X%02X\r\n", d[1], d[2]);
    Appendf(out, "\tRevision:.......%d\r\n", d[3]);
    Appendf(out, "\tFlash-Size:.....%u KB\r\n", flashSize);
}

void RfStack(const NldmSectionData& d, std::string& out) {
    out += "Firmware Version of RF-Stack:\r\n";
    Appendf(out, "\tSoftware Revision:.....%02d.%02d\r\n", d[0], d[1]);
    // The ISO 7816 stack appears after a blank line, and only when either of its two bytes is
    // nonzero.
    if (d[2] != 0 || d[3] != 0) {
        out += "\r\nFirmware Version of ISO 7816-Stack:\r\n";
        Appendf(out, "\tSoftware Revision:.....%02d.%02d\r\n", d[2], d[3]);
    }
}

void IdtStack(const NldmSectionData& d, std::string& out) {
    out += "Firmware Version of IDT-Stack:\r\n";
    Appendf(out, "\tSoftware Revision:.....%02d.%02d\r\n", d[0], d[1]);
}

// d0 and d1: the page count; the permission bytes follow, one bit a page.
void ConfigPages(const NldmSectionData& d, bool write, std::string& out) {
    // For example, 0x00 0x50 gives 80 pages and 10 permission bytes. The byte count is pages / 8
    // rounded down, capped at 18, so 200 pages still show 18 bytes.
    const unsigned int pages = d[0] * 256u + d[1];
    const int bytes = std::min<int>(static_cast<int>(pages / 8), kPermissionBytesMax);
    out += write ? "Configuration Information for write\r\n" : "Configuration Information for read\r\n";
    Appendf(out, "\tCFG Pages:.............%u\r\n", pages);
    out += write ? "\tCFG write permission:.." : "\tCFG read permission:...";
    // Permission bytes start at index 2, each printed as two hex digits with no separator.
    for (int i = 0; i < bytes; ++i) Appendf(out, "%02X", d[2 + i]);
    out += "\r\n";
}

}  // namespace

// Returns true once a section writer has run. For any other mode it returns false and appends
// nothing to out.
bool AppendControllerSection(unsigned char mode, const NldmSectionData& d, const NldmReportFacts& facts,
                             std::string& out) {
    switch (mode) {
    case NLDM_RDINFO_RFC_FIRMWARE: RfcFirmware(d, facts, out); break;
    case NLDM_RDINFO_ACC_FIRMWARE: AccFirmware(d, facts, out); break;
    case NLDM_RDINFO_USB_FIRMWARE: UsbFirmware(d, out); break;
    case NLDM_RDINFO_FPGA_FIRMWARE: FpgaFirmware(d, facts, out); break;
    case NLDM_RDINFO_FIRMWARE_FUNCTIONS: FirmwareFunctions(d, facts, out); break;
    case NLDM_RDINFO_BOOTLOADER: Bootloader(d, out); break;
    case NLDM_RDINFO_KEYBOARD: Keyboard(d, out); break;
    case NLDM_RDINFO_IO_UNIT: IoUnit(d, out); break;
    case NLDM_RDINFO_TRANSPONDER_TYPES: TransponderTypes(d, out); break;
    case NLDM_RDINFO_WIFI_MODULE: WifiModule(d, facts, out); break;
    case NLDM_RDINFO_BLUETOOTH_MODULE: BluetoothModule(d, out); break;
    case NLDM_RDINFO_BARCODE_MODULE: BarcodeModule(d, facts, out); break;
    case NLDM_RDINFO_HARDWARE: Hardware(d, facts, out); break;
    case NLDM_RDINFO_SAM: Sam(d, out); break;
    case NLDM_RDINFO_RFC_CPU: RfcCpu(d, out); break;
    case NLDM_RDINFO_RF_STACK: RfStack(d, out); break;
    case NLDM_RDINFO_IDT_STACK: IdtStack(d, out); break;
    case NLDM_RDINFO_CFG_READ: ConfigPages(d, false, out); break;
    case NLDM_RDINFO_CFG_WRITE: ConfigPages(d, true, out); break;
    default: return false;
    }
    return true;
}

}  // namespace nldm::report
