/*
 * Updates the RFC firmware through the reader's bootloader terminal, sending the image as
 * XModem-CRC blocks over a serial or USB port; TCP/IP is refused. Run picks the item, starts the
 * flash loader with a host command and switches the port to the terminal's serial line. It then
 * runs Dialogue, which wakes the terminal with CR until a prompt, types the flash command, waits
 * for 'C' and sends the blocks, each answered by ACK, NAK or CAN. A finished transfer gets EOT and
 * a flash wait, and a stopped one gets three CAN bytes; both then type the reset command, restore
 * the saved port settings, send a CPU reset and wait for the reboot. buffer_ and lastResult_ are
 * shared by every exchange, and failed_ keeps only the first failure code. Silent mode answers
 * restart questions by itself, and only wizard mode lets the user cancel mid-transfer.
 */
#include "fwupdate/procedures/nldm_flash_xmodem_rfc.h"

#include <algorithm>
#include <cstring>

#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_status.h"
#include "reader/records/nldm_reader_info.h"

namespace nlfl {

namespace {

// The serial line of the bootloader terminal, and the "Timeout" of the
// terminal's exchanges (ms as text).
constexpr char kTerminalBaud[] = "38400";
constexpr char kTerminalFrame[] = "8N1";
constexpr char kTerminalTimeout[] = "10000";
// USB exchanges wait 1 s, against 10 s on the serial line.
constexpr char kUsbTerminalTimeout[] = "1000";
constexpr char kEotTimeout[] = "1000";
// Wait for the echo of each typed character of the reset command.
constexpr char kResetCharTimeout[] = "500";
constexpr char kMoreTextTimeout[] = "1000";

// Pauses.
constexpr unsigned kRawExchangePauseMs = 20;
constexpr unsigned kAckPauseMs = 20;
constexpr unsigned kNakPauseMs = 100;
constexpr unsigned kPromptPauseMs = 500;
constexpr unsigned kCanTextPauseMs = 200;
// Pause after the line settings change, before the terminal is spoken to.
constexpr unsigned kSetUpPauseMs = 2000;
constexpr unsigned kBeforeBlocksPauseMs = 20;
constexpr unsigned kEotPauseMs = 200;
constexpr unsigned kRestartPauseMs = 100;
// Four steps of one second: the reset is shown as four dots before the CPU reset command goes out.
constexpr unsigned kResetStepMs = 1000;
constexpr int kResetSteps = 4;
constexpr unsigned kRebootPauseMs = 1000;

// Bounds.
constexpr int kPromptTries = 5;
// Reads that return nothing or an error; after five of them the wait for 'C' ends.
constexpr int kFailedReadsForC = 5;
// The wait for 'C' reads over stray bytes only this long (its five reads
// of 10 s each).
constexpr std::int64_t kWaitForCSeconds = 50;
// A block answered NAK this often is not sent again.
constexpr int kMaxNaks = 10;
constexpr int kCanTextsBeforeRestart = 3;
constexpr int kCanTextsAfterPortError = 21;
// Reads of the text after an unexpected answer, after a first one.
constexpr int kMoreTextReads = 10;
// Matches the "max. 30 seconds" shown while the terminal flashes.
constexpr std::int64_t kFlashWaitSeconds = 30;
constexpr std::int64_t kReopenSeconds = 20;
// The sender's cancel: CAN bytes in a row.
constexpr std::uint8_t kSenderCancel[] = {nlxm::kCan, nlxm::kCan, nlxm::kCan};

constexpr char kCancelQuestion[] =
    "Do you really want to cancel the update process?\n"
    "If you cancel the update process, then the reader is damaged and the update can't be repeated.\n"
    "In this case you must get in contact with your distributor\n";
constexpr char kRestartQuestion[] = "Do you want to restart the update process?";

// The item and title of the procedure, for the engine's building blocks.
const FlashProcedure& XModemDescriptor() {
    // Only the controller code, the title format and the title's reader-info section are set,
    // which is all the item choice and title need.
    static const FlashProcedure procedure = [] {
        FlashProcedure p;
        p.controllerCode = NLDM_CTRL_RFC;
        p.titleFormat = "Firmware Update of RFC from V%d.%d.%d to V%s";
        p.titleSection = NLDM_RDINFO_RFC_FIRMWARE;
        return p;
    }();
    return procedure;
}

// True when the prompt byte appears anywhere in the text, not only at its end.
bool HasPrompt(const std::string& text) { return text.find(static_cast<char>(nlxm::kPrompt)) != std::string::npos; }

// A terminal line without the line break the terminal puts in front of it.
std::string WithoutLineBreak(const std::string& text) { return text.size() > 2 ? text.substr(2) : std::string(); }

}  // namespace

XModemRfcUpdate::XModemRfcUpdate(FwUpdFlashHost& host) : host_(host), engine_(host, XModemDescriptor()) {}

// Silent and wizard are separate modes; in any other mode the user is asked but cannot cancel a
// running transfer.
bool XModemRfcUpdate::Silent() { return host_.Mode() == NLDM_FWUPD_MODE_SILENT; }
bool XModemRfcUpdate::Wizard() { return host_.Mode() == NLDM_FWUPD_MODE_WIZARD; }

bool XModemRfcUpdate::AskYesNo(const std::string& text) {
    return host_.Dialogs().MessageBox(text, "Info", nlos::BoxButtons::YesNo, nlos::BoxIcon::Question) ==
           nlos::BoxAnswer::Yes;
}

void XModemRfcUpdate::TellOk(const std::string& text) {
    host_.Dialogs().MessageBox(text, "Info", nlos::BoxButtons::Ok, nlos::BoxIcon::Error);
}

// Only the first failure reaches the engine, so its code stays as the last error. failed_ also
// chooses SendReset's message.
void XModemRfcUpdate::Fail(int code) {
    if (failed_) return;
    failed_ = true;
    engine_.Fail(code);
}

// --- raw traffic ---

int XModemRfcUpdate::Write(const char* text) {
    // Sends strlen bytes, without the terminating zero, and returns the port's result.
    return engine_.Port().Write(reinterpret_cast<const std::uint8_t*>(text), static_cast<int>(std::strlen(text)));
}

// Leaves the result in lastResult_ for callers that inspect it, such as SendEot's timeout check.
// The 20 ms pause follows every exchange, including each character typed on the serial line.
bool XModemRfcUpdate::TransceiveRaw(const std::uint8_t* data, int length, std::uint8_t* reply, const char* timeout) {
    // The reply keeps its last byte as the end of its text.
    lastResult_ = engine_.Port().ExchangeWithin(data, length, reply, kRawBufferSize - 1, timeout);
    nlos::SleepMs(kRawExchangePauseMs);
    return lastResult_ >= 0;
}

// Zeroed so that BufferText finds where each received text ends.
void XModemRfcUpdate::ClearBuffer() { std::memset(buffer_, 0, sizeof buffer_); }

// Clamps count to [0, size-1] and from to [0, end], then stops at the first zero byte. Example:
// count -5, an error code, gives an empty string; count 10 with a zero at offset 4 gives four
// characters.
std::string XModemRfcUpdate::BufferText(int count, int from) const {
    const int end = std::clamp(count, 0, kRawBufferSize - 1);
    const int start = std::clamp(from, 0, end);
    const char* text = reinterpret_cast<const char*>(buffer_) + start;
    return std::string(text, strnlen(text, static_cast<std::size_t>(end - start)));
}

// The write's result is not checked.
void XModemRfcUpdate::SendCr() { engine_.Port().Write(&nlxm::kCr, 1); }

// Each text is followed by a 200 ms pause: three take about 0.6 s, twenty-one about 4.2 s.
void XModemRfcUpdate::SendCanTexts(int count) {
    for (int i = 0; i < count; ++i) {
        Write(nlxm::kCancelText);
        nlos::SleepMs(kCanTextPauseMs);
    }
}

void XModemRfcUpdate::NotifyRestart(const char* text) {
    std::string notice = text;
    host_.NotifyRangeText(notice, true);
}

// --- the port's settings ---

bool XModemRfcUpdate::PortServed() {
    // Only serial and USB ports reach the terminal.
    if (kind_ == NLDM_PORT_SERIAL || kind_ == NLDM_PORT_USB) return true;
    // Refused before the flash loader is started: a reader started into its
    // bootloader terminal would be left there, unusable until powered off.
    engine_.ShowLog("\r\nPort type TCP/IP is not supported for XModem based firmware update.");
    Fail(NLDM_FWUPD_ERR_PORT_TYPE);
    return false;
}

void XModemRfcUpdate::SetUpPort() {
    FlashPort& port = engine_.Port();
    port.SetLine(kTerminalBaud, kTerminalFrame);
    // The USB channel gets the shorter terminal timeout.
    port.SetTimeout(kind_ == NLDM_PORT_SERIAL ? kTerminalTimeout : kUsbTerminalTimeout);
    nlos::SleepMs(kSetUpPauseMs);
}

// Applies the settings saved in Run. Every path after SetUpPort calls this before returning.
void XModemRfcUpdate::RestorePort() { engine_.Port().Restore(saved_); }

// --- the procedure ---

void XModemRfcUpdate::Run() {
    // Without an item the run ends here, before the port is touched.
    const NLDM_FwUpdItem* item = engine_.ChooseItem();
    if (item == nullptr) return;
    image_ = ItemImage(*item);
    if (image_.empty()) {
        // Nothing to send: the terminal would program an empty image.
        engine_.ShowLog("Firmware image is empty");
        Fail(NLDM_FWUPD_ERR_FILE_INCOMPLETE);
        return;
    }
    kind_ = engine_.Port().Kind();
    engine_.Port().ReadDeviceId();
    host_.NotifyReset();
    host_.SetPacketLength(static_cast<int>(nlxm::kDataSize));
    // One block per kDataSize bytes of image, with the last block padded by BuildBlock.
    packageCount_ = nlxm::BlockCount(image_.size());
    host_.SetPackageCount(packageCount_);
    host_.NotifyRange();
    // Saved before any change, so RestorePort brings back the reader's own settings.
    saved_ = engine_.Port().Save();
    engine_.ShowLog(engine_.Title(*item));

    // The port is checked first so a TCP/IP reader is never started into its loader.
    if (!PortServed() || !StartFlashLoader()) return;
    SetUpPort();
    const DialogueEnd end = Dialogue();
    // The failure was reported inside Dialogue; no reset is typed, only the port is restored.
    if (end == DialogueEnd::Ended) {
        RestorePort();
        return;
    }
    if (end == DialogueEnd::Transferred) {
        if (!SendEot()) {
            RestorePort();
            return;
        }
        FlashWait();
    } else {
        SendCancel();
    }
    if (!SendReset()) {
        RestorePort();
        return;
    }
    if (end == DialogueEnd::Transferred) engine_.ShowLog("Update successfully finished.");
    RestorePort();
    // The CPU reset goes out over the restored settings, after the terminal's own reset.
    ResetReader();
    WaitForReboot();
    // "Ready" only for a procedure that ended without a failure.
    if (host_.ErrorFlag()) return;
    host_.SetLastError(0);
    engine_.Text("Ready");
    engine_.Show();
}

// Unlike the engine's flash-loader start, the EEPROM-error status counts as a failure here, and no
// reconnection follows.
bool XModemRfcUpdate::StartFlashLoader() {
    engine_.ShowLogNoEnd("1. Step: Start the Flash Loader in the Reader...");
    const int result = host_.Reader().SendProtocol(NLDM_CMD_START_FLASH_LOADER);
    if (result == NLDM_STATUS_OK) {
        engine_.ShowLog("OK");
        return true;
    }
    if (result == NLDM_STATUS_EEPROM_ERROR) {
        if (Silent()) {
            engine_.ShowLog(
                "failed. The Reader signals EEPROM-Error.\nPlease power-up the Reader and repeat the update again");
        } else {
            engine_.ShowLog("failed");
            TellOk(
                "The Reader signals EEPROM-Error\n"
                "Please finish this application, power-up the Reader and repeat the update again");
        }
    } else {
        engine_.ShowLog("failed");
    }
    engine_.Text(host_.ErrorText(result));
    engine_.Log();
    Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
    return false;
}

// A Restart from SendBlocks goes back to waking the terminal, so the whole image is sent again
// from block one.
XModemRfcUpdate::DialogueEnd XModemRfcUpdate::Dialogue() {
    failedReads_ = 0;
    // Every pass is one dialogue with the terminal; a restart begins the
    // next one (bounded by the user's answers: silent mode restarts once).
    for (;;) {
        if (!WakeTerminal()) return DialogueEnd::Ended;
        if (!SendFlashAll()) {
            if (!RestartAfterFlashAllFailure()) return DialogueEnd::Ended;
            continue;
        }
        if (!WaitForC()) {
            if (!RestartAfterNoC()) return DialogueEnd::Ended;
            continue;
        }
        switch (SendBlocks()) {
        case BlocksEnd::Done: return DialogueEnd::Transferred;
        case BlocksEnd::Stopped:
            // userCancelled_ is set only by AskCancel, so a reader-side or communication stop is
            // reported as an upload failure.
            Fail(userCancelled_ ? NLDM_FWUPD_ERR_USER_CANCEL : NLDM_FWUPD_ERR_UPLOAD);
            return DialogueEnd::Stopped;
        case BlocksEnd::Restart: break;
        }
    }
}

// First takes whatever the terminal has already sent; a prompt in it ends the wait at once. Then
// up to five CRs are sent, each waiting 10 s with a 500 ms pause after it. In the worst case that
// is about 5 × 10.5 s before the prompt is given up.
bool XModemRfcUpdate::WakeTerminal() {
    engine_.ShowLog("2. Step: Enter Bootloader Terminal...");
    ClearBuffer();
    const int received = engine_.Port().Read(buffer_, kRawBufferSize - 1);
    if (received > 0) {
        const std::string text = BufferText(received);
        if (HasPrompt(text)) {
            // On the serial line the first two characters are the line break and are dropped; USB
            // text is shown whole.
            engine_.ShowLog(kind_ == NLDM_PORT_SERIAL ? WithoutLineBreak(text) : text);
            return true;
        }
        engine_.ShowLog(text);
    }
    for (int attempt = 0; attempt < kPromptTries; ++attempt) {
        ClearBuffer();
        if (!TransceiveRaw(&nlxm::kCr, 1, buffer_, kTerminalTimeout)) {
            engine_.Text(".");
            engine_.Show(false);
            engine_.Text("Waiting for Prompt");
            engine_.Log();
        } else {
            const std::string text = BufferText(lastResult_);
            if (HasPrompt(text)) {
                engine_.ShowLog(WithoutLineBreak(text));
                return true;
            }
            if (!text.empty()) engine_.ShowLog(text);
        }
        nlos::SleepMs(kPromptPauseMs);
    }
    if (Silent()) {
        engine_.Text(
            "Get no response from Bootloader Terminal. Prompt '>' doesn't come\n"
            "Please power-up the Reader and repeat the update again");
        engine_.Log();
    } else {
        engine_.Text("Get no response from Bootloader Terminal. Prompt '>' doesn't come");
        engine_.Log();
        TellOk(
            "Get no response from Bootloader Terminal\nPrompt '>' doesn't come\n"
            "Please finish this application, power-up the Reader and repeat the update again");
    }
    Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
    return false;
}

// Returns false at the first character whose echo exchange fails; the rest of the command is not
// sent.
bool XModemRfcUpdate::TypeCommand(const char* command, const char* timeout) {
    // The USB channel carries a whole command; on the serial line every
    // character is echoed by the terminal.
    if (kind_ == NLDM_PORT_USB) return Write(command) >= 0;
    for (const char* c = command; *c != '\0'; ++c) {
        ClearBuffer();
        const std::uint8_t byte = static_cast<std::uint8_t>(*c);
        if (!TransceiveRaw(&byte, 1, buffer_, timeout)) return false;
    }
    return true;
}

bool XModemRfcUpdate::SendFlashAll() {
    if (!TypeCommand(nlxm::kFlashAllCommand, kTerminalTimeout)) {
        engine_.Text("Error while sending 'FLASHALL'");
        engine_.Show();
        return false;
    }
    engine_.Text(nlxm::kFlashAllCommand);
    // The end of the line is shown at once only on USB, where no echo follows.
    engine_.Show(kind_ == NLDM_PORT_USB);
    engine_.Log(false);
    // The serial terminal needs CR to run the typed command.
    if (kind_ == NLDM_PORT_SERIAL) SendCr();
    return true;
}

// In silent mode one automatic restart is allowed per update object; the second failure ends the
// run. The CAN texts and CR are sent only on the serial line.
bool XModemRfcUpdate::RestartAfterFlashAllFailure() {
    if (Silent()) {
        // Silent mode tries a second time by itself, once.
        if (autoRestarted_) {
            Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
            return false;
        }
        autoRestarted_ = true;
        engine_.Text("Restart of update");
        engine_.Log();
    } else {
        if (!AskYesNo(std::string("Error while sending 'FLASHALL'\n") + kRestartQuestion)) {
            Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
            return false;
        }
        engine_.Text("User selects restart of update");
        engine_.Log();
    }
    if (kind_ == NLDM_PORT_SERIAL) {
        SendCanTexts(kCanTextsBeforeRestart);
        SendCr();
    }
    if (!Silent()) NotifyRestart("\n\nRestart of Update");
    return true;
}

// Ends on 'C', after five failed reads, when an error word arrives, or once 50 s have passed
// without 'C'. A single byte counts only if it is 'C'; longer text is logged and searched for 'C'.
// Example: three empty reads and then "C" give ready with failedReads_ at 3.
bool XModemRfcUpdate::WaitForC() {
    failedReads_ = 0;
    const std::int64_t deadline = nlos::WallSeconds() + kWaitForCSeconds;
    bool ready = false;
    while (!ready && failedReads_ < kFailedReadsForC) {
        ClearBuffer();
        const int received = engine_.Port().ReadWithin(buffer_, kRawBufferSize - 1, kTerminalTimeout);
        if (received == 1) {
            ready = buffer_[0] == nlxm::kCrcRequest;
        } else if (received > 1) {
            const std::string text = BufferText(received);
            engine_.Text(kind_ == NLDM_PORT_USB ? text + "\n" : text);
            engine_.Show(false);
            engine_.Log(false);
            // The terminal's error text ends the wait at once.
            if (nlxm::ContainsErrorWord(text)) {
                failedReads_ = kFailedReadsForC;
            } else {
                ready = std::memchr(buffer_, nlxm::kCrcRequest, static_cast<std::size_t>(received)) != nullptr;
            }
        } else {
            ++failedReads_;
            engine_.Text(FormatText(" Failed %d. time with Communication Error: %d", failedReads_, received));
            engine_.Log();
        }
        // Stray bytes are read over only while the wait lasts.
        if (!ready && nlos::WallSeconds() > deadline) failedReads_ = kFailedReadsForC;
    }
    // A USB device kept the wait's timeout: the terminal's again.
    if (engine_.Port().KeepsReadTimeout()) engine_.Port().SetTimeout(kUsbTerminalTimeout);
    if (ready) return true;
    engine_.Text("Get no response from the Bootloader Terminal. The NCG-Byte ('C') doesn't come");
    engine_.Log();
    return false;
}

// Silent mode never restarts here, unlike after a failed flash command. The CAN texts and CR are
// sent on either port kind.
bool XModemRfcUpdate::RestartAfterNoC() {
    if (Silent() || !AskYesNo(std::string("Get no response from the Bootloader Terminal\n"
                                          "The NCG-Byte ('C') doesn't come\n\n") +
                              kRestartQuestion)) {
        Fail(NLDM_FWUPD_ERR_DELETE_FLASH);
        return false;
    }
    engine_.Text("User selects restart of update");
    engine_.Log();
    SendCanTexts(kCanTextsBeforeRestart);
    SendCr();
    NotifyRestart("\n\nRestart of Update:");
    return true;
}

bool XModemRfcUpdate::AskCancel() {
    if (!AskYesNo(kCancelQuestion)) return false;
    engine_.Text("The user has canceled the update process");
    engine_.Log();
    userCancelled_ = true;
    return true;
}

// packageNumber_ runs from 1 to packageCount_ and is the block number sent in each frame. In
// wizard mode a cancel is checked before every block.
XModemRfcUpdate::BlocksEnd XModemRfcUpdate::SendBlocks() {
    nlos::SleepMs(kBeforeBlocksPauseMs);
    packageNumber_ = 0;
    host_.SetPackageNumber(0);
    while (packageNumber_ < packageCount_) {
        if (Wizard() && host_.CancelFlag() && AskCancel()) return BlocksEnd::Stopped;
        ++packageNumber_;
        host_.SetPackageNumber(packageNumber_);
        host_.NotifyProgress();
        const int result = SendXModemBlock(image_);
        if (result == kXModemBlockTaken) continue;
        if (result == kXModemStop) return BlocksEnd::Stopped;
        // A restart after the receiver's own cancel skips the typed cancels; both restart results
        // end the terminal's command with CR.
        engine_.Text("User selects restart of update");
        engine_.Log();
        // After a port error or a strange answer the receiver may still
        // run: the typed cancel ends it.
        if (result == kXModemRestart) SendCanTexts(kCanTextsAfterPortError);
        SendCr();
        NotifyRestart("\n\nRestart of Update");
        nlos::SleepMs(kRestartPauseMs);
        return BlocksEnd::Restart;
    }
    return BlocksEnd::Done;
}

// Builds the block once and sends the same bytes again after each NAK, 100 ms apart. Example: nine
// NAKs and then ACK count as taken; the tenth NAK stops or restarts the transfer, depending on the
// mode and the user's answer.
int XModemRfcUpdate::SendXModemBlock(std::span<const std::uint8_t> image) {
    std::uint8_t block[nlxm::kBlockSize];
    nlxm::BuildBlock(image, packageNumber_, block);
    engine_.Text(FormatText("%d. Package...", packageNumber_));
    engine_.Log(false);
    int naks = 0;
    for (;;) {
        if (Wizard() && host_.CancelFlag() && AskCancel()) return kXModemStop;
        ClearBuffer();
        const int result =
            engine_.Port().Exchange(block, static_cast<int>(nlxm::kBlockSize), buffer_, kRawBufferSize - 1);
        if (result < 0) {
            engine_.Text(FormatText("Error in Reader communication. Error Code: %d", result));
            engine_.Log();
            if (Silent()) return kXModemStop;
            return AskYesNo(FormatText("Error in Reader communication\nError Code: %d\n\n", result) + kRestartQuestion)
                       ? kXModemRestart
                       : kXModemStop;
        }
        // An empty reply gives 0, which is neither ACK, NAK nor CAN, so it goes to
        // UnexpectedAnswer.
        const std::uint8_t first = result > 0 ? buffer_[0] : 0;
        // A receiver that gave up may put its NAK in front of its CANs.
        const bool cancelled =
            first == nlxm::kCan ||
            (first == nlxm::kNak && std::memchr(buffer_, nlxm::kCan, static_cast<std::size_t>(result)) != nullptr);
        if (first == nlxm::kAck) {
            engine_.Text("ACK");
            engine_.Log();
            nlos::SleepMs(kAckPauseMs);
            return kXModemBlockTaken;
        }
        if (cancelled) return ReceiverCancelled(result);
        if (first != nlxm::kNak) return UnexpectedAnswer(result);
        engine_.Text("NAK");
        engine_.Log();
        if (++naks >= kMaxNaks) {
            const std::string refused = FormatText("The Reader refused the package %d times", naks);
            engine_.Text(refused);
            engine_.Log();
            if (Silent()) return kXModemStop;
            return AskYesNo(refused + ".\n" + kRestartQuestion) ? kXModemRestart : kXModemStop;
        }
        nlos::SleepMs(kNakPauseMs);
    }
}

// Keeps the first keep bytes and zeroes the rest of the buffer. It then appends one read and,
// while reads still return data, up to ten more, never past size-1. Only the newly read text is
// returned. Example: keep 5 with reads of 12 then 0 bytes returns the 12 bytes at offset 5.
std::string XModemRfcUpdate::ReadMoreText(int keep, const char* timeout) {
    const int start = std::clamp(keep, 0, kRawBufferSize - 1);
    std::memset(buffer_ + start, 0, sizeof buffer_ - static_cast<std::size_t>(start));
    int total = start;
    const auto read = [&] {
        const int room = kRawBufferSize - 1 - total;
        if (room <= 0) return 0;
        // Without a timeout text the port's current timeout applies.
        const int n = timeout != nullptr ? engine_.Port().ReadWithin(buffer_ + total, room, timeout)
                                         : engine_.Port().Read(buffer_ + total, room);
        if (n > 0) total += n;
        return n;
    };
    if (read() > 0) {
        for (int i = 0; i < kMoreTextReads; ++i) {
            if (read() <= 0) break;
        }
    }
    return BufferText(total, start);
}

int XModemRfcUpdate::ReceiverCancelled(int result) {
    engine_.Text("CAN");
    engine_.Log();
    // The terminal's text follows the handshake bytes.
    std::string text = BufferText(result);
    const std::size_t begin =
        text.find_first_not_of(std::string{static_cast<char>(nlxm::kCan), static_cast<char>(nlxm::kNak)});
    text = begin == std::string::npos ? std::string() : text.substr(begin);
    engine_.Text("CAN: " + text);
    engine_.Show(false);
    // Reading from offset 0 overwrites the answer, whose text has already been taken above.
    engine_.Text(ReadMoreText(0, kMoreTextTimeout));
    engine_.Log();
    engine_.Show(false);
    engine_.Text("The Reader has canceled the update process");
    engine_.Log();
    if (Silent()) return kXModemStop;
    return AskYesNo(std::string("The Reader has cancled the update process\n") + kRestartQuestion)
               ? kXModemRestartAfterCancel
               : kXModemStop;
}

// The unexpected bytes stay in the buffer and the further text is read behind them, so the log
// holds both.
int XModemRfcUpdate::UnexpectedAnswer(int result) {
    engine_.Text(BufferText(result));
    engine_.Log();
    engine_.Show(false);
    engine_.Text(ReadMoreText(result, nullptr));
    engine_.Log();
    engine_.Show(false);
    engine_.Text("ACK, NAK or CAN requested, but not received");
    engine_.Log();
    if (Silent()) return kXModemStop;
    return AskYesNo("ACK, NAK or CAN requested, but not received.\nDo you want to restart the update process?")
               ? kXModemRestart
               : kXModemStop;
}

bool XModemRfcUpdate::SendEot() {
    engine_.Text("\n");
    engine_.Show(false);
    engine_.ShowLogNoEnd("3. Step: Send EOT to Reader...");
    ClearBuffer();
    // Receivers acknowledge the end only once the line has been quiet for
    // a while; an answer that comes late is no failure.
    if (!TransceiveRaw(&nlxm::kEot, 1, buffer_, kEotTimeout) && !engine_.Port().IsTimeout(lastResult_)) {
        engine_.ShowLog("failed");
        Fail(NLDM_FWUPD_ERR_DELETE_FLASH);
        return false;
    }
    engine_.ShowLog("OK");
    nlos::SleepMs(kEotPauseMs);
    // Ends the terminal line after the transfer.
    SendCr();
    return true;
}

void XModemRfcUpdate::SendCancel() {
    // The receiver must not take what it has as the whole image.
    engine_.Text("\n");
    engine_.Show(false);
    engine_.ShowLogNoEnd("3. Step: Send CAN to Reader...");
    engine_.ShowLog(engine_.Port().Write(kSenderCancel, static_cast<int>(sizeof kSenderCancel)) < 0 ? "failed" : "OK");
}

// The deadline is checked only after each read, so the wait can run past 30 s by one read's
// timeout. Leading ACK and NAK bytes are stripped, and the first remaining text ends the wait.
void XModemRfcUpdate::FlashWait() {
    engine_.ShowLogNoEnd("Flash of memory... Please wait (max. 30 seconds)...");
    const std::int64_t deadline = nlos::WallSeconds() + kFlashWaitSeconds;
    for (;;) {
        ClearBuffer();
        const int received = engine_.Port().Read(buffer_, kRawBufferSize - 1);
        // A late answer to the end of the transfer is not the terminal's text.
        std::string text = BufferText(received);
        const std::size_t begin =
            text.find_first_not_of(std::string{static_cast<char>(nlxm::kAck), static_cast<char>(nlxm::kNak)});
        text = begin == std::string::npos ? std::string() : text.substr(begin);
        if (!text.empty()) {
            engine_.ShowLog(kind_ == NLDM_PORT_SERIAL && HasPrompt(text) ? WithoutLineBreak(text) : text);
            return;
        }
        if (nlos::WallSeconds() >= deadline) break;
    }
    // Silence is no failure; the line is ended all the same.
    engine_.ShowLog("");
}

// With an earlier failure the message makes no claim that the firmware update succeeded.
bool XModemRfcUpdate::SendReset() {
    engine_.ShowLogNoEnd("4. Step: Send RESET to Reader...");
    if (!TypeCommand(nlxm::kResetCommand, kResetCharTimeout)) {
        engine_.ShowLog(failed_ ? "failed.\nPlease power-up the Reader manually."
                                : "failed.\nBut the update of the firmware was successful.\n"
                                  "Please power-up the Reader manually.");
        Fail(NLDM_FWUPD_ERR_RESET);
        return false;
    }
    engine_.ShowLog("OK");
    if (kind_ == NLDM_PORT_SERIAL) SendCr();
    return true;
}

// The CPU reset's result is not checked.
void XModemRfcUpdate::ResetReader() {
    engine_.Text("Executing a Reader Reset. Please wait");
    engine_.Show(false);
    engine_.Text("Executing a Reader Reset.");
    engine_.Log(false);
    for (int step = 0; step < kResetSteps; ++step) {
        nlos::SleepMs(kResetStepMs);
        engine_.Text(".");
        engine_.Show(false);
    }
    engine_.ShowLog("OK");
    host_.Reader().SendProtocol(NLDM_CMD_CPU_RESET);
}

// Only an ARL H21-X on USB is closed and reopened, with 20 s to come back; other reader types
// pause 1 s, and an H21-X on serial returns at once. After the reopen the saved settings are
// applied to the new connection.
void XModemRfcUpdate::WaitForReboot() {
    engine_.ShowLogNoEnd("Waiting for reboot of Reader...");
    if (host_.Reader().GetReaderType() != NLDM_RT_ARL_H21_X) {
        nlos::SleepMs(kRebootPauseMs);
        return;
    }
    if (kind_ != NLDM_PORT_USB) return;
    // This reader leaves the USB bus while it restarts.
    engine_.Port().Close();
    if (!engine_.Port().ReopenUntil(nlos::WallSeconds() + kReopenSeconds)) {
        engine_.ShowLog(FormatText("failed after %llds elapsed.", static_cast<long long>(kReopenSeconds)));
        Fail(NLDM_FWUPD_ERR_ENUMERATION);
        return;
    }
    RestorePort();
}

// A new object for each run, so the first-failure latch and the silent restart flag belong to this
// update only.
void UpdateRFC_XModem(FwUpdFlashHost& host) {
    XModemRfcUpdate update(host);
    update.Run();
}

}  // namespace nlfl
