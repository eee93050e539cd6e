// The table of type 63: the table of type 62 less 14 names.
#include <iterator>
#include <span>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

namespace {

// One list only: merged into an empty vector, it keeps kARL_H23Pairs' byte order.
constexpr std::span<const NamespacePair> kARL_H22Lists[] = {kARL_H23Pairs};
// binary_search by strcmp needs this array in byte order; a misplaced name may be missed and its
// pair kept.
constexpr const char* kARL_H22LeftOut[] = {
    "AirInterface.Antenna.UHF.No1.OutputPower",
    "AirInterface.Region.UHF.FCC.Channel.LowerChannel",
    "AirInterface.Region.UHF.FCC.Channel.UpperChannel",
    "OperatingMode.ScanMode.DataFormat.DoNoTransmitPCofEPC",
    "OperatingMode.ScanMode.DataSelector.RSSI",
    "Transponder.Driver.Enable_UHF",
    "Transponder.Driver.UHF.Drivers",
    "Transponder.Driver.UHF.EPC_Class1Gen2",
    "Transponder.Miscellaneous.IdentifierInterpretationMode",
    "Transponder.UHF.EPC_Class1Gen2.Anticollision.Session",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.BankNo",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.FirstBit",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Mask",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.MaskLength",
};
// Changing the names fails the build until this count follows.
static_assert(std::size(kARL_H22LeftOut) == 14);

}  // namespace

// At most 110 pairs remain, within one part of 150, so part 2 inserts nothing.
constexpr NamespaceTableData kARL_H22Table{kARL_H22Lists, kARL_H22LeftOut};

}  // namespace nldm
