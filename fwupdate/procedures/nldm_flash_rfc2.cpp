#include "fwupdate/procedures/nldm_flash_rfc2.h"

#include <iterator>
#include <string>

#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_rfc.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"
#include "reader/records/nldm_reader_info.h"

namespace nlfl {

namespace {

// Packages of the loaders: up to 4000 bytes, 256 on the H23 and the DX26;
// the E30 takes no more than 256 over a serial line.
constexpr int kLargePacketLimit = 4000;
constexpr int kE30SerialClamp = 256;

// The reconnection after the flash-loader start.
// E82: a pause, then 30 s to come back, then a pause before the activate.
constexpr unsigned kE82StartPauseMs = 1000;
constexpr unsigned kE82AfterStartMs = 5000;
// E30, H23: 20 tries of a 1 s pause and an open on USB, then 1 s on every
// port (also after the reset).
constexpr int kUsbReenumerationTries = 20;
constexpr unsigned kAfterReenumerationMs = 1000;
// H40: 10 s away, 60 s to come back (early confirmation); 5 s before the
// activate in either variant.
constexpr unsigned kH40StartPauseMs = 10000;
constexpr unsigned kH40ReconnectSeconds = 60;
constexpr unsigned kH40AfterStartMs = 5000;
// DX26: 1 s, then 30 s for the USB device.
constexpr unsigned kDx26StartPauseMs = 1000;

// A repeated transfer waits this long (E82, H40); the H40 connects a TCP/IP
// port anew first when the transfer got no reply.
constexpr unsigned kRetryPauseMs = 5000;
// Sends of one package (E30, H40, H23).
constexpr int kSendsPerPackage = 3;
// The H40 uploads with half the loader's maximum timeout (in percent).
constexpr int kH40UploadTimeoutPercent = 50;

// The reboot waits: E82 and H40 60 s (the E82 after 5 s, the H40 after its
// internal update of 10 s); the DX26 20 s after 1 s, USB 1 s more.
constexpr unsigned kRebootSeconds = 60;
constexpr unsigned kE82RebootPauseMs = 5000;
constexpr unsigned kH40InternalUpdateMs = 10000;
constexpr unsigned kDx26RebootSeconds = 20;
constexpr unsigned kDx26RebootPauseMs = 1000;
constexpr unsigned kDx26UsbPauseMs = 1000;

// CPU-reset check: 0x74 answers 0x10 while the reader wants a CPU reset
// first; after the reset 1 s, then polls 10 ms apart with a 1000 ms port
// timeout for 20 s; 1 ms before going on.
constexpr int kStatusNeedsCpuReset = 0x10;
constexpr unsigned kCpuResetSeconds = 20;
constexpr unsigned kCpuResetPauseMs = 1000;
constexpr char kCpuResetPollTimeout[] = "1000";
constexpr unsigned kCpuResetPollPauseMs = 10;
constexpr unsigned kAfterCpuResetMs = 1;
// Button confirmation: the input is read every second (and 1 ms) for 30 s.
constexpr unsigned kButtonSeconds = 30;
constexpr unsigned kButtonPollPauseMs = 1000;
constexpr unsigned kButtonAfterPollMs = 1;
// The button is bit 0 of the input byte of 0x74.
constexpr char kInputButtonField[] = "03 10 01 00 01 00 01";

// The E72 with RFC firmware 2.9 tells its loader its revision from bit 3 of
// its hardware byte, read anew in the loader.
constexpr unsigned kTypeE72 = 77;
constexpr unsigned char kRefreshFirmware[] = {2, 9};
constexpr int kHardwareTypeByte = 3;
constexpr unsigned char kHardwareBit3 = 0x08;
constexpr int kReaderRevisionByte = 13;
constexpr int kReaderAssemblyByte = 14;

// The H40 whose button confirms after the upload: RFC firmware above
// 0.11.0, bootloader above 2.3, at least 1024 KB of RFC flash (mode 0x12
// bytes 4 to 7).
constexpr int kH40FirmwareMinor = 11;
constexpr int kH40BootloaderMajor = 2;
constexpr int kH40BootloaderMinor = 3;
constexpr std::uint32_t kH40FlashKb = 1024;
constexpr int kFlashSizeByte = 4;

// --- the handhelds' checks before the update ---

// A reader that wants a CPU reset before its update (0x74 answers 0x10) gets
// it, and is polled with pollCommand until it answers again.
bool CpuResetCheck(FlashEngine& engine, unsigned char pollCommand) {
    NLDM_ARLReaderModule& reader = engine.Host().Reader();
    if (reader.SendProtocol(NLDM_CMD_READ_INPUT) != kStatusNeedsCpuReset) return true;
    reader.SendProtocol(NLDM_CMD_CPU_RESET);
    engine.ShowLogNoEnd("Waiting for CPU Reset...");
    const std::int64_t deadline = nlos::WallSeconds() + kCpuResetSeconds;
    nlos::SleepMs(kCpuResetPauseMs);
    engine.SetPortTimeoutText(kCpuResetPollTimeout);
    while (reader.SendProtocol(pollCommand) != NLDM_STATUS_OK) {
        nlos::SleepMs(kCpuResetPollPauseMs);
        if (nlos::WallSeconds() > deadline) {
            engine.RestoreTimeout();
            engine.ShowLog(FormatText("failed after %us elapsed.", kCpuResetSeconds));
            engine.Fail(NLDM_FWUPD_ERR_RESET);
            return false;
        }
    }
    engine.RestoreTimeout();
    engine.ShowLog("OK");
    nlos::SleepMs(kAfterCpuResetMs);
    return true;
}

// The input read answers with data under both of its statuses.
bool InputAnswered(int result) { return result == NLDM_STATUS_OK || result == NLDM_STATUS_OK_84; }

bool ButtonPressed(NLDM_ARLReaderModule& reader) {
    bool pressed = false;
    reader.GetData(kInputButtonField, &pressed);
    return pressed;
}

// The user confirms the update by pressing the reader's button; the window
// asks for it while the input is polled (not shown when the button is down
// already).
bool ButtonConfirmation(FlashEngine& engine, const FlashInfoWindow& info) {
    FwUpdFlashHost& host = engine.Host();
    NLDM_ARLReaderModule& reader = host.Reader();
    const auto failed = [&](const std::string& text) {
        engine.RestoreTimeout();
        engine.ShowLog(text);
        // Not the reader's status: the run takes only a negative last error
        // for a failure.
        engine.Fail(NLDM_FWUPD_ERR_RECONNECT);
        return false;
    };
    int result = reader.SendProtocol(NLDM_CMD_READ_INPUT);
    if (!InputAnswered(result)) return failed(host.ErrorText(result));
    if (ButtonPressed(reader)) return true;

    const std::unique_ptr<nlos::InfoWindow> window = engine.ShowInfo(info);
    const std::int64_t deadline = nlos::WallSeconds() + kButtonSeconds;
    do {
        nlos::SleepMs(kButtonPollPauseMs);
        result = reader.SendProtocol(NLDM_CMD_READ_INPUT);
        if (!InputAnswered(result)) return failed(host.ErrorText(result));
        if (ButtonPressed(reader)) return true;
        nlos::SleepMs(kButtonAfterPollMs);
    } while (nlos::WallSeconds() <= deadline);
    return failed(FormatText("Press Button by User failed after %us elapsed.", kButtonSeconds));
}

bool H40CheckAndConfirm(FlashEngine& engine) {
    return CpuResetCheck(engine, NLDM_CMD_SOFT_VERSION) && ButtonConfirmation(engine, kInfoPowerOnStart);
}

bool H40Check(FlashEngine& engine) { return CpuResetCheck(engine, NLDM_CMD_SOFT_VERSION); }

bool H40Confirm(FlashEngine& engine) { return ButtonConfirmation(engine, kInfoPowerOnStart); }

// Only a serial H23 wants its CPU reset and the scan button.
bool H23CheckAndConfirm(FlashEngine& engine) {
    if (engine.Port().Kind() != NLDM_PORT_SERIAL) return true;
    return CpuResetCheck(engine, NLDM_CMD_GET_BAUD) && ButtonConfirmation(engine, kInfoScanButton);
}

// --- the E82 family's activate ---

// An E72 with RFC firmware 2.9 is read anew in its loader before each
// activate: its revision is 1 without bit 3 of the hardware byte, else 0.
bool RefreshE72Revision(FlashEngine& engine) {
    NLDM_ARLReaderModule& reader = engine.Host().Reader();
    if (reader.GetReaderType() != kTypeE72 ||
        engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, 0) != kRefreshFirmware[0] ||
        engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, 1) != kRefreshFirmware[1]) {
        return true;
    }
    const NLDM_ReaderInfoRecord* record = reader.ReadReaderInfo(NLDM_FRAME_ADVANCED);
    if (record == nullptr) {
        engine.RestoreTimeout();
        engine.Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
        return false;
    }
    const int hardware = NLDM_FindReaderInfoSection(NLDM_RDINFO_RFC_FIRMWARE)->pos + kHardwareTypeByte;
    const bool bit3 = (record->data[hardware] & kHardwareBit3) != 0;
    engine.SetReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, kReaderRevisionByte, bit3 ? 0 : 1);
    return true;
}

// The E72 is told its revision and assembly; the E82 never.
Bytes E82ActivateParams(FlashEngine& engine) {
    if (engine.Host().Reader().GetReaderType() != kTypeE72) return ActivatePlain(NLDM_FWUPD_TARGET_RFC);
    return ActivateRevisionAssembly(NLDM_FWUPD_TARGET_RFC,
                                    engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, kReaderRevisionByte),
                                    engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, kReaderAssemblyByte));
}

// --- after the reset ---

// E30, H23: a USB reader comes back as a new device within 20 tries; the
// other ports are left as they are. Then 1 s on every port.
bool UsbReenumerationAfterReset(FlashEngine& engine, const NLDM_FwUpdItem&) {
    if (engine.Port().Kind() == NLDM_PORT_USB) {
        engine.Port().Close();
        engine.ShowLogNoEnd("Waiting for new enumeration of Reader...");
        if (!engine.Port().ReopenTries(kUsbReenumerationTries)) {
            engine.RestoreTimeout();
            engine.ShowLog(FormatText("failed after %ds elapsed.", kUsbReenumerationTries));
            engine.Fail(NLDM_FWUPD_ERR_ENUMERATION);
            return false;
        }
        engine.ShowLog("OK");
    }
    nlos::SleepMs(kAfterReenumerationMs);
    // The device came back from its restart without its login: with a key
    // given it is logged in again before the update check. (A serial or
    // TCP/IP reader is not waited for, so not asked either.)
    return engine.Port().Kind() != NLDM_PORT_USB || engine.Relogin();
}

// DX26: the reader restarts for up to 20 s; a serial port is opened anew
// and polled, a USB device opened again, a TCP/IP port left alone.
bool Dx26WaitAfterReset(FlashEngine& engine, const NLDM_FwUpdItem&) {
    NLDM_ARLReaderModule& reader = engine.Host().Reader();
    FlashPort& readerPort = engine.Port();
    const int port = readerPort.Kind();
    if (port == NLDM_PORT_USB) readerPort.Close();
    engine.ShowLogNoEnd("Waiting for reboot of Reader...");
    const std::int64_t deadline = nlos::WallSeconds() + kDx26RebootSeconds;
    nlos::SleepMs(kDx26RebootPauseMs);
    bool back = true;
    if (port == NLDM_PORT_SERIAL) {
        // The serial port is closed and opened again with the settings it
        // had, since the reader answers only at the speed it was found at.
        // A reader that demands a login answers its baud-rate probe with
        // 0x19: it is back, and is logged in again below.
        readerPort.Close();
        back = readerPort.ReopenUntil(deadline) && engine.RetryUntil(deadline, [&] {
            const int status = reader.SendProtocol(NLDM_CMD_GET_BAUD);
            return status == NLDM_STATUS_OK || status == NLDM_STATUS_AUTH_REQUIRED;
        });
    } else if (port == NLDM_PORT_USB) {
        nlos::SleepMs(kDx26UsbPauseMs);
        back = readerPort.ReopenUntil(deadline);
    }
    if (back) {
        // A reader opened again after its restart has forgotten its login
        // (a TCP/IP reader is not waited for, so not asked either).
        if (port != NLDM_PORT_TCP && !engine.Relogin()) return false;
        engine.ShowLog("reconnected successful");
    } else {
        // The procedure still ends with its last steps.
        engine.ShowLog(FormatText("failed after %us elapsed.", kDx26RebootSeconds));
        engine.Fail(port == NLDM_PORT_USB ? NLDM_FWUPD_ERR_ENUMERATION : NLDM_FWUPD_ERR_RECONNECT);
    }
    return true;
}

// --- the descriptors ---

// What the members share: the RFC flow from 0x55 with its reboot wait on
// every port, and the check of configuration block 1 at the end.
FlashProcedure RfcFamilyBase(int packetLimit) {
    FlashProcedure p = RfcFlashLoaderBase();
    p.packetLimit = packetLimit;
    p.updateCheck = FlashUpdateCheck::ConfBlock;
    return p;
}

// Numbered packages, each sent up to three times; a package that got no
// reply repeats the transfer without a text of its own.
void NumberedThreeSends(FlashUploadStep& upload) {
    upload.numberPackages = true;
    upload.sendsPerPackage = kSendsPerPackage;
    upload.quietTransferFailure = true;
}

FlashReconnect UsbReenumerationAfterStart() {
    FlashReconnect reconnect;
    reconnect.reopenUsb = true;
    reconnect.usbTries = kUsbReenumerationTries;
    reconnect.afterPauseMs = kAfterReenumerationMs;
    return reconnect;
}

FlashProcedure MakeRfcE82() {
    FlashProcedure p = RfcFamilyBase(kLargePacketLimit);
    p.start.reconnect = TimedReconnect(kE82StartPauseMs, true);
    p.start.reconnect.afterPauseMs = kE82AfterStartMs;
    p.beforeActivate = &RefreshE72Revision;
    p.activateParams = &E82ActivateParams;
    p.activate.statusText = true;
    p.upload.retryPauseMs = kRetryPauseMs;
    p.reboot.seconds = kRebootSeconds;
    p.reboot.pauseMs = kE82RebootPauseMs;
    return p;
}

FlashProcedure MakeRfcE30() {
    FlashProcedure p = RfcFamilyBase(kLargePacketLimit);
    p.serialClamp = kE30SerialClamp;
    p.start.reconnect = UsbReenumerationAfterStart();
    NumberedThreeSends(p.upload);
    p.afterReset = &UsbReenumerationAfterReset;
    return p;
}

// The H40 family: the CPU-reset check and the early confirmation before the
// start, after which the reader leaves its port for a while; a transfer
// without a reply (also of the activate) is repeated on a new TCP/IP
// connection; after the reset the reader installs its firmware, then the
// user finishes the update with the button.
FlashProcedure MakeRfcH40Early() {
    FlashProcedure p = RfcFamilyBase(kLargePacketLimit);
    p.beforeStart = &H40CheckAndConfirm;
    p.start.reconnect = TimedReconnect(kH40StartPauseMs, true);
    p.start.reconnect.seconds = kH40ReconnectSeconds;
    p.start.reconnect.afterPauseMs = kH40AfterStartMs;
    p.activateForm = FlashActivateForm::RevisionAssembly;
    p.activate.retryTransferErrors = true;
    p.uploadTimeoutPercent = kH40UploadTimeoutPercent;
    NumberedThreeSends(p.upload);
    p.upload.retryPauseMs = kRetryPauseMs;
    p.upload.renewTcpOnTransferFailure = true;
    p.reboot.internalUpdateMs = kH40InternalUpdateMs;
    p.reboot.pauseMs = 0;
    p.reboot.seconds = kRebootSeconds;
    p.reboot.infoWindow = &kInfoPowerOnFinish;
    return p;
}

// The late confirmation: the reader stays on its port through the start,
// and the button confirms after the upload, before the reset.
FlashProcedure MakeRfcH40Late() {
    FlashProcedure p = MakeRfcH40Early();
    p.beforeStart = &H40Check;
    p.start.reconnect = FlashReconnect{};
    p.start.reconnect.afterPauseMs = kH40AfterStartMs;
    p.beforeReset = &H40Confirm;
    return p;
}

FlashProcedure MakeRfcH23() {
    FlashProcedure p = RfcFamilyBase(RfcFlashLoaderBase().packetLimit);
    p.beforeStart = &H23CheckAndConfirm;
    p.start.reconnect = UsbReenumerationAfterStart();
    NumberedThreeSends(p.upload);
    p.restoreTimeoutAfterReset = true;
    p.afterReset = &UsbReenumerationAfterReset;
    return p;
}

FlashProcedure MakeRfcDx26() {
    FlashProcedure p = RfcFamilyBase(RfcFlashLoaderBase().packetLimit);
    p.start.reconnect = TimedReconnect(kDx26StartPauseMs, false);
    p.afterReset = &Dx26WaitAfterReset;
    p.updateCheck = FlashUpdateCheck::None;
    return p;
}

}  // namespace

bool H40ConfirmsAfterUpload(const NLDM_ReaderInfoRecord& info) {
    const auto byte = [&](unsigned char mode, int at) -> int {
        const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(mode);
        return section != nullptr && at < section->length ? info.data[section->pos + at] : 0;
    };
    const int rfc[] = {byte(NLDM_RDINFO_RFC_FIRMWARE, 0), byte(NLDM_RDINFO_RFC_FIRMWARE, 1),
                       byte(NLDM_RDINFO_RFC_FIRMWARE, 2)};
    const bool firmware = rfc[0] != 0 || rfc[1] > kH40FirmwareMinor || (rfc[1] == kH40FirmwareMinor && rfc[2] > 0);
    const int bl[] = {byte(NLDM_RDINFO_BOOTLOADER, 0), byte(NLDM_RDINFO_BOOTLOADER, 1)};
    const bool bootloader =
        bl[0] > kH40BootloaderMajor || (bl[0] == kH40BootloaderMajor && bl[1] > kH40BootloaderMinor);
    std::uint32_t flashKb = 0;
    if (info.IsValid(NLDM_RDINFO_RFC_CPU)) {
        for (int i = 0; i < 4; ++i)
            flashKb = flashKb << 8 | static_cast<std::uint32_t>(byte(NLDM_RDINFO_RFC_CPU, kFlashSizeByte + i));
    }
    return firmware && bootloader && flashKb >= kH40FlashKb;
}

const FlashProcedure& RfcE82Procedure() {
    static const FlashProcedure procedure = MakeRfcE82();
    return procedure;
}

const FlashProcedure& RfcE30Procedure() {
    static const FlashProcedure procedure = MakeRfcE30();
    return procedure;
}

const FlashProcedure& RfcH40EarlyProcedure() {
    static const FlashProcedure procedure = MakeRfcH40Early();
    return procedure;
}

const FlashProcedure& RfcH40LateProcedure() {
    static const FlashProcedure procedure = MakeRfcH40Late();
    return procedure;
}

const FlashProcedure& RfcH23Procedure() {
    static const FlashProcedure procedure = MakeRfcH23();
    return procedure;
}

const FlashProcedure& RfcDx26Procedure() {
    static const FlashProcedure procedure = MakeRfcDx26();
    return procedure;
}

void UpdateRFC_ARL_E82(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcE82Procedure()); }
void UpdateRFC_ARL_E30(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcE30Procedure()); }
void UpdateRFC_ARL_H40(FwUpdFlashHost& host) {
    // Decided once, before any command.
    RunFlashProcedure(host, H40ConfirmsAfterUpload(host.ReaderInfo()) ? RfcH40LateProcedure() : RfcH40EarlyProcedure());
}
void UpdateRFC_ARL_H23(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcH23Procedure()); }
void UpdateRFC_DX26_19_X(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcDx26Procedure()); }

}  // namespace nlfl
