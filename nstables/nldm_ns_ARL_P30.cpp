// Generated data; do not edit by hand.
#include <iterator>

#include "nstables/nldm_namespace_fill.h"
#include "reader/nldm_arl_reader.h"

namespace {

constexpr nldm::NamespacePair kARL_P30Pairs[] = {
    {"AirInterface.TimeLimit", "03 03 01 06 02 00 00"},
    {"DigitalIO.Signaler.Enable_StartupSignal", "03 03 02 03 01 07 01"},
    {"DigitalIO.Signaler.LED.Green.ActivationTime", "03 03 02 09 01 00 00"},
    {"DigitalIO.Signaler.LED.Green.ActiveFlashFrequency", "03 03 02 08 01 00 02"},
    {"DigitalIO.Signaler.LED.Green.ActiveState", "03 03 02 07 01 00 02"},
    {"DigitalIO.Signaler.LED.Green.IdleFlashFrequency", "03 03 02 04 01 00 02"},
    {"DigitalIO.Signaler.LED.Green.IdleState", "03 03 02 03 01 00 02"},
    {"DigitalIO.Signaler.LED.Red.ActivationTime", "03 03 02 10 01 00 00"},
    {"DigitalIO.Signaler.LED.Red.ActiveFlashFrequency", "03 03 02 08 01 02 02"},
    {"DigitalIO.Signaler.LED.Red.ActiveState", "03 03 02 07 01 02 02"},
    {"DigitalIO.Signaler.LED.Red.IdleFlashFrequency", "03 03 02 04 01 02 02"},
    {"DigitalIO.Signaler.LED.Red.IdleState", "03 03 02 03 01 02 02"},
    {"HostInterface.DataClock.Format", "03 03 01 13 01 02 03"},
    {"HostInterface.Serial.Baudrate", "03 03 01 02 01 00 00"},
    {"HostInterface.Serial.BusAddress", "03 03 01 00 01 00 00"},
    {"HostInterface.Serial.Databits", "03 03 01 03 01 02 01"},
    {"HostInterface.Serial.Parity", "03 03 01 03 01 00 02"},
    {"HostInterface.Serial.Stopbits", "03 03 01 03 01 03 01"},
    {"OperatingMode.Mode", "03 03 01 13 01 00 01"},
    {"OperatingMode.ScanMode.DataFormat.BusAddressPrefix", "03 03 06 03 01 06 01"},
    {"OperatingMode.ScanMode.DataFormat.EndChar", "03 03 07 01 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.Format", "03 03 07 00 01 00 04"},
    {"OperatingMode.ScanMode.DataFormat.NoOfUserEndChars", "03 03 07 13 01 00 04"},
    {"OperatingMode.ScanMode.DataFormat.NoOfUserHeaderChars", "03 03 07 13 01 04 04"},
    {"OperatingMode.ScanMode.DataFormat.SeparationChar", "03 03 07 02 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserEndChar1", "03 03 07 04 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserEndChar2", "03 03 07 05 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserEndChar3", "03 03 07 06 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserHeaderChar1", "03 03 07 08 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserHeaderChar2", "03 03 07 09 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserHeaderChar3", "03 03 07 10 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserHeaderChar4", "03 03 07 11 01 00 00"},
    {"OperatingMode.ScanMode.DataFormat.UserSeparationChar", "03 03 07 03 01 00 00"},
    {"OperatingMode.ScanMode.DataSelector.Data", "03 03 06 03 01 01 01"},
    {"OperatingMode.ScanMode.DataSelector.Selector", "03 03 06 03 01 00 00"},
    {"OperatingMode.ScanMode.DataSelector.UID", "03 03 06 03 01 00 01"},
    {"OperatingMode.ScanMode.DataSource.BankNo", "03 03 06 10 01 00 02"},
    {"OperatingMode.ScanMode.DataSource.ByteOrderOfData", "03 03 06 03 01 07 01"},
    {"OperatingMode.ScanMode.DataSource.FirstByte", "03 03 06 13 01 00 00"},
    {"OperatingMode.ScanMode.DataSource.FirstDataBlock", "03 03 06 11 01 00 00"},
    {"OperatingMode.ScanMode.DataSource.NoOfBytes", "03 03 06 12 01 00 00"},
    {"OperatingMode.ScanMode.Filter.ResponseMode", "03 03 05 11 01 00 01"},
    {"OperatingMode.ScanMode.Filter.TransponderValidTime", "03 03 06 06 02 00 00"},
    {"OperatingMode.ScanMode.Interface", "03 03 01 13 01 01 01"},
    {"Transponder.Anticollision.Enable", "03 03 05 11 01 02 01"},
    {"Transponder.Driver.HF.ICode1", "03 03 03 01 01 00 01"},
    {"Transponder.Driver.HF.ICodeEPC", "03 03 03 01 01 06 01"},
    {"Transponder.Driver.HF.ICodeUID", "03 03 03 01 01 07 01"},
    {"Transponder.Driver.HF.ISO_15693", "03 03 03 01 01 03 01"},
    {"Transponder.Driver.HF.ISO_18000_3M3", "03 03 03 00 01 01 01"},
    {"Transponder.HF.ICode1.SelectionMask.ApplicationIdentifier", "03 03 04 00 01 00 00"},
    {"Transponder.HF.ICode1.SelectionMask.FamilyCode", "03 03 04 01 01 00 00"},
    {"Transponder.HF.ICodeUID_ICodeEPC.SelectionMask.Mask", "03 03 08 01 19 00 00"},
    {"Transponder.HF.ICodeUID_ICodeEPC.SelectionMask.MaskLength", "03 03 08 00 01 00 00"},
    {"Transponder.HF.ISO_15693.Anticollision.NoOfTimeslots", "03 03 04 04 01 04 01"},
    {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSize", "03 03 04 13 01 00 05"},
    {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSizeSelection", "03 03 04 13 01 05 01"},
    {"Transponder.HF.ISO_15693.Miscellaneous.ReadOption.ReadMode", "03 03 04 13 01 06 02"},
    {"Transponder.HF.ISO_15693.Miscellaneous.WriteOption", "03 03 04 06 01 02 02"},
    {"Transponder.HF.ISO_15693.SelectionMask.AFI1", "03 03 04 05 01 00 00"},
    {"Transponder.HF.ISO_15693.SelectionMask.Enable_AFI", "03 03 04 04 01 05 01"},
    {"Transponder.Miscellaneous.IdentifierInterpretationMode", "03 03 04 12 01 00 00"},
};
static_assert(std::size(kARL_P30Pairs) == 62);

}  // namespace

void NLDM_ARLReader::InitNamespaceTable_ARL_P30() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, kARL_P30Pairs);
}
