// Request and reply fields of the host-protocol commands in temporary
// protocol memory (memory 10), by access constant: the fields that callers
// of NLDM_ARLReader::SendProtocol write before a command and read after it.
#pragma once

// Result of the last operation of the reader object.
inline constexpr char NLDM_FIELD_LAST_STATUS[] = "03 10 00 00 01 00 00";
inline constexpr char NLDM_FIELD_LAST_ERROR[] = "03 10 00 01 04 00 00";

// 0x21: data sets asked; the flags byte and the number of data sets of the
// reply.
inline constexpr char NLDM_FIELD_BUFFER21_SETS[] = "03 10 02 00 01 00 00";
inline constexpr char NLDM_FIELD_BUFFER21_FLAGS[] = "03 10 02 01 01 00 00";
inline constexpr char NLDM_FIELD_BUFFER21_COUNT[] = "03 10 02 02 01 00 00";
// 0x22 (also the read-buffer and input notifications): data sets asked; the
// two flags bytes (the second 0 unless the first has 0x80) and the number
// of data sets of the reply.
inline constexpr char NLDM_FIELD_BUFFER22_SETS[] = "03 10 18 00 02 00 00";
inline constexpr char NLDM_FIELD_BUFFER22_FLAGS[] = "03 10 18 02 01 00 00";
inline constexpr char NLDM_FIELD_BUFFER22_FLAGS2[] = "03 10 18 03 01 00 00";
inline constexpr char NLDM_FIELD_BUFFER22_COUNT[] = "03 10 18 05 02 00 00";

// 0x64: reset mode.
inline constexpr char NLDM_FIELD_SYSTEM_RESET_MODE[] = "03 10 03 10 01 00 00";

// 0x65 reply (16 bytes), also the first 16 bytes of a 0x66 mode 0x00 reply;
// the decoder of mode 0x00 writes its 22 bytes from the same place.
inline constexpr char NLDM_FIELD_SOFT_VERSION[] = "03 10 05 00 16 00 00";
inline constexpr char NLDM_FIELD_SOFT_VERSION_HW_TYPE[] = "03 10 05 03 01 00 00";  // bit 0: W935 variant
inline constexpr char NLDM_FIELD_SOFT_VERSION_READER_TYPE[] = "03 10 05 04 01 00 00";

// 0x66: mode; the first 31 bytes of a single-mode reply.
inline constexpr char NLDM_FIELD_READER_INFO_MODE[] = "03 10 20 00 01 00 00";
inline constexpr char NLDM_FIELD_READER_INFO_DATA[] = "03 10 20 01 31 00 00";

// 0x6E: mode; the request byte of mode 0x21; the first 31 bytes of a
// single-mode reply.
inline constexpr char NLDM_FIELD_DIAG_MODE[] = "03 10 07 00 01 00 00";
inline constexpr char NLDM_FIELD_DIAG_REQUEST[] = "03 10 23 00 01 00 00";
inline constexpr char NLDM_FIELD_DIAG_DATA[] = "03 10 07 01 31 00 00";

// 0x6A: RF flags (0 = RF off).
inline constexpr char NLDM_FIELD_RF_FLAGS[] = "03 10 01 01 01 00 00";

// 0x74 reply: the input byte.
inline constexpr char NLDM_FIELD_INPUT[] = "03 10 01 00 01 00 00";

// 0x80 and 0x81: address byte, block number in bits 0-5, location in bit 7
// (1 EEPROM, memory 3; 0 RAM, memory 4).
inline constexpr char NLDM_FIELD_CONF_READ_ADDRESS[] = "03 10 01 02 01 00 00";
inline constexpr char NLDM_FIELD_CONF_READ_BLOCK[] = "03 10 01 02 01 00 06";
inline constexpr char NLDM_FIELD_CONF_READ_LOCATION[] = "03 10 01 02 01 07 01";
inline constexpr char NLDM_FIELD_CONF_WRITE_ADDRESS[] = "03 10 01 03 01 00 00";
inline constexpr char NLDM_FIELD_CONF_WRITE_BLOCK[] = "03 10 01 03 01 00 06";
inline constexpr char NLDM_FIELD_CONF_WRITE_LOCATION[] = "03 10 01 03 01 07 01";

// 0x8A request (layout, second byte, location in bit 0, 16-bit value, last
// byte) and reply counts.
inline constexpr char NLDM_FIELD_READ_CFG_LAYOUT[] = "03 10 01 08 01 00 00";
inline constexpr char NLDM_FIELD_READ_CFG_BYTE2[] = "03 10 01 09 01 00 00";
inline constexpr char NLDM_FIELD_READ_CFG_LOCATION[] = "03 10 01 10 01 00 00";
inline constexpr char NLDM_FIELD_READ_CFG_LOCATION_BIT[] = "03 10 01 10 01 00 01";
inline constexpr char NLDM_FIELD_READ_CFG_VALUE4[] = "03 10 01 11 02 00 00";
inline constexpr char NLDM_FIELD_READ_CFG_BYTE5[] = "03 10 01 13 01 00 00";
inline constexpr char NLDM_FIELD_READ_CFG_BLOCK_COUNT[] = "03 10 01 14 01 00 00";
inline constexpr char NLDM_FIELD_READ_CFG_DATA_SIZE[] = "03 10 01 15 01 00 00";

// 0x8B request: layout, second byte, location in bit 0, block count, data
// size; the list of 2-byte block numbers.
inline constexpr char NLDM_FIELD_WRITE_CFG_LAYOUT[] = "03 10 01 16 01 00 00";
inline constexpr char NLDM_FIELD_WRITE_CFG_BYTE2[] = "03 10 01 17 01 00 00";
inline constexpr char NLDM_FIELD_WRITE_CFG_LOCATION[] = "03 10 01 18 01 00 00";
inline constexpr char NLDM_FIELD_WRITE_CFG_LOCATION_BIT[] = "03 10 01 18 01 00 01";
inline constexpr char NLDM_FIELD_WRITE_CFG_BLOCK_COUNT[] = "03 10 01 19 01 00 00";
inline constexpr char NLDM_FIELD_WRITE_CFG_DATA_SIZE[] = "03 10 01 20 01 00 00";
inline constexpr char NLDM_FIELD_WRITE_CFG_BLOCK_LIST[] = "03 10 64 00 02 00 00";

// 0x8C request.
inline constexpr char NLDM_FIELD_RESET_CFG_BYTE1[] = "03 10 01 21 01 00 00";
inline constexpr char NLDM_FIELD_RESET_CFG_BYTE2[] = "03 10 01 22 01 00 00";
inline constexpr char NLDM_FIELD_RESET_CFG_BYTE3[] = "03 10 01 23 01 00 00";
inline constexpr char NLDM_FIELD_RESET_CFG_VALUE4[] = "03 10 01 24 02 00 00";
inline constexpr char NLDM_FIELD_RESET_CFG_BYTE5[] = "03 10 01 26 01 00 00";

// 0xAE login: first byte (0), key type, key length in bytes, key bytes.
inline constexpr char NLDM_FIELD_AUTH_BYTE0[] = "03 10 50 00 01 00 00";
inline constexpr char NLDM_FIELD_AUTH_KEY_TYPE[] = "03 10 50 01 01 00 00";
inline constexpr char NLDM_FIELD_AUTH_KEY_LENGTH[] = "03 10 50 02 01 00 00";
inline constexpr char NLDM_FIELD_AUTH_KEY[] = "03 10 50 03 32 00 00";
