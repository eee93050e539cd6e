#include "fwupdate/procedures/nldm_flash_engine.h"

#include <algorithm>

#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/nldm_key_login.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Sends of one update-flash request while the library reports an error.
constexpr int kUpdateFlashSends = 3;
// Pause between two busy replies of the update-flash step and between two
// attempts of a wait.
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
// The maximum timeout's scale is given in percent.
constexpr int kPercent = 100;
// Bytes of the RFC firmware section that the 11-byte activate carries.
constexpr int kReaderRevisionByte = 13;
constexpr int kReaderAssemblyByte = 14;

// Busy (or idle text) replies a busy loop accepts for the flash loader's
// maximum timeout.
int BusyPollLimit(int maxTimeoutMs) {
    const int scaled = (maxTimeoutMs + 999) / 1000 * kBusyPollsPerTimeoutSecond;
    return std::min(kMaxBusyPolls, std::max(kMinBusyPolls, scaled));
}

}  // namespace

std::span<const std::uint8_t> ItemImage(const NLDM_FwUpdItem& item) {
    const std::size_t size = std::min<std::size_t>(item.dataSize, item.data.size());
    return {item.data.data(), size};
}

void RunFlashProcedure(FwUpdFlashHost& host, const FlashProcedure& procedure) {
    FlashEngine engine(host, procedure);
    engine.Run();
}

FlashEngine::FlashEngine(FwUpdFlashHost& host, const FlashProcedure& procedure)
    : host_(host), procedure_(procedure), frame_(nlfl::kHeaderSize + nlfl::kMaxPacketLength), port_(host) {}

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

int FlashEngine::PortHandle() { return port_.Handle(); }

void FlashEngine::RestoreTimeout() {
    if (timeoutSaved_ && timeoutChanged_) host_.Reader().SetPortPara("Timeout", savedTimeout_);
    timeoutChanged_ = false;
}

void FlashEngine::SetPortTimeoutText(const char* value) {
    host_.Reader().SetPortPara("Timeout", value);
    timeoutChanged_ = true;
}

void FlashEngine::SetPortTimeout(int ms) {
    host_.Reader().SetPortPara("Timeout", ms);
    timeoutChanged_ = true;
}

unsigned char FlashEngine::ReaderInfoByte(unsigned char mode, int byte) {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(mode);
    if (section == nullptr || byte < 0 || byte >= section->length) return 0;
    return host_.ReaderInfo().data[section->pos + byte];
}

void FlashEngine::SetReaderInfoByte(unsigned char mode, int byte, unsigned char value) {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(mode);
    if (section == nullptr || byte < 0 || byte >= section->length) return;
    host_.SetReaderInfoByte(section->pos + byte, value);
}

bool FlashEngine::RetryUntil(std::int64_t deadline, const std::function<bool()>& attempt) {
    return RetryEverySecondUntil(deadline, attempt);
}

int FlashEngine::Send(const std::uint8_t* frame, int length, int replySize) {
    // A reply too short to carry a status must not be judged by an old one.
    std::fill_n(reply_.begin(), nlfl::kMinActivateReply, 0);
    NLDM_ARLReader& reader = host_.Reader();
    return nldm::HostProtocol().NLARL_SendTransparent(reader.GetReaderHnd(), frame, length, reply_.data(), replySize, 1,
                                                      0);
}

int FlashEngine::SendSimple(std::uint8_t sub, int replySize) {
    const int length =
        nlfl::BuildRequest(frame_.data(), host_.Reader().GetBusAddress(), procedure_.target, sub, 0, 0, nullptr, 0);
    return Send(frame_.data(), length, replySize);
}

// --- the procedure ---

void FlashEngine::Run() {
    item_ = ChooseItem();
    if (item_ == nullptr) return;
    const NLDM_FwUpdItem& item = *item_;
    if (!(procedure_.perPartition && item.partitioned) && ItemImage(item).empty()) {
        // Nothing to upload: erasing and resetting the target would leave it
        // without firmware while the update looked done.
        ShowLog("Firmware image is empty");
        Fail(NLDM_FWUPD_ERR_FILE_INCOMPLETE);
        return;
    }
    Prepare(item);
    if (procedure_.afterTitle != nullptr && !procedure_.afterTitle(*this)) return;
    if (procedure_.flow != nullptr) {
        procedure_.flow(*this, item);
        return;
    }
    if (procedure_.beforeStart != nullptr && !procedure_.beforeStart(*this)) return;
    if (procedure_.start.text != nullptr && !StartFlashLoader(procedure_.start)) return;
    if (!TransferItem(item) && !(procedure_.updateFlash.failureGoesOn && flashStepRan_)) return;
    const bool resets =
        procedure_.reset.text != nullptr && (procedure_.resetRule == FlashResetRule::Always || item.accReset);
    if (!resets) {
        Finish();
        return;
    }
    if (procedure_.beforeReset != nullptr && !procedure_.beforeReset(*this)) return;
    if (!Reset()) return;
    if (procedure_.afterReset != nullptr) {
        if (!procedure_.afterReset(*this, item)) return;
    } else if (WantsRebootWait() && !RebootWait(procedure_.reboot)) {
        return;
    }
    Finish();
}

const NLDM_FwUpdItem* FlashEngine::ChooseItem() {
    const int code = procedure_.itemChoice == FlashItemChoice::BankCode ? host_.BankCode() : procedure_.controllerCode;
    const NLDM_FwUpdItemMap& items = host_.Items();
    const auto range = items.equal_range(code);
    const auto count = std::distance(range.first, range.second);
    const auto noItem = [&]() -> const NLDM_FwUpdItem* {
        ShowLog("No Controller info in map");
        Fail(NLDM_FWUPD_ERR_WRONG_CONTROLLER);
        return nullptr;
    };
    // No item is told first, whatever the bank flag says.
    if (count == 0) return noItem();
    if (procedure_.itemChoice == FlashItemChoice::Bank) return ChooseBankItem(range.first, range.second);
    if (count == 1 && !host_.BankFlag()) return range.first->second.get();
    if (procedure_.itemChoice != FlashItemChoice::SingleOrBank) {
        ShowLog("Multiple firmware banks not supported");
        Fail(NLDM_FWUPD_ERR_MULTIPLE_BANKS);
        return nullptr;
    }
    for (auto it = range.first; it != range.second; ++it) {
        if (static_cast<int>(it->second->bankNumber) == host_.BankNumber()) return it->second.get();
    }
    return noItem();
}

const NLDM_FwUpdItem* FlashEngine::ChooseBankItem(NLDM_FwUpdItemMap::const_iterator first,
                                                  NLDM_FwUpdItemMap::const_iterator last) {
    if (!host_.BankFlag()) {
        if (std::next(first) == last) return first->second.get();
    } else {
        for (auto it = first; it != last; ++it) {
            const NLDM_FwUpdItem& item = *it->second;
            if (item.bankNumberGiven && static_cast<int>(item.bankNumber) == host_.BankNumber()) {
                bankPath_ = true;
                return &item;
            }
        }
    }
    // Several items and no bank asked for, or no item of the bank asked for.
    ShowLog("Multiple firmware banks not supported");
    Fail(NLDM_FWUPD_ERR_MULTIPLE_BANKS);
    return nullptr;
}

void FlashEngine::Prepare(const NLDM_FwUpdItem& item) {
    message_.clear();
    flashText_.clear();
    host_.NotifyReset();
    NLDM_ARLReaderModule& reader = host_.Reader();
    timeoutSaved_ = reader.GetPortPara("Timeout", &savedTimeout_) == 0;
    if (procedure_.readDeviceId) port_.ReadDeviceId();
    if (procedure_.titleFormat != nullptr) ShowLog(Title(item));
    switch (procedure_.reboot.versionSource) {
    case FlashVersionSource::None: break;
    case FlashVersionSource::ItemVersion: versionValue_ = nlfl::VersionValue(item.firmwareVersion); break;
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
    if (bankPath_ && procedure_.bankTitleFormat != nullptr) {
        return FormatText(procedure_.bankTitleFormat, item.bankNumber, item.firmwareVersion.c_str());
    }
    if (procedure_.titleForm == FlashTitleForm::SubType) {
        return FormatText(procedure_.titleFormat, static_cast<int>(item.controllerSubType),
                          item.firmwareVersion.c_str());
    }
    if (procedure_.titleForm == FlashTitleForm::NewVersion) {
        return FormatText(procedure_.titleFormat, item.firmwareVersion.c_str());
    }
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(procedure_.titleSection);
    const unsigned char* current = host_.ReaderInfo().data + (section != nullptr ? section->pos : 0);
    if (procedure_.titleForm == FlashTitleForm::Words3) {
        const auto word = [&](int at) { return current[at] << 8 | current[at + 1]; };
        return FormatText(procedure_.titleFormat, word(0), word(2), word(4), item.firmwareVersion.c_str());
    }
    if (procedure_.titleForm == FlashTitleForm::Keyboard || procedure_.titleForm == FlashTitleForm::TwoNumbers) {
        int major = 0, minor = 0;
        nlfl::LeadingVersionNumbers(item.firmwareVersion, &major, &minor);
        const int first = procedure_.titleForm == FlashTitleForm::Keyboard ? 2 : 0;
        return FormatText(procedure_.titleFormat, current[first], current[first + 1], major, minor);
    }
    return FormatText(procedure_.titleFormat, current[0], current[1], current[2], item.firmwareVersion.c_str());
}

bool FlashEngine::TransferItem(const NLDM_FwUpdItem& item) {
    nlos::SleepMs(procedure_.pauseBeforeTransferMs);
    if (!(procedure_.perPartition && item.partitioned)) return Transfer(ItemImage(item));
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
        if (procedure_.uploadTimeoutPercent != kPercent) {
            SetPortTimeout(
                static_cast<int>(static_cast<long long>(maxTimeout_) * procedure_.uploadTimeoutPercent / kPercent));
        }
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
    if (step.statusText) {
        ShowLog(FormatText("failed (status byte = 0x%02X - %s)", status,
                           host_.Reader().GetStatusText(static_cast<unsigned char>(status))));
        Fail(code);
        return false;
    }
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

nlfl::Bytes FlashEngine::ActivateParams() {
    if (procedure_.activateParams != nullptr) return procedure_.activateParams(*this);
    const std::uint8_t target = procedure_.target;
    switch (bankPath_ ? procedure_.bankActivateForm : procedure_.activateForm) {
    case FlashActivateForm::Plain: break;
    case FlashActivateForm::RevisionAssembly:
        return nlfl::ActivateRevisionAssembly(target, ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, kReaderRevisionByte),
                                              ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, kReaderAssemblyByte));
    case FlashActivateForm::Short: return nlfl::ActivateShort(target);
    case FlashActivateForm::Bank: return nlfl::ActivateBank(target);
    case FlashActivateForm::ModuleBank:
        return nlfl::ActivateModuleBank(target, item_->controllerSubType, item_->firmwareVersion);
    }
    return nlfl::ActivatePlain(target);
}

bool FlashEngine::Activate() {
    int result = 0;
    for (;;) {
        ShowLogNoEnd(procedure_.activate.text);
        if (procedure_.beforeActivate != nullptr && !procedure_.beforeActivate(*this)) return false;
        const nlfl::Bytes frame = nlfl::BuildRequestWithParams(host_.Reader().GetBusAddress(), ActivateParams());
        result = Send(frame.data(), static_cast<int>(frame.size()), nlfl::kReplySize);
        if (result >= 0 || !procedure_.activate.retryTransferErrors) break;
        // No reply: a failed transfer like a failed package, repeated (after
        // a new connection where the procedure makes one) until the
        // transfers are used up.
        ShowLog(FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str()));
        if (++attempt_ > kFlashTransferAttempts) {
            RestoreTimeout();
            Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
            return false;
        }
        ShowLog(FormatText("Update will be repeated for %d. time", attempt_));
        if (procedure_.upload.renewTcpOnTransferFailure) {
            const int renewal = RenewTcp();
            if (renewal == NLDM_FWUPD_ERR_UPLOAD) host_.SetLastError(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
            if (renewal != 0) return false;
        }
        nlos::SleepMs(procedure_.upload.retryPauseMs);
    }
    // A timeout set for this step (or the maximum timeout of an earlier
    // transfer) is given back on every failure.
    if (!CheckReply(procedure_.activate, result, nlfl::kMinActivateReply, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
                    timeoutChanged_)) {
        return false;
    }
    ShowLog("OK");
    packetLength_ = nlfl::ActivatePacketLength(reply_.data());
    maxTimeout_ = static_cast<int>(static_cast<long long>(nlfl::ActivateMaxTimeout(reply_.data())) *
                                   procedure_.maxTimeoutPercent / kPercent);
    host_.SetPacketLength(packetLength_);
    host_.SetMaxTimeout(maxTimeout_);
    return true;
}

bool FlashEngine::Negotiate(std::size_t imageLength, int packageCount) {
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
    if (procedure_.serialClamp > 0 && port_.Kind() == NLDM_PORT_SERIAL && packetLength_ > procedure_.serialClamp) {
        packetLength_ = procedure_.serialClamp;
    }
    host_.SetPacketLength(packetLength_);
    Text(indent + FormatText("Packet length responded from reader is: %d", packetLength_));
    Log();
    Text(indent + FormatText("Max. Timeout responded from reader is: %dms", maxTimeout_));
    Log();
    packageCount_ = packageCount >= 0 ? packageCount : nlfl::PackageCount(imageLength, packetLength_);
    host_.SetPackageCount(packageCount_);
    SetPortTimeout(maxTimeout_);
    host_.NotifyRange();
    return true;
}

bool FlashEngine::Erase() {
    if (procedure_.eraseClearsFactoryDefault) host_.ClearFactoryDefaultFlag();
    ShowLogNoEnd(procedure_.erase.text);
    const int result = SendSimple(NLDM_FWUPD_SUB_DELETE, procedure_.erase.replySize);
    if (!CheckReply(procedure_.erase, result, nlfl::kMinStatusReply, NLDM_FWUPD_ERR_DELETE_FLASH, true)) return false;
    ShowLog("OK");
    return true;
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
        if (cancelledInFlash_) {
            // The cancel left the step's line open (its busy ticks): the
            // reset begins a line of its own.
            Text("");
            Show();
        }
        lastFlashResult_ = result;
        return false;
    }
    if (host_.CancelFlag()) {
        EndCancelled(result);
    } else {
        RestoreTimeout();
    }
    return false;
}

bool FlashEngine::Reset() {
    ShowLogNoEnd(procedure_.reset.text);
    const int result = SendSimple(procedure_.resetSub, procedure_.reset.replySize);
    if (!CheckReply(procedure_.reset, result, nlfl::kMinStatusReply, NLDM_FWUPD_ERR_RESET, true)) return false;
    ShowLog("OK");
    if (procedure_.restoreTimeoutAfterReset) RestoreTimeout();
    return true;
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
    // The update check runs after a failure that reached the end too (a
    // reader that did not come back in time, a failed update-flash step
    // whose target was reset all the same): a reader that did come back may
    // report factory defaults, and a failing strict check is the outcome.
    if (!UpdateCheck(procedure_.updateCheck)) return;
    // A flash that the user cancelled went on to its reset, the reboot wait
    // and the check; its outcome is the cancel all the same.
    if (cancelledInFlash_) {
        EndCancelled(lastFlashResult_);
        return;
    }
    // "Ready" would contradict the failure the run reports.
    if (host_.ErrorFlag()) return;
    Text("Ready");
    Show();
}
