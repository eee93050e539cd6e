/*
 * Builds the table that matches each controller code and reader type to the conversion of its
 * image and the update procedure the run uses. Each row's procedure comes from the PROCEDURE
 * macro. The macro pairs the function's name as text with RunOnModule instantiated on that nlfl
 * function, so the table needs no per-procedure code. Some rows add a row rule and a second
 * procedure. The SFD29 reader family is one shared list, so its RFC and bootloader rows always
 * name the same reader types.
 */
#include "fwupdate/procedures/nldm_flash_dispatch.h"

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_banks.h"
#include "fwupdate/procedures/nldm_flash_barcode.h"
#include "fwupdate/procedures/nldm_flash_bootloader.h"
#include "fwupdate/procedures/nldm_flash_module_host.h"
#include "fwupdate/procedures/nldm_flash_peripherals.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "fwupdate/procedures/nldm_flash_rfc.h"
#include "fwupdate/procedures/nldm_flash_rfc2.h"
#include "fwupdate/procedures/nldm_flash_wlan.h"
#include "fwupdate/procedures/nldm_flash_xmodem_rfc.h"

namespace {

using C = FwUpdConverter;
using R = FwUpdRowRule;

// A row's procedure: the module's operation of that name, run on the
// flash-loader engine.
// clang-format off
#define PROCEDURE(name) FwUpdProcedure{#name, &RunOnModule<&nlfl::name>}
// clang-format on
// No procedure: the controller is left alone.
constexpr FwUpdProcedure kNoProcedure{};

// Reader types whose RFC and bootloader share one procedure each.
const std::vector<unsigned> kSfd29Family = {89, 111, 113, 114, 115, 116, 140, 396, 398, 652, 654};

// Rows are tried in this order, so a controller's rows with a rule come ahead of its plain ones.
// The partitioned ACC row for types 44 and 94 precedes their ordinary one. The type-86 rows with
// the reader-variant rule carry a second procedure: the SFD17 update for the RFC, and none for the
// bootloader. A row with no reader types stands after every typed row of its controller. The
// module-bank row uses its own code.
const std::vector<FwUpdDispatchRow> kTable = {
    {NLDM_CTRL_FPGA, {43, 91, 101, 351, 607, 863}, C::None, false, PROCEDURE(UpdateFPGA_ARL_W620_2)},
    {NLDM_CTRL_FPGA, {44, 94}, C::None, false, PROCEDURE(UpdateFPGA_ARL_W620_1)},

    {NLDM_CTRL_RFC, {13, 14, 15}, C::S3, false, PROCEDURE(UpdateRFC_ARL_ANT_GPC)},
    {NLDM_CTRL_RFC, {20}, C::S2, false, PROCEDURE(UpdateRFC_DX26_19_X)},
    {NLDM_CTRL_RFC, {43}, C::S2, false, PROCEDURE(UpdateRFC_ARL_W620_2)},
    {NLDM_CTRL_RFC, {45, 46}, C::S3, true, PROCEDURE(UpdateRFC_ARL_W410)},
    {NLDM_CTRL_RFC, {50, 51, 52}, C::S2, false, PROCEDURE(UpdateRFC_ARL_E30)},
    {NLDM_CTRL_RFC, {54, 77}, C::S3, false, PROCEDURE(UpdateRFC_ARL_E82)},
    {NLDM_CTRL_RFC, {62, 63}, C::S2, false, PROCEDURE(UpdateRFC_ARL_H23)},
    {NLDM_CTRL_RFC, {64}, C::S3, false, PROCEDURE(UpdateRFC_ARL_H40)},
    {NLDM_CTRL_RFC, {82, 83, 84, 85, 100, 120}, C::S2, false, PROCEDURE(UpdateRFC_SFD26)},
    {NLDM_CTRL_RFC, {86}, C::S3, false, PROCEDURE(UpdateRFC_SFD29), R::ReaderVariant, PROCEDURE(UpdateRFC_SFD17)},
    {NLDM_CTRL_RFC, kSfd29Family, C::S3, false, PROCEDURE(UpdateRFC_SFD29)},
    {NLDM_CTRL_RFC, {91, 101, 130, 131}, C::S3, true, PROCEDURE(UpdateRFC_ARL_W410), R::NoConversionOnRfcBit7},
    {NLDM_CTRL_RFC, {351, 607, 863}, C::None, false, PROCEDURE(UpdateRFC_ARL_W410)},
    {NLDM_CTRL_RFC, {}, C::None, false, PROCEDURE(UpdateRFC_XModem), R::NoWaitRule},

    {NLDM_CTRL_ACC, {44, 94}, C::None, false, PROCEDURE(UpdateACCPartitions_ARL_W620_1), R::PartitionedItem},
    {NLDM_CTRL_ACC, {44, 94}, C::None, false, PROCEDURE(UpdateACC_ARL_W620_1)},
    {NLDM_CTRL_ACC, {}, C::None, false, PROCEDURE(UpdateACC)},

    {NLDM_CTRL_BL, {43}, C::S2, false, PROCEDURE(UpdateBL_ARL_W620_2)},
    {NLDM_CTRL_BL, {45, 46, 54, 77, 91, 101, 351, 607, 863}, C::S3, false, PROCEDURE(UpdateBL_ARL_W410)},
    {NLDM_CTRL_BL, {64}, C::S3, false, PROCEDURE(UpdateBL_ARL_H40), R::BootloaderRule},
    {NLDM_CTRL_BL, {84, 100}, C::S2, false, PROCEDURE(UpdateBL_SFD35)},
    {NLDM_CTRL_BL, {86}, C::S3, false, PROCEDURE(UpdateBL_SFD29), R::ReaderVariant, kNoProcedure},
    {NLDM_CTRL_BL, kSfd29Family, C::S3, false, PROCEDURE(UpdateBL_SFD29)},

    {NLDM_CTRL_KB, {84, 100}, C::IntelHex, false, PROCEDURE(UpdateKB_SFD35)},

    {NLDM_CTRL_GPC, {43}, C::S3, false, PROCEDURE(UpdateGPC_ARL_W620_2)},
    {NLDM_CTRL_GPC, {44}, C::S3, false, PROCEDURE(UpdateGPC_ARL_W620_1)},

    {NLDM_CTRL_WLAN, {64}, C::None, false, PROCEDURE(UpdateWLAN_ARL_H40)},
    {NLDM_CTRL_WLAN, {140, 396, 652}, C::None, false, PROCEDURE(UpdateWLAN_Palmo_compact)},

    {NLDM_CTRL_LEDC, {43}, C::S3, false, PROCEDURE(UpdateLEDC_ARL_W620_2)},
    {NLDM_CTRL_UPC, {130, 131}, C::S3, false, PROCEDURE(UpdateUPC_ARL_ANT_W6_19_K1)},
    {NLDM_CTRL_BC, {396}, C::None, false, PROCEDURE(UpdateBC_Palmo_compact_vK)},

    {kModuleBankRowCode, {}, C::S3, false, PROCEDURE(UpdateBank_QDS_C2), R::ModuleBank},
};

#undef PROCEDURE

}  // namespace

// The table is built once at static initialization, so every call returns the same rows in the
// same order.
FwUpdDispatchRows FwUpdDispatchTable() { return kTable; }
