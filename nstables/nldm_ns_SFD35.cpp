// The table of type 84: the table of type 100 less 81 names.
#include <iterator>
#include <span>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

namespace {

// The table draws its pairs from a single list, kGWS35Pairs, which is declared through the
// included header. The array is kept as a list of spans so that further pair lists could be added
// here without changing how kSFD35Table is built. Each span only refers to the pairs and does not
// copy them.
constexpr std::span<const NamespacePair> kSFD35Lists[] = {kGWS35Pairs};
// These are the parameter names that are held back from the pairs above. They are in ascending
// byte order, as are the pair tables in the other generated files. For example, "Clock…" sorts
// before "DigitalIO…", and "DataSource.FirstByte" sorts before "DataSource.FirstDataBlock". An
// entry only has an effect if its text matches a name in the pair lists character for character,
// including case and underscores.
constexpr const char* kSFD35LeftOut[] = {
    "Clock.NetworkTimeProtocol.IPv4.IPAddress",
    "Clock.NetworkTimeProtocol.Mode",
    "Clock.NetworkTimeProtocol.TriggerTime",
    "DigitalIO.Relay.No1.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.AlarmTimeout",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessState",
    "DigitalIO.Signaler.Buzzer.AccessMode.AlarmState",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessState",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AlarmState",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessState",
    "DigitalIO.Signaler.LED.Green.AccessMode.AlarmState",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessState",
    "DigitalIO.Signaler.LED.Red.AccessMode.AlarmState",
    "OperatingMode.AccessMode.AccessControl.OnlineRequest",
    "OperatingMode.AccessMode.AccessControl.RequestTimeout",
    "OperatingMode.AccessMode.DataSelector.Data",
    "OperatingMode.AccessMode.DataSelector.UID",
    "OperatingMode.AccessMode.DataSource.ByteOrderOfData",
    "OperatingMode.AccessMode.DataSource.FirstByte",
    "OperatingMode.AccessMode.DataSource.FirstDataBlock",
    "OperatingMode.AccessMode.DataSource.Mifare.Classic.AppID",
    "OperatingMode.AccessMode.DataSource.Mifare.Classic.KeyAddress",
    "OperatingMode.AccessMode.DataSource.Mifare.Classic.KeyType",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.AppID",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileCommSettings",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileLength",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileNumber",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileOffset",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileType",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.KeyNumber",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.ReaderKeyIndex",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel1.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel1.ReaderKeyIndex",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.AppID",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.BlockNumber",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.Ext",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.FirstByte",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.KeyType",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.NoOfBytes",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.ReadCommand",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.ReaderKeyIndex",
    "OperatingMode.AccessMode.DataSource.Mifare.Ultralight.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.Ultralight.KeyAddress",
    "OperatingMode.AccessMode.DataSource.Miscellaneous.ISO_14443.Part4.ByteOrderOfData",
    "OperatingMode.AccessMode.DataSource.NoOfBytes",
    "OperatingMode.AccessMode.DataSource.NoOfDataBlocks",
    "OperatingMode.AccessMode.Filter.Enable_AccessEvent",
    "OperatingMode.AccessMode.Filter.Enable_AlarmEvent",
    "OperatingMode.AccessMode.Filter.Enable_EventNotification",
    "OperatingMode.AccessMode.Filter.Enable_InputEvent",
    "OperatingMode.AccessMode.Filter.TransponderValidTime",
    "OperatingMode.AccessMode.Mode",
    "OperatingMode.AccessMode.Transmission.DataLayout.IDD",
    "OperatingMode.AccessMode.Transmission.DataLayout.Input",
    "OperatingMode.AccessMode.Transmission.DataLayout.Status",
    "OperatingMode.AccessMode.Transmission.DataLayout.TimeStamp",
    "OperatingMode.AccessMode.Transmission.Destination.ConnectionHoldTime",
    "OperatingMode.AccessMode.Transmission.Destination.IPv4.IPAddress",
    "OperatingMode.AccessMode.Transmission.Destination.PortNumber",
    "OperatingMode.AccessMode.Transmission.KeepAlive.Enable",
    "OperatingMode.AccessMode.Transmission.KeepAlive.IntervalTime",
    "OperatingMode.NotificationMode.DataSelector.Date",
    "OperatingMode.NotificationMode.DataSelector.Time",
    "OperatingMode.NotificationMode.DataSource.FirstByte",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.FirstByte",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.NoOfBytes",
    "OperatingMode.NotificationMode.DataSource.NoOfBytes",
};
// This check fails the build when an entry is added to or removed from the list above without the
// count being updated. That keeps the list and the stated count of 81 left-out names in step.
static_assert(std::size(kSFD35LeftOut) == 81);

}  // namespace

// This binds the pair lists and the left-out names into the single table object that the rest of
// the program uses. Because both arrays are constexpr, the whole table is fixed at compile time
// and needs no set-up at run time. Any code that reads it sees the finished data from the start.
constexpr NamespaceTableData kSFD35Table{kSFD35Lists, kSFD35LeftOut};

}  // namespace nldm
