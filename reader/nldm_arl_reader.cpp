// The reader object: construction, recording of results, texts, port handle,
// protocol frame and the last protocol frame.
#include "reader/nldm_arl_reader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"

namespace {

// Memory images as the reader object sizes them, and their block counts.
constexpr int kConfigImageSize = 9216;    // memories 3, 4 and 30
constexpr int kAccImageSize = 8192;       // memories 5 and 6
constexpr int kProtocolImageSize = 6144;  // memory 10
constexpr int kConfigBlockCount = 64;     // memories 3 and 4 before a type is set
constexpr int kAccBlockCount = 128;       // memories 5, 6 and 10
// Receives every long reply: up to 65535 bytes of data and one more.
constexpr std::size_t kReplyBufferSize = 65537;
// Receives a 0x68 reply: 2064 bytes, one reply value per 32-bit word.
constexpr std::size_t kChannelAnalysisWords = 516;
// Texts of error codes and statuses; the texts of the data manager and of
// the libraries fit.
constexpr std::size_t kErrorTextSize = 256;
// A reader parameter read back ("SENDSTR" and "RECSTR" are the longest).
constexpr std::size_t kParameterSize = 1024;
// The kinds of GetLastProtocol are shorter than this.
constexpr std::size_t kKindSize = 128;

// Bound at run time from the port libraries.
using LibraryErrorText = int (*)(int code, char* text);

}  // namespace

NLDM_ARLReader::NLDM_ARLReader()
    : m_replyBuffer(kReplyBufferSize, 0), m_channelAnalysisBuffer(kChannelAnalysisWords, 0) {
    m_infoRecord.Clear();
    for (int memId : {NLDM_MEM_READER_EEPROM_PARA, NLDM_MEM_READER_RAM_PARA}) {
        SetBlockCount(memId, kConfigBlockCount);
    }
    for (int memId : {NLDM_MEM_ACC_EEPROM_PARA, NLDM_MEM_ACC_RAM_PARA, NLDM_MEM_TMP_PROTOCOL_DATA}) {
        SetBlockCount(memId, kAccBlockCount);
    }
    std::snprintf(m_familyCode, sizeof(m_familyCode), "%s", "ARL");
    SizeMemory(NLDM_MEM_READER_EEPROM_PARA, kConfigImageSize);
    SizeMemory(NLDM_MEM_READER_RAM_PARA, kConfigImageSize);
    SizeMemory(NLDM_MEM_ACC_EEPROM_PARA, kAccImageSize);
    SizeMemory(NLDM_MEM_ACC_RAM_PARA, kAccImageSize);
    SizeMemory(NLDM_MEM_TMP_PROTOCOL_DATA, kProtocolImageSize);
    SizeMemory(NLDM_MEM_PROFILE_MASK, kConfigImageSize);
}

// The devices go before the images; the reader handle belongs to the module.
NLDM_ARLReader::~NLDM_ARLReader() {
    m_peripherals.clear();
    m_namespaceTable.clear();
}

// ---- last status and last error ----------------------------------------------

int NLDM_ARLReader::SetLastError(int code) {
    if (code < 0) {
        NLDM_DataBase::SetData(NLDM_FIELD_LAST_ERROR, static_cast<std::uint32_t>(code));
        NLDM_DataBase::SetData(NLDM_FIELD_LAST_STATUS, static_cast<unsigned char>(0));
        NLDM_DataBase::SetLastError(code);
    } else {
        NLDM_DataBase::SetData(NLDM_FIELD_LAST_STATUS, static_cast<unsigned char>(code & 0xFF));
        NLDM_DataBase::SetData(NLDM_FIELD_LAST_ERROR, static_cast<std::uint32_t>(0));
        NLDM_DataBase::SetLastError(0);
    }
    return code;
}

int NLDM_ARLReader::GetLastError() {
    std::uint32_t value = 0;
    if (int rc = GetData(NLDM_FIELD_LAST_ERROR, &value); rc < 0) return SetLastError(rc);
    return static_cast<int>(value);
}

int NLDM_ARLReader::GetLastStatus() {
    unsigned char value = 0;
    if (int rc = GetData(NLDM_FIELD_LAST_STATUS, &value); rc < 0) return SetLastError(rc);
    return value;
}

int NLDM_ARLReader::NotSupported(int) { return SetLastError(NLDM_ERR_UNSUPPORTED); }

// ---- texts -------------------------------------------------------------------

int NLDM_ARLReader::GetErrorText(char* out, int code) {
    if (!out) return NLDM_ERR_NULL_POINTER;
    if (code == 0) {
        std::memcpy(out, "OK", 3);
        return 0;
    }
    if (code >= -999 && code <= -100) return GetModuleErrorText(out, code);

    void* function = nullptr;
    const auto asUnsigned = static_cast<unsigned int>(code);
    if (code >= -1099 && code <= -1000) {
        function = GetComFunction(NLDM_COM_GET_ERROR_TEXT);
    } else if (code >= -1199 && code <= -1100) {
        function = GetUsbFunction(NLDM_USB_GET_ERROR_TEXT);
    } else if (code >= -1299 && code <= -1200) {
        function = GetTcpFunction(NLDM_TCP_GET_ERROR_TEXT);
    } else if (code >= -4099 && code <= -4001) {
        return nldm::HostProtocol().NLARL_GetErrorText(code, out);
    } else if (asUnsigned >= 0xE0000001u && asUnsigned <= 0xE8001000u) {
        // The USB driver's codes are negative as int: told apart as unsigned.
        function = GetUsbFunction(NLDM_USB_GET_ERROR_TEXT);
    } else {
        return GetLanguageErrorText(NLDM_LANGUAGE_ENGLISH, out, code);
    }
    if (!function) return NLDM_ERR_NULL_POINTER;
    return reinterpret_cast<LibraryErrorText>(function)(code, out);
}

int NLDM_ARLReader::GetStatusText(char* out, unsigned char status) {
    if (!out) return NLDM_ERR_NULL_POINTER;
    return nldm::HostProtocol().NLARL_GetStatusText(status, out);
}

// One buffer per thread: the update worker and the user interface may ask
// for texts at the same time.
const char* NLDM_ARLReader::GetErrorText(int code) {
    thread_local char text[kErrorTextSize];
    std::memset(text, 0, sizeof(text));
    GetErrorText(text, code);
    return text;
}

const char* NLDM_ARLReader::GetStatusText(unsigned char status) {
    thread_local char text[kErrorTextSize];
    std::memset(text, 0, sizeof(text));
    GetStatusText(text, status);
    return text;
}

// ---- port handle and frame ---------------------------------------------------

int NLDM_ARLReader::ReadPortHandle(int* portHandle) {
    char text[kParameterSize] = {};
    const int rc = nldm::HostProtocol().NLARL_GetReaderPara(m_readerHnd, "PortHnd", text);
    if (rc < 0) return rc;
    *portHandle = static_cast<int>(std::strtol(text, nullptr, 10));
    return 0;
}

int NLDM_ARLReader::SetPortHnd(int portHandle) {
    if (m_readerHnd == 0) return SetLastError(NLDM_ERR_NO_READER_HANDLE);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", portHandle);
    const int rc = nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "PortHnd", text);
    if (rc < 0) return SetLastError(rc);
    return 0;
}

int NLDM_ARLReader::GetPortHnd() {
    if (m_readerHnd == 0) return SetLastError(NLDM_ERR_NO_READER_HANDLE);
    int portHandle = 0;
    if (int rc = ReadPortHandle(&portHandle); rc < 0) return SetLastError(rc);
    return portHandle;
}

int NLDM_ARLReader::SetProtocolFrameSupport(int frame) {
    const char* value = frame == NLDM_FRAME_STANDARD ? "STANDARD" : frame == NLDM_FRAME_ADVANCED ? "ADVANCED" : nullptr;
    if (!value) return SetLastError(NLDM_ERR_PARAMETER);
    return nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "FRAMESUPPORT", value);
}

int NLDM_ARLReader::GetProtocolFrameSupport() {
    char text[kParameterSize] = {};
    const int rc = nldm::HostProtocol().NLARL_GetReaderPara(m_readerHnd, "FRAMESUPPORT", text);
    if (rc < 0) return SetLastError(rc);
    int frame = 0;
    if (std::strcmp(text, "STANDARD") == 0) {
        frame = NLDM_FRAME_STANDARD;
    } else if (std::strcmp(text, "ADVANCED") == 0) {
        frame = NLDM_FRAME_ADVANCED;
    } else {
        return SetLastError(NLDM_ERR_PARAMETER);
    }
    SetLastError(0);
    return frame;
}

int NLDM_ARLReader::GetLastProtocol(const char* kind, char* out) {
    if (!kind || !out) return NLDM_ERR_NULL_POINTER;
    if (m_readerHnd == 0) return SetLastError(NLDM_ERR_NO_READER_HANDLE);
    const std::size_t length = strnlen(kind, kKindSize);
    if (length == kKindSize) return SetLastError(NLDM_ERR_PARAMETER);
    char upper[kKindSize] = {};
    for (std::size_t i = 0; i < length; ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[i])));
    }

    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    char text[kParameterSize] = {};
    int rc = 0;
    if (std::strcmp(upper, "SEND") == 0) {
        rc = library.NLARL_GetLastSendProt(m_readerHnd, text, 1);
    } else if (std::strcmp(upper, "SENDSTR") == 0) {
        rc = library.NLARL_GetReaderPara(m_readerHnd, "SENDSTR", text);
    } else if (std::strcmp(upper, "REC") == 0) {
        rc = library.NLARL_GetLastRecProt(m_readerHnd, text, 1);
    } else if (std::strcmp(upper, "RECSTR") == 0) {
        rc = library.NLARL_GetReaderPara(m_readerHnd, "RECSTR", text);
    } else {
        return SetLastError(NLDM_ERR_PARAMETER);
    }
    if (rc < 0) return SetLastError(rc);
    text[sizeof(text) - 1] = '\0';
    std::memcpy(out, text, std::strlen(text) + 1);
    return SetLastError(0);
}
