// The text of every report section: golden outputs for each section's edge
// cases, in one table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reader/nldm_arl_reader.h"
#include "reader/report/nldm_report_sections.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Reader name passed to every section through facts. Reader Type lines print it in parentheses,
// except type 86 with reader revision 1, where the row expects VX SFD17+ instead.
constexpr char kName[] = "VX TEST";

// One row of the golden table: a mode, its reply bytes, the reader facts and record bytes that
// steer the text, and the exact text NldmAppendReaderInfoSection must append.
struct SectionCase {
    // Streamed with a failing comparison so that the row can be found.
    const char* what;
    // Handed to the section function; a mode with no section, such as 0x42, appends nothing at
    // all.
    unsigned char mode;
    // Wrapped in NldmSectionData with its own size. Bytes a section reads past the end come out as
    // 0: the SFD29 row has no data at all and prints revision 00.00.00 and zero buffer sizes.
    Bytes data;
    // Printed on the Reader Type line of mode 0x00. The row with record type 0 and reader type 91
    // prints 0, and the SFD P30 row prints 80 although its data stops before byte 4, so that line
    // follows this field and not the reply bytes.
    unsigned int recordType = 0;  // T0
    // Chooses the layout of several sections, and Render derives the base type from it. Mode 0x03
    // prints an FPGA block for 43, 44 and 94, a decoder block for 80, 82, 85, 86, 131 and 142, and
    // nothing for 45 or 351.
    unsigned int readerType = 0;  // TR; the base type follows from it
    // Set in the rows that take data from temporary memory. There it puts the LAN-Information or
    // WLAN-Information heading, with a bare line feed, before the network sections. The type 142
    // decoder row still prints 4.5.6 from record bytes 31 to 33 and ignores the 9 9 9 it is given.
    bool fromTemporaryMemory = false;
    // Each pair sets one byte of NLDM_ReaderInfoRecord::data, and all other bytes stay 0. Byte 132
    // holds the W930 lock the hardware row reads, bytes 383 onward hold the Reader-ID text, and
    // byte 445 is its valid flag.
    std::vector<std::pair<int, unsigned char>> record;  // record bytes besides the data
    // Compared whole, so every tab, run of dots and \r\n counts. A row may end without a line end:
    // with slot byte 0x31 the SAM row stops after Slot-Type:. There 0x01, 0x11 and 0x21 name a
    // holder, NXP and Infineon slot, 0x00 an unused socket, and a count of 6 still yields four
    // socket lines.
    std::string expected;
};

// Bytes first, first + 1, ... (count of them).
Bytes Run(unsigned char first, int count) {
    // Each byte is first + i cut to unsigned char, so Run('a', 20) gives a to t, and a run past
    // 0xFF wraps to 0.
    Bytes bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>(first + i));
    return bytes;
}

Bytes Join(Bytes a, const Bytes& b) {
    // a is taken by value, so the caller's vector stays as it was; Join({0xFF, 0xFF}, Run(0x10,
    // 20)) returns 22 bytes.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Renders one row into a fresh string, so the result is that section's text alone.
std::string Render(const SectionCase& c) {
    // Value-initialised, so every record byte a row does not name is 0.
    NLDM_ReaderInfoRecord record{};
    for (auto [pos, value] : c.record) record.data[pos] = value;
    NldmReportFacts facts;
    facts.record = &record;
    facts.recordType = c.recordType;
    facts.readerType = c.readerType;
    // Not stored in the row: it follows from readerType, so a row chooses its base type only
    // through the reader type.
    facts.baseType = NLDM_ARLReader::GetBaseReaderType(c.readerType);
    facts.readerName = kName;
    std::string out;
    NldmAppendReaderInfoSection(c.mode, NldmSectionData(c.data.data(), static_cast<int>(c.data.size())), facts,
                                c.fromTemporaryMemory, out);
    return out;
}

const std::string kRfcTitle = "Firmware Version of RF Communication Controller:\r\n";
// Bytes 7 and 8 give the Rx size and bytes 9 and 10 the Tx size, high byte first, in five digits.
// 0x10 0x00 prints 04096, 0x02 0x00 prints 00512, and zero bytes print 00000.
const std::string kZeroBuffers = "\tMax. Rx buffer size:.....00000\r\n\tMax. Tx buffer size:.....00000\r\n";
// Bytes 5 and 6 of mode 0x00 are the transponder types. Type 62 instead prints bytes 5 and 6 as HF
// types and bytes 11 and 12 as UHF types, and type 89 has no types line.
const std::string kNoTypes = "\tTransponder Types:.......0x00 0x00\r\n";
// Revision from three zero bytes. Byte 3 is the hardware type, and some reader types add lines for
// it: 0x43 on type 80 gives socket, SAM inserted and model -BA; 0xC0 on 81 gives only without
// socket; 0x03 on 82 shows socket 1 inserted and socket 2 unused; 0x13 on 83 shows both inserted.
const std::string kZeroRfcHead = kRfcTitle + "\tSoftware Revision:.......00.00.00\r\n";
const std::string kFpgaTitle = "Firmware Version of FPGA-Controller:\r\n";
// Decoder text depends on the reader type: 80 prints five bytes and 131 four bytes on one line. 82
// and 85 print decoder bytes and a self-test verdict, OK for 1 and Not OK for 0. 86 prints a
// single byte.
const std::string kDecoderTitle = "RF-Decoder information:\r\n";
// Type 91 lists all eleven bytes, each followed by a space, and types 50 and 94 do the same plus
// firmware lines. Type 80 prints template and functions from bytes 0 and 1. Types 85 and 116 print
// the template, three function bytes with one line per set feature, and bytes 9 and 10 as the
// identifier. Type 44 prints nothing.
const std::string kFunctionsTitle = "Additional Firmware Functions:\r\n";
// No line end, so each hardware row adds its own. The three words are bytes 0 to 5, high byte
// first. Byte 6 gives the frequency line on 91 and 94 and nothing on type 0. Byte 7 names the port
// types, and on type 43 a set bit without a name still gets its comma. Byte 8 is the function mode
// on 43, and byte 10 the battery on 120.
const std::string kZeroHardware = "Hardware Information:\r\n\t0x0000 - 0x0000 - 0x0000";
// In the first layout, byte 0 is signed (0xFF gives -1), followed by byte 1 as 02 and bytes 2 and
// 3 as 0304. The second reads the type at byte 0, the buffer size at bytes 1 and 2 (1 0 gives
// 256), a text length at byte 3, and that much text, cut at a zero byte; three raw words follow
// right after the declared length. A length above 20 prints length error, and after 25 letters the
// 0x77 plus missing bytes give 0x7700.
const std::string kBarcodeTitle = "Info from Barcode Module:\r\n";
// Eight groups of four upper-case hex digits, each from two bytes of kIpv6Bytes, high byte first.
const std::string kIpv6 = "FE80:0000:0000:0000:0000:0000:0000:0001";
// Address rows start with a status byte, and the rows fit these roles: 0x02 and 0x01 mark the IPv4
// and IPv6 channels, 0x08 and 0x04 disable them, and 0x20 and 0x10 mark DHCP. So 0x03 prints both
// addresses on one line, 0x07 replaces the IPv6 address with a disabled note, 0x06 hides nothing
// because no IPv6 channel exists, and 0x30 prints only \r\n.
const Bytes kIpv6Bytes = {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};

// Builds the table anew on each call and appends the two loop-built rows after the literal ones.
// Mode 0x80 reads bytes 0 to 3 high byte first, so 00 01 23 45 prints 0x00012345 and 74565. Modes
// 0x40 and 0x41 print one permission byte per eight whole pages: 12 pages give AB, 7 give none,
// and 65535 prints 18 bytes although 20 follow.
std::vector<SectionCase> Cases() {
    // First row: bytes 0 to 2 give revision 01.02.03, marked unsupported on type 94 because byte 0
    // is below 2, and byte 3 gives hardware type 0x10. In the second row, bytes 13 and 14 are the
    // reader revision and assembly, and byte 15, 0x05, names the Standard and Enhanced frames,
    // while 0x08 alone names none. Bytes 16 to 19 give the configuration id.
    std::vector<SectionCase> cases = {
        // ---- 0x00 RF communication controller
        {"rfc W930 below 2 is unsupported",
         0x00,
         {1, 2, 3, 0x10, 94, 0x00, 0x01, 0x10, 0x00, 0x02, 0x00},
         94,
         94,
         false,
         {},
         kRfcTitle + "\tSoftware Revision:.......01.02.03 (unsupported)\r\n\tHardware Type:...........0x10\r\n"
                     "\tReader Type:.............94 (VX TEST)\r\n\tTransponder Types:.......0x00 0x01\r\n"
                     "\tMax. Rx buffer size:.....04096\r\n\tMax. Tx buffer size:.....00512\r\n"},
        {"rfc revision, frames and configuration id",
         0x00,
         {2, 0, 0, 0, 94, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0x05, 1, 2, 3, 4},
         94,
         94,
         false,
         {},
         kRfcTitle +
             "\tSoftware Revision:.......02.00.00\r\n\tHardware Type:...........0x00\r\n"
             "\tReader Type:.............94 (VX TEST)\r\n\tReader Revision:.........01\r\n"
             "\tReader Assembly:.........02\r\n\tProtocol Frame Support:..Standard, Enhanced\r\n"
             "\tConfiguration ID\r\n\t\tLayout ID:........01\r\n\t\tCustom ID:........02\r\n"
             "\t\tVersion:..........03.04\r\n" +
             kNoTypes + kZeroBuffers},
        {"rfc SFD P30 with SAM inserted, model -BA",
         0x00,
         {0, 0, 0, 0x43},
         80,
         80,
         false,
         {},
         kZeroRfcHead +
             "\tHardware Type:...........0x43\r\n\t   - with SAM socket\r\n\t   - SAM inserted\r\n"
             "\t   - Model is -BA\r\n\tReader Type:.............80 (VX TEST)\r\n" +
             kNoTypes + kZeroBuffers},
        {"rfc SFD 20 without socket has no model line",
         0x00,
         {0, 0, 0, 0xC0},
         81,
         81,
         false,
         {},
         kZeroRfcHead +
             "\tHardware Type:...........0xC0\r\n\t   - without SAM socket\r\n"
             "\tReader Type:.............81 (VX TEST)\r\n" +
             kNoTypes + kZeroBuffers},
        {"rfc SFD26 socket 1 inserted, socket 2 free",
         0x00,
         {0, 0, 0, 0x03},
         82,
         82,
         false,
         {},
         kZeroRfcHead +
             "\tHardware Type:...........0x03\r\n\t   - with SAM sockets\r\n"
             "\t   - SAM inserted in socket 1\r\n\t   - SAM socket 2 is not used\r\n"
             "\tReader Type:.............82 (VX TEST)\r\n" +
             kNoTypes + kZeroBuffers},
        {"rfc SFD26 both sockets inserted",
         0x00,
         {0, 0, 0, 0x13},
         83,
         83,
         false,
         {},
         kZeroRfcHead +
             "\tHardware Type:...........0x13\r\n\t   - with SAM sockets\r\n"
             "\t   - SAM inserted in socket 1\r\n\t   - SAM inserted in socket 2\r\n"
             "\tReader Type:.............83 (VX TEST)\r\n" +
             kNoTypes + kZeroBuffers},
        {"rfc SFD17 of revision 1 is the SFD17+",
         0x00,
         {0, 0, 0, 0, 86, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         86,
         86,
         false,
         {},
         kZeroRfcHead +
             "\tHardware Type:...........0x00\r\n\tReader Type:.............86 (VX SFD17+)\r\n"
             "\tReader Revision:.........01\r\n\tReader Assembly:.........00\r\n" +
             kNoTypes + kZeroBuffers},
        {"rfc H23 has HF and UHF transponder types",
         0x00,
         {0, 0, 0, 0, 62, 0x11, 0x22, 0, 0, 0, 0, 0x33, 0x44},
         62,
         62,
         false,
         {},
         kZeroRfcHead +
             "\tHardware Type:...........0x00\r\n\tReader Type:.............62 (VX TEST)\r\n"
             "\tHF  Transponder Types:.0x11 0x22\r\n\tUHF Transponder Types:.0x33 0x44\r\n" +
             kZeroBuffers},
        {"rfc SFD29 has no transponder types",
         0x00,
         {},
         89,
         89,
         false,
         {},
         kZeroRfcHead + "\tHardware Type:...........0x00\r\n\tReader Type:.............89 (VX TEST)\r\n" +
             kZeroBuffers},
        {"rfc without a record type shows 0 and the model name",
         0x00,
         {},
         0,
         91,
         false,
         {},
         kZeroRfcHead + "\tHardware Type:...........0x00\r\n\tReader Type:.............0 (VX TEST)\r\n" + kNoTypes +
             kZeroBuffers},
        {"rfc frame bit 0x08 alone names no frame",
         0x00,
         Join(Bytes(15, 0), {0x08}),
         0,
         0,
         false,
         {},
         kZeroRfcHead +
             "\tHardware Type:...........0x00\r\n\tReader Type:.............0 (VX TEST)\r\n"
             "\tProtocol Frame Support:..\r\n" +
             kNoTypes + kZeroBuffers},

        // ---- 0x01, 0x02 ACC and USB controllers
        {"acc W930 below 2 is unsupported",
         0x01,
         {1, 0, 5, 12},
         94,
         94,
         false,
         {},
         "Firmware Version of Application Communication Controller:\r\n"
         "\tSoftware Revision:.....01.00.05 (unsupported)\r\n\tHardware Type:.........12 (0x0C)\r\n"},
        {"acc second revision",
         0x01,
         {3, 1, 0, 255, 2, 3, 4},
         0,
         0,
         false,
         {},
         "Firmware Version of Application Communication Controller:\r\n\tSoftware Revision:.....03.01.00\r\n"
         "\tHardware Type:.........255 (0xFF)\r\n\tSoftware Revision 2:...02.03.04\r\n"},
        {"usb",
         0x02,
         {1, 2, 3, 4},
         0,
         0,
         false,
         {},
         "Firmware Version of USB-Controller:\r\n\tSoftware Revision:.....01.02.03\r\n"
         "\tHardware Type:.........04\r\n"},

        // ---- 0x03 FPGA or RF decoder, by base type
        {"fpga W620-2",
         0x03,
         {1, 2, 3, 4},
         0,
         43,
         false,
         {},
         kFpgaTitle + "\tSoftware Revision:.....1.2.3\r\n\tFPGA-Type:.............4\r\n"},
        {"fpga W930 letter revision",
         0x03,
         {1, 2, 'b', 4},
         0,
         94,
         false,
         {},
         kFpgaTitle + "\tSoftware Revision:.....1.2.b.4\r\n"},
        {"fpga W620-1 without a letter writes no NUL",
         0x03,
         {1, 2, 0, 4},
         0,
         44,
         false,
         {},
         kFpgaTitle + "\tSoftware Revision:.....1.2..4\r\n"},
        {"decoder SFD P30", 0x03, {1, 2, 3, 4, 5}, 0, 80, false, {}, kDecoderTitle + "\t0x01-0x02-0x03-0x04-0x05\r\n"},
        {"decoder SFD26 self test",
         0x03,
         {0xA1, 0, 0, 0, 0, 1},
         0,
         82,
         false,
         {},
         kDecoderTitle + "\tDecoder Information:...0xA1\r\n\tSelf Test:.............OK\r\n"},
        {"decoder SFD28 self test failed",
         0x03,
         {0x11, 0x22, 0},
         0,
         85,
         false,
         {},
         kDecoderTitle + "\tDecoder Information:...0x11-0x22\r\n\tSelf Test:.............Not OK\r\n"},
        {"decoder SFD17", 0x03, {7}, 0, 86, false, {}, kDecoderTitle + "\tDecoder Information:...0x07\r\n"},
        {"decoder antenna", 0x03, {1, 2, 3, 4}, 0, 131, false, {}, kDecoderTitle + "\t0x01-0x02-0x03-0x04\r\n"},
        {"decoder version always from the record",
         0x03,
         {9, 9, 9},
         0,
         142,
         true,
         {{31, 4}, {32, 5}, {33, 6}},
         kDecoderTitle + "\tSoftware Revision:.....4.5.6\r\n"},
        {"fpga of a base type without a row writes nothing", 0x03, {1, 2, 3, 4}, 0, 45, false, {}, ""},
        {"fpga of W350n writes nothing (base type 95)", 0x03, {1, 2, 3, 4}, 0, 351, false, {}, ""},

        // ---- 0x04 firmware functions, by reader type
        {"functions group A",
         0x04,
         Run(0, 11),
         0,
         91,
         false,
         {},
         kFunctionsTitle + "\t0x00 0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A \r\n"},
        {"functions E30 standard firmware",
         0x04,
         {},
         0,
         50,
         false,
         {},
         kFunctionsTitle + "\t0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 \r\n"
                           "\t   - RFC Standard Firmware\r\n"},
        {"functions W930 special firmware",
         0x04,
         {0, 0x80, 0},
         0,
         94,
         false,
         {},
         kFunctionsTitle + "\t0x00 0x80 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 \r\n"
                           "\tSpecial Firmware\r\n\t   - ACC Standard Firmware\r\n"},
        {"functions W930 firmware for ST",
         0x04,
         {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1},
         0,
         94,
         false,
         {},
         kFunctionsTitle + "\t0x00 0x00 0x01 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x01 \r\n"
                           "\t   - RFC Firmware for ST Freedom\r\n"},
        {"functions W930 unknown firmware",
         0x04,
         {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3},
         0,
         94,
         false,
         {},
         kFunctionsTitle + "\t0x00 0x00 0x01 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x03 \r\n"},
        {"functions group B",
         0x04,
         {0x12, 0x34, 0x56},
         0,
         80,
         false,
         {},
         kFunctionsTitle + "\tTemplate:..............0x12\r\n\tFunctions:.............0x34\r\n"},
        {"functions group C bits",
         0x04,
         {0x01, 0x65, 0x31, 0x03, 0, 0, 0, 0, 0, 0xAB, 0xCD},
         0,
         85,
         false,
         {},
         kFunctionsTitle + "\tTemplate:..............0x01\r\n\tFunctions:.............0x65 0x31 0x03\r\n"
                           "\t   - with support for T=CL\r\n\t   - with support for DESFire Crypto\r\n"
                           "\t   - with support for T=CL with APDU-Length and EXT-MODE\r\n"
                           "\t   - with support for EMVco\r\n\t   - with support for EMV Slot4\r\n"
                           "\t   - with support for SAM Presence Polling\r\n\tFirmware-Identifier....0xAB 0xCD \r\n"},
        {"functions group C without bits",
         0x04,
         {},
         0,
         116,
         false,
         {},
         kFunctionsTitle + "\tTemplate:..............0x00\r\n\tFunctions:.............0x00 0x00 0x00\r\n"
                           "\tFirmware-Identifier....0x00 0x00 \r\n"},
        {"functions of a type without a group write nothing", 0x04, {1, 2, 3}, 0, 44, false, {}, ""},

        // ---- 0x05 to 0x0A
        {"bootloader",
         0x05,
         {1, 2},
         0,
         0,
         false,
         {},
         "Firmware Version of RFC-Bootloader:\r\n\tSoftware Revision:.....01.02\r\n"},
        {"keyboard present, error and update mode",
         0x06,
         {1, 3, 1, 2, 0xDE, 0xAD, 0xBE, 0xEF},
         0,
         0,
         false,
         {},
         "Info about Keyboard-Controller:\r\n\tStatus:................0x01 0x03\r\n"
         "\t  - The Reader is equipped with a Keyboard\r\n\t  - The Keyboard-Controller signals an error\r\n"
         "\t  - The Keyboard-Controller is in update mode\r\n\tSoftware Revision:.....01.02\r\n"
         "\tHardware Revision:.....0xDEADBEEF\r\n"},
        {"keyboard absent",
         0x06,
         {0, 3},
         0,
         0,
         false,
         {},
         "Info about Keyboard-Controller:\r\n\tStatus:................0x00 0x03\r\n"
         "\t- The Reader is not equipped with a Keyboard\r\n"},
        {"I/O unit absent",
         0x07,
         {1, 2, 3},
         0,
         0,
         false,
         {},
         "Info about SFDIO unit:\r\n\t  - no SFDIO unit detected\r\n"},
        {"I/O unit",
         0x07,
         {1, 2, 3, 4, 5, 6, 7},
         0,
         0,
         false,
         {},
         "Info about SFDIO unit:\r\n\tSoftware Revision:.....01.02\r\n\tHardware Revision:.....0x03\r\n"
         "\t4 Inputs\r\n\t5 Outputs\r\n\t6 Relays\r\n\t7 Signalers\r\n"},
        {"transponder types all empty",
         0x08,
         Bytes(14, 0xFF),
         0,
         0,
         false,
         {},
         "Info about supported Transponder Types:\r\n"},
        {"transponder types named and unnamed",
         0x08,
         Join({0x03, 0xFF, 0x84, 0x02}, Bytes(10, 0xFF)),
         0,
         0,
         false,
         {},
         "Info about supported Transponder Types:\r\n\t0x03 - ISO 15693\r\n\t0x84 - UHF / RAIN RFID\r\n"
         "\t0x02 - \r\n"},
        {"wifi of H40: 14 raw bytes",
         0x09,
         Run(1, 14),
         0,
         64,
         false,
         {},
         "Info from Wifi Module:\r\n\t0x01 - 0x02 - 0x03 - 0x04 - 0x05 - 0x06 - 0x07 - 0x08 - 0x09 - 0x0A - 0x0B - "
         "0x0C - 0x0D - 0x0E\r\n"},
        {"wifi revision",
         0x09,
         {1, 2, 3},
         0,
         140,
         false,
         {},
         "Info from Wifi Module:\r\n\tSoftware Revision:.....01.02.03\r\n"},
        {"bluetooth module",
         0x0A,
         {1, 2, 3},
         0,
         0,
         false,
         {},
         "Info from Bluetooth Module:\r\n\tSoftware Revision:.....01.02.03\r\n"},

        // ---- 0x0B barcode module: record bytes 0 and 1 are the RF controller version
        {"barcode first layout: signed numbers",
         0x0B,
         {0xFF, 2, 3, 4},
         140,
         140,
         false,
         {{0, 1}, {1, 1}},
         kBarcodeTitle + "\tSoftware Revision:.....-1.02.0304\r\n"},
        {"barcode second layout on a type whose low byte is 140",
         0x0B,
         {7, 1, 0, 3, 'A', 'B', 'C', 9, 9},
         396,
         396,
         false,
         {{0, 1}, {1, 0x50}},
         kBarcodeTitle + "\tBarcode Type:..........0x07\r\n\tBuffer Size:...........256\r\n"
                         "\tSoftware Revision:.....ABC\r\n"},
        {"barcode text ends at a zero byte, raw bytes behind its length",
         0x0B,
         {1, 0, 16, 4, 'V', '1', 0, 'x', 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
         0,
         0,
         false,
         {},
         kBarcodeTitle + "\tBarcode Type:..........0x01\r\n\tBuffer Size:...........16\r\n"
                         "\tSoftware Revision:.....V1 - (0x1122.0x3344.0x5566)\r\n"},
        {"barcode of a type 140 from version 0x0163 on",
         0x0B,
         {1, 0, 16, 0, 1, 2, 3, 4, 5, 6},
         140,
         140,
         false,
         {{0, 1}, {1, 0x63}},
         kBarcodeTitle + "\tBarcode Type:..........0x01\r\n\tBuffer Size:...........16\r\n"
                         "\tSoftware Revision:..... - (0x0102.0x0304.0x0506)\r\n"},
        {"barcode text of 20 characters fills the data",
         0x0B,
         Join(Join({0, 0, 0, 20}, Run('a', 20)), {1, 2, 3, 4, 5, 6}),
         0,
         0,
         false,
         {},
         kBarcodeTitle + "\tBarcode Type:..........0x00\r\n\tBuffer Size:...........0\r\n"
                         "\tSoftware Revision:.....abcdefghijklmnopqrst - (0x0102.0x0304.0x0506)\r\n"},
        {"barcode length 25: length error, bytes past the data read 0",
         0x0B,
         Join(Join({0, 0, 0, 25}, Run('a', 25)), {0x77}),
         0,
         0,
         false,
         {},
         kBarcodeTitle + "\tBarcode Type:..........0x00\r\n\tBuffer Size:...........0\r\n"
                         "\tSoftware Revision:.....length error - (0x7700.0x0000.0x0000)\r\n"},
        {"barcode length 255",
         0x0B,
         {0, 0, 0, 255},
         0,
         0,
         false,
         {},
         kBarcodeTitle + "\tBarcode Type:..........0x00\r\n\tBuffer Size:...........0\r\n"
                         "\tSoftware Revision:.....length error - (0x0000.0x0000.0x0000)\r\n"},

        // ---- 0x10 hardware
        {"hardware W930: frequency, lock from the record, ports",
         0x10,
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x03, 0x11},
         0,
         94,
         true,
         {{132, 0x04}},
         "Hardware Information:\r\n\t0x1234 - 0x5678 - 0x9ABC\r\n\tFrequency Information:.EU and FCC   locked\r\n"
         "\tSupported Port Types:..Serial, USB\r\n"},
        {"hardware W510 unlocked",
         0x10,
         {0, 0, 0, 0, 0, 0, 0x05},
         0,
         91,
         false,
         {},
         kZeroHardware + "\r\n\tFrequency Information:.EU   unlocked\r\n"},
        {"hardware E30 without lock, frequency unknown",
         0x10,
         {},
         0,
         50,
         false,
         {},
         kZeroHardware + "\r\n\tFrequency Information:.unknown\r\n"},
        {"hardware W620-2: a comma before the unnamed bit, function mode",
         0x10,
         {0, 0, 0, 0, 0, 0, 0, 0x41, 5},
         0,
         43,
         false,
         {},
         kZeroHardware + "\r\n\tSupported Port Types:..Serial, \r\n\tFunction Mode:.........5\r\n"},
        {"hardware QDS C1: every port, battery",
         0x10,
         {0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 80},
         0,
         120,
         false,
         {},
         kZeroHardware + "\r\n\tSupported Port Types:..Serial, RS4xx, LAN, WLAN, USB, Bluetooth, Discovery\r\n"
                         "\tBattery Status:........80\r\n"},
        {"hardware FCC of a type without frequency",
         0x10,
         {0, 0, 0, 0, 0, 0, 2},
         0,
         0,
         false,
         {},
         kZeroHardware + "\r\n"},

        // ---- 0x11 SAM slots
        {"sam no slots", 0x11, {0}, 0, 0, false, {}, "SAM Information:\r\n\tNumber of SAM Slots:...0\r\n"},
        {"sam slot types, four sockets at most",
         0x11,
         {6, 0x01, 0x11, 0x21, 0x00},
         0,
         0,
         false,
         {},
         "SAM Information:\r\n\tNumber of SAM Slots:...6\r\n\t   - SAM inserted in socket 1\r\n"
         "\t\t Slot-Type: smartcard holder slot\r\n\t   - SAM inserted in socket 2\r\n\t\t Slot-Type: NXP SAM\r\n"
         "\t   - SAM inserted in socket 3\r\n\t\t Slot-Type: Infineon SAM\r\n\t   - SAM socket 4 is not used\r\n"},
        {"sam unknown slot type ends without a line end",
         0x11,
         {1, 0x31},
         0,
         0,
         false,
         {},
         "SAM Information:\r\n\tNumber of SAM Slots:...1\r\n\t   - SAM inserted in socket 1\r\n\t\t Slot-Type: "},

        // ---- 0x12, 0x15, 0x16
        {"cpu",
         0x12,
         {3, 0xAB, 0xCD, 2, 0, 0, 0x02, 0x00},
         0,
         0,
         false,
         {},
         "CPU Information of RF Communication Controller:\r\n\tManufacturer:...3\r\n\tType:...........0xABCD\r\n"
         "\tRevision:.......2\r\n\tFlash-Size:.....512 KB\r\n"},
        {"cpu largest flash",
         0x12,
         Bytes(8, 0xFF),
         0,
         0,
         false,
         {},
         "CPU Information of RF Communication Controller:\r\n\tManufacturer:...255\r\n\tType:...........0xFFFF\r\n"
         "\tRevision:.......255\r\n\tFlash-Size:.....4294967295 KB\r\n"},
        {"rf stack",
         0x15,
         {1, 2, 0, 0},
         0,
         0,
         false,
         {},
         "Firmware Version of RF-Stack:\r\n\tSoftware Revision:.....01.02\r\n"},
        {"rf stack with ISO 7816 stack",
         0x15,
         {1, 2, 0, 4},
         0,
         0,
         false,
         {},
         "Firmware Version of RF-Stack:\r\n\tSoftware Revision:.....01.02\r\n\r\n"
         "Firmware Version of ISO 7816-Stack:\r\n\tSoftware Revision:.....00.04\r\n"},
        {"idt stack",
         0x16,
         {5, 6},
         0,
         0,
         false,
         {},
         "Firmware Version of IDT-Stack:\r\n\tSoftware Revision:.....05.06\r\n"},

        // ---- 0x40, 0x41 configuration pages: page count, then permission bytes
        {"read pages 12: one byte",
         0x40,
         {0, 12, 0xAB, 0xCD},
         0,
         0,
         false,
         {},
         "Configuration Information for read\r\n\tCFG Pages:.............12\r\n\tCFG read permission:...AB\r\n"},
        {"read pages 7: no byte",
         0x40,
         {0, 7, 0xAB},
         0,
         0,
         false,
         {},
         "Configuration Information for read\r\n\tCFG Pages:.............7\r\n\tCFG read permission:...\r\n"},
        {"write pages 65535: the 18 bytes there are",
         0x41,
         Join({0xFF, 0xFF}, Run(0x10, 20)),
         0,
         0,
         false,
         {},
         "Configuration Information for write\r\n\tCFG Pages:.............65535\r\n"
         "\tCFG write permission:..101112131415161718191A1B1C1D1E1F2021\r\n"},

        // ---- 0x50, 0x54 LAN and WLAN MAC: status, MAC, link flags
        {"lan no channel", 0x50, {0}, 0, 0, false, {}, "\r\n"},
        {"lan no channel, one by one with its heading", 0x50, {0}, 0, 0, true, {}, "LAN-Information\n\r\n"},
        {"lan MAC and link",
         0x50,
         {0x02, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x07},
         0,
         0,
         false,
         {},
         "\tMAC-Address:...........00:11:22:33:44:55\r\n\tAuto-Negotiation:......Off\r\n"
         "\tDuplexmode:............Full Duplex\r\n\tSpeed:.................100 Mbit\r\n"},
        {"lan disabled, half duplex",
         0x50,
         {0x0A, 1, 2, 3, 4, 5, 6, 0x01},
         0,
         0,
         false,
         {},
         "\tLAN disabled\r\n\tAuto-Negotiation:......Off\r\n\tDuplexmode:............Half Duplex\r\n"
         "\tSpeed:.................10 Mbit\r\n"},
        {"wlan disabled has no link lines",
         0x54,
         {0x05, 1, 2, 3, 4, 5, 6, 0x07},
         0,
         0,
         true,
         {},
         "WLAN-Information\n\tWLAN disabled\r\n"},
        {"wlan MAC",
         0x54,
         {0x01, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
         0,
         0,
         false,
         {},
         "\tMAC-Address:...........AA:BB:CC:DD:EE:FF\r\n"},

        // ---- 0x51 to 0x57 addresses: status, IPv4 (4 bytes), IPv6 (16 bytes)
        {"lan both addresses on one line",
         0x51,
         Join({0x03, 192, 168, 10, 1}, kIpv6Bytes),
         0,
         0,
         false,
         {},
         "\tIPv4-Address:..........192.168.10.1\tIPv6-Address:.........." + kIpv6 + "\r\n"},
        {"lan IPv4 by DHCP",
         0x51,
         Join({0x22, 192, 168, 10, 1}, kIpv6Bytes),
         0,
         0,
         false,
         {},
         "\tIPv4-Address:..[DHCP]..192.168.10.1\r\n"},
        {"lan IPv6 channel disabled",
         0x51,
         Join({0x07, 192, 168, 10, 1}, kIpv6Bytes),
         0,
         0,
         false,
         {},
         "\tIPv4-Address:..........192.168.10.1\tIPv6-Channel disabled\r\n"},
        {"lan IPv6 disabled bit without an IPv6 channel",
         0x51,
         Join({0x06, 192, 168, 10, 1}, kIpv6Bytes),
         0,
         0,
         false,
         {},
         "\tIPv4-Address:..........192.168.10.1\r\n"},
        {"lan IPv4 disabled, IPv6 by DHCP",
         0x51,
         Join({0x1B, 192, 168, 10, 1}, kIpv6Bytes),
         0,
         0,
         false,
         {},
         "\tIPv4-Channel disabled\tIPv6-Address:..[DHCP].." + kIpv6 + "\r\n"},
        {"lan netmask with heading",
         0x52,
         {0x02, 255, 255, 255, 0},
         0,
         0,
         true,
         {},
         "LAN-Information\n\tIPv4-Netmask:..........255.255.255.0\r\n"},
        {"lan gateway", 0x53, {0x02, 10, 0, 0, 1}, 0, 0, false, {}, "\tIPv4-Gateway:..........10.0.0.1\r\n"},
        {"wlan address", 0x55, {0x02, 10, 0, 0, 9}, 0, 0, false, {}, "\tIPv4-Address:..........10.0.0.9\r\n"},
        {"wlan netmask IPv6 by DHCP",
         0x56,
         Join({0x11, 0, 0, 0, 0}, kIpv6Bytes),
         0,
         0,
         false,
         {},
         "\tIPv6-Netmask:..[DHCP].." + kIpv6 + "\r\n"},
        {"wlan gateway by DHCP with heading",
         0x57,
         {0x22, 10, 0, 0, 1},
         0,
         0,
         true,
         {},
         "WLAN-Information\n\tIPv4-Gateway:..[DHCP]..10.0.0.1\r\n"},
        {"wlan gateway without channels", 0x57, {0x30}, 0, 0, false, {}, "\r\n"},

        // ---- 0x58, 0x60, 0x61
        {"bluetooth not connected",
         0x58,
         {0},
         0,
         0,
         false,
         {},
         "Bluetooth-Information\r\n\tConnected:.............no\r\n\tMAC-Address:...........00:00:00:00:00:00\r\n"},
        {"bluetooth connected",
         0x58,
         {0x01, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
         0,
         0,
         false,
         {},
         "Bluetooth-Information\r\n\tConnected:.............yes\r\n\tMAC-Address:...........AA:BB:CC:DD:EE:FF\r\n"},
        {"io capabilities",
         0x60,
         {2, 4, 255},
         0,
         0,
         false,
         {},
         "Input/Output capabilities\r\n\tNumber of Inputs:......2\r\n\tNumber of Outputs:.....4\r\n"
         "\tNumber of Relays:......255\r\n"},
        {"peripherals none", 0x61, {0}, 0, 0, false, {}, "Peripheral Devices\r\n\tNumber of Devices:.....0\r\n"},
        {"peripherals by type",
         0x61,
         {3, 4, 5, 2, 7, 9, 1},
         0,
         0,
         false,
         {},
         "Peripheral Devices\r\n\tNumber of Devices:.....3\r\n\t1. Device:.............People Counter\r\n"
         "\t   Bus-Address:........5\r\n\t2. Device:.............External I/O-Board\r\n"
         "\t   Bus-Address:........7\r\n\t3. Device:.............Unknown peripheral device\r\n"
         "\t   Bus-Address:........1\r\n"},

        // ---- 0x80 serial number and options
        {"device id in hex and decimal",
         0x80,
         {0, 1, 0x23, 0x45, 0xC0, 0xFF, 0xEE, 0x01, 0x02, 0x10, 0x00, 0x05, 0x12, 0x34},
         0,
         0,
         false,
         {},
         "Serial Number and licensed options\r\n\tDevice-ID...............0x00012345 (74565)\r\n"
         "\tCustomer ID.............0xC0FFEE01\r\n\tFirmware Version........0x0210\r\n"
         "\tTransponder-Driver......0x0005\r\n\tFirmware Functions......0x1234\r\n"},
        {"W930 with ISO 18000-6-C",
         0x80,
         Join(Bytes(13, 0xFF), {0x01}),
         0,
         94,
         false,
         {},
         "Serial Number and licensed options\r\n\tDevice-ID...............0xFFFFFFFF (4294967295)\r\n"
         "\tCustomer ID.............0xFFFFFFFF\r\n\tFirmware Version........0xFFFF\r\n"
         "\tTransponder-Driver......0xFFFF\r\n\tFirmware Functions......0xFF01 (with ISO 18000-6-C support)\r\n"},
        {"H23 drivers of HF and UHF",
         0x80,
         Join(Bytes(10, 0), Run(1, 8)),
         0,
         62,
         false,
         {},
         "Serial Number and licensed options\r\n\tDevice-ID...............0x00000000 (0)\r\n"
         "\tCustomer ID.............0x00000000\r\n\tFirmware Version........0x0000\r\n"
         "\tHF-Transponder-Driver...0x0102\r\n\tHF Firmware Functions...0x0304\r\n"
         "\tUHF-Transponder-Driver..0x0506\r\n\tUHF Firmware Functions..0x0708\r\n"},

        // ---- 0x81 Reader-ID, always from the record (valid flag 445)
        {"reader id not valid",
         0x81,
         {'X'},
         0,
         0,
         true,
         {{383, 'A'}},
         "User configurable Identifier\r\n\tReader-ID...............\r\n"},
        {"reader id",
         0x81,
         {},
         0,
         0,
         false,
         {{383, 'G'}, {384, '7'}, {445, 1}},
         "User configurable Identifier\r\n\tReader-ID...............G7\r\n"},

        {"mode without a section", 0x42, {1, 2, 3}, 0, 0, false, {}, ""},
    };

    // Ten devices at most, however many the count claims.
    SectionCase many{
        "peripherals above ten", 0x61, {14}, 0, 0, false, {}, "Peripheral Devices\r\n\tNumber of Devices:.....10\r\n"};
    // After the count byte 14 come fourteen pairs of 1 and i, and each Bus-Address line shows the
    // second byte of its pair.
    for (int i = 1; i <= 14; ++i) {
        many.data.push_back(1);
        many.data.push_back(static_cast<unsigned char>(i));
        // Pairs 11 to 14 stay in the data but get no expected text, and the count line reads 10,
        // not 14.
        if (i > 10) continue;
        many.expected += "\t" + std::to_string(i) +
                         ". Device:.............People Counter\r\n\t   Bus-Address:........" + std::to_string(i) +
                         "\r\n";
    }
    cases.push_back(many);

    // A Reader-ID that fills its 30 bytes stops there.
    SectionCase fullId{"reader id of 30 characters",
                       0x81,
                       {},
                       0,
                       0,
                       false,
                       {{445, 1}, {413, 'Z'}},
                       "User configurable Identifier\r\n\tReader-ID..............." + std::string(30, 'R') + "\r\n"};
    // Bytes 383 to 412 are the thirty id characters; the Z at 413, just past them, must not reach
    // the text.
    for (int pos = 383; pos < 413; ++pos) fullId.record.emplace_back(pos, 'R');
    cases.push_back(fullId);
    return cases;
}

// Every row runs even after a mismatch, because EXPECT_EQ does not stop the loop, and the failure
// names the row by its label.
TEST(ReportSections, GoldenTexts) {
    for (const SectionCase& c : Cases()) {
        EXPECT_EQ(Render(c), c.expected) << c.what;
    }
}

}  // namespace
