// Reading request fields from temporary protocol memory and storing reply
// fields there, for the command dispatcher.
#pragma once

#include <initializer_list>

#include "datamodel/nldm_database.h"

// Reads the request fields of one command in order. The first failing read
// is kept as Error(); the reads after it give 0 and change nothing.
class NLDM_RequestFields {
public:
    explicit NLDM_RequestFields(NLDM_DataBase& reader) : m_reader(reader) {}

    unsigned char Byte(const char* accessConstant);
    unsigned short Word(const char* accessConstant);  // a 16-bit field
    unsigned int Long(const char* accessConstant);    // a 32-bit field
    // count bytes of a byte-array field into out.
    void Bytes(const char* accessConstant, unsigned char* out, int count);
    // A text of at most maxLength characters (up to its first zero byte)
    // into out, which must hold maxLength + 1 bytes; returns its length.
    int Text(const char* accessConstant, char* out, int maxLength);

    int Error() const { return m_error; }

private:
    bool Keep(int rc);

    NLDM_DataBase& m_reader;
    int m_error = 0;
};

// Writes count bytes of a reply into the field; 0 or the setter's error.
int StoreReplyField(NLDM_DataBase& reader, const char* accessConstant, const unsigned char* data, int count);
int StoreReplyField(NLDM_DataBase& reader, const char* accessConstant, unsigned char value);
int StoreReplyField(NLDM_DataBase& reader, const char* accessConstant, unsigned int value);

inline bool IsOneOf(int status, std::initializer_list<int> statuses) {
    for (int s : statuses) {
        if (s == status) return true;
    }
    return false;
}
