// Values of the file header of the data manager's versioned XML documents
// (the firmware update files, document versions 1.3 and 2.0), and the texts
// the writers put into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Document versions (major * 256 + minor).
constexpr int NLDM_XML_DOC_VERSION_1_3 = 0x103;
constexpr int NLDM_XML_DOC_VERSION_2_0 = 0x200;

// Values of the file header.
struct NLDM_XmlFileHeader {
    // Longest texts the fields take; longer texts from a file are not stored.
    static constexpr std::size_t kMaxDocumentType = 63;
    static constexpr std::size_t kMaxVendor = 63;
    static constexpr std::size_t kMaxComment = 511;

    std::int32_t minToolVersion = 0;         // major * 256 + minor (version 2.0 headers)
    std::int32_t documentVersion = 0;        // major * 256 + minor
    std::int32_t libraryVersion = 0;         // a * 65536 + b * 256 + c of "a.b.c"
    std::int32_t libraryServiceVersion = 0;  // the same form (version 2.0 headers)
    std::uint32_t checksum = 0;
    std::string documentType;
    std::string vendor;
    std::string comment;

    void Clear() { *this = NLDM_XmlFileHeader(); }
};

// Vendor a header carries when the caller names none.
constexpr const char* NLDM_XML_DEFAULT_VENDOR = "NOLT ELECTRONIC";
// Library version texts the writers put into headers.
constexpr const char* NLDM_XML_LIBRARY_VERSION = "05.06.03";
constexpr const char* NLDM_XML_SERVICE_VERSION = "08.10.00";
