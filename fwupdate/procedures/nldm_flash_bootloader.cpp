#include "fwupdate/procedures/nldm_flash_bootloader.h"

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"
#include "reader/records/nldm_reader_info.h"

namespace nlfl {

namespace {

// Packages the bootloaders' flash loaders take, and their clamps on a
// serial port.
constexpr int kSmallPacketLimit = 256;
constexpr int kW410PacketLimit = 4000;
constexpr int kW620_2SerialClamp = 1024;

// The reboot wait: deadline and the pause at its start.
constexpr unsigned kSfd35RebootSeconds = 20;
constexpr unsigned kRebootSeconds = 60;
constexpr unsigned kSfd35RebootPauseMs = 1000;
constexpr unsigned kSfd29RebootPauseMs = 2000;
constexpr unsigned kW620_2RebootPauseMs = 10000;
constexpr unsigned kW410RebootPauseMs = 5000;

// H40: a pause before the activate step; each package sent up to three
// times; a pause before a transfer is repeated.
constexpr unsigned kH40StartPauseMs = 1000;
constexpr int kH40Sends = 3;
constexpr unsigned kH40RetryPauseMs = 1000;
// H40: the upload runs with half the maximum timeout as port timeout.
constexpr int kH40UploadTimeoutPercent = 50;

// The reader type of the W410 family whose loader is told its revision.
constexpr unsigned kW410RevisionType = 77;
// Bytes of the RFC firmware section that the 11-byte activate carries.
constexpr int kReaderRevisionByte = 13;
constexpr int kReaderAssemblyByte = 14;
// SFD35: configuration block 1 is read to learn whether the bootloader
// itself runs (it does not know the command).
constexpr unsigned char kRunningCheckBlock = 1;

constexpr char kErrorCodeText[] = "failed (status byte = 0x%02X, bootloader error code = %d)";

// What the five members share.
FlashProcedure BootloaderBase() {
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_BL;
    p.target = NLDM_FWUPD_TARGET_BL;
    p.titleFormat = "Firmware Update of BL from V%d.%d to V%d.%d";
    p.titleSection = NLDM_RDINFO_BOOTLOADER;
    p.titleForm = FlashTitleForm::TwoNumbers;
    p.readDeviceId = true;
    p.activate.text = "1. Step: Activate File Upload...";
    p.activate.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.erase.text = "2. Step: Delete Flash...";
    p.erase.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.upload.text = "3. Step: Upload and flash Data...";
    p.upload.failureShownFirst = true;
    p.upload.failedTimeLine = false;
    p.upload.errorCodeText = kErrorCodeText;
    p.reset.text = "4. Step: Reset Bootloader...";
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
    p.reboot.seconds = kRebootSeconds;
    return p;
}

// A reader whose bootloader runs already does not know the configuration
// read: nothing is sent then, and the run goes on with the next controller.
bool BootloaderNotRunning(FlashEngine& engine) {
    NLDM_ARLReaderModule& reader = engine.Host().Reader();
    reader.SetData(NLDM_FIELD_CONF_READ_ADDRESS, kRunningCheckBlock);
    if (reader.SendProtocol(NLDM_CMD_READ_CONF_BLOCK) != NLDM_STATUS_UNKNOWN_COMMAND) return true;
    engine.ShowLog("Bootloader is running.");
    return false;
}

// Only the loader of reader type 77 is told the reader's revision and
// assembly (when either is set).
Bytes W410ActivateParams(FlashEngine& engine) {
    if (engine.Host().Reader().GetReaderType() != kW410RevisionType) return ActivatePlain(NLDM_FWUPD_TARGET_BL);
    return ActivateRevisionAssembly(NLDM_FWUPD_TARGET_BL,
                                    engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, kReaderRevisionByte),
                                    engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, kReaderAssemblyByte));
}

// The bootloader-running check first; after the reset only a TCP/IP reader
// is waited for, a USB device stays open.
FlashProcedure MakeSfd35() {
    FlashProcedure p = BootloaderBase();
    p.packetLimit = kSmallPacketLimit;
    p.titleFormat = "Start Bootloader V%s";
    p.titleForm = FlashTitleForm::NewVersion;
    p.readDeviceId = false;
    p.afterTitle = &BootloaderNotRunning;
    p.reboot.closeUsb = false;
    p.reboot.pollSerial = false;
    p.reboot.reopenUsb = false;
    p.reboot.seconds = kSfd35RebootSeconds;
    p.reboot.pauseMs = kSfd35RebootPauseMs;
    return p;
}

FlashProcedure MakeSfd29() {
    FlashProcedure p = BootloaderBase();
    p.packetLimit = kSmallPacketLimit;
    p.serialClamp = kSmallPacketLimit;
    p.upload.numberPackages = true;
    p.reboot.pauseMs = kSfd29RebootPauseMs;
    return p;
}

// Status 0x18 is reported like any other status; a short reset reply has
// its own wording.
FlashProcedure MakeW620_2() {
    FlashProcedure p = BootloaderBase();
    p.serialClamp = kW620_2SerialClamp;
    p.upload.failedTimeLine = true;
    p.upload.errorCodeText = nullptr;
    p.reset.replySize = kReplySize;
    p.reset.shortText = "failed: too less receive chars (%d)";
    p.reset.errorCodeText = nullptr;
    p.reboot.pauseMs = kW620_2RebootPauseMs;
    return p;
}

FlashProcedure MakeW410() {
    FlashProcedure p = BootloaderBase();
    p.packetLimit = kW410PacketLimit;
    p.activateParams = &W410ActivateParams;
    p.activate.statusText = true;
    p.reboot.pauseMs = kW410RebootPauseMs;
    return p;
}

FlashProcedure MakeH40() {
    FlashProcedure p = BootloaderBase();
    p.packetLimit = kW410PacketLimit;
    p.pauseBeforeTransferMs = kH40StartPauseMs;
    p.activateForm = FlashActivateForm::RevisionAssembly;
    p.upload.numberPackages = true;
    p.upload.sendsPerPackage = kH40Sends;
    p.upload.retryTransfer = true;
    p.upload.retryPauseMs = kH40RetryPauseMs;
    p.upload.renewTcpOnTransferFailure = true;
    p.uploadTimeoutPercent = kH40UploadTimeoutPercent;
    p.reboot.pauseMs = kW410RebootPauseMs;
    p.reboot.infoWindow = &kInfoPowerOnFinish;
    return p;
}

}  // namespace

const FlashProcedure& BlSfd35Procedure() {
    static const FlashProcedure procedure = MakeSfd35();
    return procedure;
}

const FlashProcedure& BlSfd29Procedure() {
    static const FlashProcedure procedure = MakeSfd29();
    return procedure;
}

const FlashProcedure& BlW620_2Procedure() {
    static const FlashProcedure procedure = MakeW620_2();
    return procedure;
}

const FlashProcedure& BlW410Procedure() {
    static const FlashProcedure procedure = MakeW410();
    return procedure;
}

const FlashProcedure& BlH40Procedure() {
    static const FlashProcedure procedure = MakeH40();
    return procedure;
}

void UpdateBL_SFD35(FwUpdFlashHost& host) { RunFlashProcedure(host, BlSfd35Procedure()); }
void UpdateBL_SFD29(FwUpdFlashHost& host) { RunFlashProcedure(host, BlSfd29Procedure()); }
void UpdateBL_ARL_W620_2(FwUpdFlashHost& host) { RunFlashProcedure(host, BlW620_2Procedure()); }
void UpdateBL_ARL_W410(FwUpdFlashHost& host) { RunFlashProcedure(host, BlW410Procedure()); }
void UpdateBL_ARL_H40(FwUpdFlashHost& host) { RunFlashProcedure(host, BlH40Procedure()); }

}  // namespace nlfl
