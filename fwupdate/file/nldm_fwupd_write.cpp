// Writing a firmware update file from its owner's model: every element on a
// line of its own, in the order the readers ask for them, and the keyed
// checksum over what the file holds.
#include <map>
#include <new>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_numbers.h"
#include "fwupdate/file/nldm_fwupd_parser.h"

namespace {

// Element texts (other than images) a reader takes at most.
constexpr std::size_t kMaxElementText = 511;

// 32-bit values are written as signed decimals, so 0xFFFFFFFF is written as "-1".
std::wstring Signed(std::uint32_t value) { return std::to_wstring(static_cast<std::int32_t>(value)); }

// The base64 text of an image (whole, "=" filled, one line).
std::string EncodeImage(const NLDM_FwUpdItem::Bytes& bytes, std::uint32_t size) {
    const std::size_t length = std::min<std::size_t>(size, bytes.size());
    // Four characters per started group of three bytes, plus one for the terminator. For example,
    // 4096 bytes give 4*1366+1 = 5465; the text is then cut to the length Base64Encode returns.
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    text.resize(
        Base64Encode(bytes.data(), text.data(), static_cast<unsigned>(length), static_cast<unsigned>(text.size())));
    return text;
}

// The reader requirements as a reader gets them back from the written file:
// the checksum must cover exactly those.
NLDM_FwUpdFileInfo AsWritten(const NLDM_FwUpdFileInfo& info) {
    NLDM_FwUpdFileInfo written = info;
    // Unknown port bits are dropped. The port types count as given only while a known bit remains.
    written.portTypes &= kKnownPortBits;
    written.hasPortTypes = info.hasPortTypes && written.portTypes != 0;
    written.hasOptional = info.hasOptional && !info.optionalTexts.empty();
    if (!info.hasReaderRevision) written.readerRevisions.clear();
    // Assemblies are kept only together with revisions, matching the nesting in WriteReader.
    if (!info.hasReaderRevision || !info.hasReaderAssembly) written.readerAssemblies.clear();
    return written;
}

}  // namespace

// Builds the XML tree for one SerializeOut call through the parser and then writes it to the file.
// It holds references to the parser and the owning model and lives only for that call.
class FirmwareFileWriting {
public:
    FirmwareFileWriting(FirmwareFileParser& parser, NLDM_FwUpdBase& owner) : m_parser(parser), m_owner(owner) {}

    int Run(const char* path, const char* vendor, const char* rootName, const unsigned char* key, int keyLength) {
        auto& header = m_parser.m_header;
        const auto& kind = m_parser.m_kind;
        // Clearing the header removes anything left from an earlier read or write.
        header.Clear();
        header.documentType = kFirmwareFileDocumentType;
        header.documentVersion = kind.documentVersion;
        if (kind.secondVersion) header.minToolVersion = m_parser.GetToolVersion();

        // A null or empty root name falls back to the kind's default root.
        const std::wstring rootText = nldm::Widen(rootName && *rootName ? rootName : kind.defaultRoot);
        NLDM_XMLElement* root = m_parser.CreateElement(rootText, true, false);
        if (!root) return Fail(m_parser.GetLastError());
        if (m_parser.AddChild(nullptr, NLDM_XMLElementPtr(root)) != 0) return Fail(NLDM_ERR_PARAMETER);
        // Only a negative result of WriteFileHeader counts as a failure.
        if (const int rc = m_parser.WriteFileHeader(root, vendor); rc < 0) return Fail(rc);
        if (const int rc = WriteReader(root); rc != 0) return Fail(rc);
        if (const int rc = WriteControllers(root); rc != 0) return Fail(rc);

        // The checksum over the model as a reader gets it back from the file.
        const int crc = m_parser.ChecksumOf(AsWritten(m_owner.fileInfo));
        if (crc < 0) return Fail(crc);
        // The checksum is computed after every element is in the tree, then continued over the
        // key. It is written into the checksum element that the file header already holds, so that
        // element must exist.
        header.checksum = ContinueChecksum(static_cast<std::uint16_t>(crc), key, keyLength);
        NLDM_XMLElement* checksum = HeaderChecksumElement(root);
        if (!checksum) return Fail(NLDM_ERR_XML_ELEMENT_MISSING);
        m_parser.SetElementText(checksum, Signed(header.checksum));

        if (const int rc = m_parser.OpenDocument(path, "w"); rc != 0) return Fail(rc);
        const int written = m_parser.WriteDocument();
        // The document is closed even when writing failed. A write error is reported in preference
        // to a close error.
        const int closed = m_parser.CloseDocument();
        m_parser.DeleteTree();
        return m_parser.SetLastError(written != 0 ? written : closed);
    }

private:
    // Every failure frees the partly built tree before the code is recorded.
    int Fail(int code) {
        m_parser.DeleteTree();
        return m_parser.SetLastError(code);
    }

    // A new element below parent: a container (line break after its start
    // tag) or a leaf with text (written as an empty element when the text
    // is empty).
    NLDM_XMLElement* Add(NLDM_XMLElement* parent, const wchar_t* name, bool container = false) {
        NLDM_XMLElement* element = m_parser.CreateElement(name, container, false);
        if (element && m_parser.AddChild(parent, NLDM_XMLElementPtr(element)) != 0) return nullptr;
        return element;
    }

    int Leaf(NLDM_XMLElement* parent, const wchar_t* name, const std::wstring& text) {
        NLDM_XMLElement* element = Add(parent, name);
        // If the parser recorded no error, a missing element is reported as out of memory.
        if (!element) return m_parser.GetLastError() ? m_parser.GetLastError() : NLDM_ERR_NO_MORE_MEM;
        return m_parser.SetElementText(element, text);
    }

    static int CheckText(const std::string& text, std::size_t limit) {
        return text.size() > limit ? NLDM_ERR_STRING_LENGTH : 0;
    }

    int WriteReader(NLDM_XMLElement* root) {
        const NLDM_FwUpdFileInfo& info = m_owner.fileInfo;
        const bool second = m_parser.m_kind.secondVersion;
        NLDM_XMLElement* reader = Add(root, L"reader", true);
        if (!reader) return NLDM_ERR_NO_MORE_MEM;
        // Texts longer than a reader takes are refused before anything is added under reader.
        if (int rc = CheckText(info.readerName, kMaxElementText); rc != 0) return rc;
        if (int rc = Leaf(reader, L"reader-name", nldm::Widen(info.readerName)); rc != 0) return rc;
        if (int rc = Leaf(reader, L"reader-type", Signed(info.readerType)); rc != 0) return rc;
        for (const auto& [code, version] : info.controllerVersions) {
            const std::string_view text = ControllerTextOfCode(code, second);
            // A controller code without a text ends the whole write with a controller-type error.
            if (text.empty()) return NLDM_ERR_XML_CONTROLLER_TYPE;
            // The element name for a version depends on the file kind.
            NLDM_XMLElement* element = Add(reader, m_parser.m_kind.versionElement);
            if (!element) return NLDM_ERR_NO_MORE_MEM;
            m_parser.SetElementText(element, nldm::Widen(FormatVersionValue(version)));
            m_parser.AddAttribute(element, L"controller-type", nldm::Widen(text));
        }
        // The identity fields are reached through member pointers, and each is written only when
        // its flag is set.
        for (const auto& field : kIdentityFields)
            if (info.*field.given)
                if (int rc = Leaf(reader, field.element, Signed(info.*field.value)); rc != 0) return rc;
        // Writes one port-type element for each set bit, in table order.
        if (info.hasPortTypes)
            for (const auto& port : kPortTexts)
                if (info.portTypes & port.bit)
                    if (int rc = Leaf(reader, L"port-type", nldm::Widen(port.text)); rc != 0) return rc;
        if (info.hasFirmwareIdentifier) {
            if (int rc = CheckText(info.firmwareIdentifier, kMaxElementText); rc != 0) return rc;
            if (int rc = Leaf(reader, L"firmware-identifier", nldm::Widen(info.firmwareIdentifier)); rc != 0) return rc;
        }
        if (info.hasOptional)
            for (const auto& text : info.optionalTexts) {
                if (int rc = CheckText(text, kMaxElementText); rc != 0) return rc;
                // An empty one as start and end tag: the finder would take an
                // empty-element tag ahead of the texts before it.
                NLDM_XMLElement* optional = Add(reader, L"optional");
                if (!optional) return NLDM_ERR_NO_MORE_MEM;
                if (!text.empty()) m_parser.SetElementText(optional, nldm::Widen(text));
            }
        // Revisions are written only in second-version files, and assemblies only together with
        // revisions.
        if (second && info.hasReaderRevision) {
            for (std::uint8_t revision : info.readerRevisions)
                if (int rc = Leaf(reader, L"reader-revision", std::to_wstring(revision)); rc != 0) return rc;
            if (info.hasReaderAssembly)
                for (std::uint8_t assembly : info.readerAssemblies)
                    if (int rc = Leaf(reader, L"reader-assembly", std::to_wstring(assembly)); rc != 0) return rc;
        }
        return 0;
    }

    // One controller element per entry of controllerCodes; repeated FPGA,
    // RFC and ACC codes take their items in order, other codes may not
    // repeat.
    int WriteControllers(NLDM_XMLElement* root) {
        // Counts how often each code has appeared so far, so the nth listing of a code takes the
        // nth item of that code. For example, [FPGA, FPGA, FPGA] with two FPGA items writes both;
        // the third finds index 2 ≥ count and is skipped.
        std::map<int, std::size_t> occurrences;
        for (int code : m_owner.controllerCodes) {
            const auto [first, last] = m_owner.items.equal_range(code);
            const auto count = static_cast<std::size_t>(std::distance(first, last));
            // Codes that have no item are skipped.
            if (count == 0) continue;
            const bool repeatable = code == NLDM_CTRL_FPGA || code == NLDM_CTRL_RFC || code == NLDM_CTRL_ACC;
            // A code that may not repeat, but has more than one item, fails the write. Listing
            // such a code twice with one item writes it once.
            if (count > 1 && !repeatable) return NLDM_ERR_XML_MEMORY_BANK_TYPE;
            const std::size_t index = occurrences[code]++;
            if (index >= count) continue;
            NLDM_FwUpdItem* item = std::next(first, static_cast<long>(index))->second.get();
            if (!item) continue;
            if (const int rc = WriteController(root, code, *item); rc != 0) return rc;
        }
        return 0;
    }

    int WriteController(NLDM_XMLElement* root, int code, NLDM_FwUpdItem& item) {
        if (int rc = CheckText(item.firmwareVersion, kMaxFirmwareVersionLength); rc != 0) return rc;
        if (int rc = CheckText(item.firmwareFileName, kMaxFirmwareFileNameLength); rc != 0) return rc;
        // The lengths are checked before the element is created, so a text that is too long adds
        // nothing to the tree.
        NLDM_XMLElement* controller = Add(root, L"controller", true);
        if (!controller) return NLDM_ERR_NO_MORE_MEM;
        // Each step runs only while rc is 0, and the element order is fixed: type, sub-type, bank,
        // resets, file, version, optional info, checksum, then the data.
        int rc = Leaf(controller, L"controller-type", std::to_wstring(code));
        if (rc == 0) rc = Leaf(controller, L"controller-sub-type", Signed(item.controllerSubType));
        if (rc == 0 && item.bankNumberGiven) rc = Leaf(controller, L"bank-number", Signed(item.bankNumber));
        if (rc == 0) rc = Leaf(controller, L"acc-reset", item.accReset ? L"1" : L"0");
        if (rc == 0) rc = Leaf(controller, L"rfc-reset", item.rfcReset ? L"1" : L"0");
        if (rc == 0) rc = Leaf(controller, L"firmware-file", nldm::Widen(item.firmwareFileName));
        if (rc == 0) rc = Leaf(controller, L"firmware-version", nldm::Widen(item.firmwareVersion));
        if (rc == 0 && item.optionalInfoGiven) rc = WriteOptionalInfo(controller, item);
        if (rc == 0) rc = Leaf(controller, L"checksum", Signed(item.checksum));
        if (rc != 0) return rc;
        try {
            if (!item.partitioned) {
                const std::string text = EncodeImage(item.data, item.dataSize);
                // As a side effect, the item's dataLength becomes the length of the written base64
                // text.
                item.dataLength = static_cast<std::uint32_t>(text.size());
                rc = Leaf(controller, L"data-length", std::to_wstring(item.dataLength));
                return rc == 0 ? Leaf(controller, L"data", nldm::Widen(text)) : rc;
            }
            // A partitioned item writes empty data of length 0 and then one partition element per
            // entry of partitionData, stopping at the first error.
            item.dataLength = 0;
            rc = Leaf(controller, L"data-length", L"0");
            if (rc == 0) rc = Leaf(controller, L"data", L"");
            for (auto& [number, bytes] : item.partitionData) {
                if (rc != 0) break;
                rc = WritePartition(controller, item, number, bytes);
            }
        } catch (const std::bad_alloc&) {
            // Encoding and widening the image text may allocate large strings, so an allocation
            // failure becomes an error code.
            return NLDM_ERR_NO_MORE_MEM;
        }
        return rc;
    }

    int WriteOptionalInfo(NLDM_XMLElement* controller, const NLDM_FwUpdItem& item) {
        NLDM_XMLElement* info = Add(controller, L"optional-info", true);
        if (!info) return NLDM_ERR_NO_MORE_MEM;
        int rc = Leaf(info, L"manufacturer-id", std::to_wstring(item.manufacturerId));
        if (rc == 0) rc = Leaf(info, L"chip-type-id", std::to_wstring(item.chipTypeId));
        if (rc == 0) rc = Verified(info, L"revision-code", item.revisionCode, item.verifyRevisionCode);
        if (rc == 0) rc = Verified(info, L"flashsize", item.flashSize, item.verifyFlashSize);
        return rc;
    }

    int Verified(NLDM_XMLElement* info, const wchar_t* name, std::uint32_t value, bool verify) {
        if (int rc = Leaf(info, name, std::to_wstring(value)); rc != 0) return rc;
        // The leaf just added is the last child of info, and the verify attribute goes on it.
        return m_parser.AddAttribute(info->children.back().get(), L"verify", verify ? L"1" : L"0");
    }

    int WritePartition(NLDM_XMLElement* controller, NLDM_FwUpdItem& item, unsigned number,
                       const NLDM_FwUpdItem::Bytes& bytes) {
        NLDM_XMLElement* partition = Add(controller, L"partition", true);
        if (!partition) return NLDM_ERR_NO_MORE_MEM;
        m_parser.AddAttribute(partition, L"no", std::to_wstring(number));
        const auto size = item.partitionDataSize.find(number);
        const std::string text = EncodeImage(
            bytes, size == item.partitionDataSize.end() ? static_cast<std::uint32_t>(bytes.size()) : size->second);
        item.partitionDataLength[number] = static_cast<std::uint32_t>(text.size());
        int rc = Leaf(partition, L"checksum", Signed(item.partitionChecksum[number]));
        if (rc == 0) rc = Leaf(partition, L"data-length", std::to_wstring(text.size()));
        if (rc == 0) rc = Leaf(partition, L"data", nldm::Widen(text));
        return rc;
    }

    // The checksum element of the file header written below root.
    static NLDM_XMLElement* HeaderChecksumElement(NLDM_XMLElement* root) {
        // Looks only at root's direct children and then at the file header's fields, and returns
        // the first checksum found.
        for (const auto& section : root->children)
            if (section->name == L"file-header")
                for (const auto& field : section->children)
                    if (field->name == L"checksum") return field.get();
        return nullptr;
    }

    FirmwareFileParser& m_parser;
    NLDM_FwUpdBase& m_owner;
};

int FirmwareFileParser::SerializeOut(const char* path, const char* vendor, const char* rootName,
                                     const unsigned char* key, int keyLength) {
    // A null or empty path is refused before the error detail or the mode is touched.
    if (!path || !*path) return SetLastError(NLDM_ERR_STRING_LENGTH);
    m_errorDetail.clear();
    m_writerMode = true;
    FirmwareFileWriting writing(*this, *m_owner);
    const int rc = writing.Run(path, vendor, rootName, key, keyLength);
    // Writer mode holds only for this run and is cleared whatever the run returns.
    m_writerMode = false;
    return rc;
}
