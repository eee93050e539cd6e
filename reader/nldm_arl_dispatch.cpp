// The command dispatcher: the common steps of every command and the rows of
// the command table whose replies go to temporary protocol memory only.
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "platform/proto/secret.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_request_fields.h"
#include "reader/protocol/nldm_status.h"
#include "reader/records/nldm_record_tables.h"

namespace {

// 0x18: UID lengths by mode; mode 0 has 12 bytes when the two highest bits
// of the first UID byte are clear, else 8.
constexpr int kDestroyUidMode1 = 19;
// Runs one reader command. SendProtocol checks that a reader and port handle exist, clears the
// last-error field and hands the low byte of the command to Dispatch. Dispatch reads each request
// parameter from its field through NLDM_RequestFields and checks fields.Error() once after the
// reads, then calls the host protocol function of that command. For commands with a reply, it
// stores the returned values into fields when the status is one that command accepts. Commands
// with more steps go to the Send helpers; SendLogin wipes its key and password copies on every
// return.
constexpr int kDestroyUidLong = 12;
constexpr int kDestroyUidShort = 8;
// Size of the uid buffer; mode 1's 19 bytes is the longest length read into it.
constexpr int kDestroyUidMax = 32;
// The UID field; command 0x18 reads its first byte alone in mode 0 to choose how many bytes to
// read.
constexpr char kDestroyUid[] = "03 10 26 00 32 00 00";
// 0x72: at most this many 4-byte records.
constexpr int kOutputRecordsMax = 8;
// Command 0x72 reads its records from temporary protocol memory at this descriptor's address.
constexpr char kOutputRecords[] = "03 10 34 02 01 05 03";
// 0x76: the antenna check reply.
constexpr int kAntennaResultSize = 5;

// Wipes a buffer of key or password bytes when it goes out of scope.
class WipeOnExit {
public:
    // Keeps only a pointer and a size, so the buffer must outlive the object; declared right after
    // its buffer, it is destroyed before the buffer. Copying is deleted, so no two objects wipe
    // the same buffer.
    WipeOnExit(void* data, std::size_t size) : m_data(static_cast<std::uint8_t*>(data)), m_size(size) {}
    ~WipeOnExit() { nlproto::WipeSecret({m_data, m_size}); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    std::uint8_t* m_data;
    std::size_t m_size;
};

}  // namespace

// Clears the last error, then returns an error without dispatching when the reader handle is 0,
// the port handle cannot be read or is 0, or the last-error field cannot be reset. Only the low
// byte is dispatched: 0x1B4 runs command 0xB4.
int NLDM_ARLReader::SendProtocol(int command) {
    SetLastError(0);
    if (m_readerHnd == 0) return SetLastError(NLDM_ERR_NO_READER_HANDLE);
    int portHandle = 0;
    if (int rc = ReadPortHandle(&portHandle); rc < 0) return SetLastError(rc);
    if (portHandle == 0) return SetLastError(NLDM_ERR_NO_PORT_HANDLE);
    if (int rc = SetData(NLDM_FIELD_LAST_ERROR, static_cast<std::uint32_t>(0)); rc < 0) return SetLastError(rc);
    return SetLastError(Dispatch(static_cast<unsigned char>(command & 0xFF)));
}

// Returns the protocol status, a negative error from a field read or store, or the
// unknown-control-byte error for any command not listed. For commands with replies, a status
// outside that command's accepted list is returned with nothing stored.
int NLDM_ARLReader::Dispatch(unsigned char command) {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    NLDM_RequestFields fields(*this);
    const int h = m_readerHnd;
    const unsigned char bus = m_busAddress;

    switch (command) {
    case NLDM_CMD_DESTROY: {
        const unsigned char mode = fields.Byte("03 10 25 00 01 00 00");
        int uidLength = kDestroyUidMode1;
        // Mode 0 picks 12 or 8 UID bytes from the first UID byte: 0x3F has both top bits clear and
        // gives 12, while 0x80 gives 8. Mode 1 uses 19. Any other mode is a parameter error,
        // unless reading the mode itself failed, in which case that error is returned below.
        if (mode == 0) {
            unsigned char first = 0;
            fields.Bytes(kDestroyUid, &first, 1);
            uidLength = (first & 0xC0) == 0 ? kDestroyUidLong : kDestroyUidShort;
        } else if (mode != 1 && !fields.Error()) {
            return NLDM_ERR_PARAMETER;
        }
        unsigned char uid[kDestroyUidMax] = {};
        fields.Bytes(kDestroyUid, uid, uidLength);
        unsigned char data[3] = {};
        fields.Bytes("03 10 25 02 03 00 00", data, 3);
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x18_Destroy(h, bus, mode, uid, data);
    }
    case NLDM_CMD_HALT: return library.NLARL_0x1A_Halt(h, bus);
    case NLDM_CMD_RESET_QUIET_BIT: return library.NLARL_0x1B_ResetQuietBit(h, bus);
    case NLDM_CMD_EAS_REQUEST: return library.NLARL_0x1C_EASRequest(h, bus);
    case NLDM_CMD_READ_DATA_BUFFER_INFO: {
        unsigned char value1[2] = {}, value2[2] = {}, value3[2] = {};
        const int status = library.NLARL_0x31_ReadDataBufferInfo(h, bus, value1, value2, value3, 0);
        // Only the listed statuses store the three 2-byte values; any other status is returned
        // with nothing stored.
        if (!IsOneOf(status, {0x00, 0x84, 0x85, 0x90, 0x93})) return status;
        if (int rc = StoreReplyField(*this, "03 10 03 04 02 00 00", value1, 2)) return rc;
        if (int rc = StoreReplyField(*this, "03 10 03 06 02 00 00", value2, 2)) return rc;
        if (int rc = StoreReplyField(*this, "03 10 03 08 02 00 00", value3, 2)) return rc;
        return status;
    }
    case NLDM_CMD_CLEAR_DATA_BUFFER: return library.NLARL_0x32_ClearDataBuffer(h, bus);
    case NLDM_CMD_INIT_BUFFER: return library.NLARL_0x33_InitBuffer(h, bus);
    case NLDM_CMD_FORCE_NOTIFY_TRIGGER: return library.NLARL_0x34_ForceNotifyTrigger(h, bus, 0);
    case NLDM_CMD_SOFTWARE_TRIGGER: {
        const unsigned char value1 = fields.Byte("03 10 03 11 01 00 00");
        const unsigned char value2 = fields.Byte("03 10 03 12 01 00 00");
        const unsigned char value3 = fields.Byte("03 10 03 13 01 00 00");
        const unsigned short value4 = fields.Word("03 10 03 14 02 00 00");
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x35_SoftwareTrigger(h, bus, value1, value2, value3, value4);
    }
    case NLDM_CMD_ADJUST_AUTO_READ_MODE: {
        const unsigned char value1 = fields.Byte("03 10 03 17 01 00 00");
        const unsigned int value2 = fields.Long("03 10 03 18 04 00 00");
        const unsigned short value3 = fields.Word("03 10 03 22 02 00 00");
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x3A_AdjustAutoReadMode(h, bus, value1, value2, value3);
    }
    case NLDM_CMD_GET_BAUD: return library.NLARL_0x52_GetBaud(h, bus);
    case NLDM_CMD_START_FLASH_LOADER: return library.NLARL_0x55_StartFlashLoaderEx(h, bus);
    // Both resets share SendReset, which also clears the transponder flags and waits for a USB
    // device.
    case NLDM_CMD_CPU_RESET:
    case NLDM_CMD_SYSTEM_RESET: return SendReset(command, fields);
    case NLDM_CMD_SOFT_VERSION: return SendSoftVersion();
    case NLDM_CMD_READER_INFO: return SendReaderInfo(fields);
    case NLDM_CMD_RF_RESET:
    case NLDM_CMD_RF_ON_OFF: return SendRfCommand(command, fields);
    case NLDM_CMD_CENTRALIZED_RF_SYNC: {
        const unsigned char value1 = fields.Byte("03 10 19 16 01 00 00");
        const unsigned char value2 = fields.Byte("03 10 19 19 01 00 00");
        const unsigned short value3 = fields.Word("03 10 19 20 02 00 00");
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x6B_CentralizedRFSync(h, bus, value1, value2, value3, 0, 0);
    }
    case NLDM_CMD_SET_NOISE_LEVEL: {
        unsigned char level[6] = {};
        fields.Bytes("03 10 02 03 06 00 00", level, 6);
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x6C_SetNoiseLevel(h, bus, level, 0);
    }
    case NLDM_CMD_GET_NOISE_LEVEL: {
        unsigned char level[6] = {};
        const int status = library.NLARL_0x6D_GetNoiseLevel(h, bus, level, 0);
        if (!IsOneOf(status, {0x00, 0x84})) return status;
        if (int rc = StoreReplyField(*this, "03 10 02 03 06 00 00", level, 6)) return rc;
        return status;
    }
    case NLDM_CMD_RD_DIAG: return SendDiagnostic(fields);
    case NLDM_CMD_ANTENNA_TUNING: return library.NLARL_0x6F_AntennaTuning(h, bus);
    case NLDM_CMD_SET_OUTPUT_71: {
        const unsigned short value1 = fields.Word("03 10 04 01 02 00 00");
        const unsigned short value2 = fields.Word("03 10 04 03 02 00 00");
        const unsigned short value3 = fields.Word("03 10 04 05 02 00 00");
        const unsigned short value4 = fields.Word("03 10 04 07 02 00 00");
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x71_SetOutput(h, bus, value1, value2, value3, value4);
    }
    case NLDM_CMD_SET_OUTPUT_72: {
        const unsigned char mode = fields.Byte("03 10 34 00 01 00 00");
        const unsigned char count = fields.Byte("03 10 34 01 01 00 00");
        if (fields.Error()) return fields.Error();
        // A count above 8 is refused before memory is read; 8 records fill the 32-byte buffer
        // exactly.
        if (count > kOutputRecordsMax) return NLDM_ERR_PARAMETER;
        unsigned char records[4 * kOutputRecordsMax] = {};
        // The records are read 4 bytes each from this address: a count of 3 reads 12 bytes.
        const int pos = AccessConstantToAddress(kOutputRecords, GetBlockSize(NLDM_MEM_TMP_PROTOCOL_DATA));
        // With a count of 0 nothing is read, and the zeroed buffer is sent.
        if (count > 0) {
            if (int rc = GetData(pos, records, 4 * count, NLDM_MEM_TMP_PROTOCOL_DATA); rc < 0) return rc;
        }
        return library.NLARL_0x72_SetOutput(h, bus, mode, count, records);
    }
    case NLDM_CMD_READ_INPUT: {
        unsigned char input = 0;
        const int status = library.NLARL_0x74_ReadInput(h, bus, &input);
        if (!IsOneOf(status, {0x00, 0x84})) return status;
        if (int rc = StoreReplyField(*this, NLDM_FIELD_INPUT, input)) return rc;
        return status;
    }
    case NLDM_CMD_ADJ_ANTENNA: {
        unsigned char value[2] = {};
        const int status = library.NLARL_0x75_AdjAntenna(h, bus, value, 0);
        // Status 0xF1 also stores the 2-byte value, like 0x00.
        if (!IsOneOf(status, {0x00, 0xF1})) return status;
        if (int rc = StoreReplyField(*this, "03 10 01 06 02 00 00", value, 2)) return rc;
        return status;
    }
    case NLDM_CMD_CHECK_ANTENNAS: {
        const unsigned char mode = fields.Byte("03 10 02 14 01 00 00");
        if (fields.Error()) return fields.Error();
        unsigned char result[kAntennaResultSize] = {};
        int length = 0;
        const int status = library.NLARL_0x76_CheckAntennas(h, bus, mode, result, &length);
        // The result is stored only for status 0x00 and a positive length, and all 5 bytes are
        // stored whatever length was returned.
        if (status != 0x00 || length <= 0) return status;
        if (int rc = StoreReplyField(*this, "03 10 02 15 05 00 00", result, kAntennaResultSize)) return rc;
        return status;
    }
    case NLDM_CMD_READ_CONF_BLOCK: return ReadConfBlock(fields);
    case NLDM_CMD_WRITE_CONF_BLOCK: return WriteConfBlock(fields);
    case NLDM_CMD_SAVE_CONF_BLOCK: {
        const unsigned char address = fields.Byte("03 10 01 04 01 00 00");
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x82_SaveConfBlock(h, bus, address);
    }
    case NLDM_CMD_RESET_CONF_BLOCK: {
        const unsigned char address = fields.Byte("03 10 01 05 01 00 00");
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x83_ResetConfBlock(h, bus, address);
    }
    case NLDM_CMD_SET_SYS_TIMER: {
        unsigned char timer[4] = {};
        fields.Bytes("03 10 03 00 04 00 00", timer, 4);
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x85_SetSysTimer(h, bus, timer, 0);
    }
    case NLDM_CMD_GET_SYS_TIMER: {
        unsigned char timer[4] = {};
        const int status = library.NLARL_0x86_GetSysTimer(h, bus, timer, 0);
        if (!IsOneOf(status, {0x00, 0x84})) return status;
        if (int rc = StoreReplyField(*this, "03 10 03 00 04 00 00", timer, 4)) return rc;
        return status;
    }
    case NLDM_CMD_SET_SYSTEM_DATE: {
        unsigned char date[7] = {};
        // The seven date fields differ only in the character at index 10, the second digit of the
        // fourth group: for i = 3 the name becomes 03 10 22 03 01 00 00.
        char field[] = "03 10 22 00 01 00 00";
        for (int i = 0; i < 7; ++i) {
            field[10] = static_cast<char>('0' + i);
            date[i] = fields.Byte(field);
        }
        const unsigned short year = fields.Word("03 10 22 07 02 00 00");
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x87_SetSystemDate(h, bus, date[0], date[1], date[2], date[3], date[4], date[5], date[6],
                                                year);
    }
    case NLDM_CMD_GET_SYSTEM_DATE: {
        unsigned char date[7] = {};
        unsigned short year = 0;
        const int status = library.NLARL_0x88_GetSystemDate(h, bus, date, &year);
        if (!IsOneOf(status, {0x00, 0x84})) return status;
        char field[] = "03 10 22 00 01 00 00";
        for (int i = 0; i < 7; ++i) {
            field[10] = static_cast<char>('0' + i);
            if (int rc = StoreReplyField(*this, field, date[i])) return rc;
        }
        if (int rc = StoreReplyField(*this, "03 10 22 07 02 00 00", static_cast<unsigned int>(year))) return rc;
        return status;
    }
    case NLDM_CMD_READ_CONFIGURATION: return ReadConfiguration(fields);
    case NLDM_CMD_WRITE_CONFIGURATION: return WriteConfiguration(fields);
    case NLDM_CMD_RESET_CONFIGURATION: {
        const unsigned char value1 = fields.Byte(NLDM_FIELD_RESET_CFG_BYTE1);
        const unsigned char value2 = fields.Byte(NLDM_FIELD_RESET_CFG_BYTE2);
        const unsigned char value3 = fields.Byte(NLDM_FIELD_RESET_CFG_BYTE3);
        const unsigned short value4 = fields.Word(NLDM_FIELD_RESET_CFG_VALUE4);
        const unsigned char value5 = fields.Byte(NLDM_FIELD_RESET_CFG_BYTE5);
        if (fields.Error()) return fields.Error();
        return library.NLARL_0x8C_ResetConfiguration(h, bus, value1, value2, value3, value4, value5);
    }
    case NLDM_CMD_WRITE_MIFARE_KEYS: {
        const unsigned char value1 = fields.Byte("03 10 06 00 01 00 00");
        const unsigned char value2 = fields.Byte("03 10 06 01 01 00 00");
        unsigned char key[6] = {};
        // Declared before the key is read, so the key is wiped on every return, the error return
        // included.
        const WipeOnExit wipeKey(key, sizeof(key));
        fields.Bytes("03 10 06 02 06 00 00", key, 6);
        if (fields.Error()) return fields.Error();
        return library.NLARL_0xA2_WriteMifareKeys(h, bus, value1, value2, key, 0);
    }
    case NLDM_CMD_RD_LOGIN_A0:
    case NLDM_CMD_RD_LOGIN_A1:
    case NLDM_CMD_WRITE_DES_AES_KEYS:
    case NLDM_CMD_SETUP_READER_PASSWORD:
    case NLDM_CMD_WRITE_READER_AUTHENT_KEY:
    // All key and password commands go to SendLogin, so their stack copies are wiped in one place.
    case NLDM_CMD_READER_AUTHENT: return SendLogin(command, fields);

    case NLDM_CMD_READ_BUFFER_21:
    case NLDM_CMD_READ_BUFFER_22: return ReadBuffer(command, fields);
    case NLDM_CMD_CHANNEL_ANALYZE: return ChannelAnalyze(fields);

    case NLDM_CMD_ISO_CMD_B0:
    case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B1:
    case NLDM_CMD_ISO_CMD_B2:
    case NLDM_CMD_EPC_CMD:
    case NLDM_CMD_EPC_UHF_CMD:
    case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B5:
    case NLDM_CMD_DESFIRE_CMD_C1:
    case NLDM_CMD_MIFARE_PLUS_CMD:
    // Transponder protocol commands all go to SendTransponder with the command byte.
    case NLDM_CMD_DESFIRE_CMD_C3: return SendTransponder(command, fields);
    default: return NLDM_ERR_UNKNOWN_CONTROL_BYTE;
    }
}

// 0x69 and 0x6A: after the RF was reset or switched off, no transponder is
// selected any more.
int NLDM_ARLReader::SendRfCommand(unsigned char command, NLDM_RequestFields& fields) {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    int status = 0;
    bool deselect = true;
    if (command == NLDM_CMD_RF_RESET) {
        status = library.NLARL_0x69_RFReset(m_readerHnd, m_busAddress);
    } else {
        const unsigned char flags = fields.Byte(NLDM_FIELD_RF_FLAGS);
        if (fields.Error()) return fields.Error();
        status = library.NLARL_0x6A_RFOnOff(m_readerHnd, m_busAddress, flags);
        // RF on/off deselects only when the low four bits of flags are clear: 0x10 deselects, 0x01
        // does not. RF reset deselects on every successful call.
        deselect = (flags & 0x0F) == 0;
    }
    // The selection is dropped only on an OK status.
    if (status == NLDM_STATUS_OK && deselect) DeselectTransponder();
    return status;
}

// Clears the flag of the first record found selected; when none is found, nothing changes and no
// error is returned.
void NLDM_ARLReader::DeselectTransponder() {
    const int index = FindTableIndex(0, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, true);
    if (index >= 0) SetTableData(index, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, false);
}

// 0x63 and 0x64. A successful reset drops the transponder flags of table 2;
// a table without records has none to drop, which is no failure of the
// reset. A USB device then leaves the bus and comes back.
int NLDM_ARLReader::SendReset(unsigned char command, NLDM_RequestFields& fields) {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    int status = 0;
    if (command == NLDM_CMD_CPU_RESET) {
        status = library.NLARL_0x63_CPUReset(m_readerHnd, m_busAddress);
    } else {
        const unsigned char mode = fields.Byte(NLDM_FIELD_SYSTEM_RESET_MODE);
        if (fields.Error()) return fields.Error();
        status = library.NLARL_0x64_SystemReset(m_readerHnd, m_busAddress, mode);
    }
    int result = status;
    if (status == NLDM_STATUS_OK) {
        const int rc = ResetTable(NLDM_TABLE_TRANSPONDER, 0);
        // The table result replaces the OK status only when it is negative and not the
        // no-table-size error.
        if (rc < 0 && rc != NLDM_ERR_NO_TABLE_SIZE) result = rc;
    }
    // Runs whether or not the reset succeeded, after the table has been cleared.
    WaitForUsbDevice();
    return result;
}

// Logins, passwords and keys. The copies of key and password bytes on the
// stack are wiped however the call ends.
int NLDM_ARLReader::SendLogin(unsigned char command, NLDM_RequestFields& fields) {
    constexpr int kTextMax = 16;
    constexpr int kKeyMax = 32;
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    const int h = m_readerHnd;
    const unsigned char bus = m_busAddress;
    // Each text buffer holds 16 characters and a terminator; the key buffer holds 32 bytes.
    unsigned char key[kKeyMax] = {};
    char text1[kTextMax + 1] = {};
    char text2[kTextMax + 1] = {};
    const WipeOnExit wipeKey(key, sizeof(key));
    const WipeOnExit wipeText1(text1, sizeof(text1));
    const WipeOnExit wipeText2(text2, sizeof(text2));

    switch (command) {
    case NLDM_CMD_RD_LOGIN_A0:
        fields.Bytes("03 10 02 10 04 00 00", key, 4);
        if (fields.Error()) return fields.Error();
        return library.NLARL_0xA0_RdLogin(h, bus, key, 0);
    case NLDM_CMD_RD_LOGIN_A1:
    case NLDM_CMD_SETUP_READER_PASSWORD: {
        unsigned char value1 = 0, value2 = 0;
        if (command == NLDM_CMD_SETUP_READER_PASSWORD) {
            value1 = fields.Byte("03 10 02 20 01 00 00");
            value2 = fields.Byte("03 10 02 21 01 00 00");
        }
        // The lengths the text reads return are passed on together with each text.
        const int length1 = fields.Text("03 10 51 00 16 00 00", text1, kTextMax);
        const int length2 = fields.Text("03 10 51 16 16 00 00", text2, kTextMax);
        if (fields.Error()) return fields.Error();
        if (command == NLDM_CMD_RD_LOGIN_A1)
            return library.NLARL_0xA1_RdLogin(h, bus, 0, text1, length1, text2, length2);
        return library.NLARL_0xA4_SetupReaderPassword(h, bus, value1, value2, text1, length1, text2, length2);
    }
    case NLDM_CMD_WRITE_DES_AES_KEYS: {
        const unsigned char value1 = fields.Byte("03 10 21 00 01 00 00");
        const unsigned char value2 = fields.Byte("03 10 21 01 01 00 00");
        const unsigned char value3 = fields.Byte("03 10 21 02 01 00 00");
        const unsigned char length = fields.Byte("03 10 21 03 01 00 00");
        // The number of key bytes read is taken from the length field read just before it.
        fields.Bytes("03 10 21 04 24 00 00", key, length);
        if (fields.Error()) return fields.Error();
        return library.NLARL_0xA3_Write_DES_AES_Keys(h, bus, value1, value2, value3, length, key, 0);
    }
    case NLDM_CMD_WRITE_READER_AUTHENT_KEY:
    case NLDM_CMD_READER_AUTHENT: {
        const bool login = command == NLDM_CMD_READER_AUTHENT;
        // The login command reads the named authentication fields, and the key-writing command
        // reads its own descriptors; both read a byte, a key type, a length and that many key
        // bytes, in that order.
        const unsigned char value1 = fields.Byte(login ? NLDM_FIELD_AUTH_BYTE0 : "03 10 48 00 01 00 00");
        const unsigned char keyType = fields.Byte(login ? NLDM_FIELD_AUTH_KEY_TYPE : "03 10 48 01 01 00 00");
        const unsigned char length = fields.Byte(login ? NLDM_FIELD_AUTH_KEY_LENGTH : "03 10 48 02 01 00 00");
        fields.Bytes(login ? NLDM_FIELD_AUTH_KEY : "03 10 48 03 32 00 00", key, length);
        if (fields.Error()) return fields.Error();
        if (login) return library.NLARL_0xAE_ReaderAuthent(h, bus, value1, keyType, length, key, 0);
        return library.NLARL_0xAD_WriteReaderAuthentKey(h, bus, value1, keyType, length, key, 0);
    }
    default: return NLDM_ERR_UNKNOWN_CONTROL_BYTE;
    }
}
