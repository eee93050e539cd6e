// Memory images in XML: one memory of the data container as a data array,
// one empty child element per block and one attribute per byte.
//
// The last byte of each block is written as "03" when it holds 0, in every
// memory; reading a configuration memory (3 to 6) sets the state byte of
// every block it reads to 0x03 (read and modified), whatever the file says.
// So a block that was never read from the reader comes back marked as read.
// This is the established form of these files and is kept as it is.
#include <iterator>
#include <memory>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_data_array.h"
#include "datamodel/nldm_database.h"
#include "datamodel/xml/nldm_xml_base.h"

namespace {

// Block sizes that stand for a size of the container rather than a number.
constexpr int kConfigBlockSize = -1;    // the configuration block size
constexpr int kMemory23BlockSize = -2;  // memory 23's own block size

struct DataArrayForm {
    int memId;
    const wchar_t* name;
    int blockSize;
    int firstBlock;  // blocks before it have no element
};

constexpr DataArrayForm kForms[] = {
    {NLDM_MEM_READER_EEPROM_PARA, L"Reader EEPROM-Parameter", kConfigBlockSize, 0},
    {NLDM_MEM_READER_RAM_PARA, L"Reader RAM-Parameter", kConfigBlockSize, 0},
    {NLDM_MEM_ACC_EEPROM_PARA, L"Reader EEPROM-Parameter for ACC", 32, 64},
    {NLDM_MEM_ACC_RAM_PARA, L"Reader RAM-Parameter for ACC", 32, 64},
    {NLDM_MEM_TMP_PROTOCOL_DATA, L"Temporary Protocol Data", 32, 0},
    {NLDM_MEM_TMP_MULTIJOB_DATA, L"Temporary Multijob Protocol Data", 16, 0},
    {NLDM_MEM_TRANSPONDER_SNR, L"Transponder Serial-Number", 16, 0},
    {NLDM_MEM_TRANSPONDER_ID, L"Transponder ID-Number", 16, 0},
    {NLDM_MEM_TRANSPONDER_ACCOUNT, L"Transponder Account", 16, 0},
    {NLDM_MEM_TRANSPONDER_PUBLIC, L"Transponder Public Memory", kMemory23BlockSize, 0},
    // 16 in the file, although their access constants use blocks of 4.
    {NLDM_MEM_TRANSPONDER_SECRET, L"Transponder Secret Memory", 16, 0},
    {NLDM_MEM_TRANSPONDER_CONFIG, L"Transponder Configuration Memory", 16, 0},
    {NLDM_MEM_TRANSPONDER_DATE, L"Transponder Date Memory", 16, 0},
};

const DataArrayForm* FindForm(int memId) {
    for (const DataArrayForm& form : kForms)
        if (form.memId == memId) return &form;
    return nullptr;
}

bool IsConfigMemory(int memId) { return memId >= NLDM_MEM_READER_EEPROM_PARA && memId <= NLDM_MEM_ACC_RAM_PARA; }

const wchar_t* BlockPrefix(int memId) { return IsConfigMemory(memId) ? L"CFG" : L"data"; }

// An element not yet in the tree is freed on every path that does not hand
// it in.
using HeldElement = std::unique_ptr<NLDM_XMLElement>;

// A failed element creation: the document's file is closed and its last
// error is the result.
int CreationFailure(NLDM_XMLBase* doc) {
    doc->CloseDocument();
    return doc->GetLastError();
}

}  // namespace

int NLDM_DataBase::SerializeOut(int memId, NLDM_XMLBase* doc, NLDM_XMLElement* parent) {
    if (!parent || !doc) return NLDM_ERR_NULL_POINTER;
    HeldElement array(doc->CreateElement(L"data-array", true, false));
    if (!array) return CreationFailure(doc);

    const DataArrayForm* form = FindForm(memId);
    if (!form) return SetLastError(NLDM_ERR_PARAMETER);
    const int count = GetBlockCount(memId);
    const int size = form->blockSize == kConfigBlockSize     ? m_cfgBlockSize
                     : form->blockSize == kMemory23BlockSize ? m_mem23BlockSize
                                                             : form->blockSize;
    // Reader types without RAM configuration blocks have no such array.
    if (memId == NLDM_MEM_READER_RAM_PARA && count == 0) return 0;
    const std::vector<unsigned char>& image = *Memory(memId);
    if (count <= 0 || size <= 0 || static_cast<long long>(image.size()) < static_cast<long long>(count) * size)
        return SetLastError(NLDM_ERR_PARAMETER);

    doc->AddAttribute(array.get(), L"name", form->name);
    doc->AddAttribute(array.get(), L"blocks", std::to_wstring(count));
    doc->AddAttribute(array.get(), L"size", std::to_wstring(size));
    NLDM_XMLElement* arrayInTree = array.get();
    doc->AddChild(parent, std::move(array));

    for (int n = form->firstBlock; n < count; ++n) {
        NLDM_XMLElement* block = doc->CreateElement(nldm::BlockElementName(BlockPrefix(memId), n), false, true);
        if (!block) return CreationFailure(doc);
        const unsigned char* bytes = image.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(size);
        for (int j = 0; j < size; ++j) {
            const bool lastByteZero = j == size - 1 && bytes[j] == 0;
            doc->AddAttribute(block, nldm::ByteAttributeName(j), lastByteZero ? L"03" : nldm::HexByte(bytes[j]));
        }
        doc->AddChild(arrayInTree, NLDM_XMLElementPtr(block));
    }
    return 0;
}

int NLDM_DataBase::SerializeIn(int memId, NLDM_XMLBase* doc, NLDM_XMLElement* parent) {
    if (!parent || !doc) return NLDM_ERR_NULL_POINTER;
    const DataArrayForm* form = FindForm(memId);
    if (!form) return SetLastError(NLDM_ERR_PARAMETER);

    HeldElement array(doc->FindElement(L"data-array", L"name", form->name, false, true));
    if (!array) return doc->GetLastError();

    std::vector<unsigned char>& image = *Memory(memId);
    const nldm::DataArrayLayout layout = nldm::ReadDataArrayLayout(*doc, array.get());
    if (const int rc = nldm::CheckDataArrayLayout(layout, {64, 32, 16, 4}, static_cast<long long>(image.size())))
        return SetLastError(rc);

    NLDM_XMLElement* arrayInTree = array.get();
    doc->AddChild(parent, std::move(array));

    // Without a "blocks" or a "size" there is no byte to read.
    const long long blocks = layout.size > 0 ? layout.blocks : 0;
    const int size = static_cast<int>(layout.size);
    std::string name, value;
    for (long long n = 0; n < blocks; ++n) {
        // Sought from the start of the data array each time, so the order
        // of the block elements does not matter.
        NLDM_XMLElement* block = doc->FindElement(nldm::BlockElementName(BlockPrefix(memId), n), true, false, false);
        if (!block) continue;
        doc->AddChild(arrayInTree, NLDM_XMLElementPtr(block));
        unsigned char* bytes = image.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(size);
        for (int j = 0; j < size; ++j) {
            if (doc->GetAttribute(block, j, name, value) != 0 || name != "b" + std::to_string(j)) continue;
            if (j == size - 1 && IsConfigMemory(memId)) {
                bytes[j] = NLDM_CFG_STATE_READ | NLDM_CFG_STATE_MODIFIED;
            } else {
                nldm::ByteOfHexValue(value, bytes[j]);
            }
        }
    }
    return 0;
}
