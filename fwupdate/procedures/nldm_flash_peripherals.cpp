#include "fwupdate/procedures/nldm_flash_peripherals.h"

#include <algorithm>

#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/nldm_peripheral_device.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_status.h"
#include "reader/records/nldm_reader_info.h"

namespace nlfl {

namespace {

// A peripheral's flash loader takes packages of up to 256 bytes.
constexpr int kPeripheralPacketLimit = 256;
// Inner commands besides the flash-loader frames: the start of the
// peripheral's flash loader, and the poll that it answers once it is up.
constexpr std::uint8_t kInnerStart = NLDM_CMD_START_FLASH_LOADER;
constexpr std::uint8_t kInnerRebootPoll = 0x77;
// The flash loader inside a peripheral is addressed as target 0x03.
constexpr std::uint8_t kInnerTarget = 0x03;
// Bytes in front of the package of an inner flash-loader frame.
constexpr int kInnerHeader = 5;
// Bytes the host-protocol library adds to a frame's data at most.
constexpr int kFrameOverhead = 16;
// A peripheral's start answered with this is started too.
constexpr int kStartedWithEepromStatus = NLDM_STATUS_EEPROM_ERROR;
// Transfers of one peripheral's image; the failed ones are counted over
// every peripheral of the call.
constexpr int kMaxTransferAttempts = 4;
// Waits.
constexpr unsigned kAfterStartMs = 1000;
constexpr unsigned kRebootSeconds = 20;
constexpr unsigned kRebootPauseMs = 1000;
// Room of the saved "FrameSupport" text.
constexpr int kFrameSupportSize = 64;

// What the members differ in: the peripherals they update and their texts.
struct PeripheralMember {
    int controllerCode;
    int peripheralType;
    std::uint8_t target;    // piggyback target, also of the direct frames
    std::uint8_t protocol;  // peripheral protocol number
    const char* activateText;
    const char* titleFormat;
    const char* startText;
    const char* resetText;
    const char* rebootText;
    const char* deviceName;       // in the text of the last failure
    const char* readerResetText;  // the direct reset after the walk; null: none
};

constexpr PeripheralMember kGpcW620_1{NLDM_CTRL_GPC,
                                      NLDM_PERIPH_GPC,
                                      NLDM_FWUPD_TARGET_GPC,
                                      2,
                                      "0. Step: Activate File Upload of GPC...",
                                      "Firmware Update of GPC at busaddress %d to V%s",
                                      "1. Step: Start the Flash Loader in the Reader...",
                                      "5. Step: Reset Bootloader...",
                                      "Waiting for reboot of Reader...",
                                      "Reader",
                                      "6. Step: Reset Bootloader of GPC..."};
constexpr PeripheralMember kGpcW620_2{NLDM_CTRL_GPC,
                                      NLDM_PERIPH_GPC,
                                      NLDM_FWUPD_TARGET_GPC,
                                      2,
                                      "0. Step: Activate File Upload of GPC...",
                                      "Firmware Update of GPC at busaddress %d to V%s",
                                      "1. Step: Start the Flash Loader in the GPC...",
                                      "5. Step: Reset Bootloader of GPC...",
                                      "Waiting for reboot of GPC...",
                                      "GPC",
                                      "6. Step: Reset Bootloader of Reader..."};
constexpr PeripheralMember kLedcW620_2{NLDM_CTRL_LEDC,
                                       NLDM_PERIPH_LED_CONTROLLER,
                                       NLDM_FWUPD_TARGET_LEDC,
                                       2,
                                       "0. Step: Activate File Upload of LED-Controller...",
                                       "Firmware Update of LED-Controller at busaddress %d to V%s",
                                       "1. Step: Start the Flash Loader in the LED-Controller...",
                                       "5. Step: Reset Bootloader of LED-Controller...",
                                       "Waiting for reboot of LED-Controller...",
                                       "LED-Controller",
                                       "6. Step: Reset Bootloader of Reader..."};
constexpr PeripheralMember kUpcAntW6_19{NLDM_CTRL_UPC,
                                        NLDM_PERIPH_UPC,
                                        NLDM_FWUPD_TARGET_UPC,
                                        1,
                                        "0. Step: Activate File Upload of UPC-Controller...",
                                        "Firmware Update of UPC-Controller at busaddress %d to V%s",
                                        "1. Step: Start the Flash Loader in the UPC-Controller...",
                                        "5. Step: Reset Bootloader of UPC-Controller...",
                                        "Waiting for reboot of UPC-Controller...",
                                        "UPC-Controller",
                                        nullptr};

// One call of a member: the direct activate, the walk of the reader's
// peripheral list, the direct reset.
class PeripheralUpdate {
public:
    PeripheralUpdate(FlashEngine& engine, const PeripheralMember& member, const NLDM_FwUpdItem& item)
        : engine_(engine),
          host_(engine.Host()),
          member_(member),
          item_(item),
          image_(ItemImage(item)),
          readerHandle_(host_.Reader().GetReaderHnd()) {}

    void Run();

private:
    // How an inner step went: the piggyback result, and when the reader
    // carried the frame, the peripheral's reply.
    struct Inner {
        int result = 0;
        int replyLength = 0;
    };
    enum class Upload { Done, Failed, Retry };

    bool DirectActivate();
    void DirectReset();
    void Walk();
    // One peripheral; false when the walk ends.
    bool UpdateDevice(std::uint8_t address);
    bool Start();
    bool Activate();
    bool Erase();
    Upload UploadImage();
    bool Reset();
    void WaitForReboot();

    Inner Exchange(std::uint8_t command, const std::uint8_t* data, int length);
    // The frame the library builds for the current peripheral; its length,
    // or 0 or less when it could not be built.
    int Build(std::uint8_t command, const std::uint8_t* data, int length, std::vector<std::uint8_t>& frame);
    Inner Carry(const std::vector<std::uint8_t>& frame, int length);
    Inner FlashLoaderFrame(std::uint8_t sub);
    std::uint8_t PeripheralStatus() const { return reply_[nlfl::kReplyStatusPos]; }
    // The failure of an inner step whose reply had to have at least
    // minLength bytes, and the value whose error text goes with it; "" when
    // the step went well. A peripheral that answers with a status of its
    // own has refused the step, as the reader would have.
    std::string Failure(const Inner& inner, int minLength, int* errorValue) const;
    // An inner flash-loader step of sub and its failure report; false when
    // it failed (the last error code, and the walk ends).
    bool InnerStep(std::uint8_t sub, int minLength, int code);
    // Shows a failure, then logs it (a short reply with the bytes it
    // brought, shortLength -1 for none), then logs the module's error text
    // of value where asked.
    void Report(const std::string& failure, const std::uint8_t* received, int shortLength, bool errorText, int value);
    int SendDirect(std::uint8_t sub, int replySize);
    // "failed" after an earlier failure or a cancel, else "OK" and "Ready".
    void EndWithOutcome();

    FlashEngine& engine_;
    FwUpdFlashHost& host_;
    const PeripheralMember& member_;
    const NLDM_FwUpdItem& item_;
    std::span<const std::uint8_t> image_;
    int readerHandle_;
    std::uint8_t address_ = 0;
    std::array<std::uint8_t, nlfl::kReplySize> reply_{};
    // The user's cancel ended an upload (and with it the walk).
    bool cancelled_ = false;
    int failures_ = 0;  // failed transfers of every peripheral of the call
    int attempt_ = 1;
    int packetLength_ = 0;
    int packageCount_ = 0;
};

void PeripheralUpdate::Run() {
    if (!DirectActivate()) return;
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    char savedFrame[kFrameSupportSize] = "";
    library.NLARL_GetReaderPara(readerHandle_, "FrameSupport", savedFrame);
    // The library builds the inner frames in the advanced protocol frame.
    library.NLARL_SetReaderPara(readerHandle_, "FrameSupport", "Advanced");
    Walk();
    library.NLARL_SetReaderPara(readerHandle_, "FrameSupport", savedFrame);
    if (!host_.ErrorFlag() && !host_.CancelFlag()) host_.SetLastError(0);
    if (member_.readerResetText != nullptr) {
        DirectReset();
        return;
    }
    EndWithOutcome();
}

void PeripheralUpdate::EndWithOutcome() {
    // The reader's flash loader was reset after a cancel too; the call still
    // ends as the cancel it was, never with "Ready".
    if (host_.ErrorFlag() || cancelled_) {
        engine_.ShowLog("failed");
        return;
    }
    engine_.ShowLog("OK");
    engine_.Text("Ready");
    engine_.Show();
}

void PeripheralUpdate::Report(const std::string& failure, const std::uint8_t* received, int shortLength, bool errorText,
                              int value) {
    engine_.Text(failure);
    engine_.Show();
    if (shortLength >= 0) engine_.Append(nlfl::ByteDump(received, shortLength));
    engine_.Log();
    if (!errorText) return;
    engine_.Text(host_.ErrorText(value));
    engine_.Log();
}

int PeripheralUpdate::SendDirect(std::uint8_t sub, int replySize) {
    std::uint8_t frame[nlfl::kHeaderSize];
    const int length = nlfl::BuildRequest(frame, host_.Reader().GetBusAddress(), member_.target, sub, 0, 0, nullptr, 0);
    return engine_.Send(frame, length, replySize);
}

bool PeripheralUpdate::DirectActivate() {
    engine_.ShowLogNoEnd(member_.activateText);
    const int result = SendDirect(NLDM_FWUPD_SUB_ACTIVATE, nlfl::kReplySize);
    const std::uint8_t* reply = engine_.Reply();
    if (result < 0) {
        Report("failed", reply, -1, true, result);
    } else if (result < nlfl::kMinActivateReply) {
        Report(FormatText("failed: too less chars received (%d)", result), reply, result, false, 0);
    } else if (reply[nlfl::kReplyStatusPos] != 0) {
        Report(FormatText("failed (status byte = 0x%02X)", reply[nlfl::kReplyStatusPos]), reply, -1, true, result);
    } else {
        engine_.ShowLog("OK");
        return true;
    }
    engine_.Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
    return false;
}

void PeripheralUpdate::DirectReset() {
    engine_.ShowLogNoEnd(member_.readerResetText);
    const int result = SendDirect(NLDM_FWUPD_SUB_RESET, nlfl::kLongReplySize);
    const std::uint8_t* reply = engine_.Reply();
    const bool failed = result < nlfl::kMinStatusReply || reply[nlfl::kReplyStatusPos] != 0;
    if (failed) {
        // The reader's flash loader may still be open for the peripherals:
        // a failure of its own, unless an earlier one is the cause.
        if (!host_.ErrorFlag() && !host_.CancelFlag()) host_.SetLastError(NLDM_FWUPD_ERR_RESET);
        host_.SetErrorFlag();
        if (result < 0) {
            Report("failed", reply, -1, false, 0);
        } else if (result < nlfl::kMinStatusReply) {
            Report(FormatText("failed: too less chars received (%d)", result), reply, result, false, 0);
        } else {
            Report(FormatText("failed (status byte = 0x%02X)", reply[nlfl::kReplyStatusPos]), reply, -1, false, 0);
        }
        return;
    }
    EndWithOutcome();
}

void PeripheralUpdate::Walk() {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(NLDM_RDINFO_PERIPHERAL_DEVICES);
    const unsigned char* list = host_.Reader().GetReaderInfoRecord().data + section->pos;
    // The section holds ten pairs, whatever its count says.
    const int count = std::min<int>(list[0], NLDM_RDINFO_MAX_PERIPHERALS);
    for (int i = 0; i < count; ++i) {
        if (list[1 + 2 * i] != member_.peripheralType) continue;
        if (!UpdateDevice(list[2 + 2 * i])) return;
    }
}

bool PeripheralUpdate::UpdateDevice(std::uint8_t address) {
    address_ = address;
    engine_.ShowLog(FormatText(member_.titleFormat, address, item_.firmwareVersion.c_str()));
    if (!Start()) return false;
    for (;;) {
        if (!Activate() || !Erase()) return false;
        const Upload upload = UploadImage();
        if (upload == Upload::Failed) return false;
        if (upload == Upload::Done) break;
    }
    if (!Reset()) return false;
    WaitForReboot();
    return true;
}

int PeripheralUpdate::Build(std::uint8_t command, const std::uint8_t* data, int length,
                            std::vector<std::uint8_t>& frame) {
    frame.resize(static_cast<std::size_t>(length + kFrameOverhead));
    return nldm::HostProtocol().NLARL_BuildSendProtocol(readerHandle_, address_, command, data, length, frame.data(),
                                                        0);
}

PeripheralUpdate::Inner PeripheralUpdate::Carry(const std::vector<std::uint8_t>& frame, int length) {
    Inner inner;
    // A reply too short to carry a status must not be judged by an old one.
    std::fill_n(reply_.begin(), nlfl::kMinStatusReply, 0);
    inner.replyLength = static_cast<int>(reply_.size());
    inner.result = nldm::HostProtocol().NLARL_0x9F_Piggyback_Command(readerHandle_, host_.Reader().GetBusAddress(), 0,
                                                                     member_.target, member_.protocol, frame.data(),
                                                                     length, reply_.data(), &inner.replyLength);
    if (inner.result != 0) inner.replyLength = 0;
    return inner;
}

PeripheralUpdate::Inner PeripheralUpdate::Exchange(std::uint8_t command, const std::uint8_t* data, int length) {
    std::vector<std::uint8_t> frame;
    const int built = Build(command, data, length, frame);
    if (built <= 0) {
        // Not carried: as a failed exchange.
        Inner inner;
        inner.result = built < 0 ? built : NLDM_FWUPD_ERR_FILE_CORRUPTION;
        return inner;
    }
    return Carry(frame, built);
}

PeripheralUpdate::Inner PeripheralUpdate::FlashLoaderFrame(std::uint8_t sub) {
    const std::uint8_t data[kInnerHeader] = {kInnerTarget, sub, 0x00, 0x00, 0x00};
    return Exchange(NLDM_FWUPD_CMD_FLASHLOADER, data, kInnerHeader);
}

std::string PeripheralUpdate::Failure(const Inner& inner, int minLength, int* errorValue) const {
    *errorValue = inner.result;
    if (inner.result < 0) return "failed";
    if (inner.result > 0) return FormatText("failed (status byte = 0x%02X)", inner.result);
    if (inner.replyLength < minLength) {
        *errorValue = inner.replyLength;
        return FormatText("failed: too less chars received (%d)", inner.replyLength);
    }
    if (PeripheralStatus() != 0) {
        *errorValue = PeripheralStatus();
        return FormatText("failed (status byte = 0x%02X)", PeripheralStatus());
    }
    return "";
}

bool PeripheralUpdate::InnerStep(std::uint8_t sub, int minLength, int code) {
    const Inner inner = FlashLoaderFrame(sub);
    int value = 0;
    const std::string failure = Failure(inner, minLength, &value);
    if (failure.empty()) return true;
    const bool shortReply = inner.result == 0 && inner.replyLength < minLength;
    const int shortLength = shortReply ? inner.replyLength : -1;
    if (code == NLDM_FWUPD_ERR_RESET) {
        // The reset reports first, then gives the timeout back and logs the
        // error text whatever failed.
        Report(failure, reply_.data(), shortLength, false, 0);
        host_.SetErrorFlag();
        engine_.RestoreTimeout();
        engine_.Text(host_.ErrorText(value));
        engine_.Log();
        host_.SetLastError(code);
        return false;
    }
    engine_.RestoreTimeout();
    Report(failure, reply_.data(), shortLength, !shortReply, value);
    engine_.Fail(code);
    return false;
}

bool PeripheralUpdate::Start() {
    engine_.ShowLogNoEnd(member_.startText);
    const Inner inner = Exchange(kInnerStart, nullptr, 0);
    const bool carried = inner.result == 0 && inner.replyLength >= nlfl::kMinStatusReply;
    const bool started = inner.result == kStartedWithEepromStatus ||
                         (carried && (PeripheralStatus() == 0 || PeripheralStatus() == kStartedWithEepromStatus));
    if (!started) {
        if (inner.result != 0) {
            Report("failed", reply_.data(), -1, true, inner.result);
        } else if (!carried) {
            Report(FormatText("failed: too less chars received (%d)", inner.replyLength), reply_.data(),
                   inner.replyLength, false, 0);
        } else {
            Report(FormatText("failed (status byte = 0x%02X)", PeripheralStatus()), reply_.data(), -1, true,
                   PeripheralStatus());
        }
        engine_.Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
        return false;
    }
    engine_.ShowLog("OK");
    nlos::SleepMs(kAfterStartMs);
    attempt_ = failures_ + 1;
    return true;
}

bool PeripheralUpdate::Activate() {
    engine_.ShowLogNoEnd("2. Step: Activate File Upload...");
    if (!InnerStep(NLDM_FWUPD_SUB_ACTIVATE, nlfl::kMinActivateReply, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD)) {
        return false;
    }
    engine_.ShowLog("OK");
    packetLength_ = nlfl::ActivatePacketLength(reply_.data());
    const int maxTimeout = nlfl::ActivateMaxTimeout(reply_.data());
    host_.SetPacketLength(packetLength_);
    host_.SetMaxTimeout(maxTimeout);
    // A packet length of 0 would leave the package count undefined.
    if (packetLength_ > kPeripheralPacketLimit || packetLength_ <= 0) {
        engine_.RestoreTimeout();
        engine_.ShowLog(FormatText("Packet length (%d) is oversized", packetLength_));
        engine_.Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
        return false;
    }
    engine_.Text(FormatText("Packet length responded from reader is: %d", packetLength_));
    engine_.Log();
    engine_.Text(FormatText("Max. Timeout responded from reader is: %dms", maxTimeout));
    engine_.Log();
    packageCount_ = nlfl::PackageCount(image_.size(), packetLength_);
    host_.SetPackageCount(packageCount_);
    engine_.SetPortTimeout(maxTimeout);
    host_.NotifyRange();
    host_.ClearFactoryDefaultFlag();
    return true;
}

bool PeripheralUpdate::Erase() {
    engine_.ShowLogNoEnd("3. Step: Delete Flash...");
    if (!InnerStep(NLDM_FWUPD_SUB_DELETE, nlfl::kMinStatusReply, NLDM_FWUPD_ERR_DELETE_FLASH)) return false;
    engine_.ShowLog("OK");
    return true;
}

PeripheralUpdate::Upload PeripheralUpdate::UploadImage() {
    engine_.Text("4. Step: Upload and flash Data...");
    engine_.Show(false);
    engine_.Log();
    const std::string savedLogprot = ProtocolLogOff(readerHandle_);

    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> frame;
    std::size_t offset = 0;
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(packetLength_), image_.size());
    int number = 0;
    int result = 0;
    Upload outcome = Upload::Done;
    host_.SetPackageNumber(0);
    while (length != 0) {
        if (host_.CancelFlag()) break;
        ++number;
        host_.SetPackageNumber(number);
        host_.NotifyProgress();
        engine_.Text(FormatText("Upload Package %d...", number));
        engine_.Log(false);
        const std::uint8_t flag = number < packageCount_ ? NLDM_FWUPD_UPLOAD_MORE : 0x00;
        data.assign({kInnerTarget, NLDM_FWUPD_SUB_UPLOAD, flag, 0x00, 0x00});
        data.insert(data.end(), image_.begin() + static_cast<std::ptrdiff_t>(offset),
                    image_.begin() + static_cast<std::ptrdiff_t>(offset + length));
        const int built = Build(NLDM_FWUPD_CMD_FLASHLOADER, data.data(), static_cast<int>(data.size()), frame);
        if (built <= 0) {
            engine_.Text("Error: Bulid internal Protocol for reader");
            engine_.Log();
            engine_.Fail(NLDM_FWUPD_ERR_FILE_CORRUPTION);
            outcome = Upload::Failed;
            break;
        }
        const Inner inner = Carry(frame, built);
        result = inner.result;
        std::string failure;
        if (inner.result < 0) {
            failure = FormatText("failed (error code = %d - %s)", inner.result,
                                 engine_.ReaderErrorText(inner.result).c_str());
        } else if (inner.result > 0) {
            failure = FormatText("failed (status byte = 0x%02X)", inner.result);
        } else if (inner.replyLength < nlfl::kMinStatusReply) {
            failure = FormatText("failed: too less chars received (%d)", inner.replyLength);
        } else if (PeripheralStatus() != 0) {
            failure = FormatText("failed (status byte = 0x%02X)", PeripheralStatus());
        }
        if (failure.empty()) {
            engine_.Text("OK");
            engine_.Log();
            offset += length;
            length = std::min<std::size_t>(static_cast<std::size_t>(packetLength_), image_.size() - offset);
            continue;
        }
        engine_.ShowLog(failure);
        ++failures_;
        if (++attempt_ > kMaxTransferAttempts) {
            const std::string giveUp = FlashEngine::GiveUpText(member_.deviceName);
            engine_.ShowLog(giveUp);
            engine_.Fail(NLDM_FWUPD_ERR_UPLOAD);
            host_.MessageBoxOk(giveUp);
            outcome = Upload::Failed;
        } else {
            engine_.ShowLog(FormatText("Update will be repeated for %d. time", attempt_));
            outcome = Upload::Retry;
        }
        break;
    }
    ProtocolLogBack(readerHandle_, savedLogprot);
    if (outcome == Upload::Retry) return outcome;
    if (host_.CancelFlag()) {
        cancelled_ = true;
        engine_.EndCancelled(result);
        return Upload::Failed;
    }
    if (outcome == Upload::Failed) {
        engine_.RestoreTimeout();
        return outcome;
    }
    engine_.Text("OK");
    engine_.Show();
    return Upload::Done;
}

bool PeripheralUpdate::Reset() {
    engine_.ShowLogNoEnd(member_.resetText);
    if (!InnerStep(NLDM_FWUPD_SUB_RESET, nlfl::kMinStatusReply, NLDM_FWUPD_ERR_RESET)) return false;
    engine_.ShowLog("OK");
    return true;
}

void PeripheralUpdate::WaitForReboot() {
    engine_.ShowLogNoEnd(member_.rebootText);
    const std::int64_t deadline = nlos::WallSeconds() + kRebootSeconds;
    nlos::SleepMs(kRebootPauseMs);
    std::vector<std::uint8_t> frame;
    const int built = Build(kInnerRebootPoll, nullptr, 0, frame);
    const bool back = built > 0 && engine_.RetryUntil(deadline, [&] { return Carry(frame, built).result == 0; });
    if (back) {
        engine_.ShowLog("reconnected successful");
    } else {
        engine_.ShowLog(FormatText("failed after %us elapsed.", kRebootSeconds));
        engine_.Fail(NLDM_FWUPD_ERR_RECONNECT);
    }
    if (engine_.PortHandle() > 0) engine_.RestoreTimeout();
}

FlashProcedure MakePeripheral(const PeripheralMember& member, void (*flow)(FlashEngine&, const NLDM_FwUpdItem&)) {
    FlashProcedure p;
    p.controllerCode = member.controllerCode;
    p.target = member.target;
    p.packetLimit = kPeripheralPacketLimit;
    p.flow = flow;
    return p;
}

template <const PeripheralMember& Member>
void Flow(FlashEngine& engine, const NLDM_FwUpdItem& item) {
    PeripheralUpdate(engine, Member, item).Run();
}

template <const PeripheralMember& Member>
void Update(FwUpdFlashHost& host) {
    static const FlashProcedure procedure = MakePeripheral(Member, &Flow<Member>);
    RunFlashProcedure(host, procedure);
}

}  // namespace

void UpdateGPC_ARL_W620_1(FwUpdFlashHost& host) { Update<kGpcW620_1>(host); }
void UpdateGPC_ARL_W620_2(FwUpdFlashHost& host) { Update<kGpcW620_2>(host); }
void UpdateLEDC_ARL_W620_2(FwUpdFlashHost& host) { Update<kLedcW620_2>(host); }
void UpdateUPC_ARL_ANT_W6_19_K1(FwUpdFlashHost& host) { Update<kUpcAntW6_19>(host); }

}  // namespace nlfl
