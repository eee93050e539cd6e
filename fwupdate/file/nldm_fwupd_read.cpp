// The full read of a firmware update file into its owner's model.
//
// Every element is found with the level finder's "next" search, so the
// children of an element must stand in the order they are asked for here;
// elements of other names are passed over. Each element found is hung into
// the reader's tree, which is freed when the read ends.
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_numbers.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "platform/os/large_buffer.h"

namespace {

// Nesting levels of the elements.
constexpr int kRootLevel = 0;
constexpr int kSectionLevel = 1;  // file-header, reader, controller
constexpr int kFieldLevel = 2;    // their children
constexpr int kInnerLevel = 3;    // children of optional-info and partition

// Element texts (other than images) longer than this are refused.
constexpr std::size_t kMaxElementText = 511;

std::uint32_t PortBit(const std::string& text) {
    for (const auto& port : kPortTexts)
        if (text == port.text) return port.bit;
    return 0;
}

// Decodes base64 text into bytes. The room holds every whole group of four
// characters the text can have and a last partial one (fill and line
// breaks counted as characters), so the decoder never stops short.
// Bytes a base64 text gives when every character but the fill at its end
// is of the alphabet. Each further character outside the alphabet makes the
// text give fewer, except for a lone one where the count of alphabet
// characters leaves one over (4n + 1 characters give what 4n give).
std::size_t CleanDecodedSize(std::string_view text) {
    std::size_t characters = text.size();
    while (characters > 0 && text[characters - 1] == '=') --characters;
    const std::size_t rest = characters % 4;
    return characters / 4 * 3 + (rest >= 2 ? rest - 1 : 0);
}

void DecodeImage(std::string_view text, NLDM_FwUpdItem::Bytes& bytes, std::uint32_t& size) {
    const std::size_t room = std::max<std::size_t>(text.size() / 4 * 3 + 3, 4);
    bytes.clear();
    nlos::ReserveLarge(bytes, room);
    bytes.resize(room);
    size = Base64Decode(text.data(), bytes.data(), static_cast<unsigned>(text.size()), static_cast<unsigned>(room));
    bytes.resize(size);
}

}  // namespace

class FirmwareFileReading {
public:
    FirmwareFileReading(FirmwareFileParser& parser, NLDM_FwUpdBase& owner) : m_parser(parser), m_owner(owner) {}

    int Run(const char* vendor, const char* rootName, const unsigned char* key, int keyLength) {
        m_parser.m_writerMode = false;
        m_parser.m_readComplete = false;
        m_parser.DeleteTree();

        const std::wstring rootText = nldm::Widen(rootName && *rootName ? rootName : m_parser.m_kind.defaultRoot);
        NLDM_XMLElement* root = m_parser.FindElement(rootText, kRootLevel, false);
        if (!root) return FailWithSearchError();
        if (m_parser.AddChild(nullptr, NLDM_XMLElementPtr(root)) != 0) return Fail(m_parser.GetLastError());
        if (const int rc = m_parser.ReadFileHeader(root, vendor); rc < 0) {
            m_parser.DeleteTree();
            return m_parser.SetLastError(rc);
        }
        if (const int rc = CheckHeader(); rc != 0) return Fail(rc);
        if (const int rc = ReadReader(root); rc != 0) return rc;

        while (NLDM_XMLElement* controller = Find(root, L"controller", kSectionLevel)) {
            if (const int rc = ReadController(controller); rc != 0) {
                m_owner.ClearItems();
                return rc;
            }
        }
        m_parser.DeleteTree();
        m_parser.m_readComplete = true;
        m_parser.m_documentLoaded = true;
        if (m_parser.m_verifyChecksum) {
            const int crc = m_parser.CalcChecksum();
            if (crc < 0 ||
                ContinueChecksum(static_cast<std::uint16_t>(crc), key, keyLength) != m_parser.m_header.checksum) {
                m_owner.ClearItems();
                return m_parser.SetLastError(crc < 0 ? crc : NLDM_ERR_CHECKSUM);
            }
        }
        return m_parser.SetLastError(0);
    }

private:
    int Fail(int code) {
        m_parser.DeleteTree();
        return m_parser.SetLastError(code);
    }
    int FailWithSearchError() { return Fail(m_parser.GetLastError()); }

    // The next element of name below parent at level, hung into the tree;
    // null when there is none (the search error stays the last error). With
    // inPlace (an image) the text may stay in the document, viewed there.
    NLDM_XMLElement* Find(NLDM_XMLElement* parent, const wchar_t* name, int level,
                          std::string_view* inPlace = nullptr) {
        NLDM_XMLElement* element = inPlace ? m_parser.FindElementInPlace(name, level, true, *inPlace)
                                           : m_parser.FindElement(name, level, true);
        if (element && m_parser.AddChild(parent, NLDM_XMLElementPtr(element)) != 0) return nullptr;
        return element;
    }

    // The element's text as 8-bit characters; false when it is longer than
    // limit.
    static bool TextOf(const NLDM_XMLElement* element, std::string& text, std::size_t limit = kMaxElementText) {
        if (element->text.size() > limit) return false;
        text = nldm::Narrow(element->text);
        return true;
    }

    // Reads the number of a required element into value; 0 or the failure.
    int Required(NLDM_XMLElement* parent, const wchar_t* name, int level, std::uint32_t& value) {
        NLDM_XMLElement* element = Find(parent, name, level);
        if (!element) return FailWithSearchError();
        return Number(element, value);
    }

    // Reads the number of an optional element; given tells whether it was there.
    int Optional(NLDM_XMLElement* parent, const wchar_t* name, std::uint32_t& value, bool& given) {
        NLDM_XMLElement* element = Find(parent, name, kFieldLevel);
        if (!element) return 0;
        given = true;
        return Number(element, value);
    }

    int Number(const NLDM_XMLElement* element, std::uint32_t& value) {
        std::string text;
        if (!TextOf(element, text)) return Fail(NLDM_ERR_STRING_LENGTH);
        value = UnsignedOr(text, value);
        return 0;
    }

    int CheckHeader() {
        const auto& header = m_parser.m_header;
        const auto& kind = m_parser.m_kind;
        if (header.documentType != kFirmwareFileDocumentType) return NLDM_ERR_XML_FILE_TYPE;
        if (kind.exactDocumentVersion ? header.documentVersion != kind.documentVersion
                                      : header.documentVersion < kind.minDocumentVersion)
            return NLDM_ERR_XML_DOC_VERSION;
        if (kind.secondVersion && header.minToolVersion > kUpdateToolVersion) return NLDM_FWUPD_ERR_TOOL_TOO_OLD;
        return 0;
    }

    int ReadReader(NLDM_XMLElement* root) {
        NLDM_FwUpdFileInfo& info = m_owner.fileInfo;
        const bool second = m_parser.m_kind.secondVersion;
        NLDM_XMLElement* reader = Find(root, L"reader", kSectionLevel);
        if (!reader) return FailWithSearchError();

        std::string text;
        if (NLDM_XMLElement* name = Find(reader, L"reader-name", kFieldLevel); name && !TextOf(name, text))
            return Fail(NLDM_ERR_STRING_LENGTH);
        if (const int rc = Required(reader, L"reader-type", kFieldLevel, info.readerType); rc != 0) return rc;

        while (NLDM_XMLElement* version = Find(reader, m_parser.m_kind.versionElement, kFieldLevel)) {
            if (!TextOf(version, text)) return Fail(NLDM_ERR_STRING_LENGTH);
            const int value = ParseVersionValue(text);
            std::string attribute, controller;
            if (const int rc = m_parser.GetAttribute(version, 0, attribute, controller); rc != 0) return Fail(rc);
            const int code = attribute == "controller-type" ? ControllerCodeOfText(controller, second) : 0;
            if (code == 0) return Fail(NLDM_ERR_XML_NO_ATTRIBUTE);
            info.controllerVersions.emplace(code, value);
            info.SetVersionFlag(code);
        }

        for (const auto& field : kIdentityFields)
            if (const int rc = Optional(reader, field.element, info.*field.value, info.*field.given); rc != 0)
                return rc;

        info.portTypes = 0;
        while (NLDM_XMLElement* port = Find(reader, L"port-type", kFieldLevel)) {
            if (!TextOf(port, text)) return Fail(NLDM_ERR_STRING_LENGTH);
            info.portTypes |= PortBit(text);
            info.hasPortTypes = true;
        }
        if (NLDM_XMLElement* identifier = Find(reader, L"firmware-identifier", kFieldLevel)) {
            if (!TextOf(identifier, info.firmwareIdentifier)) return Fail(NLDM_ERR_STRING_LENGTH);
            info.hasFirmwareIdentifier = true;
        }
        while (NLDM_XMLElement* optional = Find(reader, L"optional", kFieldLevel)) {
            if (!TextOf(optional, text)) return Fail(NLDM_ERR_STRING_LENGTH);
            info.optionalTexts.push_back(text);
            info.hasOptional = true;
        }
        if (!second) return 0;
        if (const int rc = ReadBytes(reader, L"reader-revision", info.readerRevisions, info.hasReaderRevision); rc != 0)
            return rc;
        return ReadBytes(reader, L"reader-assembly", info.readerAssemblies, info.hasReaderAssembly);
    }

    // One or more elements of name, each keeping the low 8 bits of its number.
    int ReadBytes(NLDM_XMLElement* reader, const wchar_t* name, std::vector<std::uint8_t>& values, bool& given) {
        while (NLDM_XMLElement* element = Find(reader, name, kFieldLevel)) {
            std::uint32_t value = 0;
            if (const int rc = Number(element, value); rc != 0) return rc;
            values.push_back(static_cast<std::uint8_t>(value));
            given = true;
        }
        return given ? 0 : FailWithSearchError();
    }

    int ReadController(NLDM_XMLElement* controller) {
        std::uint32_t code = 0;
        if (const int rc = Required(controller, L"controller-type", kFieldLevel, code); rc != 0) return rc;
        NLDM_FwUpdItem* item = nullptr;
        try {
            auto made = std::make_unique<NLDM_FwUpdItem>();
            item = made.get();
            m_owner.items.emplace(static_cast<int>(code), std::move(made));
            m_owner.controllerCodes.push_back(static_cast<int>(code));
        } catch (const std::bad_alloc&) {
            return Fail(NLDM_ERR_NO_MORE_MEM);
        }
        item->controllerCode = code;

        std::uint32_t flag = 0;
        if (int rc = Required(controller, L"controller-sub-type", kFieldLevel, item->controllerSubType); rc != 0)
            return rc;
        if (int rc = Optional(controller, L"bank-number", item->bankNumber, item->bankNumberGiven); rc != 0) return rc;
        if (int rc = Required(controller, L"acc-reset", kFieldLevel, flag); rc != 0) return rc;
        item->accReset = flag != 0;
        flag = 0;
        if (int rc = Required(controller, L"rfc-reset", kFieldLevel, flag); rc != 0) return rc;
        item->rfcReset = flag != 0;
        if (NLDM_XMLElement* file = Find(controller, L"firmware-file", kFieldLevel);
            file && !TextOf(file, item->firmwareFileName, kMaxFirmwareFileNameLength))
            return Fail(NLDM_ERR_STRING_LENGTH);
        NLDM_XMLElement* version = Find(controller, L"firmware-version", kFieldLevel);
        if (!version) return FailWithSearchError();
        if (!TextOf(version, item->firmwareVersion, kMaxFirmwareVersionLength)) return Fail(NLDM_ERR_STRING_LENGTH);

        if (NLDM_XMLElement* info = Find(controller, L"optional-info", kFieldLevel)) {
            item->optionalInfoGiven = true;
            if (int rc = Required(info, L"manufacturer-id", kInnerLevel, item->manufacturerId); rc != 0) return rc;
            if (int rc = Required(info, L"chip-type-id", kInnerLevel, item->chipTypeId); rc != 0) return rc;
            if (int rc = Verified(info, L"revision-code", item->revisionCode, item->verifyRevisionCode); rc != 0)
                return rc;
            if (int rc = Verified(info, L"flashsize", item->flashSize, item->verifyFlashSize); rc != 0) return rc;
        }
        if (int rc = Required(controller, L"checksum", kFieldLevel, item->checksum); rc != 0) return rc;
        if (int rc = Required(controller, L"data-length", kFieldLevel, item->dataLength); rc != 0) return rc;

        if (m_parser.m_loadData) {
            std::string_view text;
            NLDM_XMLElement* data = Find(controller, L"data", kFieldLevel, &text);
            if (!data) return FailWithSearchError();
            if (item->dataLength != 0) {
                if (data->text.empty() && text.empty()) return Fail(NLDM_ERR_XML_NO_CONTENT);
                if (const int rc = Decode(data, text, item->data, item->dataSize); rc != 0) return rc;
            }
        }
        return item->dataLength == 0 ? ReadPartitions(controller, *item) : 0;
    }

    // revision-code and flashsize: without an attribute, or with verify="1",
    // the value is taken and is to be checked; any other attribute leaves it
    // 0 and unchecked.
    int Verified(NLDM_XMLElement* info, const wchar_t* name, std::uint32_t& value, bool& verify) {
        NLDM_XMLElement* element = Find(info, name, kInnerLevel);
        if (!element) return FailWithSearchError();
        std::string attribute, setting;
        verify =
            m_parser.GetAttribute(element, 0, attribute, setting) != 0 || (attribute == "verify" && setting == "1");
        return verify ? Number(element, value) : 0;
    }

    int ReadPartitions(NLDM_XMLElement* controller, NLDM_FwUpdItem& item) {
        NLDM_XMLElement* partition = Find(controller, L"partition", kFieldLevel);
        if (!partition) return FailWithSearchError();
        for (; partition; partition = Find(controller, L"partition", kFieldLevel)) {
            std::string attribute, value;
            if (const int rc = m_parser.GetAttribute(partition, 0, attribute, value); rc != 0) return Fail(rc);
            if (attribute != "no") return Fail(NLDM_FWUPD_ERR_PARTITION_MISSING);
            const unsigned number = UnsignedOr(value, 0);
            if (item.partitionChecksum.count(number)) return Fail(NLDM_FWUPD_ERR_PARTITION_TWICE);
            if (int rc = Required(partition, L"checksum", kInnerLevel, item.partitionChecksum[number]); rc != 0)
                return rc;
            if (int rc = Required(partition, L"data-length", kInnerLevel, item.partitionDataLength[number]); rc != 0)
                return rc;
            if (!m_parser.m_loadData) continue;
            std::string_view text;
            NLDM_XMLElement* data = Find(partition, L"data", kInnerLevel, &text);
            if (!data) return FailWithSearchError();
            if (data->text.empty() && text.empty()) return Fail(NLDM_ERR_XML_NO_CONTENT);
            if (const int rc = Decode(data, text, item.partitionData[number], item.partitionDataSize[number]); rc != 0)
                return rc;
        }
        item.partitioned = true;
        return 0;
    }

    // Decodes the image text of data straight into bytes: from the document
    // (entities decoded first where there are any, as for any element text)
    // or from a copy the reader made, which is let go at once (the element
    // stays in the tree until the read ends).
    int Decode(NLDM_XMLElement* data, std::string_view inPlace, NLDM_FwUpdItem::Bytes& bytes, std::uint32_t& size) {
        try {
            if (!data->text.empty()) {
                const std::string text = nldm::Narrow(data->text);
                std::wstring().swap(data->text);
                DecodeImage(text, bytes, size);
            } else {
                DecodeImage(inPlace, bytes, size);
                // An entity brings at least two characters outside the
                // alphabet ("&" and ";"), so only a text that decoded short
                // can hold one; such a text is decoded again from its
                // entity-decoded form. A clean text is not searched at all.
                if (size != CleanDecodedSize(inPlace) && inPlace.find('&') != std::string_view::npos)
                    DecodeImage(nldm::DecodeEntities(inPlace), bytes, size);
            }
        } catch (const std::bad_alloc&) {
            return Fail(NLDM_ERR_NO_MORE_MEM);
        }
        return 0;
    }

    FirmwareFileParser& m_parser;
    NLDM_FwUpdBase& m_owner;
};

int FirmwareFileParser::SerializeIn(const char* path, const char* vendor, const char* rootName,
                                    const unsigned char* key, int keyLength) {
    if (!path || !*path) return SetLastError(NLDM_ERR_STRING_LENGTH);
    m_errorDetail.clear();
    m_header.Clear();
    m_owner->ClearItems();
    m_owner->fileInfo.Clear();
    if (!m_textLoaded) {
        if (const int rc = OpenDocument(path, "r"); rc != 0) return SetLastError(rc);
        const char* loadRoot = rootName && *rootName ? rootName : m_kind.loadRoot;
        if (const int rc = LoadDocument(loadRoot); rc != 0) return SetLastError(rc);
    }
    FirmwareFileReading reading(*this, *m_owner);
    const int rc = reading.Run(vendor, rootName, key, keyLength);
    // All the read needs is taken from the text by now (the images decoded
    // out of it): it is let go at once instead of staying with the parser.
    LoadFromString(std::wstring());
    return rc;
}
