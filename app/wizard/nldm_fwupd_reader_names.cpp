/*
 * Names a reader from its information record. IdentifyReaderType looks its type up in the master
 * database and falls back to a fixed switch, and FirmwareVersionText formats version bytes through
 * Version.
 */
#include "app/wizard/nldm_fwupd_reader_names.h"

#include <cstdio>

#include "datamodel/masterdb/nlrd_master_database.h"
#include "datamodel/nldm_reader_types.h"

namespace {

// Firmware functions (mode 0x04) of a DX26.19-X: first byte 2 marks it;
// bit 0 of the second byte marks the DXA variant.
constexpr unsigned char kDx26Functions = 2;
// Positions in the information record.
constexpr int kRfcVersionAt = 0;
constexpr int kAccVersionAt = 20;

// Prints three consecutive bytes from at in decimal; for example, bytes 2, 1, 7 give 2.1.7.
std::string Version(const NLDM_ReaderInfoRecord& info, int at) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", info.data[at], info.data[at + 1], info.data[at + 2]);
    return text;
}

}  // namespace

FwUpdReaderNames IdentifyReaderType(const NLRD_XmlParser_ReaderMasterDatabase& database,
                                    const NLDM_ReaderInfoRecord& info) {
    const unsigned type = info.GetReaderType();
    // Entries are searched in the order of the database's map.
    for (const auto& [number, entry] : database.ReaderEntries())
        if (entry && entry->typeNumber == static_cast<int>(type))
            return {entry->name, std::string("VEXA ") + entry->family, true};

    // Reached only when no database entry has this type number.
    switch (type) {
    case NLDM_RT_ARL_K10: return {"VX ARL.K10", "VEXA HF Function Unit", true};
    case NLDM_RT_ARL_K20: return {"VX ARL.K20", "VEXA UHF Function Unit", true};
    case NLDM_RT_ARL_P31: return {"VX ARL.P31", "VEXA arcline", true};
    case NLDM_RT_DX26_19_X: {
        // The DX26.19-X is named only when its firmware-functions section is valid and its first
        // byte is kDx26Functions; otherwise the case breaks to the unknown names with known false.
        const int at = NLDM_FindReaderInfoSection(NLDM_RDINFO_FIRMWARE_FUNCTIONS)->pos;
        if (info.IsValid(NLDM_RDINFO_FIRMWARE_FUNCTIONS) && info.data[at] == kDx26Functions)
            return {(info.data[at + 1] & 0x01) ? "VX DXA26.19-X" : "VX DX26.19-X", "VEXA stoneline", true};
        break;
    }
    default: break;
    }
    return {"Unknown Reader", "VEXA ?", false};
}

std::string FirmwareVersionText(const NLDM_ReaderInfoRecord& info) {
    const unsigned type = info.GetReaderType();
    // These two types carry an ACC version at byte 20 as well as the RFC version at byte 0.
    if (type == NLDM_RT_ARL_W620_1 || type == NLDM_RT_ARL_W930)
        return "RFC:" + Version(info, kRfcVersionAt) + "; ACC:" + Version(info, kAccVersionAt);
    return Version(info, kRfcVersionAt);
}
