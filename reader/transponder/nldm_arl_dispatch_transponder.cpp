// The dispatcher rows of the transponder commands 0xB0 to 0xC3: the request
// is built into the reply buffer, which also receives the reply; the reply
// goes to the command's parser on the statuses that keep data, and the error
// bytes of the other statuses go to their fields in memory 10.
#include <algorithm>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "platform/proto/protocol_log.h"
#include "platform/proto/secret.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_request_fields.h"
#include "reader/transponder/nldm_transponder.h"

namespace {

// Sends one transponder command through the host protocol library and routes its status and reply.
// FindTransponderRow holds one Row per command, naming the request fields for its manufacturer and
// sub-command, the request's offset, the statuses that carry data, and the fields for error bytes.
// SendTransponder works in a fixed order. It reads the manufacturer and sub-command, writes any
// leading values, builds the request, calls the library, wipes leftover secret bytes, then parses,
// deselects or stores error bytes by status. The command's status is the normal result, and
// negative values are errors.
constexpr int kStatusNoTransponder = 0x01;
constexpr int kStatusMoreData02 = 0x02;
constexpr int kStatusIsoError03 = 0x03;
constexpr int kStatusIsoError95 = 0x95;
constexpr int kStatusCardError97 = 0x97;
// This is the 0xB0 inventory sub-command, whose status 0x02 still carries data.
constexpr unsigned char kSubInventory = 0x01;

// The error bytes that follow statuses 0x95 and 0x03 for some sub-commands:
// a bit of the mode byte tells whether the reader sends a 2-byte or a
// 1-byte value.
struct ErrorValue {
    // These are the sub-commands whose error replies carry the value.
    std::vector<unsigned char> subs;
    int manufacturer = -1;  // -1: any
    // This request field holds the mode byte, and a nonzero byte means the 2-byte form.
    const char* bit = nullptr;
    const char* twoBytes = nullptr;
    const char* oneByte = nullptr;
};

struct Row {
    unsigned char command;
    const char* manufacturer;                  // selects the builder and parser; null: none
    std::vector<unsigned char> manufacturers;  // the ones the command knows
    // This request field holds the sub-command byte passed to the builder, the library and the
    // parser.
    const char* subCommand;
    int start;                      // request position in the reply buffer
    std::vector<int> dataStatuses;  // the parser gets the reply
    const char* deselectMode;       // status 0x01: deselect when this address mode is 2
    const char* error95;            // status 0x95: reply byte 0
    ErrorValue errorValue;
    const char* isoError;        // 0xB1: reply byte 0 on 0x03 (1 byte), byte 1 on 0x95 (2 bytes)
    const char* cardError;       // status 0x97: reply byte 0
    const char* cardErrorValue;  // status 0x97: reply bytes 1 and 2
};

// These are the statuses after which 0xB0 and 0xB3 still parse the reply. The other commands parse
// only on 0x00.
const std::vector<int> kIsoData = {0x00, 0x83, 0x84, 0x90, 0x93, 0x94};
const std::vector<int> kOkOnly = {0x00};

const Row* FindTransponderRow(unsigned char command) {
    // The start of 5 for 0xC1 and 1 for 0xC2 and 0xC3 leaves room for the leading values that
    // SendTransponder writes at the front of the buffer.
    static const std::vector<Row> rows = {
        {0xB0,
         nullptr,
         {},
         "03 10 08 00 01 00 00",
         0,
         kIsoData,
         "03 10 08 01 01 00 03",
         "03 10 11 25 01 00 00",
         {{0x22, 0x24}, -1, "03 10 08 01 01 05 01", "03 10 10 04 02 00 00", "03 10 10 05 01 00 00"},
         nullptr,
         nullptr,
         nullptr},
        {0xB1,
         "03 10 11 02 01 00 00",
         {0x02, 0x04, 0x05, 0x07, 0x08, 0x16},
         "03 10 11 00 01 00 00",
         0,
         kOkOnly,
         "03 10 11 01 01 00 03",
         "03 10 11 26 01 00 00",
         {},
         "03 10 17 27 01 00 00",
         nullptr,
         nullptr},
        {0xB2,
         nullptr,
         {},
         "03 10 14 00 01 00 00",
         0,
         kOkOnly,
         "03 10 14 01 01 00 03",
         "03 10 11 27 01 00 00",
         {},
         nullptr,
         nullptr,
         nullptr},
        {0xB3,
         nullptr,
         {},
         "03 10 27 00 01 00 00",
         0,
         kIsoData,
         nullptr,
         "03 10 11 28 01 00 00",
         {{0x24}, -1, "03 10 27 01 01 05 01", "03 10 33 00 02 00 00", "03 10 33 01 01 00 00"},
         nullptr,
         nullptr,
         nullptr},
        {0xB4,
         "03 10 37 01 01 00 00",
         {0x04, 0x16},
         "03 10 37 00 01 00 00",
         0,
         kOkOnly,
         nullptr,
         "03 10 11 29 01 00 00",
         {{0x00}, 0x04, "03 10 37 02 01 05 01", "03 10 40 00 02 00 00", "03 10 40 01 01 00 00"},
         nullptr,
         nullptr,
         nullptr},
        {0xB5,
         "03 10 86 01 01 00 00",
         {0x04},
         "03 10 86 00 01 00 00",
         0,
         kOkOnly,
         nullptr,
         "03 10 87 01 01 00 00",
         {},
         nullptr,
         nullptr,
         nullptr},
        {0xC1,
         nullptr,
         {},
         "03 10 41 00 01 00 00",
         5,
         kOkOnly,
         nullptr,
         nullptr,
         {},
         nullptr,
         "03 10 44 00 01 00 00",
         "03 10 44 01 02 00 00"},
        {0xC2,
         nullptr,
         {},
         "03 10 45 00 01 00 00",
         1,
         kOkOnly,
         nullptr,
         nullptr,
         {},
         nullptr,
         "03 10 47 00 01 00 00",
         "03 10 47 01 02 00 00"},
        {0xC3,
         nullptr,
         {},
         "03 10 75 00 01 00 00",
         1,
         kOkOnly,
         nullptr,
         nullptr,
         {},
         nullptr,
         "03 10 44 03 01 00 00",
         "03 10 44 04 02 00 00"},
    };
    // The lookup is a linear scan. A command with no row gives null, which SendTransponder reports
    // as NLDM_ERR_UNKNOWN_CONTROL_BYTE.
    for (const Row& row : rows) {
        if (row.command == command) return &row;
    }
    return nullptr;
}

bool Contains(const std::vector<unsigned char>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Stores count reply bytes from from on, when the reply holds them.
int StoreIfSent(NLDM_DataBase& reader, const char* field, const unsigned char* reply, int length, int from, int count) {
    // A null field or a reply too short for the bytes stores nothing and returns 0. For example,
    // from 1 with count 2 needs a reply of at least 3 bytes.
    if (!field || from + count > length) return 0;
    return StoreReplyField(reader, field, reply + from, count);
}

// The error bytes of statuses 0x95 and 0x03 (and 0x97 of the DESFire and
// MIFARE Plus commands).
int StoreErrorBytes(NLDM_ARLReader& reader, const Row& row, int status, int sub, int manufacturer,
                    const unsigned char* reply, int length) {
    const ErrorValue& value = row.errorValue;
    // The value applies only for a listed sub-command and, when the row names one, the matching
    // manufacturer. Only then is the width bit read.
    const bool hasValue =
        value.bit && Contains(value.subs, sub) && (value.manufacturer < 0 || value.manufacturer == manufacturer);
    bool wide = false;
    if (hasValue) {
        unsigned char bit = 0;
        if (int rc = reader.GetData(value.bit, &bit); rc < 0) return rc;
        wide = bit != 0;
    }
    if (status == kStatusIsoError95 && row.error95) {
        // Status 0x95 is recorded as last error even when no byte is stored.
        reader.SetLastError(kStatusIsoError95);
        if (int rc = StoreIfSent(reader, row.error95, reply, length, 0, 1)) return rc;
        // Row 0xB1 takes the second byte as its ISO error when the reply has exactly 2 bytes.
        if (row.isoError && length == 2) return StoreIfSent(reader, row.isoError, reply, length, 1, 1);
        if (!hasValue) return 0;
        // With the width bit set, a 3-byte reply gives a 2-byte value and any other length a
        // 1-byte value. Without the bit, only a 2-byte reply gives a 1-byte value.
        if (wide)
            return length == 3 ? StoreIfSent(reader, value.twoBytes, reply, length, 1, 2)
                               : StoreIfSent(reader, value.oneByte, reply, length, 1, 1);
        return length == 2 ? StoreIfSent(reader, value.oneByte, reply, length, 1, 1) : 0;
    }
    // Under status 0x03 the same values start at reply byte 0, one earlier than under 0x95,
    // because no byte goes to error95.
    if (status == kStatusIsoError03) {
        if (row.isoError && length == 1) return StoreIfSent(reader, row.isoError, reply, length, 0, 1);
        if (!hasValue) return 0;
        if (wide)
            return length == 2 ? StoreIfSent(reader, value.twoBytes, reply, length, 0, 2)
                               : StoreIfSent(reader, value.oneByte, reply, length, 0, 1);
        return length == 1 ? StoreIfSent(reader, value.oneByte, reply, length, 0, 1) : 0;
    }
    if (status == kStatusCardError97 && row.cardError) {
        if (int rc = StoreIfSent(reader, row.cardError, reply, length, 0, 1)) return rc;
        // The card error value is stored only when the reply reaches 3 bytes.
        return StoreIfSent(reader, row.cardErrorValue, reply, length, 1, 2);
    }
    // Any other status stores nothing.
    return 0;
}

}  // namespace

int NLDM_ARLReader::SendTransponder(unsigned char command, NLDM_RequestFields& fields) {
    const Row* row = FindTransponderRow(command);
    if (!row) return NLDM_ERR_UNKNOWN_CONTROL_BYTE;
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    unsigned char* buffer = m_replyBuffer.data();
    const int h = m_readerHnd;
    const unsigned char bus = m_busAddress;

    int manufacturer = -1;
    if (row->manufacturer) {
        manufacturer = fields.Byte(row->manufacturer);
        if (fields.Error()) return fields.Error();
        // A manufacturer outside the row's list is rejected before anything is built or sent.
        if (!Contains(row->manufacturers, manufacturer)) return NLDM_ERR_UNSUPPORTED;
    }
    const unsigned char sub = fields.Byte(row->subCommand);
    if (fields.Error()) return fields.Error();
    // The leading values that the library takes apart from the request.
    if (command == NLDM_CMD_DESFIRE_CMD_C1) {
        // 0xC1 fills the 5 bytes before its request with a byte, three bytes and a byte at offsets
        // 0, 1 and 4. The library call passes these as separate arguments.
        buffer[0] = fields.Byte("03 10 41 01 01 00 00");
        fields.Bytes("03 10 41 02 03 00 00", buffer + 1, 3);
        buffer[4] = fields.Byte("03 10 41 05 01 00 00");
    } else if (command == NLDM_CMD_MIFARE_PLUS_CMD) {
        buffer[0] = fields.Byte("03 10 45 01 01 00 00");
    } else if (command == NLDM_CMD_DESFIRE_CMD_C3) {
        buffer[0] = fields.Byte("03 10 75 01 01 00 00");
    }
    // One check covers the reads of all three branches.
    if (fields.Error()) return fields.Error();

    // The request goes after the leading values, at the row's start.
    unsigned char* request = buffer + row->start;
    int length = 0;
    switch (command) {
    case NLDM_CMD_ISO_CMD_B0: length = Build_0xB0_Request(sub, request); break;
    case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B1: length = Build_0xB1_Request(sub, request); break;
    case NLDM_CMD_ISO_CMD_B2: length = Build_0xB2_Request(sub, request); break;
    case NLDM_CMD_EPC_CMD: length = Build_0xB3_Request(sub, request); break;
    case NLDM_CMD_EPC_UHF_CMD: length = Build_0xB4_Request(sub, request); break;
    case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B5: length = Build_0xB5_Request(sub, request); break;
    case NLDM_CMD_DESFIRE_CMD_C1: length = Build_0xC1_Request(sub, request); break;
    case NLDM_CMD_MIFARE_PLUS_CMD: length = Build_0xC2_Request(sub, request); break;
    default: length = Build_0xC3_Request(sub, buffer[0], request); break;
    }
    // A builder failure is returned before anything is sent.
    if (length < 0) return length;

    int replyLength = 0;
    const auto mfr = static_cast<unsigned char>(manufacturer);
    int status = 0;
    switch (command) {
    case NLDM_CMD_ISO_CMD_B0:
        status = library.NLARL_0xB0_ISOCmd(h, bus, request, length, buffer, &replyLength, 0);
        break;
    case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B1:
        status = library.NLARL_0xB1_ISOCustAndPropCmd(h, bus, mfr, request, length, buffer, &replyLength, 0);
        break;
    case NLDM_CMD_ISO_CMD_B2:
        status = library.NLARL_0xB2_ISOCmd(h, bus, request, length, buffer, &replyLength, 0);
        break;
    case NLDM_CMD_EPC_CMD: status = library.NLARL_0xB3_EPCCmd(h, bus, request, length, buffer, &replyLength, 0); break;
    case NLDM_CMD_EPC_UHF_CMD:
        status = library.NLARL_0xB4_EPC_UHF_Cmd(h, bus, mfr, request, length, buffer, &replyLength, 0);
        break;
    case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B5:
        status = library.NLARL_0xB5_ISOCustAndPropCmd(h, bus, mfr, request, length, buffer, &replyLength, 0);
        break;
    case NLDM_CMD_DESFIRE_CMD_C1:
        status = library.NLARL_0xC1_DESFireCmd(h, bus, sub, buffer[0], buffer + 1, buffer[4], request, length, buffer,
                                               &replyLength, 0);
        break;
    case NLDM_CMD_MIFARE_PLUS_CMD:
        status = library.NLARL_0xC2_MifarePlusCmd(h, bus, sub, buffer[0], request, length, buffer, &replyLength, 0);
        break;
    default:
        status = library.NLARL_0xC3_DESFireCmd(h, bus, sub, buffer[0], request, length, buffer, &replyLength, 0);
        break;
    }
    // The reported length is held between 0 and the buffer size, so the length handed on stays
    // within the buffer.
    replyLength = std::clamp(replyLength, 0, static_cast<int>(m_replyBuffer.size()));
    // Key bytes of the request do not stay in the buffer behind the reply.
    const unsigned char subByte[1] = {sub};
    if (nlproto::CarriesSecret(command, subByte)) {
        // The request sat at [start, start + length) and the reply overwrote [0, replyLength).
        // With start 5, length 20 and a 12-byte reply, bytes 12 to 24 are wiped. This runs before
        // the status check, so a failed call is wiped too.
        const int from = std::max(row->start, replyLength);
        if (row->start + length > from)
            nlproto::WipeSecret({buffer + from, static_cast<std::size_t>(row->start + length - from)});
    }
    // A negative library status is an error and skips all reply handling.
    if (status < 0) return status;

    // Inventory status 0x02 is parsed like a data status.
    const bool inventoryMore = command == NLDM_CMD_ISO_CMD_B0 && status == kStatusMoreData02 && sub == kSubInventory;
    if (std::find(row->dataStatuses.begin(), row->dataStatuses.end(), status) != row->dataStatuses.end() ||
        inventoryMore) {
        int rc = 0;
        switch (command) {
        case NLDM_CMD_ISO_CMD_B0: rc = Parse_0xB0_Reply(buffer, replyLength, status); break;
        case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B1: rc = Parse_0xB1_Reply(sub, buffer, replyLength); break;
        case NLDM_CMD_ISO_CMD_B2: rc = Parse_0xB2_Reply(buffer, replyLength, status); break;
        case NLDM_CMD_EPC_CMD: rc = Parse_0xB3_Reply(buffer, replyLength, status); break;
        case NLDM_CMD_EPC_UHF_CMD: rc = Parse_0xB4_Reply(sub, buffer, replyLength); break;
        case NLDM_CMD_ISO_CUST_AND_PROP_CMD_B5: rc = Parse_0xB5_Reply(sub, buffer, replyLength); break;
        case NLDM_CMD_DESFIRE_CMD_C1: rc = Parse_0xC1_Reply(sub, buffer, replyLength); break;
        case NLDM_CMD_MIFARE_PLUS_CMD: rc = Parse_0xC2_Reply(sub, buffer, replyLength); break;
        default: rc = Parse_0xC3_Reply(sub, buffer, replyLength); break;
        }
        // A parse error replaces the status. Otherwise the status is returned, including nonzero
        // data statuses such as 0x83.
        return rc < 0 ? rc : status;
    }
    if (status == kStatusNoTransponder && row->deselectMode) {
        unsigned char addressMode = 0;
        // Only rows 0xB0, 0xB1 and 0xB2 name an address-mode field. A failed read of it returns
        // that error instead of the status.
        if (int rc = GetData(row->deselectMode, &addressMode); rc < 0) return rc;
        if (addressMode == NLDM_ADDR_SELECTED) DeselectTransponder();
        return status;
    }
    // A failure to store the error bytes replaces the status.
    if (int rc = StoreErrorBytes(*this, *row, status, sub, manufacturer, buffer, replyLength)) return rc;
    // The reader's status itself is the result, even when it reports an error.
    return status;
}
