// Writing and reading the reader configuration file.
#include "reader/config/nldm_xml_reader_config_file.h"

#include <cstdint>
#include <ctime>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_base.h"
#include "datamodel/nldm_database.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "datamodel/xml_framework/xml_local_time.h"
#include "datamodel/xml_framework/xml_number_scan.h"
#include "datamodel/xml_framework/xml_tree_steps.h"
#include "platform/os/clock.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_port_functions.h"

namespace {

// Written into each header and required back by ReadDocumentHead when a file is read.
constexpr const wchar_t* kDocumentType = L"Reader Configuration File";
constexpr const wchar_t* kDocumentVersion = L"1.0";
// A reader family text of the file is compared only up to this length.
constexpr std::size_t kMaxFamilyChars = 4;
// Room the port libraries' parameter texts must fit in, NUL included.
constexpr int kPortParameterSize = 32;

using PortParameterQuery = int (*)(int handle, const char* name, char* value);

// Decides which port library function supplies the parameters and which elements the header gets.
enum class PortKind { Usb, Tcp, Serial };

// Any handle of neither a USB nor a TCP/IP port, no port at all among them,
// takes the serial branch.
PortKind PortKindOf(int portHandle) {
    switch (NLDM_PortTypeOfHandle(portHandle)) {
    case NLDM_PORT_USB: return PortKind::Usb;
    case NLDM_PORT_TCP: return PortKind::Tcp;
    default: return PortKind::Serial;
    }
}

// The text of a port parameter; false when the library does not give it.
bool QueryPort(PortParameterQuery query, int portHandle, const char* name, std::wstring& text) {
    // The buffer is zeroed so that a library writing nothing still leaves an empty text. A nonzero
    // return means the parameter is not given, and text is left unchanged.
    char value[kPortParameterSize] = {};
    if (query(portHandle, name, value) != 0) return false;
    // Forces a terminator in case the library filled all 32 bytes.
    value[kPortParameterSize - 1] = '\0';
    text = nldm::Widen(value);
    return true;
}

// The first word of an element's text as a number within [min, max].
bool NumberOf(const NLDM_XMLElement* element, long long min, long long max, long long& value) {
    // Only the first word is scanned. A failed scan, or a value outside [min, max], returns false
    // and leaves value as it was.
    const std::string text = nldm::Narrow(element->text);
    std::string_view word = nldm::FirstWord(text);
    long long number = 0;
    if (!nldm::ScanDecimal(word, number) || number < min || number > max) return false;
    value = number;
    return true;
}

}  // namespace

int NLDM_XMLReaderConfigFile::WritePortElements(NLDM_DataBase* reader, int portHandle, NLDM_XMLElement* fileHeader) {
    // Elements are collected first and written at the end, so a port function that cannot be bound
    // returns before any port element is added.
    std::vector<std::pair<const wchar_t*, std::wstring>> elements;
    std::wstring text;
    switch (PortKindOf(portHandle)) {
    case PortKind::Usb: {
        auto query = nldm::PortFunction<PortParameterQuery>(reader->GetUsbFunction(NLDM_USB_GET_DEVICE_PARA));
        if (!query) return NLDM_ERR_NULL_POINTER;
        // Without a Device-ID the USB header gets neither the id nor the communication mode.
        if (QueryPort(query, portHandle, "Device-ID", text)) {
            elements.push_back({L"device-id", text});
            elements.push_back({L"communication-mode", L"USB"});
        }
        break;
    }
    case PortKind::Tcp: {
        auto query = nldm::PortFunction<PortParameterQuery>(reader->GetTcpFunction(NLDM_TCP_GET_SOCKET_PARA));
        if (!query) return NLDM_ERR_NULL_POINTER;
        if (QueryPort(query, portHandle, "HostAdr", text)) elements.push_back({L"host-address", text});
        if (QueryPort(query, portHandle, "PortNr", text)) elements.push_back({L"port-number", text});
        // TCP always records its mode, even when neither the host nor the port number was given.
        elements.push_back({L"communication-mode", L"TCP"});
        break;
    }
    case PortKind::Serial: {
        auto query = nldm::PortFunction<PortParameterQuery>(reader->GetComFunction(NLDM_COM_GET_PORT_PARA));
        if (!query) return NLDM_ERR_NULL_POINTER;
        // The bus address comes from the reader object and is written for every serial port;
        // com-port and the mode need the PortNr query to succeed.
        elements.push_back({L"bus-address", std::to_wstring(reader->GetBusAddress())});
        if (QueryPort(query, portHandle, "PortNr", text)) {
            elements.push_back({L"com-port", text});
            elements.push_back({L"communication-mode", L"Serial"});
        }
        break;
    }
    }
    // Frame support is written for TCP and serial ports only; reading a file without it keeps the
    // reader's current frame support.
    if (PortKindOf(portHandle) != PortKind::Usb) {
        const bool advanced = reader->GetProtocolFrameSupport() == NLDM_FRAME_ADVANCED;
        elements.push_back({L"protocol-frame-support", advanced ? L"advanced" : L"standard"});
    }
    for (const auto& [name, value] : elements)
        if (!nldm::AddTextChild(*this, fileHeader, name, value)) return GetLastError();
    return 0;
}

int NLDM_XMLReaderConfigFile::SerializeOut(NLDM_DataBase* reader, const char* fileName) {
    // Set as the last error as well as returned, unlike the failure of a port function.
    if (!reader || !fileName) return SetLastError(NLDM_ERR_NULL_POINTER);
    const int portHandle = reader->GetPortHnd();
    // The root is added without a parent; if that fails there is no tree yet to free.
    NLDM_XMLElement* root = nldm::AddParentChild(*this, nullptr, L"VEXA");
    if (!root) return GetLastError();
    // Every failure frees the tree, so that the next write starts afresh.
    auto failure = [this](int code) {
        DeleteTree();
        return code;
    };

    NLDM_XMLElement* fileHeader = nldm::AddParentChild(*this, root, L"file-header");
    if (!fileHeader) return failure(GetLastError());
    const std::pair<const wchar_t*, std::wstring> head[] = {
        {L"document-type", kDocumentType},
        {L"document-version", kDocumentVersion},
        {L"reader-family", nldm::Widen(reader->GetFamilyCode())},
        {L"reader-name", nldm::Widen(reader->GetReaderName())},
        {L"reader-type", std::to_wstring(reader->GetReaderType())},
    };
    for (const auto& [name, text] : head)
        if (!nldm::AddTextChild(*this, fileHeader, name, text)) return failure(GetLastError());
    if (const int rc = WritePortElements(reader, portHandle, fileHeader)) return failure(rc);

    // Date and time come from one reading of the clock.
    const std::time_t now = static_cast<std::time_t>(nlos::WallSeconds());
    std::vector<std::pair<const wchar_t*, std::wstring>> tail;
    if (!m_comment.empty()) tail.push_back({L"comment", m_comment});
    tail.push_back({L"program-name", m_programName});
    tail.push_back({L"program-version", m_programVersion});
    tail.push_back({L"nldm-version", nldm::Widen(NLDM_XML_LIBRARY_VERSION)});
    tail.push_back({L"date", nldm::Widen(nldm::LocalTimeText(now, "%x"))});
    tail.push_back({L"time", nldm::Widen(nldm::LocalTimeText(now, "%X"))});
    for (const auto& [name, text] : tail)
        if (!nldm::AddTextChild(*this, fileHeader, name, text)) return failure(GetLastError());

    // When set, the reader information subtree is placed between the header and the memory arrays.
    if (m_readerInfo) {
        if (const int rc = SerializeReaderInfo(reader, root)) return failure(rc);
    }
    if (const int rc = reader->SerializeOut(this, root)) return failure(rc);
    // Reached only with the whole tree built; its result, including open and write errors, is the
    // method's result.
    return nldm::SaveDocument(*this, fileName);
}

int NLDM_XMLReaderConfigFile::SerializeIn(NLDM_DataBase* reader, const char* fileName) {
    if (!reader || !fileName) return SetLastError(NLDM_ERR_NULL_POINTER);
    nldm::DocumentHead head;
    // The type and version that were read are kept even when the head check fails, so a caller can
    // show what the file claimed.
    const int headResult = nldm::ReadDocumentHead(*this, fileName, kDocumentType, kDocumentVersion, head);
    m_documentType = head.type;
    m_documentVersion = head.version;
    if (headResult) return headResult;
    // Unlike the failure lambda in SerializeOut, this one also records the code as the last error.
    auto failure = [this](int code) {
        DeleteTree();
        return SetLastError(code);
    };

    const NLDM_XMLElement* family = nldm::FindAndHang(*this, head.fileHeader, L"reader-family");
    if (!family) return failure(GetLastError());
    // A family text longer than four characters is refused before the comparison; otherwise it
    // must equal the reader's family code exactly.
    if (family->text.size() > kMaxFamilyChars || family->text != nldm::Widen(reader->GetFamilyCode()))
        return failure(NLDM_ERR_XML_READER_FAMILY);

    // The arrays are laid out for the type the file names; they are read
    // only into a reader of that type. A file without a type names type 0.
    long long type = 0;
    const NLDM_XMLElement* typeElement = nldm::FindAndHang(*this, head.fileHeader, L"reader-type");
    // A type element that does not scan as a number in range counts as a wrong type. With no
    // element, type stays 0, so such a file fits only a reader of type 0.
    if (typeElement && !NumberOf(typeElement, 0, UINT32_MAX, type)) return failure(NLDM_ERR_WRONG_READER_TYPE);
    if (type != static_cast<long long>(reader->GetReaderType())) return failure(NLDM_ERR_WRONG_READER_TYPE);

    // Taken over only once the arrays are read.
    long long busAddress = 0;
    const NLDM_XMLElement* busElement = nldm::FindAndHang(*this, head.fileHeader, L"bus-address");
    // A malformed or out-of-range bus address, such as 300, is ignored instead of failing the
    // read.
    const bool hasBusAddress = busElement && NumberOf(busElement, 0, 255, busAddress);
    const NLDM_XMLElement* frameElement = nldm::FindAndHang(*this, head.fileHeader, L"protocol-frame-support");

    const std::pair<const wchar_t*, std::wstring*> texts[] = {
        {L"host-address", &m_hostAddress},
        {L"port-number", &m_portNumber},
        {L"communication-mode", &m_communicationMode},
        {L"comment", &m_comment},
    };
    // These members change even if the arrays fail to read later; an element the file lacks leaves
    // its member as it was.
    for (const auto& [name, member] : texts)
        if (const NLDM_XMLElement* element = nldm::FindAndHang(*this, head.fileHeader, name)) *member = element->text;

    // The reader object reads both arrays or, on a failure, neither.
    const int rc = reader->SerializeIn(this, head.root);
    // The frame text is read before DeleteTree frees the element; after that, frameElement serves
    // only as a flag of presence.
    const int frame = frameElement && frameElement->text == L"advanced" ? NLDM_FRAME_ADVANCED : NLDM_FRAME_STANDARD;
    DeleteTree();
    // The reader's own error is returned unchanged, and the bus address and frame support stay as
    // they were.
    if (rc) return rc;
    if (hasBusAddress) reader->SetBusAddress(static_cast<unsigned char>(busAddress));
    if (frameElement) reader->SetProtocolFrameSupport(frame);
    return SetLastError(0);
}
