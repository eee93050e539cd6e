// Fields of command 0xB0 in memory 10 that its request builder and its
// reply parser both read.
#pragma once

#include "reader/transponder/nldm_transponder_rules.h"

namespace nldm::transponder::b0 {

inline constexpr char kSubCommand[] = "03 10 08 00 01 00 00";
inline constexpr char kMode[] = "03 10 08 01 01 00 00";
inline constexpr char kModeExtAddr[] = "03 10 08 01 01 05 01";
inline constexpr char kUidLength[] = "03 10 09 00 01 00 00";
inline constexpr char kUid[] = "03 10 110 00 96 00 00";
inline constexpr char kBank[] = "03 10 09 01 01 00 00";
inline constexpr char kBankNumber[] = "03 10 09 01 01 00 02";
inline constexpr char kFirstBlockExt[] = "03 10 09 02 02 00 00";
inline constexpr char kFirstBlock[] = "03 10 09 03 01 00 00";
inline constexpr char kBlockCount[] = "03 10 09 04 01 00 00";
inline constexpr char kBlockSize[] = "03 10 09 05 01 00 00";
inline constexpr char kConfigBlock[] = "03 10 09 06 01 00 00";

// Without the extended address the blocks are those of bank 3.
constexpr unsigned kUserBank = 3;

inline const CommandFields kFields = {
    kMode, kUidLength, kUid, 96, kBank, "03 10 24 00 01 00 00", "03 10 24 01 31 00 00"};

// The first block and the bank of a block command: with the extended
// address the 2-byte first block and the bank number, else the 1-byte first
// block and bank 3. 0 or a read error.
int ReadFirstBlock(Rules& rules, int mode, unsigned* first, unsigned* bank);

}  // namespace nldm::transponder::b0
