// The profile data array: the reader's EEPROM configuration (memory 3) with a
// mask per block (memory 30) that marks the bits belonging to the profile.
//
// Reading merges only the masked bits of the file into memory 3, so that a
// profile sets some parameters and leaves the others as the reader has them.
// No state byte is set and no dependent bit is recomputed: a byte, a state
// byte among them, changes only where its mask has bits set.
#include <algorithm>
#include <memory>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_convert.h"
#include "datamodel/nldm_data_array.h"
#include "datamodel/nldm_database.h"
#include "datamodel/nldm_xml_reader_profile_file.h"

namespace {

constexpr const wchar_t* kProfileArrayName = L"Reader EEPROM-Parameter";

}  // namespace

int NLDM_DataBase::Serialize(NLDM_XMLReaderProfileFile* file, bool read, const char* fileName) {
    if (!file) return NLDM_ERR_NULL_POINTER;
    return read ? file->SerializeIn(this, fileName) : file->SerializeOut(this, fileName);
}

int NLDM_DataBase::SerializeProfileOut(NLDM_XMLBase* doc, NLDM_XMLElement* parent) {
    if (!parent || !doc) return NLDM_ERR_NULL_POINTER;
    std::unique_ptr<NLDM_XMLElement> array(doc->CreateElement(L"data-array", true, false));
    if (!array) {
        doc->CloseDocument();
        return doc->GetLastError();
    }
    const int count = GetBlockCount(NLDM_MEM_READER_EEPROM_PARA);
    const int size = m_cfgBlockSize;
    const std::vector<unsigned char>& config = *Memory(NLDM_MEM_READER_EEPROM_PARA);
    const std::vector<unsigned char>& masks = *Memory(NLDM_MEM_PROFILE_MASK);
    const long long needed = static_cast<long long>(count) * size;
    if (count <= 0 || size <= 0 || static_cast<long long>(config.size()) < needed ||
        static_cast<long long>(masks.size()) < needed)
        return SetLastError(NLDM_ERR_PARAMETER);

    doc->AddAttribute(array.get(), L"name", kProfileArrayName);
    doc->AddAttribute(array.get(), L"blocks", std::to_wstring(count));
    doc->AddAttribute(array.get(), L"size", std::to_wstring(size));
    NLDM_XMLElement* arrayInTree = array.get();
    doc->AddChild(parent, std::move(array));

    for (int n = 0; n < count; ++n) {
        NLDM_XMLElement* block = doc->CreateElement(nldm::BlockElementName(L"CFG", n), false, true);
        if (!block) {
            doc->CloseDocument();
            return doc->GetLastError();
        }
        const std::size_t first = static_cast<std::size_t>(n) * static_cast<std::size_t>(size);
        std::wstring mask;
        for (int j = 0; j < size; ++j) mask += nldm::HexByte(masks[first + static_cast<std::size_t>(j)]);
        doc->AddAttribute(block, L"mask", mask);
        for (int j = 0; j < size; ++j)
            doc->AddAttribute(block, nldm::ByteAttributeName(j),
                              nldm::HexByte(config[first + static_cast<std::size_t>(j)]));
        doc->AddChild(arrayInTree, NLDM_XMLElementPtr(block));
    }
    return 0;
}

int NLDM_DataBase::SerializeProfileIn(NLDM_XMLBase* doc, NLDM_XMLElement* parent) {
    if (!parent || !doc) return NLDM_ERR_NULL_POINTER;
    // Freed here when its layout is refused, else handed to the tree.
    NLDM_XMLElementPtr found(doc->FindElement(L"data-array", L"name", kProfileArrayName, false, true));
    if (!found) return doc->GetLastError();
    NLDM_XMLElement* array = found.get();

    std::vector<unsigned char>& config = *Memory(NLDM_MEM_READER_EEPROM_PARA);
    std::vector<unsigned char>& masks = *Memory(NLDM_MEM_PROFILE_MASK);
    const long long room = static_cast<long long>(std::min(config.size(), masks.size()));
    const nldm::DataArrayLayout layout = nldm::ReadDataArrayLayout(*doc, array);
    // 64-byte blocks are refused here although a profile of them can be
    // written.
    if (const int rc = nldm::CheckDataArrayLayout(layout, {32, 16, 4}, room)) return SetLastError(rc);
    doc->AddChild(parent, std::move(found));

    // Without a "blocks" or a "size" there is no byte to read.
    const long long blocks = layout.size > 0 ? layout.blocks : 0;
    const int size = static_cast<int>(layout.size);
    std::vector<unsigned char> mask(static_cast<std::size_t>(size));
    std::string name, value;
    for (long long n = 0; n < blocks; ++n) {
        NLDM_XMLElement* block = doc->FindElement(nldm::BlockElementName(L"CFG", n), true, false, false);
        if (!block) {
            // The blocks before stay applied.
            doc->CloseDocument();
            return doc->GetLastError();
        }
        doc->AddChild(array, NLDM_XMLElementPtr(block));

        // The first attribute, whatever its name, is the mask. A mask that
        // is not exactly one block of hex bytes counts as all zero: it
        // changes nothing.
        std::fill(mask.begin(), mask.end(), 0);
        if (doc->GetAttribute(block, 0, name, value) == 0 && HexStrToBytes(value, mask.data(), size) != size)
            std::fill(mask.begin(), mask.end(), 0);
        const std::size_t first = static_cast<std::size_t>(n) * static_cast<std::size_t>(size);
        std::copy(mask.begin(), mask.end(), masks.begin() + static_cast<std::ptrdiff_t>(first));

        for (int j = 0; j < size; ++j) {
            const unsigned char m = mask[static_cast<std::size_t>(j)];
            unsigned char v = 0;
            if (m == 0 || doc->GetAttribute(block, j + 1, name, value) != 0 || name != "b" + std::to_string(j) ||
                !nldm::ByteOfHexValue(value, v))
                continue;
            unsigned char& old = config[first + static_cast<std::size_t>(j)];
            old = static_cast<unsigned char>((old & ~m) | (v & m));
        }
    }
    return 0;
}
