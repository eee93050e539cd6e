// Generated data; do not edit by hand.
#include "nstables/nldm_parameter_names.h"

#include <array>

namespace {

constexpr const char* kCatalogueTexts[] = {
    "Device.ConfigLayoutID",
    "Device.ConfigCustomLayoutID",
    "Device.ConfigVersion",
    "Device.Identifier.ScannerID",
    "Device.Identifier.ReaderID",
    "Device.Identifier.CustomerParameter",
    "AccessProtection.Password",
    "AccessProtection.Lock_CFG0",
    "AccessProtection.Lock_CFG1",
    "AccessProtection.Lock_CFG2",
    "AccessProtection.Lock_CFG3",
    "AccessProtection.Lock_CFG4",
    "AccessProtection.Lock_CFG5",
    "AccessProtection.Lock_CFG6",
    "AccessProtection.Lock_CFG7",
    "AccessProtection.Lock_CFG8",
    "AccessProtection.Lock_CFG9",
    "AccessProtection.Lock_CFG10",
    "AccessProtection.Lock_CFG11",
    "AccessProtection.Lock_CFG12",
    "AccessProtection.Lock_CFG13",
    "AccessProtection.Lock_CFG14",
    "AccessProtection.Lock_CFG15",
    "AccessProtection.Lock_CFG16",
    "AccessProtection.Lock_CFG17",
    "AccessProtection.Lock_CFG18",
    "AccessProtection.Lock_CFG19",
    "AccessProtection.Lock_CFG20",
    "AccessProtection.Lock_CFG21",
    "AccessProtection.Lock_CFG36",
    "AccessProtection.Lock_CFG37",
    "AccessProtection.Lock_CFG38",
    "AccessProtection.Lock_CFG39",
    "AccessProtection.Lock_CFG48",
    "AccessProtection.Lock_CFG63",
    "AccessProtection.Lock_CFG22_29",
    "AccessProtection.Lock_CFG30_35",
    "AccessProtection.Lock_CFG30_39",
    "AccessProtection.Lock_CFG40_49",
    "AccessProtection.Lock_CFG50_59",
    "AccessProtection.Lock_CFG60_62",
    "AccessProtection.Lock_CFG64_86",
    "AccessProtection.CryptoMode",
    "AccessProtection.Categories",
    "HostInterface.Interfaces",
    "HostInterface.Enable_RS232",
    "HostInterface.Enable_RS4xx",
    "HostInterface.Enable_LAN",
    "HostInterface.Enable_WLAN",
    "HostInterface.Enable_USB",
    "HostInterface.Enable_Discovery",
    "HostInterface.Serial.BusAddress",
    "HostInterface.Serial.Baudrate",
    "HostInterface.Serial.Frame",
    "HostInterface.Serial.Parity",
    "HostInterface.Serial.Databits",
    "HostInterface.Serial.Stopbits",
    "HostInterface.Serial.ProtocolStartSynchronizationTime",
    "HostInterface.Serial.FlashloaderBaudrate",
    "HostInterface.Serial.RS4xx.Enable_TerminationResistors",
    "HostInterface.USB.Enable_UniformDeviceID",
    "HostInterface.USB.HID.KeyStroke_Delay",
    "HostInterface.LAN.PortNumber",
    "HostInterface.LAN.Hostname.Enable",
    "HostInterface.LAN.Hostname.Length",
    "HostInterface.LAN.Hostname.Name",
    "HostInterface.LAN.Keepalive.Enable",
    "HostInterface.LAN.Keepalive.RetransmissionCount",
    "HostInterface.LAN.Keepalive.IdleTime",
    "HostInterface.LAN.Keepalive.IntervalTime",
    "HostInterface.LAN.Discovery.Services",
    "HostInterface.LAN.Discovery.Enable_NLUDP",
    "HostInterface.LAN.LocalHost.PortNumber",
    "HostInterface.LAN.IPv4.Enable_IPv4",
    "HostInterface.LAN.IPv4.IPAddress",
    "HostInterface.LAN.IPv4.PortNumber",
    "HostInterface.LAN.IPv4.SubnetMask",
    "HostInterface.LAN.IPv4.GatewayAddress",
    "HostInterface.LAN.IPv4.DNS1",
    "HostInterface.LAN.IPv4.DNS2",
    "HostInterface.LAN.IPv4.Enable_DHCP",
    "HostInterface.LAN.IPv4.Speed",
    "HostInterface.LAN.IPv4.TCP_UserTimeout",
    "HostInterface.LAN.IPv4.Remote.IPAddress",
    "HostInterface.LAN.IPv4.Remote.PortNumber",
    "HostInterface.LAN.IPv4.Remote.ConnectionHoldTime",
    "HostInterface.LAN.IPv6.Enable_IPv6",
    "HostInterface.LAN.Autonegotiation.Disable",
    "HostInterface.LAN.Autonegotiation.Duplex",
    "HostInterface.LAN.Autonegotiation.Speed",
    "HostInterface.WLAN.PortNumber",
    "HostInterface.WLAN.NetworkType",
    "HostInterface.WLAN.AdHocChannel",
    "HostInterface.WLAN.FrequencyBand",
    "HostInterface.WLAN.Region",
    "HostInterface.WLAN.Hostname.Enable",
    "HostInterface.WLAN.Hostname.Length",
    "HostInterface.WLAN.Hostname.Name",
    "HostInterface.WLAN.Keepalive.Enable",
    "HostInterface.WLAN.Keepalive.RetransmissionCount",
    "HostInterface.WLAN.Keepalive.IdleTime",
    "HostInterface.WLAN.Keepalive.IntervalTime",
    "HostInterface.WLAN.AccessPoint.Channel",
    "HostInterface.WLAN.AccessPoint.SecurityMode",
    "HostInterface.WLAN.AccessPoint.Enable_HTTPServer",
    "HostInterface.WLAN.Security.AuthenticationType",
    "HostInterface.WLAN.Security.EncryptionType",
    "HostInterface.WLAN.Security.ServiceSetIdentifier.Enable",
    "HostInterface.WLAN.Security.ServiceSetIdentifier.Length",
    "HostInterface.WLAN.Security.ServiceSetIdentifier.SSID",
    "HostInterface.WLAN.Security.WEP.KeyLength",
    "HostInterface.WLAN.Security.WEP.Key",
    "HostInterface.WLAN.Security.WPA.KeyLength",
    "HostInterface.WLAN.Security.WPA.Key",
    "HostInterface.WLAN.Security.WPA2.KeyLength",
    "HostInterface.WLAN.Security.WPA2.Key",
    "HostInterface.WLAN.Security.EAP.Method",
    "HostInterface.WLAN.Security.EAP.InnerMethod",
    "HostInterface.WLAN.Security.EAP.UserID",
    "HostInterface.WLAN.Security.EAP.UserPassword",
    "HostInterface.WLAN.Security.EAP.Enable_OKC",
    "HostInterface.WLAN.IPv4.Enable_IPv4",
    "HostInterface.WLAN.IPv4.IPAddress",
    "HostInterface.WLAN.IPv4.PortNumber",
    "HostInterface.WLAN.IPv4.SubnetMask",
    "HostInterface.WLAN.IPv4.GatewayAddress",
    "HostInterface.WLAN.IPv4.DNS1",
    "HostInterface.WLAN.IPv4.DNS2",
    "HostInterface.WLAN.IPv4.Enable_DHCP",
    "HostInterface.WLAN.IPv4.TCP_UserTimeout",
    "HostInterface.WLAN.IPv4.Remote.IPAddress",
    "HostInterface.WLAN.IPv4.Remote.PortNumber",
    "HostInterface.WLAN.IPv4.Remote.ConnectionHoldTime",
    "HostInterface.WLAN.IPv4.Remote.Hostname",
    "HostInterface.Bluetooth.DestinationAddress",
    "HostInterface.Bluetooth.DeviceName",
    "HostInterface.Bluetooth.NameSuffix",
    "HostInterface.Bluetooth.Key",
    "HostInterface.Bluetooth.PIN",
    "HostInterface.Bluetooth.PowerOnTime",
    "HostInterface.Bluetooth.HID.KeyStrokeDelay",
    "HostInterface.Bluetooth.HID.AutoReconnect",
    "HostInterface.Bluetooth.Classic.MasterMode",
    "HostInterface.Bluetooth.Classic.PairingMode",
    "HostInterface.Bluetooth.Classic.PIN",
    "HostInterface.Bluetooth.Classic.DeviceName",
    "HostInterface.Bluetooth.Classic.HID.KeyStrokeDelay",
    "HostInterface.Bluetooth.Classic.HID.AutoReconnect",
    "HostInterface.Bluetooth.LowEnergy.Services",
    "HostInterface.Bluetooth.LowEnergy.Security",
    "HostInterface.Bluetooth.LowEnergy.TxPower",
    "HostInterface.Bluetooth.LowEnergy.LocalShortName",
    "HostInterface.DataClock.Format",
    "HostInterface.DataClock.Wiegand.Delay",
    "HostInterface.DataClock.Wiegand.PulseWidth",
    "HostInterface.DataClock.Wiegand.PulseInterval",
    "HostInterface.MultiDropBus.DeviceAddress",
    "HostInterface.MultiDropBus.TerminalID",
    "HostInterface.IrDA.AccessPassword.Enable",
    "HostInterface.IrDA.AccessPassword.Password",
    "HostInterface.Miscellaneous.ProtocolSelection",
    "OperatingMode.Mode",
    "OperatingMode.EMVco",
    "OperatingMode.EMV",
    "OperatingMode.PowerOnMode",
    "OperatingMode.HostMode.InventoryAbortCondition",
    "OperatingMode.HostMode.Filter.ResponseMode",
    "OperatingMode.AutoReadModes.Trigger.Enable",
    "OperatingMode.AutoReadModes.Trigger.Mode",
    "OperatingMode.AutoReadModes.Trigger.Condition",
    "OperatingMode.AutoReadModes.Trigger.Enable_UnlimitTransponderValidTime",
    "OperatingMode.AutoReadModes.Trigger.Source.Input.No1.TriggerUse",
    "OperatingMode.AutoReadModes.Trigger.Source.Input.No1.HoldTime",
    "OperatingMode.AutoReadModes.Trigger.Source.Input.No2.TriggerUse",
    "OperatingMode.AutoReadModes.Trigger.Source.Input.No2.HoldTime",
    "OperatingMode.AutoReadModes.Trigger.Source.Input.No3.TriggerUse",
    "OperatingMode.AutoReadModes.Trigger.Source.Input.No3.HoldTime",
    "OperatingMode.AutoReadModes.DataSelector.Selector",
    "OperatingMode.AutoReadModes.DataSelector.Date",
    "OperatingMode.AutoReadModes.DataSelector.Time",
    "OperatingMode.AutoReadModes.DataSelector.IDD",
    "OperatingMode.AutoReadModes.DataSelector.DataTidMem",
    "OperatingMode.AutoReadModes.DataSelector.DataEpcMem",
    "OperatingMode.AutoReadModes.DataSelector.DataUserMem",
    "OperatingMode.AutoReadModes.DataSelector.AFI",
    "OperatingMode.AutoReadModes.DataSelector.AntennaNo",
    "OperatingMode.AutoReadModes.DataSelector.InputEvents",
    "OperatingMode.AutoReadModes.DataSelector.Direction",
    "OperatingMode.AutoReadModes.DataSelector.EAS",
    "OperatingMode.AutoReadModes.DataSelector.MuxCycle",
    "OperatingMode.AutoReadModes.DataSelector.ReaderID",
    "OperatingMode.AutoReadModes.DataSelector.Mode.ReadCompleteTidBank",
    "OperatingMode.AutoReadModes.DataSelector.Mode.ReadCompleteEpcBank",
    "OperatingMode.AutoReadModes.DataSelector.Mode.ReadCompleteUserBank",
    "OperatingMode.AutoReadModes.DataSelector.Mode.EAS_Alarm",
    "OperatingMode.AutoReadModes.DataSource.Engine",
    "OperatingMode.AutoReadModes.DataSource.TidBank.FirstDataBlock",
    "OperatingMode.AutoReadModes.DataSource.TidBank.NoOfDataBlocks",
    "OperatingMode.AutoReadModes.DataSource.EpcBank.FirstDataBlock",
    "OperatingMode.AutoReadModes.DataSource.EpcBank.NoOfDataBlocks",
    "OperatingMode.AutoReadModes.DataSource.UserBank.FirstDataBlock",
    "OperatingMode.AutoReadModes.DataSource.UserBank.NoOfDataBlocks",
    "OperatingMode.AutoReadModes.DataBuffer.BatchMode",
    "OperatingMode.AutoReadModes.Filter.TransponderValidTime",
    "OperatingMode.AutoReadModes.Filter.Enable_Input1Event",
    "OperatingMode.AutoReadModes.Filter.Enable_Input2Event",
    "OperatingMode.AutoReadModes.Filter.Enable_Input3Event",
    "OperatingMode.AutoReadModes.Filter.Enable_TriggerEvent",
    "OperatingMode.AutoReadModes.Filter.Enable_TimeoutEvent",
    "OperatingMode.BufferedReadMode.DataSelector.Selector",
    "OperatingMode.BufferedReadMode.DataSelector.UID",
    "OperatingMode.BufferedReadMode.DataSelector.Data",
    "OperatingMode.BufferedReadMode.DataSelector.EAS",
    "OperatingMode.BufferedReadMode.DataSelector.AntennaNo",
    "OperatingMode.BufferedReadMode.DataSelector.Time",
    "OperatingMode.BufferedReadMode.DataSelector.Date",
    "OperatingMode.BufferedReadMode.DataSelector.InputEvents",
    "OperatingMode.BufferedReadMode.DataSelector.AFI",
    "OperatingMode.BufferedReadMode.DataSelector.Direction",
    "OperatingMode.BufferedReadMode.DataSelector.TagStatistic",
    "OperatingMode.BufferedReadMode.DataSelector.RSSI",
    "OperatingMode.BufferedReadMode.DataSelector.Mode.Enable_AntennaPool",
    "OperatingMode.BufferedReadMode.DataSelector.Mode.ReadCompleteBank",
    "OperatingMode.BufferedReadMode.DataSelector.Mode.SeekFunction",
    "OperatingMode.BufferedReadMode.DataSelector.Mode.ChangeAFI",
    "OperatingMode.BufferedReadMode.DataSelector.Mode.ActionOnEPC",
    "OperatingMode.BufferedReadMode.DataSelector.Mode.ChangeEAS",
    "OperatingMode.BufferedReadMode.DataSource.BankNo",
    "OperatingMode.BufferedReadMode.DataSource.FirstDataBlock",
    "OperatingMode.BufferedReadMode.DataSource.NoOfDataBlocks",
    "OperatingMode.BufferedReadMode.DataSource.ByteOrderOfData",
    "OperatingMode.BufferedReadMode.Filter.TransponderValidTime",
    "OperatingMode.BufferedReadMode.Filter.Enable_Input1Event",
    "OperatingMode.BufferedReadMode.Filter.Enable_Input2Event",
    "OperatingMode.BufferedReadMode.Filter.Enable_Input3Event",
    "OperatingMode.BufferedReadMode.Filter.Enable_Input4Event",
    "OperatingMode.BufferedReadMode.Filter.Enable_Input5Event",
    "OperatingMode.BufferedReadMode.Filter.Enable_TriggerEvent",
    "OperatingMode.BufferedReadMode.Filter.Enable_TimeoutEvent",
    "OperatingMode.BufferedReadMode.Trigger.Enable",
    "OperatingMode.BufferedReadMode.Trigger.Condition",
    "OperatingMode.BufferedReadMode.Trigger.Enable_UnlimitTransponderValidTime",
    "OperatingMode.BufferedReadMode.Trigger.RFOffAfterRead",
    "OperatingMode.BufferedReadMode.Trigger.NoReadSignalization",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No1.TriggerUse",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No1.HoldTime",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No2.TriggerUse",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No2.HoldTime",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No3.TriggerUse",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No3.HoldTime",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No4.TriggerUse",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No4.HoldTime",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No5.TriggerUse",
    "OperatingMode.BufferedReadMode.Trigger.Source.Input.No5.HoldTime",
    "OperatingMode.BufferedReadMode.EAS.AlarmMode",
    "OperatingMode.BufferedReadMode.EAS.TagType",
    "OperatingMode.BufferedReadMode.SeekFunction.MaskStartAddress",
    "OperatingMode.BufferedReadMode.SeekFunction.MaskLength",
    "OperatingMode.BufferedReadMode.SeekFunction.NewAFI",
    "OperatingMode.BufferedReadMode.SeekFunction.NewEAS",
    "OperatingMode.BufferedReadMode.SeekFunction.Enable_Password",
    "OperatingMode.BufferedReadMode.SeekFunction.Password",
    "OperatingMode.BufferedReadMode.Miscellaneous.NoRfReset",
    "OperatingMode.BufferedReadMode.Miscellaneous.Blacklist",
    "OperatingMode.BufferedReadMode.Miscellaneous.DetectionSensitivity",
    "OperatingMode.BufferedReadMode.Alarm.Method",
    "OperatingMode.BufferedReadMode.Alarm.TagBank",
    "OperatingMode.BufferedReadMode.Alarm.TagAddress",
    "OperatingMode.BufferedReadMode.Alarm.TagValue",
    "OperatingMode.BufferedReadMode.Alarm.LED.SettlingMode",
    "OperatingMode.BufferedReadMode.Alarm.LED.SettlingTime",
    "OperatingMode.BufferedReadMode.Alarm.Buzzer.SettlingMode",
    "OperatingMode.BufferedReadMode.Alarm.Buzzer.SettlingTime",
    "OperatingMode.NotificationMode.InputMessage",
    "OperatingMode.NotificationMode.Interface",
    "OperatingMode.NotificationMode.DataSelector.Selector",
    "OperatingMode.NotificationMode.DataSelector.UID",
    "OperatingMode.NotificationMode.DataSelector.Data",
    "OperatingMode.NotificationMode.DataSelector.EAS",
    "OperatingMode.NotificationMode.DataSelector.AntennaNo",
    "OperatingMode.NotificationMode.DataSelector.Time",
    "OperatingMode.NotificationMode.DataSelector.Date",
    "OperatingMode.NotificationMode.DataSelector.InputEvents",
    "OperatingMode.NotificationMode.DataSelector.MacAddress",
    "OperatingMode.NotificationMode.DataSelector.AFI",
    "OperatingMode.NotificationMode.DataSelector.Direction",
    "OperatingMode.NotificationMode.DataSelector.RSSI",
    "OperatingMode.NotificationMode.DataSelector.Mode.Enable_AntennaPool",
    "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteBank",
    "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteTidBank",
    "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteEpcBank",
    "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteUserBank",
    "OperatingMode.NotificationMode.DataSelector.Mode.SeekFunction",
    "OperatingMode.NotificationMode.DataSelector.Mode.ChangeAFI",
    "OperatingMode.NotificationMode.DataSelector.Mode.ActionOnEPC",
    "OperatingMode.NotificationMode.DataSelector.Mode.ChangeEAS",
    "OperatingMode.NotificationMode.DataSource.BankNo",
    "OperatingMode.NotificationMode.DataSource.FirstDataBlock",
    "OperatingMode.NotificationMode.DataSource.NoOfDataBlocks",
    "OperatingMode.NotificationMode.DataSource.ByteOrderOfData",
    "OperatingMode.NotificationMode.DataSource.FirstByte",
    "OperatingMode.NotificationMode.DataSource.NoOfBytes",
    "OperatingMode.NotificationMode.DataSource.Miscellaneous.ISO_14443.Part4.ByteOrderOfData",
    "OperatingMode.NotificationMode.DataSource.Mifare.Classic.AppID",
    "OperatingMode.NotificationMode.DataSource.Mifare.Classic.KeyAddress",
    "OperatingMode.NotificationMode.DataSource.Mifare.Classic.KeyType",
    "OperatingMode.NotificationMode.DataSource.Mifare.Ultralight.Enable_Authentication",
    "OperatingMode.NotificationMode.DataSource.Mifare.Ultralight.KeyAddress",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.Enable_Authentication",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.AppID",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.KeyNumber",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.ReaderKeyIndex",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileType",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileNumber",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileCommSettings",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileOffset",
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileLength",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel1.Enable_Authentication",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel1.ReaderKeyIndex",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.Enable_Authentication",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.KeyType",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.ReaderKeyIndex",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.ReadCommand",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.BlockNumber",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.Ext",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.AppID",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.FirstByte",
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.NoOfBytes",
    "OperatingMode.NotificationMode.AutoWrite.AFI1",
    "OperatingMode.NotificationMode.AutoWrite.AFI2",
    "OperatingMode.NotificationMode.Filter.TransponderValidTime",
    "OperatingMode.NotificationMode.Filter.Enable_Input1Event",
    "OperatingMode.NotificationMode.Filter.Enable_Input2Event",
    "OperatingMode.NotificationMode.Filter.Enable_Input3Event",
    "OperatingMode.NotificationMode.Filter.Enable_Input4Event",
    "OperatingMode.NotificationMode.Filter.Enable_Input5Event",
    "OperatingMode.NotificationMode.Filter.Enable_TriggerEvent",
    "OperatingMode.NotificationMode.Filter.Enable_TimeoutEvent",
    "OperatingMode.NotificationMode.Trigger.Enable",
    "OperatingMode.NotificationMode.Trigger.Condition",
    "OperatingMode.NotificationMode.Trigger.Enable_UnlimitTransponderValidTime",
    "OperatingMode.NotificationMode.Trigger.RFOffAfterRead",
    "OperatingMode.NotificationMode.Trigger.NoReadSignalization",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No1.TriggerUse",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No1.HoldTime",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No2.TriggerUse",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No2.HoldTime",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No3.TriggerUse",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No3.HoldTime",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No4.TriggerUse",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No4.HoldTime",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No5.TriggerUse",
    "OperatingMode.NotificationMode.Trigger.Source.Input.No5.HoldTime",
    "OperatingMode.NotificationMode.EAS.AlarmMode",
    "OperatingMode.NotificationMode.EAS.TagType",
    "OperatingMode.NotificationMode.Transmission.ResponseTimeout",
    "OperatingMode.NotificationMode.Transmission.NotifyTrigger",
    "OperatingMode.NotificationMode.Transmission.TimeTriggeredTime",
    "OperatingMode.NotificationMode.Transmission.DataSetsLimit",
    "OperatingMode.NotificationMode.Transmission.Enable_Acknowledge",
    "OperatingMode.NotificationMode.Transmission.Destination.PortNumber",
    "OperatingMode.NotificationMode.Transmission.Destination.ConnectionHoldTime",
    "OperatingMode.NotificationMode.Transmission.Destination.IPv4.IPAddress",
    "OperatingMode.NotificationMode.Transmission.Destination.IPv4.TCP_UserTimeout",
    "OperatingMode.NotificationMode.Transmission.KeepAlive.Enable",
    "OperatingMode.NotificationMode.Transmission.KeepAlive.IntervalTime",
    "OperatingMode.NotificationMode.SeekFunction.MaskStartAddress",
    "OperatingMode.NotificationMode.SeekFunction.MaskLength",
    "OperatingMode.NotificationMode.SeekFunction.NewAFI",
    "OperatingMode.NotificationMode.SeekFunction.NewEAS",
    "OperatingMode.NotificationMode.SeekFunction.Enable_Password",
    "OperatingMode.NotificationMode.SeekFunction.Password",
    "OperatingMode.NotificationMode.GatePeopleCounter.Transmission.Destination.PortNumber",
    "OperatingMode.NotificationMode.GatePeopleCounter.Transmission.Destination.IPv4.IPAddress",
    "OperatingMode.NotificationMode.Miscellaneous.Blacklist",
    "OperatingMode.NotificationMode.Miscellaneous.DetectionSensitivity",
    "OperatingMode.NotificationMode.Alarm.Method",
    "OperatingMode.NotificationMode.Alarm.TagBank",
    "OperatingMode.NotificationMode.Alarm.TagAddress",
    "OperatingMode.NotificationMode.Alarm.TagValue",
    "OperatingMode.NotificationMode.Alarm.LED.SettlingMode",
    "OperatingMode.NotificationMode.Alarm.LED.SettlingTime",
    "OperatingMode.NotificationMode.Alarm.Buzzer.SettlingMode",
    "OperatingMode.NotificationMode.Alarm.Buzzer.SettlingTime",
    "OperatingMode.ScanMode.Interface",
    "OperatingMode.ScanMode.Framing",
    "OperatingMode.ScanMode.Mode",
    "OperatingMode.ScanMode.DataSelector.Selector",
    "OperatingMode.ScanMode.DataSelector.IDD",
    "OperatingMode.ScanMode.DataSelector.UID",
    "OperatingMode.ScanMode.DataSelector.Data",
    "OperatingMode.ScanMode.DataSelector.EAS",
    "OperatingMode.ScanMode.DataSelector.AntennaNo",
    "OperatingMode.ScanMode.DataSelector.Time",
    "OperatingMode.ScanMode.DataSelector.Date",
    "OperatingMode.ScanMode.DataSelector.InputEvents",
    "OperatingMode.ScanMode.DataSelector.ScannerID",
    "OperatingMode.ScanMode.DataSelector.MifareAppID",
    "OperatingMode.ScanMode.DataSelector.Direction",
    "OperatingMode.ScanMode.DataSelector.RSSI",
    "OperatingMode.ScanMode.DataSelector.Mode.Enable_AntennaPool",
    "OperatingMode.ScanMode.DataSelector.Mode.Enable_IndependentTransmission",
    "OperatingMode.ScanMode.DataSelector.Mode.ReadCompleteBank",
    "OperatingMode.ScanMode.DataSource.Engine",
    "OperatingMode.ScanMode.DataSource.BankNo",
    "OperatingMode.ScanMode.DataSource.FirstDataBlock",
    "OperatingMode.ScanMode.DataSource.NoOfDataBlocks",
    "OperatingMode.ScanMode.DataSource.ByteOrderOfData",
    "OperatingMode.ScanMode.DataSource.ByteOrderOfData_ProcessorCards",
    "OperatingMode.ScanMode.DataSource.FirstByte",
    "OperatingMode.ScanMode.DataSource.NoOfBytes",
    "OperatingMode.ScanMode.DataSource.IDD.Format",
    "OperatingMode.ScanMode.DataSource.TidBank.FirstByte",
    "OperatingMode.ScanMode.DataSource.TidBank.NoOfBytes",
    "OperatingMode.ScanMode.DataSource.EpcBank.FirstByte",
    "OperatingMode.ScanMode.DataSource.EpcBank.NoOfBytes",
    "OperatingMode.ScanMode.DataSource.EpcBank.Format",
    "OperatingMode.ScanMode.DataSource.UserBank.FirstByte",
    "OperatingMode.ScanMode.DataSource.UserBank.NoOfBytes",
    "OperatingMode.ScanMode.DataSource.UserBank.Format",
    "OperatingMode.ScanMode.DataSource.Mifare.Classic.AppID",
    "OperatingMode.ScanMode.DataSource.Mifare.Classic.KeyAddress",
    "OperatingMode.ScanMode.DataSource.Mifare.Classic.KeyType",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.AppID",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.KeyNumber",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.ReaderKeyIndex",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileType",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileNumber",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileCommSettings",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileOffset",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileLength",
    "OperatingMode.ScanMode.DataSource.Mifare.DESFire.EnableAuthentication",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel1.ReaderKeyIndex",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel1.EnableAuthentication",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.KeyType",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.ReaderKeyIndex",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.ReadCommand",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.FirstDataBlock",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.NoOfDataBlocks",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.AppID",
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.EnableAuthentication",
    "OperatingMode.ScanMode.DataSource.Mifare.UltralightC.KeyAddress",
    "OperatingMode.ScanMode.DataSource.Mifare.UltralightC.EnableAuthentication",
    "OperatingMode.ScanMode.DataSource.ISO_15693.FirstDataBlock",
    "OperatingMode.ScanMode.DataSource.ISO_15693.FirstByte",
    "OperatingMode.ScanMode.DataSource.ISO_15693.NoOfBytes",
    "OperatingMode.ScanMode.DataSource.ISO_18000_3M3.BankNo",
    "OperatingMode.ScanMode.DataFormat.BusAddressPrefix",
    "OperatingMode.ScanMode.DataFormat.Format",
    "OperatingMode.ScanMode.DataFormat.DoNoTransmitPCofEPC",
    "OperatingMode.ScanMode.DataFormat.NoOfUserHeaderChars",
    "OperatingMode.ScanMode.DataFormat.UserHeaderChar1",
    "OperatingMode.ScanMode.DataFormat.UserHeaderChar2",
    "OperatingMode.ScanMode.DataFormat.UserHeaderChar3",
    "OperatingMode.ScanMode.DataFormat.UserHeaderChar4",
    "OperatingMode.ScanMode.DataFormat.SeparationChar",
    "OperatingMode.ScanMode.DataFormat.UserSeparationChar",
    "OperatingMode.ScanMode.DataFormat.EndChar",
    "OperatingMode.ScanMode.DataFormat.NoOfUserEndChars",
    "OperatingMode.ScanMode.DataFormat.UserEndChar",
    "OperatingMode.ScanMode.DataFormat.UserEndChar1",
    "OperatingMode.ScanMode.DataFormat.UserEndChar2",
    "OperatingMode.ScanMode.DataFormat.UserEndChar3",
    "OperatingMode.ScanMode.DataFormat.UidInBcd",
    "OperatingMode.ScanMode.DataFormat.PrefixLength",
    "OperatingMode.ScanMode.DataFormat.Prefix",
    "OperatingMode.ScanMode.DataFormat.SuffixLength",
    "OperatingMode.ScanMode.DataFormat.Suffix",
    "OperatingMode.ScanMode.Filter.ResponseMode",
    "OperatingMode.ScanMode.Filter.TransponderValidTime",
    "OperatingMode.ScanMode.Trigger.Enable",
    "OperatingMode.ScanMode.Trigger.Mode",
    "OperatingMode.ScanMode.Trigger.Condition",
    "OperatingMode.ScanMode.Trigger.Enable_UnlimitTransponderValidTime",
    "OperatingMode.ScanMode.Trigger.RFOffAfterRead",
    "OperatingMode.ScanMode.Trigger.NoReadSignalization",
    "OperatingMode.ScanMode.Trigger.Source.Input.No1.TriggerUse",
    "OperatingMode.ScanMode.Trigger.Source.Input.No1.HoldTime",
    "OperatingMode.ScanMode.Trigger.Source.Input.No2.TriggerUse",
    "OperatingMode.ScanMode.Trigger.Source.Input.No2.HoldTime",
    "OperatingMode.ScanMode.Trigger.Source.Input.No3.TriggerUse",
    "OperatingMode.ScanMode.Trigger.Source.Input.No3.HoldTime",
    "OperatingMode.ScanMode.Trigger.Source.Input.No4.TriggerUse",
    "OperatingMode.ScanMode.Trigger.Source.Input.No4.HoldTime",
    "OperatingMode.ScanMode.Trigger.Source.Input.No5.TriggerUse",
    "OperatingMode.ScanMode.Trigger.Source.Input.No5.HoldTime",
    "OperatingMode.ScanMode.EAS.AlarmMode",
    "OperatingMode.ScanMode.EAS.TagType",
    "OperatingMode.ScanMode.Transmission.Timeout",
    "OperatingMode.ScanMode.Transmission.Destination.Mode",
    "OperatingMode.ScanMode.Transmission.Destination.PortNumber",
    "OperatingMode.ScanMode.Transmission.Destination.IPv4.IPAddress",
    "OperatingMode.ScanMode.Transmission.Destination.IPv4.Hostname",
    "OperatingMode.AccessMode.Mode",
    "OperatingMode.AccessMode.Disable_TeachIn",
    "OperatingMode.AccessMode.Antipassback.Mode",
    "OperatingMode.AccessMode.Antipassback.TimeOfDayForLockClearing",
    "OperatingMode.AccessMode.AccessControl.OnlineRequest",
    "OperatingMode.AccessMode.AccessControl.RequestTimeout",
    "OperatingMode.AccessMode.DataSelector.UID",
    "OperatingMode.AccessMode.DataSelector.Data",
    "OperatingMode.AccessMode.DataSource.BankNo",
    "OperatingMode.AccessMode.DataSource.FirstDataBlock",
    "OperatingMode.AccessMode.DataSource.NoOfDataBlocks",
    "OperatingMode.AccessMode.DataSource.ByteOrderOfData",
    "OperatingMode.AccessMode.DataSource.FirstByte",
    "OperatingMode.AccessMode.DataSource.NoOfBytes",
    "OperatingMode.AccessMode.DataSource.Miscellaneous.ISO_14443.Part4.ByteOrderOfData",
    "OperatingMode.AccessMode.DataSource.Mifare.Classic.AppID",
    "OperatingMode.AccessMode.DataSource.Mifare.Classic.KeyAddress",
    "OperatingMode.AccessMode.DataSource.Mifare.Classic.KeyType",
    "OperatingMode.AccessMode.DataSource.Mifare.Ultralight.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.Ultralight.KeyAddress",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.AppID",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.KeyNumber",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.ReaderKeyIndex",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileType",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileNumber",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileCommSettings",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileOffset",
    "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileLength",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel1.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel1.ReaderKeyIndex",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.Enable_Authentication",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.KeyType",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.ReaderKeyIndex",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.ReadCommand",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.BlockNumber",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.Ext",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.AppID",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.FirstByte",
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.NoOfBytes",
    "OperatingMode.AccessMode.Filter.TransponderValidTime",
    "OperatingMode.AccessMode.Filter.Enable_EventNotification",
    "OperatingMode.AccessMode.Filter.Enable_AccessEvent",
    "OperatingMode.AccessMode.Filter.Enable_InputEvent",
    "OperatingMode.AccessMode.Filter.Enable_AlarmEvent",
    "OperatingMode.AccessMode.Trigger.Enable",
    "OperatingMode.AccessMode.Trigger.Condition",
    "OperatingMode.AccessMode.Trigger.Enable_UnlimitTransponderValidTime",
    "OperatingMode.AccessMode.Trigger.Source.Input.AntennaAssignment",
    "OperatingMode.AccessMode.Trigger.Source.Input.No1.TriggerUse",
    "OperatingMode.AccessMode.Trigger.Source.Input.No1.HoldTime",
    "OperatingMode.AccessMode.Trigger.Source.Input.No2.TriggerUse",
    "OperatingMode.AccessMode.Trigger.Source.Input.No2.HoldTime",
    "OperatingMode.AccessMode.Transmission.Destination.PortNumber",
    "OperatingMode.AccessMode.Transmission.Destination.ConnectionHoldTime",
    "OperatingMode.AccessMode.Transmission.Destination.IPv4.IPAddress",
    "OperatingMode.AccessMode.Transmission.KeepAlive.Enable",
    "OperatingMode.AccessMode.Transmission.KeepAlive.IntervalTime",
    "OperatingMode.AccessMode.Transmission.DataLayout.IDD",
    "OperatingMode.AccessMode.Transmission.DataLayout.TimeStamp",
    "OperatingMode.AccessMode.Transmission.DataLayout.Status",
    "OperatingMode.AccessMode.Transmission.DataLayout.Input",
    "OperatingMode.AccessMode.Transmission.DataLayout.AntennaNo",
    "OperatingMode.Miscellaneous.HF.ReaderSynchronization.Enable_Synchronization",
    "OperatingMode.Miscellaneous.HF.ReaderSynchronization.Is_Master",
    "OperatingMode.Miscellaneous.HF.ReaderSynchronization.SwitchCondition",
    "OperatingMode.Miscellaneous.HF.ReaderSynchronization.RfOffCondition",
    "OperatingMode.Miscellaneous.HF.ReaderSynchronization.SynchronizationTimeout",
    "OperatingMode.Miscellaneous.TransponderIdentification.Source",
    "OperatingMode.Miscellaneous.TransponderIdentification.DataBlockNo",
    "OperatingMode.Miscellaneous.TransponderIdentification.NoOfDataBlocks",
    "OperatingMode.Miscellaneous.Logging.Enable",
    "OperatingMode.Payment.Interface",
    "OperatingMode.Payment.girogo.Functions",
    "OperatingMode.Payment.girogo.CreditDisplay",
    "OperatingMode.Payment.girogo.PaymentAck",
    "OperatingMode.Payment.girogo.ConfirmPayment",
    "OperatingMode.Payment.girogo.MerchantReferenceNo",
    "OperatingMode.Payment.girogo.AutomaticAccountReconciliation.TransactionLimit",
    "OperatingMode.Payment.girogo.SmartCard.Enable",
    "AirInterface.TimeLimit",
    "AirInterface.RFPower",
    "AirInterface.RFProfile",
    "AirInterface.ScanTime",
    "AirInterface.Antenna.HF.No1.OutputPower",
    "AirInterface.Antenna.HF.No1.PowerOnTime",
    "AirInterface.Antenna.HF.No1.Enable_DCPower",
    "AirInterface.Antenna.HF.No1.Filter.SensitivityLevel",
    "AirInterface.Antenna.HF.No2.Enable_DCPower",
    "AirInterface.Antenna.HF.No3.Enable_DCPower",
    "AirInterface.Antenna.HF.No4.Enable_DCPower",
    "AirInterface.Antenna.HF.Miscellaneous.Enable_PowerUpTuning",
    "AirInterface.Antenna.HF.Miscellaneous.Enable_DCPower",
    "AirInterface.Antenna.HF.Miscellaneous.MinimumLevelMode",
    "AirInterface.Antenna.HF.Miscellaneous.MinimumLevel",
    "AirInterface.Antenna.HF.Miscellaneous.Enable_TagDetect",
    "AirInterface.Antenna.UHF.No1.OutputPower",
    "AirInterface.Antenna.UHF.No1.RSSIFilter",
    "AirInterface.Antenna.UHF.No2.OutputPower",
    "AirInterface.Antenna.UHF.No2.RSSIFilter",
    "AirInterface.Antenna.UHF.No3.OutputPower",
    "AirInterface.Antenna.UHF.No3.RSSIFilter",
    "AirInterface.Antenna.UHF.No4.OutputPower",
    "AirInterface.Antenna.UHF.No4.RSSIFilter",
    "AirInterface.Antenna.UHF.Miscellaneous.Gain",
    "AirInterface.Antenna.UHF.Miscellaneous.Type",
    "AirInterface.Antenna.UHF.Miscellaneous.Enable_DCPower",
    "AirInterface.Antenna.UHF.Miscellaneous.RSSIStartLevel",
    "AirInterface.Antenna.UHF.Int.OutputPower",
    "AirInterface.Antenna.UHF.Int.RSSIFilter",
    "AirInterface.Region.UHF.Regulation",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz1",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz3",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz5",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz7",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz9",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz1",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz3",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz5",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz7",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz9",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz1",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz3",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz5",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz7",
    "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz9",
    "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.NoOfChannels",
    "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo1",
    "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo2",
    "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo3",
    "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo4",
    "AirInterface.Region.UHF.EU.Channel.EN300220.Disable_869MHz_FallbackChannel",
    "AirInterface.Region.UHF.EU.Channel.Morocco.ChannelNo1",
    "AirInterface.Region.UHF.FCC.Channel.ChannelAllocationMode",
    "AirInterface.Region.UHF.FCC.Channel.UpperChannel",
    "AirInterface.Region.UHF.FCC.Channel.LowerChannel",
    "AirInterface.Region.UHF.FCC.Channel.Japan.LowerChannel",
    "AirInterface.Region.UHF.FCC.Channel.Japan.UpperChannel",
    "AirInterface.Region.UHF.Korea.Channel.LowerChannel",
    "AirInterface.Region.UHF.Korea.Channel.UpperChannel",
    "AirInterface.Region.UHF.Korea.Channel.ChannelAllocationMode",
    "AirInterface.Multiplexer.Enable",
    "AirInterface.Multiplexer.EnableAntennas",
    "AirInterface.Multiplexer.SelectedDefaultAntenna",
    "AirInterface.Multiplexer.HF.Internal.AntennaSelectionMode",
    "AirInterface.Multiplexer.HF.Internal.NoOfAntennas",
    "AirInterface.Multiplexer.HF.Internal.SelectedAntennas",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No1.ActiveTime",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No2.ActiveTime",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No3.ActiveTime",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No4.ActiveTime",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No5.ActiveTime",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No6.ActiveTime",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No7.ActiveTime",
    "AirInterface.Multiplexer.HF.Internal.Antenna.No8.ActiveTime",
    "AirInterface.Multiplexer.HF.External.SwitchCondition",
    "AirInterface.Multiplexer.HF.External.InputChannelMode",
    "AirInterface.Multiplexer.HF.External.NoOfOutputChannels",
    "AirInterface.Multiplexer.HF.External.Antenna.No1.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No2.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No3.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No4.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No5.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No6.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No7.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Antenna.No8.ActiveTime",
    "AirInterface.Multiplexer.HF.External.Output.No1.SelectedAntennas",
    "AirInterface.Multiplexer.HF.External.Output.No2.SelectedAntennas",
    "AirInterface.Multiplexer.HF.External.Output.No3.SelectedAntennas",
    "AirInterface.Multiplexer.HF.External.Output.No4.SelectedAntennas",
    "AirInterface.Multiplexer.UHF.Internal.SwitchCondition",
    "AirInterface.Multiplexer.UHF.Internal.AntennaSelectionMode",
    "AirInterface.Multiplexer.UHF.Internal.NoOfAntennas",
    "AirInterface.Multiplexer.UHF.Internal.SelectedAntennas",
    "AirInterface.Multiplexer.UHF.Internal.Antenna.No1.ActiveTime",
    "AirInterface.Multiplexer.UHF.Internal.Antenna.No2.ActiveTime",
    "AirInterface.Multiplexer.UHF.Internal.Antenna.No3.ActiveTime",
    "AirInterface.Multiplexer.UHF.Internal.Antenna.No4.ActiveTime",
    "AirInterface.Multiplexer.UHF.External.Output.No1.SelectedAntennas",
    "AirInterface.Multiplexer.UHF.External.Output.No2.SelectedAntennas",
    "AirInterface.Multiplexer.UHF.External.Output.No3.SelectedAntennas",
    "AirInterface.Multiplexer.UHF.External.Output.No4.SelectedAntennas",
    "AirInterface.Miscellaneous.HF.Modulation",
    "AirInterface.Miscellaneous.HF.ReceiverChannel",
    "AirInterface.Miscellaneous.HF.ReceiverSensitivity",
    "AirInterface.Miscellaneous.HF.ISO_15693_ICode1.ErrorHandling.WeakCollision",
    "AirInterface.Miscellaneous.HF.ICodeUID_ICodeEPC.ErrorHandling.WeakCollision",
    "AirInterface.Miscellaneous.HF.ISO_15693.Modulation",
    "AirInterface.Miscellaneous.HF.ISO_15693.SubCarrier",
    "AirInterface.Miscellaneous.HF.ISO_18000_3M3.ErrorHandling.WeakCollision",
    "AirInterface.Miscellaneous.HF.ASK_Modulation.ErrorHandling.WeakCollision",
    "Transponder.Driver.Enable_HF",
    "Transponder.Driver.Enable_UHF",
    "Transponder.Driver.HF.Selector",
    "Transponder.Driver.HF.Drivers",
    "Transponder.Driver.HF.ICode1",
    "Transponder.Driver.HF.Tagit_HF",
    "Transponder.Driver.HF.ISO_15693",
    "Transponder.Driver.HF.ISO_14443_TypeA",
    "Transponder.Driver.HF.ISO_14443_TypeB",
    "Transponder.Driver.HF.ICodeEPC",
    "Transponder.Driver.HF.ICodeUID",
    "Transponder.Driver.HF.EPC_Class1Gen2",
    "Transponder.Driver.HF.Jewel",
    "Transponder.Driver.HF.SR176",
    "Transponder.Driver.HF.SRIxx",
    "Transponder.Driver.HF.Microchip_MCRF45x",
    "Transponder.Driver.HF.Keyboard",
    "Transponder.Driver.HF.ISO_18000_3M3",
    "Transponder.Driver.HF.FeliCa",
    "Transponder.Driver.HF.UserSequenced.No1",
    "Transponder.Driver.HF.UserSequenced.No2",
    "Transponder.Driver.HF.UserSequenced.No3",
    "Transponder.Driver.HF.UserSequenced.No4",
    "Transponder.Driver.HF.UserSequenced.No5",
    "Transponder.Driver.HF.UserSequenced.No6",
    "Transponder.Driver.HF.UserSequenced.No7",
    "Transponder.Driver.HF.UserSequenced.No8",
    "Transponder.Driver.HF.UserSequenced.No9",
    "Transponder.Driver.HF.UserSequenced.No10",
    "Transponder.Driver.HF.UserSequenced.No11",
    "Transponder.Driver.HF.UserSequenced.No12",
    "Transponder.Driver.HF.UserSequenced.No13",
    "Transponder.Driver.HF.UserSequenced.No14",
    "Transponder.Driver.HF.ISO_14443.Drivers",
    "Transponder.Driver.HF.ISO_14443.TypeA.MifareStandard",
    "Transponder.Driver.HF.ISO_14443.TypeA.my_d_Proximity_SLE55Rxx",
    "Transponder.Driver.HF.ISO_14443.TypeA.MifareUltraLight",
    "Transponder.Driver.HF.ISO_14443.TypeA.Part4",
    "Transponder.Driver.UHF.Drivers",
    "Transponder.Driver.UHF.ISO_18000_6_B",
    "Transponder.Driver.UHF.EM4222_EM4444",
    "Transponder.Driver.UHF.EPC_Class1Gen1",
    "Transponder.Driver.UHF.EPC_Class1Gen2",
    "Transponder.Anticollision.Enable",
    "Transponder.PersistenceReset.Mode",
    "Transponder.PersistenceReset.Time",
    "Transponder.PersistenceReset.Antenna.No1.PersistenceResetTime",
    "Transponder.PersistenceReset.Antenna.No2.PersistenceResetTime",
    "Transponder.PersistenceReset.Antenna.No3.PersistenceResetTime",
    "Transponder.PersistenceReset.Antenna.No4.PersistenceResetTime",
    "Transponder.HF.ICode1.Anticollision.MaximalTimeslots",
    "Transponder.HF.ICode1.Anticollision.MinimalTimeslots",
    "Transponder.HF.ICode1.Anticollision.Timeslots",
    "Transponder.HF.ICode1.LinkRate.FastMode",
    "Transponder.HF.ICode1.SelectionMask.FamilyCode",
    "Transponder.HF.ICode1.SelectionMask.ApplicationIdentifier",
    "Transponder.HF.ICode1.Miscellaneous.MemoryMapping",
    "Transponder.HF.ICode1.Miscellaneous.EASLevel",
    "Transponder.HF.ISO_15693.Anticollision.NoOfTimeslots",
    "Transponder.HF.ISO_15693.LinkRate.DataCoding",
    "Transponder.HF.ISO_15693.LinkRate.DataRate",
    "Transponder.HF.ISO_15693.SelectionMask.Enable_AFI",
    "Transponder.HF.ISO_15693.SelectionMask.AFI1",
    "Transponder.HF.ISO_15693.SelectionMask.AFI2",
    "Transponder.HF.ISO_15693.SelectionMask.AFI3",
    "Transponder.HF.ISO_15693.SelectionMask.AFI4",
    "Transponder.HF.ISO_15693.Miscellaneous.WriteOption",
    "Transponder.HF.ISO_15693.Miscellaneous.CommandBreak",
    "Transponder.HF.ISO_15693.Miscellaneous.Modulation",
    "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.ReadMode",
    "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSizeSelection",
    "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSize",
    "Transponder.HF.ICodeUID_ICodeEPC.Anticollision.MinimalTimeslots",
    "Transponder.HF.ICodeUID_ICodeEPC.Anticollision.MaximalTimeslots",
    "Transponder.HF.ICodeUID_ICodeEPC.SelectionMask.MaskLength",
    "Transponder.HF.ICodeUID_ICodeEPC.SelectionMask.Mask",
    "Transponder.HF.EPC_Class1Gen2.Anticollision.Session",
    "Transponder.HF.ISO_14443.Bitrate.Transmit",
    "Transponder.HF.ISO_14443.Bitrate.Receive",
    "Transponder.HF.ISO_14443.Part4.Miscellaneous.PowerLevelCheck",
    "Transponder.HF.ISO_14443.Part4.Miscellaneous.ErrorRetry",
    "Transponder.HF.ISO_14443.TypeA.OptionalInventoryInfo",
    "Transponder.HF.ISO_14443.TypeA.UID_Order",
    "Transponder.HF.ISO_14443.TypeB.SelectionMask.AFI",
    "Transponder.HF.ISO_14443.TypeB.Miscellaneous.BitrateSelect",
    "Transponder.HF.ISO_14443.Miscellaneous.StartupTime",
    "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.Bank",
    "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.MaskLength",
    "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.FirstBit",
    "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.Mask",
    "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.Operation",
    "Transponder.HF.ISO_18000_3M3.Anticollision.Session",
    "Transponder.HF.CustomerCommandOptions.EM_Microelectronic.StorageQuiet",
    "Transponder.HF.CustomerCommandOptions.Fujitsu.FastInventory",
    "Transponder.HF.CustomerCommandOptions.Fujitsu.FastCommands",
    "Transponder.HF.CustomerCommandOptions.Infineon.ReadWrite_Commands",
    "Transponder.HF.CustomerCommandOptions.NXP.Disable",
    "Transponder.HF.CustomerCommandOptions.NXP.FastReturnLink",
    "Transponder.HF.CustomerCommandOptions.NXP.InventoryReadPage",
    "Transponder.HF.CustomerCommandOptions.NXP.InventoryReadBlock",
    "Transponder.HF.CustomerCommandOptions.NXP.LongRangeCommand",
    "Transponder.HF.CustomerCommandOptions.STMicroelectronics.InitiateInventory",
    "Transponder.HF.CustomerCommandOptions.STMicroelectronics.FastCommands",
    "Transponder.HF.CustomerCommandOptions.Texas_Instruments.InventoryReadBlock",
    "Transponder.HF.CustomerCommandOptions.Texas_Instruments.FastSID",
    "Transponder.UHF.ISO_18000_6_B.LinkRate.ReturnLinkBitrate",
    "Transponder.UHF.ISO_18000_6_B.LinkRate.ForwardLinkModulation",
    "Transponder.UHF.ISO_18000_6_B.LinkRate.ForwardLinkBitrate",
    "Transponder.UHF.ISO_18000_6_B.SelectionMask.MaskLength",
    "Transponder.UHF.ISO_18000_6_B.SelectionMask.FirstByte",
    "Transponder.UHF.ISO_18000_6_B.SelectionMask.Operation",
    "Transponder.UHF.ISO_18000_6_B.SelectionMask.Mask",
    "Transponder.UHF.EPC_Class1Gen1.LinkRate.ReturnLinkBitrate",
    "Transponder.UHF.EPC_Class1Gen1.LinkRate.UidLength",
    "Transponder.UHF.EPC_Class1Gen1.SelectionMask.MaskLength",
    "Transponder.UHF.EPC_Class1Gen1.SelectionMask.FirstBit",
    "Transponder.UHF.EPC_Class1Gen1.SelectionMask.Mask",
    "Transponder.UHF.EPC_Class1Gen2.Anticollision.AnticollisionStartValue",
    "Transponder.UHF.EPC_Class1Gen2.Anticollision.Session",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.BankNo",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.MaskLength",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.FirstBit",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Mask",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Negation",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Enable_EPCTruncation",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.BankNo",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.MaskLength",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.FirstBit",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Mask",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Negation",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Logic",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Enable_EPCTruncation",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.BankNo",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.MaskLength",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.FirstBit",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Mask",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Negation",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Logic",
    "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Enable_EPCTruncation",
    "Transponder.UHF.EPC_Class1Gen2.Miscellaneous.WriteOption",
    "Transponder.UHF.EPC_Class1Gen2.Miscellaneous.TagAuthent",
    "Transponder.Miscellaneous.IdentifierInterpretationMode",
    "Transponder.Miscellaneous.TIDLength",
    "Barcode.Aiming",
    "Barcode.Light",
    "Barcode.VideoReverse",
    "Barcode.ScanTime",
    "Barcode.DisplayMode",
    "Barcode.MirroredImage",
    "Barcode.PicklistMode",
    "Barcode.TransmitCodeIDCharacter",
    "Barcode.Sensitivity.Threshold",
    "Barcode.Type1D.Inverse",
    "Barcode.Type1D.AIM_128.Enable",
    "Barcode.Type1D.AIM_128.MinMessageLength",
    "Barcode.Type1D.AIM_128.MaxMessageLength",
    "Barcode.Type1D.Codabar.Enable",
    "Barcode.Type1D.Codabar.MinMessageLength",
    "Barcode.Type1D.Codabar.MaxMessageLength",
    "Barcode.Type1D.Codabar.Letter",
    "Barcode.Type1D.Codabar.TransmitCheckDigit",
    "Barcode.Type1D.Codabar.TransmitStartStopCharacters",
    "Barcode.Type1D.Codabar.StartStopCharacters",
    "Barcode.Type1D.Code_11.Enable",
    "Barcode.Type1D.Code_11.MinMessageLength",
    "Barcode.Type1D.Code_11.MaxMessageLength",
    "Barcode.Type1D.Code_11.TransmitCheckDigit",
    "Barcode.Type1D.Code_11.CheckDigitVerification",
    "Barcode.Type1D.Code_39.Enable",
    "Barcode.Type1D.Code_39.MinMessageLength",
    "Barcode.Type1D.Code_39.MaxMessageLength",
    "Barcode.Type1D.Code_39.Length1",
    "Barcode.Type1D.Code_39.Length2",
    "Barcode.Type1D.Code_39.ASCIIDecode",
    "Barcode.Type1D.Code_39.CheckDigitVerification",
    "Barcode.Type1D.Code_39.ConvertCode39ToCode32",
    "Barcode.Type1D.Code_39.ReducedQuietZone",
    "Barcode.Type1D.Code_39.TransmitCode32Prefix",
    "Barcode.Type1D.Code_39.TransmitCheckDigit",
    "Barcode.Type1D.Code_39.TransmitStartStopCharacters",
    "Barcode.Type1D.Code_93.Enable",
    "Barcode.Type1D.Code_93.MinMessageLength",
    "Barcode.Type1D.Code_93.MaxMessageLength",
    "Barcode.Type1D.Code_93.Length1",
    "Barcode.Type1D.Code_93.Length2",
    "Barcode.Type1D.Code_93.TransmitCheckDigit",
    "Barcode.Type1D.Code_128.Enable",
    "Barcode.Type1D.Code_128.MinMessageLength",
    "Barcode.Type1D.Code_128.MaxMessageLength",
    "Barcode.Type1D.Code_128.Length1",
    "Barcode.Type1D.Code_128.Length2",
    "Barcode.Type1D.Code_128.ReducedQuietZone",
    "Barcode.Type1D.EAN_8.Enable",
    "Barcode.Type1D.EAN_8.ExpandToEAN_13",
    "Barcode.Type1D.EAN_8.AddOnCodeRequired",
    "Barcode.Type1D.EAN_8.Enable2BitsExpandCharacters",
    "Barcode.Type1D.EAN_8.Enable5BitsExpandCharacters",
    "Barcode.Type1D.EAN_8.TransmitCheckDigit",
    "Barcode.Type1D.EAN_13.Enable",
    "Barcode.Type1D.EAN_13.AddOnCodeRequired",
    "Barcode.Type1D.EAN_13.Enable2BitsAddendaCode",
    "Barcode.Type1D.EAN_13.Enable5BitsAddendaCode",
    "Barcode.Type1D.EAN_13.TransmitCheckDigit",
    "Barcode.Type1D.GS1_128.Enable",
    "Barcode.Type1D.GS1_DataBar.Enable",
    "Barcode.Type1D.GS1_DataBar.TransmitApplicationID",
    "Barcode.Type1D.Industrial_25.Enable",
    "Barcode.Type1D.Industrial_25.MinMessageLength",
    "Barcode.Type1D.Industrial_25.MaxMessageLength",
    "Barcode.Type1D.Industrial_25.TransmitCheckDigit",
    "Barcode.Type1D.Interleaved_2of5.Enable",
    "Barcode.Type1D.Interleaved_2of5.MinMessageLength",
    "Barcode.Type1D.Interleaved_2of5.MaxMessageLength",
    "Barcode.Type1D.Interleaved_2of5.Length1",
    "Barcode.Type1D.Interleaved_2of5.Length2",
    "Barcode.Type1D.Interleaved_2of5.CheckDigitVerification",
    "Barcode.Type1D.Interleaved_2of5.ReducedQuietZone",
    "Barcode.Type1D.Interleaved_2of5.TransmitCheckDigit",
    "Barcode.Type1D.Interleaved_2of5.TransmitCheckDigit_ITF_6",
    "Barcode.Type1D.Interleaved_2of5.TransmitCheckDigit_ITF_14",
    "Barcode.Type1D.ISBN.Enable",
    "Barcode.Type1D.ISBN.AddOnCodeRequired",
    "Barcode.Type1D.ISBN.Enable2BitsAddendaCode",
    "Barcode.Type1D.ISBN.Enable5BitsAddendaCode",
    "Barcode.Type1D.ISBN.Format",
    "Barcode.Type1D.ISBT_128.Enable",
    "Barcode.Type1D.ISSN.Enable",
    "Barcode.Type1D.ITF_6.Enable",
    "Barcode.Type1D.ITF_14.Enable",
    "Barcode.Type1D.Matrix_25.Enable",
    "Barcode.Type1D.Matrix_25.MinMessageLength",
    "Barcode.Type1D.Matrix_25.MaxMessageLength",
    "Barcode.Type1D.Matrix_25.TransmitCheckDigit",
    "Barcode.Type1D.MSI_Plessey.Enable",
    "Barcode.Type1D.MSI_Plessey.MinMessageLength",
    "Barcode.Type1D.MSI_Plessey.MaxMessageLength",
    "Barcode.Type1D.MSI_Plessey.TransmitCheckDigit",
    "Barcode.Type1D.MSI_Plessey.CheckDigitVerification",
    "Barcode.Type1D.Plessey.Enable",
    "Barcode.Type1D.Plessey.MinMessageLength",
    "Barcode.Type1D.Plessey.MaxMessageLength",
    "Barcode.Type1D.Plessey.TransmitCheckDigit",
    "Barcode.Type1D.Standard_25.Enable",
    "Barcode.Type1D.Standard_25.MinMessageLength",
    "Barcode.Type1D.Standard_25.MaxMessageLength",
    "Barcode.Type1D.Standard_25.TransmitCheckDigit",
    "Barcode.Type1D.UPC.ReducedQuietZone",
    "Barcode.Type1D.UPC_A.Enable",
    "Barcode.Type1D.UPC_A.AddOnCodeRequired",
    "Barcode.Type1D.UPC_A.Enable2BitsAddendaCode",
    "Barcode.Type1D.UPC_A.Enable5BitsAddendaCode",
    "Barcode.Type1D.UPC_A.TransmitCheckDigit",
    "Barcode.Type1D.UPC_A.TransmitPrecursor",
    "Barcode.Type1D.UPC_E.Enable",
    "Barcode.Type1D.UPC_E.ExpandToUPC_A",
    "Barcode.Type1D.UPC_E.AddOnCodeRequired",
    "Barcode.Type1D.UPC_E.Enable2BitsAddendaCode",
    "Barcode.Type1D.UPC_E.Enable5BitsAddendaCode",
    "Barcode.Type1D.UPC_E.TransmitCheckDigit",
    "Barcode.Type1D.UPC_E.TransmitPrecursor",
    "Barcode.Type1D.UPC_E1.Enable",
    "Barcode.Type1D.UPC_E1.TransmitCheckDigit",
    "Barcode.Type1D.UCC_EAN_128.Enable",
    "Barcode.Type1D.UCC_EAN_128.MinMessageLength",
    "Barcode.Type1D.UCC_EAN_128.MaxMessageLength",
    "Barcode.Type2D.Aztec.Enable",
    "Barcode.Type2D.Aztec.Inverse",
    "Barcode.Type2D.DataMatrix.Enable",
    "Barcode.Type2D.DataMatrix.MinMessageLength",
    "Barcode.Type2D.DataMatrix.MaxMessageLength",
    "Barcode.Type2D.DataMatrix.Inverse",
    "Barcode.Type2D.DataMatrix.DisableRectangularSymbols",
    "Barcode.Type2D.DataMatrix.MirrorImages",
    "Barcode.Type2D.DataMatrix.SingleTwin",
    "Barcode.Type2D.DataMatrix.ForwardBackward",
    "Barcode.Type2D.DataMatrix.EnableECIOutput",
    "Barcode.Type2D.DataMatrix.CharacterEncoding",
    "Barcode.Type2D.PDF417.Enable",
    "Barcode.Type2D.PDF417.MinMessageLength",
    "Barcode.Type2D.PDF417.MaxMessageLength",
    "Barcode.Type2D.PDF417.SingleTwin",
    "Barcode.Type2D.PDF417.ForwardBackward",
    "Barcode.Type2D.PDF417.EnableECIOutput",
    "Barcode.Type2D.PDF417.CharacterEncoding",
    "Barcode.Type2D.QR_Code.Enable",
    "Barcode.Type2D.QR_Code.MinMessageLength",
    "Barcode.Type2D.QR_Code.MaxMessageLength",
    "Barcode.Type2D.QR_Code.SingleTwin",
    "Barcode.Type2D.QR_Code.ForwardBackward",
    "Barcode.Type2D.QR_Code.EnableECIOutput",
    "Barcode.Type2D.QR_Code.CharacterEncoding",
    "Barcode.Type2D.DotCode.Enable",
    "Barcode.Type2D.DotCode.Inverse",
    "Barcode.Type2D.DotCode.Mirrored",
    "Barcode.Type2D.DotCode.Prioritize",
    "Barcode.Type2D.Chinese_Sensible_Code.Enable",
    "Barcode.Type2D.Chinese_Sensible_Code.MinMessageLength",
    "Barcode.Type2D.Chinese_Sensible_Code.MaxMessageLength",
    "Barcode.Type2D.Chinese_Sensible_Code.SingleTwin",
    "Barcode.Type2D.Chinese_Sensible_Code.ForwardBackward",
    "DigitalIO.Button.Trigger.Enable_UnlockTrigger",
    "DigitalIO.Button.Trigger.Function",
    "DigitalIO.Button.Trigger.TransferStringLength",
    "DigitalIO.Button.Trigger.TransferString",
    "DigitalIO.Button.Left.Enable_PowerOff",
    "DigitalIO.Button.Left.Function",
    "DigitalIO.Button.Left.TransferStringLength",
    "DigitalIO.Button.Left.TransferString",
    "DigitalIO.Button.Right.Enable_PowerOff",
    "DigitalIO.Button.Right.Function",
    "DigitalIO.Button.Right.TransferStringLength",
    "DigitalIO.Button.Right.TransferString",
    "DigitalIO.Button.Key1.Function",
    "DigitalIO.Button.Key2.Function",
    "DigitalIO.Button.Key3.Function",
    "DigitalIO.Input.No1.Mode",
    "DigitalIO.Input.No2.Mode",
    "DigitalIO.Input.No3.Mode",
    "DigitalIO.Input.No4.Mode",
    "DigitalIO.Input.No5.Mode",
    "DigitalIO.Output.OfflineDelay",
    "DigitalIO.Output.TagDetectActiveTime",
    "DigitalIO.Output.No1.IdleMode",
    "DigitalIO.Output.No1.IdleFlashMode",
    "DigitalIO.Output.No1.SettlingTime",
    "DigitalIO.Output.No1.OnlineState",
    "DigitalIO.Output.No1.OfflineState",
    "DigitalIO.Output.No1.TagDetectState",
    "DigitalIO.Output.No1.ActiveState",
    "DigitalIO.Output.No1.ReadEventActivation.AntennaNo",
    "DigitalIO.Output.No1.AccessMode.AccessActiveTime",
    "DigitalIO.Output.No2.IdleMode",
    "DigitalIO.Output.No2.IdleFlashMode",
    "DigitalIO.Output.No2.SettlingTime",
    "DigitalIO.Output.No2.OnlineState",
    "DigitalIO.Output.No2.OfflineState",
    "DigitalIO.Output.No2.TagDetectState",
    "DigitalIO.Output.No2.ActiveState",
    "DigitalIO.Output.No2.ReadEventActivation.AntennaNo",
    "DigitalIO.Output.No2.AccessMode.AccessActiveTime",
    "DigitalIO.Output.No3.OnlineState",
    "DigitalIO.Output.No3.OfflineState",
    "DigitalIO.Output.No3.TagDetectState",
    "DigitalIO.Relay.No1.IdleMode",
    "DigitalIO.Relay.No1.OfflineState",
    "DigitalIO.Relay.No1.OnlineState",
    "DigitalIO.Relay.No1.TagDetectState",
    "DigitalIO.Relay.No1.IdleFlashMode",
    "DigitalIO.Relay.No1.SettlingTime",
    "DigitalIO.Relay.No1.ActiveState",
    "DigitalIO.Relay.No1.ReadEventActivation.AntennaNo",
    "DigitalIO.Relay.No1.AccessMode.AccessActiveTime",
    "DigitalIO.Relay.No2.IdleMode",
    "DigitalIO.Relay.No2.IdleFlashMode",
    "DigitalIO.Relay.No2.SettlingTime",
    "DigitalIO.Relay.No2.ActiveState",
    "DigitalIO.Relay.No2.ReadEventActivation.AntennaNo",
    "DigitalIO.Relay.No3.IdleMode",
    "DigitalIO.Relay.No3.IdleFlashMode",
    "DigitalIO.Relay.No3.SettlingTime",
    "DigitalIO.Relay.No3.ActiveState",
    "DigitalIO.Relay.No3.ReadEventActivation.AntennaNo",
    "DigitalIO.Relay.No4.IdleMode",
    "DigitalIO.Relay.No4.IdleFlashMode",
    "DigitalIO.Relay.No4.SettlingTime",
    "DigitalIO.Relay.No4.ReadEventActivation.AntennaNo",
    "DigitalIO.Signaler.OfflineDelay",
    "DigitalIO.Signaler.Enable_StartupSignal",
    "DigitalIO.Signaler.TagDetectActiveTime",
    "DigitalIO.Signaler.AlarmTimeout",
    "DigitalIO.Signaler.EventSource.OfflineDetect",
    "DigitalIO.Signaler.EventSource.TagDetect",
    "DigitalIO.Signaler.EventSource.StartupSignal",
    "DigitalIO.Signaler.EventSource.Input1",
    "DigitalIO.Signaler.EventSource.Input2",
    "DigitalIO.Signaler.EventSource.Input3",
    "DigitalIO.Signaler.Buzzer.IdleState",
    "DigitalIO.Signaler.Buzzer.ActiveState",
    "DigitalIO.Signaler.Buzzer.OfflineState",
    "DigitalIO.Signaler.Buzzer.OnlineState",
    "DigitalIO.Signaler.Buzzer.TagDetectState",
    "DigitalIO.Signaler.Buzzer.IdleFlashFrequency",
    "DigitalIO.Signaler.Buzzer.ActiveFlashFrequency",
    "DigitalIO.Signaler.Buzzer.InputFlashFrequency",
    "DigitalIO.Signaler.Buzzer.OfflineFlashFrequency",
    "DigitalIO.Signaler.Buzzer.ActivationTime",
    "DigitalIO.Signaler.Buzzer.ActivationSources",
    "DigitalIO.Signaler.Buzzer.Volume",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessState",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.Buzzer.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.Buzzer.AccessMode.AlarmState",
    "DigitalIO.Signaler.Vibrator.ActiveState",
    "DigitalIO.Signaler.Vibrator.ActiveFlashFrequency",
    "DigitalIO.Signaler.Vibrator.ActivationTime",
    "DigitalIO.Signaler.Vibrator.ActivationSources",
    "DigitalIO.Signaler.LED.Mode",
    "DigitalIO.Signaler.LED.Blue.IdleState",
    "DigitalIO.Signaler.LED.Blue.ActiveState",
    "DigitalIO.Signaler.LED.Blue.OfflineState",
    "DigitalIO.Signaler.LED.Blue.OnlineState",
    "DigitalIO.Signaler.LED.Blue.TagDetectState",
    "DigitalIO.Signaler.LED.Blue.IdleFlashFrequency",
    "DigitalIO.Signaler.LED.Blue.ActivationTime",
    "DigitalIO.Signaler.LED.Blue.ActiveFlashFrequency",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessState",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.LED.Blue.AccessMode.AlarmState",
    "DigitalIO.Signaler.LED.Green.IdleState",
    "DigitalIO.Signaler.LED.Green.ActiveState",
    "DigitalIO.Signaler.LED.Green.OfflineState",
    "DigitalIO.Signaler.LED.Green.OnlineState",
    "DigitalIO.Signaler.LED.Green.TagDetectState",
    "DigitalIO.Signaler.LED.Green.IdleFlashFrequency",
    "DigitalIO.Signaler.LED.Green.ActiveFlashFrequency",
    "DigitalIO.Signaler.LED.Green.InputFlashFrequency",
    "DigitalIO.Signaler.LED.Green.OfflineFlashFrequency",
    "DigitalIO.Signaler.LED.Green.ActivationTime",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessState",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.LED.Green.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.LED.Green.AccessMode.AlarmState",
    "DigitalIO.Signaler.LED.Yellow.OfflineState",
    "DigitalIO.Signaler.LED.Yellow.OnlineState",
    "DigitalIO.Signaler.LED.Yellow.TagDetectState",
    "DigitalIO.Signaler.LED.Yellow.InputEventActivation",
    "DigitalIO.Signaler.LED.Yellow.OutputEventActivation",
    "DigitalIO.Signaler.LED.Yellow.Time",
    "DigitalIO.Signaler.LED.Red.IdleState",
    "DigitalIO.Signaler.LED.Red.ActiveState",
    "DigitalIO.Signaler.LED.Red.OfflineState",
    "DigitalIO.Signaler.LED.Red.OnlineState",
    "DigitalIO.Signaler.LED.Red.TagDetectState",
    "DigitalIO.Signaler.LED.Red.IdleFlashFrequency",
    "DigitalIO.Signaler.LED.Red.ActiveFlashFrequency",
    "DigitalIO.Signaler.LED.Red.InputFlashFrequency",
    "DigitalIO.Signaler.LED.Red.OfflineFlashFrequency",
    "DigitalIO.Signaler.LED.Red.ActivationTime",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessState",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessDeniedState",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessActiveTime",
    "DigitalIO.Signaler.LED.Red.AccessMode.AccessDeniedActiveTime",
    "DigitalIO.Signaler.LED.Red.AccessMode.AlarmState",
    "DigitalIO.Signaler.LED.No1.OnlineState",
    "DigitalIO.Signaler.LED.No1.OfflineState",
    "DigitalIO.Signaler.LED.No1.TagDetectState",
    "DigitalIO.Signaler.LED.No2.OnlineState",
    "DigitalIO.Signaler.LED.No2.OfflineState",
    "DigitalIO.Signaler.LED.No2.TagDetectState",
    "DigitalIO.Signaler.LED.No3.OnlineState",
    "DigitalIO.Signaler.LED.No3.OfflineState",
    "DigitalIO.Signaler.LED.No3.TagDetectState",
    "DigitalIO.Signaler.LED.No4.OnlineState",
    "DigitalIO.Signaler.LED.No4.OfflineState",
    "DigitalIO.Signaler.LED.No4.TagDetectState",
    "DigitalIO.Signaler.LED.No5.OnlineState",
    "DigitalIO.Signaler.LED.No5.OfflineState",
    "DigitalIO.Signaler.LED.No5.TagDetectState",
    "DigitalIO.Signaler.LED.No6.OnlineState",
    "DigitalIO.Signaler.LED.No6.OfflineState",
    "DigitalIO.Signaler.LED.No6.TagDetectState",
    "DigitalIO.Signaler.LED.No7.OnlineState",
    "DigitalIO.Signaler.LED.No7.OfflineState",
    "DigitalIO.Signaler.LED.No7.TagDetectState",
    "DigitalIO.Signaler.TrafficLight.Mode",
    "DigitalIO.Signaler.TrafficLight.IdleState",
    "DigitalIO.Signaler.TrafficLight.TagDetectState",
    "DigitalIO.Signaler.TrafficLight.ActiveFlash",
    "DigitalIO.Signaler.TrafficLight.AccessState",
    "DigitalIO.Signaler.TrafficLight.AccessDeniedState",
    "DigitalIO.Signaler.TrafficLight.AccessFlash",
    "DigitalIO.Signaler.TrafficLight.AccessDeniedFlash",
    "DigitalIO.Signaler.TrafficLight.ActivationTime",
    "DigitalIO.Signaler.TrafficLight.ReadEventActivation.AntennaNo",
    "DigitalIO.Miscellaneous.AFIAssignment",
    "DigitalIO.Miscellaneous.Enable_SFDIO",
    "DigitalIO.Miscellaneous.Enable_SFDMUX",
    "PowerManagement.Mode",
    "PowerManagement.WakeUpPulse",
    "PowerManagement.PowerOnTime",
    "PowerManagement.AutoPowerOff",
    "PowerManagement.RFOnMode",
    "PowerManagement.RFOnTime_Min",
    "PowerManagement.RFOnTime_Max",
    "PowerManagement.RfOffTime",
    "Clock.NetworkTimeProtocol.Mode",
    "Clock.NetworkTimeProtocol.TriggerTime",
    "Clock.NetworkTimeProtocol.IPv4.IPAddress",
    "PeripheralDevice.GatePeopleCounter.DirectionMode",
    "PeripheralDevice.GatePeopleCounter.DetectionMode",
    "PeripheralDevice.GatePeopleCounter.AntennaType",
    "PeripheralDevice.GatePeopleCounter.TriggerFilter.TimeLimit_BeforeTagDetection",
    "PeripheralDevice.GatePeopleCounter.TriggerFilter.TimeLimit_AfterTagDetection",
    "PeripheralDevice.GatePeopleCounter.Mode.EnableGPC",
    "PeripheralDevice.GatePeopleCounter.Mode.EnableIO",
    "PeripheralDevice.GatePeopleCounter.Mode.EnableNotifyCounter",
    "PeripheralDevice.GatePeopleCounter.BusAddr1.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr1.Output.No2.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr1.Output.No3.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr2.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr2.Output.No2.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr2.Output.No3.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr3.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr3.Output.No2.ReadEventActivation.AntennaNo",
    "PeripheralDevice.GatePeopleCounter.BusAddr3.Output.No3.ReadEventActivation.AntennaNo",
    "PeripheralDevice.LedController.AlarmColor",
    "PeripheralDevice.LedController.BusAddr11.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.LedController.BusAddr12.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.LedController.BusAddr13.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.LedController.BusAddr14.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.LedController.BusAddr15.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.LedController.BusAddr16.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.LedController.BusAddr17.Output.No1.ReadEventActivation.AntennaNo",
    "PeripheralDevice.Output.SettlingMode",
    "PeripheralDevice.Output.SettlingTime",
    "SystemTools.Linux.Telnet",
    "SystemTools.Linux.ssh",
    "SystemTools.Linux.WebServer",
    "SystemTools.Linux.FTPServer",
};

struct Catalogue {
    std::array<std::string, 1207> texts;
    Catalogue() {
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = kCatalogueTexts[i];
    }
};

const Catalogue kCatalogue;

}  // namespace

namespace NLDM_ParameterNames {
namespace Device {
const std::string& ConfigLayoutID = kCatalogue.texts[0];
const std::string& ConfigCustomLayoutID = kCatalogue.texts[1];
const std::string& ConfigVersion = kCatalogue.texts[2];
namespace Identifier {
const std::string& ScannerID = kCatalogue.texts[3];
const std::string& ReaderID = kCatalogue.texts[4];
const std::string& CustomerParameter = kCatalogue.texts[5];
}  // namespace Identifier
}  // namespace Device
namespace AccessProtection {
const std::string& Password = kCatalogue.texts[6];
const std::string& Lock_CFG0 = kCatalogue.texts[7];
const std::string& Lock_CFG1 = kCatalogue.texts[8];
const std::string& Lock_CFG2 = kCatalogue.texts[9];
const std::string& Lock_CFG3 = kCatalogue.texts[10];
const std::string& Lock_CFG4 = kCatalogue.texts[11];
const std::string& Lock_CFG5 = kCatalogue.texts[12];
const std::string& Lock_CFG6 = kCatalogue.texts[13];
const std::string& Lock_CFG7 = kCatalogue.texts[14];
const std::string& Lock_CFG8 = kCatalogue.texts[15];
const std::string& Lock_CFG9 = kCatalogue.texts[16];
const std::string& Lock_CFG10 = kCatalogue.texts[17];
const std::string& Lock_CFG11 = kCatalogue.texts[18];
const std::string& Lock_CFG12 = kCatalogue.texts[19];
const std::string& Lock_CFG13 = kCatalogue.texts[20];
const std::string& Lock_CFG14 = kCatalogue.texts[21];
const std::string& Lock_CFG15 = kCatalogue.texts[22];
const std::string& Lock_CFG16 = kCatalogue.texts[23];
const std::string& Lock_CFG17 = kCatalogue.texts[24];
const std::string& Lock_CFG18 = kCatalogue.texts[25];
const std::string& Lock_CFG19 = kCatalogue.texts[26];
const std::string& Lock_CFG20 = kCatalogue.texts[27];
const std::string& Lock_CFG21 = kCatalogue.texts[28];
const std::string& Lock_CFG36 = kCatalogue.texts[29];
const std::string& Lock_CFG37 = kCatalogue.texts[30];
const std::string& Lock_CFG38 = kCatalogue.texts[31];
const std::string& Lock_CFG39 = kCatalogue.texts[32];
const std::string& Lock_CFG48 = kCatalogue.texts[33];
const std::string& Lock_CFG63 = kCatalogue.texts[34];
const std::string& Lock_CFG22_29 = kCatalogue.texts[35];
const std::string& Lock_CFG30_35 = kCatalogue.texts[36];
const std::string& Lock_CFG30_39 = kCatalogue.texts[37];
const std::string& Lock_CFG40_49 = kCatalogue.texts[38];
const std::string& Lock_CFG50_59 = kCatalogue.texts[39];
const std::string& Lock_CFG60_62 = kCatalogue.texts[40];
const std::string& Lock_CFG64_86 = kCatalogue.texts[41];
const std::string& CryptoMode = kCatalogue.texts[42];
const std::string& Categories = kCatalogue.texts[43];
}  // namespace AccessProtection
namespace HostInterface {
const std::string& Interfaces = kCatalogue.texts[44];
const std::string& Enable_RS232 = kCatalogue.texts[45];
const std::string& Enable_RS4xx = kCatalogue.texts[46];
const std::string& Enable_LAN = kCatalogue.texts[47];
const std::string& Enable_WLAN = kCatalogue.texts[48];
const std::string& Enable_USB = kCatalogue.texts[49];
const std::string& Enable_Discovery = kCatalogue.texts[50];
namespace Serial {
const std::string& BusAddress = kCatalogue.texts[51];
const std::string& Baudrate = kCatalogue.texts[52];
const std::string& Frame = kCatalogue.texts[53];
const std::string& Parity = kCatalogue.texts[54];
const std::string& Databits = kCatalogue.texts[55];
const std::string& Stopbits = kCatalogue.texts[56];
const std::string& ProtocolStartSynchronizationTime = kCatalogue.texts[57];
const std::string& FlashloaderBaudrate = kCatalogue.texts[58];
namespace RS4xx {
const std::string& Enable_TerminationResistors = kCatalogue.texts[59];
}  // namespace RS4xx
}  // namespace Serial
namespace USB {
const std::string& Enable_UniformDeviceID = kCatalogue.texts[60];
namespace HID {
const std::string& KeyStroke_Delay = kCatalogue.texts[61];
}  // namespace HID
}  // namespace USB
namespace LAN {
const std::string& PortNumber = kCatalogue.texts[62];
namespace Hostname {
const std::string& Enable = kCatalogue.texts[63];
const std::string& Length = kCatalogue.texts[64];
const std::string& Name = kCatalogue.texts[65];
}  // namespace Hostname
namespace Keepalive {
const std::string& Enable = kCatalogue.texts[66];
const std::string& RetransmissionCount = kCatalogue.texts[67];
const std::string& IdleTime = kCatalogue.texts[68];
const std::string& IntervalTime = kCatalogue.texts[69];
}  // namespace Keepalive
namespace Discovery {
const std::string& Services = kCatalogue.texts[70];
const std::string& Enable_NLUDP = kCatalogue.texts[71];
}  // namespace Discovery
namespace LocalHost {
const std::string& PortNumber = kCatalogue.texts[72];
}  // namespace LocalHost
namespace IPv4 {
const std::string& Enable_IPv4 = kCatalogue.texts[73];
const std::string& IPAddress = kCatalogue.texts[74];
const std::string& PortNumber = kCatalogue.texts[75];
const std::string& SubnetMask = kCatalogue.texts[76];
const std::string& GatewayAddress = kCatalogue.texts[77];
const std::string& DNS1 = kCatalogue.texts[78];
const std::string& DNS2 = kCatalogue.texts[79];
const std::string& Enable_DHCP = kCatalogue.texts[80];
const std::string& Speed = kCatalogue.texts[81];
const std::string& TCP_UserTimeout = kCatalogue.texts[82];
namespace Remote {
const std::string& IPAddress = kCatalogue.texts[83];
const std::string& PortNumber = kCatalogue.texts[84];
const std::string& ConnectionHoldTime = kCatalogue.texts[85];
}  // namespace Remote
}  // namespace IPv4
namespace IPv6 {
const std::string& Enable_IPv6 = kCatalogue.texts[86];
}  // namespace IPv6
namespace Autonegotiation {
const std::string& Disable = kCatalogue.texts[87];
const std::string& Duplex = kCatalogue.texts[88];
const std::string& Speed = kCatalogue.texts[89];
}  // namespace Autonegotiation
}  // namespace LAN
namespace WLAN {
const std::string& PortNumber = kCatalogue.texts[90];
const std::string& NetworkType = kCatalogue.texts[91];
const std::string& AdHocChannel = kCatalogue.texts[92];
const std::string& FrequencyBand = kCatalogue.texts[93];
const std::string& Region = kCatalogue.texts[94];
namespace Hostname {
const std::string& Enable = kCatalogue.texts[95];
const std::string& Length = kCatalogue.texts[96];
const std::string& Name = kCatalogue.texts[97];
}  // namespace Hostname
namespace Keepalive {
const std::string& Enable = kCatalogue.texts[98];
const std::string& RetransmissionCount = kCatalogue.texts[99];
const std::string& IdleTime = kCatalogue.texts[100];
const std::string& IntervalTime = kCatalogue.texts[101];
}  // namespace Keepalive
namespace AccessPoint {
const std::string& Channel = kCatalogue.texts[102];
const std::string& SecurityMode = kCatalogue.texts[103];
const std::string& Enable_HTTPServer = kCatalogue.texts[104];
}  // namespace AccessPoint
namespace Security {
const std::string& AuthenticationType = kCatalogue.texts[105];
const std::string& EncryptionType = kCatalogue.texts[106];
namespace ServiceSetIdentifier {
const std::string& Enable = kCatalogue.texts[107];
const std::string& Length = kCatalogue.texts[108];
const std::string& SSID = kCatalogue.texts[109];
}  // namespace ServiceSetIdentifier
namespace WEP {
const std::string& KeyLength = kCatalogue.texts[110];
const std::string& Key = kCatalogue.texts[111];
}  // namespace WEP
namespace WPA {
const std::string& KeyLength = kCatalogue.texts[112];
const std::string& Key = kCatalogue.texts[113];
}  // namespace WPA
namespace WPA2 {
const std::string& KeyLength = kCatalogue.texts[114];
const std::string& Key = kCatalogue.texts[115];
}  // namespace WPA2
namespace EAP {
const std::string& Method = kCatalogue.texts[116];
const std::string& InnerMethod = kCatalogue.texts[117];
const std::string& UserID = kCatalogue.texts[118];
const std::string& UserPassword = kCatalogue.texts[119];
const std::string& Enable_OKC = kCatalogue.texts[120];
}  // namespace EAP
}  // namespace Security
namespace IPv4 {
const std::string& Enable_IPv4 = kCatalogue.texts[121];
const std::string& IPAddress = kCatalogue.texts[122];
const std::string& PortNumber = kCatalogue.texts[123];
const std::string& SubnetMask = kCatalogue.texts[124];
const std::string& GatewayAddress = kCatalogue.texts[125];
const std::string& DNS1 = kCatalogue.texts[126];
const std::string& DNS2 = kCatalogue.texts[127];
const std::string& Enable_DHCP = kCatalogue.texts[128];
const std::string& TCP_UserTimeout = kCatalogue.texts[129];
namespace Remote {
const std::string& IPAddress = kCatalogue.texts[130];
const std::string& PortNumber = kCatalogue.texts[131];
const std::string& ConnectionHoldTime = kCatalogue.texts[132];
const std::string& Hostname = kCatalogue.texts[133];
}  // namespace Remote
}  // namespace IPv4
}  // namespace WLAN
namespace Bluetooth {
const std::string& DestinationAddress = kCatalogue.texts[134];
const std::string& DeviceName = kCatalogue.texts[135];
const std::string& NameSuffix = kCatalogue.texts[136];
const std::string& Key = kCatalogue.texts[137];
const std::string& PIN = kCatalogue.texts[138];
const std::string& PowerOnTime = kCatalogue.texts[139];
namespace HID {
const std::string& KeyStrokeDelay = kCatalogue.texts[140];
const std::string& AutoReconnect = kCatalogue.texts[141];
}  // namespace HID
namespace Classic {
const std::string& MasterMode = kCatalogue.texts[142];
const std::string& PairingMode = kCatalogue.texts[143];
const std::string& PIN = kCatalogue.texts[144];
const std::string& DeviceName = kCatalogue.texts[145];
namespace HID {
const std::string& KeyStrokeDelay = kCatalogue.texts[146];
const std::string& AutoReconnect = kCatalogue.texts[147];
}  // namespace HID
}  // namespace Classic
namespace LowEnergy {
const std::string& Services = kCatalogue.texts[148];
const std::string& Security = kCatalogue.texts[149];
const std::string& TxPower = kCatalogue.texts[150];
const std::string& LocalShortName = kCatalogue.texts[151];
}  // namespace LowEnergy
}  // namespace Bluetooth
namespace DataClock {
const std::string& Format = kCatalogue.texts[152];
namespace Wiegand {
const std::string& Delay = kCatalogue.texts[153];
const std::string& PulseWidth = kCatalogue.texts[154];
const std::string& PulseInterval = kCatalogue.texts[155];
}  // namespace Wiegand
}  // namespace DataClock
namespace MultiDropBus {
const std::string& DeviceAddress = kCatalogue.texts[156];
const std::string& TerminalID = kCatalogue.texts[157];
}  // namespace MultiDropBus
namespace IrDA {
namespace AccessPassword {
const std::string& Enable = kCatalogue.texts[158];
const std::string& Password = kCatalogue.texts[159];
}  // namespace AccessPassword
}  // namespace IrDA
namespace Miscellaneous {
const std::string& ProtocolSelection = kCatalogue.texts[160];
}  // namespace Miscellaneous
}  // namespace HostInterface
namespace OperatingMode {
const std::string& Mode = kCatalogue.texts[161];
const std::string& EMVco = kCatalogue.texts[162];
const std::string& EMV = kCatalogue.texts[163];
const std::string& PowerOnMode = kCatalogue.texts[164];
namespace HostMode {
const std::string& InventoryAbortCondition = kCatalogue.texts[165];
namespace Filter {
const std::string& ResponseMode = kCatalogue.texts[166];
}  // namespace Filter
}  // namespace HostMode
namespace AutoReadModes {
namespace Trigger {
const std::string& Enable = kCatalogue.texts[167];
const std::string& Mode = kCatalogue.texts[168];
const std::string& Condition = kCatalogue.texts[169];
const std::string& Enable_UnlimitTransponderValidTime = kCatalogue.texts[170];
namespace Source {
namespace Input {
namespace No1 {
const std::string& TriggerUse = kCatalogue.texts[171];
const std::string& HoldTime = kCatalogue.texts[172];
}  // namespace No1
namespace No2 {
const std::string& TriggerUse = kCatalogue.texts[173];
const std::string& HoldTime = kCatalogue.texts[174];
}  // namespace No2
namespace No3 {
const std::string& TriggerUse = kCatalogue.texts[175];
const std::string& HoldTime = kCatalogue.texts[176];
}  // namespace No3
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace DataSelector {
const std::string& Selector = kCatalogue.texts[177];
const std::string& Date = kCatalogue.texts[178];
const std::string& Time = kCatalogue.texts[179];
const std::string& IDD = kCatalogue.texts[180];
const std::string& DataTidMem = kCatalogue.texts[181];
const std::string& DataEpcMem = kCatalogue.texts[182];
const std::string& DataUserMem = kCatalogue.texts[183];
const std::string& AFI = kCatalogue.texts[184];
const std::string& AntennaNo = kCatalogue.texts[185];
const std::string& InputEvents = kCatalogue.texts[186];
const std::string& Direction = kCatalogue.texts[187];
const std::string& EAS = kCatalogue.texts[188];
const std::string& MuxCycle = kCatalogue.texts[189];
const std::string& ReaderID = kCatalogue.texts[190];
namespace Mode {
const std::string& ReadCompleteTidBank = kCatalogue.texts[191];
const std::string& ReadCompleteEpcBank = kCatalogue.texts[192];
const std::string& ReadCompleteUserBank = kCatalogue.texts[193];
const std::string& EAS_Alarm = kCatalogue.texts[194];
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string& Engine = kCatalogue.texts[195];
namespace TidBank {
const std::string& FirstDataBlock = kCatalogue.texts[196];
const std::string& NoOfDataBlocks = kCatalogue.texts[197];
}  // namespace TidBank
namespace EpcBank {
const std::string& FirstDataBlock = kCatalogue.texts[198];
const std::string& NoOfDataBlocks = kCatalogue.texts[199];
}  // namespace EpcBank
namespace UserBank {
const std::string& FirstDataBlock = kCatalogue.texts[200];
const std::string& NoOfDataBlocks = kCatalogue.texts[201];
}  // namespace UserBank
}  // namespace DataSource
namespace DataBuffer {
const std::string& BatchMode = kCatalogue.texts[202];
}  // namespace DataBuffer
namespace Filter {
const std::string& TransponderValidTime = kCatalogue.texts[203];
const std::string& Enable_Input1Event = kCatalogue.texts[204];
const std::string& Enable_Input2Event = kCatalogue.texts[205];
const std::string& Enable_Input3Event = kCatalogue.texts[206];
const std::string& Enable_TriggerEvent = kCatalogue.texts[207];
const std::string& Enable_TimeoutEvent = kCatalogue.texts[208];
}  // namespace Filter
}  // namespace AutoReadModes
namespace BufferedReadMode {
namespace DataSelector {
const std::string& Selector = kCatalogue.texts[209];
const std::string& UID = kCatalogue.texts[210];
const std::string& Data = kCatalogue.texts[211];
const std::string& EAS = kCatalogue.texts[212];
const std::string& AntennaNo = kCatalogue.texts[213];
const std::string& Time = kCatalogue.texts[214];
const std::string& Date = kCatalogue.texts[215];
const std::string& InputEvents = kCatalogue.texts[216];
const std::string& AFI = kCatalogue.texts[217];
const std::string& Direction = kCatalogue.texts[218];
const std::string& TagStatistic = kCatalogue.texts[219];
const std::string& RSSI = kCatalogue.texts[220];
namespace Mode {
const std::string& Enable_AntennaPool = kCatalogue.texts[221];
const std::string& ReadCompleteBank = kCatalogue.texts[222];
const std::string& SeekFunction = kCatalogue.texts[223];
const std::string& ChangeAFI = kCatalogue.texts[224];
const std::string& ActionOnEPC = kCatalogue.texts[225];
const std::string& ChangeEAS = kCatalogue.texts[226];
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string& BankNo = kCatalogue.texts[227];
const std::string& FirstDataBlock = kCatalogue.texts[228];
const std::string& NoOfDataBlocks = kCatalogue.texts[229];
const std::string& ByteOrderOfData = kCatalogue.texts[230];
}  // namespace DataSource
namespace Filter {
const std::string& TransponderValidTime = kCatalogue.texts[231];
const std::string& Enable_Input1Event = kCatalogue.texts[232];
const std::string& Enable_Input2Event = kCatalogue.texts[233];
const std::string& Enable_Input3Event = kCatalogue.texts[234];
const std::string& Enable_Input4Event = kCatalogue.texts[235];
const std::string& Enable_Input5Event = kCatalogue.texts[236];
const std::string& Enable_TriggerEvent = kCatalogue.texts[237];
const std::string& Enable_TimeoutEvent = kCatalogue.texts[238];
}  // namespace Filter
namespace Trigger {
const std::string& Enable = kCatalogue.texts[239];
const std::string& Condition = kCatalogue.texts[240];
const std::string& Enable_UnlimitTransponderValidTime = kCatalogue.texts[241];
const std::string& RFOffAfterRead = kCatalogue.texts[242];
const std::string& NoReadSignalization = kCatalogue.texts[243];
namespace Source {
namespace Input {
namespace No1 {
const std::string& TriggerUse = kCatalogue.texts[244];
const std::string& HoldTime = kCatalogue.texts[245];
}  // namespace No1
namespace No2 {
const std::string& TriggerUse = kCatalogue.texts[246];
const std::string& HoldTime = kCatalogue.texts[247];
}  // namespace No2
namespace No3 {
const std::string& TriggerUse = kCatalogue.texts[248];
const std::string& HoldTime = kCatalogue.texts[249];
}  // namespace No3
namespace No4 {
const std::string& TriggerUse = kCatalogue.texts[250];
const std::string& HoldTime = kCatalogue.texts[251];
}  // namespace No4
namespace No5 {
const std::string& TriggerUse = kCatalogue.texts[252];
const std::string& HoldTime = kCatalogue.texts[253];
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
const std::string& AlarmMode = kCatalogue.texts[254];
const std::string& TagType = kCatalogue.texts[255];
}  // namespace EAS
namespace SeekFunction {
const std::string& MaskStartAddress = kCatalogue.texts[256];
const std::string& MaskLength = kCatalogue.texts[257];
const std::string& NewAFI = kCatalogue.texts[258];
const std::string& NewEAS = kCatalogue.texts[259];
const std::string& Enable_Password = kCatalogue.texts[260];
const std::string& Password = kCatalogue.texts[261];
}  // namespace SeekFunction
namespace Miscellaneous {
const std::string& NoRfReset = kCatalogue.texts[262];
const std::string& Blacklist = kCatalogue.texts[263];
const std::string& DetectionSensitivity = kCatalogue.texts[264];
}  // namespace Miscellaneous
namespace Alarm {
const std::string& Method = kCatalogue.texts[265];
const std::string& TagBank = kCatalogue.texts[266];
const std::string& TagAddress = kCatalogue.texts[267];
const std::string& TagValue = kCatalogue.texts[268];
namespace LED {
const std::string& SettlingMode = kCatalogue.texts[269];
const std::string& SettlingTime = kCatalogue.texts[270];
}  // namespace LED
namespace Buzzer {
const std::string& SettlingMode = kCatalogue.texts[271];
const std::string& SettlingTime = kCatalogue.texts[272];
}  // namespace Buzzer
}  // namespace Alarm
}  // namespace BufferedReadMode
namespace NotificationMode {
const std::string& InputMessage = kCatalogue.texts[273];
const std::string& Interface = kCatalogue.texts[274];
namespace DataSelector {
const std::string& Selector = kCatalogue.texts[275];
const std::string& UID = kCatalogue.texts[276];
const std::string& Data = kCatalogue.texts[277];
const std::string& EAS = kCatalogue.texts[278];
const std::string& AntennaNo = kCatalogue.texts[279];
const std::string& Time = kCatalogue.texts[280];
const std::string& Date = kCatalogue.texts[281];
const std::string& InputEvents = kCatalogue.texts[282];
const std::string& MacAddress = kCatalogue.texts[283];
const std::string& AFI = kCatalogue.texts[284];
const std::string& Direction = kCatalogue.texts[285];
const std::string& RSSI = kCatalogue.texts[286];
namespace Mode {
const std::string& Enable_AntennaPool = kCatalogue.texts[287];
const std::string& ReadCompleteBank = kCatalogue.texts[288];
const std::string& ReadCompleteTidBank = kCatalogue.texts[289];
const std::string& ReadCompleteEpcBank = kCatalogue.texts[290];
const std::string& ReadCompleteUserBank = kCatalogue.texts[291];
const std::string& SeekFunction = kCatalogue.texts[292];
const std::string& ChangeAFI = kCatalogue.texts[293];
const std::string& ActionOnEPC = kCatalogue.texts[294];
const std::string& ChangeEAS = kCatalogue.texts[295];
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string& BankNo = kCatalogue.texts[296];
const std::string& FirstDataBlock = kCatalogue.texts[297];
const std::string& NoOfDataBlocks = kCatalogue.texts[298];
const std::string& ByteOrderOfData = kCatalogue.texts[299];
const std::string& FirstByte = kCatalogue.texts[300];
const std::string& NoOfBytes = kCatalogue.texts[301];
namespace Miscellaneous {
namespace ISO_14443 {
namespace Part4 {
const std::string& ByteOrderOfData = kCatalogue.texts[302];
}  // namespace Part4
}  // namespace ISO_14443
}  // namespace Miscellaneous
namespace Mifare {
namespace Classic {
const std::string& AppID = kCatalogue.texts[303];
const std::string& KeyAddress = kCatalogue.texts[304];
const std::string& KeyType = kCatalogue.texts[305];
}  // namespace Classic
namespace Ultralight {
const std::string& Enable_Authentication = kCatalogue.texts[306];
const std::string& KeyAddress = kCatalogue.texts[307];
}  // namespace Ultralight
namespace DESFire {
const std::string& Enable_Authentication = kCatalogue.texts[308];
const std::string& AppID = kCatalogue.texts[309];
const std::string& KeyNumber = kCatalogue.texts[310];
const std::string& ReaderKeyIndex = kCatalogue.texts[311];
const std::string& FileType = kCatalogue.texts[312];
const std::string& FileNumber = kCatalogue.texts[313];
const std::string& FileCommSettings = kCatalogue.texts[314];
const std::string& FileOffset = kCatalogue.texts[315];
const std::string& FileLength = kCatalogue.texts[316];
}  // namespace DESFire
namespace Plus {
namespace SecurityLevel1 {
const std::string& Enable_Authentication = kCatalogue.texts[317];
const std::string& ReaderKeyIndex = kCatalogue.texts[318];
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
const std::string& Enable_Authentication = kCatalogue.texts[319];
const std::string& KeyType = kCatalogue.texts[320];
const std::string& ReaderKeyIndex = kCatalogue.texts[321];
const std::string& ReadCommand = kCatalogue.texts[322];
const std::string& BlockNumber = kCatalogue.texts[323];
const std::string& Ext = kCatalogue.texts[324];
const std::string& AppID = kCatalogue.texts[325];
const std::string& FirstByte = kCatalogue.texts[326];
const std::string& NoOfBytes = kCatalogue.texts[327];
}  // namespace SecurityLevel3
}  // namespace Plus
}  // namespace Mifare
}  // namespace DataSource
namespace AutoWrite {
const std::string& AFI1 = kCatalogue.texts[328];
const std::string& AFI2 = kCatalogue.texts[329];
}  // namespace AutoWrite
namespace Filter {
const std::string& TransponderValidTime = kCatalogue.texts[330];
const std::string& Enable_Input1Event = kCatalogue.texts[331];
const std::string& Enable_Input2Event = kCatalogue.texts[332];
const std::string& Enable_Input3Event = kCatalogue.texts[333];
const std::string& Enable_Input4Event = kCatalogue.texts[334];
const std::string& Enable_Input5Event = kCatalogue.texts[335];
const std::string& Enable_TriggerEvent = kCatalogue.texts[336];
const std::string& Enable_TimeoutEvent = kCatalogue.texts[337];
}  // namespace Filter
namespace Trigger {
const std::string& Enable = kCatalogue.texts[338];
const std::string& Condition = kCatalogue.texts[339];
const std::string& Enable_UnlimitTransponderValidTime = kCatalogue.texts[340];
const std::string& RFOffAfterRead = kCatalogue.texts[341];
const std::string& NoReadSignalization = kCatalogue.texts[342];
namespace Source {
namespace Input {
namespace No1 {
const std::string& TriggerUse = kCatalogue.texts[343];
const std::string& HoldTime = kCatalogue.texts[344];
}  // namespace No1
namespace No2 {
const std::string& TriggerUse = kCatalogue.texts[345];
const std::string& HoldTime = kCatalogue.texts[346];
}  // namespace No2
namespace No3 {
const std::string& TriggerUse = kCatalogue.texts[347];
const std::string& HoldTime = kCatalogue.texts[348];
}  // namespace No3
namespace No4 {
const std::string& TriggerUse = kCatalogue.texts[349];
const std::string& HoldTime = kCatalogue.texts[350];
}  // namespace No4
namespace No5 {
const std::string& TriggerUse = kCatalogue.texts[351];
const std::string& HoldTime = kCatalogue.texts[352];
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
const std::string& AlarmMode = kCatalogue.texts[353];
const std::string& TagType = kCatalogue.texts[354];
}  // namespace EAS
namespace Transmission {
const std::string& ResponseTimeout = kCatalogue.texts[355];
const std::string& NotifyTrigger = kCatalogue.texts[356];
const std::string& TimeTriggeredTime = kCatalogue.texts[357];
const std::string& DataSetsLimit = kCatalogue.texts[358];
const std::string& Enable_Acknowledge = kCatalogue.texts[359];
namespace Destination {
const std::string& PortNumber = kCatalogue.texts[360];
const std::string& ConnectionHoldTime = kCatalogue.texts[361];
namespace IPv4 {
const std::string& IPAddress = kCatalogue.texts[362];
const std::string& TCP_UserTimeout = kCatalogue.texts[363];
}  // namespace IPv4
}  // namespace Destination
namespace KeepAlive {
const std::string& Enable = kCatalogue.texts[364];
const std::string& IntervalTime = kCatalogue.texts[365];
}  // namespace KeepAlive
}  // namespace Transmission
namespace SeekFunction {
const std::string& MaskStartAddress = kCatalogue.texts[366];
const std::string& MaskLength = kCatalogue.texts[367];
const std::string& NewAFI = kCatalogue.texts[368];
const std::string& NewEAS = kCatalogue.texts[369];
const std::string& Enable_Password = kCatalogue.texts[370];
const std::string& Password = kCatalogue.texts[371];
}  // namespace SeekFunction
namespace GatePeopleCounter {
namespace Transmission {
namespace Destination {
const std::string& PortNumber = kCatalogue.texts[372];
namespace IPv4 {
const std::string& IPAddress = kCatalogue.texts[373];
}  // namespace IPv4
}  // namespace Destination
}  // namespace Transmission
}  // namespace GatePeopleCounter
namespace Miscellaneous {
const std::string& Blacklist = kCatalogue.texts[374];
const std::string& DetectionSensitivity = kCatalogue.texts[375];
}  // namespace Miscellaneous
namespace Alarm {
const std::string& Method = kCatalogue.texts[376];
const std::string& TagBank = kCatalogue.texts[377];
const std::string& TagAddress = kCatalogue.texts[378];
const std::string& TagValue = kCatalogue.texts[379];
namespace LED {
const std::string& SettlingMode = kCatalogue.texts[380];
const std::string& SettlingTime = kCatalogue.texts[381];
}  // namespace LED
namespace Buzzer {
const std::string& SettlingMode = kCatalogue.texts[382];
const std::string& SettlingTime = kCatalogue.texts[383];
}  // namespace Buzzer
}  // namespace Alarm
}  // namespace NotificationMode
namespace ScanMode {
const std::string& Interface = kCatalogue.texts[384];
const std::string& Framing = kCatalogue.texts[385];
const std::string& Mode = kCatalogue.texts[386];
namespace DataSelector {
const std::string& Selector = kCatalogue.texts[387];
const std::string& IDD = kCatalogue.texts[388];
const std::string& UID = kCatalogue.texts[389];
const std::string& Data = kCatalogue.texts[390];
const std::string& EAS = kCatalogue.texts[391];
const std::string& AntennaNo = kCatalogue.texts[392];
const std::string& Time = kCatalogue.texts[393];
const std::string& Date = kCatalogue.texts[394];
const std::string& InputEvents = kCatalogue.texts[395];
const std::string& ScannerID = kCatalogue.texts[396];
const std::string& MifareAppID = kCatalogue.texts[397];
const std::string& Direction = kCatalogue.texts[398];
const std::string& RSSI = kCatalogue.texts[399];
namespace Mode {
const std::string& Enable_AntennaPool = kCatalogue.texts[400];
const std::string& Enable_IndependentTransmission = kCatalogue.texts[401];
const std::string& ReadCompleteBank = kCatalogue.texts[402];
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string& Engine = kCatalogue.texts[403];
const std::string& BankNo = kCatalogue.texts[404];
const std::string& FirstDataBlock = kCatalogue.texts[405];
const std::string& NoOfDataBlocks = kCatalogue.texts[406];
const std::string& ByteOrderOfData = kCatalogue.texts[407];
const std::string& ByteOrderOfData_ProcessorCards = kCatalogue.texts[408];
const std::string& FirstByte = kCatalogue.texts[409];
const std::string& NoOfBytes = kCatalogue.texts[410];
namespace IDD {
const std::string& Format = kCatalogue.texts[411];
}  // namespace IDD
namespace TidBank {
const std::string& FirstByte = kCatalogue.texts[412];
const std::string& NoOfBytes = kCatalogue.texts[413];
}  // namespace TidBank
namespace EpcBank {
const std::string& FirstByte = kCatalogue.texts[414];
const std::string& NoOfBytes = kCatalogue.texts[415];
const std::string& Format = kCatalogue.texts[416];
}  // namespace EpcBank
namespace UserBank {
const std::string& FirstByte = kCatalogue.texts[417];
const std::string& NoOfBytes = kCatalogue.texts[418];
const std::string& Format = kCatalogue.texts[419];
}  // namespace UserBank
namespace Mifare {
namespace Classic {
const std::string& AppID = kCatalogue.texts[420];
const std::string& KeyAddress = kCatalogue.texts[421];
const std::string& KeyType = kCatalogue.texts[422];
}  // namespace Classic
namespace DESFire {
const std::string& AppID = kCatalogue.texts[423];
const std::string& KeyNumber = kCatalogue.texts[424];
const std::string& ReaderKeyIndex = kCatalogue.texts[425];
const std::string& FileType = kCatalogue.texts[426];
const std::string& FileNumber = kCatalogue.texts[427];
const std::string& FileCommSettings = kCatalogue.texts[428];
const std::string& FileOffset = kCatalogue.texts[429];
const std::string& FileLength = kCatalogue.texts[430];
const std::string& EnableAuthentication = kCatalogue.texts[431];
}  // namespace DESFire
namespace PLUS {
namespace SecurityLevel1 {
const std::string& ReaderKeyIndex = kCatalogue.texts[432];
const std::string& EnableAuthentication = kCatalogue.texts[433];
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
const std::string& KeyType = kCatalogue.texts[434];
const std::string& ReaderKeyIndex = kCatalogue.texts[435];
const std::string& ReadCommand = kCatalogue.texts[436];
const std::string& FirstDataBlock = kCatalogue.texts[437];
const std::string& NoOfDataBlocks = kCatalogue.texts[438];
const std::string& AppID = kCatalogue.texts[439];
const std::string& EnableAuthentication = kCatalogue.texts[440];
}  // namespace SecurityLevel3
}  // namespace PLUS
namespace UltralightC {
const std::string& KeyAddress = kCatalogue.texts[441];
const std::string& EnableAuthentication = kCatalogue.texts[442];
}  // namespace UltralightC
}  // namespace Mifare
namespace ISO_15693 {
const std::string& FirstDataBlock = kCatalogue.texts[443];
const std::string& FirstByte = kCatalogue.texts[444];
const std::string& NoOfBytes = kCatalogue.texts[445];
}  // namespace ISO_15693
namespace ISO_18000_3M3 {
const std::string& BankNo = kCatalogue.texts[446];
}  // namespace ISO_18000_3M3
}  // namespace DataSource
namespace DataFormat {
const std::string& BusAddressPrefix = kCatalogue.texts[447];
const std::string& Format = kCatalogue.texts[448];
const std::string& DoNoTransmitPCofEPC = kCatalogue.texts[449];
const std::string& NoOfUserHeaderChars = kCatalogue.texts[450];
const std::string& UserHeaderChar1 = kCatalogue.texts[451];
const std::string& UserHeaderChar2 = kCatalogue.texts[452];
const std::string& UserHeaderChar3 = kCatalogue.texts[453];
const std::string& UserHeaderChar4 = kCatalogue.texts[454];
const std::string& SeparationChar = kCatalogue.texts[455];
const std::string& UserSeparationChar = kCatalogue.texts[456];
const std::string& EndChar = kCatalogue.texts[457];
const std::string& NoOfUserEndChars = kCatalogue.texts[458];
const std::string& UserEndChar = kCatalogue.texts[459];
const std::string& UserEndChar1 = kCatalogue.texts[460];
const std::string& UserEndChar2 = kCatalogue.texts[461];
const std::string& UserEndChar3 = kCatalogue.texts[462];
const std::string& UidInBcd = kCatalogue.texts[463];
const std::string& PrefixLength = kCatalogue.texts[464];
const std::string& Prefix = kCatalogue.texts[465];
const std::string& SuffixLength = kCatalogue.texts[466];
const std::string& Suffix = kCatalogue.texts[467];
}  // namespace DataFormat
namespace Filter {
const std::string& ResponseMode = kCatalogue.texts[468];
const std::string& TransponderValidTime = kCatalogue.texts[469];
}  // namespace Filter
namespace Trigger {
const std::string& Enable = kCatalogue.texts[470];
const std::string& Mode = kCatalogue.texts[471];
const std::string& Condition = kCatalogue.texts[472];
const std::string& Enable_UnlimitTransponderValidTime = kCatalogue.texts[473];
const std::string& RFOffAfterRead = kCatalogue.texts[474];
const std::string& NoReadSignalization = kCatalogue.texts[475];
namespace Source {
namespace Input {
namespace No1 {
const std::string& TriggerUse = kCatalogue.texts[476];
const std::string& HoldTime = kCatalogue.texts[477];
}  // namespace No1
namespace No2 {
const std::string& TriggerUse = kCatalogue.texts[478];
const std::string& HoldTime = kCatalogue.texts[479];
}  // namespace No2
namespace No3 {
const std::string& TriggerUse = kCatalogue.texts[480];
const std::string& HoldTime = kCatalogue.texts[481];
}  // namespace No3
namespace No4 {
const std::string& TriggerUse = kCatalogue.texts[482];
const std::string& HoldTime = kCatalogue.texts[483];
}  // namespace No4
namespace No5 {
const std::string& TriggerUse = kCatalogue.texts[484];
const std::string& HoldTime = kCatalogue.texts[485];
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
const std::string& AlarmMode = kCatalogue.texts[486];
const std::string& TagType = kCatalogue.texts[487];
}  // namespace EAS
namespace Transmission {
const std::string& Timeout = kCatalogue.texts[488];
namespace Destination {
const std::string& Mode = kCatalogue.texts[489];
const std::string& PortNumber = kCatalogue.texts[490];
namespace IPv4 {
const std::string& IPAddress = kCatalogue.texts[491];
const std::string& Hostname = kCatalogue.texts[492];
}  // namespace IPv4
}  // namespace Destination
}  // namespace Transmission
}  // namespace ScanMode
namespace AccessMode {
const std::string& Mode = kCatalogue.texts[493];
const std::string& Disable_TeachIn = kCatalogue.texts[494];
namespace Antipassback {
const std::string& Mode = kCatalogue.texts[495];
const std::string& TimeOfDayForLockClearing = kCatalogue.texts[496];
}  // namespace Antipassback
namespace AccessControl {
const std::string& OnlineRequest = kCatalogue.texts[497];
const std::string& RequestTimeout = kCatalogue.texts[498];
}  // namespace AccessControl
namespace DataSelector {
const std::string& UID = kCatalogue.texts[499];
const std::string& Data = kCatalogue.texts[500];
}  // namespace DataSelector
namespace DataSource {
const std::string& BankNo = kCatalogue.texts[501];
const std::string& FirstDataBlock = kCatalogue.texts[502];
const std::string& NoOfDataBlocks = kCatalogue.texts[503];
const std::string& ByteOrderOfData = kCatalogue.texts[504];
const std::string& FirstByte = kCatalogue.texts[505];
const std::string& NoOfBytes = kCatalogue.texts[506];
namespace Miscellaneous {
namespace ISO_14443 {
namespace Part4 {
const std::string& ByteOrderOfData = kCatalogue.texts[507];
}  // namespace Part4
}  // namespace ISO_14443
}  // namespace Miscellaneous
namespace Mifare {
namespace Classic {
const std::string& AppID = kCatalogue.texts[508];
const std::string& KeyAddress = kCatalogue.texts[509];
const std::string& KeyType = kCatalogue.texts[510];
}  // namespace Classic
namespace Ultralight {
const std::string& Enable_Authentication = kCatalogue.texts[511];
const std::string& KeyAddress = kCatalogue.texts[512];
}  // namespace Ultralight
namespace DESFire {
const std::string& Enable_Authentication = kCatalogue.texts[513];
const std::string& AppID = kCatalogue.texts[514];
const std::string& KeyNumber = kCatalogue.texts[515];
const std::string& ReaderKeyIndex = kCatalogue.texts[516];
const std::string& FileType = kCatalogue.texts[517];
const std::string& FileNumber = kCatalogue.texts[518];
const std::string& FileCommSettings = kCatalogue.texts[519];
const std::string& FileOffset = kCatalogue.texts[520];
const std::string& FileLength = kCatalogue.texts[521];
}  // namespace DESFire
namespace Plus {
namespace SecurityLevel1 {
const std::string& Enable_Authentication = kCatalogue.texts[522];
const std::string& ReaderKeyIndex = kCatalogue.texts[523];
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
const std::string& Enable_Authentication = kCatalogue.texts[524];
const std::string& KeyType = kCatalogue.texts[525];
const std::string& ReaderKeyIndex = kCatalogue.texts[526];
const std::string& ReadCommand = kCatalogue.texts[527];
const std::string& BlockNumber = kCatalogue.texts[528];
const std::string& Ext = kCatalogue.texts[529];
const std::string& AppID = kCatalogue.texts[530];
const std::string& FirstByte = kCatalogue.texts[531];
const std::string& NoOfBytes = kCatalogue.texts[532];
}  // namespace SecurityLevel3
}  // namespace Plus
}  // namespace Mifare
}  // namespace DataSource
namespace Filter {
const std::string& TransponderValidTime = kCatalogue.texts[533];
const std::string& Enable_EventNotification = kCatalogue.texts[534];
const std::string& Enable_AccessEvent = kCatalogue.texts[535];
const std::string& Enable_InputEvent = kCatalogue.texts[536];
const std::string& Enable_AlarmEvent = kCatalogue.texts[537];
}  // namespace Filter
namespace Trigger {
const std::string& Enable = kCatalogue.texts[538];
const std::string& Condition = kCatalogue.texts[539];
const std::string& Enable_UnlimitTransponderValidTime = kCatalogue.texts[540];
namespace Source {
namespace Input {
const std::string& AntennaAssignment = kCatalogue.texts[541];
namespace No1 {
const std::string& TriggerUse = kCatalogue.texts[542];
const std::string& HoldTime = kCatalogue.texts[543];
}  // namespace No1
namespace No2 {
const std::string& TriggerUse = kCatalogue.texts[544];
const std::string& HoldTime = kCatalogue.texts[545];
}  // namespace No2
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace Transmission {
namespace Destination {
const std::string& PortNumber = kCatalogue.texts[546];
const std::string& ConnectionHoldTime = kCatalogue.texts[547];
namespace IPv4 {
const std::string& IPAddress = kCatalogue.texts[548];
}  // namespace IPv4
}  // namespace Destination
namespace KeepAlive {
const std::string& Enable = kCatalogue.texts[549];
const std::string& IntervalTime = kCatalogue.texts[550];
}  // namespace KeepAlive
namespace DataLayout {
const std::string& IDD = kCatalogue.texts[551];
const std::string& TimeStamp = kCatalogue.texts[552];
const std::string& Status = kCatalogue.texts[553];
const std::string& Input = kCatalogue.texts[554];
const std::string& AntennaNo = kCatalogue.texts[555];
}  // namespace DataLayout
}  // namespace Transmission
}  // namespace AccessMode
namespace Miscellaneous {
namespace HF {
namespace ReaderSynchronization {
const std::string& Enable_Synchronization = kCatalogue.texts[556];
const std::string& Is_Master = kCatalogue.texts[557];
const std::string& SwitchCondition = kCatalogue.texts[558];
const std::string& RfOffCondition = kCatalogue.texts[559];
const std::string& SynchronizationTimeout = kCatalogue.texts[560];
}  // namespace ReaderSynchronization
}  // namespace HF
namespace TransponderIdentification {
const std::string& Source = kCatalogue.texts[561];
const std::string& DataBlockNo = kCatalogue.texts[562];
const std::string& NoOfDataBlocks = kCatalogue.texts[563];
}  // namespace TransponderIdentification
namespace Logging {
const std::string& Enable = kCatalogue.texts[564];
}  // namespace Logging
}  // namespace Miscellaneous
namespace Payment {
const std::string& Interface = kCatalogue.texts[565];
namespace girogo {
const std::string& Functions = kCatalogue.texts[566];
const std::string& CreditDisplay = kCatalogue.texts[567];
const std::string& PaymentAck = kCatalogue.texts[568];
const std::string& ConfirmPayment = kCatalogue.texts[569];
const std::string& MerchantReferenceNo = kCatalogue.texts[570];
namespace AutomaticAccountReconciliation {
const std::string& TransactionLimit = kCatalogue.texts[571];
}  // namespace AutomaticAccountReconciliation
namespace SmartCard {
const std::string& Enable = kCatalogue.texts[572];
}  // namespace SmartCard
}  // namespace girogo
}  // namespace Payment
}  // namespace OperatingMode
namespace AirInterface {
const std::string& TimeLimit = kCatalogue.texts[573];
const std::string& RFPower = kCatalogue.texts[574];
const std::string& RFProfile = kCatalogue.texts[575];
const std::string& ScanTime = kCatalogue.texts[576];
namespace Antenna {
namespace HF {
namespace No1 {
const std::string& OutputPower = kCatalogue.texts[577];
const std::string& PowerOnTime = kCatalogue.texts[578];
const std::string& Enable_DCPower = kCatalogue.texts[579];
namespace Filter {
const std::string& SensitivityLevel = kCatalogue.texts[580];
}  // namespace Filter
}  // namespace No1
namespace No2 {
const std::string& Enable_DCPower = kCatalogue.texts[581];
}  // namespace No2
namespace No3 {
const std::string& Enable_DCPower = kCatalogue.texts[582];
}  // namespace No3
namespace No4 {
const std::string& Enable_DCPower = kCatalogue.texts[583];
}  // namespace No4
namespace Miscellaneous {
const std::string& Enable_PowerUpTuning = kCatalogue.texts[584];
const std::string& Enable_DCPower = kCatalogue.texts[585];
const std::string& MinimumLevelMode = kCatalogue.texts[586];
const std::string& MinimumLevel = kCatalogue.texts[587];
const std::string& Enable_TagDetect = kCatalogue.texts[588];
}  // namespace Miscellaneous
}  // namespace HF
namespace UHF {
namespace No1 {
const std::string& OutputPower = kCatalogue.texts[589];
const std::string& RSSIFilter = kCatalogue.texts[590];
}  // namespace No1
namespace No2 {
const std::string& OutputPower = kCatalogue.texts[591];
const std::string& RSSIFilter = kCatalogue.texts[592];
}  // namespace No2
namespace No3 {
const std::string& OutputPower = kCatalogue.texts[593];
const std::string& RSSIFilter = kCatalogue.texts[594];
}  // namespace No3
namespace No4 {
const std::string& OutputPower = kCatalogue.texts[595];
const std::string& RSSIFilter = kCatalogue.texts[596];
}  // namespace No4
namespace Miscellaneous {
const std::string& Gain = kCatalogue.texts[597];
const std::string& Type = kCatalogue.texts[598];
const std::string& Enable_DCPower = kCatalogue.texts[599];
const std::string& RSSIStartLevel = kCatalogue.texts[600];
}  // namespace Miscellaneous
namespace Int {
const std::string& OutputPower = kCatalogue.texts[601];
const std::string& RSSIFilter = kCatalogue.texts[602];
}  // namespace Int
}  // namespace UHF
}  // namespace Antenna
namespace Region {
namespace UHF {
const std::string& Regulation = kCatalogue.texts[603];
namespace EU {
namespace Channel {
namespace EN302208_with_LBT {
const std::string& Enable_865MHz1 = kCatalogue.texts[604];
const std::string& Enable_865MHz3 = kCatalogue.texts[605];
const std::string& Enable_865MHz5 = kCatalogue.texts[606];
const std::string& Enable_865MHz7 = kCatalogue.texts[607];
const std::string& Enable_865MHz9 = kCatalogue.texts[608];
const std::string& Enable_866MHz1 = kCatalogue.texts[609];
const std::string& Enable_866MHz3 = kCatalogue.texts[610];
const std::string& Enable_866MHz5 = kCatalogue.texts[611];
const std::string& Enable_866MHz7 = kCatalogue.texts[612];
const std::string& Enable_866MHz9 = kCatalogue.texts[613];
const std::string& Enable_867MHz1 = kCatalogue.texts[614];
const std::string& Enable_867MHz3 = kCatalogue.texts[615];
const std::string& Enable_867MHz5 = kCatalogue.texts[616];
const std::string& Enable_867MHz7 = kCatalogue.texts[617];
const std::string& Enable_867MHz9 = kCatalogue.texts[618];
}  // namespace EN302208_with_LBT
namespace EN302208_4_ChannelPlan {
namespace PreferredChannels {
const std::string& NoOfChannels = kCatalogue.texts[619];
const std::string& ChannelNo1 = kCatalogue.texts[620];
const std::string& ChannelNo2 = kCatalogue.texts[621];
const std::string& ChannelNo3 = kCatalogue.texts[622];
const std::string& ChannelNo4 = kCatalogue.texts[623];
}  // namespace PreferredChannels
}  // namespace EN302208_4_ChannelPlan
namespace EN300220 {
const std::string& Disable_869MHz_FallbackChannel = kCatalogue.texts[624];
}  // namespace EN300220
namespace Morocco {
const std::string& ChannelNo1 = kCatalogue.texts[625];
}  // namespace Morocco
}  // namespace Channel
}  // namespace EU
namespace FCC {
namespace Channel {
const std::string& ChannelAllocationMode = kCatalogue.texts[626];
const std::string& UpperChannel = kCatalogue.texts[627];
const std::string& LowerChannel = kCatalogue.texts[628];
namespace Japan {
const std::string& LowerChannel = kCatalogue.texts[629];
const std::string& UpperChannel = kCatalogue.texts[630];
}  // namespace Japan
}  // namespace Channel
}  // namespace FCC
namespace Korea {
namespace Channel {
const std::string& LowerChannel = kCatalogue.texts[631];
const std::string& UpperChannel = kCatalogue.texts[632];
const std::string& ChannelAllocationMode = kCatalogue.texts[633];
}  // namespace Channel
}  // namespace Korea
}  // namespace UHF
}  // namespace Region
namespace Multiplexer {
const std::string& Enable = kCatalogue.texts[634];
const std::string& EnableAntennas = kCatalogue.texts[635];
const std::string& SelectedDefaultAntenna = kCatalogue.texts[636];
namespace HF {
namespace Internal {
const std::string& AntennaSelectionMode = kCatalogue.texts[637];
const std::string& NoOfAntennas = kCatalogue.texts[638];
const std::string& SelectedAntennas = kCatalogue.texts[639];
namespace Antenna {
namespace No1 {
const std::string& ActiveTime = kCatalogue.texts[640];
}  // namespace No1
namespace No2 {
const std::string& ActiveTime = kCatalogue.texts[641];
}  // namespace No2
namespace No3 {
const std::string& ActiveTime = kCatalogue.texts[642];
}  // namespace No3
namespace No4 {
const std::string& ActiveTime = kCatalogue.texts[643];
}  // namespace No4
namespace No5 {
const std::string& ActiveTime = kCatalogue.texts[644];
}  // namespace No5
namespace No6 {
const std::string& ActiveTime = kCatalogue.texts[645];
}  // namespace No6
namespace No7 {
const std::string& ActiveTime = kCatalogue.texts[646];
}  // namespace No7
namespace No8 {
const std::string& ActiveTime = kCatalogue.texts[647];
}  // namespace No8
}  // namespace Antenna
}  // namespace Internal
namespace External {
const std::string& SwitchCondition = kCatalogue.texts[648];
const std::string& InputChannelMode = kCatalogue.texts[649];
const std::string& NoOfOutputChannels = kCatalogue.texts[650];
namespace Antenna {
namespace No1 {
const std::string& ActiveTime = kCatalogue.texts[651];
}  // namespace No1
namespace No2 {
const std::string& ActiveTime = kCatalogue.texts[652];
}  // namespace No2
namespace No3 {
const std::string& ActiveTime = kCatalogue.texts[653];
}  // namespace No3
namespace No4 {
const std::string& ActiveTime = kCatalogue.texts[654];
}  // namespace No4
namespace No5 {
const std::string& ActiveTime = kCatalogue.texts[655];
}  // namespace No5
namespace No6 {
const std::string& ActiveTime = kCatalogue.texts[656];
}  // namespace No6
namespace No7 {
const std::string& ActiveTime = kCatalogue.texts[657];
}  // namespace No7
namespace No8 {
const std::string& ActiveTime = kCatalogue.texts[658];
}  // namespace No8
}  // namespace Antenna
namespace Output {
namespace No1 {
const std::string& SelectedAntennas = kCatalogue.texts[659];
}  // namespace No1
namespace No2 {
const std::string& SelectedAntennas = kCatalogue.texts[660];
}  // namespace No2
namespace No3 {
const std::string& SelectedAntennas = kCatalogue.texts[661];
}  // namespace No3
namespace No4 {
const std::string& SelectedAntennas = kCatalogue.texts[662];
}  // namespace No4
}  // namespace Output
}  // namespace External
}  // namespace HF
namespace UHF {
namespace Internal {
const std::string& SwitchCondition = kCatalogue.texts[663];
const std::string& AntennaSelectionMode = kCatalogue.texts[664];
const std::string& NoOfAntennas = kCatalogue.texts[665];
const std::string& SelectedAntennas = kCatalogue.texts[666];
namespace Antenna {
namespace No1 {
const std::string& ActiveTime = kCatalogue.texts[667];
}  // namespace No1
namespace No2 {
const std::string& ActiveTime = kCatalogue.texts[668];
}  // namespace No2
namespace No3 {
const std::string& ActiveTime = kCatalogue.texts[669];
}  // namespace No3
namespace No4 {
const std::string& ActiveTime = kCatalogue.texts[670];
}  // namespace No4
}  // namespace Antenna
}  // namespace Internal
namespace External {
namespace Output {
namespace No1 {
const std::string& SelectedAntennas = kCatalogue.texts[671];
}  // namespace No1
namespace No2 {
const std::string& SelectedAntennas = kCatalogue.texts[672];
}  // namespace No2
namespace No3 {
const std::string& SelectedAntennas = kCatalogue.texts[673];
}  // namespace No3
namespace No4 {
const std::string& SelectedAntennas = kCatalogue.texts[674];
}  // namespace No4
}  // namespace Output
}  // namespace External
}  // namespace UHF
}  // namespace Multiplexer
namespace Miscellaneous {
namespace HF {
const std::string& Modulation = kCatalogue.texts[675];
const std::string& ReceiverChannel = kCatalogue.texts[676];
const std::string& ReceiverSensitivity = kCatalogue.texts[677];
namespace ISO_15693_ICode1 {
namespace ErrorHandling {
const std::string& WeakCollision = kCatalogue.texts[678];
}  // namespace ErrorHandling
}  // namespace ISO_15693_ICode1
namespace ICodeUID_ICodeEPC {
namespace ErrorHandling {
const std::string& WeakCollision = kCatalogue.texts[679];
}  // namespace ErrorHandling
}  // namespace ICodeUID_ICodeEPC
namespace ISO_15693 {
const std::string& Modulation = kCatalogue.texts[680];
const std::string& SubCarrier = kCatalogue.texts[681];
}  // namespace ISO_15693
namespace ISO_18000_3M3 {
namespace ErrorHandling {
const std::string& WeakCollision = kCatalogue.texts[682];
}  // namespace ErrorHandling
}  // namespace ISO_18000_3M3
namespace ASK_Modulation {
namespace ErrorHandling {
const std::string& WeakCollision = kCatalogue.texts[683];
}  // namespace ErrorHandling
}  // namespace ASK_Modulation
}  // namespace HF
}  // namespace Miscellaneous
}  // namespace AirInterface
namespace Transponder {
namespace Driver {
const std::string& Enable_HF = kCatalogue.texts[684];
const std::string& Enable_UHF = kCatalogue.texts[685];
namespace HF {
const std::string& Selector = kCatalogue.texts[686];
const std::string& Drivers = kCatalogue.texts[687];
const std::string& ICode1 = kCatalogue.texts[688];
const std::string& Tagit_HF = kCatalogue.texts[689];
const std::string& ISO_15693 = kCatalogue.texts[690];
const std::string& ISO_14443_TypeA = kCatalogue.texts[691];
const std::string& ISO_14443_TypeB = kCatalogue.texts[692];
const std::string& ICodeEPC = kCatalogue.texts[693];
const std::string& ICodeUID = kCatalogue.texts[694];
const std::string& EPC_Class1Gen2 = kCatalogue.texts[695];
const std::string& Jewel = kCatalogue.texts[696];
const std::string& SR176 = kCatalogue.texts[697];
const std::string& SRIxx = kCatalogue.texts[698];
const std::string& Microchip_MCRF45x = kCatalogue.texts[699];
const std::string& Keyboard = kCatalogue.texts[700];
const std::string& ISO_18000_3M3 = kCatalogue.texts[701];
const std::string& FeliCa = kCatalogue.texts[702];
namespace UserSequenced {
const std::string& No1 = kCatalogue.texts[703];
const std::string& No2 = kCatalogue.texts[704];
const std::string& No3 = kCatalogue.texts[705];
const std::string& No4 = kCatalogue.texts[706];
const std::string& No5 = kCatalogue.texts[707];
const std::string& No6 = kCatalogue.texts[708];
const std::string& No7 = kCatalogue.texts[709];
const std::string& No8 = kCatalogue.texts[710];
const std::string& No9 = kCatalogue.texts[711];
const std::string& No10 = kCatalogue.texts[712];
const std::string& No11 = kCatalogue.texts[713];
const std::string& No12 = kCatalogue.texts[714];
const std::string& No13 = kCatalogue.texts[715];
const std::string& No14 = kCatalogue.texts[716];
}  // namespace UserSequenced
namespace ISO_14443 {
const std::string& Drivers = kCatalogue.texts[717];
namespace TypeA {
const std::string& MifareStandard = kCatalogue.texts[718];
const std::string& my_d_Proximity_SLE55Rxx = kCatalogue.texts[719];
const std::string& MifareUltraLight = kCatalogue.texts[720];
const std::string& Part4 = kCatalogue.texts[721];
}  // namespace TypeA
}  // namespace ISO_14443
}  // namespace HF
namespace UHF {
const std::string& Drivers = kCatalogue.texts[722];
const std::string& ISO_18000_6_B = kCatalogue.texts[723];
const std::string& EM4222_EM4444 = kCatalogue.texts[724];
const std::string& EPC_Class1Gen1 = kCatalogue.texts[725];
const std::string& EPC_Class1Gen2 = kCatalogue.texts[726];
}  // namespace UHF
}  // namespace Driver
namespace Anticollision {
const std::string& Enable = kCatalogue.texts[727];
}  // namespace Anticollision
namespace PersistenceReset {
const std::string& Mode = kCatalogue.texts[728];
const std::string& Time = kCatalogue.texts[729];
namespace Antenna {
namespace No1 {
const std::string& PersistenceResetTime = kCatalogue.texts[730];
}  // namespace No1
namespace No2 {
const std::string& PersistenceResetTime = kCatalogue.texts[731];
}  // namespace No2
namespace No3 {
const std::string& PersistenceResetTime = kCatalogue.texts[732];
}  // namespace No3
namespace No4 {
const std::string& PersistenceResetTime = kCatalogue.texts[733];
}  // namespace No4
}  // namespace Antenna
}  // namespace PersistenceReset
namespace HF {
namespace ICode1 {
namespace Anticollision {
const std::string& MaximalTimeslots = kCatalogue.texts[734];
const std::string& MinimalTimeslots = kCatalogue.texts[735];
const std::string& Timeslots = kCatalogue.texts[736];
}  // namespace Anticollision
namespace LinkRate {
const std::string& FastMode = kCatalogue.texts[737];
}  // namespace LinkRate
namespace SelectionMask {
const std::string& FamilyCode = kCatalogue.texts[738];
const std::string& ApplicationIdentifier = kCatalogue.texts[739];
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string& MemoryMapping = kCatalogue.texts[740];
const std::string& EASLevel = kCatalogue.texts[741];
}  // namespace Miscellaneous
}  // namespace ICode1
namespace ISO_15693 {
namespace Anticollision {
const std::string& NoOfTimeslots = kCatalogue.texts[742];
}  // namespace Anticollision
namespace LinkRate {
const std::string& DataCoding = kCatalogue.texts[743];
const std::string& DataRate = kCatalogue.texts[744];
}  // namespace LinkRate
namespace SelectionMask {
const std::string& Enable_AFI = kCatalogue.texts[745];
const std::string& AFI1 = kCatalogue.texts[746];
const std::string& AFI2 = kCatalogue.texts[747];
const std::string& AFI3 = kCatalogue.texts[748];
const std::string& AFI4 = kCatalogue.texts[749];
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string& WriteOption = kCatalogue.texts[750];
const std::string& CommandBreak = kCatalogue.texts[751];
const std::string& Modulation = kCatalogue.texts[752];
namespace ReadOption {
const std::string& ReadMode = kCatalogue.texts[753];
const std::string& BlockSizeSelection = kCatalogue.texts[754];
const std::string& BlockSize = kCatalogue.texts[755];
}  // namespace ReadOption
}  // namespace Miscellaneous
}  // namespace ISO_15693
namespace ICodeUID_ICodeEPC {
namespace Anticollision {
const std::string& MinimalTimeslots = kCatalogue.texts[756];
const std::string& MaximalTimeslots = kCatalogue.texts[757];
}  // namespace Anticollision
namespace SelectionMask {
const std::string& MaskLength = kCatalogue.texts[758];
const std::string& Mask = kCatalogue.texts[759];
}  // namespace SelectionMask
}  // namespace ICodeUID_ICodeEPC
namespace EPC_Class1Gen2 {
namespace Anticollision {
const std::string& Session = kCatalogue.texts[760];
}  // namespace Anticollision
}  // namespace EPC_Class1Gen2
namespace ISO_14443 {
namespace Bitrate {
const std::string& Transmit = kCatalogue.texts[761];
const std::string& Receive = kCatalogue.texts[762];
}  // namespace Bitrate
namespace Part4 {
namespace Miscellaneous {
const std::string& PowerLevelCheck = kCatalogue.texts[763];
const std::string& ErrorRetry = kCatalogue.texts[764];
}  // namespace Miscellaneous
}  // namespace Part4
namespace TypeA {
const std::string& OptionalInventoryInfo = kCatalogue.texts[765];
const std::string& UID_Order = kCatalogue.texts[766];
}  // namespace TypeA
namespace TypeB {
namespace SelectionMask {
const std::string& AFI = kCatalogue.texts[767];
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string& BitrateSelect = kCatalogue.texts[768];
}  // namespace Miscellaneous
}  // namespace TypeB
namespace Miscellaneous {
const std::string& StartupTime = kCatalogue.texts[769];
}  // namespace Miscellaneous
}  // namespace ISO_14443
namespace ISO_18000_3M3 {
namespace SelectionMask {
namespace No1 {
const std::string& Bank = kCatalogue.texts[770];
const std::string& MaskLength = kCatalogue.texts[771];
const std::string& FirstBit = kCatalogue.texts[772];
const std::string& Mask = kCatalogue.texts[773];
const std::string& Operation = kCatalogue.texts[774];
}  // namespace No1
}  // namespace SelectionMask
namespace Anticollision {
const std::string& Session = kCatalogue.texts[775];
}  // namespace Anticollision
}  // namespace ISO_18000_3M3
namespace CustomerCommandOptions {
namespace EM_Microelectronic {
const std::string& StorageQuiet = kCatalogue.texts[776];
}  // namespace EM_Microelectronic
namespace Fujitsu {
const std::string& FastInventory = kCatalogue.texts[777];
const std::string& FastCommands = kCatalogue.texts[778];
}  // namespace Fujitsu
namespace Infineon {
const std::string& ReadWrite_Commands = kCatalogue.texts[779];
}  // namespace Infineon
namespace NXP {
const std::string& Disable = kCatalogue.texts[780];
const std::string& FastReturnLink = kCatalogue.texts[781];
const std::string& InventoryReadPage = kCatalogue.texts[782];
const std::string& InventoryReadBlock = kCatalogue.texts[783];
const std::string& LongRangeCommand = kCatalogue.texts[784];
}  // namespace NXP
namespace STMicroelectronics {
const std::string& InitiateInventory = kCatalogue.texts[785];
const std::string& FastCommands = kCatalogue.texts[786];
}  // namespace STMicroelectronics
namespace Texas_Instruments {
const std::string& InventoryReadBlock = kCatalogue.texts[787];
const std::string& FastSID = kCatalogue.texts[788];
}  // namespace Texas_Instruments
}  // namespace CustomerCommandOptions
}  // namespace HF
namespace UHF {
namespace ISO_18000_6_B {
namespace LinkRate {
const std::string& ReturnLinkBitrate = kCatalogue.texts[789];
const std::string& ForwardLinkModulation = kCatalogue.texts[790];
const std::string& ForwardLinkBitrate = kCatalogue.texts[791];
}  // namespace LinkRate
namespace SelectionMask {
const std::string& MaskLength = kCatalogue.texts[792];
const std::string& FirstByte = kCatalogue.texts[793];
const std::string& Operation = kCatalogue.texts[794];
const std::string& Mask = kCatalogue.texts[795];
}  // namespace SelectionMask
}  // namespace ISO_18000_6_B
namespace EPC_Class1Gen1 {
namespace LinkRate {
const std::string& ReturnLinkBitrate = kCatalogue.texts[796];
const std::string& UidLength = kCatalogue.texts[797];
}  // namespace LinkRate
namespace SelectionMask {
const std::string& MaskLength = kCatalogue.texts[798];
const std::string& FirstBit = kCatalogue.texts[799];
const std::string& Mask = kCatalogue.texts[800];
}  // namespace SelectionMask
}  // namespace EPC_Class1Gen1
namespace EPC_Class1Gen2 {
namespace Anticollision {
const std::string& AnticollisionStartValue = kCatalogue.texts[801];
const std::string& Session = kCatalogue.texts[802];
}  // namespace Anticollision
namespace SelectionMask {
namespace No1 {
const std::string& BankNo = kCatalogue.texts[803];
const std::string& MaskLength = kCatalogue.texts[804];
const std::string& FirstBit = kCatalogue.texts[805];
const std::string& Mask = kCatalogue.texts[806];
const std::string& Negation = kCatalogue.texts[807];
const std::string& Enable_EPCTruncation = kCatalogue.texts[808];
}  // namespace No1
namespace No2 {
const std::string& BankNo = kCatalogue.texts[809];
const std::string& MaskLength = kCatalogue.texts[810];
const std::string& FirstBit = kCatalogue.texts[811];
const std::string& Mask = kCatalogue.texts[812];
const std::string& Negation = kCatalogue.texts[813];
const std::string& Logic = kCatalogue.texts[814];
const std::string& Enable_EPCTruncation = kCatalogue.texts[815];
}  // namespace No2
namespace No3 {
const std::string& BankNo = kCatalogue.texts[816];
const std::string& MaskLength = kCatalogue.texts[817];
const std::string& FirstBit = kCatalogue.texts[818];
const std::string& Mask = kCatalogue.texts[819];
const std::string& Negation = kCatalogue.texts[820];
const std::string& Logic = kCatalogue.texts[821];
const std::string& Enable_EPCTruncation = kCatalogue.texts[822];
}  // namespace No3
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string& WriteOption = kCatalogue.texts[823];
const std::string& TagAuthent = kCatalogue.texts[824];
}  // namespace Miscellaneous
}  // namespace EPC_Class1Gen2
}  // namespace UHF
namespace Miscellaneous {
const std::string& IdentifierInterpretationMode = kCatalogue.texts[825];
const std::string& TIDLength = kCatalogue.texts[826];
}  // namespace Miscellaneous
}  // namespace Transponder
namespace Barcode {
const std::string& Aiming = kCatalogue.texts[827];
const std::string& Light = kCatalogue.texts[828];
const std::string& VideoReverse = kCatalogue.texts[829];
const std::string& ScanTime = kCatalogue.texts[830];
const std::string& DisplayMode = kCatalogue.texts[831];
const std::string& MirroredImage = kCatalogue.texts[832];
const std::string& PicklistMode = kCatalogue.texts[833];
const std::string& TransmitCodeIDCharacter = kCatalogue.texts[834];
namespace Sensitivity {
const std::string& Threshold = kCatalogue.texts[835];
}  // namespace Sensitivity
namespace Type1D {
const std::string& Inverse = kCatalogue.texts[836];
namespace AIM_128 {
const std::string& Enable = kCatalogue.texts[837];
const std::string& MinMessageLength = kCatalogue.texts[838];
const std::string& MaxMessageLength = kCatalogue.texts[839];
}  // namespace AIM_128
namespace Codabar {
const std::string& Enable = kCatalogue.texts[840];
const std::string& MinMessageLength = kCatalogue.texts[841];
const std::string& MaxMessageLength = kCatalogue.texts[842];
const std::string& Letter = kCatalogue.texts[843];
const std::string& TransmitCheckDigit = kCatalogue.texts[844];
const std::string& TransmitStartStopCharacters = kCatalogue.texts[845];
const std::string& StartStopCharacters = kCatalogue.texts[846];
}  // namespace Codabar
namespace Code_11 {
const std::string& Enable = kCatalogue.texts[847];
const std::string& MinMessageLength = kCatalogue.texts[848];
const std::string& MaxMessageLength = kCatalogue.texts[849];
const std::string& TransmitCheckDigit = kCatalogue.texts[850];
const std::string& CheckDigitVerification = kCatalogue.texts[851];
}  // namespace Code_11
namespace Code_39 {
const std::string& Enable = kCatalogue.texts[852];
const std::string& MinMessageLength = kCatalogue.texts[853];
const std::string& MaxMessageLength = kCatalogue.texts[854];
const std::string& Length1 = kCatalogue.texts[855];
const std::string& Length2 = kCatalogue.texts[856];
const std::string& ASCIIDecode = kCatalogue.texts[857];
const std::string& CheckDigitVerification = kCatalogue.texts[858];
const std::string& ConvertCode39ToCode32 = kCatalogue.texts[859];
const std::string& ReducedQuietZone = kCatalogue.texts[860];
const std::string& TransmitCode32Prefix = kCatalogue.texts[861];
const std::string& TransmitCheckDigit = kCatalogue.texts[862];
const std::string& TransmitStartStopCharacters = kCatalogue.texts[863];
}  // namespace Code_39
namespace Code_93 {
const std::string& Enable = kCatalogue.texts[864];
const std::string& MinMessageLength = kCatalogue.texts[865];
const std::string& MaxMessageLength = kCatalogue.texts[866];
const std::string& Length1 = kCatalogue.texts[867];
const std::string& Length2 = kCatalogue.texts[868];
const std::string& TransmitCheckDigit = kCatalogue.texts[869];
}  // namespace Code_93
namespace Code_128 {
const std::string& Enable = kCatalogue.texts[870];
const std::string& MinMessageLength = kCatalogue.texts[871];
const std::string& MaxMessageLength = kCatalogue.texts[872];
const std::string& Length1 = kCatalogue.texts[873];
const std::string& Length2 = kCatalogue.texts[874];
const std::string& ReducedQuietZone = kCatalogue.texts[875];
}  // namespace Code_128
namespace EAN_8 {
const std::string& Enable = kCatalogue.texts[876];
const std::string& ExpandToEAN_13 = kCatalogue.texts[877];
const std::string& AddOnCodeRequired = kCatalogue.texts[878];
const std::string& Enable2BitsExpandCharacters = kCatalogue.texts[879];
const std::string& Enable5BitsExpandCharacters = kCatalogue.texts[880];
const std::string& TransmitCheckDigit = kCatalogue.texts[881];
}  // namespace EAN_8
namespace EAN_13 {
const std::string& Enable = kCatalogue.texts[882];
const std::string& AddOnCodeRequired = kCatalogue.texts[883];
const std::string& Enable2BitsAddendaCode = kCatalogue.texts[884];
const std::string& Enable5BitsAddendaCode = kCatalogue.texts[885];
const std::string& TransmitCheckDigit = kCatalogue.texts[886];
}  // namespace EAN_13
namespace GS1_128 {
const std::string& Enable = kCatalogue.texts[887];
}  // namespace GS1_128
namespace GS1_DataBar {
const std::string& Enable = kCatalogue.texts[888];
const std::string& TransmitApplicationID = kCatalogue.texts[889];
}  // namespace GS1_DataBar
namespace Industrial_25 {
const std::string& Enable = kCatalogue.texts[890];
const std::string& MinMessageLength = kCatalogue.texts[891];
const std::string& MaxMessageLength = kCatalogue.texts[892];
const std::string& TransmitCheckDigit = kCatalogue.texts[893];
}  // namespace Industrial_25
namespace Interleaved_2of5 {
const std::string& Enable = kCatalogue.texts[894];
const std::string& MinMessageLength = kCatalogue.texts[895];
const std::string& MaxMessageLength = kCatalogue.texts[896];
const std::string& Length1 = kCatalogue.texts[897];
const std::string& Length2 = kCatalogue.texts[898];
const std::string& CheckDigitVerification = kCatalogue.texts[899];
const std::string& ReducedQuietZone = kCatalogue.texts[900];
const std::string& TransmitCheckDigit = kCatalogue.texts[901];
const std::string& TransmitCheckDigit_ITF_6 = kCatalogue.texts[902];
const std::string& TransmitCheckDigit_ITF_14 = kCatalogue.texts[903];
}  // namespace Interleaved_2of5
namespace ISBN {
const std::string& Enable = kCatalogue.texts[904];
const std::string& AddOnCodeRequired = kCatalogue.texts[905];
const std::string& Enable2BitsAddendaCode = kCatalogue.texts[906];
const std::string& Enable5BitsAddendaCode = kCatalogue.texts[907];
const std::string& Format = kCatalogue.texts[908];
}  // namespace ISBN
namespace ISBT_128 {
const std::string& Enable = kCatalogue.texts[909];
}  // namespace ISBT_128
namespace ISSN {
const std::string& Enable = kCatalogue.texts[910];
}  // namespace ISSN
namespace ITF_6 {
const std::string& Enable = kCatalogue.texts[911];
}  // namespace ITF_6
namespace ITF_14 {
const std::string& Enable = kCatalogue.texts[912];
}  // namespace ITF_14
namespace Matrix_25 {
const std::string& Enable = kCatalogue.texts[913];
const std::string& MinMessageLength = kCatalogue.texts[914];
const std::string& MaxMessageLength = kCatalogue.texts[915];
const std::string& TransmitCheckDigit = kCatalogue.texts[916];
}  // namespace Matrix_25
namespace MSI_Plessey {
const std::string& Enable = kCatalogue.texts[917];
const std::string& MinMessageLength = kCatalogue.texts[918];
const std::string& MaxMessageLength = kCatalogue.texts[919];
const std::string& TransmitCheckDigit = kCatalogue.texts[920];
const std::string& CheckDigitVerification = kCatalogue.texts[921];
}  // namespace MSI_Plessey
namespace Plessey {
const std::string& Enable = kCatalogue.texts[922];
const std::string& MinMessageLength = kCatalogue.texts[923];
const std::string& MaxMessageLength = kCatalogue.texts[924];
const std::string& TransmitCheckDigit = kCatalogue.texts[925];
}  // namespace Plessey
namespace Standard_25 {
const std::string& Enable = kCatalogue.texts[926];
const std::string& MinMessageLength = kCatalogue.texts[927];
const std::string& MaxMessageLength = kCatalogue.texts[928];
const std::string& TransmitCheckDigit = kCatalogue.texts[929];
}  // namespace Standard_25
namespace UPC {
const std::string& ReducedQuietZone = kCatalogue.texts[930];
}  // namespace UPC
namespace UPC_A {
const std::string& Enable = kCatalogue.texts[931];
const std::string& AddOnCodeRequired = kCatalogue.texts[932];
const std::string& Enable2BitsAddendaCode = kCatalogue.texts[933];
const std::string& Enable5BitsAddendaCode = kCatalogue.texts[934];
const std::string& TransmitCheckDigit = kCatalogue.texts[935];
const std::string& TransmitPrecursor = kCatalogue.texts[936];
}  // namespace UPC_A
namespace UPC_E {
const std::string& Enable = kCatalogue.texts[937];
const std::string& ExpandToUPC_A = kCatalogue.texts[938];
const std::string& AddOnCodeRequired = kCatalogue.texts[939];
const std::string& Enable2BitsAddendaCode = kCatalogue.texts[940];
const std::string& Enable5BitsAddendaCode = kCatalogue.texts[941];
const std::string& TransmitCheckDigit = kCatalogue.texts[942];
const std::string& TransmitPrecursor = kCatalogue.texts[943];
}  // namespace UPC_E
namespace UPC_E1 {
const std::string& Enable = kCatalogue.texts[944];
const std::string& TransmitCheckDigit = kCatalogue.texts[945];
}  // namespace UPC_E1
namespace UCC_EAN_128 {
const std::string& Enable = kCatalogue.texts[946];
const std::string& MinMessageLength = kCatalogue.texts[947];
const std::string& MaxMessageLength = kCatalogue.texts[948];
}  // namespace UCC_EAN_128
}  // namespace Type1D
namespace Type2D {
namespace Aztec {
const std::string& Enable = kCatalogue.texts[949];
const std::string& Inverse = kCatalogue.texts[950];
}  // namespace Aztec
namespace DataMatrix {
const std::string& Enable = kCatalogue.texts[951];
const std::string& MinMessageLength = kCatalogue.texts[952];
const std::string& MaxMessageLength = kCatalogue.texts[953];
const std::string& Inverse = kCatalogue.texts[954];
const std::string& DisableRectangularSymbols = kCatalogue.texts[955];
const std::string& MirrorImages = kCatalogue.texts[956];
const std::string& SingleTwin = kCatalogue.texts[957];
const std::string& ForwardBackward = kCatalogue.texts[958];
const std::string& EnableECIOutput = kCatalogue.texts[959];
const std::string& CharacterEncoding = kCatalogue.texts[960];
}  // namespace DataMatrix
namespace PDF417 {
const std::string& Enable = kCatalogue.texts[961];
const std::string& MinMessageLength = kCatalogue.texts[962];
const std::string& MaxMessageLength = kCatalogue.texts[963];
const std::string& SingleTwin = kCatalogue.texts[964];
const std::string& ForwardBackward = kCatalogue.texts[965];
const std::string& EnableECIOutput = kCatalogue.texts[966];
const std::string& CharacterEncoding = kCatalogue.texts[967];
}  // namespace PDF417
namespace QR_Code {
const std::string& Enable = kCatalogue.texts[968];
const std::string& MinMessageLength = kCatalogue.texts[969];
const std::string& MaxMessageLength = kCatalogue.texts[970];
const std::string& SingleTwin = kCatalogue.texts[971];
const std::string& ForwardBackward = kCatalogue.texts[972];
const std::string& EnableECIOutput = kCatalogue.texts[973];
const std::string& CharacterEncoding = kCatalogue.texts[974];
}  // namespace QR_Code
namespace DotCode {
const std::string& Enable = kCatalogue.texts[975];
const std::string& Inverse = kCatalogue.texts[976];
const std::string& Mirrored = kCatalogue.texts[977];
const std::string& Prioritize = kCatalogue.texts[978];
}  // namespace DotCode
namespace Chinese_Sensible_Code {
const std::string& Enable = kCatalogue.texts[979];
const std::string& MinMessageLength = kCatalogue.texts[980];
const std::string& MaxMessageLength = kCatalogue.texts[981];
const std::string& SingleTwin = kCatalogue.texts[982];
const std::string& ForwardBackward = kCatalogue.texts[983];
}  // namespace Chinese_Sensible_Code
}  // namespace Type2D
}  // namespace Barcode
namespace DigitalIO {
namespace Button {
namespace Trigger {
const std::string& Enable_UnlockTrigger = kCatalogue.texts[984];
const std::string& Function = kCatalogue.texts[985];
const std::string& TransferStringLength = kCatalogue.texts[986];
const std::string& TransferString = kCatalogue.texts[987];
}  // namespace Trigger
namespace Left {
const std::string& Enable_PowerOff = kCatalogue.texts[988];
const std::string& Function = kCatalogue.texts[989];
const std::string& TransferStringLength = kCatalogue.texts[990];
const std::string& TransferString = kCatalogue.texts[991];
}  // namespace Left
namespace Right {
const std::string& Enable_PowerOff = kCatalogue.texts[992];
const std::string& Function = kCatalogue.texts[993];
const std::string& TransferStringLength = kCatalogue.texts[994];
const std::string& TransferString = kCatalogue.texts[995];
}  // namespace Right
namespace Key1 {
const std::string& Function = kCatalogue.texts[996];
}  // namespace Key1
namespace Key2 {
const std::string& Function = kCatalogue.texts[997];
}  // namespace Key2
namespace Key3 {
const std::string& Function = kCatalogue.texts[998];
}  // namespace Key3
}  // namespace Button
namespace Input {
namespace No1 {
const std::string& Mode = kCatalogue.texts[999];
}  // namespace No1
namespace No2 {
const std::string& Mode = kCatalogue.texts[1000];
}  // namespace No2
namespace No3 {
const std::string& Mode = kCatalogue.texts[1001];
}  // namespace No3
namespace No4 {
const std::string& Mode = kCatalogue.texts[1002];
}  // namespace No4
namespace No5 {
const std::string& Mode = kCatalogue.texts[1003];
}  // namespace No5
}  // namespace Input
namespace Output {
const std::string& OfflineDelay = kCatalogue.texts[1004];
const std::string& TagDetectActiveTime = kCatalogue.texts[1005];
namespace No1 {
const std::string& IdleMode = kCatalogue.texts[1006];
const std::string& IdleFlashMode = kCatalogue.texts[1007];
const std::string& SettlingTime = kCatalogue.texts[1008];
const std::string& OnlineState = kCatalogue.texts[1009];
const std::string& OfflineState = kCatalogue.texts[1010];
const std::string& TagDetectState = kCatalogue.texts[1011];
const std::string& ActiveState = kCatalogue.texts[1012];
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1013];
}  // namespace ReadEventActivation
namespace AccessMode {
const std::string& AccessActiveTime = kCatalogue.texts[1014];
}  // namespace AccessMode
}  // namespace No1
namespace No2 {
const std::string& IdleMode = kCatalogue.texts[1015];
const std::string& IdleFlashMode = kCatalogue.texts[1016];
const std::string& SettlingTime = kCatalogue.texts[1017];
const std::string& OnlineState = kCatalogue.texts[1018];
const std::string& OfflineState = kCatalogue.texts[1019];
const std::string& TagDetectState = kCatalogue.texts[1020];
const std::string& ActiveState = kCatalogue.texts[1021];
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1022];
}  // namespace ReadEventActivation
namespace AccessMode {
const std::string& AccessActiveTime = kCatalogue.texts[1023];
}  // namespace AccessMode
}  // namespace No2
namespace No3 {
const std::string& OnlineState = kCatalogue.texts[1024];
const std::string& OfflineState = kCatalogue.texts[1025];
const std::string& TagDetectState = kCatalogue.texts[1026];
}  // namespace No3
}  // namespace Output
namespace Relay {
namespace No1 {
const std::string& IdleMode = kCatalogue.texts[1027];
const std::string& OfflineState = kCatalogue.texts[1028];
const std::string& OnlineState = kCatalogue.texts[1029];
const std::string& TagDetectState = kCatalogue.texts[1030];
const std::string& IdleFlashMode = kCatalogue.texts[1031];
const std::string& SettlingTime = kCatalogue.texts[1032];
const std::string& ActiveState = kCatalogue.texts[1033];
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1034];
}  // namespace ReadEventActivation
namespace AccessMode {
const std::string& AccessActiveTime = kCatalogue.texts[1035];
}  // namespace AccessMode
}  // namespace No1
namespace No2 {
const std::string& IdleMode = kCatalogue.texts[1036];
const std::string& IdleFlashMode = kCatalogue.texts[1037];
const std::string& SettlingTime = kCatalogue.texts[1038];
const std::string& ActiveState = kCatalogue.texts[1039];
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1040];
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
const std::string& IdleMode = kCatalogue.texts[1041];
const std::string& IdleFlashMode = kCatalogue.texts[1042];
const std::string& SettlingTime = kCatalogue.texts[1043];
const std::string& ActiveState = kCatalogue.texts[1044];
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1045];
}  // namespace ReadEventActivation
}  // namespace No3
namespace No4 {
const std::string& IdleMode = kCatalogue.texts[1046];
const std::string& IdleFlashMode = kCatalogue.texts[1047];
const std::string& SettlingTime = kCatalogue.texts[1048];
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1049];
}  // namespace ReadEventActivation
}  // namespace No4
}  // namespace Relay
namespace Signaler {
const std::string& OfflineDelay = kCatalogue.texts[1050];
const std::string& Enable_StartupSignal = kCatalogue.texts[1051];
const std::string& TagDetectActiveTime = kCatalogue.texts[1052];
const std::string& AlarmTimeout = kCatalogue.texts[1053];
namespace EventSource {
const std::string& OfflineDetect = kCatalogue.texts[1054];
const std::string& TagDetect = kCatalogue.texts[1055];
const std::string& StartupSignal = kCatalogue.texts[1056];
const std::string& Input1 = kCatalogue.texts[1057];
const std::string& Input2 = kCatalogue.texts[1058];
const std::string& Input3 = kCatalogue.texts[1059];
}  // namespace EventSource
namespace Buzzer {
const std::string& IdleState = kCatalogue.texts[1060];
const std::string& ActiveState = kCatalogue.texts[1061];
const std::string& OfflineState = kCatalogue.texts[1062];
const std::string& OnlineState = kCatalogue.texts[1063];
const std::string& TagDetectState = kCatalogue.texts[1064];
const std::string& IdleFlashFrequency = kCatalogue.texts[1065];
const std::string& ActiveFlashFrequency = kCatalogue.texts[1066];
const std::string& InputFlashFrequency = kCatalogue.texts[1067];
const std::string& OfflineFlashFrequency = kCatalogue.texts[1068];
const std::string& ActivationTime = kCatalogue.texts[1069];
const std::string& ActivationSources = kCatalogue.texts[1070];
const std::string& Volume = kCatalogue.texts[1071];
namespace AccessMode {
const std::string& AccessState = kCatalogue.texts[1072];
const std::string& AccessDeniedState = kCatalogue.texts[1073];
const std::string& AccessActiveTime = kCatalogue.texts[1074];
const std::string& AccessDeniedActiveTime = kCatalogue.texts[1075];
const std::string& AlarmState = kCatalogue.texts[1076];
}  // namespace AccessMode
}  // namespace Buzzer
namespace Vibrator {
const std::string& ActiveState = kCatalogue.texts[1077];
const std::string& ActiveFlashFrequency = kCatalogue.texts[1078];
const std::string& ActivationTime = kCatalogue.texts[1079];
const std::string& ActivationSources = kCatalogue.texts[1080];
}  // namespace Vibrator
namespace LED {
const std::string& Mode = kCatalogue.texts[1081];
namespace Blue {
const std::string& IdleState = kCatalogue.texts[1082];
const std::string& ActiveState = kCatalogue.texts[1083];
const std::string& OfflineState = kCatalogue.texts[1084];
const std::string& OnlineState = kCatalogue.texts[1085];
const std::string& TagDetectState = kCatalogue.texts[1086];
const std::string& IdleFlashFrequency = kCatalogue.texts[1087];
const std::string& ActivationTime = kCatalogue.texts[1088];
const std::string& ActiveFlashFrequency = kCatalogue.texts[1089];
namespace AccessMode {
const std::string& AccessState = kCatalogue.texts[1090];
const std::string& AccessDeniedState = kCatalogue.texts[1091];
const std::string& AccessActiveTime = kCatalogue.texts[1092];
const std::string& AccessDeniedActiveTime = kCatalogue.texts[1093];
const std::string& AlarmState = kCatalogue.texts[1094];
}  // namespace AccessMode
}  // namespace Blue
namespace Green {
const std::string& IdleState = kCatalogue.texts[1095];
const std::string& ActiveState = kCatalogue.texts[1096];
const std::string& OfflineState = kCatalogue.texts[1097];
const std::string& OnlineState = kCatalogue.texts[1098];
const std::string& TagDetectState = kCatalogue.texts[1099];
const std::string& IdleFlashFrequency = kCatalogue.texts[1100];
const std::string& ActiveFlashFrequency = kCatalogue.texts[1101];
const std::string& InputFlashFrequency = kCatalogue.texts[1102];
const std::string& OfflineFlashFrequency = kCatalogue.texts[1103];
const std::string& ActivationTime = kCatalogue.texts[1104];
namespace AccessMode {
const std::string& AccessState = kCatalogue.texts[1105];
const std::string& AccessDeniedState = kCatalogue.texts[1106];
const std::string& AccessActiveTime = kCatalogue.texts[1107];
const std::string& AccessDeniedActiveTime = kCatalogue.texts[1108];
const std::string& AlarmState = kCatalogue.texts[1109];
}  // namespace AccessMode
}  // namespace Green
namespace Yellow {
const std::string& OfflineState = kCatalogue.texts[1110];
const std::string& OnlineState = kCatalogue.texts[1111];
const std::string& TagDetectState = kCatalogue.texts[1112];
const std::string& InputEventActivation = kCatalogue.texts[1113];
const std::string& OutputEventActivation = kCatalogue.texts[1114];
const std::string& Time = kCatalogue.texts[1115];
}  // namespace Yellow
namespace Red {
const std::string& IdleState = kCatalogue.texts[1116];
const std::string& ActiveState = kCatalogue.texts[1117];
const std::string& OfflineState = kCatalogue.texts[1118];
const std::string& OnlineState = kCatalogue.texts[1119];
const std::string& TagDetectState = kCatalogue.texts[1120];
const std::string& IdleFlashFrequency = kCatalogue.texts[1121];
const std::string& ActiveFlashFrequency = kCatalogue.texts[1122];
const std::string& InputFlashFrequency = kCatalogue.texts[1123];
const std::string& OfflineFlashFrequency = kCatalogue.texts[1124];
const std::string& ActivationTime = kCatalogue.texts[1125];
namespace AccessMode {
const std::string& AccessState = kCatalogue.texts[1126];
const std::string& AccessDeniedState = kCatalogue.texts[1127];
const std::string& AccessActiveTime = kCatalogue.texts[1128];
const std::string& AccessDeniedActiveTime = kCatalogue.texts[1129];
const std::string& AlarmState = kCatalogue.texts[1130];
}  // namespace AccessMode
}  // namespace Red
namespace No1 {
const std::string& OnlineState = kCatalogue.texts[1131];
const std::string& OfflineState = kCatalogue.texts[1132];
const std::string& TagDetectState = kCatalogue.texts[1133];
}  // namespace No1
namespace No2 {
const std::string& OnlineState = kCatalogue.texts[1134];
const std::string& OfflineState = kCatalogue.texts[1135];
const std::string& TagDetectState = kCatalogue.texts[1136];
}  // namespace No2
namespace No3 {
const std::string& OnlineState = kCatalogue.texts[1137];
const std::string& OfflineState = kCatalogue.texts[1138];
const std::string& TagDetectState = kCatalogue.texts[1139];
}  // namespace No3
namespace No4 {
const std::string& OnlineState = kCatalogue.texts[1140];
const std::string& OfflineState = kCatalogue.texts[1141];
const std::string& TagDetectState = kCatalogue.texts[1142];
}  // namespace No4
namespace No5 {
const std::string& OnlineState = kCatalogue.texts[1143];
const std::string& OfflineState = kCatalogue.texts[1144];
const std::string& TagDetectState = kCatalogue.texts[1145];
}  // namespace No5
namespace No6 {
const std::string& OnlineState = kCatalogue.texts[1146];
const std::string& OfflineState = kCatalogue.texts[1147];
const std::string& TagDetectState = kCatalogue.texts[1148];
}  // namespace No6
namespace No7 {
const std::string& OnlineState = kCatalogue.texts[1149];
const std::string& OfflineState = kCatalogue.texts[1150];
const std::string& TagDetectState = kCatalogue.texts[1151];
}  // namespace No7
}  // namespace LED
namespace TrafficLight {
const std::string& Mode = kCatalogue.texts[1152];
const std::string& IdleState = kCatalogue.texts[1153];
const std::string& TagDetectState = kCatalogue.texts[1154];
const std::string& ActiveFlash = kCatalogue.texts[1155];
const std::string& AccessState = kCatalogue.texts[1156];
const std::string& AccessDeniedState = kCatalogue.texts[1157];
const std::string& AccessFlash = kCatalogue.texts[1158];
const std::string& AccessDeniedFlash = kCatalogue.texts[1159];
const std::string& ActivationTime = kCatalogue.texts[1160];
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1161];
}  // namespace ReadEventActivation
}  // namespace TrafficLight
}  // namespace Signaler
namespace Miscellaneous {
const std::string& AFIAssignment = kCatalogue.texts[1162];
const std::string& Enable_SFDIO = kCatalogue.texts[1163];
const std::string& Enable_SFDMUX = kCatalogue.texts[1164];
}  // namespace Miscellaneous
}  // namespace DigitalIO
namespace PowerManagement {
const std::string& Mode = kCatalogue.texts[1165];
const std::string& WakeUpPulse = kCatalogue.texts[1166];
const std::string& PowerOnTime = kCatalogue.texts[1167];
const std::string& AutoPowerOff = kCatalogue.texts[1168];
const std::string& RFOnMode = kCatalogue.texts[1169];
const std::string& RFOnTime_Min = kCatalogue.texts[1170];
const std::string& RFOnTime_Max = kCatalogue.texts[1171];
const std::string& RfOffTime = kCatalogue.texts[1172];
}  // namespace PowerManagement
namespace Clock {
namespace NetworkTimeProtocol {
const std::string& Mode = kCatalogue.texts[1173];
const std::string& TriggerTime = kCatalogue.texts[1174];
namespace IPv4 {
const std::string& IPAddress = kCatalogue.texts[1175];
}  // namespace IPv4
}  // namespace NetworkTimeProtocol
}  // namespace Clock
namespace PeripheralDevice {
namespace GatePeopleCounter {
const std::string& DirectionMode = kCatalogue.texts[1176];
const std::string& DetectionMode = kCatalogue.texts[1177];
const std::string& AntennaType = kCatalogue.texts[1178];
namespace TriggerFilter {
const std::string& TimeLimit_BeforeTagDetection = kCatalogue.texts[1179];
const std::string& TimeLimit_AfterTagDetection = kCatalogue.texts[1180];
}  // namespace TriggerFilter
namespace Mode {
const std::string& EnableGPC = kCatalogue.texts[1181];
const std::string& EnableIO = kCatalogue.texts[1182];
const std::string& EnableNotifyCounter = kCatalogue.texts[1183];
}  // namespace Mode
namespace BusAddr1 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1184];
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1185];
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1186];
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr1
namespace BusAddr2 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1187];
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1188];
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1189];
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr2
namespace BusAddr3 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1190];
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1191];
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1192];
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr3
}  // namespace GatePeopleCounter
namespace LedController {
const std::string& AlarmColor = kCatalogue.texts[1193];
namespace BusAddr11 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1194];
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr11
namespace BusAddr12 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1195];
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr12
namespace BusAddr13 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1196];
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr13
namespace BusAddr14 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1197];
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr14
namespace BusAddr15 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1198];
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr15
namespace BusAddr16 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1199];
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr16
namespace BusAddr17 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string& AntennaNo = kCatalogue.texts[1200];
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr17
}  // namespace LedController
namespace Output {
const std::string& SettlingMode = kCatalogue.texts[1201];
const std::string& SettlingTime = kCatalogue.texts[1202];
}  // namespace Output
}  // namespace PeripheralDevice
namespace SystemTools {
namespace Linux {
const std::string& Telnet = kCatalogue.texts[1203];
const std::string& ssh = kCatalogue.texts[1204];
const std::string& WebServer = kCatalogue.texts[1205];
const std::string& FTPServer = kCatalogue.texts[1206];
}  // namespace Linux
}  // namespace SystemTools
}  // namespace NLDM_ParameterNames
