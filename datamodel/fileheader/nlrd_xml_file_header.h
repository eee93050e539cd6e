// Values of the file header of a master-database document.
#pragma once

constexpr int NLRD_HEADER_TEXT_SIZE = 101;
constexpr int NLRD_HEADER_COMMENT_SIZE = 1025;

struct NLRD_XmlFileHeader {
    NLRD_XmlFileHeader() { Clear(); }
    // Every number 0, every text empty.
    void Clear();

    int documentVersion;  // major in bits 8..15, minor in bits 0..7
    int nldmVersion;      // three numbers in bits 16..23, 8..15 and 0..7
    int checksum;
    char documentType[NLRD_HEADER_TEXT_SIZE];
    char vendor[NLRD_HEADER_TEXT_SIZE];
    char reserved1[NLRD_HEADER_TEXT_SIZE];  // not read or written by the documents
    char reserved2[NLRD_HEADER_TEXT_SIZE];
    char comment[NLRD_HEADER_COMMENT_SIZE];
};
