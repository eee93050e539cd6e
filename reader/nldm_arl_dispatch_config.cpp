// The dispatcher's rows for the configuration blocks: read and write one
// block (0x80, 0x81), read and write a list of blocks (0x8A, 0x8B).
//
// A configuration block of S bytes carries data in its bytes 0 .. S-3; its
// last byte is its state byte (0x01 read from the reader, 0x02 modified).
// The blocks are written here straight into the images: storing what the
// reader sent is no modification.
#include <algorithm>
#include <cstring>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_memory.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_request_fields.h"
#include "reader/protocol/nldm_status.h"

namespace {

// The largest configuration block; its data (block size - 2 bytes) are what
// 0x80 reads and 0x81 writes.
constexpr int kLargestBlockSize = 64;
// Layouts of 0x8A and 0x8B: 2 is the reader's own configuration blocks,
// 3 puts blocks below 64 into 16-byte blocks of memory 3 or 4 and the blocks
// from 64 on into memory 5 or 6.
constexpr int kLayoutReaderBlocks = 2;
constexpr int kLayoutReaderAndAcc = 3;
constexpr int kFirstAccBlock = 64;
constexpr int kLayout3ReaderBlockSize = 16;

// Data statuses of 0x80 and 0x8A. Status 0x18 carries an error code, not
// configuration data: it is never stored.
bool IsConfigDataStatus(int status) { return IsOneOf(status, {NLDM_STATUS_OK, NLDM_STATUS_OK_84, NLDM_STATUS_OK_F1}); }

// Statuses after which a written block counts as no longer modified.
bool IsWrittenStatus(int status) { return IsOneOf(status, {NLDM_STATUS_OK, 0x16}); }

}  // namespace

// One configuration block in an image: where it starts, how long it is and
// how many of its bytes carry data.
struct NLDM_ConfigBlock {
    std::vector<unsigned char>* image = nullptr;
    std::size_t pos = 0;
    int size = 0;
    int dataLength = 0;

    unsigned char& State() const { return (*image)[pos + static_cast<std::size_t>(size) - 1]; }
    unsigned char* Data() const { return image->data() + pos; }
};

namespace {

// Block number of memId with blocks of size bytes; -104 when the block does
// not lie within the image.
int FindBlock(std::vector<unsigned char>* image, long long number, int size, int dataLength, NLDM_ConfigBlock& block) {
    if (!image || size <= 0 || number < 0 || (number + 1) * size > static_cast<long long>(image->size())) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    block = {image, static_cast<std::size_t>(number * size), size, dataLength};
    return 0;
}

}  // namespace

int NLDM_ARLReader::ReadConfBlock(NLDM_RequestFields& fields) {
    const unsigned char address = fields.Byte(NLDM_FIELD_CONF_READ_ADDRESS);
    const unsigned char number = fields.Byte(NLDM_FIELD_CONF_READ_BLOCK);
    const unsigned char eeprom = fields.Byte(NLDM_FIELD_CONF_READ_LOCATION);
    if (fields.Error()) return fields.Error();

    unsigned char data[kLargestBlockSize] = {};
    const int status = nldm::HostProtocol().NLARL_0x80_ReadConfBlock(m_readerHnd, m_busAddress, address, data, 0);
    if (!IsConfigDataStatus(status)) return status;
    NLDM_ConfigBlock block;
    const int memId = eeprom ? NLDM_MEM_READER_EEPROM_PARA : NLDM_MEM_READER_RAM_PARA;
    if (int rc = FindBlock(Memory(memId), number, m_cfgBlockSize, m_cfgBlockSize - 2, block)) return rc;
    std::memcpy(block.Data(), data, static_cast<std::size_t>(block.dataLength));
    block.State() = NLDM_CFG_STATE_READ;
    return status;
}

int NLDM_ARLReader::WriteConfBlock(NLDM_RequestFields& fields) {
    const unsigned char address = fields.Byte(NLDM_FIELD_CONF_WRITE_ADDRESS);
    const unsigned char number = fields.Byte(NLDM_FIELD_CONF_WRITE_BLOCK);
    const unsigned char eeprom = fields.Byte(NLDM_FIELD_CONF_WRITE_LOCATION);
    if (fields.Error()) return fields.Error();

    NLDM_ConfigBlock block;
    const int memId = eeprom ? NLDM_MEM_READER_EEPROM_PARA : NLDM_MEM_READER_RAM_PARA;
    if (int rc = FindBlock(Memory(memId), number, m_cfgBlockSize, m_cfgBlockSize - 2, block)) return rc;
    if ((block.State() & NLDM_CFG_STATE_READ) == 0) return NLDM_ERR_CFG_BLOCK_NOT_READ;
    unsigned char data[kLargestBlockSize] = {};
    std::memcpy(data, block.Data(), static_cast<std::size_t>(block.dataLength));

    const int status = nldm::HostProtocol().NLARL_0x81_WriteConfBlock(m_readerHnd, m_busAddress, address, data, 0);
    if (!IsWrittenStatus(status)) return status;
    const auto clearModified = [&](int id) {
        NLDM_ConfigBlock written;
        if (FindBlock(Memory(id), number, m_cfgBlockSize, 0, written) == 0) {
            written.State() &= static_cast<unsigned char>(~NLDM_CFG_STATE_MODIFIED);
        }
    };
    clearModified(NLDM_MEM_READER_RAM_PARA);
    if (eeprom) clearModified(NLDM_MEM_READER_EEPROM_PARA);
    return status;
}

int NLDM_ARLReader::ReadConfiguration(NLDM_RequestFields& fields) {
    const unsigned char layout = fields.Byte(NLDM_FIELD_READ_CFG_LAYOUT);
    const unsigned char value2 = fields.Byte(NLDM_FIELD_READ_CFG_BYTE2);
    const unsigned char location = fields.Byte(NLDM_FIELD_READ_CFG_LOCATION);
    const unsigned short value4 = fields.Word(NLDM_FIELD_READ_CFG_VALUE4);
    const unsigned char value5 = fields.Byte(NLDM_FIELD_READ_CFG_BYTE5);
    if (fields.Error()) return fields.Error();

    unsigned char count = 0;
    unsigned char size = 0;
    unsigned char* records = m_replyBuffer.data();
    std::fill(m_replyBuffer.begin(), m_replyBuffer.end(), 0);
    const int status = nldm::HostProtocol().NLARL_0x8A_ReadConfiguration(
        m_readerHnd, m_busAddress, layout, value2, location, value4, value5, &count, &size, records);
    if (!IsConfigDataStatus(status)) return status;
    if (int rc = StoreReplyField(*this, NLDM_FIELD_READ_CFG_BLOCK_COUNT, count)) return rc;
    if (int rc = StoreReplyField(*this, NLDM_FIELD_READ_CFG_DATA_SIZE, size)) return rc;

    for (int i = 0; i < count; ++i) {
        const unsigned char* record = records + i * (2 + size);
        const int number = record[0] << 8 | record[1];
        NLDM_ConfigBlock block;
        if (int rc = ConfigurationBlock(layout, location & 0x01, number, size, block); rc <= 0) {
            if (rc < 0) return rc;
            continue;
        }
        std::memcpy(block.Data(), record + 2, static_cast<std::size_t>(std::min<int>(block.dataLength, size)));
        block.State() = NLDM_CFG_STATE_READ;
    }
    return status;
}

int NLDM_ARLReader::WriteConfiguration(NLDM_RequestFields& fields) {
    const unsigned char layout = fields.Byte(NLDM_FIELD_WRITE_CFG_LAYOUT);
    const unsigned char value2 = fields.Byte(NLDM_FIELD_WRITE_CFG_BYTE2);
    const unsigned char location = fields.Byte(NLDM_FIELD_WRITE_CFG_LOCATION);
    const unsigned char count = fields.Byte(NLDM_FIELD_WRITE_CFG_BLOCK_COUNT);
    const unsigned char size = fields.Byte(NLDM_FIELD_WRITE_CFG_DATA_SIZE);
    if (fields.Error()) return fields.Error();
    const bool eeprom = (location & 0x01) != 0;

    unsigned char numbers[2 * 255] = {};
    if (count > 0) {
        const int pos =
            AccessConstantToAddress(NLDM_FIELD_WRITE_CFG_BLOCK_LIST, GetBlockSize(NLDM_MEM_TMP_PROTOCOL_DATA));
        if (int rc = GetData(pos, numbers, 2 * count, NLDM_MEM_TMP_PROTOCOL_DATA); rc < 0) return rc;
    }

    // Each record of the request: the 2-byte block number, then size bytes
    // of the block's data (zeros where the block has fewer).
    unsigned char* request = m_replyBuffer.data();
    std::fill(m_replyBuffer.begin(), m_replyBuffer.end(), 0);
    for (int i = 0; i < count; ++i) {
        const int number = numbers[2 * i] << 8 | numbers[2 * i + 1];
        unsigned char* record = request + i * (2 + size);
        record[0] = numbers[2 * i];
        record[1] = numbers[2 * i + 1];
        NLDM_ConfigBlock block;
        const int rc = ConfigurationBlock(layout, eeprom, number, size, block);
        if (rc < 0) return rc;
        if (rc == 0) continue;
        if ((block.State() & NLDM_CFG_STATE_READ) == 0) return NLDM_ERR_CFG_BLOCK_NOT_READ;
        std::memcpy(record + 2, block.Data(), static_cast<std::size_t>(std::min<int>(block.dataLength, size)));
    }

    const int status = nldm::HostProtocol().NLARL_0x8B_WriteConfiguration(m_readerHnd, m_busAddress, layout, value2,
                                                                          location, count, size, request);
    if (!IsWrittenStatus(status)) return status;
    for (int i = 0; i < count; ++i) {
        const int number = numbers[2 * i] << 8 | numbers[2 * i + 1];
        for (bool image : {false, true}) {
            if (image && !eeprom) continue;
            NLDM_ConfigBlock block;
            if (ConfigurationBlock(layout, image, number, size, block) > 0) {
                block.State() &= static_cast<unsigned char>(~NLDM_CFG_STATE_MODIFIED);
            }
        }
    }
    return status;
}

int NLDM_ARLReader::ConfigurationBlock(int layout, bool eeprom, int number, int size, NLDM_ConfigBlock& block) {
    int rc = 0;
    if (layout == kLayoutReaderBlocks) {
        const int memId = eeprom ? NLDM_MEM_READER_EEPROM_PARA : NLDM_MEM_READER_RAM_PARA;
        rc = FindBlock(Memory(memId), number, m_cfgBlockSize, m_cfgBlockSize - 2, block);
    } else if (layout == kLayoutReaderAndAcc && number < kFirstAccBlock) {
        const int memId = eeprom ? NLDM_MEM_READER_EEPROM_PARA : NLDM_MEM_READER_RAM_PARA;
        rc = FindBlock(Memory(memId), number, kLayout3ReaderBlockSize, kLayout3ReaderBlockSize - 2, block);
    } else if (layout == kLayoutReaderAndAcc) {
        const int memId = eeprom ? NLDM_MEM_ACC_EEPROM_PARA : NLDM_MEM_ACC_RAM_PARA;
        rc = FindBlock(Memory(memId), number, size + 2, size, block);
    } else {
        return 0;
    }
    return rc < 0 ? rc : 1;
}
