// The flash-loader transfer engine: one pass of an update procedure that
// brings an image into a controller through the reader's flash loader.
//
// A procedure is a descriptor (FlashProcedure): its controller and target,
// packet limits, texts, which failure pattern each step follows, which steps
// run, how it waits for the reader's reboot; and, where a member truly
// differs, a hook. FlashEngine::Run walks the steps in their fixed order:
//
//   lookup -> preparation -> [flash-loader start 0x55 and the reconnection
//   after it] -> [per partition] activate, negotiation, delete, upload (with
//   the whole-transfer retry), update flash -> reset -> reboot wait or the
//   after-reset hook -> re-login -> end -> update check -> "Ready"
//
// The steps live in files of their own job: the engine proper (this
// header's nldm_flash_engine.cpp), the flash-loader start and reconnections
// (nldm_flash_start.cpp), the upload with its whole-transfer retry
// (nldm_flash_upload.cpp), the reboot wait and re-login
// (nldm_flash_reboot.cpp) and the update checks (nldm_flash_checks.cpp).
//
// Every text goes through one message buffer that the module's Notify and
// WriteLog extend in place with their line ends, so the order in which a
// step shows and logs a text is part of the log's content.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fwupdate/procedures/nldm_flash_host.h"
#include "fwupdate/procedures/nldm_flash_info_windows.h"
#include "fwupdate/procedures/nldm_flash_port.h"
#include "fwupdate/procedures/nldm_flashloader.h"

class FlashEngine;

// Transfers of one image before the whole-transfer retry gives up.
constexpr int kFlashTransferAttempts = 4;

// How a step reports a reply whose status is not 0.
enum class FlashFailurePattern {
    // The last error is set first; the message is logged, then shown.
    CodeFirst,
    // The message is shown and logged, then the module's error text of the
    // transfer result is logged; then the last error is set.
    ErrorTextAfter,
};

// A step that sends one frame and checks its reply (activate, delete,
// reset).
struct FlashReplyStep {
    const char* text = nullptr;  // null: the step is not part of the procedure
    FlashFailurePattern statusPattern = FlashFailurePattern::CodeFirst;
    // A transfer error shows and logs "failed" before its error text.
    bool failedLine = true;
    const char* shortText = "failed: too less chars received (%d)";
    // A short reply is followed by the module's error text of its length.
    bool errorTextAfterShort = false;
    // Status 0x18 text with the target's own error code (reply byte 6); null
    // when the member reports 0x18 like any other status.
    const char* errorCodeText = nullptr;
    // A status failure names the reader's text of the status, and nothing
    // more is logged.
    bool statusText = false;
    // Activate: a transfer error (no reply) counts as a failed transfer of
    // the whole-transfer retry and is repeated (on a new TCP/IP connection
    // where the upload renews one); when the transfers are used up it ends
    // the procedure.
    bool retryTransferErrors = false;
    int replySize = nlfl::kReplySize;
};

struct FlashUploadStep {
    const char* text = nullptr;
    const char* packageText = "Upload Package %d...";
    // A failed package is shown, then logged (else logged, then shown).
    bool failureShownFirst = false;
    // A negative transfer result logs "failed 0. time (error code = %d)"
    // before the failure message.
    bool failedTimeLine = true;
    const char* errorCodeText = nullptr;  // status 0x18 with the target's error code
    bool numberPackages = false;          // bytes 8-9 carry the package number
    // A package whose send fails with a negative result is sent again, this
    // many sends in all, each failure logged with the resend text (send
    // number, result, the reader's error text).
    int sendsPerPackage = 1;
    const char* resendText = "failed %d. time (error code = %d - %s)";
    // Whole-transfer retry: a failed package starts the transfer again from
    // the activate step, four transfers in all.
    bool retryTransfer = false;
    unsigned retryPauseMs = 0;
    // A package whose sends all failed (or got an empty reply) is not
    // reported before the transfer is repeated.
    bool quietTransferFailure = false;
    // Such a package that ends the retry (the last transfer, or a TCP/IP
    // connection that did not come back) ends it with -411 and neither the
    // text nor the box of the last failure.
    bool quietLastFailure = false;
    // Before the transfer that such a package (or an activate frame without
    // a reply, where the step repeats it) repeats, a TCP/IP connection is
    // made anew (30 s; -411 when it does not come back).
    bool renewTcpOnTransferFailure = false;
    const char* deviceName = "Reader";  // in the text of the last failure
};

struct FlashUpdateStep {
    const char* text = nullptr;  // null: no update-flash step
    unsigned pauseMs = 500;      // before the step
    // The procedure goes on to the reset whatever the step's outcome; a
    // cancel then ends the procedure after the reset.
    bool failureGoesOn = false;
};

enum class FlashResetRule { Always, WithAccReset };
enum class FlashWaitWhen { Never, OnFlag, Always };
// Which version value chooses the longer reboot deadline.
enum class FlashVersionSource { None, ItemVersion, FileAccItem };

struct FlashRebootWait {
    FlashWaitWhen when = FlashWaitWhen::Never;
    const char* text = "Waiting for reboot of Reader...";
    // Shown from just before the step text until the reader is back or the
    // wait failed (null: none).
    const FlashInfoWindow* infoWindow = nullptr;
    // The failure text; null: "failed after %us elapsed." with the deadline.
    const char* failText = nullptr;
    bool closeTcp = true;   // disconnect a TCP/IP port first
    bool closeUsb = false;  // close a USB device first
    bool pollSerial = true;
    bool reconnectTcp = true;
    bool reopenUsb = false;
    bool textLineEnd = false;      // "Waiting for reboot of Reader..." with line end
    bool announceSeconds = false;  // "Reboot can take up to %u seconds"
    unsigned seconds = 60;
    unsigned secondsAfter300 = 0;  // deadline when the version value is 3.0.0
    FlashVersionSource versionSource = FlashVersionSource::None;
    unsigned pauseMs = 5000;
    unsigned pauseAfterMs = 0;  // once the reader is back, before the re-login
    // Once the port is closed, before the wait: "Waiting for end of internal
    // Update..." and this pause (0: none), for a reader that installs its
    // new firmware before it restarts.
    unsigned internalUpdateMs = 0;
};

enum class FlashItemChoice {
    Single,        // exactly one item, no bank flag
    SingleOrBank,  // the one item, or the one whose bank number is the module's
    // The one item without the bank flag (plain path); with the bank flag
    // the first item that names the module's bank number (bank path);
    // anything else is refused as several banks.
    Bank,
    // Exactly one item of the module's bank code, no bank flag.
    BankCode,
};

enum class FlashTitleForm {
    Version3,  // three bytes of the section, then the new version text
    Keyboard,  // bytes 2 and 3 of the section, then two numbers of the new version
    SubType,   // the item's controller sub-type, then the new version text
    // Bytes 0 and 1 of the section, then the first two numbers of the new
    // version.
    TwoNumbers,
    NewVersion,  // the new version text alone
    Words3,      // three big-endian 16-bit numbers of the section, then the new version text
};

// The parameter bytes behind the command byte of an activate frame.
enum class FlashActivateForm {
    Plain,  // tt 01 00 00 00 (10-byte frame)
    // tt 01 01 03 RR AA (11-byte frame) with the reader's revision and
    // assembly bytes when either is set, else Plain.
    RevisionAssembly,
    Short,  // tt 01 00 (8-byte frame)
    Bank,   // tt 01 (7-byte frame)
    // tt 01 01 S1 S0 01 V1 V2 V3 (14-byte frame): the item's sub-type and
    // the three numbers of its version.
    ModuleBank,
};

// The reconnection some readers need after their flash loader started: the
// reader leaves the USB bus or drops its network connection and comes back.
// The new connection is logged in again when the options give a key.
struct FlashReconnect {
    // TCP/IP: disconnect, "Waiting for reconnection to Reader...", connect
    // again within the deadline.
    bool reconnectTcp = false;
    // USB: close, "Waiting for new enumeration of Reader...", open again.
    bool reopenUsb = false;
    // USB opens as a fixed number of tries, each a 1 s pause and an open
    // (0: opens until the deadline, 1 s apart).
    int usbTries = 0;
    unsigned pauseMs = 0;       // on every port, after closing
    int pollTimeoutMs = 0;      // port "Timeout" while reconnecting (0: unchanged)
    unsigned seconds = 0;       // deadline of the opens and connects, from after the pause
    int activateTimeoutMs = 0;  // port "Timeout" for the activate step (0: the saved one back)
    unsigned afterPauseMs = 0;  // on every port, after a good reconnection
};

// The flash-loader start: host command 0x55; 0x00 and 0x10 are success.
struct FlashStartStep {
    const char* text = nullptr;  // null: no flash-loader start
    FlashReconnect reconnect;
};

// Where a member adds steps of its own to the flow; each hook reports false
// when it ended the procedure.
using FlashHook = bool (*)(FlashEngine&);

// What the procedure asks the reader after the end.
enum class FlashUpdateCheck {
    None,
    // Configuration block 1 (0x80); status 0x10 sets the factory-default
    // flag, any other result is not examined.
    ConfBlock,
    // The same, but a result other than 0x00 and 0x10 fails the procedure
    // (-416 for a reader status, the library's code for a transfer error)
    // and "Ready" is not shown.
    ConfBlockStrict,
    // Configuration block 1 of layout 2 from the EEPROM (0x8A); status 0x10
    // sets the factory-default flag.
    Configuration,
};

struct FlashProcedure {
    int controllerCode = 0;
    std::uint8_t target = 0;
    int packetLimit = nlfl::kMaxPacketLength;
    int serialClamp = 0;  // 0: no clamp on a serial port
    FlashItemChoice itemChoice = FlashItemChoice::Single;

    const char* titleFormat = nullptr;
    const char* bankTitleFormat = nullptr;  // the title on the bank path (bank number, new version)
    unsigned char titleSection = 0;         // reader-information mode of the current version
    FlashTitleForm titleForm = FlashTitleForm::Version3;
    bool rfOff = false;         // RF off (0x6A) before the transfer
    bool readDeviceId = false;  // read the USB device id for the reopen
    // After the title: a check or pause of the member; false when it ended
    // the procedure.
    bool (*afterTitle)(FlashEngine&) = nullptr;

    // A partitioned item is sent partition by partition.
    bool perPartition = false;
    const char* lineIndent = "";  // in front of the negotiation lines

    // After the title, before the flash-loader start.
    FlashHook beforeStart = nullptr;
    FlashStartStep start;

    // Before every activate frame, after its step text.
    FlashHook beforeActivate = nullptr;
    FlashReplyStep activate;
    FlashActivateForm activateForm = FlashActivateForm::Plain;
    FlashActivateForm bankActivateForm = FlashActivateForm::Plain;  // on the bank path
    // Parameter bytes behind the command byte of the activate frame, for a
    // member no form fits; it replaces the forms.
    nlfl::Bytes (*activateParams)(FlashEngine&) = nullptr;
    // The maximum timeout is the reply's, in percent (the fraction dropped).
    int maxTimeoutPercent = 100;
    FlashReplyStep erase;
    // The delete step clears the factory-default flag first.
    bool eraseClearsFactoryDefault = false;
    // A pause once before the first activate.
    unsigned pauseBeforeTransferMs = 0;
    // The port "Timeout" of the upload, in percent of the maximum timeout.
    int uploadTimeoutPercent = 100;
    FlashUploadStep upload;
    FlashUpdateStep updateFlash;

    FlashResetRule resetRule = FlashResetRule::Always;
    // After the transfer, before the reset.
    FlashHook beforeReset = nullptr;
    FlashReplyStep reset;                          // null text: no reset, no reboot wait
    std::uint8_t resetSub = NLDM_FWUPD_SUB_RESET;  // the sub-command of the reset frame
    bool restoreTimeoutAfterReset = false;

    // After a good reset: either the hook (which reports false when it
    // ended the procedure) or the reboot wait.
    bool (*afterReset)(FlashEngine&, const NLDM_FwUpdItem&) = nullptr;
    FlashRebootWait reboot;

    FlashUpdateCheck updateCheck = FlashUpdateCheck::None;

    // A member whose whole flow differs from the steps above (piggyback
    // frames to peripherals, a module that flashes itself): after the item
    // lookup and the preparation it runs this instead, built from the
    // engine's steps.
    void (*flow)(FlashEngine&, const NLDM_FwUpdItem&) = nullptr;
};

// The valid bytes of an item's image.
std::span<const std::uint8_t> ItemImage(const NLDM_FwUpdItem& item);

// Runs one procedure against the module.
void RunFlashProcedure(FwUpdFlashHost& host, const FlashProcedure& procedure);

// The host-protocol library's protocol log ("LOGPROT") is switched off for
// an upload loop when it is on: the text it had, to be written back after
// the loop whatever its outcome.
std::string ProtocolLogOff(int readerHandle);
void ProtocolLogBack(int readerHandle, const std::string& saved);

class FlashEngine {
public:
    FlashEngine(FwUpdFlashHost& host, const FlashProcedure& procedure);

    void Run();

    // --- building blocks for hooks ---
    FwUpdFlashHost& Host() { return host_; }
    const FlashProcedure& Procedure() const { return procedure_; }
    // The item the procedure updates, and whether it came by the bank path.
    const NLDM_FwUpdItem& Item() const { return *item_; }
    // Looks the procedure's item up in the file; null when there is no
    // usable one (reported, last error and error flag set).
    const NLDM_FwUpdItem* ChooseItem();
    // The title of the procedure for the item.
    std::string Title(const NLDM_FwUpdItem& item);
    // The reader's port: raw bytes, parameters, closing and opening again.
    FlashPort& Port() { return port_; }
    bool BankPath() const { return bankPath_; }
    // A byte of a reader-information section of the module's copy (0 when
    // the mode has no section or the byte lies beyond it).
    unsigned char ReaderInfoByte(unsigned char mode, int byte);
    // Changes such a byte of the copy (nothing outside the section).
    void SetReaderInfoByte(unsigned char mode, int byte, unsigned char value);
    // Shows an information window until the result is destroyed.
    std::unique_ptr<nlos::InfoWindow> ShowInfo(const FlashInfoWindow& window) {
        return host_.ShowInfo(window.caption, window.text);
    }
    // The message buffer: set, show, log.
    void Text(std::string text) { message_ = std::move(text); }
    void Append(const std::string& more) { message_ += more; }
    void Show(bool newline = true);
    void Log(bool newline = true);
    void ShowLog(std::string text);
    void ShowLogNoEnd(std::string text);
    // Last error and error flag.
    void Fail(int code);
    // Writes the saved port timeout back when the procedure changed it.
    void RestoreTimeout();
    void SetPortTimeoutText(const char* value);
    void SetPortTimeout(int ms);
    int PortHandle();
    std::string ReaderErrorText(int code);
    // Waits until attempt() succeeds: 1 s between attempts, false once a
    // check after the pause finds the wall clock past the deadline.
    bool RetryUntil(std::int64_t deadline, const std::function<bool()>& attempt);
    int MaxTimeout() const { return maxTimeout_; }
    // The last failure of a transfer that was tried four times.
    static std::string GiveUpText(const char* deviceName);

    // --- steps for hooks and members ---
    // Starts the flash loader (0x55) and reconnects as the step says; false
    // when the procedure ended.
    bool StartFlashLoader(const FlashStartStep& step);
    bool ReconnectAfterStart(const FlashReconnect& reconnect);
    // The reboot wait of the descriptor: false when the procedure ended (a
    // refused re-login); a reader that did not come back is a failure that
    // goes on to the end.
    bool RebootWait(const FlashRebootWait& wait);
    // Logs in again when the options give a key; false when refused (the
    // procedure ended with -419).
    bool Relogin();
    // The update check of the descriptor; false when it failed the procedure.
    bool UpdateCheck(FlashUpdateCheck check);
    // The activate step of the descriptor and the packet-length negotiation
    // for an image (its package count given, or the image's packages); the
    // delete step; each false when the procedure ended.
    bool Activate();
    bool Negotiate(std::size_t imageLength, int packageCount = -1);
    bool Erase();
    // Sends the frame of a sub-command that starts a target's internal
    // update, again 5 s later while the target answers busy (0xFF; "busy"
    // shown and logged each time), at most for the busy cap (then "still
    // busy after %d polls" shown and logged; the member says the failure).
    // The last result: reply bytes (the reply in Reply()) or a negative
    // error.
    int StartInternalUpdate(std::uint8_t sub);
    // Its outcome: true ("OK" shown and logged) when the module answered 0;
    // a transfer error or a reply too short for a status is shown and
    // logged here ("failed", or the too-less text with the bytes received)
    // and sets the error flag. The member reports every failure further.
    bool InternalUpdateDone(int result);
    // After such an update: the module's reader-information mode and the
    // reader's internal errors (diagnostic mode 0x04), each into a cleared
    // buffer of kModuleStateSize bytes. 0, or the first failure.
    static constexpr int kModuleStateSize = 32;
    int ReadModuleState(unsigned char mode, unsigned char* info, unsigned char* diag);
    // The end: the saved port timeout back; without a failure (error flag)
    // the last error 0; the update check, after a failure too; "Ready" only
    // without a failure.
    void Finish();

    // A transfer ended by the cancel flag: the saved port timeout back,
    // -417, the failure with the last transfer result logged, then shown.
    void EndCancelled(int result);

    // Sends a request and receives its reply into the reply buffer; the
    // library's result (reply bytes or a negative error).
    int Send(const std::uint8_t* frame, int length, int replySize);
    const std::uint8_t* Reply() const { return reply_.data(); }

private:
    // The item of the plain or the bank path among the items of the code.
    const NLDM_FwUpdItem* ChooseBankItem(NLDM_FwUpdItemMap::const_iterator first,
                                         NLDM_FwUpdItemMap::const_iterator last);
    void Prepare(const NLDM_FwUpdItem& item);
    bool TransferItem(const NLDM_FwUpdItem& item);
    bool Transfer(std::span<const std::uint8_t> image);
    nlfl::Bytes ActivateParams();
    enum class UploadResult { Done, Failed, Retry };
    UploadResult Upload(std::span<const std::uint8_t> image);
    // Sends one package (again on a negative result where the step says so).
    int SendPackage(int frameLength);
    // The whole-transfer retry after a failed package: Retry, or Failed once
    // the transfers are used up (the message box shown).
    UploadResult RetryTransfer(const std::string& failure, bool transferError);
    // The last failure of the whole-transfer retry: its text, -411, the box.
    void GiveUpTransfer();
    // Makes a TCP/IP connection anew before a repeated transfer (nothing on
    // another port): 0, or the failure that ended the procedure (-411 when
    // the reader did not come back in time, -419 when it refused the
    // login).
    int RenewTcp();
    bool UpdateFlash();
    // Keeps the text of a reply while it fits; false when nothing was kept.
    bool AppendFlashText(int result);
    bool Reset();
    bool WantsRebootWait();
    int SendSimple(std::uint8_t sub, int replySize);
    bool CheckReply(const FlashReplyStep& step, int result, int minLength, int code, bool restore);

    FwUpdFlashHost& host_;
    const FlashProcedure& procedure_;
    const NLDM_FwUpdItem* item_ = nullptr;
    bool bankPath_ = false;
    std::string message_;
    std::vector<std::uint8_t> frame_;
    std::array<std::uint8_t, nlfl::kLongReplySize> reply_{};

    bool timeoutSaved_ = false;
    int savedTimeout_ = 0;
    bool timeoutChanged_ = false;
    FlashPort port_;
    std::uint32_t versionValue_ = 0;
    int packetLength_ = 0;
    int maxTimeout_ = 0;
    int packageCount_ = 0;
    int attempt_ = 1;
    std::string flashText_;
    bool flashStepRan_ = false;
    bool cancelledInFlash_ = false;
    int lastFlashResult_ = 0;
};
