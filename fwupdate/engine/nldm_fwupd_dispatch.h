// Which conversion and which procedure the update run uses for a controller
// code on a reader type: the form of the rows, and the choice for one item.
// The rows themselves name the procedures, so they are built with them
// (fwupdate/procedures/nldm_flash_dispatch.h); the update module is given
// them when it is made.
#pragma once

#include <span>
#include <vector>

#include "fwupdate/engine/nldm_fwupd_procedures.h"

enum class FwUpdConverter { None, S2, S3, IntelHex };

// What a row needs beyond its reader types.
enum class FwUpdRowRule {
    None,
    // Only for an item with partitions.
    PartitionedItem,
    // No conversion when the reader's RFC firmware reports bit 7 of its
    // feature byte (the image is binary already).
    NoConversionOnRfcBit7,
    // The reader variant (RFC firmware byte 13) picks the procedure:
    // variant 0 the row's variant0, variant 1 the row's procedure, any other
    // NLDM_FWUPD_ERR_DEVICE_REQUIREMENT (after the conversion).
    ReaderVariant,
    // The bootloader of reader type 64 is updated only when needed.
    BootloaderRule,
    // Called without the wait-for-reboot rule (its flag stays 0).
    NoWaitRule,
    // Module banks: the bank code becomes the item's controller code.
    ModuleBank,
};

// The code of the rows that serve every module-bank code.
constexpr int kModuleBankRowCode = -1;

struct FwUpdDispatchRow {
    int code;                           // controller code, or kModuleBankRowCode
    std::vector<unsigned> readerTypes;  // empty: every reader type no earlier row names
    FwUpdConverter converter;
    bool withBank;  // the converter takes the item's bank number
    FwUpdProcedure procedure;
    FwUpdRowRule rule = FwUpdRowRule::None;
    FwUpdProcedure variant0 = {};
};

// The rows in the order they are tried.
using FwUpdDispatchRows = std::span<const FwUpdDispatchRow>;

// The first of the rows that serves the code on the reader type, or null
// when none does. partitioned tells whether the item has partitions.
const FwUpdDispatchRow* FindDispatchRow(FwUpdDispatchRows rows, int code, unsigned readerType, bool partitioned);

// Every procedure the rows name (variants too), under its name.
FwUpdProcedureTable ProceduresOf(FwUpdDispatchRows rows);

// Whether the run knows the controller code at all (1 .. 11 or a module
// bank); unknown codes end the run with NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER.
bool IsKnownControllerCode(int code);
