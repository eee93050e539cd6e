// The flash-loader transfer engine: one pass of an update procedure that
// brings an image into a controller through the reader's flash loader.
//
// A procedure is a descriptor (FlashProcedure): its controller and target,
// packet limits, texts, which failure pattern each step follows, which steps
// run, how it waits for the reader's reboot; and, where a member truly
// differs, a hook. FlashEngine::Run walks the steps in their fixed order:
//
//   lookup -> preparation -> [per partition] activate, negotiation, delete,
//   upload (with the whole-transfer retry), update flash -> reset ->
//   reboot wait or the after-reset hook -> re-login -> end -> update check
//   -> "Ready"
//
// Every text goes through one message buffer that the module's Notify and
// WriteLog extend in place with their line ends, so the order in which a
// step shows and logs a text is part of the log's content.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "fwupdate/procedures/nldm_flash_host.h"
#include "fwupdate/procedures/nldm_flashloader.h"

class FlashEngine;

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
    // Whole-transfer retry: a failed package starts the transfer again from
    // the activate step, four transfers in all.
    bool retryTransfer = false;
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
    bool relogin = false;
};

enum class FlashItemChoice {
    Single,        // exactly one item, no bank flag
    SingleOrBank,  // the one item, or the one whose bank number is the module's
};

enum class FlashTitleForm {
    Version3,  // three bytes of the section, then the new version text
    Keyboard,  // bytes 2 and 3 of the section, then two numbers of the new version
};

struct FlashProcedure {
    int controllerCode = 0;
    std::uint8_t target = 0;
    int packetLimit = nlfl::kMaxPacketLength;
    int serialClamp = 0;  // 0: no clamp on a serial port
    FlashItemChoice itemChoice = FlashItemChoice::Single;

    const char* titleFormat = nullptr;
    unsigned char titleSection = 0;  // reader-information mode of the current version
    FlashTitleForm titleForm = FlashTitleForm::Version3;
    bool rfOff = false;         // RF off (0x6A) before the transfer
    bool readDeviceId = false;  // read the USB device id for the reopen

    // A partitioned item is sent partition by partition.
    bool perPartition = false;
    const char* lineIndent = "";  // in front of the negotiation lines

    FlashReplyStep activate;
    // Parameter bytes behind the command byte of the activate frame; null:
    // target, 01, 00 00 00.
    nlfl::Bytes (*activateParams)(FlashEngine&) = nullptr;
    FlashReplyStep erase;
    FlashUploadStep upload;
    FlashUpdateStep updateFlash;

    FlashResetRule resetRule = FlashResetRule::Always;
    FlashReplyStep reset;
    bool restoreTimeoutAfterReset = false;

    // After a good reset: either the hook (which reports false when it
    // ended the procedure) or the reboot wait.
    bool (*afterReset)(FlashEngine&, const NLDM_FwUpdItem&) = nullptr;
    FlashRebootWait reboot;

    // After the end: read configuration block 1; status 0x10 sets the
    // factory-default flag.
    bool checkConfiguration = false;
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
    int PortHandle();
    std::string ReaderErrorText(int code);
    // Waits until attempt() succeeds: 1 s between attempts, false once a
    // check after the pause finds the wall clock past the deadline.
    bool RetryUntil(std::int64_t deadline, const std::function<bool()>& attempt);

    // Logs in again with the options' key when one is given (a reader that
    // rebooted has forgotten its login); true when logged in or no key is
    // given, else the procedure has failed (-419).
    bool Relogin();
    // Sends a request and receives its reply into the reply buffer; the
    // library's result (reply bytes or a negative error).
    int Send(const std::uint8_t* frame, int length, int replySize);
    const std::uint8_t* Reply() const { return reply_.data(); }

private:
    const NLDM_FwUpdItem* ChooseItem();
    void Prepare(const NLDM_FwUpdItem& item);
    std::string Title(const NLDM_FwUpdItem& item);
    bool TransferItem(const NLDM_FwUpdItem& item);
    bool Transfer(std::span<const std::uint8_t> image);
    bool Activate();
    bool Negotiate(std::size_t imageLength);
    bool Erase();
    enum class UploadResult { Done, Failed, Retry };
    UploadResult Upload(std::span<const std::uint8_t> image);
    bool UpdateFlash();
    // Keeps the text of a reply while it fits; false when nothing was kept.
    bool AppendFlashText(int result);
    bool Reset();
    bool WantsRebootWait();
    bool RebootWait();
    void EndCancelled(int result);
    void Finish();
    int SendSimple(std::uint8_t sub, int replySize);
    bool CheckReply(const FlashReplyStep& step, int result, int minLength, int code, bool restore);

    FwUpdFlashHost& host_;
    const FlashProcedure& procedure_;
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
