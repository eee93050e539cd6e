// Generated data; do not edit by hand.
#include <iterator>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

constexpr nldm::NamespacePair kRuna_Smart_HF_BLEPairs[] = {
    {"AirInterface.RFPower", "03 03 08 40 01 00 00"},
    {"AirInterface.ScanTime", "03 03 08 02 02 00 00"},
    {"AirInterface.TimeLimit", "03 03 08 00 02 00 00"},
    {"Device.ConfigLayoutID", "03 03 00 05 01 00 00"},
    {"Device.ConfigVersion", "03 03 00 12 02 00 00"},
    {"DigitalIO.Button.Key1.Function", "03 03 06 01 01 00 00"},
    {"DigitalIO.Button.Key2.Function", "03 03 06 03 01 00 00"},
    {"DigitalIO.Button.Key3.Function", "03 03 06 05 01 00 00"},
    {"DigitalIO.Signaler.Buzzer.ActivationTime", "03 03 04 46 01 00 00"},
    {"DigitalIO.Signaler.Buzzer.ActiveFlashFrequency", "03 03 04 17 01 00 02"},
    {"DigitalIO.Signaler.Buzzer.ActiveState", "03 03 04 14 01 00 02"},
    {"DigitalIO.Signaler.LED.Red.ActivationTime", "03 03 04 48 01 00 00"},
    {"DigitalIO.Signaler.LED.Red.ActiveFlashFrequency", "03 03 04 17 01 04 02"},
    {"DigitalIO.Signaler.LED.Red.ActiveState", "03 03 04 14 01 04 02"},
    {"DigitalIO.Signaler.Vibrator.ActivationTime", "03 03 04 47 01 00 00"},
    {"DigitalIO.Signaler.Vibrator.ActiveFlashFrequency", "03 03 04 18 01 06 02"},
    {"DigitalIO.Signaler.Vibrator.ActiveState", "03 03 04 15 01 06 02"},
    {"HostInterface.Bluetooth.LowEnergy.LocalShortName", "03 03 32 32 21 00 00"},
    {"HostInterface.Bluetooth.LowEnergy.Security", "03 03 32 12 01 00 00"},
    {"HostInterface.Bluetooth.LowEnergy.Services", "03 03 32 08 02 00 00"},
    {"HostInterface.Bluetooth.LowEnergy.TxPower", "03 03 32 13 01 00 00"},
    {"OperatingMode.AutoReadModes.DataSelector.IDD", "03 03 20 03 01 02 01"},
    {"OperatingMode.AutoReadModes.Filter.TransponderValidTime", "03 03 24 00 02 00 00"},
    {"OperatingMode.AutoReadModes.Trigger.Mode", "03 03 19 04 01 00 02"},
    {"OperatingMode.Mode", "03 03 19 00 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.Prefix", "03 03 27 26 16 00 00"},
    {"OperatingMode.ScanMode.DataFormat.PrefixLength", "03 03 27 25 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.Suffix", "03 03 27 45 16 00 00"},
    {"OperatingMode.ScanMode.DataFormat.SuffixLength", "03 03 27 44 01 00 00"},
    {"OperatingMode.ScanMode.Interface", "03 03 27 01 01 00 00"},
    {"PowerManagement.AutoPowerOff", "03 03 02 01 02 00 00"},
    {"PowerManagement.RfOffTime", "03 03 02 03 02 00 00"},
    {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.ReadMode", "03 03 13 27 01 06 02"},
};
static_assert(std::size(kRuna_Smart_HF_BLEPairs) == 33);

}  // namespace nldm
