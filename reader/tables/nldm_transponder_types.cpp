// Names of the transponder type codes.
#include "reader/nldm_arl_reader.h"

namespace {

// Maps a transponder type code to its display name by a linear search of a fixed table.
struct TransponderType {
    unsigned char code;
    const char* name;
};

constexpr TransponderType kTransponderTypes[] = {
    {0x00, "NXP I-Code1"},
    {0x01, "Texas Instruments Tag-it HF"},
    {0x03, "ISO 15693"},
    {0x04, "ISO 14443-A"},
    {0x05, "ISO 14443-B"},
    {0x08, "Jewel"},
    {0x09, "ISO 18000-3M3"},
    {0x0A, "STMicroelectronics SR176"},
    {0x0B, "STMicroelectronics SRIxx"},
    {0x0C, "Microchip MCRFxxx"},
    {0x0D, "Sony FeliCa"},
    {0x10, "Innovatron (ISO 14443B')"},
    {0x11, "ASK CTx"},
    {0x7F, "Generic Tag"},
    {0x83, "EM4222"},
    {0x84, "UHF / RAIN RFID"},
    {0xC2, "Barcode"},
};

}  // namespace

const char* NLDM_ARLReader::GetTransponderTypeName(int code) {
    // Only the low byte is compared, so code 0x184 finds the entry for 0x84. A code not in the
    // table gets an empty string, never null.
    const auto low = static_cast<unsigned char>(code & 0xFF);
    for (const auto& type : kTransponderTypes) {
        if (type.code == low) return type.name;
    }
    return "";
}
