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
    // the whole-transfer retry and is repeated; the fifth ends the
    // procedure.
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
    // A package without a reply (after its sends) or with an empty one
    // repeats the transfer without a failure text of its own.
    bool quietTransferErrors = false;
    unsigned retryPauseMs = 0;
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
    bool closeTcp = true;   // disconnect a TCP/IP port first
    bool closeUsb = false;  // close a USB device first
    bool pollSerial = true;
    bool reconnectTcp = true;
    bool reopenUsb = false;
    bool textLineEnd = false;  // "Waiting for reboot of Reader..." with line end
    bool announceSeconds = false;  // "Reboot can take up to %u seconds"
    unsigned seconds = 60;
    unsigned secondsAfter300 = 0;  // deadline when the version value is 3.0.0
    FlashVersionSource versionSource = FlashVersionSource::None;
    unsigned pauseMs = 5000;
    unsigned pauseAfterMs = 0;  // once the reader is back, before the re-login
    bool relogin = false;
    // Once the port is closed, before the wait: "Waiting for end of internal
    // Update..." and this pause (0: none), for a reader that installs its
    // new firmware before it restarts.
    unsigned internalUpdateMs = 0;
    // Shown from the wait's text until the wait ends (null: none).
    const FlashInfoWindow* infoWindow = nullptr;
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
};

// The parameter bytes behind the command byte of an activate frame.
enum class FlashActivateForm {
    Plain,             // tt 01 00 00 00 (10-byte frame)
    // tt 01 01 03 RR AA (11-byte frame) with the reader's revision and
    // assembly bytes when either is set, else Plain.
    RevisionAssembly,
    Short,             // tt 01 00 (8-byte frame)
    Bank,              // tt 01 (7-byte frame)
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
    unsigned pauseMs = 0;           // on every port, after closing
    int pollTimeoutMs = 0;          // port "Timeout" while reconnecting (0: unchanged)
    unsigned seconds = 0;           // deadline of the opens and connects, from after the pause
    int activateTimeoutMs = 0;      // port "Timeout" for the activate step (0: the saved one back)
    unsigned afterPauseMs = 0;      // on every port, after a good reconnection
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
    unsigned char titleSection = 0;  // reader-information mode of the current version
    FlashTitleForm titleForm = FlashTitleForm::Version3;
    bool rfOff = false;         // RF off (0x6A) before the transfer
    bool readDeviceId = false;  // read the USB device id for the reopen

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
    // The upload runs with the maximum timeout divided by this as port
    // timeout (the delete step with the whole).
    int uploadTimeoutDivisor = 1;
    FlashUploadStep upload;
    // Before a transfer is repeated after a transfer error, a TCP/IP port is
    // connected anew this way (reconnectTcp clear: it is left as it is).
    FlashReconnect retryReconnect;
    FlashUpdateStep updateFlash;

    FlashResetRule resetRule = FlashResetRule::Always;
    // After the transfer, before the reset.
    FlashHook beforeReset = nullptr;
    FlashReplyStep reset;  // null text: no reset, no reboot wait
    bool restoreTimeoutAfterReset = false;

    // After a good reset: either the hook (which reports false when it
    // ended the procedure) or the reboot wait.
    bool (*afterReset)(FlashEngine&, const NLDM_FwUpdItem&) = nullptr;
    FlashRebootWait reboot;

    FlashUpdateCheck updateCheck = FlashUpdateCheck::None;
};

// Runs one procedure against the module.
void RunFlashProcedure(FwUpdFlashHost& host, const FlashProcedure& procedure);

class FlashEngine {
public:
    FlashEngine(FwUpdFlashHost& host, const FlashProcedure& procedure);

    void Run();

    // --- building blocks for hooks ---
    FwUpdFlashHost& Host() { return host_; }
    const FlashProcedure& Procedure() const { return procedure_; }
    // The item the procedure updates, and whether it came by the bank path.
    const NLDM_FwUpdItem& Item() const { return *item_; }
    bool BankPath() const { return bankPath_; }
    // A byte of a reader-information section of the module's copy (0 when
    // the mode has no section or the byte lies beyond it).
    unsigned char ReaderInfoByte(unsigned char mode, int byte);
    // Changes such a byte of the copy (nothing outside the section).
    void SetReaderInfoByte(unsigned char mode, int byte, unsigned char value);
    // Shows an information window until the result is destroyed.
    std::unique_ptr<nlos::InfoWindow> ShowInfo(const FlashInfoWindow& window) { return host_.ShowInfo(window); }
    // The message buffer: set, show, log.
    void Text(std::string text) { message_ = std::move(text); }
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
    // Closes the reader's TCP/IP connection (the module keeps no port), or
    // its USB device.
    void CloseTcp();
    void CloseUsb();
    // Connects to the options' TCP/IP address until it works (1 s apart);
    // false past the deadline.
    bool ConnectTcpUntil(std::int64_t deadline);
    // Opens the USB device by its id until it is back (1 s apart) and makes
    // it the reader's port; false when an open fails past the deadline.
    bool OpenUsbUntil(std::int64_t deadline);
    // Opens the USB device by its id in a number of tries, each a 1 s pause
    // and an open; false when none worked.
    bool OpenUsbTries(int tries);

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

    // Sends a request and receives its reply into the reply buffer; the
    // library's result (reply bytes or a negative error).
    int Send(const std::uint8_t* frame, int length, int replySize);
    const std::uint8_t* Reply() const { return reply_.data(); }

private:
    const NLDM_FwUpdItem* ChooseItem();
    // The item of the plain or the bank path among the items of the code.
    const NLDM_FwUpdItem* ChooseBankItem(NLDM_FwUpdItemMap::const_iterator first,
                                         NLDM_FwUpdItemMap::const_iterator last);
    void Prepare(const NLDM_FwUpdItem& item);
    std::string Title(const NLDM_FwUpdItem& item);
    bool TransferItem(const NLDM_FwUpdItem& item);
    bool Transfer(std::span<const std::uint8_t> image);
    bool Activate();
    bool Negotiate(std::size_t imageLength);
    bool Erase();
    nlfl::Bytes ActivateParams();
    enum class UploadResult { Done, Failed, Retry };
    // The last failure of the whole-transfer retry: its text, -411, the box.
    void GiveUpTransfer();
    // Connects a TCP/IP port anew before a repeated transfer where the
    // procedure says so; false when that failed (-419 set).
    bool ReconnectForRetry();
    UploadResult Upload(std::span<const std::uint8_t> image);
    // Sends one package (again on a negative result where the step says so).
    int SendPackage(int frameLength);
    // The whole-transfer retry after a failed package: Retry, or Failed once
    // the transfers are used up (the message box shown).
    UploadResult RetryTransfer(const std::string& failure);
    bool UpdateFlash();
    // Keeps the text of a reply while it fits; false when nothing was kept.
    bool AppendFlashText(int result);
    bool Reset();
    bool WantsRebootWait();
    void EndCancelled(int result);
    void Finish();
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
    std::uint32_t deviceId_ = 0;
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
