// The "reader-info" subtree of the reader configuration file: the decoded
// reader information, one section per valid mode, laid out by reader type.
//
// Value elements carry a line feed after their start tag (as the file has
// always been written); the in-house reader takes no text from them, and
// nothing reads this subtree back.
#include <cstdarg>
#include <cstdio>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_database.h"
#include "datamodel/nldm_reader_types.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/xml_tree_steps.h"
#include "reader/config/nldm_xml_reader_config_file.h"
#include "reader/records/nldm_reader_info.h"

namespace {

// Room for the longest value text (eleven bytes as "0x.." and blanks).
constexpr std::size_t kValueTextSize = 80;

// Formats into a buffer of kValueTextSize bytes, so vsnprintf cuts any longer result to 79
// characters before it is widened. The format attribute lets the compiler check the arguments
// against the format.
__attribute__((format(printf, 1, 2))) std::wstring Text(const char* format, ...) {
    char text[kValueTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return nldm::Widen(text);
}

// Linear scan of a short list of reader types.
bool IsOneOf(unsigned int type, std::initializer_list<unsigned int> types) {
    for (unsigned int t : types)
        if (t == type) return true;
    return false;
}

// Adds elements until one cannot be created; later adds then do nothing and
// the document's last error tells why.
class InfoTree {
public:
    explicit InfoTree(NLDM_XMLBase& doc) : m_doc(doc) {}

    // Adds a named child below parent, with a type attribute when one is given. After any earlier
    // failure, or with a null parent, it returns null, so every Group and Value below that element
    // is skipped in turn.
    NLDM_XMLElement* Group(NLDM_XMLElement* parent, const wchar_t* name, const wchar_t* type = nullptr) {
        if (!m_ok || !parent) return nullptr;
        NLDM_XMLElement* element = nldm::AddParentChild(m_doc, parent, name);
        if (!element) {
            m_ok = false;
            return nullptr;
        }
        if (type) m_doc.AddAttribute(element, L"type", type);
        return element;
    }
    // lineBreak chooses whether a line feed follows the start tag; only the reader name and the
    // reader type pass false.
    void Value(NLDM_XMLElement* parent, const wchar_t* name, const std::wstring& text, bool lineBreak = true) {
        if (!m_ok || !parent) return;
        if (!nldm::AddTextChild(m_doc, parent, name, text, lineBreak)) m_ok = false;
    }
    bool Ok() const { return m_ok; }

private:
    NLDM_XMLBase& m_doc;
    // Sticky: once false, it stays false for the rest of this tree.
    bool m_ok = true;
};

}  // namespace

int NLDM_XMLReaderConfigFile::SerializeReaderInfo(NLDM_DataBase* reader, NLDM_XMLElement* parent) {
    // Checked before any element is added; this code is returned without SetLastError.
    if (!reader || !parent || !m_readerInfo) return NLDM_ERR_NULL_POINTER;
    const NLDM_ReaderInfoRecord& record = *m_readerInfo;
    const unsigned char* p = record.data;
    const unsigned int type = reader->GetReaderType();
    // Reads two bytes at an offset as one big-endian value, so bytes 0x01 and 0x2C give "0x012C".
    auto pair = [p](int at) { return Text("0x%04X", p[at] * 256 + p[at + 1]); };

    InfoTree tree(*this);
    NLDM_XMLElement* info = tree.Group(parent, L"reader-info");
    tree.Value(info, L"reader-name", nldm::Widen(reader->GetReaderName()), false);
    tree.Value(info, L"reader-type", Text("%u", type), false);

    // Each section depends on its own validity flag in the record and reads fixed offsets in data:
    // RFC from 0 to 12, ACC at 20, USB at 27, FPGA at 31, boot loader at 48.
    if (record.IsValid(NLDM_RDINFO_RFC_FIRMWARE)) {
        NLDM_XMLElement* rfc = tree.Group(info, L"controller", L"RFC");
        tree.Value(rfc, L"firmware-version", Text("%d.%d.%d", p[0], p[1], p[2]));
        tree.Value(rfc, L"hardware-type", Text("0x%02X", p[3]));
        // The H23 type has separate HF and UHF drivers, the UHF one at bytes 11 and 12; every
        // other type has one driver at bytes 5 and 6.
        if (type == NLDM_RT_ARL_H23) {
            tree.Value(rfc, L"hf-transponder-driver", Text("0x%02X%02X", p[5], p[6]));
            tree.Value(rfc, L"uhf-transponder-driver", Text("0x%02X%02X", p[11], p[12]));
        } else {
            tree.Value(rfc, L"transponder-driver", Text("0x%02X%02X", p[5], p[6]));
        }
        // Buffer sizes are big-endian 16-bit values, so bytes 0x04 and 0x00 give 1024.
        tree.Value(rfc, L"rx-buffer-size", Text("%d", p[7] * 256 + p[8]));
        tree.Value(rfc, L"tx-buffer-size", Text("%d", p[9] * 256 + p[10]));
    }
    if (record.IsValid(NLDM_RDINFO_ACC_FIRMWARE)) {
        NLDM_XMLElement* acc = tree.Group(info, L"controller", L"ACC");
        tree.Value(acc, L"firmware-version", Text("%d.%d.%d", p[20], p[21], p[22]));
    }
    if (record.IsValid(NLDM_RDINFO_USB_FIRMWARE)) {
        NLDM_XMLElement* usb = tree.Group(info, L"controller", L"USBC");
        tree.Value(usb, L"firmware-version", Text("%d.%d.%d", p[27], p[28], p[29]));
    }
    if (record.IsValid(NLDM_RDINFO_FPGA_FIRMWARE)) {
        // A valid FPGA flag gives an RFD section for the two SFD26 types, an FPGA section for the
        // W620 and W930 types, and nothing for any other type.
        if (IsOneOf(type, {NLDM_RT_SFD26_X, NLDM_RT_SFD26})) {
            NLDM_XMLElement* rfd = tree.Group(info, L"controller", L"RFD");
            tree.Value(rfd, L"decoder-info",
                       Text("0x%02X 0x%02X 0x%02X 0x%02X 0x%02X", p[31], p[32], p[33], p[34], p[35]));
            tree.Value(rfd, L"self-test", Text("0x%02X", p[36]));
        } else if (IsOneOf(type, {NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1, NLDM_RT_ARL_W930})) {
            NLDM_XMLElement* fpga = tree.Group(info, L"controller", L"FPGA");
            tree.Value(fpga, L"firmware-version", Text("%d.%d.%d", p[31], p[32], p[33]));
        }
    }
    if (record.IsValid(NLDM_RDINFO_BOOTLOADER)) {
        NLDM_XMLElement* boot = tree.Group(info, L"controller", L"BOOT");
        tree.Value(boot, L"firmware-version", Text("%d.%d", p[48], p[49]));
    }
    if (record.IsValid(NLDM_RDINFO_FIRMWARE_FUNCTIONS)) {
        // The group is added for every type once the flag is valid; a type in none of the lists
        // leaves it empty.
        NLDM_XMLElement* firmware = tree.Group(info, L"additional-firmware-info");
        if (IsOneOf(type, {NLDM_RT_SFD_P30, NLDM_RT_SFD_20})) {
            tree.Value(firmware, L"template", Text("0x%02X", p[37]));
            tree.Value(firmware, L"function-list", Text("0x%02X", p[38]));
        } else if (IsOneOf(type, {NLDM_RT_SFD26_X, NLDM_RT_SFD26, NLDM_RT_SFD35, NLDM_RT_SFD28, NLDM_RT_SFD17,
                                  NLDM_RT_SFD29, NLDM_RT_GWS35, NLDM_RT_SFD31, NLDM_RT_SFD38})) {
            tree.Value(firmware, L"template", Text("0x%02X", p[37]));
            tree.Value(firmware, L"function-list", Text("0x%02X 0x%02X 0x%02X", p[38], p[39], p[40]));
            tree.Value(firmware, L"identifier", Text("0x%02X 0x%02X", p[46], p[47]));
        } else if (IsOneOf(type, {NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1, NLDM_RT_ARL_E30, NLDM_RT_ARL_W930})) {
            // The whole section, positions 37 to 47.
            std::wstring identifier;
            // The eleven bytes are joined by single blanks into the wide string itself, so the
            // whole text is not bound by the Text buffer.
            for (int at = 37; at <= 47; ++at) identifier += (at > 37 ? L" " : L"") + Text("0x%02X", p[at]);
            tree.Value(firmware, L"identifier", identifier);
        }
    }
    if (record.IsValid(NLDM_RDINFO_HARDWARE)) {
        NLDM_XMLElement* hardware = tree.Group(info, L"additional-hardware-info");
        if (IsOneOf(type,
                    {NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1, NLDM_RT_ARL_E82, NLDM_RT_ARL_H23, NLDM_RT_ARL_W930})) {
            tree.Value(hardware, L"hw-info", Text("0x%02X%02X", p[126], p[127]));
            tree.Value(hardware, L"ahw-info", Text("0x%02X%02X", p[130], p[131]));
            tree.Value(hardware, L"dhw-info", Text("0x%02X%02X", p[128], p[129]));
            // A zero byte writes no frequency; otherwise only the low two bits count. 0x05 gives
            // 1, EU; 0x06 gives 2, FCC; 0x04 or 0x07 write an empty frequency element.
            if (p[132] != 0) {
                const int band = p[132] & 3;
                tree.Value(hardware, L"frequency", band == 1 ? L"EU" : band == 2 ? L"FCC" : L"");
            }
        }
    }
    if (record.IsValid(NLDM_RDINFO_DEVICE_ID)) {
        NLDM_XMLElement* device = tree.Group(info, L"device-info");
        tree.Value(device, L"device-id", Text("%u", record.GetDeviceID()));
        // Bytes 369 to 372 form a big-endian 32-bit value, so 0x00 0x00 0x12 0x34 gives
        // "0x00001234".
        tree.Value(device, L"customer-id",
                   Text("0x%08X", static_cast<unsigned int>(p[369]) << 24 | static_cast<unsigned int>(p[370]) << 16 |
                                      static_cast<unsigned int>(p[371]) << 8 | p[372]));
        tree.Value(device, L"firmware-version", pair(373));
        if (type == NLDM_RT_ARL_H23) {
            tree.Value(device, L"hf-transponder-driver", pair(375));
            tree.Value(device, L"hf-reader-functions", pair(377));
            tree.Value(device, L"uhf-transponder-driver", pair(379));
            tree.Value(device, L"uhf-reader-functions", pair(381));
        } else {
            tree.Value(device, L"transponder-driver", pair(375));
            tree.Value(device, L"reader-functions", pair(377));
        }
    }
    // After a failed element, the method returns the error the document recorded at that failure;
    // success clears the last error.
    if (!tree.Ok()) return GetLastError();
    return SetLastError(0);
}
