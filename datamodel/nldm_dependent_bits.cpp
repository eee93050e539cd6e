// Summary bits of the reader configuration. Some reader types keep a bit that
// tells whether any of a group of configuration bits is set; when one of the
// group is written through the bool, byte or number setters, the summary bit
// is recomputed in the same memory (3 or 4).
#include <algorithm>
#include <initializer_list>

#include "datamodel/nldm_database.h"
#include "datamodel/nldm_reader_types.h"

namespace {

enum class Effect {
    AnyTransponderBit,  // bit 7 of byte 0 of block 11 := any of bits 0, 1, 2, 4, 5 of byte 1
    CopyBit2,           // bit 7 of byte 1 of block 11 := bit 2 of byte 2
    AnyOfBits3To6,      // bit 7 of byte 1 of block 15 := any of bits 3 to 6 of that byte
    ClearOnBits0To2,    // bit 7 of byte 1 of block 15 := 0 when any of bits 0 to 2 is set
};

// The trigger is the field just written (block, byte, lowest bit, bit count;
// always one byte); the rule applies to the reader types listed for the
// memory written.
struct Rule {
    int block, byte, bit, bits;
    Effect effect;
    std::vector<std::uint32_t> eepromTypes;
    std::vector<std::uint32_t> ramTypes;
};

std::vector<std::uint32_t> Types(std::initializer_list<std::uint32_t> types) { return types; }

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = [] {
        const auto bit0 = Types({NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1, NLDM_RT_ARL_H40, NLDM_RT_ARL_W510,
                                 NLDM_RT_ARL_W930, NLDM_RT_GWS_X61, NLDM_RT_ARL_ANT_W6_19_K1, NLDM_RT_ARL_ANT_W6_19_K2,
                                 NLDM_RT_W350N_K3, NLDM_RT_W350N_POE, NLDM_RT_GWS_X52});
        const auto bit1 = Types({NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1, NLDM_RT_SFD35, NLDM_RT_ARL_W510,
                                 NLDM_RT_ARL_W930, NLDM_RT_GWS_X61, NLDM_RT_ARL_ANT_W6_19_K1, NLDM_RT_ARL_ANT_W6_19_K2,
                                 NLDM_RT_W350N_K3, NLDM_RT_W350N_POE, NLDM_RT_GWS_X52});
        const auto bit2 = Types({NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1});
        const auto bit4Eeprom =
            Types({NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1, NLDM_RT_ARL_W410, NLDM_RT_ARL_E82, NLDM_RT_ARL_H23,
                   NLDM_RT_ARL_H40, NLDM_RT_ARL_W510, NLDM_RT_ARL_W930, NLDM_RT_GWS_X61, NLDM_RT_ARL_ANT_W6_19_K1,
                   NLDM_RT_ARL_ANT_W6_19_K2, NLDM_RT_W350N_K3, NLDM_RT_W350N_POE, NLDM_RT_GWS_X52});
        const auto bit4Ram = Types({NLDM_RT_ARL_W620_2, NLDM_RT_ARL_W620_1, NLDM_RT_ARL_W410, NLDM_RT_ARL_E82,
                                    NLDM_RT_ARL_H23, NLDM_RT_ARL_H40, NLDM_RT_ARL_W930, NLDM_RT_GWS_X61});
        const auto bit5 = Types({NLDM_RT_ARL_W620_2});
        const auto w930 = Types({NLDM_RT_ARL_W930});
        return std::vector<Rule>{
            {11, 1, 0, 1, Effect::AnyTransponderBit, bit0, bit0},
            {11, 1, 1, 1, Effect::AnyTransponderBit, bit1, bit1},
            {11, 1, 2, 1, Effect::AnyTransponderBit, bit2, bit2},
            {11, 1, 4, 1, Effect::AnyTransponderBit, bit4Eeprom, bit4Ram},
            {11, 1, 5, 1, Effect::AnyTransponderBit, bit5, bit5},
            {11, 2, 2, 1, Effect::CopyBit2, w930, w930},
            {15, 1, 3, 4, Effect::AnyOfBits3To6, w930, w930},
            {15, 1, 0, 3, Effect::ClearOnBits0To2, w930, w930},
        };
    }();
    return rules;
}

bool Contains(const std::vector<std::uint32_t>& types, std::uint32_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

void NLDM_DataBase::ApplyDependentBits(const Value& v) {
    if (v.memId != NLDM_MEM_READER_EEPROM_PARA && v.memId != NLDM_MEM_READER_RAM_PARA) {
        return;
    }
    const NLDM_AccessConstant& c = v.c;
    const auto rule = std::find_if(Rules().begin(), Rules().end(), [&](const Rule& r) {
        return c.BlockNumber == r.block && c.ByteNumber == r.byte && c.NumberOfBytes == 1 && c.BitNumber == r.bit &&
               c.NumberOfBits == r.bits;
    });
    if (rule == Rules().end() ||
        !Contains(v.memId == NLDM_MEM_READER_EEPROM_PARA ? rule->eepromTypes : rule->ramTypes, m_readerType)) {
        return;
    }

    // A one-byte field of the trigger's memory.
    const auto field = [&v](int block, int byte, int bit, int bits) {
        Value f = v;
        f.c.BlockNumber = block;
        f.c.ByteNumber = byte;
        f.c.NumberOfBytes = 1;
        f.c.BitNumber = bit;
        f.c.NumberOfBits = bits;
        f.address = static_cast<long long>(block) * v.blockSize + byte;
        return f;
    };
    const auto bitSet = [&](int block, int byte, int bit) {
        bool on = false;
        return GetBoolValue(field(block, byte, bit, 1), &on) == 0 && on;
    };
    const auto fieldSet = [&](int block, int byte, int bit, int bits) {
        unsigned char value = 0;
        return GetByteValue(field(block, byte, bit, bits), &value) == 0 && value != 0;
    };

    Value target;
    bool value = false;
    switch (rule->effect) {
    case Effect::AnyTransponderBit:
        target = field(11, 0, 7, 1);
        value = bitSet(11, 1, 0) || bitSet(11, 1, 1) || bitSet(11, 1, 2) || bitSet(11, 1, 4) || bitSet(11, 1, 5);
        break;
    case Effect::CopyBit2:
        target = field(11, 1, 7, 1);
        value = bitSet(11, 2, 2);
        break;
    case Effect::AnyOfBits3To6:
        target = field(15, 1, 7, 1);
        value = fieldSet(15, 1, 3, 4);
        break;
    case Effect::ClearOnBits0To2:
        if (!fieldSet(15, 1, 0, 3)) {
            return;
        }
        target = field(15, 1, 7, 1);
        value = false;
        break;
    }
    if (SetBoolValue(target, value) == 1) {
        MarkBlocks(v.memId, c.BlockNumber, c.BlockNumber);
    }
}
