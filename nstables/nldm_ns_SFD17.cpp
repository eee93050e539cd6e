// Generated data; do not edit by hand.
#include <iterator>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

constexpr nldm::NamespacePair kSFD17Pairs[] = {
    {"AirInterface.RFPower", "03 03 03 08 01 00 00"},
    {"AirInterface.TimeLimit", "03 03 01 06 02 00 00"},
    {"DigitalIO.Signaler.Buzzer.OfflineState", "03 03 02 08 01 06 02"},
    {"DigitalIO.Signaler.Buzzer.OnlineState", "03 03 02 03 01 06 02"},
    {"DigitalIO.Signaler.Buzzer.TagDetectState", "03 03 02 11 01 06 02"},
    {"DigitalIO.Signaler.LED.Green.OfflineState", "03 03 02 08 01 00 02"},
    {"DigitalIO.Signaler.LED.Green.OnlineState", "03 03 02 03 01 00 02"},
    {"DigitalIO.Signaler.LED.Green.TagDetectState", "03 03 02 11 01 00 02"},
    {"DigitalIO.Signaler.LED.Red.OfflineState", "03 03 02 08 01 04 02"},
    {"DigitalIO.Signaler.LED.Red.OnlineState", "03 03 02 03 01 04 02"},
    {"DigitalIO.Signaler.LED.Red.TagDetectState", "03 03 02 11 01 04 02"},
    {"DigitalIO.Signaler.LED.Yellow.OfflineState", "03 03 02 08 01 02 02"},
    {"DigitalIO.Signaler.LED.Yellow.OnlineState", "03 03 02 03 01 02 02"},
    {"DigitalIO.Signaler.LED.Yellow.TagDetectState", "03 03 02 11 01 02 02"},
    {"DigitalIO.Signaler.OfflineDelay", "03 03 02 10 01 00 00"},
    {"DigitalIO.Signaler.TagDetectActiveTime", "03 03 02 12 01 00 00"},
    {"HostInterface.Serial.Baudrate", "03 03 01 02 01 00 00"},
    {"HostInterface.Serial.BusAddress", "03 03 01 00 01 00 00"},
    {"HostInterface.Serial.Databits", "03 03 01 03 01 02 01"},
    {"HostInterface.Serial.Parity", "03 03 01 03 01 00 02"},
    {"HostInterface.Serial.Stopbits", "03 03 01 03 01 03 01"},
    {"OperatingMode.HostMode.InventoryAbortCondition", "03 03 05 11 01 03 01"},
    {"OperatingMode.Mode", "03 03 01 13 01 00 01"},
    {"Transponder.Anticollision.Enable", "03 03 05 11 01 02 01"},
    {"Transponder.Driver.HF.Drivers", "03 03 03 00 02 00 00"},
    {"Transponder.Driver.HF.ISO_14443.Drivers", "03 03 03 02 02 00 00"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.MifareUltraLight", "03 03 03 03 01 02 01"},
    {"Transponder.Driver.HF.ISO_14443.TypeA.Part4", "03 03 03 03 01 03 01"},
    {"Transponder.Driver.HF.ISO_14443_TypeA", "03 03 03 01 01 04 01"},
    {"Transponder.Driver.HF.ISO_14443_TypeB", "03 03 03 01 01 05 01"},
    {"Transponder.Driver.HF.ISO_15693", "03 03 03 00 01 01 01"},
    {"Transponder.HF.ISO_14443.Bitrate.Receive", "03 03 03 07 01 04 02"},
    {"Transponder.HF.ISO_14443.Bitrate.Transmit", "03 03 03 07 01 06 02"},
    {"Transponder.HF.ISO_14443.Part4.Miscellaneous.ErrorRetry", "03 03 03 13 01 02 02"},
    {"Transponder.HF.ISO_14443.Part4.Miscellaneous.PowerLevelCheck", "03 03 03 13 01 01 01"},
    {"Transponder.HF.ISO_14443.TypeA.OptionalInventoryInfo", "03 03 03 13 01 04 01"},
    {"Transponder.HF.ISO_14443.TypeA.UID_Order", "03 03 03 13 01 07 01"},
    {"Transponder.HF.ISO_14443.TypeB.Miscellaneous.BitrateSelect", "03 03 03 13 01 00 01"},
    {"Transponder.HF.ISO_14443.TypeB.SelectionMask.AFI", "03 03 04 08 01 00 00"},
    {"Transponder.HF.ISO_15693.Anticollision.NoOfTimeslots", "03 03 04 00 01 00 00"},
    {"Transponder.HF.ISO_15693.Miscellaneous.Modulation", "03 03 04 01 01 00 00"},
    {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSize", "03 03 04 13 01 00 05"},
    {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSizeSelection", "03 03 04 13 01 05 01"},
    {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.ReadMode", "03 03 04 13 01 06 02"},
    {"Transponder.HF.ISO_15693.Miscellaneous.WriteOption", "03 03 04 02 01 00 00"},
    {"Transponder.HF.ISO_15693.SelectionMask.AFI1", "03 03 04 03 01 00 00"},
    {"Transponder.HF.ISO_15693.SelectionMask.Enable_AFI", "03 03 04 04 01 00 01"},
    {"Transponder.PersistenceReset.Antenna.No1.PersistenceResetTime", "03 03 16 02 02 00 00"},
};
static_assert(std::size(kSFD17Pairs) == 48);

}  // namespace nldm
