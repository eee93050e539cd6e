// Generated data; do not edit by hand.
#include "nstables/nldm_parameter_names.h"

namespace NLDM_ParameterNames {
namespace Device {
const std::string ConfigLayoutID = "Device.ConfigLayoutID";
const std::string ConfigCustomLayoutID = "Device.ConfigCustomLayoutID";
const std::string ConfigVersion = "Device.ConfigVersion";
namespace Identifier {
const std::string ScannerID = "Device.Identifier.ScannerID";
const std::string ReaderID = "Device.Identifier.ReaderID";
const std::string CustomerParameter = "Device.Identifier.CustomerParameter";
}  // namespace Identifier
}  // namespace Device
namespace AccessProtection {
const std::string Password = "AccessProtection.Password";
const std::string Lock_CFG0 = "AccessProtection.Lock_CFG0";
const std::string Lock_CFG1 = "AccessProtection.Lock_CFG1";
const std::string Lock_CFG2 = "AccessProtection.Lock_CFG2";
const std::string Lock_CFG3 = "AccessProtection.Lock_CFG3";
const std::string Lock_CFG4 = "AccessProtection.Lock_CFG4";
const std::string Lock_CFG5 = "AccessProtection.Lock_CFG5";
const std::string Lock_CFG6 = "AccessProtection.Lock_CFG6";
const std::string Lock_CFG7 = "AccessProtection.Lock_CFG7";
const std::string Lock_CFG8 = "AccessProtection.Lock_CFG8";
const std::string Lock_CFG9 = "AccessProtection.Lock_CFG9";
const std::string Lock_CFG10 = "AccessProtection.Lock_CFG10";
const std::string Lock_CFG11 = "AccessProtection.Lock_CFG11";
const std::string Lock_CFG12 = "AccessProtection.Lock_CFG12";
const std::string Lock_CFG13 = "AccessProtection.Lock_CFG13";
const std::string Lock_CFG14 = "AccessProtection.Lock_CFG14";
const std::string Lock_CFG15 = "AccessProtection.Lock_CFG15";
const std::string Lock_CFG16 = "AccessProtection.Lock_CFG16";
const std::string Lock_CFG17 = "AccessProtection.Lock_CFG17";
const std::string Lock_CFG18 = "AccessProtection.Lock_CFG18";
const std::string Lock_CFG19 = "AccessProtection.Lock_CFG19";
const std::string Lock_CFG20 = "AccessProtection.Lock_CFG20";
const std::string Lock_CFG21 = "AccessProtection.Lock_CFG21";
const std::string Lock_CFG36 = "AccessProtection.Lock_CFG36";
const std::string Lock_CFG37 = "AccessProtection.Lock_CFG37";
const std::string Lock_CFG38 = "AccessProtection.Lock_CFG38";
const std::string Lock_CFG39 = "AccessProtection.Lock_CFG39";
const std::string Lock_CFG48 = "AccessProtection.Lock_CFG48";
const std::string Lock_CFG63 = "AccessProtection.Lock_CFG63";
const std::string Lock_CFG22_29 = "AccessProtection.Lock_CFG22_29";
const std::string Lock_CFG30_35 = "AccessProtection.Lock_CFG30_35";
const std::string Lock_CFG30_39 = "AccessProtection.Lock_CFG30_39";
const std::string Lock_CFG40_49 = "AccessProtection.Lock_CFG40_49";
const std::string Lock_CFG50_59 = "AccessProtection.Lock_CFG50_59";
const std::string Lock_CFG60_62 = "AccessProtection.Lock_CFG60_62";
const std::string Lock_CFG64_86 = "AccessProtection.Lock_CFG64_86";
const std::string CryptoMode = "AccessProtection.CryptoMode";
const std::string Categories = "AccessProtection.Categories";
}  // namespace AccessProtection
namespace HostInterface {
const std::string Interfaces = "HostInterface.Interfaces";
const std::string Enable_RS232 = "HostInterface.Enable_RS232";
const std::string Enable_RS4xx = "HostInterface.Enable_RS4xx";
const std::string Enable_LAN = "HostInterface.Enable_LAN";
const std::string Enable_WLAN = "HostInterface.Enable_WLAN";
const std::string Enable_USB = "HostInterface.Enable_USB";
const std::string Enable_Discovery = "HostInterface.Enable_Discovery";
namespace Serial {
const std::string BusAddress = "HostInterface.Serial.BusAddress";
const std::string Baudrate = "HostInterface.Serial.Baudrate";
const std::string Frame = "HostInterface.Serial.Frame";
const std::string Parity = "HostInterface.Serial.Parity";
const std::string Databits = "HostInterface.Serial.Databits";
const std::string Stopbits = "HostInterface.Serial.Stopbits";
const std::string ProtocolStartSynchronizationTime = "HostInterface.Serial.ProtocolStartSynchronizationTime";
const std::string FlashloaderBaudrate = "HostInterface.Serial.FlashloaderBaudrate";
namespace RS4xx {
const std::string Enable_TerminationResistors = "HostInterface.Serial.RS4xx.Enable_TerminationResistors";
}  // namespace RS4xx
}  // namespace Serial
namespace USB {
const std::string Enable_UniformDeviceID = "HostInterface.USB.Enable_UniformDeviceID";
namespace HID {
const std::string KeyStroke_Delay = "HostInterface.USB.HID.KeyStroke_Delay";
}  // namespace HID
}  // namespace USB
namespace LAN {
const std::string PortNumber = "HostInterface.LAN.PortNumber";
namespace Hostname {
const std::string Enable = "HostInterface.LAN.Hostname.Enable";
const std::string Length = "HostInterface.LAN.Hostname.Length";
const std::string Name = "HostInterface.LAN.Hostname.Name";
}  // namespace Hostname
namespace Keepalive {
const std::string Enable = "HostInterface.LAN.Keepalive.Enable";
const std::string RetransmissionCount = "HostInterface.LAN.Keepalive.RetransmissionCount";
const std::string IdleTime = "HostInterface.LAN.Keepalive.IdleTime";
const std::string IntervalTime = "HostInterface.LAN.Keepalive.IntervalTime";
}  // namespace Keepalive
namespace Discovery {
const std::string Services = "HostInterface.LAN.Discovery.Services";
const std::string Enable_NLUDP = "HostInterface.LAN.Discovery.Enable_NLUDP";
}  // namespace Discovery
namespace LocalHost {
const std::string PortNumber = "HostInterface.LAN.LocalHost.PortNumber";
}  // namespace LocalHost
namespace IPv4 {
const std::string Enable_IPv4 = "HostInterface.LAN.IPv4.Enable_IPv4";
const std::string IPAddress = "HostInterface.LAN.IPv4.IPAddress";
const std::string PortNumber = "HostInterface.LAN.IPv4.PortNumber";
const std::string SubnetMask = "HostInterface.LAN.IPv4.SubnetMask";
const std::string GatewayAddress = "HostInterface.LAN.IPv4.GatewayAddress";
const std::string DNS1 = "HostInterface.LAN.IPv4.DNS1";
const std::string DNS2 = "HostInterface.LAN.IPv4.DNS2";
const std::string Enable_DHCP = "HostInterface.LAN.IPv4.Enable_DHCP";
const std::string Speed = "HostInterface.LAN.IPv4.Speed";
const std::string TCP_UserTimeout = "HostInterface.LAN.IPv4.TCP_UserTimeout";
namespace Remote {
const std::string IPAddress = "HostInterface.LAN.IPv4.Remote.IPAddress";
const std::string PortNumber = "HostInterface.LAN.IPv4.Remote.PortNumber";
const std::string ConnectionHoldTime = "HostInterface.LAN.IPv4.Remote.ConnectionHoldTime";
}  // namespace Remote
}  // namespace IPv4
namespace IPv6 {
const std::string Enable_IPv6 = "HostInterface.LAN.IPv6.Enable_IPv6";
}  // namespace IPv6
namespace Autonegotiation {
const std::string Disable = "HostInterface.LAN.Autonegotiation.Disable";
const std::string Duplex = "HostInterface.LAN.Autonegotiation.Duplex";
const std::string Speed = "HostInterface.LAN.Autonegotiation.Speed";
}  // namespace Autonegotiation
}  // namespace LAN
namespace WLAN {
const std::string PortNumber = "HostInterface.WLAN.PortNumber";
const std::string NetworkType = "HostInterface.WLAN.NetworkType";
const std::string AdHocChannel = "HostInterface.WLAN.AdHocChannel";
const std::string FrequencyBand = "HostInterface.WLAN.FrequencyBand";
const std::string Region = "HostInterface.WLAN.Region";
namespace Hostname {
const std::string Enable = "HostInterface.WLAN.Hostname.Enable";
const std::string Length = "HostInterface.WLAN.Hostname.Length";
const std::string Name = "HostInterface.WLAN.Hostname.Name";
}  // namespace Hostname
namespace Keepalive {
const std::string Enable = "HostInterface.WLAN.Keepalive.Enable";
const std::string RetransmissionCount = "HostInterface.WLAN.Keepalive.RetransmissionCount";
const std::string IdleTime = "HostInterface.WLAN.Keepalive.IdleTime";
const std::string IntervalTime = "HostInterface.WLAN.Keepalive.IntervalTime";
}  // namespace Keepalive
namespace AccessPoint {
const std::string Channel = "HostInterface.WLAN.AccessPoint.Channel";
const std::string SecurityMode = "HostInterface.WLAN.AccessPoint.SecurityMode";
const std::string Enable_HTTPServer = "HostInterface.WLAN.AccessPoint.Enable_HTTPServer";
}  // namespace AccessPoint
namespace Security {
const std::string AuthenticationType = "HostInterface.WLAN.Security.AuthenticationType";
const std::string EncryptionType = "HostInterface.WLAN.Security.EncryptionType";
namespace ServiceSetIdentifier {
const std::string Enable = "HostInterface.WLAN.Security.ServiceSetIdentifier.Enable";
const std::string Length = "HostInterface.WLAN.Security.ServiceSetIdentifier.Length";
const std::string SSID = "HostInterface.WLAN.Security.ServiceSetIdentifier.SSID";
}  // namespace ServiceSetIdentifier
namespace WEP {
const std::string KeyLength = "HostInterface.WLAN.Security.WEP.KeyLength";
const std::string Key = "HostInterface.WLAN.Security.WEP.Key";
}  // namespace WEP
namespace WPA {
const std::string KeyLength = "HostInterface.WLAN.Security.WPA.KeyLength";
const std::string Key = "HostInterface.WLAN.Security.WPA.Key";
}  // namespace WPA
namespace WPA2 {
const std::string KeyLength = "HostInterface.WLAN.Security.WPA2.KeyLength";
const std::string Key = "HostInterface.WLAN.Security.WPA2.Key";
}  // namespace WPA2
namespace EAP {
const std::string Method = "HostInterface.WLAN.Security.EAP.Method";
const std::string InnerMethod = "HostInterface.WLAN.Security.EAP.InnerMethod";
const std::string UserID = "HostInterface.WLAN.Security.EAP.UserID";
const std::string UserPassword = "HostInterface.WLAN.Security.EAP.UserPassword";
const std::string Enable_OKC = "HostInterface.WLAN.Security.EAP.Enable_OKC";
}  // namespace EAP
}  // namespace Security
namespace IPv4 {
const std::string Enable_IPv4 = "HostInterface.WLAN.IPv4.Enable_IPv4";
const std::string IPAddress = "HostInterface.WLAN.IPv4.IPAddress";
const std::string PortNumber = "HostInterface.WLAN.IPv4.PortNumber";
const std::string SubnetMask = "HostInterface.WLAN.IPv4.SubnetMask";
const std::string GatewayAddress = "HostInterface.WLAN.IPv4.GatewayAddress";
const std::string DNS1 = "HostInterface.WLAN.IPv4.DNS1";
const std::string DNS2 = "HostInterface.WLAN.IPv4.DNS2";
const std::string Enable_DHCP = "HostInterface.WLAN.IPv4.Enable_DHCP";
const std::string TCP_UserTimeout = "HostInterface.WLAN.IPv4.TCP_UserTimeout";
namespace Remote {
const std::string IPAddress = "HostInterface.WLAN.IPv4.Remote.IPAddress";
const std::string PortNumber = "HostInterface.WLAN.IPv4.Remote.PortNumber";
const std::string ConnectionHoldTime = "HostInterface.WLAN.IPv4.Remote.ConnectionHoldTime";
const std::string Hostname = "HostInterface.WLAN.IPv4.Remote.Hostname";
}  // namespace Remote
}  // namespace IPv4
}  // namespace WLAN
namespace Bluetooth {
const std::string DestinationAddress = "HostInterface.Bluetooth.DestinationAddress";
const std::string DeviceName = "HostInterface.Bluetooth.DeviceName";
const std::string NameSuffix = "HostInterface.Bluetooth.NameSuffix";
const std::string Key = "HostInterface.Bluetooth.Key";
const std::string PIN = "HostInterface.Bluetooth.PIN";
const std::string PowerOnTime = "HostInterface.Bluetooth.PowerOnTime";
namespace HID {
const std::string KeyStrokeDelay = "HostInterface.Bluetooth.HID.KeyStrokeDelay";
const std::string AutoReconnect = "HostInterface.Bluetooth.HID.AutoReconnect";
}  // namespace HID
namespace Classic {
const std::string MasterMode = "HostInterface.Bluetooth.Classic.MasterMode";
const std::string PairingMode = "HostInterface.Bluetooth.Classic.PairingMode";
const std::string PIN = "HostInterface.Bluetooth.Classic.PIN";
const std::string DeviceName = "HostInterface.Bluetooth.Classic.DeviceName";
namespace HID {
const std::string KeyStrokeDelay = "HostInterface.Bluetooth.Classic.HID.KeyStrokeDelay";
const std::string AutoReconnect = "HostInterface.Bluetooth.Classic.HID.AutoReconnect";
}  // namespace HID
}  // namespace Classic
namespace LowEnergy {
const std::string Services = "HostInterface.Bluetooth.LowEnergy.Services";
const std::string Security = "HostInterface.Bluetooth.LowEnergy.Security";
const std::string TxPower = "HostInterface.Bluetooth.LowEnergy.TxPower";
const std::string LocalShortName = "HostInterface.Bluetooth.LowEnergy.LocalShortName";
}  // namespace LowEnergy
}  // namespace Bluetooth
namespace DataClock {
const std::string Format = "HostInterface.DataClock.Format";
namespace Wiegand {
const std::string Delay = "HostInterface.DataClock.Wiegand.Delay";
const std::string PulseWidth = "HostInterface.DataClock.Wiegand.PulseWidth";
const std::string PulseInterval = "HostInterface.DataClock.Wiegand.PulseInterval";
}  // namespace Wiegand
}  // namespace DataClock
namespace MultiDropBus {
const std::string DeviceAddress = "HostInterface.MultiDropBus.DeviceAddress";
const std::string TerminalID = "HostInterface.MultiDropBus.TerminalID";
}  // namespace MultiDropBus
namespace IrDA {
namespace AccessPassword {
const std::string Enable = "HostInterface.IrDA.AccessPassword.Enable";
const std::string Password = "HostInterface.IrDA.AccessPassword.Password";
}  // namespace AccessPassword
}  // namespace IrDA
namespace Miscellaneous {
const std::string ProtocolSelection = "HostInterface.Miscellaneous.ProtocolSelection";
}  // namespace Miscellaneous
}  // namespace HostInterface
namespace OperatingMode {
const std::string Mode = "OperatingMode.Mode";
const std::string EMVco = "OperatingMode.EMVco";
const std::string EMV = "OperatingMode.EMV";
const std::string PowerOnMode = "OperatingMode.PowerOnMode";
namespace HostMode {
const std::string InventoryAbortCondition = "OperatingMode.HostMode.InventoryAbortCondition";
namespace Filter {
const std::string ResponseMode = "OperatingMode.HostMode.Filter.ResponseMode";
}  // namespace Filter
}  // namespace HostMode
namespace AutoReadModes {
namespace Trigger {
const std::string Enable = "OperatingMode.AutoReadModes.Trigger.Enable";
const std::string Mode = "OperatingMode.AutoReadModes.Trigger.Mode";
const std::string Condition = "OperatingMode.AutoReadModes.Trigger.Condition";
const std::string Enable_UnlimitTransponderValidTime =
    "OperatingMode.AutoReadModes.Trigger.Enable_UnlimitTransponderValidTime";
namespace Source {
namespace Input {
namespace No1 {
const std::string TriggerUse = "OperatingMode.AutoReadModes.Trigger.Source.Input.No1.TriggerUse";
const std::string HoldTime = "OperatingMode.AutoReadModes.Trigger.Source.Input.No1.HoldTime";
}  // namespace No1
namespace No2 {
const std::string TriggerUse = "OperatingMode.AutoReadModes.Trigger.Source.Input.No2.TriggerUse";
const std::string HoldTime = "OperatingMode.AutoReadModes.Trigger.Source.Input.No2.HoldTime";
}  // namespace No2
namespace No3 {
const std::string TriggerUse = "OperatingMode.AutoReadModes.Trigger.Source.Input.No3.TriggerUse";
const std::string HoldTime = "OperatingMode.AutoReadModes.Trigger.Source.Input.No3.HoldTime";
}  // namespace No3
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace DataSelector {
const std::string Selector = "OperatingMode.AutoReadModes.DataSelector.Selector";
const std::string Date = "OperatingMode.AutoReadModes.DataSelector.Date";
const std::string Time = "OperatingMode.AutoReadModes.DataSelector.Time";
const std::string IDD = "OperatingMode.AutoReadModes.DataSelector.IDD";
const std::string DataTidMem = "OperatingMode.AutoReadModes.DataSelector.DataTidMem";
const std::string DataEpcMem = "OperatingMode.AutoReadModes.DataSelector.DataEpcMem";
const std::string DataUserMem = "OperatingMode.AutoReadModes.DataSelector.DataUserMem";
const std::string AFI = "OperatingMode.AutoReadModes.DataSelector.AFI";
const std::string AntennaNo = "OperatingMode.AutoReadModes.DataSelector.AntennaNo";
const std::string InputEvents = "OperatingMode.AutoReadModes.DataSelector.InputEvents";
const std::string Direction = "OperatingMode.AutoReadModes.DataSelector.Direction";
const std::string EAS = "OperatingMode.AutoReadModes.DataSelector.EAS";
const std::string MuxCycle = "OperatingMode.AutoReadModes.DataSelector.MuxCycle";
const std::string ReaderID = "OperatingMode.AutoReadModes.DataSelector.ReaderID";
namespace Mode {
const std::string ReadCompleteTidBank = "OperatingMode.AutoReadModes.DataSelector.Mode.ReadCompleteTidBank";
const std::string ReadCompleteEpcBank = "OperatingMode.AutoReadModes.DataSelector.Mode.ReadCompleteEpcBank";
const std::string ReadCompleteUserBank = "OperatingMode.AutoReadModes.DataSelector.Mode.ReadCompleteUserBank";
const std::string EAS_Alarm = "OperatingMode.AutoReadModes.DataSelector.Mode.EAS_Alarm";
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string Engine = "OperatingMode.AutoReadModes.DataSource.Engine";
namespace TidBank {
const std::string FirstDataBlock = "OperatingMode.AutoReadModes.DataSource.TidBank.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.AutoReadModes.DataSource.TidBank.NoOfDataBlocks";
}  // namespace TidBank
namespace EpcBank {
const std::string FirstDataBlock = "OperatingMode.AutoReadModes.DataSource.EpcBank.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.AutoReadModes.DataSource.EpcBank.NoOfDataBlocks";
}  // namespace EpcBank
namespace UserBank {
const std::string FirstDataBlock = "OperatingMode.AutoReadModes.DataSource.UserBank.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.AutoReadModes.DataSource.UserBank.NoOfDataBlocks";
}  // namespace UserBank
}  // namespace DataSource
namespace DataBuffer {
const std::string BatchMode = "OperatingMode.AutoReadModes.DataBuffer.BatchMode";
}  // namespace DataBuffer
namespace Filter {
const std::string TransponderValidTime = "OperatingMode.AutoReadModes.Filter.TransponderValidTime";
const std::string Enable_Input1Event = "OperatingMode.AutoReadModes.Filter.Enable_Input1Event";
const std::string Enable_Input2Event = "OperatingMode.AutoReadModes.Filter.Enable_Input2Event";
const std::string Enable_Input3Event = "OperatingMode.AutoReadModes.Filter.Enable_Input3Event";
const std::string Enable_TriggerEvent = "OperatingMode.AutoReadModes.Filter.Enable_TriggerEvent";
const std::string Enable_TimeoutEvent = "OperatingMode.AutoReadModes.Filter.Enable_TimeoutEvent";
}  // namespace Filter
}  // namespace AutoReadModes
namespace BufferedReadMode {
namespace DataSelector {
const std::string Selector = "OperatingMode.BufferedReadMode.DataSelector.Selector";
const std::string UID = "OperatingMode.BufferedReadMode.DataSelector.UID";
const std::string Data = "OperatingMode.BufferedReadMode.DataSelector.Data";
const std::string EAS = "OperatingMode.BufferedReadMode.DataSelector.EAS";
const std::string AntennaNo = "OperatingMode.BufferedReadMode.DataSelector.AntennaNo";
const std::string Time = "OperatingMode.BufferedReadMode.DataSelector.Time";
const std::string Date = "OperatingMode.BufferedReadMode.DataSelector.Date";
const std::string InputEvents = "OperatingMode.BufferedReadMode.DataSelector.InputEvents";
const std::string AFI = "OperatingMode.BufferedReadMode.DataSelector.AFI";
const std::string Direction = "OperatingMode.BufferedReadMode.DataSelector.Direction";
const std::string TagStatistic = "OperatingMode.BufferedReadMode.DataSelector.TagStatistic";
const std::string RSSI = "OperatingMode.BufferedReadMode.DataSelector.RSSI";
namespace Mode {
const std::string Enable_AntennaPool = "OperatingMode.BufferedReadMode.DataSelector.Mode.Enable_AntennaPool";
const std::string ReadCompleteBank = "OperatingMode.BufferedReadMode.DataSelector.Mode.ReadCompleteBank";
const std::string SeekFunction = "OperatingMode.BufferedReadMode.DataSelector.Mode.SeekFunction";
const std::string ChangeAFI = "OperatingMode.BufferedReadMode.DataSelector.Mode.ChangeAFI";
const std::string ActionOnEPC = "OperatingMode.BufferedReadMode.DataSelector.Mode.ActionOnEPC";
const std::string ChangeEAS = "OperatingMode.BufferedReadMode.DataSelector.Mode.ChangeEAS";
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string BankNo = "OperatingMode.BufferedReadMode.DataSource.BankNo";
const std::string FirstDataBlock = "OperatingMode.BufferedReadMode.DataSource.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.BufferedReadMode.DataSource.NoOfDataBlocks";
const std::string ByteOrderOfData = "OperatingMode.BufferedReadMode.DataSource.ByteOrderOfData";
}  // namespace DataSource
namespace Filter {
const std::string TransponderValidTime = "OperatingMode.BufferedReadMode.Filter.TransponderValidTime";
const std::string Enable_Input1Event = "OperatingMode.BufferedReadMode.Filter.Enable_Input1Event";
const std::string Enable_Input2Event = "OperatingMode.BufferedReadMode.Filter.Enable_Input2Event";
const std::string Enable_Input3Event = "OperatingMode.BufferedReadMode.Filter.Enable_Input3Event";
const std::string Enable_Input4Event = "OperatingMode.BufferedReadMode.Filter.Enable_Input4Event";
const std::string Enable_Input5Event = "OperatingMode.BufferedReadMode.Filter.Enable_Input5Event";
const std::string Enable_TriggerEvent = "OperatingMode.BufferedReadMode.Filter.Enable_TriggerEvent";
const std::string Enable_TimeoutEvent = "OperatingMode.BufferedReadMode.Filter.Enable_TimeoutEvent";
}  // namespace Filter
namespace Trigger {
const std::string Enable = "OperatingMode.BufferedReadMode.Trigger.Enable";
const std::string Condition = "OperatingMode.BufferedReadMode.Trigger.Condition";
const std::string Enable_UnlimitTransponderValidTime =
    "OperatingMode.BufferedReadMode.Trigger.Enable_UnlimitTransponderValidTime";
const std::string RFOffAfterRead = "OperatingMode.BufferedReadMode.Trigger.RFOffAfterRead";
const std::string NoReadSignalization = "OperatingMode.BufferedReadMode.Trigger.NoReadSignalization";
namespace Source {
namespace Input {
namespace No1 {
const std::string TriggerUse = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No1.TriggerUse";
const std::string HoldTime = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No1.HoldTime";
}  // namespace No1
namespace No2 {
const std::string TriggerUse = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No2.TriggerUse";
const std::string HoldTime = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No2.HoldTime";
}  // namespace No2
namespace No3 {
const std::string TriggerUse = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No3.TriggerUse";
const std::string HoldTime = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No3.HoldTime";
}  // namespace No3
namespace No4 {
const std::string TriggerUse = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No4.TriggerUse";
const std::string HoldTime = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No4.HoldTime";
}  // namespace No4
namespace No5 {
const std::string TriggerUse = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No5.TriggerUse";
const std::string HoldTime = "OperatingMode.BufferedReadMode.Trigger.Source.Input.No5.HoldTime";
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
const std::string AlarmMode = "OperatingMode.BufferedReadMode.EAS.AlarmMode";
const std::string TagType = "OperatingMode.BufferedReadMode.EAS.TagType";
}  // namespace EAS
namespace SeekFunction {
const std::string MaskStartAddress = "OperatingMode.BufferedReadMode.SeekFunction.MaskStartAddress";
const std::string MaskLength = "OperatingMode.BufferedReadMode.SeekFunction.MaskLength";
const std::string NewAFI = "OperatingMode.BufferedReadMode.SeekFunction.NewAFI";
const std::string NewEAS = "OperatingMode.BufferedReadMode.SeekFunction.NewEAS";
const std::string Enable_Password = "OperatingMode.BufferedReadMode.SeekFunction.Enable_Password";
const std::string Password = "OperatingMode.BufferedReadMode.SeekFunction.Password";
}  // namespace SeekFunction
namespace Miscellaneous {
const std::string NoRfReset = "OperatingMode.BufferedReadMode.Miscellaneous.NoRfReset";
const std::string Blacklist = "OperatingMode.BufferedReadMode.Miscellaneous.Blacklist";
const std::string DetectionSensitivity = "OperatingMode.BufferedReadMode.Miscellaneous.DetectionSensitivity";
}  // namespace Miscellaneous
namespace Alarm {
const std::string Method = "OperatingMode.BufferedReadMode.Alarm.Method";
const std::string TagBank = "OperatingMode.BufferedReadMode.Alarm.TagBank";
const std::string TagAddress = "OperatingMode.BufferedReadMode.Alarm.TagAddress";
const std::string TagValue = "OperatingMode.BufferedReadMode.Alarm.TagValue";
namespace LED {
const std::string SettlingMode = "OperatingMode.BufferedReadMode.Alarm.LED.SettlingMode";
const std::string SettlingTime = "OperatingMode.BufferedReadMode.Alarm.LED.SettlingTime";
}  // namespace LED
namespace Buzzer {
const std::string SettlingMode = "OperatingMode.BufferedReadMode.Alarm.Buzzer.SettlingMode";
const std::string SettlingTime = "OperatingMode.BufferedReadMode.Alarm.Buzzer.SettlingTime";
}  // namespace Buzzer
}  // namespace Alarm
}  // namespace BufferedReadMode
namespace NotificationMode {
const std::string InputMessage = "OperatingMode.NotificationMode.InputMessage";
const std::string Interface = "OperatingMode.NotificationMode.Interface";
namespace DataSelector {
const std::string Selector = "OperatingMode.NotificationMode.DataSelector.Selector";
const std::string UID = "OperatingMode.NotificationMode.DataSelector.UID";
const std::string Data = "OperatingMode.NotificationMode.DataSelector.Data";
const std::string EAS = "OperatingMode.NotificationMode.DataSelector.EAS";
const std::string AntennaNo = "OperatingMode.NotificationMode.DataSelector.AntennaNo";
const std::string Time = "OperatingMode.NotificationMode.DataSelector.Time";
const std::string Date = "OperatingMode.NotificationMode.DataSelector.Date";
const std::string InputEvents = "OperatingMode.NotificationMode.DataSelector.InputEvents";
const std::string MacAddress = "OperatingMode.NotificationMode.DataSelector.MacAddress";
const std::string AFI = "OperatingMode.NotificationMode.DataSelector.AFI";
const std::string Direction = "OperatingMode.NotificationMode.DataSelector.Direction";
const std::string RSSI = "OperatingMode.NotificationMode.DataSelector.RSSI";
namespace Mode {
const std::string Enable_AntennaPool = "OperatingMode.NotificationMode.DataSelector.Mode.Enable_AntennaPool";
const std::string ReadCompleteBank = "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteBank";
const std::string ReadCompleteTidBank = "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteTidBank";
const std::string ReadCompleteEpcBank = "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteEpcBank";
const std::string ReadCompleteUserBank = "OperatingMode.NotificationMode.DataSelector.Mode.ReadCompleteUserBank";
const std::string SeekFunction = "OperatingMode.NotificationMode.DataSelector.Mode.SeekFunction";
const std::string ChangeAFI = "OperatingMode.NotificationMode.DataSelector.Mode.ChangeAFI";
const std::string ActionOnEPC = "OperatingMode.NotificationMode.DataSelector.Mode.ActionOnEPC";
const std::string ChangeEAS = "OperatingMode.NotificationMode.DataSelector.Mode.ChangeEAS";
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string BankNo = "OperatingMode.NotificationMode.DataSource.BankNo";
const std::string FirstDataBlock = "OperatingMode.NotificationMode.DataSource.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.NotificationMode.DataSource.NoOfDataBlocks";
const std::string ByteOrderOfData = "OperatingMode.NotificationMode.DataSource.ByteOrderOfData";
const std::string FirstByte = "OperatingMode.NotificationMode.DataSource.FirstByte";
const std::string NoOfBytes = "OperatingMode.NotificationMode.DataSource.NoOfBytes";
namespace Miscellaneous {
namespace ISO_14443 {
namespace Part4 {
const std::string ByteOrderOfData =
    "OperatingMode.NotificationMode.DataSource.Miscellaneous.ISO_14443.Part4.ByteOrderOfData";
}  // namespace Part4
}  // namespace ISO_14443
}  // namespace Miscellaneous
namespace Mifare {
namespace Classic {
const std::string AppID = "OperatingMode.NotificationMode.DataSource.Mifare.Classic.AppID";
const std::string KeyAddress = "OperatingMode.NotificationMode.DataSource.Mifare.Classic.KeyAddress";
const std::string KeyType = "OperatingMode.NotificationMode.DataSource.Mifare.Classic.KeyType";
}  // namespace Classic
namespace Ultralight {
const std::string Enable_Authentication =
    "OperatingMode.NotificationMode.DataSource.Mifare.Ultralight.Enable_Authentication";
const std::string KeyAddress = "OperatingMode.NotificationMode.DataSource.Mifare.Ultralight.KeyAddress";
}  // namespace Ultralight
namespace DESFire {
const std::string Enable_Authentication =
    "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.Enable_Authentication";
const std::string AppID = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.AppID";
const std::string KeyNumber = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.KeyNumber";
const std::string ReaderKeyIndex = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.ReaderKeyIndex";
const std::string FileType = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileType";
const std::string FileNumber = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileNumber";
const std::string FileCommSettings = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileCommSettings";
const std::string FileOffset = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileOffset";
const std::string FileLength = "OperatingMode.NotificationMode.DataSource.Mifare.DESFire.FileLength";
}  // namespace DESFire
namespace Plus {
namespace SecurityLevel1 {
const std::string Enable_Authentication =
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel1.Enable_Authentication";
const std::string ReaderKeyIndex =
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel1.ReaderKeyIndex";
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
const std::string Enable_Authentication =
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.Enable_Authentication";
const std::string KeyType = "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.KeyType";
const std::string ReaderKeyIndex =
    "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.ReaderKeyIndex";
const std::string ReadCommand = "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.ReadCommand";
const std::string BlockNumber = "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.BlockNumber";
const std::string Ext = "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.Ext";
const std::string AppID = "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.AppID";
const std::string FirstByte = "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.FirstByte";
const std::string NoOfBytes = "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel3.NoOfBytes";
}  // namespace SecurityLevel3
}  // namespace Plus
}  // namespace Mifare
}  // namespace DataSource
namespace AutoWrite {
const std::string AFI1 = "OperatingMode.NotificationMode.AutoWrite.AFI1";
const std::string AFI2 = "OperatingMode.NotificationMode.AutoWrite.AFI2";
}  // namespace AutoWrite
namespace Filter {
const std::string TransponderValidTime = "OperatingMode.NotificationMode.Filter.TransponderValidTime";
const std::string Enable_Input1Event = "OperatingMode.NotificationMode.Filter.Enable_Input1Event";
const std::string Enable_Input2Event = "OperatingMode.NotificationMode.Filter.Enable_Input2Event";
const std::string Enable_Input3Event = "OperatingMode.NotificationMode.Filter.Enable_Input3Event";
const std::string Enable_Input4Event = "OperatingMode.NotificationMode.Filter.Enable_Input4Event";
const std::string Enable_Input5Event = "OperatingMode.NotificationMode.Filter.Enable_Input5Event";
const std::string Enable_TriggerEvent = "OperatingMode.NotificationMode.Filter.Enable_TriggerEvent";
const std::string Enable_TimeoutEvent = "OperatingMode.NotificationMode.Filter.Enable_TimeoutEvent";
}  // namespace Filter
namespace Trigger {
const std::string Enable = "OperatingMode.NotificationMode.Trigger.Enable";
const std::string Condition = "OperatingMode.NotificationMode.Trigger.Condition";
const std::string Enable_UnlimitTransponderValidTime =
    "OperatingMode.NotificationMode.Trigger.Enable_UnlimitTransponderValidTime";
const std::string RFOffAfterRead = "OperatingMode.NotificationMode.Trigger.RFOffAfterRead";
const std::string NoReadSignalization = "OperatingMode.NotificationMode.Trigger.NoReadSignalization";
namespace Source {
namespace Input {
namespace No1 {
const std::string TriggerUse = "OperatingMode.NotificationMode.Trigger.Source.Input.No1.TriggerUse";
const std::string HoldTime = "OperatingMode.NotificationMode.Trigger.Source.Input.No1.HoldTime";
}  // namespace No1
namespace No2 {
const std::string TriggerUse = "OperatingMode.NotificationMode.Trigger.Source.Input.No2.TriggerUse";
const std::string HoldTime = "OperatingMode.NotificationMode.Trigger.Source.Input.No2.HoldTime";
}  // namespace No2
namespace No3 {
const std::string TriggerUse = "OperatingMode.NotificationMode.Trigger.Source.Input.No3.TriggerUse";
const std::string HoldTime = "OperatingMode.NotificationMode.Trigger.Source.Input.No3.HoldTime";
}  // namespace No3
namespace No4 {
const std::string TriggerUse = "OperatingMode.NotificationMode.Trigger.Source.Input.No4.TriggerUse";
const std::string HoldTime = "OperatingMode.NotificationMode.Trigger.Source.Input.No4.HoldTime";
}  // namespace No4
namespace No5 {
const std::string TriggerUse = "OperatingMode.NotificationMode.Trigger.Source.Input.No5.TriggerUse";
const std::string HoldTime = "OperatingMode.NotificationMode.Trigger.Source.Input.No5.HoldTime";
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
const std::string AlarmMode = "OperatingMode.NotificationMode.EAS.AlarmMode";
const std::string TagType = "OperatingMode.NotificationMode.EAS.TagType";
}  // namespace EAS
namespace Transmission {
const std::string ResponseTimeout = "OperatingMode.NotificationMode.Transmission.ResponseTimeout";
const std::string NotifyTrigger = "OperatingMode.NotificationMode.Transmission.NotifyTrigger";
const std::string TimeTriggeredTime = "OperatingMode.NotificationMode.Transmission.TimeTriggeredTime";
const std::string DataSetsLimit = "OperatingMode.NotificationMode.Transmission.DataSetsLimit";
const std::string Enable_Acknowledge = "OperatingMode.NotificationMode.Transmission.Enable_Acknowledge";
namespace Destination {
const std::string PortNumber = "OperatingMode.NotificationMode.Transmission.Destination.PortNumber";
const std::string ConnectionHoldTime = "OperatingMode.NotificationMode.Transmission.Destination.ConnectionHoldTime";
namespace IPv4 {
const std::string IPAddress = "OperatingMode.NotificationMode.Transmission.Destination.IPv4.IPAddress";
const std::string TCP_UserTimeout = "OperatingMode.NotificationMode.Transmission.Destination.IPv4.TCP_UserTimeout";
}  // namespace IPv4
}  // namespace Destination
namespace KeepAlive {
const std::string Enable = "OperatingMode.NotificationMode.Transmission.KeepAlive.Enable";
const std::string IntervalTime = "OperatingMode.NotificationMode.Transmission.KeepAlive.IntervalTime";
}  // namespace KeepAlive
}  // namespace Transmission
namespace SeekFunction {
const std::string MaskStartAddress = "OperatingMode.NotificationMode.SeekFunction.MaskStartAddress";
const std::string MaskLength = "OperatingMode.NotificationMode.SeekFunction.MaskLength";
const std::string NewAFI = "OperatingMode.NotificationMode.SeekFunction.NewAFI";
const std::string NewEAS = "OperatingMode.NotificationMode.SeekFunction.NewEAS";
const std::string Enable_Password = "OperatingMode.NotificationMode.SeekFunction.Enable_Password";
const std::string Password = "OperatingMode.NotificationMode.SeekFunction.Password";
}  // namespace SeekFunction
namespace GatePeopleCounter {
namespace Transmission {
namespace Destination {
const std::string PortNumber = "OperatingMode.NotificationMode.GatePeopleCounter.Transmission.Destination.PortNumber";
namespace IPv4 {
const std::string IPAddress =
    "OperatingMode.NotificationMode.GatePeopleCounter.Transmission.Destination.IPv4.IPAddress";
}  // namespace IPv4
}  // namespace Destination
}  // namespace Transmission
}  // namespace GatePeopleCounter
namespace Miscellaneous {
const std::string Blacklist = "OperatingMode.NotificationMode.Miscellaneous.Blacklist";
const std::string DetectionSensitivity = "OperatingMode.NotificationMode.Miscellaneous.DetectionSensitivity";
}  // namespace Miscellaneous
namespace Alarm {
const std::string Method = "OperatingMode.NotificationMode.Alarm.Method";
const std::string TagBank = "OperatingMode.NotificationMode.Alarm.TagBank";
const std::string TagAddress = "OperatingMode.NotificationMode.Alarm.TagAddress";
const std::string TagValue = "OperatingMode.NotificationMode.Alarm.TagValue";
namespace LED {
const std::string SettlingMode = "OperatingMode.NotificationMode.Alarm.LED.SettlingMode";
const std::string SettlingTime = "OperatingMode.NotificationMode.Alarm.LED.SettlingTime";
}  // namespace LED
namespace Buzzer {
const std::string SettlingMode = "OperatingMode.NotificationMode.Alarm.Buzzer.SettlingMode";
const std::string SettlingTime = "OperatingMode.NotificationMode.Alarm.Buzzer.SettlingTime";
}  // namespace Buzzer
}  // namespace Alarm
}  // namespace NotificationMode
namespace ScanMode {
const std::string Interface = "OperatingMode.ScanMode.Interface";
const std::string Framing = "OperatingMode.ScanMode.Framing";
const std::string Mode = "OperatingMode.ScanMode.Mode";
namespace DataSelector {
const std::string Selector = "OperatingMode.ScanMode.DataSelector.Selector";
const std::string IDD = "OperatingMode.ScanMode.DataSelector.IDD";
const std::string UID = "OperatingMode.ScanMode.DataSelector.UID";
const std::string Data = "OperatingMode.ScanMode.DataSelector.Data";
const std::string EAS = "OperatingMode.ScanMode.DataSelector.EAS";
const std::string AntennaNo = "OperatingMode.ScanMode.DataSelector.AntennaNo";
const std::string Time = "OperatingMode.ScanMode.DataSelector.Time";
const std::string Date = "OperatingMode.ScanMode.DataSelector.Date";
const std::string InputEvents = "OperatingMode.ScanMode.DataSelector.InputEvents";
const std::string ScannerID = "OperatingMode.ScanMode.DataSelector.ScannerID";
const std::string MifareAppID = "OperatingMode.ScanMode.DataSelector.MifareAppID";
const std::string Direction = "OperatingMode.ScanMode.DataSelector.Direction";
const std::string RSSI = "OperatingMode.ScanMode.DataSelector.RSSI";
namespace Mode {
const std::string Enable_AntennaPool = "OperatingMode.ScanMode.DataSelector.Mode.Enable_AntennaPool";
const std::string Enable_IndependentTransmission =
    "OperatingMode.ScanMode.DataSelector.Mode.Enable_IndependentTransmission";
const std::string ReadCompleteBank = "OperatingMode.ScanMode.DataSelector.Mode.ReadCompleteBank";
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
const std::string Engine = "OperatingMode.ScanMode.DataSource.Engine";
const std::string BankNo = "OperatingMode.ScanMode.DataSource.BankNo";
const std::string FirstDataBlock = "OperatingMode.ScanMode.DataSource.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.ScanMode.DataSource.NoOfDataBlocks";
const std::string ByteOrderOfData = "OperatingMode.ScanMode.DataSource.ByteOrderOfData";
const std::string ByteOrderOfData_ProcessorCards = "OperatingMode.ScanMode.DataSource.ByteOrderOfData_ProcessorCards";
const std::string FirstByte = "OperatingMode.ScanMode.DataSource.FirstByte";
const std::string NoOfBytes = "OperatingMode.ScanMode.DataSource.NoOfBytes";
namespace IDD {
const std::string Format = "OperatingMode.ScanMode.DataSource.IDD.Format";
}  // namespace IDD
namespace TidBank {
const std::string FirstByte = "OperatingMode.ScanMode.DataSource.TidBank.FirstByte";
const std::string NoOfBytes = "OperatingMode.ScanMode.DataSource.TidBank.NoOfBytes";
}  // namespace TidBank
namespace EpcBank {
const std::string FirstByte = "OperatingMode.ScanMode.DataSource.EpcBank.FirstByte";
const std::string NoOfBytes = "OperatingMode.ScanMode.DataSource.EpcBank.NoOfBytes";
const std::string Format = "OperatingMode.ScanMode.DataSource.EpcBank.Format";
}  // namespace EpcBank
namespace UserBank {
const std::string FirstByte = "OperatingMode.ScanMode.DataSource.UserBank.FirstByte";
const std::string NoOfBytes = "OperatingMode.ScanMode.DataSource.UserBank.NoOfBytes";
const std::string Format = "OperatingMode.ScanMode.DataSource.UserBank.Format";
}  // namespace UserBank
namespace Mifare {
namespace Classic {
const std::string AppID = "OperatingMode.ScanMode.DataSource.Mifare.Classic.AppID";
const std::string KeyAddress = "OperatingMode.ScanMode.DataSource.Mifare.Classic.KeyAddress";
const std::string KeyType = "OperatingMode.ScanMode.DataSource.Mifare.Classic.KeyType";
}  // namespace Classic
namespace DESFire {
const std::string AppID = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.AppID";
const std::string KeyNumber = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.KeyNumber";
const std::string ReaderKeyIndex = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.ReaderKeyIndex";
const std::string FileType = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileType";
const std::string FileNumber = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileNumber";
const std::string FileCommSettings = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileCommSettings";
const std::string FileOffset = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileOffset";
const std::string FileLength = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.FileLength";
const std::string EnableAuthentication = "OperatingMode.ScanMode.DataSource.Mifare.DESFire.EnableAuthentication";
}  // namespace DESFire
namespace PLUS {
namespace SecurityLevel1 {
const std::string ReaderKeyIndex = "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel1.ReaderKeyIndex";
const std::string EnableAuthentication =
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel1.EnableAuthentication";
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
const std::string KeyType = "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.KeyType";
const std::string ReaderKeyIndex = "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.ReaderKeyIndex";
const std::string ReadCommand = "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.ReadCommand";
const std::string FirstDataBlock = "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.NoOfDataBlocks";
const std::string AppID = "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.AppID";
const std::string EnableAuthentication =
    "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel3.EnableAuthentication";
}  // namespace SecurityLevel3
}  // namespace PLUS
namespace UltralightC {
const std::string KeyAddress = "OperatingMode.ScanMode.DataSource.Mifare.UltralightC.KeyAddress";
const std::string EnableAuthentication = "OperatingMode.ScanMode.DataSource.Mifare.UltralightC.EnableAuthentication";
}  // namespace UltralightC
}  // namespace Mifare
namespace ISO_15693 {
const std::string FirstDataBlock = "OperatingMode.ScanMode.DataSource.ISO_15693.FirstDataBlock";
const std::string FirstByte = "OperatingMode.ScanMode.DataSource.ISO_15693.FirstByte";
const std::string NoOfBytes = "OperatingMode.ScanMode.DataSource.ISO_15693.NoOfBytes";
}  // namespace ISO_15693
namespace ISO_18000_3M3 {
const std::string BankNo = "OperatingMode.ScanMode.DataSource.ISO_18000_3M3.BankNo";
}  // namespace ISO_18000_3M3
}  // namespace DataSource
namespace DataFormat {
const std::string BusAddressPrefix = "OperatingMode.ScanMode.DataFormat.BusAddressPrefix";
const std::string Format = "OperatingMode.ScanMode.DataFormat.Format";
const std::string DoNoTransmitPCofEPC = "OperatingMode.ScanMode.DataFormat.DoNoTransmitPCofEPC";
const std::string NoOfUserHeaderChars = "OperatingMode.ScanMode.DataFormat.NoOfUserHeaderChars";
const std::string UserHeaderChar1 = "OperatingMode.ScanMode.DataFormat.UserHeaderChar1";
const std::string UserHeaderChar2 = "OperatingMode.ScanMode.DataFormat.UserHeaderChar2";
const std::string UserHeaderChar3 = "OperatingMode.ScanMode.DataFormat.UserHeaderChar3";
const std::string UserHeaderChar4 = "OperatingMode.ScanMode.DataFormat.UserHeaderChar4";
const std::string SeparationChar = "OperatingMode.ScanMode.DataFormat.SeparationChar";
const std::string UserSeparationChar = "OperatingMode.ScanMode.DataFormat.UserSeparationChar";
const std::string EndChar = "OperatingMode.ScanMode.DataFormat.EndChar";
const std::string NoOfUserEndChars = "OperatingMode.ScanMode.DataFormat.NoOfUserEndChars";
const std::string UserEndChar = "OperatingMode.ScanMode.DataFormat.UserEndChar";
const std::string UserEndChar1 = "OperatingMode.ScanMode.DataFormat.UserEndChar1";
const std::string UserEndChar2 = "OperatingMode.ScanMode.DataFormat.UserEndChar2";
const std::string UserEndChar3 = "OperatingMode.ScanMode.DataFormat.UserEndChar3";
const std::string UidInBcd = "OperatingMode.ScanMode.DataFormat.UidInBcd";
const std::string PrefixLength = "OperatingMode.ScanMode.DataFormat.PrefixLength";
const std::string Prefix = "OperatingMode.ScanMode.DataFormat.Prefix";
const std::string SuffixLength = "OperatingMode.ScanMode.DataFormat.SuffixLength";
const std::string Suffix = "OperatingMode.ScanMode.DataFormat.Suffix";
}  // namespace DataFormat
namespace Filter {
const std::string ResponseMode = "OperatingMode.ScanMode.Filter.ResponseMode";
const std::string TransponderValidTime = "OperatingMode.ScanMode.Filter.TransponderValidTime";
}  // namespace Filter
namespace Trigger {
const std::string Enable = "OperatingMode.ScanMode.Trigger.Enable";
const std::string Mode = "OperatingMode.ScanMode.Trigger.Mode";
const std::string Condition = "OperatingMode.ScanMode.Trigger.Condition";
const std::string Enable_UnlimitTransponderValidTime =
    "OperatingMode.ScanMode.Trigger.Enable_UnlimitTransponderValidTime";
const std::string RFOffAfterRead = "OperatingMode.ScanMode.Trigger.RFOffAfterRead";
const std::string NoReadSignalization = "OperatingMode.ScanMode.Trigger.NoReadSignalization";
namespace Source {
namespace Input {
namespace No1 {
const std::string TriggerUse = "OperatingMode.ScanMode.Trigger.Source.Input.No1.TriggerUse";
const std::string HoldTime = "OperatingMode.ScanMode.Trigger.Source.Input.No1.HoldTime";
}  // namespace No1
namespace No2 {
const std::string TriggerUse = "OperatingMode.ScanMode.Trigger.Source.Input.No2.TriggerUse";
const std::string HoldTime = "OperatingMode.ScanMode.Trigger.Source.Input.No2.HoldTime";
}  // namespace No2
namespace No3 {
const std::string TriggerUse = "OperatingMode.ScanMode.Trigger.Source.Input.No3.TriggerUse";
const std::string HoldTime = "OperatingMode.ScanMode.Trigger.Source.Input.No3.HoldTime";
}  // namespace No3
namespace No4 {
const std::string TriggerUse = "OperatingMode.ScanMode.Trigger.Source.Input.No4.TriggerUse";
const std::string HoldTime = "OperatingMode.ScanMode.Trigger.Source.Input.No4.HoldTime";
}  // namespace No4
namespace No5 {
const std::string TriggerUse = "OperatingMode.ScanMode.Trigger.Source.Input.No5.TriggerUse";
const std::string HoldTime = "OperatingMode.ScanMode.Trigger.Source.Input.No5.HoldTime";
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
const std::string AlarmMode = "OperatingMode.ScanMode.EAS.AlarmMode";
const std::string TagType = "OperatingMode.ScanMode.EAS.TagType";
}  // namespace EAS
namespace Transmission {
const std::string Timeout = "OperatingMode.ScanMode.Transmission.Timeout";
namespace Destination {
const std::string Mode = "OperatingMode.ScanMode.Transmission.Destination.Mode";
const std::string PortNumber = "OperatingMode.ScanMode.Transmission.Destination.PortNumber";
namespace IPv4 {
const std::string IPAddress = "OperatingMode.ScanMode.Transmission.Destination.IPv4.IPAddress";
const std::string Hostname = "OperatingMode.ScanMode.Transmission.Destination.IPv4.Hostname";
}  // namespace IPv4
}  // namespace Destination
}  // namespace Transmission
}  // namespace ScanMode
namespace AccessMode {
const std::string Mode = "OperatingMode.AccessMode.Mode";
const std::string Disable_TeachIn = "OperatingMode.AccessMode.Disable_TeachIn";
namespace Antipassback {
const std::string Mode = "OperatingMode.AccessMode.Antipassback.Mode";
const std::string TimeOfDayForLockClearing = "OperatingMode.AccessMode.Antipassback.TimeOfDayForLockClearing";
}  // namespace Antipassback
namespace AccessControl {
const std::string OnlineRequest = "OperatingMode.AccessMode.AccessControl.OnlineRequest";
const std::string RequestTimeout = "OperatingMode.AccessMode.AccessControl.RequestTimeout";
}  // namespace AccessControl
namespace DataSelector {
const std::string UID = "OperatingMode.AccessMode.DataSelector.UID";
const std::string Data = "OperatingMode.AccessMode.DataSelector.Data";
}  // namespace DataSelector
namespace DataSource {
const std::string BankNo = "OperatingMode.AccessMode.DataSource.BankNo";
const std::string FirstDataBlock = "OperatingMode.AccessMode.DataSource.FirstDataBlock";
const std::string NoOfDataBlocks = "OperatingMode.AccessMode.DataSource.NoOfDataBlocks";
const std::string ByteOrderOfData = "OperatingMode.AccessMode.DataSource.ByteOrderOfData";
const std::string FirstByte = "OperatingMode.AccessMode.DataSource.FirstByte";
const std::string NoOfBytes = "OperatingMode.AccessMode.DataSource.NoOfBytes";
namespace Miscellaneous {
namespace ISO_14443 {
namespace Part4 {
const std::string ByteOrderOfData = "OperatingMode.AccessMode.DataSource.Miscellaneous.ISO_14443.Part4.ByteOrderOfData";
}  // namespace Part4
}  // namespace ISO_14443
}  // namespace Miscellaneous
namespace Mifare {
namespace Classic {
const std::string AppID = "OperatingMode.AccessMode.DataSource.Mifare.Classic.AppID";
const std::string KeyAddress = "OperatingMode.AccessMode.DataSource.Mifare.Classic.KeyAddress";
const std::string KeyType = "OperatingMode.AccessMode.DataSource.Mifare.Classic.KeyType";
}  // namespace Classic
namespace Ultralight {
const std::string Enable_Authentication = "OperatingMode.AccessMode.DataSource.Mifare.Ultralight.Enable_Authentication";
const std::string KeyAddress = "OperatingMode.AccessMode.DataSource.Mifare.Ultralight.KeyAddress";
}  // namespace Ultralight
namespace DESFire {
const std::string Enable_Authentication = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.Enable_Authentication";
const std::string AppID = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.AppID";
const std::string KeyNumber = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.KeyNumber";
const std::string ReaderKeyIndex = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.ReaderKeyIndex";
const std::string FileType = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileType";
const std::string FileNumber = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileNumber";
const std::string FileCommSettings = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileCommSettings";
const std::string FileOffset = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileOffset";
const std::string FileLength = "OperatingMode.AccessMode.DataSource.Mifare.DESFire.FileLength";
}  // namespace DESFire
namespace Plus {
namespace SecurityLevel1 {
const std::string Enable_Authentication =
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel1.Enable_Authentication";
const std::string ReaderKeyIndex = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel1.ReaderKeyIndex";
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
const std::string Enable_Authentication =
    "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.Enable_Authentication";
const std::string KeyType = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.KeyType";
const std::string ReaderKeyIndex = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.ReaderKeyIndex";
const std::string ReadCommand = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.ReadCommand";
const std::string BlockNumber = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.BlockNumber";
const std::string Ext = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.Ext";
const std::string AppID = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.AppID";
const std::string FirstByte = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.FirstByte";
const std::string NoOfBytes = "OperatingMode.AccessMode.DataSource.Mifare.Plus.SecurityLevel3.NoOfBytes";
}  // namespace SecurityLevel3
}  // namespace Plus
}  // namespace Mifare
}  // namespace DataSource
namespace Filter {
const std::string TransponderValidTime = "OperatingMode.AccessMode.Filter.TransponderValidTime";
const std::string Enable_EventNotification = "OperatingMode.AccessMode.Filter.Enable_EventNotification";
const std::string Enable_AccessEvent = "OperatingMode.AccessMode.Filter.Enable_AccessEvent";
const std::string Enable_InputEvent = "OperatingMode.AccessMode.Filter.Enable_InputEvent";
const std::string Enable_AlarmEvent = "OperatingMode.AccessMode.Filter.Enable_AlarmEvent";
}  // namespace Filter
namespace Trigger {
const std::string Enable = "OperatingMode.AccessMode.Trigger.Enable";
const std::string Condition = "OperatingMode.AccessMode.Trigger.Condition";
const std::string Enable_UnlimitTransponderValidTime =
    "OperatingMode.AccessMode.Trigger.Enable_UnlimitTransponderValidTime";
namespace Source {
namespace Input {
const std::string AntennaAssignment = "OperatingMode.AccessMode.Trigger.Source.Input.AntennaAssignment";
namespace No1 {
const std::string TriggerUse = "OperatingMode.AccessMode.Trigger.Source.Input.No1.TriggerUse";
const std::string HoldTime = "OperatingMode.AccessMode.Trigger.Source.Input.No1.HoldTime";
}  // namespace No1
namespace No2 {
const std::string TriggerUse = "OperatingMode.AccessMode.Trigger.Source.Input.No2.TriggerUse";
const std::string HoldTime = "OperatingMode.AccessMode.Trigger.Source.Input.No2.HoldTime";
}  // namespace No2
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace Transmission {
namespace Destination {
const std::string PortNumber = "OperatingMode.AccessMode.Transmission.Destination.PortNumber";
const std::string ConnectionHoldTime = "OperatingMode.AccessMode.Transmission.Destination.ConnectionHoldTime";
namespace IPv4 {
const std::string IPAddress = "OperatingMode.AccessMode.Transmission.Destination.IPv4.IPAddress";
}  // namespace IPv4
}  // namespace Destination
namespace KeepAlive {
const std::string Enable = "OperatingMode.AccessMode.Transmission.KeepAlive.Enable";
const std::string IntervalTime = "OperatingMode.AccessMode.Transmission.KeepAlive.IntervalTime";
}  // namespace KeepAlive
namespace DataLayout {
const std::string IDD = "OperatingMode.AccessMode.Transmission.DataLayout.IDD";
const std::string TimeStamp = "OperatingMode.AccessMode.Transmission.DataLayout.TimeStamp";
const std::string Status = "OperatingMode.AccessMode.Transmission.DataLayout.Status";
const std::string Input = "OperatingMode.AccessMode.Transmission.DataLayout.Input";
const std::string AntennaNo = "OperatingMode.AccessMode.Transmission.DataLayout.AntennaNo";
}  // namespace DataLayout
}  // namespace Transmission
}  // namespace AccessMode
namespace Miscellaneous {
namespace HF {
namespace ReaderSynchronization {
const std::string Enable_Synchronization =
    "OperatingMode.Miscellaneous.HF.ReaderSynchronization.Enable_Synchronization";
const std::string Is_Master = "OperatingMode.Miscellaneous.HF.ReaderSynchronization.Is_Master";
const std::string SwitchCondition = "OperatingMode.Miscellaneous.HF.ReaderSynchronization.SwitchCondition";
const std::string RfOffCondition = "OperatingMode.Miscellaneous.HF.ReaderSynchronization.RfOffCondition";
const std::string SynchronizationTimeout =
    "OperatingMode.Miscellaneous.HF.ReaderSynchronization.SynchronizationTimeout";
}  // namespace ReaderSynchronization
}  // namespace HF
namespace TransponderIdentification {
const std::string Source = "OperatingMode.Miscellaneous.TransponderIdentification.Source";
const std::string DataBlockNo = "OperatingMode.Miscellaneous.TransponderIdentification.DataBlockNo";
const std::string NoOfDataBlocks = "OperatingMode.Miscellaneous.TransponderIdentification.NoOfDataBlocks";
}  // namespace TransponderIdentification
namespace Logging {
const std::string Enable = "OperatingMode.Miscellaneous.Logging.Enable";
}  // namespace Logging
}  // namespace Miscellaneous
namespace Payment {
const std::string Interface = "OperatingMode.Payment.Interface";
namespace girogo {
const std::string Functions = "OperatingMode.Payment.girogo.Functions";
const std::string CreditDisplay = "OperatingMode.Payment.girogo.CreditDisplay";
const std::string PaymentAck = "OperatingMode.Payment.girogo.PaymentAck";
const std::string ConfirmPayment = "OperatingMode.Payment.girogo.ConfirmPayment";
const std::string MerchantReferenceNo = "OperatingMode.Payment.girogo.MerchantReferenceNo";
namespace AutomaticAccountReconciliation {
const std::string TransactionLimit = "OperatingMode.Payment.girogo.AutomaticAccountReconciliation.TransactionLimit";
}  // namespace AutomaticAccountReconciliation
namespace SmartCard {
const std::string Enable = "OperatingMode.Payment.girogo.SmartCard.Enable";
}  // namespace SmartCard
}  // namespace girogo
}  // namespace Payment
}  // namespace OperatingMode
namespace AirInterface {
const std::string TimeLimit = "AirInterface.TimeLimit";
const std::string RFPower = "AirInterface.RFPower";
const std::string RFProfile = "AirInterface.RFProfile";
const std::string ScanTime = "AirInterface.ScanTime";
namespace Antenna {
namespace HF {
namespace No1 {
const std::string OutputPower = "AirInterface.Antenna.HF.No1.OutputPower";
const std::string PowerOnTime = "AirInterface.Antenna.HF.No1.PowerOnTime";
const std::string Enable_DCPower = "AirInterface.Antenna.HF.No1.Enable_DCPower";
namespace Filter {
const std::string SensitivityLevel = "AirInterface.Antenna.HF.No1.Filter.SensitivityLevel";
}  // namespace Filter
}  // namespace No1
namespace No2 {
const std::string Enable_DCPower = "AirInterface.Antenna.HF.No2.Enable_DCPower";
}  // namespace No2
namespace No3 {
const std::string Enable_DCPower = "AirInterface.Antenna.HF.No3.Enable_DCPower";
}  // namespace No3
namespace No4 {
const std::string Enable_DCPower = "AirInterface.Antenna.HF.No4.Enable_DCPower";
}  // namespace No4
namespace Miscellaneous {
const std::string Enable_PowerUpTuning = "AirInterface.Antenna.HF.Miscellaneous.Enable_PowerUpTuning";
const std::string Enable_DCPower = "AirInterface.Antenna.HF.Miscellaneous.Enable_DCPower";
const std::string MinimumLevelMode = "AirInterface.Antenna.HF.Miscellaneous.MinimumLevelMode";
const std::string MinimumLevel = "AirInterface.Antenna.HF.Miscellaneous.MinimumLevel";
const std::string Enable_TagDetect = "AirInterface.Antenna.HF.Miscellaneous.Enable_TagDetect";
}  // namespace Miscellaneous
}  // namespace HF
namespace UHF {
namespace No1 {
const std::string OutputPower = "AirInterface.Antenna.UHF.No1.OutputPower";
const std::string RSSIFilter = "AirInterface.Antenna.UHF.No1.RSSIFilter";
}  // namespace No1
namespace No2 {
const std::string OutputPower = "AirInterface.Antenna.UHF.No2.OutputPower";
const std::string RSSIFilter = "AirInterface.Antenna.UHF.No2.RSSIFilter";
}  // namespace No2
namespace No3 {
const std::string OutputPower = "AirInterface.Antenna.UHF.No3.OutputPower";
const std::string RSSIFilter = "AirInterface.Antenna.UHF.No3.RSSIFilter";
}  // namespace No3
namespace No4 {
const std::string OutputPower = "AirInterface.Antenna.UHF.No4.OutputPower";
const std::string RSSIFilter = "AirInterface.Antenna.UHF.No4.RSSIFilter";
}  // namespace No4
namespace Miscellaneous {
const std::string Gain = "AirInterface.Antenna.UHF.Miscellaneous.Gain";
const std::string Type = "AirInterface.Antenna.UHF.Miscellaneous.Type";
const std::string Enable_DCPower = "AirInterface.Antenna.UHF.Miscellaneous.Enable_DCPower";
const std::string RSSIStartLevel = "AirInterface.Antenna.UHF.Miscellaneous.RSSIStartLevel";
}  // namespace Miscellaneous
namespace Int {
const std::string OutputPower = "AirInterface.Antenna.UHF.Int.OutputPower";
const std::string RSSIFilter = "AirInterface.Antenna.UHF.Int.RSSIFilter";
}  // namespace Int
}  // namespace UHF
}  // namespace Antenna
namespace Region {
namespace UHF {
const std::string Regulation = "AirInterface.Region.UHF.Regulation";
namespace EU {
namespace Channel {
namespace EN302208_with_LBT {
const std::string Enable_865MHz1 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz1";
const std::string Enable_865MHz3 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz3";
const std::string Enable_865MHz5 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz5";
const std::string Enable_865MHz7 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz7";
const std::string Enable_865MHz9 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_865MHz9";
const std::string Enable_866MHz1 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz1";
const std::string Enable_866MHz3 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz3";
const std::string Enable_866MHz5 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz5";
const std::string Enable_866MHz7 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz7";
const std::string Enable_866MHz9 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_866MHz9";
const std::string Enable_867MHz1 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz1";
const std::string Enable_867MHz3 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz3";
const std::string Enable_867MHz5 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz5";
const std::string Enable_867MHz7 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz7";
const std::string Enable_867MHz9 = "AirInterface.Region.UHF.EU.Channel.EN302208_with_LBT.Enable_867MHz9";
}  // namespace EN302208_with_LBT
namespace EN302208_4_ChannelPlan {
namespace PreferredChannels {
const std::string NoOfChannels =
    "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.NoOfChannels";
const std::string ChannelNo1 = "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo1";
const std::string ChannelNo2 = "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo2";
const std::string ChannelNo3 = "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo3";
const std::string ChannelNo4 = "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.ChannelNo4";
}  // namespace PreferredChannels
}  // namespace EN302208_4_ChannelPlan
namespace EN300220 {
const std::string Disable_869MHz_FallbackChannel =
    "AirInterface.Region.UHF.EU.Channel.EN300220.Disable_869MHz_FallbackChannel";
}  // namespace EN300220
namespace Morocco {
const std::string ChannelNo1 = "AirInterface.Region.UHF.EU.Channel.Morocco.ChannelNo1";
}  // namespace Morocco
}  // namespace Channel
}  // namespace EU
namespace FCC {
namespace Channel {
const std::string ChannelAllocationMode = "AirInterface.Region.UHF.FCC.Channel.ChannelAllocationMode";
const std::string UpperChannel = "AirInterface.Region.UHF.FCC.Channel.UpperChannel";
const std::string LowerChannel = "AirInterface.Region.UHF.FCC.Channel.LowerChannel";
namespace Japan {
const std::string LowerChannel = "AirInterface.Region.UHF.FCC.Channel.Japan.LowerChannel";
const std::string UpperChannel = "AirInterface.Region.UHF.FCC.Channel.Japan.UpperChannel";
}  // namespace Japan
}  // namespace Channel
}  // namespace FCC
namespace Korea {
namespace Channel {
const std::string LowerChannel = "AirInterface.Region.UHF.Korea.Channel.LowerChannel";
const std::string UpperChannel = "AirInterface.Region.UHF.Korea.Channel.UpperChannel";
const std::string ChannelAllocationMode = "AirInterface.Region.UHF.Korea.Channel.ChannelAllocationMode";
}  // namespace Channel
}  // namespace Korea
}  // namespace UHF
}  // namespace Region
namespace Multiplexer {
const std::string Enable = "AirInterface.Multiplexer.Enable";
const std::string EnableAntennas = "AirInterface.Multiplexer.EnableAntennas";
const std::string SelectedDefaultAntenna = "AirInterface.Multiplexer.SelectedDefaultAntenna";
namespace HF {
namespace Internal {
const std::string AntennaSelectionMode = "AirInterface.Multiplexer.HF.Internal.AntennaSelectionMode";
const std::string NoOfAntennas = "AirInterface.Multiplexer.HF.Internal.NoOfAntennas";
const std::string SelectedAntennas = "AirInterface.Multiplexer.HF.Internal.SelectedAntennas";
namespace Antenna {
namespace No1 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No1.ActiveTime";
}  // namespace No1
namespace No2 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No2.ActiveTime";
}  // namespace No2
namespace No3 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No3.ActiveTime";
}  // namespace No3
namespace No4 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No4.ActiveTime";
}  // namespace No4
namespace No5 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No5.ActiveTime";
}  // namespace No5
namespace No6 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No6.ActiveTime";
}  // namespace No6
namespace No7 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No7.ActiveTime";
}  // namespace No7
namespace No8 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.Internal.Antenna.No8.ActiveTime";
}  // namespace No8
}  // namespace Antenna
}  // namespace Internal
namespace External {
const std::string SwitchCondition = "AirInterface.Multiplexer.HF.External.SwitchCondition";
const std::string InputChannelMode = "AirInterface.Multiplexer.HF.External.InputChannelMode";
const std::string NoOfOutputChannels = "AirInterface.Multiplexer.HF.External.NoOfOutputChannels";
namespace Antenna {
namespace No1 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No1.ActiveTime";
}  // namespace No1
namespace No2 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No2.ActiveTime";
}  // namespace No2
namespace No3 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No3.ActiveTime";
}  // namespace No3
namespace No4 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No4.ActiveTime";
}  // namespace No4
namespace No5 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No5.ActiveTime";
}  // namespace No5
namespace No6 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No6.ActiveTime";
}  // namespace No6
namespace No7 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No7.ActiveTime";
}  // namespace No7
namespace No8 {
const std::string ActiveTime = "AirInterface.Multiplexer.HF.External.Antenna.No8.ActiveTime";
}  // namespace No8
}  // namespace Antenna
namespace Output {
namespace No1 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.HF.External.Output.No1.SelectedAntennas";
}  // namespace No1
namespace No2 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.HF.External.Output.No2.SelectedAntennas";
}  // namespace No2
namespace No3 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.HF.External.Output.No3.SelectedAntennas";
}  // namespace No3
namespace No4 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.HF.External.Output.No4.SelectedAntennas";
}  // namespace No4
}  // namespace Output
}  // namespace External
}  // namespace HF
namespace UHF {
namespace Internal {
const std::string SwitchCondition = "AirInterface.Multiplexer.UHF.Internal.SwitchCondition";
const std::string AntennaSelectionMode = "AirInterface.Multiplexer.UHF.Internal.AntennaSelectionMode";
const std::string NoOfAntennas = "AirInterface.Multiplexer.UHF.Internal.NoOfAntennas";
const std::string SelectedAntennas = "AirInterface.Multiplexer.UHF.Internal.SelectedAntennas";
namespace Antenna {
namespace No1 {
const std::string ActiveTime = "AirInterface.Multiplexer.UHF.Internal.Antenna.No1.ActiveTime";
}  // namespace No1
namespace No2 {
const std::string ActiveTime = "AirInterface.Multiplexer.UHF.Internal.Antenna.No2.ActiveTime";
}  // namespace No2
namespace No3 {
const std::string ActiveTime = "AirInterface.Multiplexer.UHF.Internal.Antenna.No3.ActiveTime";
}  // namespace No3
namespace No4 {
const std::string ActiveTime = "AirInterface.Multiplexer.UHF.Internal.Antenna.No4.ActiveTime";
}  // namespace No4
}  // namespace Antenna
}  // namespace Internal
namespace External {
namespace Output {
namespace No1 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.UHF.External.Output.No1.SelectedAntennas";
}  // namespace No1
namespace No2 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.UHF.External.Output.No2.SelectedAntennas";
}  // namespace No2
namespace No3 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.UHF.External.Output.No3.SelectedAntennas";
}  // namespace No3
namespace No4 {
const std::string SelectedAntennas = "AirInterface.Multiplexer.UHF.External.Output.No4.SelectedAntennas";
}  // namespace No4
}  // namespace Output
}  // namespace External
}  // namespace UHF
}  // namespace Multiplexer
namespace Miscellaneous {
namespace HF {
const std::string Modulation = "AirInterface.Miscellaneous.HF.Modulation";
const std::string ReceiverChannel = "AirInterface.Miscellaneous.HF.ReceiverChannel";
const std::string ReceiverSensitivity = "AirInterface.Miscellaneous.HF.ReceiverSensitivity";
namespace ISO_15693_ICode1 {
namespace ErrorHandling {
const std::string WeakCollision = "AirInterface.Miscellaneous.HF.ISO_15693_ICode1.ErrorHandling.WeakCollision";
}  // namespace ErrorHandling
}  // namespace ISO_15693_ICode1
namespace ICodeUID_ICodeEPC {
namespace ErrorHandling {
const std::string WeakCollision = "AirInterface.Miscellaneous.HF.ICodeUID_ICodeEPC.ErrorHandling.WeakCollision";
}  // namespace ErrorHandling
}  // namespace ICodeUID_ICodeEPC
namespace ISO_15693 {
const std::string Modulation = "AirInterface.Miscellaneous.HF.ISO_15693.Modulation";
const std::string SubCarrier = "AirInterface.Miscellaneous.HF.ISO_15693.SubCarrier";
}  // namespace ISO_15693
namespace ISO_18000_3M3 {
namespace ErrorHandling {
const std::string WeakCollision = "AirInterface.Miscellaneous.HF.ISO_18000_3M3.ErrorHandling.WeakCollision";
}  // namespace ErrorHandling
}  // namespace ISO_18000_3M3
namespace ASK_Modulation {
namespace ErrorHandling {
const std::string WeakCollision = "AirInterface.Miscellaneous.HF.ASK_Modulation.ErrorHandling.WeakCollision";
}  // namespace ErrorHandling
}  // namespace ASK_Modulation
}  // namespace HF
}  // namespace Miscellaneous
}  // namespace AirInterface
namespace Transponder {
namespace Driver {
const std::string Enable_HF = "Transponder.Driver.Enable_HF";
const std::string Enable_UHF = "Transponder.Driver.Enable_UHF";
namespace HF {
const std::string Selector = "Transponder.Driver.HF.Selector";
const std::string Drivers = "Transponder.Driver.HF.Drivers";
const std::string ICode1 = "Transponder.Driver.HF.ICode1";
const std::string Tagit_HF = "Transponder.Driver.HF.Tagit_HF";
const std::string ISO_15693 = "Transponder.Driver.HF.ISO_15693";
const std::string ISO_14443_TypeA = "Transponder.Driver.HF.ISO_14443_TypeA";
const std::string ISO_14443_TypeB = "Transponder.Driver.HF.ISO_14443_TypeB";
const std::string ICodeEPC = "Transponder.Driver.HF.ICodeEPC";
const std::string ICodeUID = "Transponder.Driver.HF.ICodeUID";
const std::string EPC_Class1Gen2 = "Transponder.Driver.HF.EPC_Class1Gen2";
const std::string Jewel = "Transponder.Driver.HF.Jewel";
const std::string SR176 = "Transponder.Driver.HF.SR176";
const std::string SRIxx = "Transponder.Driver.HF.SRIxx";
const std::string Microchip_MCRF45x = "Transponder.Driver.HF.Microchip_MCRF45x";
const std::string Keyboard = "Transponder.Driver.HF.Keyboard";
const std::string ISO_18000_3M3 = "Transponder.Driver.HF.ISO_18000_3M3";
const std::string FeliCa = "Transponder.Driver.HF.FeliCa";
namespace UserSequenced {
const std::string No1 = "Transponder.Driver.HF.UserSequenced.No1";
const std::string No2 = "Transponder.Driver.HF.UserSequenced.No2";
const std::string No3 = "Transponder.Driver.HF.UserSequenced.No3";
const std::string No4 = "Transponder.Driver.HF.UserSequenced.No4";
const std::string No5 = "Transponder.Driver.HF.UserSequenced.No5";
const std::string No6 = "Transponder.Driver.HF.UserSequenced.No6";
const std::string No7 = "Transponder.Driver.HF.UserSequenced.No7";
const std::string No8 = "Transponder.Driver.HF.UserSequenced.No8";
const std::string No9 = "Transponder.Driver.HF.UserSequenced.No9";
const std::string No10 = "Transponder.Driver.HF.UserSequenced.No10";
const std::string No11 = "Transponder.Driver.HF.UserSequenced.No11";
const std::string No12 = "Transponder.Driver.HF.UserSequenced.No12";
const std::string No13 = "Transponder.Driver.HF.UserSequenced.No13";
const std::string No14 = "Transponder.Driver.HF.UserSequenced.No14";
}  // namespace UserSequenced
namespace ISO_14443 {
const std::string Drivers = "Transponder.Driver.HF.ISO_14443.Drivers";
namespace TypeA {
const std::string MifareStandard = "Transponder.Driver.HF.ISO_14443.TypeA.MifareStandard";
const std::string my_d_Proximity_SLE55Rxx = "Transponder.Driver.HF.ISO_14443.TypeA.my_d_Proximity_SLE55Rxx";
const std::string MifareUltraLight = "Transponder.Driver.HF.ISO_14443.TypeA.MifareUltraLight";
const std::string Part4 = "Transponder.Driver.HF.ISO_14443.TypeA.Part4";
}  // namespace TypeA
}  // namespace ISO_14443
}  // namespace HF
namespace UHF {
const std::string Drivers = "Transponder.Driver.UHF.Drivers";
const std::string ISO_18000_6_B = "Transponder.Driver.UHF.ISO_18000_6_B";
const std::string EM4222_EM4444 = "Transponder.Driver.UHF.EM4222_EM4444";
const std::string EPC_Class1Gen1 = "Transponder.Driver.UHF.EPC_Class1Gen1";
const std::string EPC_Class1Gen2 = "Transponder.Driver.UHF.EPC_Class1Gen2";
}  // namespace UHF
}  // namespace Driver
namespace Anticollision {
const std::string Enable = "Transponder.Anticollision.Enable";
}  // namespace Anticollision
namespace PersistenceReset {
const std::string Mode = "Transponder.PersistenceReset.Mode";
const std::string Time = "Transponder.PersistenceReset.Time";
namespace Antenna {
namespace No1 {
const std::string PersistenceResetTime = "Transponder.PersistenceReset.Antenna.No1.PersistenceResetTime";
}  // namespace No1
namespace No2 {
const std::string PersistenceResetTime = "Transponder.PersistenceReset.Antenna.No2.PersistenceResetTime";
}  // namespace No2
namespace No3 {
const std::string PersistenceResetTime = "Transponder.PersistenceReset.Antenna.No3.PersistenceResetTime";
}  // namespace No3
namespace No4 {
const std::string PersistenceResetTime = "Transponder.PersistenceReset.Antenna.No4.PersistenceResetTime";
}  // namespace No4
}  // namespace Antenna
}  // namespace PersistenceReset
namespace HF {
namespace ICode1 {
namespace Anticollision {
const std::string MaximalTimeslots = "Transponder.HF.ICode1.Anticollision.MaximalTimeslots";
const std::string MinimalTimeslots = "Transponder.HF.ICode1.Anticollision.MinimalTimeslots";
const std::string Timeslots = "Transponder.HF.ICode1.Anticollision.Timeslots";
}  // namespace Anticollision
namespace LinkRate {
const std::string FastMode = "Transponder.HF.ICode1.LinkRate.FastMode";
}  // namespace LinkRate
namespace SelectionMask {
const std::string FamilyCode = "Transponder.HF.ICode1.SelectionMask.FamilyCode";
const std::string ApplicationIdentifier = "Transponder.HF.ICode1.SelectionMask.ApplicationIdentifier";
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string MemoryMapping = "Transponder.HF.ICode1.Miscellaneous.MemoryMapping";
const std::string EASLevel = "Transponder.HF.ICode1.Miscellaneous.EASLevel";
}  // namespace Miscellaneous
}  // namespace ICode1
namespace ISO_15693 {
namespace Anticollision {
const std::string NoOfTimeslots = "Transponder.HF.ISO_15693.Anticollision.NoOfTimeslots";
}  // namespace Anticollision
namespace LinkRate {
const std::string DataCoding = "Transponder.HF.ISO_15693.LinkRate.DataCoding";
const std::string DataRate = "Transponder.HF.ISO_15693.LinkRate.DataRate";
}  // namespace LinkRate
namespace SelectionMask {
const std::string Enable_AFI = "Transponder.HF.ISO_15693.SelectionMask.Enable_AFI";
const std::string AFI1 = "Transponder.HF.ISO_15693.SelectionMask.AFI1";
const std::string AFI2 = "Transponder.HF.ISO_15693.SelectionMask.AFI2";
const std::string AFI3 = "Transponder.HF.ISO_15693.SelectionMask.AFI3";
const std::string AFI4 = "Transponder.HF.ISO_15693.SelectionMask.AFI4";
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string WriteOption = "Transponder.HF.ISO_15693.Miscellaneous.WriteOption";
const std::string CommandBreak = "Transponder.HF.ISO_15693.Miscellaneous.CommandBreak";
const std::string Modulation = "Transponder.HF.ISO_15693.Miscellaneous.Modulation";
namespace ReadOption {
const std::string ReadMode = "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.ReadMode";
const std::string BlockSizeSelection = "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSizeSelection";
const std::string BlockSize = "Transponder.HF.ISO_15693.Miscellaneous.ReadOption.BlockSize";
}  // namespace ReadOption
}  // namespace Miscellaneous
}  // namespace ISO_15693
namespace ICodeUID_ICodeEPC {
namespace Anticollision {
const std::string MinimalTimeslots = "Transponder.HF.ICodeUID_ICodeEPC.Anticollision.MinimalTimeslots";
const std::string MaximalTimeslots = "Transponder.HF.ICodeUID_ICodeEPC.Anticollision.MaximalTimeslots";
}  // namespace Anticollision
namespace SelectionMask {
const std::string MaskLength = "Transponder.HF.ICodeUID_ICodeEPC.SelectionMask.MaskLength";
const std::string Mask = "Transponder.HF.ICodeUID_ICodeEPC.SelectionMask.Mask";
}  // namespace SelectionMask
}  // namespace ICodeUID_ICodeEPC
namespace EPC_Class1Gen2 {
namespace Anticollision {
const std::string Session = "Transponder.HF.EPC_Class1Gen2.Anticollision.Session";
}  // namespace Anticollision
}  // namespace EPC_Class1Gen2
namespace ISO_14443 {
namespace Bitrate {
const std::string Transmit = "Transponder.HF.ISO_14443.Bitrate.Transmit";
const std::string Receive = "Transponder.HF.ISO_14443.Bitrate.Receive";
}  // namespace Bitrate
namespace Part4 {
namespace Miscellaneous {
const std::string PowerLevelCheck = "Transponder.HF.ISO_14443.Part4.Miscellaneous.PowerLevelCheck";
const std::string ErrorRetry = "Transponder.HF.ISO_14443.Part4.Miscellaneous.ErrorRetry";
}  // namespace Miscellaneous
}  // namespace Part4
namespace TypeA {
const std::string OptionalInventoryInfo = "Transponder.HF.ISO_14443.TypeA.OptionalInventoryInfo";
const std::string UID_Order = "Transponder.HF.ISO_14443.TypeA.UID_Order";
}  // namespace TypeA
namespace TypeB {
namespace SelectionMask {
const std::string AFI = "Transponder.HF.ISO_14443.TypeB.SelectionMask.AFI";
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string BitrateSelect = "Transponder.HF.ISO_14443.TypeB.Miscellaneous.BitrateSelect";
}  // namespace Miscellaneous
}  // namespace TypeB
namespace Miscellaneous {
const std::string StartupTime = "Transponder.HF.ISO_14443.Miscellaneous.StartupTime";
}  // namespace Miscellaneous
}  // namespace ISO_14443
namespace ISO_18000_3M3 {
namespace SelectionMask {
namespace No1 {
const std::string Bank = "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.Bank";
const std::string MaskLength = "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.MaskLength";
const std::string FirstBit = "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.FirstBit";
const std::string Mask = "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.Mask";
const std::string Operation = "Transponder.HF.ISO_18000_3M3.SelectionMask.No1.Operation";
}  // namespace No1
}  // namespace SelectionMask
namespace Anticollision {
const std::string Session = "Transponder.HF.ISO_18000_3M3.Anticollision.Session";
}  // namespace Anticollision
}  // namespace ISO_18000_3M3
namespace CustomerCommandOptions {
namespace EM_Microelectronic {
const std::string StorageQuiet = "Transponder.HF.CustomerCommandOptions.EM_Microelectronic.StorageQuiet";
}  // namespace EM_Microelectronic
namespace Fujitsu {
const std::string FastInventory = "Transponder.HF.CustomerCommandOptions.Fujitsu.FastInventory";
const std::string FastCommands = "Transponder.HF.CustomerCommandOptions.Fujitsu.FastCommands";
}  // namespace Fujitsu
namespace Infineon {
const std::string ReadWrite_Commands = "Transponder.HF.CustomerCommandOptions.Infineon.ReadWrite_Commands";
}  // namespace Infineon
namespace NXP {
const std::string Disable = "Transponder.HF.CustomerCommandOptions.NXP.Disable";
const std::string FastReturnLink = "Transponder.HF.CustomerCommandOptions.NXP.FastReturnLink";
const std::string InventoryReadPage = "Transponder.HF.CustomerCommandOptions.NXP.InventoryReadPage";
const std::string InventoryReadBlock = "Transponder.HF.CustomerCommandOptions.NXP.InventoryReadBlock";
const std::string LongRangeCommand = "Transponder.HF.CustomerCommandOptions.NXP.LongRangeCommand";
}  // namespace NXP
namespace STMicroelectronics {
const std::string InitiateInventory = "Transponder.HF.CustomerCommandOptions.STMicroelectronics.InitiateInventory";
const std::string FastCommands = "Transponder.HF.CustomerCommandOptions.STMicroelectronics.FastCommands";
}  // namespace STMicroelectronics
namespace Texas_Instruments {
const std::string InventoryReadBlock = "Transponder.HF.CustomerCommandOptions.Texas_Instruments.InventoryReadBlock";
const std::string FastSID = "Transponder.HF.CustomerCommandOptions.Texas_Instruments.FastSID";
}  // namespace Texas_Instruments
}  // namespace CustomerCommandOptions
}  // namespace HF
namespace UHF {
namespace ISO_18000_6_B {
namespace LinkRate {
const std::string ReturnLinkBitrate = "Transponder.UHF.ISO_18000_6_B.LinkRate.ReturnLinkBitrate";
const std::string ForwardLinkModulation = "Transponder.UHF.ISO_18000_6_B.LinkRate.ForwardLinkModulation";
const std::string ForwardLinkBitrate = "Transponder.UHF.ISO_18000_6_B.LinkRate.ForwardLinkBitrate";
}  // namespace LinkRate
namespace SelectionMask {
const std::string MaskLength = "Transponder.UHF.ISO_18000_6_B.SelectionMask.MaskLength";
const std::string FirstByte = "Transponder.UHF.ISO_18000_6_B.SelectionMask.FirstByte";
const std::string Operation = "Transponder.UHF.ISO_18000_6_B.SelectionMask.Operation";
const std::string Mask = "Transponder.UHF.ISO_18000_6_B.SelectionMask.Mask";
}  // namespace SelectionMask
}  // namespace ISO_18000_6_B
namespace EPC_Class1Gen1 {
namespace LinkRate {
const std::string ReturnLinkBitrate = "Transponder.UHF.EPC_Class1Gen1.LinkRate.ReturnLinkBitrate";
const std::string UidLength = "Transponder.UHF.EPC_Class1Gen1.LinkRate.UidLength";
}  // namespace LinkRate
namespace SelectionMask {
const std::string MaskLength = "Transponder.UHF.EPC_Class1Gen1.SelectionMask.MaskLength";
const std::string FirstBit = "Transponder.UHF.EPC_Class1Gen1.SelectionMask.FirstBit";
const std::string Mask = "Transponder.UHF.EPC_Class1Gen1.SelectionMask.Mask";
}  // namespace SelectionMask
}  // namespace EPC_Class1Gen1
namespace EPC_Class1Gen2 {
namespace Anticollision {
const std::string AnticollisionStartValue = "Transponder.UHF.EPC_Class1Gen2.Anticollision.AnticollisionStartValue";
const std::string Session = "Transponder.UHF.EPC_Class1Gen2.Anticollision.Session";
}  // namespace Anticollision
namespace SelectionMask {
namespace No1 {
const std::string BankNo = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.BankNo";
const std::string MaskLength = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.MaskLength";
const std::string FirstBit = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.FirstBit";
const std::string Mask = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Mask";
const std::string Negation = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Negation";
const std::string Enable_EPCTruncation = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No1.Enable_EPCTruncation";
}  // namespace No1
namespace No2 {
const std::string BankNo = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.BankNo";
const std::string MaskLength = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.MaskLength";
const std::string FirstBit = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.FirstBit";
const std::string Mask = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Mask";
const std::string Negation = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Negation";
const std::string Logic = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Logic";
const std::string Enable_EPCTruncation = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No2.Enable_EPCTruncation";
}  // namespace No2
namespace No3 {
const std::string BankNo = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.BankNo";
const std::string MaskLength = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.MaskLength";
const std::string FirstBit = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.FirstBit";
const std::string Mask = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Mask";
const std::string Negation = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Negation";
const std::string Logic = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Logic";
const std::string Enable_EPCTruncation = "Transponder.UHF.EPC_Class1Gen2.SelectionMask.No3.Enable_EPCTruncation";
}  // namespace No3
}  // namespace SelectionMask
namespace Miscellaneous {
const std::string WriteOption = "Transponder.UHF.EPC_Class1Gen2.Miscellaneous.WriteOption";
const std::string TagAuthent = "Transponder.UHF.EPC_Class1Gen2.Miscellaneous.TagAuthent";
}  // namespace Miscellaneous
}  // namespace EPC_Class1Gen2
}  // namespace UHF
namespace Miscellaneous {
const std::string IdentifierInterpretationMode = "Transponder.Miscellaneous.IdentifierInterpretationMode";
const std::string TIDLength = "Transponder.Miscellaneous.TIDLength";
}  // namespace Miscellaneous
}  // namespace Transponder
namespace Barcode {
const std::string Aiming = "Barcode.Aiming";
const std::string Light = "Barcode.Light";
const std::string VideoReverse = "Barcode.VideoReverse";
const std::string ScanTime = "Barcode.ScanTime";
const std::string DisplayMode = "Barcode.DisplayMode";
const std::string MirroredImage = "Barcode.MirroredImage";
const std::string PicklistMode = "Barcode.PicklistMode";
const std::string TransmitCodeIDCharacter = "Barcode.TransmitCodeIDCharacter";
namespace Sensitivity {
const std::string Threshold = "Barcode.Sensitivity.Threshold";
}  // namespace Sensitivity
namespace Type1D {
const std::string Inverse = "Barcode.Type1D.Inverse";
namespace AIM_128 {
const std::string Enable = "Barcode.Type1D.AIM_128.Enable";
const std::string MinMessageLength = "Barcode.Type1D.AIM_128.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.AIM_128.MaxMessageLength";
}  // namespace AIM_128
namespace Codabar {
const std::string Enable = "Barcode.Type1D.Codabar.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Codabar.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Codabar.MaxMessageLength";
const std::string Letter = "Barcode.Type1D.Codabar.Letter";
const std::string TransmitCheckDigit = "Barcode.Type1D.Codabar.TransmitCheckDigit";
const std::string TransmitStartStopCharacters = "Barcode.Type1D.Codabar.TransmitStartStopCharacters";
const std::string StartStopCharacters = "Barcode.Type1D.Codabar.StartStopCharacters";
}  // namespace Codabar
namespace Code_11 {
const std::string Enable = "Barcode.Type1D.Code_11.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Code_11.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Code_11.MaxMessageLength";
const std::string TransmitCheckDigit = "Barcode.Type1D.Code_11.TransmitCheckDigit";
const std::string CheckDigitVerification = "Barcode.Type1D.Code_11.CheckDigitVerification";
}  // namespace Code_11
namespace Code_39 {
const std::string Enable = "Barcode.Type1D.Code_39.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Code_39.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Code_39.MaxMessageLength";
const std::string Length1 = "Barcode.Type1D.Code_39.Length1";
const std::string Length2 = "Barcode.Type1D.Code_39.Length2";
const std::string ASCIIDecode = "Barcode.Type1D.Code_39.ASCIIDecode";
const std::string CheckDigitVerification = "Barcode.Type1D.Code_39.CheckDigitVerification";
const std::string ConvertCode39ToCode32 = "Barcode.Type1D.Code_39.ConvertCode39ToCode32";
const std::string ReducedQuietZone = "Barcode.Type1D.Code_39.ReducedQuietZone";
const std::string TransmitCode32Prefix = "Barcode.Type1D.Code_39.TransmitCode32Prefix";
const std::string TransmitCheckDigit = "Barcode.Type1D.Code_39.TransmitCheckDigit";
const std::string TransmitStartStopCharacters = "Barcode.Type1D.Code_39.TransmitStartStopCharacters";
}  // namespace Code_39
namespace Code_93 {
const std::string Enable = "Barcode.Type1D.Code_93.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Code_93.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Code_93.MaxMessageLength";
const std::string Length1 = "Barcode.Type1D.Code_93.Length1";
const std::string Length2 = "Barcode.Type1D.Code_93.Length2";
const std::string TransmitCheckDigit = "Barcode.Type1D.Code_93.TransmitCheckDigit";
}  // namespace Code_93
namespace Code_128 {
const std::string Enable = "Barcode.Type1D.Code_128.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Code_128.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Code_128.MaxMessageLength";
const std::string Length1 = "Barcode.Type1D.Code_128.Length1";
const std::string Length2 = "Barcode.Type1D.Code_128.Length2";
const std::string ReducedQuietZone = "Barcode.Type1D.Code_128.ReducedQuietZone";
}  // namespace Code_128
namespace EAN_8 {
const std::string Enable = "Barcode.Type1D.EAN_8.Enable";
const std::string ExpandToEAN_13 = "Barcode.Type1D.EAN_8.ExpandToEAN_13";
const std::string AddOnCodeRequired = "Barcode.Type1D.EAN_8.AddOnCodeRequired";
const std::string Enable2BitsExpandCharacters = "Barcode.Type1D.EAN_8.Enable2BitsExpandCharacters";
const std::string Enable5BitsExpandCharacters = "Barcode.Type1D.EAN_8.Enable5BitsExpandCharacters";
const std::string TransmitCheckDigit = "Barcode.Type1D.EAN_8.TransmitCheckDigit";
}  // namespace EAN_8
namespace EAN_13 {
const std::string Enable = "Barcode.Type1D.EAN_13.Enable";
const std::string AddOnCodeRequired = "Barcode.Type1D.EAN_13.AddOnCodeRequired";
const std::string Enable2BitsAddendaCode = "Barcode.Type1D.EAN_13.Enable2BitsAddendaCode";
const std::string Enable5BitsAddendaCode = "Barcode.Type1D.EAN_13.Enable5BitsAddendaCode";
const std::string TransmitCheckDigit = "Barcode.Type1D.EAN_13.TransmitCheckDigit";
}  // namespace EAN_13
namespace GS1_128 {
const std::string Enable = "Barcode.Type1D.GS1_128.Enable";
}  // namespace GS1_128
namespace GS1_DataBar {
const std::string Enable = "Barcode.Type1D.GS1_DataBar.Enable";
const std::string TransmitApplicationID = "Barcode.Type1D.GS1_DataBar.TransmitApplicationID";
}  // namespace GS1_DataBar
namespace Industrial_25 {
const std::string Enable = "Barcode.Type1D.Industrial_25.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Industrial_25.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Industrial_25.MaxMessageLength";
const std::string TransmitCheckDigit = "Barcode.Type1D.Industrial_25.TransmitCheckDigit";
}  // namespace Industrial_25
namespace Interleaved_2of5 {
const std::string Enable = "Barcode.Type1D.Interleaved_2of5.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Interleaved_2of5.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Interleaved_2of5.MaxMessageLength";
const std::string Length1 = "Barcode.Type1D.Interleaved_2of5.Length1";
const std::string Length2 = "Barcode.Type1D.Interleaved_2of5.Length2";
const std::string CheckDigitVerification = "Barcode.Type1D.Interleaved_2of5.CheckDigitVerification";
const std::string ReducedQuietZone = "Barcode.Type1D.Interleaved_2of5.ReducedQuietZone";
const std::string TransmitCheckDigit = "Barcode.Type1D.Interleaved_2of5.TransmitCheckDigit";
const std::string TransmitCheckDigit_ITF_6 = "Barcode.Type1D.Interleaved_2of5.TransmitCheckDigit_ITF_6";
const std::string TransmitCheckDigit_ITF_14 = "Barcode.Type1D.Interleaved_2of5.TransmitCheckDigit_ITF_14";
}  // namespace Interleaved_2of5
namespace ISBN {
const std::string Enable = "Barcode.Type1D.ISBN.Enable";
const std::string AddOnCodeRequired = "Barcode.Type1D.ISBN.AddOnCodeRequired";
const std::string Enable2BitsAddendaCode = "Barcode.Type1D.ISBN.Enable2BitsAddendaCode";
const std::string Enable5BitsAddendaCode = "Barcode.Type1D.ISBN.Enable5BitsAddendaCode";
const std::string Format = "Barcode.Type1D.ISBN.Format";
}  // namespace ISBN
namespace ISBT_128 {
const std::string Enable = "Barcode.Type1D.ISBT_128.Enable";
}  // namespace ISBT_128
namespace ISSN {
const std::string Enable = "Barcode.Type1D.ISSN.Enable";
}  // namespace ISSN
namespace ITF_6 {
const std::string Enable = "Barcode.Type1D.ITF_6.Enable";
}  // namespace ITF_6
namespace ITF_14 {
const std::string Enable = "Barcode.Type1D.ITF_14.Enable";
}  // namespace ITF_14
namespace Matrix_25 {
const std::string Enable = "Barcode.Type1D.Matrix_25.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Matrix_25.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Matrix_25.MaxMessageLength";
const std::string TransmitCheckDigit = "Barcode.Type1D.Matrix_25.TransmitCheckDigit";
}  // namespace Matrix_25
namespace MSI_Plessey {
const std::string Enable = "Barcode.Type1D.MSI_Plessey.Enable";
const std::string MinMessageLength = "Barcode.Type1D.MSI_Plessey.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.MSI_Plessey.MaxMessageLength";
const std::string TransmitCheckDigit = "Barcode.Type1D.MSI_Plessey.TransmitCheckDigit";
const std::string CheckDigitVerification = "Barcode.Type1D.MSI_Plessey.CheckDigitVerification";
}  // namespace MSI_Plessey
namespace Plessey {
const std::string Enable = "Barcode.Type1D.Plessey.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Plessey.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Plessey.MaxMessageLength";
const std::string TransmitCheckDigit = "Barcode.Type1D.Plessey.TransmitCheckDigit";
}  // namespace Plessey
namespace Standard_25 {
const std::string Enable = "Barcode.Type1D.Standard_25.Enable";
const std::string MinMessageLength = "Barcode.Type1D.Standard_25.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.Standard_25.MaxMessageLength";
const std::string TransmitCheckDigit = "Barcode.Type1D.Standard_25.TransmitCheckDigit";
}  // namespace Standard_25
namespace UPC {
const std::string ReducedQuietZone = "Barcode.Type1D.UPC.ReducedQuietZone";
}  // namespace UPC
namespace UPC_A {
const std::string Enable = "Barcode.Type1D.UPC_A.Enable";
const std::string AddOnCodeRequired = "Barcode.Type1D.UPC_A.AddOnCodeRequired";
const std::string Enable2BitsAddendaCode = "Barcode.Type1D.UPC_A.Enable2BitsAddendaCode";
const std::string Enable5BitsAddendaCode = "Barcode.Type1D.UPC_A.Enable5BitsAddendaCode";
const std::string TransmitCheckDigit = "Barcode.Type1D.UPC_A.TransmitCheckDigit";
const std::string TransmitPrecursor = "Barcode.Type1D.UPC_A.TransmitPrecursor";
}  // namespace UPC_A
namespace UPC_E {
const std::string Enable = "Barcode.Type1D.UPC_E.Enable";
const std::string ExpandToUPC_A = "Barcode.Type1D.UPC_E.ExpandToUPC_A";
const std::string AddOnCodeRequired = "Barcode.Type1D.UPC_E.AddOnCodeRequired";
const std::string Enable2BitsAddendaCode = "Barcode.Type1D.UPC_E.Enable2BitsAddendaCode";
const std::string Enable5BitsAddendaCode = "Barcode.Type1D.UPC_E.Enable5BitsAddendaCode";
const std::string TransmitCheckDigit = "Barcode.Type1D.UPC_E.TransmitCheckDigit";
const std::string TransmitPrecursor = "Barcode.Type1D.UPC_E.TransmitPrecursor";
}  // namespace UPC_E
namespace UPC_E1 {
const std::string Enable = "Barcode.Type1D.UPC_E1.Enable";
const std::string TransmitCheckDigit = "Barcode.Type1D.UPC_E1.TransmitCheckDigit";
}  // namespace UPC_E1
namespace UCC_EAN_128 {
const std::string Enable = "Barcode.Type1D.UCC_EAN_128.Enable";
const std::string MinMessageLength = "Barcode.Type1D.UCC_EAN_128.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type1D.UCC_EAN_128.MaxMessageLength";
}  // namespace UCC_EAN_128
}  // namespace Type1D
namespace Type2D {
namespace Aztec {
const std::string Enable = "Barcode.Type2D.Aztec.Enable";
const std::string Inverse = "Barcode.Type2D.Aztec.Inverse";
}  // namespace Aztec
namespace DataMatrix {
const std::string Enable = "Barcode.Type2D.DataMatrix.Enable";
const std::string MinMessageLength = "Barcode.Type2D.DataMatrix.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type2D.DataMatrix.MaxMessageLength";
const std::string Inverse = "Barcode.Type2D.DataMatrix.Inverse";
const std::string DisableRectangularSymbols = "Barcode.Type2D.DataMatrix.DisableRectangularSymbols";
const std::string MirrorImages = "Barcode.Type2D.DataMatrix.MirrorImages";
const std::string SingleTwin = "Barcode.Type2D.DataMatrix.SingleTwin";
const std::string ForwardBackward = "Barcode.Type2D.DataMatrix.ForwardBackward";
const std::string EnableECIOutput = "Barcode.Type2D.DataMatrix.EnableECIOutput";
const std::string CharacterEncoding = "Barcode.Type2D.DataMatrix.CharacterEncoding";
}  // namespace DataMatrix
namespace PDF417 {
const std::string Enable = "Barcode.Type2D.PDF417.Enable";
const std::string MinMessageLength = "Barcode.Type2D.PDF417.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type2D.PDF417.MaxMessageLength";
const std::string SingleTwin = "Barcode.Type2D.PDF417.SingleTwin";
const std::string ForwardBackward = "Barcode.Type2D.PDF417.ForwardBackward";
const std::string EnableECIOutput = "Barcode.Type2D.PDF417.EnableECIOutput";
const std::string CharacterEncoding = "Barcode.Type2D.PDF417.CharacterEncoding";
}  // namespace PDF417
namespace QR_Code {
const std::string Enable = "Barcode.Type2D.QR_Code.Enable";
const std::string MinMessageLength = "Barcode.Type2D.QR_Code.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type2D.QR_Code.MaxMessageLength";
const std::string SingleTwin = "Barcode.Type2D.QR_Code.SingleTwin";
const std::string ForwardBackward = "Barcode.Type2D.QR_Code.ForwardBackward";
const std::string EnableECIOutput = "Barcode.Type2D.QR_Code.EnableECIOutput";
const std::string CharacterEncoding = "Barcode.Type2D.QR_Code.CharacterEncoding";
}  // namespace QR_Code
namespace DotCode {
const std::string Enable = "Barcode.Type2D.DotCode.Enable";
const std::string Inverse = "Barcode.Type2D.DotCode.Inverse";
const std::string Mirrored = "Barcode.Type2D.DotCode.Mirrored";
const std::string Prioritize = "Barcode.Type2D.DotCode.Prioritize";
}  // namespace DotCode
namespace Chinese_Sensible_Code {
const std::string Enable = "Barcode.Type2D.Chinese_Sensible_Code.Enable";
const std::string MinMessageLength = "Barcode.Type2D.Chinese_Sensible_Code.MinMessageLength";
const std::string MaxMessageLength = "Barcode.Type2D.Chinese_Sensible_Code.MaxMessageLength";
const std::string SingleTwin = "Barcode.Type2D.Chinese_Sensible_Code.SingleTwin";
const std::string ForwardBackward = "Barcode.Type2D.Chinese_Sensible_Code.ForwardBackward";
}  // namespace Chinese_Sensible_Code
}  // namespace Type2D
}  // namespace Barcode
namespace DigitalIO {
namespace Button {
namespace Trigger {
const std::string Enable_UnlockTrigger = "DigitalIO.Button.Trigger.Enable_UnlockTrigger";
const std::string Function = "DigitalIO.Button.Trigger.Function";
const std::string TransferStringLength = "DigitalIO.Button.Trigger.TransferStringLength";
const std::string TransferString = "DigitalIO.Button.Trigger.TransferString";
}  // namespace Trigger
namespace Left {
const std::string Enable_PowerOff = "DigitalIO.Button.Left.Enable_PowerOff";
const std::string Function = "DigitalIO.Button.Left.Function";
const std::string TransferStringLength = "DigitalIO.Button.Left.TransferStringLength";
const std::string TransferString = "DigitalIO.Button.Left.TransferString";
}  // namespace Left
namespace Right {
const std::string Enable_PowerOff = "DigitalIO.Button.Right.Enable_PowerOff";
const std::string Function = "DigitalIO.Button.Right.Function";
const std::string TransferStringLength = "DigitalIO.Button.Right.TransferStringLength";
const std::string TransferString = "DigitalIO.Button.Right.TransferString";
}  // namespace Right
namespace Key1 {
const std::string Function = "DigitalIO.Button.Key1.Function";
}  // namespace Key1
namespace Key2 {
const std::string Function = "DigitalIO.Button.Key2.Function";
}  // namespace Key2
namespace Key3 {
const std::string Function = "DigitalIO.Button.Key3.Function";
}  // namespace Key3
}  // namespace Button
namespace Input {
namespace No1 {
const std::string Mode = "DigitalIO.Input.No1.Mode";
}  // namespace No1
namespace No2 {
const std::string Mode = "DigitalIO.Input.No2.Mode";
}  // namespace No2
namespace No3 {
const std::string Mode = "DigitalIO.Input.No3.Mode";
}  // namespace No3
namespace No4 {
const std::string Mode = "DigitalIO.Input.No4.Mode";
}  // namespace No4
namespace No5 {
const std::string Mode = "DigitalIO.Input.No5.Mode";
}  // namespace No5
}  // namespace Input
namespace Output {
const std::string OfflineDelay = "DigitalIO.Output.OfflineDelay";
const std::string TagDetectActiveTime = "DigitalIO.Output.TagDetectActiveTime";
namespace No1 {
const std::string IdleMode = "DigitalIO.Output.No1.IdleMode";
const std::string IdleFlashMode = "DigitalIO.Output.No1.IdleFlashMode";
const std::string SettlingTime = "DigitalIO.Output.No1.SettlingTime";
const std::string OnlineState = "DigitalIO.Output.No1.OnlineState";
const std::string OfflineState = "DigitalIO.Output.No1.OfflineState";
const std::string TagDetectState = "DigitalIO.Output.No1.TagDetectState";
const std::string ActiveState = "DigitalIO.Output.No1.ActiveState";
namespace ReadEventActivation {
const std::string AntennaNo = "DigitalIO.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
namespace AccessMode {
const std::string AccessActiveTime = "DigitalIO.Output.No1.AccessMode.AccessActiveTime";
}  // namespace AccessMode
}  // namespace No1
namespace No2 {
const std::string IdleMode = "DigitalIO.Output.No2.IdleMode";
const std::string IdleFlashMode = "DigitalIO.Output.No2.IdleFlashMode";
const std::string SettlingTime = "DigitalIO.Output.No2.SettlingTime";
const std::string OnlineState = "DigitalIO.Output.No2.OnlineState";
const std::string OfflineState = "DigitalIO.Output.No2.OfflineState";
const std::string TagDetectState = "DigitalIO.Output.No2.TagDetectState";
const std::string ActiveState = "DigitalIO.Output.No2.ActiveState";
namespace ReadEventActivation {
const std::string AntennaNo = "DigitalIO.Output.No2.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
namespace AccessMode {
const std::string AccessActiveTime = "DigitalIO.Output.No2.AccessMode.AccessActiveTime";
}  // namespace AccessMode
}  // namespace No2
namespace No3 {
const std::string OnlineState = "DigitalIO.Output.No3.OnlineState";
const std::string OfflineState = "DigitalIO.Output.No3.OfflineState";
const std::string TagDetectState = "DigitalIO.Output.No3.TagDetectState";
}  // namespace No3
}  // namespace Output
namespace Relay {
namespace No1 {
const std::string IdleMode = "DigitalIO.Relay.No1.IdleMode";
const std::string OfflineState = "DigitalIO.Relay.No1.OfflineState";
const std::string OnlineState = "DigitalIO.Relay.No1.OnlineState";
const std::string TagDetectState = "DigitalIO.Relay.No1.TagDetectState";
const std::string IdleFlashMode = "DigitalIO.Relay.No1.IdleFlashMode";
const std::string SettlingTime = "DigitalIO.Relay.No1.SettlingTime";
const std::string ActiveState = "DigitalIO.Relay.No1.ActiveState";
namespace ReadEventActivation {
const std::string AntennaNo = "DigitalIO.Relay.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
namespace AccessMode {
const std::string AccessActiveTime = "DigitalIO.Relay.No1.AccessMode.AccessActiveTime";
}  // namespace AccessMode
}  // namespace No1
namespace No2 {
const std::string IdleMode = "DigitalIO.Relay.No2.IdleMode";
const std::string IdleFlashMode = "DigitalIO.Relay.No2.IdleFlashMode";
const std::string SettlingTime = "DigitalIO.Relay.No2.SettlingTime";
const std::string ActiveState = "DigitalIO.Relay.No2.ActiveState";
namespace ReadEventActivation {
const std::string AntennaNo = "DigitalIO.Relay.No2.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
const std::string IdleMode = "DigitalIO.Relay.No3.IdleMode";
const std::string IdleFlashMode = "DigitalIO.Relay.No3.IdleFlashMode";
const std::string SettlingTime = "DigitalIO.Relay.No3.SettlingTime";
const std::string ActiveState = "DigitalIO.Relay.No3.ActiveState";
namespace ReadEventActivation {
const std::string AntennaNo = "DigitalIO.Relay.No3.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No3
namespace No4 {
const std::string IdleMode = "DigitalIO.Relay.No4.IdleMode";
const std::string IdleFlashMode = "DigitalIO.Relay.No4.IdleFlashMode";
const std::string SettlingTime = "DigitalIO.Relay.No4.SettlingTime";
namespace ReadEventActivation {
const std::string AntennaNo = "DigitalIO.Relay.No4.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No4
}  // namespace Relay
namespace Signaler {
const std::string OfflineDelay = "DigitalIO.Signaler.OfflineDelay";
const std::string Enable_StartupSignal = "DigitalIO.Signaler.Enable_StartupSignal";
const std::string TagDetectActiveTime = "DigitalIO.Signaler.TagDetectActiveTime";
const std::string AlarmTimeout = "DigitalIO.Signaler.AlarmTimeout";
namespace EventSource {
const std::string OfflineDetect = "DigitalIO.Signaler.EventSource.OfflineDetect";
const std::string TagDetect = "DigitalIO.Signaler.EventSource.TagDetect";
const std::string StartupSignal = "DigitalIO.Signaler.EventSource.StartupSignal";
const std::string Input1 = "DigitalIO.Signaler.EventSource.Input1";
const std::string Input2 = "DigitalIO.Signaler.EventSource.Input2";
const std::string Input3 = "DigitalIO.Signaler.EventSource.Input3";
}  // namespace EventSource
namespace Buzzer {
const std::string IdleState = "DigitalIO.Signaler.Buzzer.IdleState";
const std::string ActiveState = "DigitalIO.Signaler.Buzzer.ActiveState";
const std::string OfflineState = "DigitalIO.Signaler.Buzzer.OfflineState";
const std::string OnlineState = "DigitalIO.Signaler.Buzzer.OnlineState";
const std::string TagDetectState = "DigitalIO.Signaler.Buzzer.TagDetectState";
const std::string IdleFlashFrequency = "DigitalIO.Signaler.Buzzer.IdleFlashFrequency";
const std::string ActiveFlashFrequency = "DigitalIO.Signaler.Buzzer.ActiveFlashFrequency";
const std::string InputFlashFrequency = "DigitalIO.Signaler.Buzzer.InputFlashFrequency";
const std::string OfflineFlashFrequency = "DigitalIO.Signaler.Buzzer.OfflineFlashFrequency";
const std::string ActivationTime = "DigitalIO.Signaler.Buzzer.ActivationTime";
const std::string ActivationSources = "DigitalIO.Signaler.Buzzer.ActivationSources";
const std::string Volume = "DigitalIO.Signaler.Buzzer.Volume";
namespace AccessMode {
const std::string AccessState = "DigitalIO.Signaler.Buzzer.AccessMode.AccessState";
const std::string AccessDeniedState = "DigitalIO.Signaler.Buzzer.AccessMode.AccessDeniedState";
const std::string AccessActiveTime = "DigitalIO.Signaler.Buzzer.AccessMode.AccessActiveTime";
const std::string AccessDeniedActiveTime = "DigitalIO.Signaler.Buzzer.AccessMode.AccessDeniedActiveTime";
const std::string AlarmState = "DigitalIO.Signaler.Buzzer.AccessMode.AlarmState";
}  // namespace AccessMode
}  // namespace Buzzer
namespace Vibrator {
const std::string ActiveState = "DigitalIO.Signaler.Vibrator.ActiveState";
const std::string ActiveFlashFrequency = "DigitalIO.Signaler.Vibrator.ActiveFlashFrequency";
const std::string ActivationTime = "DigitalIO.Signaler.Vibrator.ActivationTime";
const std::string ActivationSources = "DigitalIO.Signaler.Vibrator.ActivationSources";
}  // namespace Vibrator
namespace LED {
const std::string Mode = "DigitalIO.Signaler.LED.Mode";
namespace Blue {
const std::string IdleState = "DigitalIO.Signaler.LED.Blue.IdleState";
const std::string ActiveState = "DigitalIO.Signaler.LED.Blue.ActiveState";
const std::string OfflineState = "DigitalIO.Signaler.LED.Blue.OfflineState";
const std::string OnlineState = "DigitalIO.Signaler.LED.Blue.OnlineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.Blue.TagDetectState";
const std::string IdleFlashFrequency = "DigitalIO.Signaler.LED.Blue.IdleFlashFrequency";
const std::string ActivationTime = "DigitalIO.Signaler.LED.Blue.ActivationTime";
const std::string ActiveFlashFrequency = "DigitalIO.Signaler.LED.Blue.ActiveFlashFrequency";
namespace AccessMode {
const std::string AccessState = "DigitalIO.Signaler.LED.Blue.AccessMode.AccessState";
const std::string AccessDeniedState = "DigitalIO.Signaler.LED.Blue.AccessMode.AccessDeniedState";
const std::string AccessActiveTime = "DigitalIO.Signaler.LED.Blue.AccessMode.AccessActiveTime";
const std::string AccessDeniedActiveTime = "DigitalIO.Signaler.LED.Blue.AccessMode.AccessDeniedActiveTime";
const std::string AlarmState = "DigitalIO.Signaler.LED.Blue.AccessMode.AlarmState";
}  // namespace AccessMode
}  // namespace Blue
namespace Green {
const std::string IdleState = "DigitalIO.Signaler.LED.Green.IdleState";
const std::string ActiveState = "DigitalIO.Signaler.LED.Green.ActiveState";
const std::string OfflineState = "DigitalIO.Signaler.LED.Green.OfflineState";
const std::string OnlineState = "DigitalIO.Signaler.LED.Green.OnlineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.Green.TagDetectState";
const std::string IdleFlashFrequency = "DigitalIO.Signaler.LED.Green.IdleFlashFrequency";
const std::string ActiveFlashFrequency = "DigitalIO.Signaler.LED.Green.ActiveFlashFrequency";
const std::string InputFlashFrequency = "DigitalIO.Signaler.LED.Green.InputFlashFrequency";
const std::string OfflineFlashFrequency = "DigitalIO.Signaler.LED.Green.OfflineFlashFrequency";
const std::string ActivationTime = "DigitalIO.Signaler.LED.Green.ActivationTime";
namespace AccessMode {
const std::string AccessState = "DigitalIO.Signaler.LED.Green.AccessMode.AccessState";
const std::string AccessDeniedState = "DigitalIO.Signaler.LED.Green.AccessMode.AccessDeniedState";
const std::string AccessActiveTime = "DigitalIO.Signaler.LED.Green.AccessMode.AccessActiveTime";
const std::string AccessDeniedActiveTime = "DigitalIO.Signaler.LED.Green.AccessMode.AccessDeniedActiveTime";
const std::string AlarmState = "DigitalIO.Signaler.LED.Green.AccessMode.AlarmState";
}  // namespace AccessMode
}  // namespace Green
namespace Yellow {
const std::string OfflineState = "DigitalIO.Signaler.LED.Yellow.OfflineState";
const std::string OnlineState = "DigitalIO.Signaler.LED.Yellow.OnlineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.Yellow.TagDetectState";
const std::string InputEventActivation = "DigitalIO.Signaler.LED.Yellow.InputEventActivation";
const std::string OutputEventActivation = "DigitalIO.Signaler.LED.Yellow.OutputEventActivation";
const std::string Time = "DigitalIO.Signaler.LED.Yellow.Time";
}  // namespace Yellow
namespace Red {
const std::string IdleState = "DigitalIO.Signaler.LED.Red.IdleState";
const std::string ActiveState = "DigitalIO.Signaler.LED.Red.ActiveState";
const std::string OfflineState = "DigitalIO.Signaler.LED.Red.OfflineState";
const std::string OnlineState = "DigitalIO.Signaler.LED.Red.OnlineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.Red.TagDetectState";
const std::string IdleFlashFrequency = "DigitalIO.Signaler.LED.Red.IdleFlashFrequency";
const std::string ActiveFlashFrequency = "DigitalIO.Signaler.LED.Red.ActiveFlashFrequency";
const std::string InputFlashFrequency = "DigitalIO.Signaler.LED.Red.InputFlashFrequency";
const std::string OfflineFlashFrequency = "DigitalIO.Signaler.LED.Red.OfflineFlashFrequency";
const std::string ActivationTime = "DigitalIO.Signaler.LED.Red.ActivationTime";
namespace AccessMode {
const std::string AccessState = "DigitalIO.Signaler.LED.Red.AccessMode.AccessState";
const std::string AccessDeniedState = "DigitalIO.Signaler.LED.Red.AccessMode.AccessDeniedState";
const std::string AccessActiveTime = "DigitalIO.Signaler.LED.Red.AccessMode.AccessActiveTime";
const std::string AccessDeniedActiveTime = "DigitalIO.Signaler.LED.Red.AccessMode.AccessDeniedActiveTime";
const std::string AlarmState = "DigitalIO.Signaler.LED.Red.AccessMode.AlarmState";
}  // namespace AccessMode
}  // namespace Red
namespace No1 {
const std::string OnlineState = "DigitalIO.Signaler.LED.No1.OnlineState";
const std::string OfflineState = "DigitalIO.Signaler.LED.No1.OfflineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.No1.TagDetectState";
}  // namespace No1
namespace No2 {
const std::string OnlineState = "DigitalIO.Signaler.LED.No2.OnlineState";
const std::string OfflineState = "DigitalIO.Signaler.LED.No2.OfflineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.No2.TagDetectState";
}  // namespace No2
namespace No3 {
const std::string OnlineState = "DigitalIO.Signaler.LED.No3.OnlineState";
const std::string OfflineState = "DigitalIO.Signaler.LED.No3.OfflineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.No3.TagDetectState";
}  // namespace No3
namespace No4 {
const std::string OnlineState = "DigitalIO.Signaler.LED.No4.OnlineState";
const std::string OfflineState = "DigitalIO.Signaler.LED.No4.OfflineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.No4.TagDetectState";
}  // namespace No4
namespace No5 {
const std::string OnlineState = "DigitalIO.Signaler.LED.No5.OnlineState";
const std::string OfflineState = "DigitalIO.Signaler.LED.No5.OfflineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.No5.TagDetectState";
}  // namespace No5
namespace No6 {
const std::string OnlineState = "DigitalIO.Signaler.LED.No6.OnlineState";
const std::string OfflineState = "DigitalIO.Signaler.LED.No6.OfflineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.No6.TagDetectState";
}  // namespace No6
namespace No7 {
const std::string OnlineState = "DigitalIO.Signaler.LED.No7.OnlineState";
const std::string OfflineState = "DigitalIO.Signaler.LED.No7.OfflineState";
const std::string TagDetectState = "DigitalIO.Signaler.LED.No7.TagDetectState";
}  // namespace No7
}  // namespace LED
namespace TrafficLight {
const std::string Mode = "DigitalIO.Signaler.TrafficLight.Mode";
const std::string IdleState = "DigitalIO.Signaler.TrafficLight.IdleState";
const std::string TagDetectState = "DigitalIO.Signaler.TrafficLight.TagDetectState";
const std::string ActiveFlash = "DigitalIO.Signaler.TrafficLight.ActiveFlash";
const std::string AccessState = "DigitalIO.Signaler.TrafficLight.AccessState";
const std::string AccessDeniedState = "DigitalIO.Signaler.TrafficLight.AccessDeniedState";
const std::string AccessFlash = "DigitalIO.Signaler.TrafficLight.AccessFlash";
const std::string AccessDeniedFlash = "DigitalIO.Signaler.TrafficLight.AccessDeniedFlash";
const std::string ActivationTime = "DigitalIO.Signaler.TrafficLight.ActivationTime";
namespace ReadEventActivation {
const std::string AntennaNo = "DigitalIO.Signaler.TrafficLight.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace TrafficLight
}  // namespace Signaler
namespace Miscellaneous {
const std::string AFIAssignment = "DigitalIO.Miscellaneous.AFIAssignment";
const std::string Enable_SFDIO = "DigitalIO.Miscellaneous.Enable_SFDIO";
const std::string Enable_SFDMUX = "DigitalIO.Miscellaneous.Enable_SFDMUX";
}  // namespace Miscellaneous
}  // namespace DigitalIO
namespace PowerManagement {
const std::string Mode = "PowerManagement.Mode";
const std::string WakeUpPulse = "PowerManagement.WakeUpPulse";
const std::string PowerOnTime = "PowerManagement.PowerOnTime";
const std::string AutoPowerOff = "PowerManagement.AutoPowerOff";
const std::string RFOnMode = "PowerManagement.RFOnMode";
const std::string RFOnTime_Min = "PowerManagement.RFOnTime_Min";
const std::string RFOnTime_Max = "PowerManagement.RFOnTime_Max";
const std::string RfOffTime = "PowerManagement.RfOffTime";
}  // namespace PowerManagement
namespace Clock {
namespace NetworkTimeProtocol {
const std::string Mode = "Clock.NetworkTimeProtocol.Mode";
const std::string TriggerTime = "Clock.NetworkTimeProtocol.TriggerTime";
namespace IPv4 {
const std::string IPAddress = "Clock.NetworkTimeProtocol.IPv4.IPAddress";
}  // namespace IPv4
}  // namespace NetworkTimeProtocol
}  // namespace Clock
namespace PeripheralDevice {
namespace GatePeopleCounter {
const std::string DirectionMode = "PeripheralDevice.GatePeopleCounter.DirectionMode";
const std::string DetectionMode = "PeripheralDevice.GatePeopleCounter.DetectionMode";
const std::string AntennaType = "PeripheralDevice.GatePeopleCounter.AntennaType";
namespace TriggerFilter {
const std::string TimeLimit_BeforeTagDetection =
    "PeripheralDevice.GatePeopleCounter.TriggerFilter.TimeLimit_BeforeTagDetection";
const std::string TimeLimit_AfterTagDetection =
    "PeripheralDevice.GatePeopleCounter.TriggerFilter.TimeLimit_AfterTagDetection";
}  // namespace TriggerFilter
namespace Mode {
const std::string EnableGPC = "PeripheralDevice.GatePeopleCounter.Mode.EnableGPC";
const std::string EnableIO = "PeripheralDevice.GatePeopleCounter.Mode.EnableIO";
const std::string EnableNotifyCounter = "PeripheralDevice.GatePeopleCounter.Mode.EnableNotifyCounter";
}  // namespace Mode
namespace BusAddr1 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr1.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr1.Output.No2.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr1.Output.No3.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr1
namespace BusAddr2 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr2.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr2.Output.No2.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr2.Output.No3.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr2
namespace BusAddr3 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr3.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr3.Output.No2.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.GatePeopleCounter.BusAddr3.Output.No3.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr3
}  // namespace GatePeopleCounter
namespace LedController {
const std::string AlarmColor = "PeripheralDevice.LedController.AlarmColor";
namespace BusAddr11 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.LedController.BusAddr11.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr11
namespace BusAddr12 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.LedController.BusAddr12.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr12
namespace BusAddr13 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.LedController.BusAddr13.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr13
namespace BusAddr14 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.LedController.BusAddr14.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr14
namespace BusAddr15 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.LedController.BusAddr15.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr15
namespace BusAddr16 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.LedController.BusAddr16.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr16
namespace BusAddr17 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
const std::string AntennaNo = "PeripheralDevice.LedController.BusAddr17.Output.No1.ReadEventActivation.AntennaNo";
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr17
}  // namespace LedController
namespace Output {
const std::string SettlingMode = "PeripheralDevice.Output.SettlingMode";
const std::string SettlingTime = "PeripheralDevice.Output.SettlingTime";
}  // namespace Output
}  // namespace PeripheralDevice
namespace SystemTools {
namespace Linux {
const std::string Telnet = "SystemTools.Linux.Telnet";
const std::string ssh = "SystemTools.Linux.ssh";
const std::string WebServer = "SystemTools.Linux.WebServer";
const std::string FTPServer = "SystemTools.Linux.FTPServer";
}  // namespace Linux
}  // namespace SystemTools
}  // namespace NLDM_ParameterNames
