#include "fwupdate/procedures/nldm_flash_engine.h"

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/engine/nldm_fwupd_text.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "reader/nldm_arl_reader_module.h"
#include "reader/nldm_commands.h"
#include "reader/nldm_host_protocol.h"
#include "reader/nldm_key_login.h"
#include "reader/nldm_port.h"
#include "reader/nldm_protocol_fields.h"
#include "reader/nldm_status.h"

namespace {

// Transfers of one image before the retry element gives up.
constexpr int kMaxTransferAttempts = 4;
// Sends of one update-flash request while the library reports an error.
constexpr int kUpdateFlashSends = 3;
// Pause between two busy replies of the update-flash step and between two
// attempts of a reboot wait.
constexpr unsigned kPollPauseMs = 1000;
// After this many busy ticks the next one starts a new line.
constexpr int kBusyTicksPerLine = 42;
// Busy replies the update-flash step accepts, and text replies that bring
// nothing to keep: per second of the flash loader's maximum timeout, and
// never fewer than the floor.
constexpr int kBusyPollsPerTimeoutSecond = 60;
constexpr int kMinBusyPolls = 180;
// Whatever maximum timeout a flash loader announces (up to 65535 ms, which
// would allow about 66 minutes), a busy loop polls for 10 minutes at most.
constexpr unsigned kMaxBusyPollingMs = 10 * 60 * 1000;
constexpr int kMaxBusyPolls = static_cast<int>(kMaxBusyPollingMs / kPollPauseMs);
// Room of a port parameter's text.
constexpr int kPortParaSize = 32;
// Port "Timeout" of the serial reboot poll.
constexpr char kRebootPollTimeout[] = "1000";
// Version value 3.0.0 (its reboot takes longer).
constexpr std::uint32_t kVersion300 = 0x030000;
// The address named in the last failure of the whole-transfer retry.
constexpr char kSupportMailAddress[] = "support@vexa.example";

// Busy (or idle text) replies a busy loop accepts for the flash loader's
// maximum timeout.
int BusyPollLimit(int maxTimeoutMs) {
    const int scaled = (maxTimeoutMs + 999) / 1000 * kBusyPollsPerTimeoutSecond;
    return std::min(kMaxBusyPolls, std::max(kMinBusyPolls, scaled));
}

std::span<const std::uint8_t> ImageOf(const NLDM_FwUpdItem& item) {
    const std::size_t size = std::min<std::size_t>(item.dataSize, item.data.size());
    return {item.data.data(), size};
}

}  // namespace

void RunFlashProcedure(FwUpdFlashHost& host, const FlashProcedure& procedure) {
    FlashEngine engine(host, procedure);
    engine.Run();
}

FlashEngine::FlashEngine(FwUpdFlashHost& host, const FlashProcedure& procedure)
    : host_(host), procedure_(procedure), frame_(nlfl::kHeaderSize + nlfl::kMaxPacketLength) {}

// --- messages ---

void FlashEngine::Show(bool newline) { host_.NotifyText(message_, newline); }

void FlashEngine::Log(bool newline) { host_.WriteLog(message_, newline); }

void FlashEngine::ShowLog(std::string text) {
    Text(std::move(text));
    Show();
    Log();
}

void FlashEngine::ShowLogNoEnd(std::string text) {
    Text(std::move(text));
    Show(false);
    Log(false);
}

void FlashEngine::Fail(int code) {
    host_.SetLastError(code);
    host_.SetErrorFlag();
}

std::string FlashEngine::ReaderErrorText(int code) { return host_.Reader().GetErrorText(code); }

// --- port ---

int FlashEngine::PortHandle() { return host_.Reader().GetPortHnd(); }

void FlashEngine::RestoreTimeout() {
    if (timeoutSaved_ && timeoutChanged_) host_.Reader().SetPortPara("Timeout", savedTimeout_);
    timeoutChanged_ = false;
}

void FlashEngine::SetPortTimeoutText(const char* value) {
    host_.Reader().SetPortPara("Timeout", value);
    timeoutChanged_ = true;
}

bool FlashEngine::RetryUntil(std::int64_t deadline, const std::function<bool()>& attempt) {
    for (;;) {
        if (attempt()) return true;
        nlos::SleepMs(kPollPauseMs);
        if (nlos::WallSeconds() > deadline) return false;
    }
}

int FlashEngine::Send(const std::uint8_t* frame, int length, int replySize) {
    // A reply too short to carry a status must not be judged by an old one.
    std::fill_n(reply_.begin(), nlfl::kMinActivateReply, 0);
    NLDM_ARLReader& reader = host_.Reader();
    return nldm::HostProtocol().NLARL_SendTransparent(reader.GetReaderHnd(), frame, length, reply_.data(),
                                                      replySize, 1, 0);
}

int FlashEngine::SendSimple(std::uint8_t sub, int replySize) {
    const int length = nlfl::BuildRequest(frame_.data(), host_.Reader().GetBusAddress(), procedure_.target, sub, 0,
                                          0, nullptr, 0);
    return Send(frame_.data(), length, replySize);
}

// --- the procedure ---

void FlashEngine::Run() {
    const NLDM_FwUpdItem* item = ChooseItem();
    if (item == nullptr) return;
    if (!(procedure_.perPartition && item->partitioned) && ImageOf(*item).empty()) {
        // Nothing to upload: erasing and resetting the target would leave it
        // without firmware while the update looked done.
        ShowLog("Firmware image is empty");
        Fail(NLDM_FWUPD_ERR_FILE_INCOMPLETE);
        return;
    }
    Prepare(*item);
    if (!TransferItem(*item) && !(procedure_.updateFlash.failureGoesOn && flashStepRan_)) return;
    if (procedure_.resetRule == FlashResetRule::WithAccReset && !item->accReset) {
        Finish();
        return;
    }
    if (!Reset()) return;
    if (cancelledInFlash_) {
        EndCancelled(lastFlashResult_);
        return;
    }
    if (procedure_.afterReset != nullptr) {
        if (!procedure_.afterReset(*this, *item)) return;
    } else if (WantsRebootWait() && !RebootWait()) {
        return;
    }
    Finish();
}

const NLDM_FwUpdItem* FlashEngine::ChooseItem() {
    const NLDM_FwUpdItemMap& items = host_.Items();
    const auto range = items.equal_range(procedure_.controllerCode);
    const auto count = std::distance(range.first, range.second);
    const NLDM_FwUpdItem* chosen = nullptr;
    if (count == 1 && !host_.BankFlag()) {
        chosen = range.first->second.get();
    } else if (count > 1 || host_.BankFlag()) {
        if (procedure_.itemChoice == FlashItemChoice::Single) {
            ShowLog("Multiple firmware banks not supported");
            Fail(NLDM_FWUPD_ERR_MULTIPLE_BANKS);
            return nullptr;
        }
        for (auto it = range.first; it != range.second && chosen == nullptr; ++it) {
            if (static_cast<int>(it->second->bankNumber) == host_.BankNumber()) chosen = it->second.get();
        }
    }
    if (chosen == nullptr) {
        ShowLog("No Controller info in map");
        Fail(NLDM_FWUPD_ERR_WRONG_CONTROLLER);
    }
    return chosen;
}

void FlashEngine::Prepare(const NLDM_FwUpdItem& item) {
    message_.clear();
    flashText_.clear();
    host_.NotifyReset();
    NLDM_ARLReaderModule& reader = host_.Reader();
    timeoutSaved_ = reader.GetPortPara("Timeout", &savedTimeout_) == 0;
    if (procedure_.readDeviceId && NLDM_PortTypeOfHandle(PortHandle()) == NLDM_PORT_USB) {
        char text[kPortParaSize] = "";
        if (reader.GetPortPara("Device-ID", text) == 0) deviceId_ = nlfl::DeviceIdFromText(text);
    }
    ShowLog(Title(item));
    switch (procedure_.reboot.versionSource) {
    case FlashVersionSource::None:
        break;
    case FlashVersionSource::ItemVersion:
        versionValue_ = nlfl::VersionValue(item.firmwareVersion);
        break;
    case FlashVersionSource::FileAccItem: {
        const auto acc = host_.Items().equal_range(NLDM_CTRL_ACC);
        if (std::distance(acc.first, acc.second) == 1) {
            versionValue_ = nlfl::VersionValue(acc.first->second->firmwareVersion);
        }
        break;
    }
    }
    if (procedure_.rfOff) {
        reader.SetData(NLDM_FIELD_RF_FLAGS, static_cast<unsigned char>(0));
        reader.SendProtocol(NLDM_CMD_RF_ON_OFF);
    }
}

std::string FlashEngine::Title(const NLDM_FwUpdItem& item) {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(procedure_.titleSection);
    const unsigned char* current = host_.ReaderInfo().data + (section != nullptr ? section->pos : 0);
    if (procedure_.titleForm == FlashTitleForm::Keyboard) {
        int major = 0, minor = 0;
        nlfl::LeadingVersionNumbers(item.firmwareVersion, &major, &minor);
        return FormatText(procedure_.titleFormat, current[2], current[3], major, minor);
    }
    return FormatText(procedure_.titleFormat, current[0], current[1], current[2], item.firmwareVersion.c_str());
}

bool FlashEngine::TransferItem(const NLDM_FwUpdItem& item) {
    if (!(procedure_.perPartition && item.partitioned)) return Transfer(ImageOf(item));
    for (const auto& [number, data] : item.partitionData) {
        const auto size = item.partitionDataSize.find(number);
        const std::size_t length =
            std::min<std::size_t>(size != item.partitionDataSize.end() ? size->second : data.size(), data.size());
        ShowLog(FormatText("Activate File Upload for Partition %u", number));
        if (!Transfer({data.data(), length})) return false;
    }
    return true;
}

bool FlashEngine::Transfer(std::span<const std::uint8_t> image) {
    attempt_ = 1;
    for (;;) {
        if (!Activate() || !Negotiate(image.size())) return false;
        if (procedure_.erase.text != nullptr && !Erase()) return false;
        const UploadResult upload = Upload(image);
        if (upload == UploadResult::Failed) return false;
        if (upload == UploadResult::Done) break;
    }
    return procedure_.updateFlash.text == nullptr || UpdateFlash();
}

// Reports a failed reply of a one-frame step; true when the reply is good.
bool FlashEngine::CheckReply(const FlashReplyStep& step, int result, int minLength, int code, bool restore) {
    if (result >= minLength && reply_[nlfl::kReplyStatusPos] == NLDM_STATUS_OK) return true;
    if (restore) RestoreTimeout();
    if (result < 0) {
        if (step.failedLine) ShowLog("failed");
        Text(host_.ErrorText(result));
        Log();
        Fail(code);
        return false;
    }
    if (result < minLength) {
        Text(FormatText(step.shortText, result));
        Show();
        message_ += nlfl::ByteDump(reply_.data(), result);
        Log();
        if (step.errorTextAfterShort) {
            Text(host_.ErrorText(result));
            Log();
        }
        Fail(code);
        return false;
    }
    const unsigned status = reply_[nlfl::kReplyStatusPos];
    const std::string text = status == NLDM_STATUS_ERROR_CODE && step.errorCodeText != nullptr
                                 ? FormatText(step.errorCodeText, status, reply_[nlfl::kReplyDataPos])
                                 : FormatText("failed (status byte = 0x%02X)", status);
    if (step.statusPattern == FlashFailurePattern::CodeFirst) {
        host_.SetLastError(code);
        Text(text);
        host_.SetErrorFlag();
        Log();
        Show();
    } else {
        ShowLog(text);
        Text(host_.ErrorText(result));
        Log();
        Fail(code);
    }
    return false;
}

bool FlashEngine::Activate() {
    ShowLogNoEnd(procedure_.activate.text);
    int result;
    if (procedure_.activateParams != nullptr) {
        const nlfl::Bytes frame =
            nlfl::BuildRequestWithParams(host_.Reader().GetBusAddress(), procedure_.activateParams(*this));
        result = Send(frame.data(), static_cast<int>(frame.size()), nlfl::kReplySize);
    } else {
        result = SendSimple(NLDM_FWUPD_SUB_ACTIVATE, nlfl::kReplySize);
    }
    if (!CheckReply(procedure_.activate, result, nlfl::kMinActivateReply, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
                    timeoutChanged_)) {
        return false;
    }
    ShowLog("OK");
    packetLength_ = nlfl::ActivatePacketLength(reply_.data());
    maxTimeout_ = nlfl::ActivateMaxTimeout(reply_.data());
    host_.SetPacketLength(packetLength_);
    host_.SetMaxTimeout(maxTimeout_);
    return true;
}

bool FlashEngine::Negotiate(std::size_t imageLength) {
    const std::string indent = procedure_.lineIndent;
    // A packet length of 0 would leave the package count undefined: refused
    // like one above the limit.
    if (packetLength_ > procedure_.packetLimit || packetLength_ <= 0) {
        RestoreTimeout();
        Text(indent + FormatText("Packet length (%d) is oversized", packetLength_));
        Show();
        Log();
        Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
        return false;
    }
    if (procedure_.serialClamp > 0 && NLDM_PortTypeOfHandle(PortHandle()) == NLDM_PORT_SERIAL &&
        packetLength_ > procedure_.serialClamp) {
        packetLength_ = procedure_.serialClamp;
    }
    host_.SetPacketLength(packetLength_);
    Text(indent + FormatText("Packet length responded from reader is: %d", packetLength_));
    Log();
    Text(indent + FormatText("Max. Timeout responded from reader is: %dms", maxTimeout_));
    Log();
    packageCount_ = nlfl::PackageCount(imageLength, packetLength_);
    host_.SetPackageCount(packageCount_);
    host_.Reader().SetPortPara("Timeout", maxTimeout_);
    timeoutChanged_ = true;
    host_.NotifyRange();
    return true;
}

bool FlashEngine::Erase() {
    ShowLogNoEnd(procedure_.erase.text);
    const int result = SendSimple(NLDM_FWUPD_SUB_DELETE, procedure_.erase.replySize);
    if (!CheckReply(procedure_.erase, result, nlfl::kMinStatusReply, NLDM_FWUPD_ERR_DELETE_FLASH, true)) return false;
    ShowLog("OK");
    return true;
}

FlashEngine::UploadResult FlashEngine::Upload(std::span<const std::uint8_t> image) {
    const FlashUploadStep& step = procedure_.upload;
    Text(step.text);
    Show(false);
    Log();

    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    const int readerHandle = host_.Reader().GetReaderHnd();
    char savedLogprot[1024] = "";
    library.NLARL_GetReaderPara(readerHandle, "LOGPROT", savedLogprot);
    if (std::string(savedLogprot) == "1") library.NLARL_SetReaderPara(readerHandle, "LOGPROT", "0");

    const std::uint8_t busAddress = host_.Reader().GetBusAddress();
    std::size_t offset = 0;
    int length = static_cast<int>(std::min<std::size_t>(packetLength_, image.size()));
    std::uint8_t flag = NLDM_FWUPD_UPLOAD_MORE;
    int number = 0;
    int result = 0;
    UploadResult outcome = UploadResult::Done;
    host_.SetPackageNumber(0);
    while (length != 0 && !host_.CancelFlag()) {
        ++number;
        host_.SetPackageNumber(number);
        host_.NotifyProgress();
        Text(FormatText(step.packageText, number));
        Log(false);
        if (number >= packageCount_) flag = 0x00;
        const int frameLength =
            nlfl::BuildRequest(frame_.data(), busAddress, procedure_.target, NLDM_FWUPD_SUB_UPLOAD, flag,
                               step.numberPackages ? static_cast<std::uint16_t>(number) : 0,
                               image.data() + offset, length);
        result = Send(frame_.data(), frameLength, nlfl::kReplySize);
        if (host_.CancelFlag()) break;
        if (result < 0 && step.failedTimeLine) {
            Text(FormatText("failed %d. time (error code = %d)", 0, result));
            Log();
        }
        const unsigned status = reply_[nlfl::kReplyStatusPos];
        if (result > nlfl::kReplyStatusPos && status == NLDM_STATUS_OK) {
            Text("OK");
            Log();
            offset += static_cast<std::size_t>(length);
            length = static_cast<int>(std::min<std::size_t>(packetLength_, image.size() - offset));
            continue;
        }
        std::string text;
        if (result <= 0) {
            text = FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str());
        } else if (result <= nlfl::kReplyStatusPos) {
            // Too short to carry a status byte: not taken as an answer.
            text = FormatText("failed: too less chars received (%d)", result);
        } else if (status == NLDM_STATUS_ERROR_CODE && step.errorCodeText != nullptr) {
            text = FormatText(step.errorCodeText, status, reply_[nlfl::kReplyDataPos]);
        } else {
            text = FormatText("failed (status byte = 0x%02X)", status);
        }
        if (step.retryTransfer) {
            ShowLog(text);
            if (++attempt_ > kMaxTransferAttempts) {
                const std::string giveUp = FormatText(
                    "Update process must be cancelled.\nThe %s may not work after power-up.\nPlease get in "
                    "contact with %s",
                    step.deviceName, kSupportMailAddress);
                ShowLog(giveUp);
                Fail(NLDM_FWUPD_ERR_UPLOAD);
                host_.MessageBoxOk(giveUp);
                outcome = UploadResult::Failed;
            } else {
                ShowLog(FormatText("Update will be repeated for %d. time", attempt_));
                outcome = UploadResult::Retry;
            }
            break;
        }
        host_.SetLastError(NLDM_FWUPD_ERR_UPLOAD);
        Text(text);
        host_.SetErrorFlag();
        if (step.failureShownFirst) {
            Show();
            Log();
        } else {
            Log();
            Show();
        }
        outcome = UploadResult::Failed;
        break;
    }
    library.NLARL_SetReaderPara(readerHandle, "LOGPROT", savedLogprot);

    if (outcome == UploadResult::Retry) {
        nlos::SleepMs(step.retryPauseMs);
        return outcome;
    }
    if (host_.CancelFlag() || host_.ErrorFlag()) {
        RestoreTimeout();
        if (host_.CancelFlag()) {
            host_.SetLastError(NLDM_FWUPD_ERR_USER_CANCEL);
            Text(FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str()));
            Log();
            Show();
        }
        return UploadResult::Failed;
    }
    Text("OK");
    Show();
    return UploadResult::Done;
}

bool FlashEngine::AppendFlashText(int result) {
    const int length = result - nlfl::kReplyOverhead;
    if (length <= 0) return false;
    if (static_cast<int>(flashText_.size()) + length >= nlfl::kFlashTextSize) return false;
    flashText_.append(reinterpret_cast<const char*>(reply_.data() + nlfl::kReplyDataPos), length);
    return true;
}

bool FlashEngine::UpdateFlash() {
    const FlashUpdateStep& step = procedure_.updateFlash;
    nlos::SleepMs(step.pauseMs);
    ShowLogNoEnd(step.text);
    flashText_.clear();
    flashStepRan_ = true;
    const int busyLimit = BusyPollLimit(maxTimeout_);
    int ticks = 0;
    // Text replies that brought nothing to keep (empty, or the text full).
    int idleTextReplies = 0;
    int result = 0;
    // A failed step: code and error flag, the text shown and logged.
    const auto fail = [&](std::string text) {
        host_.SetLastError(NLDM_FWUPD_ERR_WAIT_FLASH);
        Text(std::move(text));
        host_.SetErrorFlag();
        Show();
        Log();
    };
    while (!host_.CancelFlag()) {
        for (int send = 1; send <= kUpdateFlashSends; ++send) {
            result = SendSimple(NLDM_FWUPD_SUB_UPDATE_FLASH, nlfl::kLongReplySize);
            if (result >= 0) break;
            Text(FormatText("failed %d. time (error code = %d)", send, result));
            Log();
            if (host_.CancelFlag()) break;
        }
        if (result <= 0) {
            host_.SetLastError(NLDM_FWUPD_ERR_WAIT_FLASH);
            Text(FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str()));
            host_.SetErrorFlag();
            Show();
            break;
        }
        if (result <= nlfl::kReplyStatusPos) {
            // Too short to carry a status byte: never taken as "done".
            fail(FormatText("...failed: too less chars received (%d)", result));
            break;
        }
        const unsigned status = reply_[nlfl::kReplyStatusPos];
        if (status == NLDM_STATUS_BUSY) {
            if (ticks == 0) {
                Text("\n\t");
                Show(false);
            }
            Text("+");
            host_.NotifyBusy(message_);
            ++ticks;
            nlos::SleepMs(kPollPauseMs);
            if (ticks % kBusyTicksPerLine == 0) {
                Text("\n\t");
                Show(false);
            }
            if (host_.CancelFlag()) break;
            if (ticks >= busyLimit) {
                // The flash loader would keep the loop going for ever.
                fail(FormatText("...failed (still busy after %d polls)", ticks));
                break;
            }
            continue;
        }
        if (status == NLDM_STATUS_MORE_DATA) {
            if (!AppendFlashText(result)) ++idleTextReplies;
            if (host_.CancelFlag()) break;
            if (idleTextReplies >= busyLimit) {
                // A flash loader that never stops sending text.
                fail(FormatText("...failed (still sending text after %d replies)", idleTextReplies));
                break;
            }
            continue;
        }
        if (status == NLDM_STATUS_OK) {
            ShowLog("...OK");
            if (!flashText_.empty()) {
                AppendFlashText(result);
                message_.clear();
                ShowLog(nlfl::JoinFlashText(flashText_));
            }
            break;
        }
        fail(FormatText("...failed (status byte = 0x%02X)", status));
        break;
    }
    if (!host_.CancelFlag() && !host_.ErrorFlag()) return true;
    if (step.failureGoesOn) {
        // The target is reset all the same; a cancel ends the procedure then.
        cancelledInFlash_ = host_.CancelFlag();
        lastFlashResult_ = result;
        return false;
    }
    RestoreTimeout();
    if (host_.CancelFlag()) {
        host_.SetLastError(NLDM_FWUPD_ERR_USER_CANCEL);
        Text(FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str()));
        Log();
        Show();
    }
    return false;
}

bool FlashEngine::Reset() {
    ShowLogNoEnd(procedure_.reset.text);
    const int result = SendSimple(NLDM_FWUPD_SUB_RESET, procedure_.reset.replySize);
    if (!CheckReply(procedure_.reset, result, nlfl::kMinStatusReply, NLDM_FWUPD_ERR_RESET, true)) return false;
    ShowLog("OK");
    if (procedure_.restoreTimeoutAfterReset) RestoreTimeout();
    return true;
}

bool FlashEngine::WantsRebootWait() {
    switch (procedure_.reboot.when) {
    case FlashWaitWhen::Never:
        return false;
    case FlashWaitWhen::OnFlag:
        return host_.WaitForRebootFlag();
    case FlashWaitWhen::Always:
        return true;
    }
    return false;
}

bool FlashEngine::RebootWait() {
    const FlashRebootWait& wait = procedure_.reboot;
    NLDM_ARLReaderModule& reader = host_.Reader();
    const int portHandle = PortHandle();
    const int port = NLDM_PortTypeOfHandle(portHandle);
    if (port == NLDM_PORT_TCP && wait.closeTcp) {
        reader.DisConnect();
        reader.SetPortHnd(0);
    }
    if (port == NLDM_PORT_USB && wait.closeUsb) NLUSB_CloseDevice(portHandle);

    Text("Waiting for reboot of Reader...");
    Show(wait.textLineEnd);
    Log(wait.textLineEnd);
    const unsigned seconds =
        wait.secondsAfter300 != 0 && versionValue_ == kVersion300 ? wait.secondsAfter300 : wait.seconds;
    if (wait.announceSeconds) ShowLog(FormatText("Reboot can take up to %u seconds", seconds));
    const std::int64_t deadline = nlos::WallSeconds() + seconds;
    nlos::SleepMs(wait.pauseMs);

    bool back = true;
    // Whether the reader had to come back on its port (polled, reconnected
    // or reopened): it has then forgotten any login.
    bool reconnected = true;
    if (port == NLDM_PORT_SERIAL && wait.pollSerial) {
        SetPortTimeoutText(kRebootPollTimeout);
        // A reader that demands a login answers its baud-rate probe with
        // 0x19: it is back, and is logged in again below.
        back = RetryUntil(deadline, [&] {
            const int status = reader.SendProtocol(NLDM_CMD_GET_BAUD);
            return status == NLDM_STATUS_OK || status == NLDM_STATUS_AUTH_REQUIRED;
        });
    } else if (port == NLDM_PORT_TCP && wait.reconnectTcp) {
        const std::string address = host_.TcpAddress();
        const int tcpPort = host_.TcpPort();
        back = RetryUntil(deadline, [&] { return reader.ConnectTCP(address.c_str(), tcpPort) == 0; });
    } else if (port == NLDM_PORT_USB && wait.reopenUsb) {
        for (;;) {
            const int handle = NLUSB_OpenDevice(deviceId_);
            if (handle > 0) {
                reader.SetPortHnd(handle);
                break;
            }
            if (nlos::WallSeconds() > deadline) {
                back = false;
                break;
            }
            nlos::SleepMs(kPollPauseMs);
        }
    } else {
        reconnected = false;
    }
    if (!back) {
        ShowLog(FormatText("failed after %us elapsed.", seconds));
        Fail(port == NLDM_PORT_USB ? NLDM_FWUPD_ERR_ENUMERATION : NLDM_FWUPD_ERR_RECONNECT);
        return true;
    }
    // With a key given, the reader is logged in again before the next frame.
    if ((wait.relogin || reconnected) && !Relogin()) return false;
    ShowLog("reconnected successful");
    return true;
}

bool FlashEngine::Relogin() {
    if (!host_.KeyGiven()) return true;
    const std::string& key = host_.Key();
    const int keyType = host_.KeyType();
    std::string failure;
    if (!nlfl::KeyMatchesType(key, keyType)) {
        // Never send a key of the wrong size: refused before anything goes
        // out, and the key itself is not named.
        failure = "failed (the login key does not match its key type)";
    } else {
        const int result = NLDM_LoginWithKey(host_.Reader(), keyType, key);
        if (result == 0) return true;
        failure = FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str());
    }
    RestoreTimeout();
    Text(failure);
    Log();
    Show();
    // The reader is back but not opened for us: the procedure failed.
    Fail(NLDM_FWUPD_ERR_RECONNECT);
    return false;
}

void FlashEngine::EndCancelled(int result) {
    RestoreTimeout();
    host_.SetLastError(NLDM_FWUPD_ERR_USER_CANCEL);
    Text(FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str()));
    Log();
    Show();
}

void FlashEngine::Finish() {
    if (PortHandle() > 0) RestoreTimeout();
    if (!host_.ErrorFlag()) host_.SetLastError(0);
    if (procedure_.checkConfiguration) {
        NLDM_ARLReader& reader = host_.Reader();
        reader.SetData(NLDM_FIELD_CONF_READ_ADDRESS, static_cast<unsigned char>(1));
        if (reader.SendProtocol(NLDM_CMD_READ_CONF_BLOCK) == NLDM_STATUS_EEPROM_ERROR) host_.SetFactoryDefaultFlag();
    }
    Text("Ready");
    Show();
}
