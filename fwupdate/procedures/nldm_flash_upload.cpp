// The upload step of the flash-loader engine: the image package by package,
// the protocol log off meanwhile, the resends of a package, and the
// whole-transfer retry with its last message box.
#include <algorithm>

#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_engine.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Room of the saved "LOGPROT" text.
constexpr int kLogprotSize = 1024;
// The address named in the last failure of the whole-transfer retry.
constexpr char kSupportMailAddress[] = "support@vexa.example";
// A TCP/IP connection made anew before a repeated transfer: a pause, then
// this long to connect, with this port timeout meanwhile.
constexpr unsigned kRenewPauseMs = 2000;
// The same value sets the reconnect deadline and appears in the failure text, so the logged number
// matches the wait.
constexpr unsigned kRenewSeconds = 30;
constexpr int kRenewTimeoutMs = 1000;

}  // namespace

// Reads the reader's LOGPROT setting into a 1024-byte buffer and switches it to "0" only when it
// is exactly "1". The text as read is returned so that ProtocolLogBack can restore it once the
// transfer ends.
std::string ProtocolLogOff(int readerHandle) {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    char saved[kLogprotSize] = "";
    library.NLARL_GetReaderPara(readerHandle, "LOGPROT", saved);
    if (std::string(saved) == "1") library.NLARL_SetReaderPara(readerHandle, "LOGPROT", "0");
    return saved;
}

// Writes the saved text back whether or not ProtocolLogOff changed it.
void ProtocolLogBack(int readerHandle, const std::string& saved) {
    nldm::HostProtocol().NLARL_SetReaderPara(readerHandle, "LOGPROT", saved.c_str());
}

// Sends one frame up to max(1, sendsPerPackage) times and returns the last result. It stops at the
// first non-negative result or when the user cancels. Example: sendsPerPackage 3 with three
// negative results logs three resend lines and returns the third error; with 0 or 1 the frame is
// sent once and nothing is logged.
int FlashEngine::SendPackage(int frameLength) {
    const FlashUploadStep& step = procedure_.upload;
    int result = 0;
    for (int send = 1; send <= std::max(1, step.sendsPerPackage); ++send) {
        result = Send(frame_.data(), frameLength, nlfl::kReplySize);
        if (result >= 0 || host_.CancelFlag()) break;
        if (step.sendsPerPackage > 1) {
            Text(FormatText(step.resendText, send, result, ReaderErrorText(result).c_str()));
            Log();
        }
    }
    return result;
}

// The device name comes from the upload step and the contact address from kSupportMailAddress.
std::string FlashEngine::GiveUpText(const char* deviceName) {
    return FormatText(
        "Update process must be cancelled.\nThe %s may not work after power-up.\nPlease get in contact with %s",
        deviceName, kSupportMailAddress);
}

// Returns 0 on a non-TCP port or after a successful reconnect. It returns NLDM_FWUPD_ERR_UPLOAD
// when the connection does not come back; Fail has already been called in that case. It returns
// NLDM_FWUPD_ERR_RECONNECT when only the login fails. RetryTransfer treats these two codes
// differently.
int FlashEngine::RenewTcp() {
    if (port_.Kind() != NLDM_PORT_TCP) return 0;
    port_.Close();
    ShowLogNoEnd("Waiting for reconnection to Reader...");
    nlos::SleepMs(kRenewPauseMs);
    SetPortTimeout(kRenewTimeoutMs);
    if (!port_.ReopenUntil(nlos::WallSeconds() + kRenewSeconds)) {
        RestoreTimeout();
        ShowLog(FormatText("failed after %us elapsed.", kRenewSeconds));
        Fail(NLDM_FWUPD_ERR_UPLOAD);
        return NLDM_FWUPD_ERR_UPLOAD;
    }
    // A new connection is not logged in yet.
    if (!Relogin()) return NLDM_FWUPD_ERR_RECONNECT;
    ShowLog("OK");
    RestoreTimeout();
    return 0;
}

// Counts whole-transfer attempts in attempt_. While the raised count is still within
// kFlashTransferAttempts, it returns Retry so the caller runs Upload from the first package. Once
// the count goes past that limit, the procedure ends with Failed. transferError marks a result of
// zero or less, meaning no usable answer, as opposed to a reader that refused the package.
FlashEngine::UploadResult FlashEngine::RetryTransfer(const std::string& failure, bool transferError) {
    const FlashUploadStep& step = procedure_.upload;
    if (!(transferError && step.quietTransferFailure)) ShowLog(failure);
    // How a transfer error that ends the retry is told: quietly, or with
    // the text and the box of the last failure.
    const bool quietEnd = transferError && step.quietLastFailure;
    if (++attempt_ <= kFlashTransferAttempts) {
        ShowLog(FormatText("Update will be repeated for %d. time", attempt_));
        if (transferError && step.renewTcpOnTransferFailure) {
            const int renewal = RenewTcp();
            // Only a connection that never came back gets the give-up text and box; a failed login
            // is already reported by Relogin.
            if (renewal == NLDM_FWUPD_ERR_UPLOAD && !quietEnd) GiveUpTransfer();
            if (renewal != 0) return UploadResult::Failed;
        }
        return UploadResult::Retry;
    }
    if (quietEnd) {
        Fail(NLDM_FWUPD_ERR_UPLOAD);
    } else {
        GiveUpTransfer();
    }
    return UploadResult::Failed;
}

void FlashEngine::GiveUpTransfer() {
    const std::string giveUp = GiveUpText(procedure_.upload.deviceName);
    ShowLog(giveUp);
    Fail(NLDM_FWUPD_ERR_UPLOAD);
    host_.MessageBoxOk(giveUp);
}

// Returns Done, Failed, or Retry (meaning the caller repeats the whole transfer). Pieces are
// packetLength_ bytes long and the last one is shorter. Example: packetLength_ 256 and a 600-byte
// image give 256, 256 and 88 bytes, then length 0 ends the loop. An empty image sends no package
// and ends with "OK".
FlashEngine::UploadResult FlashEngine::Upload(std::span<const std::uint8_t> image) {
    const FlashUploadStep& step = procedure_.upload;
    Text(step.text);
    Show(false);
    Log();

    const int readerHandle = host_.Reader().GetReaderHnd();
    const std::string savedLogprot = ProtocolLogOff(readerHandle);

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
        // Every package carries NLDM_FWUPD_UPLOAD_MORE until number reaches packageCount_, and
        // that last package carries 0x00. This relies on packageCount_ matching the pieces cut
        // from packetLength_.
        if (number >= packageCount_) flag = 0x00;
        const int frameLength = nlfl::BuildRequest(frame_.data(), busAddress, procedure_.target, NLDM_FWUPD_SUB_UPLOAD,
                                                   flag, step.numberPackages ? static_cast<std::uint16_t>(number) : 0,
                                                   image.data() + offset, length);
        result = SendPackage(frameLength);
        if (host_.CancelFlag()) break;
        // The count printed in this line is always 0.
        if (result < 0 && step.failedTimeLine) {
            Text(FormatText("failed %d. time (error code = %d)", 0, result));
            Log();
        }
        // Read even from a short reply, but used only when result shows the status byte arrived.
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
        // With the whole-transfer retry, RetryTransfer decides the outcome and this loop's own
        // failure reporting below is skipped.
        if (step.retryTransfer) {
            outcome = RetryTransfer(text, result <= 0);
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
    // Restored before every return below, including Retry.
    ProtocolLogBack(readerHandle, savedLogprot);

    // The port timeout is kept as it is for the repeated transfer.
    if (outcome == UploadResult::Retry) {
        nlos::SleepMs(step.retryPauseMs);
        return outcome;
    }
    // A cancel is reported ahead of any error flag.
    if (host_.CancelFlag()) {
        EndCancelled(result);
        return UploadResult::Failed;
    }
    if (host_.ErrorFlag()) {
        RestoreTimeout();
        return UploadResult::Failed;
    }
    Text("OK");
    Show();
    return UploadResult::Done;
}
