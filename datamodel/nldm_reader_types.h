// Reader type codes and the model names that messages use for them.
#pragma once

#include <vector>

enum : unsigned int {
    NLDM_RT_ARL_K10 = 11,
    NLDM_RT_ARL_K20 = 12,
    NLDM_RT_ARL_ANT_GPC = 13,
    NLDM_RT_ARL_ANT_LED = 14,
    NLDM_RT_ARL_ANT_UPC = 15,
    NLDM_RT_DX26_19_X = 20,
    NLDM_RT_ARL_P30 = 31,
    NLDM_RT_ARL_P31 = 32,
    NLDM_RT_ARL_P32 = 33,
    NLDM_RT_ARL_W620_2 = 43,
    NLDM_RT_ARL_W620_1 = 44,
    NLDM_RT_ARL_W410 = 45,
    NLDM_RT_OEM1 = 46,
    NLDM_RT_ARL_E30 = 50,
    NLDM_RT_ARL_E65 = 51,
    NLDM_RT_ARL_E64 = 52,
    NLDM_RT_ARL_E82 = 54,
    NLDM_RT_ARL_H21 = 60,
    NLDM_RT_ARL_H21_X = 61,
    NLDM_RT_ARL_H23 = 62,
    NLDM_RT_ARL_H22 = 63,
    NLDM_RT_ARL_H40 = 64,
    NLDM_RT_ARL_E71 = 76,
    NLDM_RT_ARL_E72 = 77,
    NLDM_RT_ARL_E71_X = 78,
    NLDM_RT_SFD_P30 = 80,
    NLDM_RT_SFD_20 = 81,
    NLDM_RT_SFD26_X = 82,
    NLDM_RT_SFD26 = 83,
    NLDM_RT_SFD35 = 84,
    NLDM_RT_SFD28 = 85,
    NLDM_RT_SFD17 = 86,
    NLDM_RT_SFD29 = 89,
    NLDM_RT_ARL_W510 = 91,
    NLDM_RT_ARL_W930 = 94,
    NLDM_RT_GWS35 = 100,
    NLDM_RT_GWS_X61 = 101,
    NLDM_RT_SFD31 = 111,
    NLDM_RT_SFD38 = 113,
    NLDM_RT_SFD83 = 114,
    NLDM_RT_SFD81 = 115,
    NLDM_RT_SFD17X = 116,
    NLDM_RT_QDS_C1 = 120,
    NLDM_RT_QDS_C2 = 121,
    NLDM_RT_ARL_ANT_W6_19_K1 = 130,
    NLDM_RT_ARL_ANT_W6_19_K2 = 131,
    NLDM_RT_PALMO_COMPACT = 140,
    NLDM_RT_RUNA_PLUS = 141,
    NLDM_RT_RUNA_SMART = 142,
    NLDM_RT_W740_1 = 303,
    NLDM_RT_W350N_K3 = 351,
    NLDM_RT_PALMO_COMPACT_VK = 396,
    NLDM_RT_RUNA_SMART_HF_BLE = 398,
    NLDM_RT_W350N_POE = 607,
    NLDM_RT_PALMO_COMPACT_GN = 652,
    NLDM_RT_RUNA_SMART_2D_HF_BLE = 654,
    NLDM_RT_GWS_X52 = 863,
};

// Codes that occur only as base types (NLDM_ARLReader::GetBaseReaderType):
// the types folded onto them share their reader-information handling.
enum : unsigned int {
    NLDM_RT_ALIAS_W740 = 47,   // of 303
    NLDM_RT_ALIAS_W350N = 95,  // of 351, 607 and 863
};

// The model name of readerType, "" for a code without a name. The text is
// static.
const char* GetReaderTypeName(unsigned int readerType);

// Every reader type with a name, in the order of the name table.
std::vector<unsigned int> GetNamedReaderTypes();
