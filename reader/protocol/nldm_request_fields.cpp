/*
 * Reads a command's request fields one after another and writes reply fields, all through the data
 * base's GetData and SetData. Every getter goes through Keep, which records the first negative
 * return code. Once a code is recorded, later getters return 0 without calling the reader, so
 * callers can read every field and then check Error() once. The StoreReplyField overloads reduce
 * any non-negative setter result to 0.
 */
#include "reader/protocol/nldm_request_fields.h"

#include <cstring>

bool NLDM_RequestFields::Keep(int rc) {
    // Only the first negative code is kept; zero and positive codes count as success.
    if (rc < 0 && m_error == 0) m_error = rc;
    return m_error == 0;
}

unsigned char NLDM_RequestFields::Byte(const char* accessConstant) {
    unsigned char value = 0;
    // Checking m_error first skips the read entirely after an earlier failure; a failed read
    // returns 0 whatever GetData left in value.
    if (m_error || !Keep(m_reader.GetData(accessConstant, &value))) return 0;
    return value;
}

unsigned short NLDM_RequestFields::Word(const char* accessConstant) {
    // The field is read into 32 bits and cut down on return, so 0x12345 becomes 0x2345.
    std::uint32_t value = 0;
    if (m_error || !Keep(m_reader.GetData(accessConstant, &value))) return 0;
    return static_cast<unsigned short>(value);
}

unsigned int NLDM_RequestFields::Long(const char* accessConstant) {
    std::uint32_t value = 0;
    if (m_error || !Keep(m_reader.GetData(accessConstant, &value))) return 0;
    return value;
}

void NLDM_RequestFields::Bytes(const char* accessConstant, unsigned char* out, int count) {
    if (m_error) return;
    Keep(m_reader.GetData(accessConstant, out, count));
}

int NLDM_RequestFields::Text(const char* accessConstant, char* out, int maxLength) {
    // Zeroing maxLength + 1 bytes keeps out terminated even when the field fills all maxLength
    // bytes.
    std::memset(out, 0, static_cast<std::size_t>(maxLength) + 1);
    Bytes(accessConstant, reinterpret_cast<unsigned char*>(out), maxLength);
    if (m_error) return 0;
    // The length ends at the first zero byte, so "AB" read with maxLength 10 gives 2.
    return static_cast<int>(strnlen(out, static_cast<std::size_t>(maxLength)));
}

int StoreReplyField(NLDM_DataBase& reader, const char* accessConstant, const unsigned char* data, int count) {
    const int rc = reader.SetData(accessConstant, data, count);
    // Positive setter results collapse to 0, leaving only errors visible.
    return rc < 0 ? rc : 0;
}

int StoreReplyField(NLDM_DataBase& reader, const char* accessConstant, unsigned char value) {
    const int rc = reader.SetData(accessConstant, value);
    return rc < 0 ? rc : 0;
}

int StoreReplyField(NLDM_DataBase& reader, const char* accessConstant, unsigned int value) {
    const int rc = reader.SetData(accessConstant, static_cast<std::uint32_t>(value));
    return rc < 0 ? rc : 0;
}
