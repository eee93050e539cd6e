// Values by access constant. Every operation checks, in this order: null
// pointers, the memory id, the memory's block size, the checks of its own
// value type, then that the image holds every byte of the value. A failing
// operation changes neither the image nor the caller's output.
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "datamodel/nldm_database.h"
#include "datamodel/nldm_memory_run.h"

namespace {

// The lowest bit of a field is never negative and the field ends at or
// before bit limit.
bool FieldWithin(const NLDM_AccessConstant& c, long long limit) {
    return c.BitNumber >= 0 && static_cast<long long>(c.BitNumber) + c.NumberOfBits <= limit;
}

// The mask of a bit field, cut to the value's own bytes.
std::uint64_t FieldMask(const NLDM_AccessConstant& c, std::size_t bytes) {
    return (LowMask(c.NumberOfBits) << c.BitNumber) & LowMask(static_cast<int>(8 * bytes));
}

// The value of a number constant: its bytes, or the bits of its field.
std::uint64_t FieldValue(const NLDM_AccessConstant& c, std::uint64_t number) {
    if (c.NumberOfBits <= 0) {
        return number;
    }
    if (c.BitNumber + c.NumberOfBits == 64) {
        // A field that reaches the top bit is shifted arithmetically: the top
        // bit is copied down instead of being cut off.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(number) >> c.BitNumber);
    }
    return (number >> c.BitNumber) & LowMask(c.NumberOfBits);
}

}  // namespace

int NLDM_DataBase::Resolve(const char* accessConstant, Value& v, bool outputGiven) {
    if (!accessConstant || !outputGiven) {
        return NLDM_ERR_NULL_POINTER;
    }
    v.memId = AccessConstantToMemId(accessConstant);
    v.image = Memory(v.memId);
    if (!v.image) {
        return NLDM_ERR_UNKNOWN_MEM_ID;
    }
    v.blockSize = GetBlockSize(v.memId);
    if (v.blockSize != 4 && v.blockSize != 16 && v.blockSize != 32 && v.blockSize != 64) {
        return NLDM_ERR_BLOCK_SIZE;
    }
    v.c = ParseAccessConstant(accessConstant);
    v.address = static_cast<long long>(v.c.BlockNumber) * v.blockSize + v.c.ByteNumber;
    v.configBlocks = v.memId >= NLDM_MEM_READER_EEPROM_PARA && v.memId <= NLDM_MEM_ACC_RAM_PARA;
    return 0;
}

// Byte arrays, hex texts and 64-bit values step over the block ends of the
// configuration memories; everything else takes consecutive bytes.
bool NLDM_DataBase::Place(const Value& v, bool stepping, bool backward, int count, long long room,
                          std::vector<long long>& positions) const {
    const int step = stepping && v.configBlocks ? v.blockSize : 0;
    return PlaceRun(backward, v.address, count, room, step, v.image->size(), positions);
}

// ---- hexadecimal text ------------------------------------------------------

int NLDM_DataBase::ReadHex(const Value& v, int count, std::string& hexText) const {
    std::vector<long long> run;
    if (!Place(v, true, false, count, count, run)) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    std::vector<unsigned char> bytes;
    for (long long pos : run) {
        bytes.push_back((*v.image)[static_cast<std::size_t>(pos)]);
    }
    if (bytes.empty()) {
        hexText.clear();
        return 0;
    }
    // A bit field has a meaning only within one byte.
    if (bytes.size() == 1 && v.c.NumberOfBits > 0) {
        bytes[0] = static_cast<unsigned char>((bytes[0] >> v.c.BitNumber) & LowMask(v.c.NumberOfBits));
    }
    return BytesToHexStr(bytes.data(), static_cast<int>(bytes.size()), hexText);
}

int NLDM_DataBase::GetData(const char* accessConstant, char* hexText, int textLength) {
    Value v;
    if (int rc = Resolve(accessConstant, v, hexText != nullptr)) {
        return rc;
    }
    if (textLength % 2 != 0) {
        return NLDM_ERR_ODD_STRING_LENGTH;
    }
    if (textLength < 0 || textLength > 2LL * v.c.NumberOfBytes) {
        return NLDM_ERR_BUFFER_LENGTH;
    }
    if (!FieldWithin(v.c, 8LL * v.blockSize) || v.c.BitNumber > 7) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    std::string text;
    if (int rc = ReadHex(v, textLength / 2, text)) {
        return rc;
    }
    // Exactly textLength characters, no terminator.
    std::memset(hexText, 0, static_cast<std::size_t>(textLength));
    std::memcpy(hexText, text.data(), text.size());
    return 0;
}

int NLDM_DataBase::GetData(const char* accessConstant, std::string& hexText) {
    Value v;
    if (int rc = Resolve(accessConstant, v)) {
        return rc;
    }
    if (!FieldWithin(v.c, 8LL * v.blockSize) || v.c.BitNumber > 7) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    std::string text;
    if (int rc = ReadHex(v, v.c.NumberOfBytes, text)) {
        return rc;
    }
    hexText = std::move(text);
    return 0;
}

// Writes textLength / 2 bytes from their hex text in a forward run; returns
// changed (0 or 1) or -104.
int NLDM_DataBase::WriteHex(const Value& v, const char* hexText, int textLength, bool changed) {
    // A character that is no hex digit would silently become a 0 nibble
    // (a login key with a typo would be sent as another key): refuse it.
    if (!IsHexStr(std::string(hexText, static_cast<std::size_t>(textLength)))) {
        return NLDM_ERR_PARAMETER;
    }
    std::vector<long long> run;
    if (!Place(v, true, false, textLength / 2, textLength / 2, run)) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    for (std::size_t i = 0; i < run.size(); ++i) {
        (*v.image)[static_cast<std::size_t>(run[i])] = HexCharsToByte(hexText[2 * i], hexText[2 * i + 1]);
    }
    if (!changed) {
        return 0;
    }
    if (!run.empty() && v.configBlocks) {
        MarkBlocks(v.memId, v.c.BlockNumber, run.back() / v.blockSize);
    }
    return 1;
}

int NLDM_DataBase::SetData(const char* accessConstant, const char* hexText, int textLength) {
    Value v;
    if (int rc = Resolve(accessConstant, v, hexText != nullptr)) {
        return rc;
    }
    if (textLength < 0 || textLength > 2LL * v.c.NumberOfBytes) {
        return NLDM_ERR_STRING_LENGTH;
    }
    if (textLength % 2 != 0) {
        return NLDM_ERR_ODD_STRING_LENGTH;
    }
    if (v.c.NumberOfBits != 0) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    std::string old;
    if (int rc = ReadHex(v, textLength / 2, old)) {
        return rc;
    }
    // The text as given against the stored bytes as upper-case hex, over
    // textLength characters at most: lower-case digits count as a change.
    const bool changed = std::strncmp(hexText, old.c_str(), static_cast<std::size_t>(textLength)) != 0;
    return WriteHex(v, hexText, textLength, changed);
}

int NLDM_DataBase::SetData(const char* accessConstant, std::string hexText) {
    Value v;
    if (int rc = Resolve(accessConstant, v)) {
        return rc;
    }
    const long long length = static_cast<long long>(hexText.size());
    if (hexText.empty() || length > 2LL * v.c.NumberOfBytes) {
        return NLDM_ERR_STRING_LENGTH;
    }
    if (length % 2 != 0) {
        return NLDM_ERR_ODD_STRING_LENGTH;
    }
    if (v.c.NumberOfBits != 0) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    const int textLength = static_cast<int>(length);
    std::string old;
    if (int rc = ReadHex(v, textLength / 2, old)) {
        return rc;
    }
    // Compared with the hex text of all the value's bytes, so a shorter text
    // always counts as a change (and is not compared with bytes it does not
    // cover).
    const bool changed = length != 2LL * v.c.NumberOfBytes || hexText != old;
    return WriteHex(v, hexText.data(), textLength, changed);
}

// ---- byte arrays -----------------------------------------------------------

// Checks a byte-array constant for count bytes and places them in a forward
// run. A count of 0 is done before the block size is looked at.
int NLDM_DataBase::PlaceBytes(const char* accessConstant, bool dataGiven, int count, Value& v,
                              std::vector<long long>& run) {
    run.clear();
    if (!accessConstant || !dataGiven) {
        return NLDM_ERR_NULL_POINTER;
    }
    if (count == 0) {
        return Memory(AccessConstantToMemId(accessConstant)) ? 0 : NLDM_ERR_UNKNOWN_MEM_ID;
    }
    if (int rc = Resolve(accessConstant, v)) {
        return rc;
    }
    if (count < 0 || v.c.NumberOfBits > 0 || count > v.c.NumberOfBytes) {
        return NLDM_ERR_PARAMETER;
    }
    return Place(v, true, false, count, count, run) ? 0 : NLDM_ERR_ARRAY_BOUNDARY;
}

int NLDM_DataBase::GetData(const char* accessConstant, unsigned char* data, int count) {
    Value v;
    std::vector<long long> run;
    if (int rc = PlaceBytes(accessConstant, data != nullptr, count, v, run)) {
        return rc;
    }
    for (std::size_t i = 0; i < run.size(); ++i) {
        data[i] = (*v.image)[static_cast<std::size_t>(run[i])];
    }
    return 0;
}

int NLDM_DataBase::SetData(const char* accessConstant, const unsigned char* data, int count) {
    Value v;
    std::vector<long long> run;
    if (int rc = PlaceBytes(accessConstant, data != nullptr, count, v, run)) {
        return rc;
    }
    bool changed = false;
    for (std::size_t i = 0; i < run.size(); ++i) {
        unsigned char& byte = (*v.image)[static_cast<std::size_t>(run[i])];
        changed = changed || byte != data[i];
        byte = data[i];
    }
    if (!changed) {
        return 0;
    }
    if (v.configBlocks) {
        MarkBlocks(v.memId, v.c.BlockNumber, run.back() / v.blockSize);
    }
    return 1;
}

// ---- numbers ---------------------------------------------------------------

// The 64-bit forms (up to 8 bytes in a backward run) and the 32-bit forms (up
// to 4 bytes, plain run) differ only in their width. Checks the constant for
// a number of that width and places its bytes, least significant first.
int NLDM_DataBase::PlaceNumber(const char* accessConstant, bool outputGiven, int width, bool setter, Value& v,
                               std::vector<long long>& lsbFirst) {
    if (int rc = Resolve(accessConstant, v, outputGiven)) {
        return rc;
    }
    if (v.c.NumberOfBytes > width / 8) {
        return NLDM_ERR_BYTE_BOUNDARY;
    }
    if (!FieldWithin(v.c, width) || (setter && v.c.NumberOfBits > 8LL * v.c.NumberOfBytes)) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    if (!Place(v, width == 64, true, v.c.NumberOfBytes, v.c.NumberOfBytes, lsbFirst)) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    return 0;
}

int NLDM_DataBase::GetData(const char* accessConstant, std::int64_t* value) {
    Value v;
    std::vector<long long> run;
    if (int rc = PlaceNumber(accessConstant, value != nullptr, 64, false, v, run)) {
        return rc;
    }
    *value = static_cast<std::int64_t>(FieldValue(v.c, ReadNumber(*v.image, run)));
    return 0;
}

int NLDM_DataBase::GetData(const char* accessConstant, std::uint32_t* value) {
    Value v;
    std::vector<long long> run;
    if (int rc = PlaceNumber(accessConstant, value != nullptr, 32, false, v, run)) {
        return rc;
    }
    *value = static_cast<std::uint32_t>(FieldValue(v.c, ReadNumber(*v.image, run)));
    return 0;
}

// Writes whole bytes (the value is compared in full, so a value wider than
// its bytes always counts as a change) or only the bits of the field.
int NLDM_DataBase::SetNumber(const char* accessConstant, std::uint64_t value, int width) {
    Value v;
    std::vector<long long> run;
    if (int rc = PlaceNumber(accessConstant, true, width, true, v, run)) {
        return rc;
    }
    const std::uint64_t old = ReadNumber(*v.image, run);
    bool changed = false;
    if (v.c.NumberOfBits <= 0) {
        changed = value != old;
        WriteMasked(*v.image, run, value, ~std::uint64_t{0});
    } else {
        const std::uint64_t mask = FieldMask(v.c, run.size());
        const std::uint64_t shifted = value << v.c.BitNumber;
        changed = (shifted & mask) != (old & mask);
        WriteMasked(*v.image, run, shifted, mask);
    }
    if (changed && v.configBlocks) {
        MarkBlocksOf(v.memId, run);
    }
    ApplyDependentBits(v);
    return changed ? 1 : 0;
}

int NLDM_DataBase::SetData(const char* accessConstant, std::int64_t value) {
    return SetNumber(accessConstant, static_cast<std::uint64_t>(value), 64);
}

int NLDM_DataBase::SetData(const char* accessConstant, std::uint32_t value) {
    return SetNumber(accessConstant, value, 32);
}

// ---- single bytes and bits -------------------------------------------------

int NLDM_DataBase::GetByteValue(const Value& v, unsigned char* value) const {
    if (v.c.NumberOfBytes != 1) {
        return NLDM_ERR_BYTE_BOUNDARY;
    }
    if (!FieldWithin(v.c, 8)) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    std::vector<long long> run;
    if (!Place(v, false, false, 1, 1, run)) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    unsigned char byte = (*v.image)[static_cast<std::size_t>(run[0])];
    if (v.c.NumberOfBits > 0) {
        byte = static_cast<unsigned char>((byte >> v.c.BitNumber) & LowMask(v.c.NumberOfBits));
    }
    *value = byte;
    return 0;
}

int NLDM_DataBase::GetBoolValue(const Value& v, bool* value) const {
    if (v.c.NumberOfBytes != 1) {
        return NLDM_ERR_BYTE_BOUNDARY;
    }
    if (v.c.NumberOfBits != 1 || v.c.BitNumber < 0) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    std::vector<long long> run;
    if (!Place(v, false, false, 1, 1, run)) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    // A byte has no bit 8 or above: such a bit reads as clear.
    *value = v.c.BitNumber < 8 && ((*v.image)[static_cast<std::size_t>(run[0])] >> v.c.BitNumber & 1) != 0;
    return 0;
}

int NLDM_DataBase::SetBoolValue(const Value& v, bool value) {
    bool old = false;
    if (int rc = GetBoolValue(v, &old)) {
        return rc;
    }
    if (value == old) {
        return 0;
    }
    // A bit 8 or above is not in the byte: nothing is written, yet the value
    // differs from the bit as read.
    if (v.c.BitNumber < 8) {
        (*v.image)[static_cast<std::size_t>(v.address)] ^= static_cast<unsigned char>(1u << v.c.BitNumber);
    }
    if (v.configBlocks) {
        MarkBlocks(v.memId, v.c.BlockNumber, v.c.BlockNumber);
    }
    return 1;
}

int NLDM_DataBase::GetData(const char* accessConstant, unsigned char* value) {
    Value v;
    if (int rc = Resolve(accessConstant, v, value != nullptr)) {
        return rc;
    }
    return GetByteValue(v, value);
}

int NLDM_DataBase::GetData(const char* accessConstant, bool* value) {
    Value v;
    if (int rc = Resolve(accessConstant, v, value != nullptr)) {
        return rc;
    }
    return GetBoolValue(v, value);
}

int NLDM_DataBase::SetData(const char* accessConstant, unsigned char value) {
    Value v;
    if (int rc = Resolve(accessConstant, v)) {
        return rc;
    }
    // The byte count is not checked here, only counted for the room.
    if (!FieldWithin(v.c, 8)) {
        return NLDM_ERR_BIT_BOUNDARY;
    }
    std::vector<long long> run;
    if (!Place(v, false, false, 1, v.c.NumberOfBytes, run)) {
        return NLDM_ERR_ARRAY_BOUNDARY;
    }
    // The old value is what the byte getter reads, 0 where it refuses.
    unsigned char old = 0;
    if (GetByteValue(v, &old) != 0) {
        old = 0;
    }
    unsigned char& byte = (*v.image)[static_cast<std::size_t>(run[0])];
    bool changed = false;
    if (v.c.NumberOfBits <= 0) {
        changed = value != old;
        byte = value;
    } else {
        const auto mask = static_cast<unsigned char>(LowMask(v.c.NumberOfBits) << v.c.BitNumber);
        const auto shifted = static_cast<unsigned char>(value << v.c.BitNumber);
        changed = (shifted & mask) != static_cast<unsigned char>(old << v.c.BitNumber);
        byte = static_cast<unsigned char>((byte & ~mask) | (shifted & mask));
    }
    if (changed && v.configBlocks) {
        MarkBlocks(v.memId, v.c.BlockNumber, v.c.BlockNumber);
    }
    ApplyDependentBits(v);
    return changed ? 1 : 0;
}

int NLDM_DataBase::SetData(const char* accessConstant, bool value) {
    Value v;
    if (int rc = Resolve(accessConstant, v)) {
        return rc;
    }
    const int rc = SetBoolValue(v, value);
    if (rc >= 0) {
        ApplyDependentBits(v);
    }
    return rc;
}
