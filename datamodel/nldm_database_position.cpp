// Values by byte position: the memory id is an argument, every run is plain
// and numbers are big-endian.
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_database.h"

namespace {

// The memory id, a positive count, then room for count bytes from bytePos
// (which is never negative).
int CheckSpan(const std::vector<unsigned char>* image, int bytePos, int count) {
    if (!image) {
        return NLDM_ERR_UNKNOWN_MEM_ID;
    }
    if (count <= 0) {
        return NLDM_ERR_PARAMETER;
    }
    const auto size = static_cast<long long>(image->size());
    return bytePos >= 0 && count <= size && bytePos <= size - count ? 0 : NLDM_ERR_ARRAY_BOUNDARY;
}

// The number getters clear their output once the memory is known; it keeps
// 0 when the image does not hold the number.
template <class Number>
int ReadNumberAt(const std::vector<unsigned char>* image, int bytePos, Number* value) {
    if (!value) {
        return NLDM_ERR_NULL_POINTER;
    }
    if (!image) {
        return NLDM_ERR_UNKNOWN_MEM_ID;
    }
    *value = 0;
    if (int rc = CheckSpan(image, bytePos, sizeof(Number))) {
        return rc;
    }
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        number = number << 8 | (*image)[static_cast<std::size_t>(bytePos) + i];
    }
    *value = static_cast<Number>(number);
    return 0;
}

// The low count bytes of value, most significant first.
std::vector<unsigned char> BigEndian(std::uint64_t value, int count) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    for (int i = count - 1; i >= 0; --i, value >>= 8) {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(value);
    }
    return bytes;
}

}  // namespace

int NLDM_DataBase::GetData(int bytePos, unsigned char* value, int memId) {
    if (!value) {
        return NLDM_ERR_NULL_POINTER;
    }
    const std::vector<unsigned char>* image = Memory(memId);
    if (int rc = CheckSpan(image, bytePos, 1)) {
        return rc;
    }
    *value = (*image)[static_cast<std::size_t>(bytePos)];
    return 0;
}

int NLDM_DataBase::GetData(int bytePos, unsigned char* data, int count, int memId) {
    if (!data) {
        return NLDM_ERR_NULL_POINTER;
    }
    const std::vector<unsigned char>* image = Memory(memId);
    if (int rc = CheckSpan(image, bytePos, count)) {
        return rc;
    }
    std::memcpy(data, image->data() + bytePos, static_cast<std::size_t>(count));
    return 0;
}

int NLDM_DataBase::GetData(int bytePos, std::uint32_t* value, int memId) {
    return ReadNumberAt(Memory(memId), bytePos, value);
}

int NLDM_DataBase::GetData(int bytePos, std::int64_t* value, int memId) {
    return ReadNumberAt(Memory(memId), bytePos, value);
}

int NLDM_DataBase::SetData(int bytePos, const unsigned char* data, int count, int memId) {
    if (!data) {
        return NLDM_ERR_NULL_POINTER;
    }
    return PutBytes(bytePos, data, count, memId);
}

int NLDM_DataBase::SetData(int bytePos, unsigned char value, int memId) { return PutBytes(bytePos, &value, 1, memId); }

int NLDM_DataBase::SetData(int bytePos, std::uint32_t value, int memId) {
    return PutBytes(bytePos, BigEndian(value, 4).data(), 4, memId);
}

int NLDM_DataBase::SetData(int bytePos, std::int64_t value, int memId) {
    return PutBytes(bytePos, BigEndian(static_cast<std::uint64_t>(value), 8).data(), 8, memId);
}

// Writes count bytes; 1 and the blocks written marked when any byte changed.
int NLDM_DataBase::PutBytes(int bytePos, const unsigned char* data, int count, int memId) {
    std::vector<unsigned char>* image = Memory(memId);
    if (int rc = CheckSpan(image, bytePos, count)) {
        return rc;
    }
    unsigned char* target = image->data() + bytePos;
    if (std::memcmp(target, data, static_cast<std::size_t>(count)) == 0) {
        return 0;
    }
    std::memmove(target, data, static_cast<std::size_t>(count));
    const int size = GetBlockSize(memId);
    if (size > 0) {
        MarkBlocks(memId, bytePos / size, (static_cast<long long>(bytePos) + count - 1) / size);
    }
    return 1;
}
