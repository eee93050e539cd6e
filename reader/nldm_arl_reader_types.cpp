// Reader types: model name, configuration geometry and namespace table of
// every reader type the data manager knows.
#include <cstdio>
#include <iterator>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_reader_types.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_protocol_fields.h"

namespace {

// Block size of the configuration memories before a type sets its own.
constexpr int kDefaultBlockSize = 16;
// Block counts of memories 3 and 4 for a type without a row.
constexpr int kUnknownTypeBlockCount = 64;
// The variant name-override map is keyed by type + variant byte x this.
constexpr unsigned int kVariantKeyStep = 0x1000000;

using Filler = void (NLDM_ARLReader::*)();

// Tells SetReaderType what to do with m_namespaceTable. Unchanged leaves it as it is, Cleared
// empties it, and Filled calls the row's filler.
enum class Names { Unchanged, Cleared, Filled };

// One row per known reader type. SetReaderType copies eepromBlocks and ramBlocks into
// SetBlockCount for the EEPROM and RAM parameter memories, and blockSize replaces the default of
// 16.
struct TypeRow {
    unsigned int type;
    const char* name;
    unsigned char transponderOption;
    int eepromBlocks;  // memory 3
    int ramBlocks;     // memory 4
    int blockSize;
    Names names;
    // Called without a null check whenever names is Filled, so every Filled row must carry a
    // filler. Rows marked Unchanged or Cleared carry nullptr.
    Filler filler;
};

// Short aliases keep the rows on one line. Cleared is used by one row only and is spelled out
// there.
constexpr Names U = Names::Unchanged;
constexpr Names F = Names::Filled;

// Searched front to back by FindType, so if a type appeared twice only its first row would ever be
// used. Several types share one filler: E30, E65 and E64 all use InitNamespaceTable_ARL_E30. The
// Palmo compact rows and W740-1 have no RAM blocks and use 64-byte blocks.
constexpr TypeRow kTypes[] = {
    {NLDM_RT_ARL_K10, "VX ARL.K10", 0, 0, 0, 16, U, nullptr},
    {NLDM_RT_ARL_K20, "VX ARL.K20", 0, 0, 0, 16, U, nullptr},
    {NLDM_RT_ARL_ANT_GPC, "VX ARL.ANT.GPC", 0, 2, 2, 16, U, nullptr},
    {NLDM_RT_ARL_ANT_LED, "VX ARL.ANT.LED", 0, 2, 2, 16, U, nullptr},
    {NLDM_RT_ARL_ANT_UPC, "VX ARL.ANT.UPC", 0, 4, 4, 16, U, nullptr},
    {NLDM_RT_DX26_19_X, "VX DX26.19", 0, 0, 0, 16, U, nullptr},
    {NLDM_RT_ARL_P30, "VX ARL.P30", 0, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_P30},
    {NLDM_RT_ARL_P31, "VX ARL.P31", 0, 0, 0, 16, U, nullptr},
    {NLDM_RT_ARL_P32, "VX ARL.P32", 0, 8, 8, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_P30},
    {NLDM_RT_ARL_W620_2, "VX ARL.W620-2", 0, 91, 91, 32, F, &NLDM_ARLReader::InitNamespaceTable_ARL_W620_2},
    {NLDM_RT_ARL_W620_1, "VX ARL.W620-1", 0, 87, 87, 32, F, &NLDM_ARLReader::InitNamespaceTable_ARL_W620_1},
    {NLDM_RT_ARL_W410, "VX ARL.W410", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_W410},
    {NLDM_RT_OEM1, "VX OEM1", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_OEM1},
    {NLDM_RT_ARL_E30, "VX ARL.E30", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_E30},
    {NLDM_RT_ARL_E65, "VX ARL.E65", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_E30},
    {NLDM_RT_ARL_E64, "VX ARL.E64", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_E30},
    {NLDM_RT_ARL_E82, "VX ARL.E82", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_E82},
    {NLDM_RT_ARL_H21, "VX ARL.H21", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_H21},
    {NLDM_RT_ARL_H21_X, "VX ARL.H21-X", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_H21},
    {NLDM_RT_ARL_H23, "VX ARL.H23", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_H23},
    {NLDM_RT_ARL_H22, "VX ARL.H22", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_H22},
    {NLDM_RT_ARL_H40, "VX ARL.H40", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_H40},
    {NLDM_RT_ARL_E71, "VX ARL.E71", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_H21},
    {NLDM_RT_ARL_E72, "VX ARL.E72", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_E72},
    {NLDM_RT_ARL_E71_X, "VX ARL.E71-X", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_H21},
    {NLDM_RT_SFD_P30, "VX SFD.P30", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD_P30},
    {NLDM_RT_SFD_20, "VX SFD.20", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD_P30},
    {NLDM_RT_SFD26_X, "VX SFD26.xx-X", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD26},
    {NLDM_RT_SFD26, "VX SFD26.xx", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD26},
    {NLDM_RT_SFD35, "VX SFD35.xx", 1, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD35},
    {NLDM_RT_SFD28, "VX SFD28.xx", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD28},
    {NLDM_RT_SFD17, "VX SFD17.xx", 1, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD17},
    {NLDM_RT_SFD29, "VX SFD29.xx", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD29},
    {NLDM_RT_ARL_W510, "VX ARL.W510", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_ARL_W510},
    {NLDM_RT_ARL_W930, "VX ARL.W930", 0, 88, 88, 32, F, &NLDM_ARLReader::InitNamespaceTable_ARL_W930},
    {NLDM_RT_GWS35, "VX GWS35.xx", 1, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_GWS35},
    {NLDM_RT_GWS_X61, "VX GWS.X61", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_GWS_X61},
    {NLDM_RT_SFD31, "VX SFD31.xx", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD31},
    {NLDM_RT_SFD38, "VX SFD38.xx", 1, 16, 16, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD38},
    {NLDM_RT_SFD83, "VX SFD83", 1, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD83},
    {NLDM_RT_SFD81, "VX SFD81", 1, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD81},
    {NLDM_RT_SFD17X, "VX SFD17x", 1, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD17x},
    {NLDM_RT_QDS_C1, "VX QDS.C1", 0, 8, 8, 16, F, &NLDM_ARLReader::InitNamespaceTable_SFD_P30},
    {NLDM_RT_QDS_C2, "VX QDS.C2", 0, 0, 0, 16, Names::Cleared, nullptr},
    {NLDM_RT_ARL_ANT_W6_19_K1, "VX ARL.ANT.W6/19-K1", 0, 64, 64, 16, F,
     &NLDM_ARLReader::InitNamespaceTable_ARL_ANT_W6_19_K1},
    {NLDM_RT_ARL_ANT_W6_19_K2, "VX ARL.ANT.W6/19-K2", 0, 64, 64, 16, F,
     &NLDM_ARLReader::InitNamespaceTable_ARL_ANT_W6_19_K2},
    {NLDM_RT_PALMO_COMPACT, "VX Palmo compact", 0, 144, 0, 64, F, &NLDM_ARLReader::InitNamespaceTable_Palmo_compact},
    {NLDM_RT_RUNA_PLUS, "VX Runa+", 0, 0, 0, 16, U, nullptr},
    {NLDM_RT_W740_1, "VX W740-1", 0, 144, 0, 64, F, &NLDM_ARLReader::InitNamespaceTable_W740_1},
    {NLDM_RT_W350N_K3, "VX W350n-K3", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_W350n_K3},
    {NLDM_RT_PALMO_COMPACT_VK, "VX Palmo compact vK", 0, 64, 0, 64, F,
     &NLDM_ARLReader::InitNamespaceTable_Palmo_compact_vK},
    {NLDM_RT_RUNA_SMART_HF_BLE, "VX Runa Smart HF-BLE", 0, 64, 64, 64, F,
     &NLDM_ARLReader::InitNamespaceTable_Runa_Smart_HF_BLE},
    {NLDM_RT_W350N_POE, "VX W350n-PoE", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_W350n_PoE},
    {NLDM_RT_PALMO_COMPACT_GN, "VX Palmo compact gN", 0, 64, 0, 64, F,
     &NLDM_ARLReader::InitNamespaceTable_Palmo_compact},
    {NLDM_RT_RUNA_SMART_2D_HF_BLE, "VX Runa Smart 2D-HF-BLE", 0, 64, 64, 64, F,
     &NLDM_ARLReader::InitNamespaceTable_Runa_Smart_2D_HF_BLE},
    {NLDM_RT_GWS_X52, "VX GWS.X52", 0, 64, 64, 16, F, &NLDM_ARLReader::InitNamespaceTable_GWS_X52},
};
// Pins the row count, so adding or removing a row fails to compile until this count is updated
// too.
static_assert(std::size(kTypes) == 56);

// Linear scan over kTypes. nullptr means the type has no row, which SetReaderType reports as an
// unknown reader type.
const TypeRow* FindType(unsigned int type) {
    for (const auto& row : kTypes) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

}  // namespace

// Maps variants to the base type whose decoding rules they share, and returns every other type
// unchanged. For example, NLDM_RT_GWS_X52 becomes NLDM_RT_ALIAS_W350N. Parse_0x66_Reply uses this
// from the FPGA entry onward.
unsigned int NLDM_ARLReader::GetBaseReaderType(unsigned int type) {
    switch (type) {
    case NLDM_RT_W740_1: return NLDM_RT_ALIAS_W740;
    case NLDM_RT_W350N_K3:
    case NLDM_RT_W350N_POE:
    case NLDM_RT_GWS_X52: return NLDM_RT_ALIAS_W350N;
    case NLDM_RT_RUNA_SMART_HF_BLE:
    case NLDM_RT_RUNA_SMART_2D_HF_BLE: return NLDM_RT_RUNA_SMART;
    default: return type;
    }
}

// The type is sent to the host protocol as the decimal text of the "ReaderType" parameter and
// stored in m_readerType before the lookup. An unknown type is therefore still sent and kept while
// the call returns NLDM_ERR_UNKNOWN_READER_TYPE.
int NLDM_ARLReader::SetReaderType(unsigned int type) {
    // 16 chars hold any 32-bit unsigned value in decimal: at most 10 digits plus the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%u", type);
    nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "ReaderType", text);
    // Set before the lookup, so an unknown type ends with the default block size of 16.
    m_cfgBlockSize = kDefaultBlockSize;
    m_readerType = type;

    const TypeRow* row = FindType(type);
    // Unknown type: the transponder option and the name are cleared, and both configuration
    // memories get 64 blocks. The namespace table is left untouched.
    if (!row) {
        m_transponderOption = 0;
        m_readerName[0] = '\0';
        SetBlockCount(NLDM_MEM_READER_EEPROM_PARA, kUnknownTypeBlockCount);
        SetBlockCount(NLDM_MEM_READER_RAM_PARA, kUnknownTypeBlockCount);
        return SetLastError(NLDM_ERR_UNKNOWN_READER_TYPE);
    }

    m_transponderOption = row->transponderOption;
    const char* defaultName = row->name;
    // Plain types look up their name override by the bare type. Only the W935 variant switches to
    // the variant map.
    const std::map<unsigned int, std::string>* overrides = &m_nameOverrides;
    unsigned int key = type;
    if (type == NLDM_RT_ARL_W930) {
        // Bit 0 of the hardware-type byte of the last 0x65 reply tells the
        // W935 variant; a failing read counts as the plain W930.
        unsigned char hardwareType = 0;
        if (GetData(NLDM_FIELD_SOFT_VERSION_HW_TYPE, &hardwareType) == 0 && (hardwareType & 0x01) != 0) {
            defaultName = "VX ARL.W935";
            overrides = &m_variantNameOverrides;
            // The variant byte moves the key above the bare type. For example, a hardware byte of
            // 0x01 gives type + 0x1000000, and 0x03 gives type + 3 × 0x1000000.
            key = type + hardwareType * kVariantKeyStep;
        }
    }
    // An override found under the key wins over the row's name or the W935 default.
    const auto found = overrides->find(key);
    // A longer name is cut to the room of the model name.
    std::snprintf(m_readerName, sizeof(m_readerName), "%s",
                  found != overrides->end() ? found->second.c_str() : defaultName);

    // These counts replace the ones from any earlier type. Rows with 0 RAM blocks leave the RAM
    // memory without blocks.
    SetBlockCount(NLDM_MEM_READER_EEPROM_PARA, row->eepromBlocks);
    SetBlockCount(NLDM_MEM_READER_RAM_PARA, row->ramBlocks);
    m_cfgBlockSize = row->blockSize;
    // Unchanged rows skip both branches, so they keep the namespace table of the previous type.
    if (row->names == Names::Cleared) {
        m_namespaceTable.clear();
    } else if (row->names == Names::Filled) {
        (this->*row->filler)();
    }
    // Success also clears the last error recorded by an earlier call.
    return SetLastError(0);
}
