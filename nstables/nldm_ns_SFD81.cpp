// Generated data; do not edit by hand.
#include <iterator>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

constexpr nldm::NamespacePair kSFD81Pairs[] = {
    {"AirInterface.TimeLimit", "03 03 01 06 02 00 00"},
    {"OperatingMode.HostMode.Filter.ResponseMode", "03 03 01 05 01 00 01"},
    {"Transponder.Anticollision.Enable", "03 03 01 05 01 02 01"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.MifareStandard", "03 03 01 09 01 00 01"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.Part4", "03 03 01 09 01 03 01"},
    {"Transponder.HF.ISO_14443.Bitrate.Receive", "03 03 01 11 01 04 02"},
    {"Transponder.HF.ISO_14443.Bitrate.Transmit", "03 03 01 11 01 06 02"},
    {"Transponder.HF.ISO_14443.Miscellaneous.StartupTime", "03 03 01 12 01 00 00"},
    {"Transponder.HF.ISO_14443.Part4.Miscellaneous.ErrorRetry", "03 03 01 13 01 02 02"},
    {"Transponder.HF.ISO_14443.Part4.Miscellaneous.PowerLevelCheck", "03 03 01 13 01 01 01"},
    {"Transponder.HF.ISO_14443.TypeA.OptionalInventoryInfo", "03 03 01 13 01 04 01"},
    {"Transponder.HF.ISO_14443.TypeA.UID_Order", "03 03 01 13 01 07 01"},
};
static_assert(std::size(kSFD81Pairs) == 12);

}  // namespace nldm
