/*
 * Maps each memory id to a slot of the fixed image and block-count arrays and keeps the state
 * bytes of the configuration memories. MemoryIndex is the one lookup used by Memory, GetBlockCount
 * and SetBlockCount, so an id's position in kMemoryIds is also its position in m_memories and
 * m_blockCounts. GetBlockSize does not use that table and has its own switch. MarkBlocks and
 * MarkBlocksOf use the block size to set the modified flag in the last byte of each touched block.
 */
#include "datamodel/nldm_database.h"

#include <iterator>

#include "datamodel/base/nldm_errors.h"

namespace {

// Every memory id with an image; the first 13 also have a block count.
constexpr int kMemoryIds[] = {
    NLDM_MEM_READER_EEPROM_PARA,  NLDM_MEM_READER_RAM_PARA,    NLDM_MEM_ACC_EEPROM_PARA,    NLDM_MEM_ACC_RAM_PARA,
    NLDM_MEM_TMP_PROTOCOL_DATA,   NLDM_MEM_TMP_MULTIJOB_DATA,  NLDM_MEM_TRANSPONDER_SNR,    NLDM_MEM_TRANSPONDER_ID,
    NLDM_MEM_TRANSPONDER_ACCOUNT, NLDM_MEM_TRANSPONDER_PUBLIC, NLDM_MEM_TRANSPONDER_SECRET, NLDM_MEM_TRANSPONDER_CONFIG,
    NLDM_MEM_TRANSPONDER_DATE,    NLDM_MEM_PROFILE_MASK,
};

// A linear search over the 14 ids; an id that is not listed gives -1, which every caller turns
// into null or -113.
int MemoryIndex(int memId) {
    for (int i = 0; i < static_cast<int>(std::size(kMemoryIds)); ++i) {
        if (kMemoryIds[i] == memId) {
            return i;
        }
    }
    return -1;
}

}  // namespace

NLDM_DataBase::NLDM_DataBase() = default;

NLDM_DataBase::~NLDM_DataBase() = default;

int NLDM_DataBase::SizeMemory(int memId, int length) {
    std::vector<unsigned char>* image = Memory(memId);
    if (!image) {
        return NLDM_ERR_UNKNOWN_MEM_ID;
    }
    if (length < 0) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    // assign replaces the whole content, so every byte becomes 0 even when the length is
    // unchanged; a length of 0 leaves the image empty.
    image->assign(static_cast<std::size_t>(length), 0);
    return 0;
}

std::vector<unsigned char>* NLDM_DataBase::Memory(int memId) {
    const int i = MemoryIndex(memId);
    // The pointer refers to an element of a fixed std::array member, so it stays valid as long as
    // the object does.
    return i < 0 ? nullptr : &m_memories[static_cast<std::size_t>(i)];
}

const std::vector<unsigned char>* NLDM_DataBase::Memory(int memId) const {
    const int i = MemoryIndex(memId);
    return i < 0 ? nullptr : &m_memories[static_cast<std::size_t>(i)];
}

int NLDM_DataBase::GetBlockCount(int memId) const {
    const int i = MemoryIndex(memId);
    // The profile mask sits at index 13, past the 13 block counts, so it has no block count and
    // gets -113.
    if (i < 0 || i >= static_cast<int>(m_blockCounts.size())) {
        return NLDM_ERR_UNKNOWN_MEM_ID;
    }
    return m_blockCounts[static_cast<std::size_t>(i)];
}

int NLDM_DataBase::SetBlockCount(int memId, int count) {
    const int i = MemoryIndex(memId);
    if (i < 0 || i >= static_cast<int>(m_blockCounts.size())) {
        return NLDM_ERR_UNKNOWN_MEM_ID;
    }
    m_blockCounts[static_cast<std::size_t>(i)] = count;
    return 0;
}

int NLDM_DataBase::GetBlockSize(int memId) const {
    switch (memId) {
    case NLDM_MEM_READER_EEPROM_PARA:
    case NLDM_MEM_READER_RAM_PARA:
    // The profile mask shares the configuration block size, which the reader object can change.
    case NLDM_MEM_PROFILE_MASK: return m_cfgBlockSize;
    case NLDM_MEM_ACC_EEPROM_PARA:
    case NLDM_MEM_ACC_RAM_PARA:
    case NLDM_MEM_TMP_PROTOCOL_DATA: return 32;
    case NLDM_MEM_TRANSPONDER_PUBLIC: return m_mem23BlockSize;
    case NLDM_MEM_TRANSPONDER_SECRET:
    case NLDM_MEM_TRANSPONDER_CONFIG: return 4;
    case NLDM_MEM_TMP_MULTIJOB_DATA:
    case NLDM_MEM_TRANSPONDER_SNR:
    case NLDM_MEM_TRANSPONDER_ID:
    case NLDM_MEM_TRANSPONDER_ACCOUNT:
    case NLDM_MEM_TRANSPONDER_DATE: return 16;
    default: return NLDM_ERR_UNKNOWN_MEM_ID;
    }
}

void NLDM_DataBase::MarkBlocks(int memId, long long firstBlock, long long lastBlock) {
    std::vector<unsigned char>* image = Memory(memId);
    const int size = GetBlockSize(memId);
    // Only the ids from NLDM_MEM_READER_EEPROM_PARA to NLDM_MEM_ACC_RAM_PARA have state bytes.
    // Other ids, unknown ids and bad block sizes are ignored without any error.
    if (!image || size <= 0 || memId < NLDM_MEM_READER_EEPROM_PARA || memId > NLDM_MEM_ACC_RAM_PARA) {
        return;
    }
    // Only whole blocks count, so a partial block at the end is never marked. For example, a
    // 40-byte image with size 16 holds 2 blocks, and the state byte of block 1 is at (1+1)*16-1 =
    // 31.
    const long long blocks = static_cast<long long>(image->size()) / size;
    // A negative firstBlock starts at block 0, and the end is cut to the last whole block. A
    // firstBlock above lastBlock marks nothing.
    for (long long block = firstBlock < 0 ? 0 : firstBlock; block <= lastBlock && block < blocks; ++block) {
        (*image)[static_cast<std::size_t>((block + 1) * size - 1)] |= NLDM_CFG_STATE_MODIFIED;
    }
}

void NLDM_DataBase::MarkBlocksOf(int memId, const std::vector<long long>& positions) {
    const int size = GetBlockSize(memId);
    if (size <= 0) {
        return;
    }
    // Each position marks its own block, so with size 16 the positions 15 and 16 mark blocks 0 and
    // 1. Marking the same block twice changes nothing.
    for (long long pos : positions) {
        MarkBlocks(memId, pos / size, pos / size);
    }
}

// The configuration file needs a reader object (its port, its frame support,
// its reader information): the reader object overrides this entry, a bare
// data container has no configuration file.
int NLDM_DataBase::Serialize(NLDM_XMLReaderConfigFile*, bool, const char*) { return NLDM_ERR_UNSUPPORTED; }
