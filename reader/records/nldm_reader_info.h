// The reader-information record (replies of command 0x66) and the
// diagnostic record (replies of command 0x6E): fixed byte images with one
// section per mode and one valid flag per mode.
//
// The positions here are the one definition of the layout: the reader object
// decodes into it, the update engine copies the record whole, the report and
// the configuration file index it. Sections of modes 0x00 (0-21) and 0x01
// (20-26) overlap at positions 20 and 21: whichever of the two was decoded
// last leaves its bytes there. Multi-byte values stay as the reader sends
// them, high byte first.
#pragma once

#include <cstddef>
#include <string>

// Reader-information modes.
enum : unsigned char {
    NLDM_RDINFO_RFC_FIRMWARE = 0x00,
    NLDM_RDINFO_ACC_FIRMWARE = 0x01,
    NLDM_RDINFO_USB_FIRMWARE = 0x02,
    NLDM_RDINFO_FPGA_FIRMWARE = 0x03,
    NLDM_RDINFO_FIRMWARE_FUNCTIONS = 0x04,
    NLDM_RDINFO_BOOTLOADER = 0x05,
    NLDM_RDINFO_KEYBOARD = 0x06,
    NLDM_RDINFO_IO_UNIT = 0x07,
    NLDM_RDINFO_TRANSPONDER_TYPES = 0x08,
    NLDM_RDINFO_WIFI_MODULE = 0x09,
    NLDM_RDINFO_BLUETOOTH_MODULE = 0x0A,
    NLDM_RDINFO_BARCODE_MODULE = 0x0B,
    NLDM_RDINFO_HARDWARE = 0x10,
    NLDM_RDINFO_SAM = 0x11,
    NLDM_RDINFO_RFC_CPU = 0x12,
    NLDM_RDINFO_RF_STACK = 0x15,
    NLDM_RDINFO_IDT_STACK = 0x16,
    NLDM_RDINFO_CFG_READ = 0x40,
    NLDM_RDINFO_CFG_WRITE = 0x41,
    NLDM_RDINFO_LAN_MAC = 0x50,
    NLDM_RDINFO_LAN_IP_ADDRESS = 0x51,
    NLDM_RDINFO_LAN_NETMASK = 0x52,
    NLDM_RDINFO_LAN_GATEWAY = 0x53,
    NLDM_RDINFO_WLAN_MAC = 0x54,
    NLDM_RDINFO_WLAN_IP_ADDRESS = 0x55,
    NLDM_RDINFO_WLAN_NETMASK = 0x56,
    NLDM_RDINFO_WLAN_GATEWAY = 0x57,
    NLDM_RDINFO_BLUETOOTH = 0x58,
    NLDM_RDINFO_IO_CAPABILITIES = 0x60,
    NLDM_RDINFO_PERIPHERAL_DEVICES = 0x61,
    NLDM_RDINFO_DEVICE_ID = 0x80,
    NLDM_RDINFO_READER_ID = 0x81,
    NLDM_RDINFO_ALL = 0xFF,  // every mode in one reply: a count, then mode byte + 30 bytes each
};

// Bytes of mode data in a single-mode reply (one entry of a 0xFF reply).
constexpr int NLDM_RDINFO_MODE_DATA_SIZE = 30;

// Positions of the information record that belong to no single section.
enum : int {
    NLDM_RDINFO_POS_PAGE_COUNT = 156,     // 2 bytes, of mode 0x40 or 0x41, whichever was decoded last
    NLDM_RDINFO_POS_LAN_STATUS = 194,     // of modes 0x50 to 0x53
    NLDM_RDINFO_POS_WLAN_STATUS = 262,    // of modes 0x54 to 0x57
    NLDM_RDINFO_POS_INFO_READ = 413,      // 1 once mode 0x00 was decoded and the reader type set
    NLDM_RDINFO_POS_VALID_FLAGS = 414,    // one byte per section, in the order of the table below
    NLDM_RDINFO_POS_HARDWARE_FLAG = 446,  // 1 when mode 0x10 was decoded for a type that has it
    NLDM_RDINFO_RECORD_SIZE = 447,
};

// The peripheral-device section (mode 0x61): a count byte, then at most this
// many pairs (peripheral type, bus address).
constexpr int NLDM_RDINFO_MAX_PERIPHERALS = 10;

// Where a mode's data stand in a record. The first sharedLength bytes of the
// mode data go to sharedPos (a place that several modes share); the next
// stored bytes go to pos, into a section of length bytes; validFlag is the
// record position of the mode's valid flag.
struct NLDM_RecordSection {
    unsigned char mode;
    int pos;
    int length;
    int stored;
    int validFlag;
    int sharedPos = 0;
    int sharedLength = 0;
};

// Sections of the information record, in the order of their valid flags.
// Mode 0x03 stores 4 bytes, or 6 for some reader types; mode 0x61 stores
// its count byte and the pairs it lists.
inline constexpr NLDM_RecordSection NLDM_RDINFO_SECTIONS[] = {
    {NLDM_RDINFO_RFC_FIRMWARE, 0, 22, 22, 414},
    {NLDM_RDINFO_ACC_FIRMWARE, 20, 7, 7, 415},
    {NLDM_RDINFO_USB_FIRMWARE, 27, 4, 4, 416},
    {NLDM_RDINFO_FPGA_FIRMWARE, 31, 6, 4, 417},
    {NLDM_RDINFO_FIRMWARE_FUNCTIONS, 37, 11, 11, 418},
    {NLDM_RDINFO_BOOTLOADER, 48, 2, 2, 419},
    {NLDM_RDINFO_KEYBOARD, 50, 8, 8, 420},
    {NLDM_RDINFO_IO_UNIT, 58, 7, 7, 421},
    {NLDM_RDINFO_TRANSPONDER_TYPES, 65, 14, 14, 422},
    {NLDM_RDINFO_WIFI_MODULE, 79, 14, 14, 423},
    {NLDM_RDINFO_BLUETOOTH_MODULE, 93, 3, 3, 424},
    {NLDM_RDINFO_BARCODE_MODULE, 96, 30, 30, 425},
    {NLDM_RDINFO_HARDWARE, 126, 11, 11, 426},
    {NLDM_RDINFO_SAM, 137, 5, 5, 427},
    {NLDM_RDINFO_RFC_CPU, 142, 8, 8, 428},
    {NLDM_RDINFO_RF_STACK, 150, 4, 4, 429},
    {NLDM_RDINFO_IDT_STACK, 154, 2, 2, 430},
    {NLDM_RDINFO_CFG_READ, 158, 18, 18, 431, NLDM_RDINFO_POS_PAGE_COUNT, 2},
    {NLDM_RDINFO_CFG_WRITE, 176, 18, 18, 432, NLDM_RDINFO_POS_PAGE_COUNT, 2},
    {NLDM_RDINFO_LAN_MAC, 195, 7, 7, 433, NLDM_RDINFO_POS_LAN_STATUS, 1},
    {NLDM_RDINFO_LAN_IP_ADDRESS, 202, 20, 20, 434, NLDM_RDINFO_POS_LAN_STATUS, 1},
    {NLDM_RDINFO_LAN_NETMASK, 222, 20, 20, 435, NLDM_RDINFO_POS_LAN_STATUS, 1},
    {NLDM_RDINFO_LAN_GATEWAY, 242, 20, 20, 436, NLDM_RDINFO_POS_LAN_STATUS, 1},
    {NLDM_RDINFO_WLAN_MAC, 263, 6, 6, 437, NLDM_RDINFO_POS_WLAN_STATUS, 1},
    {NLDM_RDINFO_WLAN_IP_ADDRESS, 269, 20, 20, 438, NLDM_RDINFO_POS_WLAN_STATUS, 1},
    {NLDM_RDINFO_WLAN_NETMASK, 289, 20, 20, 439, NLDM_RDINFO_POS_WLAN_STATUS, 1},
    {NLDM_RDINFO_WLAN_GATEWAY, 309, 20, 20, 440, NLDM_RDINFO_POS_WLAN_STATUS, 1},
    {NLDM_RDINFO_BLUETOOTH, 329, 12, 7, 441},
    {NLDM_RDINFO_IO_CAPABILITIES, 341, 3, 3, 442},
    {NLDM_RDINFO_PERIPHERAL_DEVICES, 344, 1 + 2 * NLDM_RDINFO_MAX_PERIPHERALS, 0, 443},
    {NLDM_RDINFO_DEVICE_ID, 365, 18, 18, 444},
    {NLDM_RDINFO_READER_ID, 383, 30, 30, 445},
};

// The section of mode in a table of sections, null for a mode without one.
template <std::size_t N>
constexpr const NLDM_RecordSection* NLDM_FindRecordSection(const NLDM_RecordSection (&sections)[N],
                                                           unsigned char mode) {
    for (const auto& section : sections) {
        if (section.mode == mode) return &section;
    }
    return nullptr;
}

constexpr const NLDM_RecordSection* NLDM_FindReaderInfoSection(unsigned char mode) {
    return NLDM_FindRecordSection(NLDM_RDINFO_SECTIONS, mode);
}

struct NLDM_ReaderInfoRecord {
    unsigned char data[NLDM_RDINFO_RECORD_SIZE];

    // Empty: every byte 0 but the transponder-types section, whose 0xFF
    // bytes mark empty entries.
    void Clear();
    // Whether the section of mode holds data.
    bool IsValid(unsigned char mode) const;
    // Section 0x00 byte 14 x 256 + byte 4 when that section is valid, else 0.
    unsigned int GetReaderType() const;
    // Section 0x80 bytes 0-3, big-endian, when that section is valid, else 0.
    unsigned int GetDeviceID() const;
    // The Reader-ID text of section 0x81 (up to its first zero byte, at most
    // 30 characters) when that section is valid, else "".
    std::string GetReaderID() const;
};
static_assert(sizeof(NLDM_ReaderInfoRecord) == NLDM_RDINFO_RECORD_SIZE);

// The diagnostic record: sections of the diagnostic modes, an any-data flag
// and one valid flag per mode. Positions 5, 127, 128 and 143 to 147 are
// never written.
enum : int {
    NLDM_RDDIAG_POS_ANY_DATA = 130,
    NLDM_RDDIAG_RECORD_SIZE = 148,
};

// Mode 0x05 stores 12 bytes for the reader type 94, else 3.
inline constexpr NLDM_RecordSection NLDM_RDDIAG_SECTIONS[] = {
    {0x01, 0, 2, 2, 131},    {0x02, 2, 3, 3, 132},  {0x03, 6, 8, 8, 133},    {0x04, 14, 2, 2, 134},
    {0x05, 16, 12, 3, 135},  {0x06, 28, 6, 6, 136}, {0x07, 34, 30, 30, 137}, {0x08, 64, 15, 15, 138},
    {0x09, 79, 16, 16, 139}, {0x10, 95, 2, 2, 140}, {0x20, 97, 30, 30, 141}, {0x21, 129, 1, 1, 142},
};

constexpr const NLDM_RecordSection* NLDM_FindReaderDiagSection(unsigned char mode) {
    return NLDM_FindRecordSection(NLDM_RDDIAG_SECTIONS, mode);
}

struct NLDM_ReaderDiagRecord {
    unsigned char data[NLDM_RDDIAG_RECORD_SIZE];
};
static_assert(sizeof(NLDM_ReaderDiagRecord) == NLDM_RDDIAG_RECORD_SIZE);
