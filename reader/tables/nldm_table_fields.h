// The data ids of tables 1 and 2 as rows: where each value lies in a
// record, what kind of value it is and which table operations serve it. The
// table operations look a data id up here; an id without a row is one the
// table does not have (-106), a row without the operation's bit is one the
// operation does not serve (-118).
#pragma once

#include <cstdint>

namespace nldm::tables {

// The table operations, one bit each.
enum Member : std::uint32_t {
    kGetHexBlock = 1u << 0,  // hex text of a block
    kGetBlock = 1u << 1,     // bytes of a block
    kGetText = 1u << 2,      // text (string and char*)
    kGetU64 = 1u << 3,
    kGetU32 = 1u << 4,
    kGetArray = 1u << 5,  // byte array
    kGetByte = 1u << 6,
    kGetBool = 1u << 7,
    kSetHexBlock = 1u << 8,
    kSetBlock = 1u << 9,
    kSetHex = 1u << 10,
    kSetU64 = 1u << 11,
    kSetU32 = 1u << 12,
    kSetByte = 1u << 13,
    kSetBool = 1u << 14,
    kSetArray = 1u << 15,
    kFindText = 1u << 16,
    kFindU64 = 1u << 17,
    kFindU32 = 1u << 18,
    kFindByte = 1u << 19,
    kFindBool = 1u << 20,
    kVerify = 1u << 21,  // VerifyTableData (no data id)
};

enum class Kind : unsigned char {
    None,        // served through its antenna entry only
    Byte,        // one byte
    Flag,        // a presence flag, 0 or 1
    Bytes,       // a fixed run of bytes
    MacAddress,  // 6 bytes, text "XX:XX:XX:XX:XX:XX"
    Word32,      // a 32-bit number
    Serial,      // the serial-number bytes (serial-number length of them)
    Epc,         // the EPC view of the serial number
    EpcHeader,   // the EPC fields of a transponder record
    EpcManager,
    EpcObjectClass,
    EpcSerial,
    MemSize,       // 2 or 3 bytes by the memory-size width
    Memory,        // a record memory addressed by block
    StatusList,    // the block status list, one byte per block
    ByteRange,     // a record memory addressed by byte position and length
    ConfigBlocks,  // 4 configuration blocks of 4 bytes
    AntennaList,   // the antenna list
};

// The part of antenna entry n that the bytes-of-a-block getter reads.
enum class Entry : unsigned char { None, Number, Value, Signal };

struct Field {
    unsigned int id;
    Kind kind;
    std::uint16_t offset;  // into the record's values
    std::uint8_t size;     // bytes of a Bytes field; array bytes of a Word32
    std::uint32_t serves;
    Entry entry = Entry::None;
    int memory = 0;  // Memory, StatusList, ByteRange: which memory
    // The flag the bool getter reads when it is not the field itself.
    int boolOffset = -1;
};

// The row of a data id, or null.
const Field* FindBufferedReadField(unsigned int id);
const Field* FindTransponderField(unsigned int id);

}  // namespace nldm::tables
