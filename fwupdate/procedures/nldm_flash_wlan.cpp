#include "fwupdate/procedures/nldm_flash_wlan.h"

#include <algorithm>

#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_version.h"
#include "fwupdate/procedures/nldm_kermit.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/records/nldm_reader_info.h"

namespace nlfl {

namespace {

// Both flash loaders take packages of up to 4000 bytes.
constexpr int kWlanPacketLimit = 4000;
// A pause before the activate step.
constexpr unsigned kBeforeActivateMs = 1000;
// The upload runs with half of the maximum timeout as port timeout.
constexpr int kUploadTimeoutPercent = 50;
// Sends of one Kermit packet while the library reports an error.
constexpr int kKermitSends = 3;
// The TIME value the module is offered.
constexpr std::uint8_t kKermitTimeoutSeconds = 15;
// Sub-commands that start the module's internal update.
constexpr std::uint8_t kPalmoInternalUpdate = NLDM_FWUPD_SUB_RESET;
constexpr std::uint8_t kH40InternalUpdate = 0x06;
// The module flashes itself and the reader restarts: 3 minutes to come
// back, after a first pause.
constexpr unsigned kInternalUpdateSeconds = 180;
constexpr unsigned kInternalUpdatePauseMs = 5000;
// H40: the whole-transfer retry pauses before the next transfer.
constexpr unsigned kH40RetryPauseMs = 1000;
// Internal errors, byte 0: the WLAN module reports an error.
constexpr unsigned char kDiagWifiError = 0x08;
// A Kermit answer behind the reply's six header bytes ends with CR and the
// reply's two checksum bytes.
constexpr int kKermitAnswerOverhead = nlfl::kReplyOverhead + 1;

constexpr char kErrorCodeText[] = "failed (status byte = 0x%02X, bootloader error code = %d)";

// Every part of the item's version text read as a decimal number (never
// octal: "1.08.0" is 1.8.0); false when it has fewer than three.
bool ItemVersion(const NLDM_FwUpdItem& item, int (&parts)[3]) {
    const NLDM_FwUpdVersion version(item.firmwareVersion);
    parts[0] = version.major;
    parts[1] = version.minor;
    parts[2] = version.patch;
    return version.major >= 0 && version.minor >= 0 && version.patch >= 0;
}

// Why a Kermit packet was not taken, or "" when the module acknowledged it.
std::string KermitRefusal(const std::uint8_t* reply, int result, int sequence) {
    if (result < nlfl::kMinStatusReply) return FormatText("failed: too less chars received (%d)", result);
    if (reply[nlfl::kReplyStatusPos] != 0)
        return FormatText("failed (status byte = 0x%02X)", reply[nlfl::kReplyStatusPos]);
    // A module may take a packet without answering: the flash loader then
    // replies with its status alone. The packet counts as taken; a packet
    // that did not arrive shows in the acknowledgement of the next one.
    if (result == nlfl::kReplyOverhead) return "";
    int answered = -1;
    char type = 0;
    const std::uint8_t* data = nullptr;
    int dataLength = 0;
    if (result <= kKermitAnswerOverhead ||
        !KermitParsePacket(reply + nlfl::kReplyDataPos, static_cast<std::size_t>(result - kKermitAnswerOverhead),
                           &answered, &type, &data, &dataLength)) {
        return "Kermit response packet failure";
    }
    switch (type) {
    case 'E': return "Error response packet";
    case 'N': return "NAK response packet";
    case 'Y':
        // A receiver answers a damaged or out-of-order packet with its last
        // acknowledgement again: only the one of this packet counts.
        if (answered != sequence) {
            return FormatText("Kermit response packet failure (acknowledged packet %d instead of %d)", answered,
                              sequence);
        }
        return "";
    default: return FormatText("Unexpected response packet (%c)", type);
    }
}

// One Kermit packet of the send in each upload frame, numbered, the module's
// answer checked after each. False when the procedure ended.
bool KermitUpload(FlashEngine& engine, const NLDM_FwUpdItem& item) {
    FwUpdFlashHost& host = engine.Host();
    engine.Text(engine.Procedure().upload.text);
    engine.Show(false);
    engine.Log();

    NLDM_FwUpdKermitSender sender;
    sender.SetTimeout(kKermitTimeoutSeconds);
    const std::span<const std::uint8_t> image = ItemImage(item);
    if (!sender.BuildPackets(item.firmwareFileName, image.data(), image.size(), nullptr)) {
        engine.RestoreTimeout();
        engine.Fail(NLDM_FWUPD_ERR_UPLOAD);
        return false;
    }
    const int readerHandle = host.Reader().GetReaderHnd();
    const std::string savedLogprot = ProtocolLogOff(readerHandle);
    const auto& packets = sender.Packets();
    const int count = static_cast<int>(packets.size());
    host.SetPackageCount(count);
    host.SetPackageNumber(0);
    host.NotifyRange();

    const std::uint8_t busAddress = host.Reader().GetBusAddress();
    std::vector<std::uint8_t> frame(nlfl::kHeaderSize + kKermitPacketSize);
    int result = 0;
    std::string refusal;
    for (int number = 1; number <= count && refusal.empty(); ++number) {
        host.SetPackageNumber(number);
        host.NotifyProgress();
        const NLDM_FwUpdKermitPacket& packet = packets[static_cast<std::size_t>(number - 1)];
        const int length = nlfl::BuildRequest(frame.data(), busAddress, engine.Procedure().target,
                                              NLDM_FWUPD_SUB_UPLOAD, number < count ? NLDM_FWUPD_UPLOAD_MORE : 0x00,
                                              static_cast<std::uint16_t>(number), packet.bytes.data(), packet.length);
        engine.Text(FormatText("Upload Package %u...", static_cast<unsigned>(number)));
        engine.Log(false);
        for (int send = 1; send <= kKermitSends; ++send) {
            result = engine.Send(frame.data(), length, nlfl::kReplySize);
            if (result >= 0) break;
            engine.Text(FormatText("failed %d. time (error code = %d - %s)", send, result,
                                   engine.ReaderErrorText(result).c_str()));
            engine.Log();
        }
        if (result < 0) {
            refusal = FormatText("failed (error code = %d - %s)", result, engine.ReaderErrorText(result).c_str());
            break;
        }
        refusal = KermitRefusal(engine.Reply(), result, (number - 1) % 64);
        if (refusal.empty()) {
            engine.Text("OK");
            engine.Log();
        }
    }
    ProtocolLogBack(readerHandle, savedLogprot);
    if (!refusal.empty()) {
        // A module that took only part of the file must not be told to
        // flash it: the upload failed.
        engine.ShowLog(refusal);
        engine.RestoreTimeout();
        engine.Fail(NLDM_FWUPD_ERR_UPLOAD);
        return false;
    }
    if (host.CancelFlag()) {
        engine.EndCancelled(result);
        return false;
    }
    engine.Text("OK");
    engine.Show();
    return true;
}

// The module flashes the file it received; busy meanwhile.
bool PalmoInternalUpdate(FlashEngine& engine) {
    FwUpdFlashHost& host = engine.Host();
    engine.ShowLogNoEnd("4. Step: Start internal Update...");
    const int result = engine.StartInternalUpdate(kPalmoInternalUpdate);
    if (engine.InternalUpdateDone(result)) return true;
    host.SetErrorFlag();
    engine.ShowLog("failed");
    engine.RestoreTimeout();
    engine.Text(host.ErrorText(result));
    engine.Log();
    host.SetLastError(NLDM_FWUPD_ERR_RESET);
    return false;
}

// The module's new version and state, as the reader reports them.
void ReadBackWlanState(FlashEngine& engine) {
    unsigned char info[FlashEngine::kModuleStateSize];
    unsigned char diag[FlashEngine::kModuleStateSize];
    if (engine.ReadModuleState(NLDM_RDINFO_WIFI_MODULE, info, diag) != 0) {
        engine.ShowLog("Cannot read WiFi info");
        return;
    }
    engine.ShowLog(FormatText("WiFi-FW: %u.%u.%u\nWiFi-State: %s", info[0], info[1], info[2],
                              (diag[0] & kDiagWifiError) != 0 ? "Error" : "Ok"));
}

void PalmoFlow(FlashEngine& engine, const NLDM_FwUpdItem& item) {
    FwUpdFlashHost& host = engine.Host();
    int wanted[3];
    if (!ItemVersion(item, wanted)) {
        engine.ShowLog("Corrupt version information");
        engine.Fail(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        return;
    }
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && wanted[i] == engine.ReaderInfoByte(NLDM_RDINFO_WIFI_MODULE, i);
    if (same) {
        engine.ShowLog("No update required");
        host.SetLastError(0);
        return;
    }
    nlos::SleepMs(kBeforeActivateMs);
    if (!engine.Activate() || !engine.Negotiate(ItemImage(item).size()) || !engine.Erase()) return;
    engine.SetPortTimeout(engine.MaxTimeout() * kUploadTimeoutPercent / 100);
    if (!KermitUpload(engine, item) || !PalmoInternalUpdate(engine)) return;
    if (!engine.RebootWait(engine.Procedure().reboot)) return;
    if (!host.ErrorFlag()) ReadBackWlanState(engine);
    engine.Finish();
}

// The wait while the module flashes itself and the reader restarts.
FlashRebootWait InternalUpdateWait() {
    FlashRebootWait wait;
    wait.when = FlashWaitWhen::Always;
    wait.infoWindow = &kInfoInternalUpdate;
    wait.failText = "failed after 3 min elapsed.";
    wait.seconds = kInternalUpdateSeconds;
    wait.pauseMs = kInternalUpdatePauseMs;
    wait.closeTcp = true;
    wait.closeUsb = true;
    wait.pollSerial = true;
    wait.reconnectTcp = true;
    wait.reopenUsb = true;
    return wait;
}

FlashProcedure WlanBase(std::uint8_t target) {
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_WLAN;
    p.target = target;
    p.packetLimit = kWlanPacketLimit;
    p.titleSection = NLDM_RDINFO_WIFI_MODULE;
    p.readDeviceId = true;
    p.activate.text = "1. Step: Activate File Upload...";
    p.activate.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.erase.text = "2. Step: Delete Flash...";
    p.erase.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.upload.text = "3. Step: Upload and flash Data...";
    p.reboot = InternalUpdateWait();
    return p;
}

FlashProcedure MakeWlanPalmo() {
    FlashProcedure p = WlanBase(NLDM_FWUPD_TARGET_WLAN_MODULE);
    p.titleFormat = "Firmware Update of WLAN-Modul from V%u.%u.%u to V%s";
    p.flow = &PalmoFlow;
    return p;
}

FlashProcedure MakeWlanH40() {
    FlashProcedure p = WlanBase(NLDM_FWUPD_TARGET_WLAN);
    p.titleFormat = "Firmware Update of WLAN-Modul from V%d.%d.%d to V%s";
    p.titleForm = FlashTitleForm::Words3;
    p.pauseBeforeTransferMs = kBeforeActivateMs;
    p.activateForm = FlashActivateForm::RevisionAssembly;
    p.uploadTimeoutPercent = kUploadTimeoutPercent;
    p.upload.failedTimeLine = false;
    p.upload.errorCodeText = kErrorCodeText;
    p.upload.numberPackages = true;
    p.upload.sendsPerPackage = kKermitSends;
    p.upload.retryTransfer = true;
    p.upload.retryPauseMs = kH40RetryPauseMs;
    p.upload.quietTransferFailure = true;
    p.upload.quietLastFailure = true;
    p.upload.renewTcpOnTransferFailure = true;
    p.reset.text = "4. Step: Start internal Update...";
    p.resetSub = kH40InternalUpdate;
    p.reset.replySize = kLongReplySize;
    p.reset.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.reset.errorTextAfterShort = true;
    p.reset.errorCodeText = kErrorCodeText;
    p.reboot.text = "Waiting for end of internal Update and reboot of Reader...";
    return p;
}

}  // namespace

const FlashProcedure& WlanPalmoProcedure() {
    static const FlashProcedure procedure = MakeWlanPalmo();
    return procedure;
}

const FlashProcedure& WlanH40Procedure() {
    static const FlashProcedure procedure = MakeWlanH40();
    return procedure;
}

void UpdateWLAN_Palmo_compact(FwUpdFlashHost& host) { RunFlashProcedure(host, WlanPalmoProcedure()); }
void UpdateWLAN_ARL_H40(FwUpdFlashHost& host) { RunFlashProcedure(host, WlanH40Procedure()); }

}  // namespace nlfl
