/*
 * Maps reader type codes to model names through one fixed table searched in order.
 * GetNamedReaderTypes lists the codes of that same table, so each code it returns has a name from
 * GetReaderTypeName.
 */
#include "datamodel/nldm_reader_types.h"

namespace {

// One row of the name table; name points to a string literal, so the returned text lasts for the
// whole program.
struct ReaderTypeName {
    unsigned int type;
    const char* name;
};

// Enum codes without a row here have no name and are not listed. These include NLDM_RT_ARL_E65,
// NLDM_RT_ARL_E64 and the alias codes 47 and 95. A new reader type needs a row to be named or
// listed.
constexpr ReaderTypeName kReaderTypeNames[] = {
    {NLDM_RT_ARL_K10, "VX ARL.K10"},
    {NLDM_RT_ARL_K20, "VX ARL.K20"},
    {NLDM_RT_ARL_ANT_GPC, "VX ARL.ANT.GPC"},
    {NLDM_RT_ARL_ANT_LED, "VX ARL.ANT.LED"},
    {NLDM_RT_ARL_ANT_UPC, "VX ARL.ANT.UPC"},
    {NLDM_RT_DX26_19_X, "VX DX26.19-X"},
    {NLDM_RT_ARL_P30, "VX ARL.P30"},
    {NLDM_RT_ARL_P31, "VX ARL.P31"},
    {NLDM_RT_ARL_P32, "VX ARL.P32"},
    {NLDM_RT_ARL_W620_2, "VX ARL.W620-2"},
    {NLDM_RT_ARL_W620_1, "VX ARL.W620-1"},
    {NLDM_RT_ARL_W410, "VX ARL.W410"},
    {NLDM_RT_OEM1, "VX OEM1"},
    {NLDM_RT_ARL_E30, "VX ARL.E30"},
    {NLDM_RT_ARL_E82, "VX ARL.E82"},
    {NLDM_RT_ARL_H21, "VX ARL.H21"},
    {NLDM_RT_ARL_H21_X, "VX ARL.H21-X"},
    {NLDM_RT_ARL_H23, "VX ARL.H23"},
    {NLDM_RT_ARL_H22, "VX ARL.H22"},
    {NLDM_RT_ARL_H40, "VX ARL.H40"},
    {NLDM_RT_ARL_E71, "VX ARL.E71"},
    {NLDM_RT_ARL_E72, "VX ARL.E72"},
    {NLDM_RT_ARL_E71_X, "VX ARL.E71-X"},
    {NLDM_RT_SFD_P30, "VX SFD.P30"},
    {NLDM_RT_SFD_20, "VX SFD.20"},
    {NLDM_RT_SFD26_X, "VX SFD26.xx-X"},
    {NLDM_RT_SFD26, "VX SFD26.xx"},
    {NLDM_RT_SFD35, "VX SFD35.xx"},
    {NLDM_RT_SFD28, "VX SFD28.xx"},
    {NLDM_RT_SFD17, "VX SFD17.xx"},
    {NLDM_RT_SFD29, "VX SFD29.xx"},
    {NLDM_RT_ARL_W510, "VX ARL.W510"},
    {NLDM_RT_ARL_W930, "VX ARL.W930"},
    {NLDM_RT_GWS35, "VX GWS35.xx"},
    {NLDM_RT_GWS_X61, "VX GWS.X61"},
    {NLDM_RT_SFD31, "VX SFD31.xx"},
    {NLDM_RT_SFD38, "VX SFD38.xx"},
    {NLDM_RT_SFD83, "VX SFD83"},
    {NLDM_RT_SFD81, "VX SFD81"},
    {NLDM_RT_SFD17X, "VX SFD17x"},
    {NLDM_RT_QDS_C1, "VX QDS.C1"},
    {NLDM_RT_QDS_C2, "VX QDS.C2"},
    {NLDM_RT_ARL_ANT_W6_19_K1, "VX ARL.ANT.W6/19-K1"},
    {NLDM_RT_ARL_ANT_W6_19_K2, "VX ARL.ANT.W6/19-K2"},
    {NLDM_RT_PALMO_COMPACT, "VX Palmo compact"},
    {NLDM_RT_RUNA_PLUS, "VX Runa+"},
    {NLDM_RT_RUNA_SMART, "VX Runa Smart"},
    {NLDM_RT_W740_1, "VX W740-1"},
    {NLDM_RT_W350N_K3, "VX W350n-K3"},
    {NLDM_RT_PALMO_COMPACT_VK, "VX Palmo compact vK"},
    {NLDM_RT_RUNA_SMART_HF_BLE, "VX Runa Smart HF-BLE"},
    {NLDM_RT_W350N_POE, "VX W350n-PoE"},
    {NLDM_RT_PALMO_COMPACT_GN, "VX Palmo compact gN"},
    {NLDM_RT_RUNA_SMART_2D_HF_BLE, "VX Runa Smart 2D-HF-BLE"},
    {NLDM_RT_GWS_X52, "VX GWS.X52"},
};

}  // namespace

const char* GetReaderTypeName(unsigned int readerType) {
    // Linear search in table order; if a code appeared twice, the earlier row would give its name.
    for (const auto& entry : kReaderTypeNames) {
        if (entry.type == readerType) return entry.name;
    }
    // The result is an empty literal rather than null, so it can be used as text without a check.
    return "";
}

std::vector<unsigned int> GetNamedReaderTypes() {
    std::vector<unsigned int> types;
    for (const auto& entry : kReaderTypeNames) types.push_back(entry.type);
    return types;
}
