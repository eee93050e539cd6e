// The table of type 46: the table of type 45 less 39 names.
#include <iterator>
#include <span>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

namespace {

// One list only, so the merge into an empty vector keeps the byte order of kARL_W410Pairs, and the
// fill inserts its pairs in that order.
constexpr std::span<const NamespacePair> kOEM1Lists[] = {kARL_W410Pairs};
// binary_search matches each name whole and case-sensitively by strcmp, so this array must stay in
// byte order: BufferedReadMode sorts before NotificationMode, and ScanMode comes last, because B <
// N < S. A misplaced name may be missed, and a name the list lacks removes nothing. Every pair
// that carries a listed name is dropped.
constexpr const char* kOEM1LeftOut[] = {
    "AirInterface.Multiplexer.Enable",
    "AirInterface.Multiplexer.HF.External.Antenna.No1.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No2.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No3.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No4.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No5.ActiveTime",
    "AirInterface.Multiplexer.HF.External.InputChannelMode",
    "AirInterface.Multiplexer.HF.External.NoOfOutputChannels",
    "DigitalIO.Input.No1.Mode",
    "DigitalIO.Relay.No1.ActiveState",
    "DigitalIO.Relay.No1.IdleMode",
    "DigitalIO.Relay.No1.SettlingTime",
    "OperatingMode.BufferedReadMode.DataSelector.Mode.Enable_AntennaPool",
    "OperatingMode.NotificationMode.DataSelector.AntennaNo",
    "OperatingMode.NotificationMode.DataSelector.Data",
    "OperatingMode.NotificationMode.DataSelector.EAS",
    "OperatingMode.NotificationMode.DataSelector.InputEvents",
    "OperatingMode.NotificationMode.DataSelector.Mode.Enable_AntennaPool",
    "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteBank",
    "OperatingMode.NotificationMode.DataSelector.RSSI",
    "OperatingMode.NotificationMode.DataSelector.Selector",
    "OperatingMode.NotificationMode.DataSelector.Time",
    "OperatingMode.NotificationMode.DataSelector.UID",
    "OperatingMode.NotificationMode.DataSource.BankNo",
    "OperatingMode.NotificationMode.DataSource.ByteOrderOfData",
    "OperatingMode.NotificationMode.DataSource.FirstDataBlock",
    "OperatingMode.NotificationMode.DataSource.NoOfDataBlocks",
    "OperatingMode.NotificationMode.Filter.TransponderValidTime",
    "OperatingMode.NotificationMode.Transmission.Destination.ConnectionHoldTime",
    "OperatingMode.NotificationMode.Transmission.Destination.IPv4.IPAddress",
    "OperatingMode.NotificationMode.Transmission.Destination.PortNumber",
    "OperatingMode.NotificationMode.Transmission.Enable_Acknowledge",
    "OperatingMode.NotificationMode.Transmission.KeepAlive.Enable",
    "OperatingMode.NotificationMode.Transmission.KeepAlive.IntervalTime",
    "OperatingMode.NotificationMode.Trigger.Condition",
    "OperatingMode.NotificationMode.Trigger.Enable",
    "OperatingMode.NotificationMode.Trigger.Enable_UnlimitTransponderValidTime",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No1.HoldTime",
    "OperatingMode.ScanMode.DataSelector.Mode.Enable_AntennaPool",
};
// The count must follow any change to the names, or the build fails.
static_assert(std::size(kOEM1LeftOut) == 39);

}  // namespace

// If every name is among the 181 pairs, 181 − 39 = 142 remain and part 1 takes them all. Each name
// the array lacks leaves one more pair, and past 150 pairs part 2 gets the rest. The vector is
// rebuilt on each fill call.
constexpr NamespaceTableData kOEM1Table{kOEM1Lists, kOEM1LeftOut};

}  // namespace nldm
