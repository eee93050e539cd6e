#include "fwupdate/procedures/nldm_flash_rfc.h"

#include <algorithm>
#include <iterator>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/records/nldm_reader_info.h"

namespace nlfl {

namespace {

// Packages the RFC flash loaders take: 256 bytes, 528 on the W620-2.
constexpr int kRfcPacketLimit = 256;
constexpr int kW620_2PacketLimit = 528;

// The reconnection after the flash-loader start.
// SFD26: 20 tries of a 1 s pause and an open on USB, then 2 s on every port.
constexpr int kSfd26UsbTries = 20;
constexpr unsigned kSfd26AfterStartMs = 2000;
// SFD17, SFD29, W620-2 (and the W410 family): a pause, a 1000 ms port
// timeout, 30 s to come back.
constexpr unsigned kSfd17StartPauseMs = 1000;
constexpr unsigned kSfd29StartPauseMs = 2000;
constexpr unsigned kW620_2StartPauseMs = 5000;
constexpr int kReconnectTimeoutMs = 1000;
constexpr unsigned kReconnectSeconds = 30;
// SFD29: the port timeout of the activate step.
constexpr int kSfd29ActivateTimeoutMs = 10000;
// ARL.ANT: a pause after the start.
constexpr unsigned kAntStartPauseMs = 1000;

// The reboot wait: deadline, pause at its start, pause once the reader is
// back.
constexpr unsigned kShortRebootSeconds = 20;
constexpr unsigned kLongRebootSeconds = 60;
constexpr unsigned kSfd26RebootPauseMs = 1000;
constexpr unsigned kSfd26AfterRebootMs = 2000;
constexpr unsigned kSfd17RebootPauseMs = 1000;
constexpr unsigned kSfd29RebootPauseMs = 2000;
constexpr unsigned kSfd29NumberedRebootPauseMs = 8000;
constexpr unsigned kW620_2RebootPauseMs = 10000;

// SFD29 readers whose loader numbers the packages, takes every package up
// to three times and whose configuration is read by layout afterwards.
constexpr unsigned kSfd29NumberedTypes[] = {140, 396, 398, 652, 654};
constexpr int kNumberedSends = 3;

constexpr char kErrorCodeText[] = "failed (status byte = 0x%02X, bootloader error code = %d)";

bool NumbersPackages(FwUpdFlashHost& host) {
    const unsigned type = host.Reader().GetReaderType();
    return std::find(std::begin(kSfd29NumberedTypes), std::end(kSfd29NumberedTypes), type) !=
           std::end(kSfd29NumberedTypes);
}

}  // namespace

FlashProcedure RfcFlashLoaderBase() {
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_RFC;
    p.target = NLDM_FWUPD_TARGET_RFC;
    p.packetLimit = kRfcPacketLimit;
    p.titleFormat = "Firmware Update of RFC from V%d.%d.%d to V%s";
    p.titleSection = NLDM_RDINFO_RFC_FIRMWARE;
    p.readDeviceId = true;
    p.start.text = "1. Step: Start the Flash Loader in the Reader...";
    p.activate.text = "2. Step: Activate File Upload...";
    p.activate.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.erase.text = "3. Step: Delete Flash...";
    p.erase.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.eraseClearsFactoryDefault = true;
    p.upload.text = "4. Step: Upload and flash Data...";
    p.upload.failedTimeLine = false;
    p.upload.errorCodeText = kErrorCodeText;
    p.upload.retryTransfer = true;
    p.reset.text = "5. Step: Reset Bootloader...";
    p.reset.replySize = kLongReplySize;
    p.reset.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.reset.errorTextAfterShort = true;
    p.reset.errorCodeText = kErrorCodeText;
    p.reboot.when = FlashWaitWhen::Always;
    p.reboot.closeTcp = true;
    p.reboot.closeUsb = true;
    p.reboot.pollSerial = true;
    p.reboot.reconnectTcp = true;
    p.reboot.reopenUsb = true;
    return p;
}

FlashReconnect TimedReconnect(unsigned pauseMs, bool tcp) {
    FlashReconnect reconnect;
    reconnect.reconnectTcp = tcp;
    reconnect.reopenUsb = true;
    reconnect.pauseMs = pauseMs;
    reconnect.pollTimeoutMs = kReconnectTimeoutMs;
    reconnect.seconds = kReconnectSeconds;
    return reconnect;
}

namespace {

FlashProcedure MakeRfcSfd26() {
    FlashProcedure p = RfcFlashLoaderBase();
    p.start.reconnect.reopenUsb = true;
    p.start.reconnect.usbTries = kSfd26UsbTries;
    p.start.reconnect.afterPauseMs = kSfd26AfterStartMs;
    p.reboot.seconds = kShortRebootSeconds;
    p.reboot.pauseMs = kSfd26RebootPauseMs;
    p.reboot.pauseAfterMs = kSfd26AfterRebootMs;
    p.updateCheck = FlashUpdateCheck::ConfBlockStrict;
    return p;
}

// The reader restarts its USB device only; a TCP/IP connection is left as
// it is, during the start and the reboot.
FlashProcedure MakeRfcSfd17() {
    FlashProcedure p = RfcFlashLoaderBase();
    p.start.reconnect = TimedReconnect(kSfd17StartPauseMs, false);
    p.activateForm = FlashActivateForm::RevisionAssembly;
    p.reboot.closeTcp = false;
    p.reboot.reconnectTcp = false;
    p.reboot.seconds = kShortRebootSeconds;
    p.reboot.pauseMs = kSfd17RebootPauseMs;
    p.updateCheck = FlashUpdateCheck::ConfBlock;
    return p;
}

FlashProcedure MakeRfcSfd29() {
    FlashProcedure p = RfcFlashLoaderBase();
    p.start.reconnect = TimedReconnect(kSfd29StartPauseMs, true);
    p.start.reconnect.activateTimeoutMs = kSfd29ActivateTimeoutMs;
    p.activateForm = FlashActivateForm::RevisionAssembly;
    p.reboot.seconds = kLongRebootSeconds;
    p.reboot.pauseMs = kSfd29RebootPauseMs;
    p.updateCheck = FlashUpdateCheck::ConfBlock;
    return p;
}

FlashProcedure MakeRfcSfd29Numbered() {
    FlashProcedure p = MakeRfcSfd29();
    p.upload.numberPackages = true;
    p.upload.sendsPerPackage = kNumberedSends;
    p.reboot.pauseMs = kSfd29NumberedRebootPauseMs;
    p.updateCheck = FlashUpdateCheck::Configuration;
    return p;
}

// The ARL.ANT readers stay on their port: only a serial reader is polled
// after the reset, and nothing is checked.
FlashProcedure MakeRfcAntGpc() {
    FlashProcedure p = RfcFlashLoaderBase();
    p.readDeviceId = false;
    p.start.reconnect.pauseMs = kAntStartPauseMs;
    p.upload.errorCodeText = nullptr;
    p.reset.errorCodeText = nullptr;
    p.reboot.closeTcp = false;
    p.reboot.closeUsb = false;
    p.reboot.reconnectTcp = false;
    p.reboot.reopenUsb = false;
    p.reboot.seconds = kShortRebootSeconds;
    p.reboot.pauseMs = 0;
    return p;
}

FlashProcedure MakeRfcW620_2() {
    FlashProcedure p = RfcFlashLoaderBase();
    p.packetLimit = kW620_2PacketLimit;
    p.start.reconnect = TimedReconnect(kW620_2StartPauseMs, true);
    p.activateForm = FlashActivateForm::Short;
    p.reboot.seconds = kLongRebootSeconds;
    p.reboot.pauseMs = kW620_2RebootPauseMs;
    p.updateCheck = FlashUpdateCheck::ConfBlock;
    return p;
}

}  // namespace

const FlashProcedure& RfcSfd26Procedure() {
    static const FlashProcedure procedure = MakeRfcSfd26();
    return procedure;
}

const FlashProcedure& RfcSfd17Procedure() {
    static const FlashProcedure procedure = MakeRfcSfd17();
    return procedure;
}

const FlashProcedure& RfcSfd29Procedure() {
    static const FlashProcedure procedure = MakeRfcSfd29();
    return procedure;
}

const FlashProcedure& RfcSfd29NumberedProcedure() {
    static const FlashProcedure procedure = MakeRfcSfd29Numbered();
    return procedure;
}

const FlashProcedure& RfcAntGpcProcedure() {
    static const FlashProcedure procedure = MakeRfcAntGpc();
    return procedure;
}

const FlashProcedure& RfcW620_2Procedure() {
    static const FlashProcedure procedure = MakeRfcW620_2();
    return procedure;
}

void UpdateRFC_SFD26(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcSfd26Procedure()); }
void UpdateRFC_SFD17(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcSfd17Procedure()); }
void UpdateRFC_SFD29(FwUpdFlashHost& host) {
    RunFlashProcedure(host, NumbersPackages(host) ? RfcSfd29NumberedProcedure() : RfcSfd29Procedure());
}
void UpdateRFC_ARL_ANT_GPC(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcAntGpcProcedure()); }
void UpdateRFC_ARL_W620_2(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcW620_2Procedure()); }

}  // namespace nlfl
