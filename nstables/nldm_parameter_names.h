// Generated data; do not edit by hand.
#pragma once

#include <string>

namespace NLDM_ParameterNames {
namespace Device {
extern const std::string& ConfigLayoutID;
extern const std::string& ConfigCustomLayoutID;
extern const std::string& ConfigVersion;
namespace Identifier {
extern const std::string& ScannerID;
extern const std::string& ReaderID;
extern const std::string& CustomerParameter;
}  // namespace Identifier
}  // namespace Device
namespace AccessProtection {
extern const std::string& Password;
extern const std::string& Lock_CFG0;
extern const std::string& Lock_CFG1;
extern const std::string& Lock_CFG2;
extern const std::string& Lock_CFG3;
extern const std::string& Lock_CFG4;
extern const std::string& Lock_CFG5;
extern const std::string& Lock_CFG6;
extern const std::string& Lock_CFG7;
extern const std::string& Lock_CFG8;
extern const std::string& Lock_CFG9;
extern const std::string& Lock_CFG10;
extern const std::string& Lock_CFG11;
extern const std::string& Lock_CFG12;
extern const std::string& Lock_CFG13;
extern const std::string& Lock_CFG14;
extern const std::string& Lock_CFG15;
extern const std::string& Lock_CFG16;
extern const std::string& Lock_CFG17;
extern const std::string& Lock_CFG18;
extern const std::string& Lock_CFG19;
extern const std::string& Lock_CFG20;
extern const std::string& Lock_CFG21;
extern const std::string& Lock_CFG36;
extern const std::string& Lock_CFG37;
extern const std::string& Lock_CFG38;
extern const std::string& Lock_CFG39;
extern const std::string& Lock_CFG48;
extern const std::string& Lock_CFG63;
extern const std::string& Lock_CFG22_29;
extern const std::string& Lock_CFG30_35;
extern const std::string& Lock_CFG30_39;
extern const std::string& Lock_CFG40_49;
extern const std::string& Lock_CFG50_59;
extern const std::string& Lock_CFG60_62;
extern const std::string& Lock_CFG64_86;
extern const std::string& CryptoMode;
extern const std::string& Categories;
}  // namespace AccessProtection
namespace HostInterface {
extern const std::string& Interfaces;
extern const std::string& Enable_RS232;
extern const std::string& Enable_RS4xx;
extern const std::string& Enable_LAN;
extern const std::string& Enable_WLAN;
extern const std::string& Enable_USB;
extern const std::string& Enable_Discovery;
namespace Serial {
extern const std::string& BusAddress;
extern const std::string& Baudrate;
extern const std::string& Frame;
extern const std::string& Parity;
extern const std::string& Databits;
extern const std::string& Stopbits;
extern const std::string& ProtocolStartSynchronizationTime;
extern const std::string& FlashloaderBaudrate;
namespace RS4xx {
extern const std::string& Enable_TerminationResistors;
}  // namespace RS4xx
}  // namespace Serial
namespace USB {
extern const std::string& Enable_UniformDeviceID;
namespace HID {
extern const std::string& KeyStroke_Delay;
}  // namespace HID
}  // namespace USB
namespace LAN {
extern const std::string& PortNumber;
namespace Hostname {
extern const std::string& Enable;
extern const std::string& Length;
extern const std::string& Name;
}  // namespace Hostname
namespace Keepalive {
extern const std::string& Enable;
extern const std::string& RetransmissionCount;
extern const std::string& IdleTime;
extern const std::string& IntervalTime;
}  // namespace Keepalive
namespace Discovery {
extern const std::string& Services;
extern const std::string& Enable_NLUDP;
}  // namespace Discovery
namespace LocalHost {
extern const std::string& PortNumber;
}  // namespace LocalHost
namespace IPv4 {
extern const std::string& Enable_IPv4;
extern const std::string& IPAddress;
extern const std::string& PortNumber;
extern const std::string& SubnetMask;
extern const std::string& GatewayAddress;
extern const std::string& DNS1;
extern const std::string& DNS2;
extern const std::string& Enable_DHCP;
extern const std::string& Speed;
extern const std::string& TCP_UserTimeout;
namespace Remote {
extern const std::string& IPAddress;
extern const std::string& PortNumber;
extern const std::string& ConnectionHoldTime;
}  // namespace Remote
}  // namespace IPv4
namespace IPv6 {
extern const std::string& Enable_IPv6;
}  // namespace IPv6
namespace Autonegotiation {
extern const std::string& Disable;
extern const std::string& Duplex;
extern const std::string& Speed;
}  // namespace Autonegotiation
}  // namespace LAN
namespace WLAN {
extern const std::string& PortNumber;
extern const std::string& NetworkType;
extern const std::string& AdHocChannel;
extern const std::string& FrequencyBand;
extern const std::string& Region;
namespace Hostname {
extern const std::string& Enable;
extern const std::string& Length;
extern const std::string& Name;
}  // namespace Hostname
namespace Keepalive {
extern const std::string& Enable;
extern const std::string& RetransmissionCount;
extern const std::string& IdleTime;
extern const std::string& IntervalTime;
}  // namespace Keepalive
namespace AccessPoint {
extern const std::string& Channel;
extern const std::string& SecurityMode;
extern const std::string& Enable_HTTPServer;
}  // namespace AccessPoint
namespace Security {
extern const std::string& AuthenticationType;
extern const std::string& EncryptionType;
namespace ServiceSetIdentifier {
extern const std::string& Enable;
extern const std::string& Length;
extern const std::string& SSID;
}  // namespace ServiceSetIdentifier
namespace WEP {
extern const std::string& KeyLength;
extern const std::string& Key;
}  // namespace WEP
namespace WPA {
extern const std::string& KeyLength;
extern const std::string& Key;
}  // namespace WPA
namespace WPA2 {
extern const std::string& KeyLength;
extern const std::string& Key;
}  // namespace WPA2
namespace EAP {
extern const std::string& Method;
extern const std::string& InnerMethod;
extern const std::string& UserID;
extern const std::string& UserPassword;
extern const std::string& Enable_OKC;
}  // namespace EAP
}  // namespace Security
namespace IPv4 {
extern const std::string& Enable_IPv4;
extern const std::string& IPAddress;
extern const std::string& PortNumber;
extern const std::string& SubnetMask;
extern const std::string& GatewayAddress;
extern const std::string& DNS1;
extern const std::string& DNS2;
extern const std::string& Enable_DHCP;
extern const std::string& TCP_UserTimeout;
namespace Remote {
extern const std::string& IPAddress;
extern const std::string& PortNumber;
extern const std::string& ConnectionHoldTime;
extern const std::string& Hostname;
}  // namespace Remote
}  // namespace IPv4
}  // namespace WLAN
namespace Bluetooth {
extern const std::string& DestinationAddress;
extern const std::string& DeviceName;
extern const std::string& NameSuffix;
extern const std::string& Key;
extern const std::string& PIN;
extern const std::string& PowerOnTime;
namespace HID {
extern const std::string& KeyStrokeDelay;
extern const std::string& AutoReconnect;
}  // namespace HID
namespace Classic {
extern const std::string& MasterMode;
extern const std::string& PairingMode;
extern const std::string& PIN;
extern const std::string& DeviceName;
namespace HID {
extern const std::string& KeyStrokeDelay;
extern const std::string& AutoReconnect;
}  // namespace HID
}  // namespace Classic
namespace LowEnergy {
extern const std::string& Services;
extern const std::string& Security;
extern const std::string& TxPower;
extern const std::string& LocalShortName;
}  // namespace LowEnergy
}  // namespace Bluetooth
namespace DataClock {
extern const std::string& Format;
namespace Wiegand {
extern const std::string& Delay;
extern const std::string& PulseWidth;
extern const std::string& PulseInterval;
}  // namespace Wiegand
}  // namespace DataClock
namespace MultiDropBus {
extern const std::string& DeviceAddress;
extern const std::string& TerminalID;
}  // namespace MultiDropBus
namespace IrDA {
namespace AccessPassword {
extern const std::string& Enable;
extern const std::string& Password;
}  // namespace AccessPassword
}  // namespace IrDA
namespace Miscellaneous {
extern const std::string& ProtocolSelection;
}  // namespace Miscellaneous
}  // namespace HostInterface
namespace OperatingMode {
extern const std::string& Mode;
extern const std::string& EMVco;
extern const std::string& EMV;
extern const std::string& PowerOnMode;
namespace HostMode {
extern const std::string& InventoryAbortCondition;
namespace Filter {
extern const std::string& ResponseMode;
}  // namespace Filter
}  // namespace HostMode
namespace AutoReadModes {
namespace Trigger {
extern const std::string& Enable;
extern const std::string& Mode;
extern const std::string& Condition;
extern const std::string& Enable_UnlimitTransponderValidTime;
namespace Source {
namespace Input {
namespace No1 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No1
namespace No2 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No2
namespace No3 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No3
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace DataSelector {
extern const std::string& Selector;
extern const std::string& Date;
extern const std::string& Time;
extern const std::string& IDD;
extern const std::string& DataTidMem;
extern const std::string& DataEpcMem;
extern const std::string& DataUserMem;
extern const std::string& AFI;
extern const std::string& AntennaNo;
extern const std::string& InputEvents;
extern const std::string& Direction;
extern const std::string& EAS;
extern const std::string& MuxCycle;
extern const std::string& ReaderID;
namespace Mode {
extern const std::string& ReadCompleteTidBank;
extern const std::string& ReadCompleteEpcBank;
extern const std::string& ReadCompleteUserBank;
extern const std::string& EAS_Alarm;
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
extern const std::string& Engine;
namespace TidBank {
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
}  // namespace TidBank
namespace EpcBank {
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
}  // namespace EpcBank
namespace UserBank {
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
}  // namespace UserBank
}  // namespace DataSource
namespace DataBuffer {
extern const std::string& BatchMode;
}  // namespace DataBuffer
namespace Filter {
extern const std::string& TransponderValidTime;
extern const std::string& Enable_Input1Event;
extern const std::string& Enable_Input2Event;
extern const std::string& Enable_Input3Event;
extern const std::string& Enable_TriggerEvent;
extern const std::string& Enable_TimeoutEvent;
}  // namespace Filter
}  // namespace AutoReadModes
namespace BufferedReadMode {
namespace DataSelector {
extern const std::string& Selector;
extern const std::string& UID;
extern const std::string& Data;
extern const std::string& EAS;
extern const std::string& AntennaNo;
extern const std::string& Time;
extern const std::string& Date;
extern const std::string& InputEvents;
extern const std::string& AFI;
extern const std::string& Direction;
extern const std::string& TagStatistic;
extern const std::string& RSSI;
namespace Mode {
extern const std::string& Enable_AntennaPool;
extern const std::string& ReadCompleteBank;
extern const std::string& SeekFunction;
extern const std::string& ChangeAFI;
extern const std::string& ActionOnEPC;
extern const std::string& ChangeEAS;
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
extern const std::string& BankNo;
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
extern const std::string& ByteOrderOfData;
}  // namespace DataSource
namespace Filter {
extern const std::string& TransponderValidTime;
extern const std::string& Enable_Input1Event;
extern const std::string& Enable_Input2Event;
extern const std::string& Enable_Input3Event;
extern const std::string& Enable_Input4Event;
extern const std::string& Enable_Input5Event;
extern const std::string& Enable_TriggerEvent;
extern const std::string& Enable_TimeoutEvent;
}  // namespace Filter
namespace Trigger {
extern const std::string& Enable;
extern const std::string& Condition;
extern const std::string& Enable_UnlimitTransponderValidTime;
extern const std::string& RFOffAfterRead;
extern const std::string& NoReadSignalization;
namespace Source {
namespace Input {
namespace No1 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No1
namespace No2 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No2
namespace No3 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No3
namespace No4 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No4
namespace No5 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
extern const std::string& AlarmMode;
extern const std::string& TagType;
}  // namespace EAS
namespace SeekFunction {
extern const std::string& MaskStartAddress;
extern const std::string& MaskLength;
extern const std::string& NewAFI;
extern const std::string& NewEAS;
extern const std::string& Enable_Password;
extern const std::string& Password;
}  // namespace SeekFunction
namespace Miscellaneous {
extern const std::string& NoRfReset;
extern const std::string& Blacklist;
extern const std::string& DetectionSensitivity;
}  // namespace Miscellaneous
namespace Alarm {
extern const std::string& Method;
extern const std::string& TagBank;
extern const std::string& TagAddress;
extern const std::string& TagValue;
namespace LED {
extern const std::string& SettlingMode;
extern const std::string& SettlingTime;
}  // namespace LED
namespace Buzzer {
extern const std::string& SettlingMode;
extern const std::string& SettlingTime;
}  // namespace Buzzer
}  // namespace Alarm
}  // namespace BufferedReadMode
namespace NotificationMode {
extern const std::string& InputMessage;
extern const std::string& Interface;
namespace DataSelector {
extern const std::string& Selector;
extern const std::string& UID;
extern const std::string& Data;
extern const std::string& EAS;
extern const std::string& AntennaNo;
extern const std::string& Time;
extern const std::string& Date;
extern const std::string& InputEvents;
extern const std::string& MacAddress;
extern const std::string& AFI;
extern const std::string& Direction;
extern const std::string& RSSI;
namespace Mode {
extern const std::string& Enable_AntennaPool;
extern const std::string& ReadCompleteBank;
extern const std::string& ReadCompleteTidBank;
extern const std::string& ReadCompleteEpcBank;
extern const std::string& ReadCompleteUserBank;
extern const std::string& SeekFunction;
extern const std::string& ChangeAFI;
extern const std::string& ActionOnEPC;
extern const std::string& ChangeEAS;
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
extern const std::string& BankNo;
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
extern const std::string& ByteOrderOfData;
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
namespace Miscellaneous {
namespace ISO_14443 {
namespace Part4 {
extern const std::string& ByteOrderOfData;
}  // namespace Part4
}  // namespace ISO_14443
}  // namespace Miscellaneous
namespace Mifare {
namespace Classic {
extern const std::string& AppID;
extern const std::string& KeyAddress;
extern const std::string& KeyType;
}  // namespace Classic
namespace Ultralight {
extern const std::string& Enable_Authentication;
extern const std::string& KeyAddress;
}  // namespace Ultralight
namespace DESFire {
extern const std::string& Enable_Authentication;
extern const std::string& AppID;
extern const std::string& KeyNumber;
extern const std::string& ReaderKeyIndex;
extern const std::string& FileType;
extern const std::string& FileNumber;
extern const std::string& FileCommSettings;
extern const std::string& FileOffset;
extern const std::string& FileLength;
}  // namespace DESFire
namespace Plus {
namespace SecurityLevel1 {
extern const std::string& Enable_Authentication;
extern const std::string& ReaderKeyIndex;
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
extern const std::string& Enable_Authentication;
extern const std::string& KeyType;
extern const std::string& ReaderKeyIndex;
extern const std::string& ReadCommand;
extern const std::string& BlockNumber;
extern const std::string& Ext;
extern const std::string& AppID;
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
}  // namespace SecurityLevel3
}  // namespace Plus
}  // namespace Mifare
}  // namespace DataSource
namespace AutoWrite {
extern const std::string& AFI1;
extern const std::string& AFI2;
}  // namespace AutoWrite
namespace Filter {
extern const std::string& TransponderValidTime;
extern const std::string& Enable_Input1Event;
extern const std::string& Enable_Input2Event;
extern const std::string& Enable_Input3Event;
extern const std::string& Enable_Input4Event;
extern const std::string& Enable_Input5Event;
extern const std::string& Enable_TriggerEvent;
extern const std::string& Enable_TimeoutEvent;
}  // namespace Filter
namespace Trigger {
extern const std::string& Enable;
extern const std::string& Condition;
extern const std::string& Enable_UnlimitTransponderValidTime;
extern const std::string& RFOffAfterRead;
extern const std::string& NoReadSignalization;
namespace Source {
namespace Input {
namespace No1 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No1
namespace No2 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No2
namespace No3 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No3
namespace No4 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No4
namespace No5 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
extern const std::string& AlarmMode;
extern const std::string& TagType;
}  // namespace EAS
namespace Transmission {
extern const std::string& ResponseTimeout;
extern const std::string& NotifyTrigger;
extern const std::string& TimeTriggeredTime;
extern const std::string& DataSetsLimit;
extern const std::string& Enable_Acknowledge;
namespace Destination {
extern const std::string& PortNumber;
extern const std::string& ConnectionHoldTime;
namespace IPv4 {
extern const std::string& IPAddress;
extern const std::string& TCP_UserTimeout;
}  // namespace IPv4
}  // namespace Destination
namespace KeepAlive {
extern const std::string& Enable;
extern const std::string& IntervalTime;
}  // namespace KeepAlive
}  // namespace Transmission
namespace SeekFunction {
extern const std::string& MaskStartAddress;
extern const std::string& MaskLength;
extern const std::string& NewAFI;
extern const std::string& NewEAS;
extern const std::string& Enable_Password;
extern const std::string& Password;
}  // namespace SeekFunction
namespace GatePeopleCounter {
namespace Transmission {
namespace Destination {
extern const std::string& PortNumber;
namespace IPv4 {
extern const std::string& IPAddress;
}  // namespace IPv4
}  // namespace Destination
}  // namespace Transmission
}  // namespace GatePeopleCounter
namespace Miscellaneous {
extern const std::string& Blacklist;
extern const std::string& DetectionSensitivity;
}  // namespace Miscellaneous
namespace Alarm {
extern const std::string& Method;
extern const std::string& TagBank;
extern const std::string& TagAddress;
extern const std::string& TagValue;
namespace LED {
extern const std::string& SettlingMode;
extern const std::string& SettlingTime;
}  // namespace LED
namespace Buzzer {
extern const std::string& SettlingMode;
extern const std::string& SettlingTime;
}  // namespace Buzzer
}  // namespace Alarm
}  // namespace NotificationMode
namespace ScanMode {
extern const std::string& Interface;
extern const std::string& Framing;
extern const std::string& Mode;
namespace DataSelector {
extern const std::string& Selector;
extern const std::string& IDD;
extern const std::string& UID;
extern const std::string& Data;
extern const std::string& EAS;
extern const std::string& AntennaNo;
extern const std::string& Time;
extern const std::string& Date;
extern const std::string& InputEvents;
extern const std::string& ScannerID;
extern const std::string& MifareAppID;
extern const std::string& Direction;
extern const std::string& RSSI;
namespace Mode {
extern const std::string& Enable_AntennaPool;
extern const std::string& Enable_IndependentTransmission;
extern const std::string& ReadCompleteBank;
}  // namespace Mode
}  // namespace DataSelector
namespace DataSource {
extern const std::string& Engine;
extern const std::string& BankNo;
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
extern const std::string& ByteOrderOfData;
extern const std::string& ByteOrderOfData_ProcessorCards;
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
namespace IDD {
extern const std::string& Format;
}  // namespace IDD
namespace TidBank {
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
}  // namespace TidBank
namespace EpcBank {
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
extern const std::string& Format;
}  // namespace EpcBank
namespace UserBank {
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
extern const std::string& Format;
}  // namespace UserBank
namespace Mifare {
namespace Classic {
extern const std::string& AppID;
extern const std::string& KeyAddress;
extern const std::string& KeyType;
}  // namespace Classic
namespace DESFire {
extern const std::string& AppID;
extern const std::string& KeyNumber;
extern const std::string& ReaderKeyIndex;
extern const std::string& FileType;
extern const std::string& FileNumber;
extern const std::string& FileCommSettings;
extern const std::string& FileOffset;
extern const std::string& FileLength;
extern const std::string& EnableAuthentication;
}  // namespace DESFire
namespace PLUS {
namespace SecurityLevel1 {
extern const std::string& ReaderKeyIndex;
extern const std::string& EnableAuthentication;
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
extern const std::string& KeyType;
extern const std::string& ReaderKeyIndex;
extern const std::string& ReadCommand;
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
extern const std::string& AppID;
extern const std::string& EnableAuthentication;
}  // namespace SecurityLevel3
}  // namespace PLUS
namespace UltralightC {
extern const std::string& KeyAddress;
extern const std::string& EnableAuthentication;
}  // namespace UltralightC
}  // namespace Mifare
namespace ISO_15693 {
extern const std::string& FirstDataBlock;
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
}  // namespace ISO_15693
namespace ISO_18000_3M3 {
extern const std::string& BankNo;
}  // namespace ISO_18000_3M3
}  // namespace DataSource
namespace DataFormat {
extern const std::string& BusAddressPrefix;
extern const std::string& Format;
extern const std::string& DoNoTransmitPCofEPC;
extern const std::string& NoOfUserHeaderChars;
extern const std::string& UserHeaderChar1;
extern const std::string& UserHeaderChar2;
extern const std::string& UserHeaderChar3;
extern const std::string& UserHeaderChar4;
extern const std::string& SeparationChar;
extern const std::string& UserSeparationChar;
extern const std::string& EndChar;
extern const std::string& NoOfUserEndChars;
extern const std::string& UserEndChar;
extern const std::string& UserEndChar1;
extern const std::string& UserEndChar2;
extern const std::string& UserEndChar3;
extern const std::string& UidInBcd;
extern const std::string& PrefixLength;
extern const std::string& Prefix;
extern const std::string& SuffixLength;
extern const std::string& Suffix;
}  // namespace DataFormat
namespace Filter {
extern const std::string& ResponseMode;
extern const std::string& TransponderValidTime;
}  // namespace Filter
namespace Trigger {
extern const std::string& Enable;
extern const std::string& Mode;
extern const std::string& Condition;
extern const std::string& Enable_UnlimitTransponderValidTime;
extern const std::string& RFOffAfterRead;
extern const std::string& NoReadSignalization;
namespace Source {
namespace Input {
namespace No1 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No1
namespace No2 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No2
namespace No3 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No3
namespace No4 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No4
namespace No5 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No5
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace EAS {
extern const std::string& AlarmMode;
extern const std::string& TagType;
}  // namespace EAS
namespace Transmission {
extern const std::string& Timeout;
namespace Destination {
extern const std::string& Mode;
extern const std::string& PortNumber;
namespace IPv4 {
extern const std::string& IPAddress;
extern const std::string& Hostname;
}  // namespace IPv4
}  // namespace Destination
}  // namespace Transmission
}  // namespace ScanMode
namespace AccessMode {
extern const std::string& Mode;
extern const std::string& Disable_TeachIn;
namespace Antipassback {
extern const std::string& Mode;
extern const std::string& TimeOfDayForLockClearing;
}  // namespace Antipassback
namespace AccessControl {
extern const std::string& OnlineRequest;
extern const std::string& RequestTimeout;
}  // namespace AccessControl
namespace DataSelector {
extern const std::string& UID;
extern const std::string& Data;
}  // namespace DataSelector
namespace DataSource {
extern const std::string& BankNo;
extern const std::string& FirstDataBlock;
extern const std::string& NoOfDataBlocks;
extern const std::string& ByteOrderOfData;
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
namespace Miscellaneous {
namespace ISO_14443 {
namespace Part4 {
extern const std::string& ByteOrderOfData;
}  // namespace Part4
}  // namespace ISO_14443
}  // namespace Miscellaneous
namespace Mifare {
namespace Classic {
extern const std::string& AppID;
extern const std::string& KeyAddress;
extern const std::string& KeyType;
}  // namespace Classic
namespace Ultralight {
extern const std::string& Enable_Authentication;
extern const std::string& KeyAddress;
}  // namespace Ultralight
namespace DESFire {
extern const std::string& Enable_Authentication;
extern const std::string& AppID;
extern const std::string& KeyNumber;
extern const std::string& ReaderKeyIndex;
extern const std::string& FileType;
extern const std::string& FileNumber;
extern const std::string& FileCommSettings;
extern const std::string& FileOffset;
extern const std::string& FileLength;
}  // namespace DESFire
namespace Plus {
namespace SecurityLevel1 {
extern const std::string& Enable_Authentication;
extern const std::string& ReaderKeyIndex;
}  // namespace SecurityLevel1
namespace SecurityLevel3 {
extern const std::string& Enable_Authentication;
extern const std::string& KeyType;
extern const std::string& ReaderKeyIndex;
extern const std::string& ReadCommand;
extern const std::string& BlockNumber;
extern const std::string& Ext;
extern const std::string& AppID;
extern const std::string& FirstByte;
extern const std::string& NoOfBytes;
}  // namespace SecurityLevel3
}  // namespace Plus
}  // namespace Mifare
}  // namespace DataSource
namespace Filter {
extern const std::string& TransponderValidTime;
extern const std::string& Enable_EventNotification;
extern const std::string& Enable_AccessEvent;
extern const std::string& Enable_InputEvent;
extern const std::string& Enable_AlarmEvent;
}  // namespace Filter
namespace Trigger {
extern const std::string& Enable;
extern const std::string& Condition;
extern const std::string& Enable_UnlimitTransponderValidTime;
namespace Source {
namespace Input {
extern const std::string& AntennaAssignment;
namespace No1 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No1
namespace No2 {
extern const std::string& TriggerUse;
extern const std::string& HoldTime;
}  // namespace No2
}  // namespace Input
}  // namespace Source
}  // namespace Trigger
namespace Transmission {
namespace Destination {
extern const std::string& PortNumber;
extern const std::string& ConnectionHoldTime;
namespace IPv4 {
extern const std::string& IPAddress;
}  // namespace IPv4
}  // namespace Destination
namespace KeepAlive {
extern const std::string& Enable;
extern const std::string& IntervalTime;
}  // namespace KeepAlive
namespace DataLayout {
extern const std::string& IDD;
extern const std::string& TimeStamp;
extern const std::string& Status;
extern const std::string& Input;
extern const std::string& AntennaNo;
}  // namespace DataLayout
}  // namespace Transmission
}  // namespace AccessMode
namespace Miscellaneous {
namespace HF {
namespace ReaderSynchronization {
extern const std::string& Enable_Synchronization;
extern const std::string& Is_Master;
extern const std::string& SwitchCondition;
extern const std::string& RfOffCondition;
extern const std::string& SynchronizationTimeout;
}  // namespace ReaderSynchronization
}  // namespace HF
namespace TransponderIdentification {
extern const std::string& Source;
extern const std::string& DataBlockNo;
extern const std::string& NoOfDataBlocks;
}  // namespace TransponderIdentification
namespace Logging {
extern const std::string& Enable;
}  // namespace Logging
}  // namespace Miscellaneous
namespace Payment {
extern const std::string& Interface;
namespace girogo {
extern const std::string& Functions;
extern const std::string& CreditDisplay;
extern const std::string& PaymentAck;
extern const std::string& ConfirmPayment;
extern const std::string& MerchantReferenceNo;
namespace AutomaticAccountReconciliation {
extern const std::string& TransactionLimit;
}  // namespace AutomaticAccountReconciliation
namespace SmartCard {
extern const std::string& Enable;
}  // namespace SmartCard
}  // namespace girogo
}  // namespace Payment
}  // namespace OperatingMode
namespace AirInterface {
extern const std::string& TimeLimit;
extern const std::string& RFPower;
extern const std::string& RFProfile;
extern const std::string& ScanTime;
namespace Antenna {
namespace HF {
namespace No1 {
extern const std::string& OutputPower;
extern const std::string& PowerOnTime;
extern const std::string& Enable_DCPower;
namespace Filter {
extern const std::string& SensitivityLevel;
}  // namespace Filter
}  // namespace No1
namespace No2 {
extern const std::string& Enable_DCPower;
}  // namespace No2
namespace No3 {
extern const std::string& Enable_DCPower;
}  // namespace No3
namespace No4 {
extern const std::string& Enable_DCPower;
}  // namespace No4
namespace Miscellaneous {
extern const std::string& Enable_PowerUpTuning;
extern const std::string& Enable_DCPower;
extern const std::string& MinimumLevelMode;
extern const std::string& MinimumLevel;
extern const std::string& Enable_TagDetect;
}  // namespace Miscellaneous
}  // namespace HF
namespace UHF {
namespace No1 {
extern const std::string& OutputPower;
extern const std::string& RSSIFilter;
}  // namespace No1
namespace No2 {
extern const std::string& OutputPower;
extern const std::string& RSSIFilter;
}  // namespace No2
namespace No3 {
extern const std::string& OutputPower;
extern const std::string& RSSIFilter;
}  // namespace No3
namespace No4 {
extern const std::string& OutputPower;
extern const std::string& RSSIFilter;
}  // namespace No4
namespace Miscellaneous {
extern const std::string& Gain;
extern const std::string& Type;
extern const std::string& Enable_DCPower;
extern const std::string& RSSIStartLevel;
}  // namespace Miscellaneous
namespace Int {
extern const std::string& OutputPower;
extern const std::string& RSSIFilter;
}  // namespace Int
}  // namespace UHF
}  // namespace Antenna
namespace Region {
namespace UHF {
extern const std::string& Regulation;
namespace EU {
namespace Channel {
namespace EN302208_with_LBT {
extern const std::string& Enable_865MHz1;
extern const std::string& Enable_865MHz3;
extern const std::string& Enable_865MHz5;
extern const std::string& Enable_865MHz7;
extern const std::string& Enable_865MHz9;
extern const std::string& Enable_866MHz1;
extern const std::string& Enable_866MHz3;
extern const std::string& Enable_866MHz5;
extern const std::string& Enable_866MHz7;
extern const std::string& Enable_866MHz9;
extern const std::string& Enable_867MHz1;
extern const std::string& Enable_867MHz3;
extern const std::string& Enable_867MHz5;
extern const std::string& Enable_867MHz7;
extern const std::string& Enable_867MHz9;
}  // namespace EN302208_with_LBT
namespace EN302208_4_ChannelPlan {
namespace PreferredChannels {
extern const std::string& NoOfChannels;
extern const std::string& ChannelNo1;
extern const std::string& ChannelNo2;
extern const std::string& ChannelNo3;
extern const std::string& ChannelNo4;
}  // namespace PreferredChannels
}  // namespace EN302208_4_ChannelPlan
namespace EN300220 {
extern const std::string& Disable_869MHz_FallbackChannel;
}  // namespace EN300220
namespace Morocco {
extern const std::string& ChannelNo1;
}  // namespace Morocco
}  // namespace Channel
}  // namespace EU
namespace FCC {
namespace Channel {
extern const std::string& ChannelAllocationMode;
extern const std::string& UpperChannel;
extern const std::string& LowerChannel;
namespace Japan {
extern const std::string& LowerChannel;
extern const std::string& UpperChannel;
}  // namespace Japan
}  // namespace Channel
}  // namespace FCC
namespace Korea {
namespace Channel {
extern const std::string& LowerChannel;
extern const std::string& UpperChannel;
extern const std::string& ChannelAllocationMode;
}  // namespace Channel
}  // namespace Korea
}  // namespace UHF
}  // namespace Region
namespace Multiplexer {
extern const std::string& Enable;
extern const std::string& EnableAntennas;
extern const std::string& SelectedDefaultAntenna;
namespace HF {
namespace Internal {
extern const std::string& AntennaSelectionMode;
extern const std::string& NoOfAntennas;
extern const std::string& SelectedAntennas;
namespace Antenna {
namespace No1 {
extern const std::string& ActiveTime;
}  // namespace No1
namespace No2 {
extern const std::string& ActiveTime;
}  // namespace No2
namespace No3 {
extern const std::string& ActiveTime;
}  // namespace No3
namespace No4 {
extern const std::string& ActiveTime;
}  // namespace No4
namespace No5 {
extern const std::string& ActiveTime;
}  // namespace No5
namespace No6 {
extern const std::string& ActiveTime;
}  // namespace No6
namespace No7 {
extern const std::string& ActiveTime;
}  // namespace No7
namespace No8 {
extern const std::string& ActiveTime;
}  // namespace No8
}  // namespace Antenna
}  // namespace Internal
namespace External {
extern const std::string& SwitchCondition;
extern const std::string& InputChannelMode;
extern const std::string& NoOfOutputChannels;
namespace Antenna {
namespace No1 {
extern const std::string& ActiveTime;
}  // namespace No1
namespace No2 {
extern const std::string& ActiveTime;
}  // namespace No2
namespace No3 {
extern const std::string& ActiveTime;
}  // namespace No3
namespace No4 {
extern const std::string& ActiveTime;
}  // namespace No4
namespace No5 {
extern const std::string& ActiveTime;
}  // namespace No5
namespace No6 {
extern const std::string& ActiveTime;
}  // namespace No6
namespace No7 {
extern const std::string& ActiveTime;
}  // namespace No7
namespace No8 {
extern const std::string& ActiveTime;
}  // namespace No8
}  // namespace Antenna
namespace Output {
namespace No1 {
extern const std::string& SelectedAntennas;
}  // namespace No1
namespace No2 {
extern const std::string& SelectedAntennas;
}  // namespace No2
namespace No3 {
extern const std::string& SelectedAntennas;
}  // namespace No3
namespace No4 {
extern const std::string& SelectedAntennas;
}  // namespace No4
}  // namespace Output
}  // namespace External
}  // namespace HF
namespace UHF {
namespace Internal {
extern const std::string& SwitchCondition;
extern const std::string& AntennaSelectionMode;
extern const std::string& NoOfAntennas;
extern const std::string& SelectedAntennas;
namespace Antenna {
namespace No1 {
extern const std::string& ActiveTime;
}  // namespace No1
namespace No2 {
extern const std::string& ActiveTime;
}  // namespace No2
namespace No3 {
extern const std::string& ActiveTime;
}  // namespace No3
namespace No4 {
extern const std::string& ActiveTime;
}  // namespace No4
}  // namespace Antenna
}  // namespace Internal
namespace External {
namespace Output {
namespace No1 {
extern const std::string& SelectedAntennas;
}  // namespace No1
namespace No2 {
extern const std::string& SelectedAntennas;
}  // namespace No2
namespace No3 {
extern const std::string& SelectedAntennas;
}  // namespace No3
namespace No4 {
extern const std::string& SelectedAntennas;
}  // namespace No4
}  // namespace Output
}  // namespace External
}  // namespace UHF
}  // namespace Multiplexer
namespace Miscellaneous {
namespace HF {
extern const std::string& Modulation;
extern const std::string& ReceiverChannel;
extern const std::string& ReceiverSensitivity;
namespace ISO_15693_ICode1 {
namespace ErrorHandling {
extern const std::string& WeakCollision;
}  // namespace ErrorHandling
}  // namespace ISO_15693_ICode1
namespace ICodeUID_ICodeEPC {
namespace ErrorHandling {
extern const std::string& WeakCollision;
}  // namespace ErrorHandling
}  // namespace ICodeUID_ICodeEPC
namespace ISO_15693 {
extern const std::string& Modulation;
extern const std::string& SubCarrier;
}  // namespace ISO_15693
namespace ISO_18000_3M3 {
namespace ErrorHandling {
extern const std::string& WeakCollision;
}  // namespace ErrorHandling
}  // namespace ISO_18000_3M3
namespace ASK_Modulation {
namespace ErrorHandling {
extern const std::string& WeakCollision;
}  // namespace ErrorHandling
}  // namespace ASK_Modulation
}  // namespace HF
}  // namespace Miscellaneous
}  // namespace AirInterface
namespace Transponder {
namespace Driver {
extern const std::string& Enable_HF;
extern const std::string& Enable_UHF;
namespace HF {
extern const std::string& Selector;
extern const std::string& Drivers;
extern const std::string& ICode1;
extern const std::string& Tagit_HF;
extern const std::string& ISO_15693;
extern const std::string& ISO_14443_TypeA;
extern const std::string& ISO_14443_TypeB;
extern const std::string& ICodeEPC;
extern const std::string& ICodeUID;
extern const std::string& EPC_Class1Gen2;
extern const std::string& Jewel;
extern const std::string& SR176;
extern const std::string& SRIxx;
extern const std::string& Microchip_MCRF45x;
extern const std::string& Keyboard;
extern const std::string& ISO_18000_3M3;
extern const std::string& FeliCa;
namespace UserSequenced {
extern const std::string& No1;
extern const std::string& No2;
extern const std::string& No3;
extern const std::string& No4;
extern const std::string& No5;
extern const std::string& No6;
extern const std::string& No7;
extern const std::string& No8;
extern const std::string& No9;
extern const std::string& No10;
extern const std::string& No11;
extern const std::string& No12;
extern const std::string& No13;
extern const std::string& No14;
}  // namespace UserSequenced
namespace ISO_14443 {
extern const std::string& Drivers;
namespace TypeA {
extern const std::string& MifareStandard;
extern const std::string& my_d_Proximity_SLE55Rxx;
extern const std::string& MifareUltraLight;
extern const std::string& Part4;
}  // namespace TypeA
}  // namespace ISO_14443
}  // namespace HF
namespace UHF {
extern const std::string& Drivers;
extern const std::string& ISO_18000_6_B;
extern const std::string& EM4222_EM4444;
extern const std::string& EPC_Class1Gen1;
extern const std::string& EPC_Class1Gen2;
}  // namespace UHF
}  // namespace Driver
namespace Anticollision {
extern const std::string& Enable;
}  // namespace Anticollision
namespace PersistenceReset {
extern const std::string& Mode;
extern const std::string& Time;
namespace Antenna {
namespace No1 {
extern const std::string& PersistenceResetTime;
}  // namespace No1
namespace No2 {
extern const std::string& PersistenceResetTime;
}  // namespace No2
namespace No3 {
extern const std::string& PersistenceResetTime;
}  // namespace No3
namespace No4 {
extern const std::string& PersistenceResetTime;
}  // namespace No4
}  // namespace Antenna
}  // namespace PersistenceReset
namespace HF {
namespace ICode1 {
namespace Anticollision {
extern const std::string& MaximalTimeslots;
extern const std::string& MinimalTimeslots;
extern const std::string& Timeslots;
}  // namespace Anticollision
namespace LinkRate {
extern const std::string& FastMode;
}  // namespace LinkRate
namespace SelectionMask {
extern const std::string& FamilyCode;
extern const std::string& ApplicationIdentifier;
}  // namespace SelectionMask
namespace Miscellaneous {
extern const std::string& MemoryMapping;
extern const std::string& EASLevel;
}  // namespace Miscellaneous
}  // namespace ICode1
namespace ISO_15693 {
namespace Anticollision {
extern const std::string& NoOfTimeslots;
}  // namespace Anticollision
namespace LinkRate {
extern const std::string& DataCoding;
extern const std::string& DataRate;
}  // namespace LinkRate
namespace SelectionMask {
extern const std::string& Enable_AFI;
extern const std::string& AFI1;
extern const std::string& AFI2;
extern const std::string& AFI3;
extern const std::string& AFI4;
}  // namespace SelectionMask
namespace Miscellaneous {
extern const std::string& WriteOption;
extern const std::string& CommandBreak;
extern const std::string& Modulation;
namespace ReadOption {
extern const std::string& ReadMode;
extern const std::string& BlockSizeSelection;
extern const std::string& BlockSize;
}  // namespace ReadOption
}  // namespace Miscellaneous
}  // namespace ISO_15693
namespace ICodeUID_ICodeEPC {
namespace Anticollision {
extern const std::string& MinimalTimeslots;
extern const std::string& MaximalTimeslots;
}  // namespace Anticollision
namespace SelectionMask {
extern const std::string& MaskLength;
extern const std::string& Mask;
}  // namespace SelectionMask
}  // namespace ICodeUID_ICodeEPC
namespace EPC_Class1Gen2 {
namespace Anticollision {
extern const std::string& Session;
}  // namespace Anticollision
}  // namespace EPC_Class1Gen2
namespace ISO_14443 {
namespace Bitrate {
extern const std::string& Transmit;
extern const std::string& Receive;
}  // namespace Bitrate
namespace Part4 {
namespace Miscellaneous {
extern const std::string& PowerLevelCheck;
extern const std::string& ErrorRetry;
}  // namespace Miscellaneous
}  // namespace Part4
namespace TypeA {
extern const std::string& OptionalInventoryInfo;
extern const std::string& UID_Order;
}  // namespace TypeA
namespace TypeB {
namespace SelectionMask {
extern const std::string& AFI;
}  // namespace SelectionMask
namespace Miscellaneous {
extern const std::string& BitrateSelect;
}  // namespace Miscellaneous
}  // namespace TypeB
namespace Miscellaneous {
extern const std::string& StartupTime;
}  // namespace Miscellaneous
}  // namespace ISO_14443
namespace ISO_18000_3M3 {
namespace SelectionMask {
namespace No1 {
extern const std::string& Bank;
extern const std::string& MaskLength;
extern const std::string& FirstBit;
extern const std::string& Mask;
extern const std::string& Operation;
}  // namespace No1
}  // namespace SelectionMask
namespace Anticollision {
extern const std::string& Session;
}  // namespace Anticollision
}  // namespace ISO_18000_3M3
namespace CustomerCommandOptions {
namespace EM_Microelectronic {
extern const std::string& StorageQuiet;
}  // namespace EM_Microelectronic
namespace Fujitsu {
extern const std::string& FastInventory;
extern const std::string& FastCommands;
}  // namespace Fujitsu
namespace Infineon {
extern const std::string& ReadWrite_Commands;
}  // namespace Infineon
namespace NXP {
extern const std::string& Disable;
extern const std::string& FastReturnLink;
extern const std::string& InventoryReadPage;
extern const std::string& InventoryReadBlock;
extern const std::string& LongRangeCommand;
}  // namespace NXP
namespace STMicroelectronics {
extern const std::string& InitiateInventory;
extern const std::string& FastCommands;
}  // namespace STMicroelectronics
namespace Texas_Instruments {
extern const std::string& InventoryReadBlock;
extern const std::string& FastSID;
}  // namespace Texas_Instruments
}  // namespace CustomerCommandOptions
}  // namespace HF
namespace UHF {
namespace ISO_18000_6_B {
namespace LinkRate {
extern const std::string& ReturnLinkBitrate;
extern const std::string& ForwardLinkModulation;
extern const std::string& ForwardLinkBitrate;
}  // namespace LinkRate
namespace SelectionMask {
extern const std::string& MaskLength;
extern const std::string& FirstByte;
extern const std::string& Operation;
extern const std::string& Mask;
}  // namespace SelectionMask
}  // namespace ISO_18000_6_B
namespace EPC_Class1Gen1 {
namespace LinkRate {
extern const std::string& ReturnLinkBitrate;
extern const std::string& UidLength;
}  // namespace LinkRate
namespace SelectionMask {
extern const std::string& MaskLength;
extern const std::string& FirstBit;
extern const std::string& Mask;
}  // namespace SelectionMask
}  // namespace EPC_Class1Gen1
namespace EPC_Class1Gen2 {
namespace Anticollision {
extern const std::string& AnticollisionStartValue;
extern const std::string& Session;
}  // namespace Anticollision
namespace SelectionMask {
namespace No1 {
extern const std::string& BankNo;
extern const std::string& MaskLength;
extern const std::string& FirstBit;
extern const std::string& Mask;
extern const std::string& Negation;
extern const std::string& Enable_EPCTruncation;
}  // namespace No1
namespace No2 {
extern const std::string& BankNo;
extern const std::string& MaskLength;
extern const std::string& FirstBit;
extern const std::string& Mask;
extern const std::string& Negation;
extern const std::string& Logic;
extern const std::string& Enable_EPCTruncation;
}  // namespace No2
namespace No3 {
extern const std::string& BankNo;
extern const std::string& MaskLength;
extern const std::string& FirstBit;
extern const std::string& Mask;
extern const std::string& Negation;
extern const std::string& Logic;
extern const std::string& Enable_EPCTruncation;
}  // namespace No3
}  // namespace SelectionMask
namespace Miscellaneous {
extern const std::string& WriteOption;
extern const std::string& TagAuthent;
}  // namespace Miscellaneous
}  // namespace EPC_Class1Gen2
}  // namespace UHF
namespace Miscellaneous {
extern const std::string& IdentifierInterpretationMode;
extern const std::string& TIDLength;
}  // namespace Miscellaneous
}  // namespace Transponder
namespace Barcode {
extern const std::string& Aiming;
extern const std::string& Light;
extern const std::string& VideoReverse;
extern const std::string& ScanTime;
extern const std::string& DisplayMode;
extern const std::string& MirroredImage;
extern const std::string& PicklistMode;
extern const std::string& TransmitCodeIDCharacter;
namespace Sensitivity {
extern const std::string& Threshold;
}  // namespace Sensitivity
namespace Type1D {
extern const std::string& Inverse;
namespace AIM_128 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
}  // namespace AIM_128
namespace Codabar {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& Letter;
extern const std::string& TransmitCheckDigit;
extern const std::string& TransmitStartStopCharacters;
extern const std::string& StartStopCharacters;
}  // namespace Codabar
namespace Code_11 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& TransmitCheckDigit;
extern const std::string& CheckDigitVerification;
}  // namespace Code_11
namespace Code_39 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& Length1;
extern const std::string& Length2;
extern const std::string& ASCIIDecode;
extern const std::string& CheckDigitVerification;
extern const std::string& ConvertCode39ToCode32;
extern const std::string& ReducedQuietZone;
extern const std::string& TransmitCode32Prefix;
extern const std::string& TransmitCheckDigit;
extern const std::string& TransmitStartStopCharacters;
}  // namespace Code_39
namespace Code_93 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& Length1;
extern const std::string& Length2;
extern const std::string& TransmitCheckDigit;
}  // namespace Code_93
namespace Code_128 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& Length1;
extern const std::string& Length2;
extern const std::string& ReducedQuietZone;
}  // namespace Code_128
namespace EAN_8 {
extern const std::string& Enable;
extern const std::string& ExpandToEAN_13;
extern const std::string& AddOnCodeRequired;
extern const std::string& Enable2BitsExpandCharacters;
extern const std::string& Enable5BitsExpandCharacters;
extern const std::string& TransmitCheckDigit;
}  // namespace EAN_8
namespace EAN_13 {
extern const std::string& Enable;
extern const std::string& AddOnCodeRequired;
extern const std::string& Enable2BitsAddendaCode;
extern const std::string& Enable5BitsAddendaCode;
extern const std::string& TransmitCheckDigit;
}  // namespace EAN_13
namespace GS1_128 {
extern const std::string& Enable;
}  // namespace GS1_128
namespace GS1_DataBar {
extern const std::string& Enable;
extern const std::string& TransmitApplicationID;
}  // namespace GS1_DataBar
namespace Industrial_25 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& TransmitCheckDigit;
}  // namespace Industrial_25
namespace Interleaved_2of5 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& Length1;
extern const std::string& Length2;
extern const std::string& CheckDigitVerification;
extern const std::string& ReducedQuietZone;
extern const std::string& TransmitCheckDigit;
extern const std::string& TransmitCheckDigit_ITF_6;
extern const std::string& TransmitCheckDigit_ITF_14;
}  // namespace Interleaved_2of5
namespace ISBN {
extern const std::string& Enable;
extern const std::string& AddOnCodeRequired;
extern const std::string& Enable2BitsAddendaCode;
extern const std::string& Enable5BitsAddendaCode;
extern const std::string& Format;
}  // namespace ISBN
namespace ISBT_128 {
extern const std::string& Enable;
}  // namespace ISBT_128
namespace ISSN {
extern const std::string& Enable;
}  // namespace ISSN
namespace ITF_6 {
extern const std::string& Enable;
}  // namespace ITF_6
namespace ITF_14 {
extern const std::string& Enable;
}  // namespace ITF_14
namespace Matrix_25 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& TransmitCheckDigit;
}  // namespace Matrix_25
namespace MSI_Plessey {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& TransmitCheckDigit;
extern const std::string& CheckDigitVerification;
}  // namespace MSI_Plessey
namespace Plessey {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& TransmitCheckDigit;
}  // namespace Plessey
namespace Standard_25 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& TransmitCheckDigit;
}  // namespace Standard_25
namespace UPC {
extern const std::string& ReducedQuietZone;
}  // namespace UPC
namespace UPC_A {
extern const std::string& Enable;
extern const std::string& AddOnCodeRequired;
extern const std::string& Enable2BitsAddendaCode;
extern const std::string& Enable5BitsAddendaCode;
extern const std::string& TransmitCheckDigit;
extern const std::string& TransmitPrecursor;
}  // namespace UPC_A
namespace UPC_E {
extern const std::string& Enable;
extern const std::string& ExpandToUPC_A;
extern const std::string& AddOnCodeRequired;
extern const std::string& Enable2BitsAddendaCode;
extern const std::string& Enable5BitsAddendaCode;
extern const std::string& TransmitCheckDigit;
extern const std::string& TransmitPrecursor;
}  // namespace UPC_E
namespace UPC_E1 {
extern const std::string& Enable;
extern const std::string& TransmitCheckDigit;
}  // namespace UPC_E1
namespace UCC_EAN_128 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
}  // namespace UCC_EAN_128
}  // namespace Type1D
namespace Type2D {
namespace Aztec {
extern const std::string& Enable;
extern const std::string& Inverse;
}  // namespace Aztec
namespace DataMatrix {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& Inverse;
extern const std::string& DisableRectangularSymbols;
extern const std::string& MirrorImages;
extern const std::string& SingleTwin;
extern const std::string& ForwardBackward;
extern const std::string& EnableECIOutput;
extern const std::string& CharacterEncoding;
}  // namespace DataMatrix
namespace PDF417 {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& SingleTwin;
extern const std::string& ForwardBackward;
extern const std::string& EnableECIOutput;
extern const std::string& CharacterEncoding;
}  // namespace PDF417
namespace QR_Code {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& SingleTwin;
extern const std::string& ForwardBackward;
extern const std::string& EnableECIOutput;
extern const std::string& CharacterEncoding;
}  // namespace QR_Code
namespace DotCode {
extern const std::string& Enable;
extern const std::string& Inverse;
extern const std::string& Mirrored;
extern const std::string& Prioritize;
}  // namespace DotCode
namespace Chinese_Sensible_Code {
extern const std::string& Enable;
extern const std::string& MinMessageLength;
extern const std::string& MaxMessageLength;
extern const std::string& SingleTwin;
extern const std::string& ForwardBackward;
}  // namespace Chinese_Sensible_Code
}  // namespace Type2D
}  // namespace Barcode
namespace DigitalIO {
namespace Button {
namespace Trigger {
extern const std::string& Enable_UnlockTrigger;
extern const std::string& Function;
extern const std::string& TransferStringLength;
extern const std::string& TransferString;
}  // namespace Trigger
namespace Left {
extern const std::string& Enable_PowerOff;
extern const std::string& Function;
extern const std::string& TransferStringLength;
extern const std::string& TransferString;
}  // namespace Left
namespace Right {
extern const std::string& Enable_PowerOff;
extern const std::string& Function;
extern const std::string& TransferStringLength;
extern const std::string& TransferString;
}  // namespace Right
namespace Key1 {
extern const std::string& Function;
}  // namespace Key1
namespace Key2 {
extern const std::string& Function;
}  // namespace Key2
namespace Key3 {
extern const std::string& Function;
}  // namespace Key3
}  // namespace Button
namespace Input {
namespace No1 {
extern const std::string& Mode;
}  // namespace No1
namespace No2 {
extern const std::string& Mode;
}  // namespace No2
namespace No3 {
extern const std::string& Mode;
}  // namespace No3
namespace No4 {
extern const std::string& Mode;
}  // namespace No4
namespace No5 {
extern const std::string& Mode;
}  // namespace No5
}  // namespace Input
namespace Output {
extern const std::string& OfflineDelay;
extern const std::string& TagDetectActiveTime;
namespace No1 {
extern const std::string& IdleMode;
extern const std::string& IdleFlashMode;
extern const std::string& SettlingTime;
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
extern const std::string& ActiveState;
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
namespace AccessMode {
extern const std::string& AccessActiveTime;
}  // namespace AccessMode
}  // namespace No1
namespace No2 {
extern const std::string& IdleMode;
extern const std::string& IdleFlashMode;
extern const std::string& SettlingTime;
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
extern const std::string& ActiveState;
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
namespace AccessMode {
extern const std::string& AccessActiveTime;
}  // namespace AccessMode
}  // namespace No2
namespace No3 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No3
}  // namespace Output
namespace Relay {
namespace No1 {
extern const std::string& IdleMode;
extern const std::string& OfflineState;
extern const std::string& OnlineState;
extern const std::string& TagDetectState;
extern const std::string& IdleFlashMode;
extern const std::string& SettlingTime;
extern const std::string& ActiveState;
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
namespace AccessMode {
extern const std::string& AccessActiveTime;
}  // namespace AccessMode
}  // namespace No1
namespace No2 {
extern const std::string& IdleMode;
extern const std::string& IdleFlashMode;
extern const std::string& SettlingTime;
extern const std::string& ActiveState;
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
extern const std::string& IdleMode;
extern const std::string& IdleFlashMode;
extern const std::string& SettlingTime;
extern const std::string& ActiveState;
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No3
namespace No4 {
extern const std::string& IdleMode;
extern const std::string& IdleFlashMode;
extern const std::string& SettlingTime;
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No4
}  // namespace Relay
namespace Signaler {
extern const std::string& OfflineDelay;
extern const std::string& Enable_StartupSignal;
extern const std::string& TagDetectActiveTime;
extern const std::string& AlarmTimeout;
namespace EventSource {
extern const std::string& OfflineDetect;
extern const std::string& TagDetect;
extern const std::string& StartupSignal;
extern const std::string& Input1;
extern const std::string& Input2;
extern const std::string& Input3;
}  // namespace EventSource
namespace Buzzer {
extern const std::string& IdleState;
extern const std::string& ActiveState;
extern const std::string& OfflineState;
extern const std::string& OnlineState;
extern const std::string& TagDetectState;
extern const std::string& IdleFlashFrequency;
extern const std::string& ActiveFlashFrequency;
extern const std::string& InputFlashFrequency;
extern const std::string& OfflineFlashFrequency;
extern const std::string& ActivationTime;
extern const std::string& ActivationSources;
extern const std::string& Volume;
namespace AccessMode {
extern const std::string& AccessState;
extern const std::string& AccessDeniedState;
extern const std::string& AccessActiveTime;
extern const std::string& AccessDeniedActiveTime;
extern const std::string& AlarmState;
}  // namespace AccessMode
}  // namespace Buzzer
namespace Vibrator {
extern const std::string& ActiveState;
extern const std::string& ActiveFlashFrequency;
extern const std::string& ActivationTime;
extern const std::string& ActivationSources;
}  // namespace Vibrator
namespace LED {
extern const std::string& Mode;
namespace Blue {
extern const std::string& IdleState;
extern const std::string& ActiveState;
extern const std::string& OfflineState;
extern const std::string& OnlineState;
extern const std::string& TagDetectState;
extern const std::string& IdleFlashFrequency;
extern const std::string& ActivationTime;
extern const std::string& ActiveFlashFrequency;
namespace AccessMode {
extern const std::string& AccessState;
extern const std::string& AccessDeniedState;
extern const std::string& AccessActiveTime;
extern const std::string& AccessDeniedActiveTime;
extern const std::string& AlarmState;
}  // namespace AccessMode
}  // namespace Blue
namespace Green {
extern const std::string& IdleState;
extern const std::string& ActiveState;
extern const std::string& OfflineState;
extern const std::string& OnlineState;
extern const std::string& TagDetectState;
extern const std::string& IdleFlashFrequency;
extern const std::string& ActiveFlashFrequency;
extern const std::string& InputFlashFrequency;
extern const std::string& OfflineFlashFrequency;
extern const std::string& ActivationTime;
namespace AccessMode {
extern const std::string& AccessState;
extern const std::string& AccessDeniedState;
extern const std::string& AccessActiveTime;
extern const std::string& AccessDeniedActiveTime;
extern const std::string& AlarmState;
}  // namespace AccessMode
}  // namespace Green
namespace Yellow {
extern const std::string& OfflineState;
extern const std::string& OnlineState;
extern const std::string& TagDetectState;
extern const std::string& InputEventActivation;
extern const std::string& OutputEventActivation;
extern const std::string& Time;
}  // namespace Yellow
namespace Red {
extern const std::string& IdleState;
extern const std::string& ActiveState;
extern const std::string& OfflineState;
extern const std::string& OnlineState;
extern const std::string& TagDetectState;
extern const std::string& IdleFlashFrequency;
extern const std::string& ActiveFlashFrequency;
extern const std::string& InputFlashFrequency;
extern const std::string& OfflineFlashFrequency;
extern const std::string& ActivationTime;
namespace AccessMode {
extern const std::string& AccessState;
extern const std::string& AccessDeniedState;
extern const std::string& AccessActiveTime;
extern const std::string& AccessDeniedActiveTime;
extern const std::string& AlarmState;
}  // namespace AccessMode
}  // namespace Red
namespace No1 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No1
namespace No2 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No2
namespace No3 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No3
namespace No4 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No4
namespace No5 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No5
namespace No6 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No6
namespace No7 {
extern const std::string& OnlineState;
extern const std::string& OfflineState;
extern const std::string& TagDetectState;
}  // namespace No7
}  // namespace LED
namespace TrafficLight {
extern const std::string& Mode;
extern const std::string& IdleState;
extern const std::string& TagDetectState;
extern const std::string& ActiveFlash;
extern const std::string& AccessState;
extern const std::string& AccessDeniedState;
extern const std::string& AccessFlash;
extern const std::string& AccessDeniedFlash;
extern const std::string& ActivationTime;
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace TrafficLight
}  // namespace Signaler
namespace Miscellaneous {
extern const std::string& AFIAssignment;
extern const std::string& Enable_SFDIO;
extern const std::string& Enable_SFDMUX;
}  // namespace Miscellaneous
}  // namespace DigitalIO
namespace PowerManagement {
extern const std::string& Mode;
extern const std::string& WakeUpPulse;
extern const std::string& PowerOnTime;
extern const std::string& AutoPowerOff;
extern const std::string& RFOnMode;
extern const std::string& RFOnTime_Min;
extern const std::string& RFOnTime_Max;
extern const std::string& RfOffTime;
}  // namespace PowerManagement
namespace Clock {
namespace NetworkTimeProtocol {
extern const std::string& Mode;
extern const std::string& TriggerTime;
namespace IPv4 {
extern const std::string& IPAddress;
}  // namespace IPv4
}  // namespace NetworkTimeProtocol
}  // namespace Clock
namespace PeripheralDevice {
namespace GatePeopleCounter {
extern const std::string& DirectionMode;
extern const std::string& DetectionMode;
extern const std::string& AntennaType;
namespace TriggerFilter {
extern const std::string& TimeLimit_BeforeTagDetection;
extern const std::string& TimeLimit_AfterTagDetection;
}  // namespace TriggerFilter
namespace Mode {
extern const std::string& EnableGPC;
extern const std::string& EnableIO;
extern const std::string& EnableNotifyCounter;
}  // namespace Mode
namespace BusAddr1 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr1
namespace BusAddr2 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr2
namespace BusAddr3 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
namespace No2 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No2
namespace No3 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No3
}  // namespace Output
}  // namespace BusAddr3
}  // namespace GatePeopleCounter
namespace LedController {
extern const std::string& AlarmColor;
namespace BusAddr11 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr11
namespace BusAddr12 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr12
namespace BusAddr13 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr13
namespace BusAddr14 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr14
namespace BusAddr15 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr15
namespace BusAddr16 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr16
namespace BusAddr17 {
namespace Output {
namespace No1 {
namespace ReadEventActivation {
extern const std::string& AntennaNo;
}  // namespace ReadEventActivation
}  // namespace No1
}  // namespace Output
}  // namespace BusAddr17
}  // namespace LedController
namespace Output {
extern const std::string& SettlingMode;
extern const std::string& SettlingTime;
}  // namespace Output
}  // namespace PeripheralDevice
namespace SystemTools {
namespace Linux {
extern const std::string& Telnet;
extern const std::string& ssh;
extern const std::string& WebServer;
extern const std::string& FTPServer;
}  // namespace Linux
}  // namespace SystemTools
}  // namespace NLDM_ParameterNames
