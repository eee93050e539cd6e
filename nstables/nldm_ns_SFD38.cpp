// Generated data; do not edit by hand.
#include <iterator>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

constexpr nldm::NamespacePair kSFD38Pairs[] = {
    {"AirInterface.Antenna.HF.No1.OutputPower", "03 03 03 08 01 00 00"},
    {"AirInterface.TimeLimit", "03 03 01 06 02 00 00"},
    {"HostInterface.Interfaces", "03 03 01 12 01 00 00"},
    {"HostInterface.Serial.Baudrate", "03 03 01 02 01 00 00"},
    {"HostInterface.Serial.BusAddress", "03 03 01 00 01 00 00"},
    {"HostInterface.Serial.Databits", "03 03 01 03 01 02 01"},
    {"HostInterface.Serial.Parity", "03 03 01 03 01 00 02"},
    {"HostInterface.Serial.Stopbits", "03 03 01 03 01 03 01"},
    {"OperatingMode.EMV", "03 03 12 01 01 00 00"},
    {"OperatingMode.EMVco", "03 03 12 00 01 00 01"},
    {"OperatingMode.HostMode.Filter.ResponseMode", "03 03 05 11 01 00 01"},
    {"OperatingMode.HostMode.InventoryAbortCondition", "03 03 05 11 01 03 01"},
    {"PowerManagement.Mode", "03 03 13 00 01 00 00"},
    {"Transponder.Anticollision.Enable", "03 03 05 11 01 02 01"},
    {"Transponder.Driver.HF.ISO_14443.Drivers", "03 03 03 02 02 00 00"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.MifareStandard", "03 03 03 03 01 00 01"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.MifareUltraLight", "03 03 03 03 01 02 01"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.Part4", "03 03 03 03 01 03 01"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.my_d_Proximity_SLE55Rxx", "03 03 03 03 01 01 01"},
    {"Transponder.Driver.HF.UserSequenced.No1", "03 03 11 00 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No10", "03 03 11 09 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No11", "03 03 11 10 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No12", "03 03 11 11 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No13", "03 03 11 12 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No14", "03 03 11 13 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No2", "03 03 11 01 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No3", "03 03 11 02 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No4", "03 03 11 03 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No5", "03 03 11 04 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No6", "03 03 11 05 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No7", "03 03 11 06 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No8", "03 03 11 07 01 00 00"},
    {"Transponder.Driver.HF.UserSequenced.No9", "03 03 11 08 01 00 00"},
    {"Transponder.HF.ISO_14443.Bitrate.Receive", "03 03 03 07 01 04 02"},
    {"Transponder.HF.ISO_14443.Bitrate.Transmit", "03 03 03 07 01 06 02"},
    {"Transponder.HF.ISO_14443.Miscellaneous.StartupTime", "03 03 03 12 01 00 00"},
    {"Transponder.HF.ISO_14443.Part4.Miscellaneous.ErrorRetry", "03 03 03 13 01 02 02"},
    {"Transponder.HF.ISO_14443.Part4.Miscellaneous.PowerLevelCheck", "03 03 03 13 01 01 01"},
    {"Transponder.HF.ISO_14443.TypeA.UID_Order", "03 03 03 13 01 07 01"},
    {"Transponder.HF.ISO_14443.TypeB.SelectionMask.AFI", "03 03 04 08 01 00 00"},
};
static_assert(std::size(kSFD38Pairs) == 40);

}  // namespace nldm
