// Reading the reader information: identification (all modes at once, else
// mode 0x00, else the software version), the protocol frame of later
// commands, and then the single modes that the reader type offers.
#include <algorithm>
#include <cstring>
#include <span>

#include "datamodel/base/nldm_errors.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_request_fields.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Base types (of the type known before the call) read in the advanced frame
// whatever the caller asks.
constexpr unsigned int kAdvancedFrameBaseTypes[] = {44, 94, 140, 141, 142, 396, 652};
// Base types (of the type known before the call) that keep the caller's
// frame after an answer to mode 0xFF.
constexpr unsigned int kKeepFrameBaseTypes[] = {11, 12, 31, 33, 80, 81};
// Reader types (found by the call) that keep the frame after the
// identification by mode 0x00 or the software version.
constexpr unsigned int kKeepFrameTypes[] = {11, 12, 31, 32, 33, 80, 81};

// Bytes of the identification copied into the record: a mode 0x00 reply,
// or the 0x65 reply (whose byte 14 is then 0).
constexpr int kIdentityFromMode00 = 16;
constexpr int kIdentityFromSoftVersion = 11;
// The reply bytes kept in temporary memory after a single mode.
constexpr int kModeReplyKept = 31;
// Mode 0x58 data copied whole into the record.
constexpr int kBluetoothBytes = 12;
constexpr int kBluetoothPos = 329;
// Page bits of modes 0x40 and 0x41: one bit per page from mode-data byte 2.
constexpr int kPageBitsOffset = 2;
constexpr int kPageBitsRead = 158;
constexpr int kPageBitsWrite = 176;
constexpr int kPageBitsMax = 18;  // the section's length

// Who is asked a mode: every type (no list), or the types listed, compared
// with the base type or, for a few modes, with the reader type itself.
struct ModeRow {
    unsigned char mode;
    std::span<const unsigned int> types;
    bool byReaderType = false;
};

constexpr unsigned int kMode01[] = {44, 94};
constexpr unsigned int kMode03[] = {43, 44, 47, 82, 83, 85, 89, 91, 94, 101, 111, 113, 114, 115, 116, 120, 140, 142};
constexpr unsigned int kMode04[] = {20, 43, 44, 45, 46, 47, 50,  61,  64,  77,  80,  81,  82,  83,
                                    84, 85, 86, 89, 91, 94, 100, 101, 111, 113, 114, 115, 116, 120};
constexpr unsigned int kMode05[] = {20, 43,  45,  47,  62,  63,  64,  77,  82,  83,  85,  86,  89,
                                    91, 100, 101, 111, 113, 114, 115, 116, 120, 140, 142, 396, 652};
constexpr unsigned int kMode06[] = {84, 100};
constexpr unsigned int kMode07[] = {84, 100};
constexpr unsigned int kMode08[] = {85, 89, 111, 113, 114, 115, 116};
constexpr unsigned int kMode09[] = {64, 140, 396, 652};
constexpr unsigned int kMode0A[] = {62, 63};
constexpr unsigned int kMode0B[] = {140, 396, 652, 654};
constexpr unsigned int kMode10[] = {43, 44,  45,  47,  50,  54,  62,  63,  64,  77,  84, 91,
                                    94, 100, 101, 113, 120, 130, 131, 140, 142, 396, 652};
constexpr unsigned int kMode11[] = {82, 83, 85, 89, 111, 113, 114, 116};
constexpr unsigned int kMode58[] = {142};
constexpr unsigned int kMode61[] = {43, 44, 47, 91, 130, 131};

// In the order they are asked.
constexpr ModeRow kModesOfType[] = {
    {NLDM_RDINFO_ACC_FIRMWARE, kMode01},
    {NLDM_RDINFO_FPGA_FIRMWARE, kMode03},
    {NLDM_RDINFO_FIRMWARE_FUNCTIONS, kMode04},
    {NLDM_RDINFO_BOOTLOADER, kMode05},
    {NLDM_RDINFO_KEYBOARD, kMode06},
    {NLDM_RDINFO_IO_UNIT, kMode07},
    {NLDM_RDINFO_TRANSPONDER_TYPES, kMode08},
    {NLDM_RDINFO_WIFI_MODULE, kMode09},
    {NLDM_RDINFO_BLUETOOTH_MODULE, kMode0A},
    {NLDM_RDINFO_BARCODE_MODULE, kMode0B, true},
    {NLDM_RDINFO_HARDWARE, kMode10},
    {NLDM_RDINFO_SAM, kMode11},
    {NLDM_RDINFO_RFC_CPU, {}},
    {NLDM_RDINFO_RF_STACK, {}},
    {NLDM_RDINFO_IDT_STACK, {}},
    {NLDM_RDINFO_CFG_READ, {}},
    {NLDM_RDINFO_CFG_WRITE, {}},
    {NLDM_RDINFO_LAN_MAC, {}},
    {NLDM_RDINFO_LAN_IP_ADDRESS, {}},
    {NLDM_RDINFO_LAN_NETMASK, {}},
    {NLDM_RDINFO_LAN_GATEWAY, {}},
    {NLDM_RDINFO_WLAN_MAC, {}},
    {NLDM_RDINFO_WLAN_IP_ADDRESS, {}},
    {NLDM_RDINFO_WLAN_NETMASK, {}},
    {NLDM_RDINFO_WLAN_GATEWAY, {}},
    {NLDM_RDINFO_BLUETOOTH, kMode58},
    {NLDM_RDINFO_IO_CAPABILITIES, {}},
    {NLDM_RDINFO_PERIPHERAL_DEVICES, kMode61},
    {NLDM_RDINFO_DEVICE_ID, {}},
};

bool Contains(std::span<const unsigned int> types, unsigned int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool IsDataStatus(int status) { return IsOneOf(status, {NLDM_STATUS_OK, NLDM_STATUS_OK_84, NLDM_STATUS_OK_F1}); }

}  // namespace

NLDM_ReaderInfoRecord* NLDM_ARLReaderModule::ReadReaderInfo(int frameSupport) {
    const auto fail = [this](int code) -> NLDM_ReaderInfoRecord* {
        SetLastError(code);
        return nullptr;
    };
    m_infoRecord.Clear();
    const unsigned int baseTypeBefore = GetBaseReaderType(m_readerType);
    SetProtocolFrameSupport(Contains(kAdvancedFrameBaseTypes, baseTypeBefore) ? NLDM_FRAME_ADVANCED : frameSupport);

    int status = AskReaderInfoMode(NLDM_RDINFO_ALL);
    if (status < 0 || status == NLDM_STATUS_AUTH_REQUIRED) return fail(status);
    // A reply to all modes identifies the reader only when it holds mode
    // 0x00; without it the reader is asked mode by mode.
    if (IsDataStatus(status) && m_infoRecord.IsValid(NLDM_RDINFO_RFC_FIRMWARE)) {
        if (!Contains(kKeepFrameBaseTypes, baseTypeBefore)) SetProtocolFrameSupport(NLDM_FRAME_ADVANCED);
        SetLastError(0);
        return &m_infoRecord;
    }

    // Identification. A reader that answers neither request with data is
    // not taken as read: it is locked (0x19, the caller logs in) or it told
    // nothing.
    bool locked = false;
    int identityBytes = 0;
    status = AskReaderInfoMode(NLDM_RDINFO_RFC_FIRMWARE);
    if (status < 0) return fail(status);
    if (IsDataStatus(status)) {
        identityBytes = kIdentityFromMode00;
    } else {
        locked = status == NLDM_STATUS_AUTH_REQUIRED;
        status = SendProtocol(NLDM_CMD_SOFT_VERSION);
        if (status < 0) return fail(status);
        if (IsDataStatus(status)) identityBytes = kIdentityFromSoftVersion;
        locked = locked || status == NLDM_STATUS_AUTH_REQUIRED;
    }
    if (identityBytes == 0) return fail(locked ? int{NLDM_STATUS_AUTH_REQUIRED} : int{NLDM_ERR_NO_DATA});

    unsigned char identity[kIdentityFromMode00] = {};
    if (int rc = GetData(NLDM_FIELD_SOFT_VERSION, identity, kIdentityFromMode00); rc < 0) return fail(rc);
    std::memcpy(m_infoRecord.data, identity, static_cast<std::size_t>(identityBytes));
    m_infoRecord.data[NLDM_FindReaderInfoSection(NLDM_RDINFO_RFC_FIRMWARE)->validFlag] = 1;
    if (int rc = SetReaderType(m_infoRecord.GetReaderType()); rc < 0) return fail(rc);

    if (!Contains(kKeepFrameTypes, m_infoRecord.GetReaderType())) SetProtocolFrameSupport(NLDM_FRAME_ADVANCED);
    m_infoRecord.data[NLDM_RDINFO_POS_INFO_READ] = 1;

    if (int rc = ReadModesOfType(); rc != 0) return fail(rc);
    SetLastError(0);
    return &m_infoRecord;
}

int NLDM_ARLReaderModule::AskReaderInfoMode(unsigned char mode) {
    if (int rc = SetData(NLDM_FIELD_READER_INFO_MODE, mode); rc < 0) return rc;
    return SendProtocol(NLDM_CMD_READER_INFO);
}

int NLDM_ARLReaderModule::ReadModesOfType() {
    const unsigned int type = m_infoRecord.GetReaderType();
    const unsigned int baseType = GetBaseReaderType(type);
    for (const ModeRow& row : kModesOfType) {
        if (!row.types.empty() && !Contains(row.types, row.byReaderType ? type : baseType)) continue;
        const int status = AskReaderInfoMode(row.mode);
        if (status < 0 || status == NLDM_STATUS_AUTH_REQUIRED) return status;
        // Any other status skips the mode; the decoder has stored the data
        // of the others, a few modes are stored here as well.
        if (status != NLDM_STATUS_OK && status != NLDM_STATUS_OK_F1) continue;
        unsigned char modeData[kModeReplyKept] = {};
        switch (row.mode) {
        case NLDM_RDINFO_CFG_READ:
        case NLDM_RDINFO_CFG_WRITE: {
            if (int rc = GetData(NLDM_FIELD_READER_INFO_DATA, modeData, kModeReplyKept); rc < 0) return rc;
            std::memcpy(m_infoRecord.data + NLDM_RDINFO_POS_PAGE_COUNT, modeData, 2);
            // A page count beyond the section keeps the bits that fit.
            const int pages = modeData[0] << 8 | modeData[1];
            const int bytes = std::min((pages + 7) / 8, kPageBitsMax);
            const int pos = row.mode == NLDM_RDINFO_CFG_READ ? kPageBitsRead : kPageBitsWrite;
            std::memcpy(m_infoRecord.data + pos, modeData + kPageBitsOffset, static_cast<std::size_t>(bytes));
            break;
        }
        case NLDM_RDINFO_BLUETOOTH:
            if (int rc = GetData(NLDM_FIELD_READER_INFO_DATA, modeData, kModeReplyKept); rc < 0) return rc;
            std::memcpy(m_infoRecord.data + kBluetoothPos, modeData, kBluetoothBytes);
            break;
        case NLDM_RDINFO_PERIPHERAL_DEVICES:
            // Also a count of 0 is a list: the devices are rebuilt (none).
            if (int rc = GetData(NLDM_FIELD_READER_INFO_DATA, modeData, kModeReplyKept); rc < 0) return rc;
            StorePeripheralList(modeData);
            break;
        default: break;
        }
    }
    return 0;
}
