// The rows of the command dispatcher that fill the record tables: the
// reader's data buffer (0x21, 0x22) into table 1 and the channel analysis
// (0x68) into table 3.
#include <algorithm>
#include <cstdlib>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_request_fields.h"

namespace {

// Bit 7 of the first flags byte of 0x22: a second flags byte follows.
constexpr unsigned char kSecondFlagsFollow = 0x80;
// Reply bytes before the data sets: flags and count of 0x21; one or two
// flags bytes and a 2-byte count of 0x22.
constexpr int kHead21 = 2;
constexpr int kHead22 = 3;

constexpr char kChannelMode[] = "03 10 19 00 01 00 00";
constexpr char kChannelValue1[] = "03 10 19 01 01 00 00";
constexpr char kChannelValue2[] = "03 10 19 02 01 00 00";
constexpr char kChannelValue3[] = "03 10 19 03 01 00 00";
constexpr char kChannelValue4[] = "03 10 19 04 02 00 00";
// With this mode bit every four reply bytes are one word, else every byte.
constexpr unsigned char kChannelWordMode = 0x01;
constexpr int kWordBytes = 4;

// The reader parameter that tells how many data bytes the last reply had.
constexpr char kReplyDataLength[] = "RecDataLen";
constexpr std::size_t kParameterSize = 1024;

}  // namespace

int NLDM_ARLReader::ReplyDataLength(int* length) {
    char text[kParameterSize] = {};
    const int rc = nldm::HostProtocol().NLARL_GetReaderPara(m_readerHnd, kReplyDataLength, text);
    if (rc < 0) return rc;
    *length = std::max(0, std::atoi(text));
    return 0;
}

int NLDM_ARLReader::ReadBuffer(unsigned char command, NLDM_RequestFields& fields) {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    unsigned char flags[2] = {};
    int count = 0;
    int status = 0;
    int head = kHead21;
    if (command == NLDM_CMD_READ_BUFFER_21) {
        const unsigned char sets = fields.Byte(NLDM_FIELD_BUFFER21_SETS);
        if (fields.Error()) return fields.Error();
        unsigned char sets21 = 0;
        status =
            library.NLARL_0x21_ReadBuffer(m_readerHnd, m_busAddress, sets, flags, &sets21, m_replyBuffer.data(), 0);
        count = sets21;
    } else {
        const unsigned short sets = fields.Word(NLDM_FIELD_BUFFER22_SETS);
        if (fields.Error()) return fields.Error();
        status = library.NLARL_0x22_ReadBuffer(m_readerHnd, m_busAddress, sets, flags, &count, m_replyBuffer.data(), 0);
        head = kHead22 + ((flags[0] & kSecondFlagsFollow) ? 1 : 0);
    }
    if (!IsOneOf(status, {0x00, 0x83, 0x84, 0x85, 0x90, 0x93, 0x94})) {
        m_bufferedReadLength = 0;
        return status;
    }
    if (command == NLDM_CMD_READ_BUFFER_21) {
        if (int rc = StoreReplyField(*this, NLDM_FIELD_BUFFER21_FLAGS, flags[0])) return rc;
        if (int rc = StoreReplyField(*this, NLDM_FIELD_BUFFER21_COUNT, static_cast<unsigned char>(count))) return rc;
    } else {
        const unsigned char second = (flags[0] & kSecondFlagsFollow) ? flags[1] : 0;
        if (int rc = StoreReplyField(*this, NLDM_FIELD_BUFFER22_FLAGS, flags[0])) return rc;
        if (int rc = StoreReplyField(*this, NLDM_FIELD_BUFFER22_FLAGS2, second)) return rc;
        if (int rc = StoreReplyField(*this, NLDM_FIELD_BUFFER22_COUNT, static_cast<unsigned int>(count))) return rc;
    }
    if (count == 0) {
        m_bufferedReadLength = 0;
        return status;
    }
    if (m_bufferedReadTable.empty()) return NLDM_ERR_NO_TABLE_SIZE;
    int length = 0;
    if (int rc = ReplyDataLength(&length)) return rc;
    length = std::clamp(length - head, 0, static_cast<int>(m_replyBuffer.size()));
    if (int rc = SetBufferedReadData(command, m_replyBuffer.data(), length)) return rc;
    return status;
}

int NLDM_ARLReader::ChannelAnalyze(NLDM_RequestFields& fields) {
    const unsigned char mode = fields.Byte(kChannelMode);
    const unsigned char value1 = fields.Byte(kChannelValue1);
    const unsigned char value2 = fields.Byte(kChannelValue2);
    const unsigned char value3 = fields.Byte(kChannelValue3);
    const unsigned short value4 = fields.Word(kChannelValue4);
    if (fields.Error()) return fields.Error();
    const int status = nldm::HostProtocol().NLARL_0x68_ChannelAnalyze(m_readerHnd, m_busAddress, mode, value1, value2,
                                                                      value3, value4, m_channelAnalysisBuffer.data());
    if (!IsOneOf(status, {0x00, 0x94})) return status;
    int length = 0;
    if (int rc = ReplyDataLength(&length)) return rc;
    const int words = (mode & kChannelWordMode) ? length / kWordBytes : length;
    const int count = std::min(words, static_cast<int>(m_channelAnalysisBuffer.size()));
    if (int rc = Parse_0x68_Reply(mode, m_channelAnalysisBuffer.data(), count); rc < 0) return rc;
    return status;
}
