// The reader's flash loader: frames of command 0x0F, one state per target.
//
// Request data (the bytes after the command byte):
//   activate       tt 01 + 00 00 00 | 01 03 RR AA | 00 | (nothing) | 01 S1 S0 01 V1 V2 V3
//   delete         tt 02 00 00 00
//   upload         tt 03 FL PN_H PN_L data..   FL 0x80 while more follow, 0x00 on the last
//   reset          tt 04 00 00 00   (targets 0x08, 0x0B: start internal update, busy 0xFF)
//   update flash   tt 05 00 00 00   (busy 0x0F, text 0x94, then 0x00)
//   start internal tt 06 00 00 00   (target 0x06)
// Every rule the reader checks is answered, when broken, with status 0x18
// and one of the refusal codes below as the first data byte.
//
// The RFC loader runs only after 0x55, but for a module reader's: that one
// writes firmware banks (14-byte activate) and takes the bank for good with
// its last package, having no reset.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/reader_config.h"

namespace nlsim {

constexpr std::uint8_t kCmdFlashLoader = 0x0F;

enum FlashSub : std::uint8_t {
    kSubActivate = 0x01,
    kSubDelete = 0x02,
    kSubUpload = 0x03,
    kSubReset = 0x04,
    kSubUpdateFlash = 0x05,
    kSubStartInternal = 0x06,
};

constexpr std::uint8_t kUploadMore = 0x80;

constexpr std::uint8_t kStatusOk = 0x00;
constexpr std::uint8_t kStatusBusy = 0x0F;
constexpr std::uint8_t kStatusErrorCode = 0x18;
constexpr std::uint8_t kStatusMoreData = 0x94;
constexpr std::uint8_t kStatusInternalBusy = 0xFF;

// Refusal codes (data byte 0 after status 0x18).
enum FlashRefusal : std::uint8_t {
    kRefuseUnknownTarget = 0x01,
    kRefuseUnknownSub = 0x02,
    kRefuseBadForm = 0x03,  // frame form not taken for this target or reader
    kRefuseNotActivated = 0x04,
    kRefusePacketLength = 0x05,  // empty package or more than the packet length
    kRefusePackageNumber = 0x06,
    kRefuseFlag = 0x07,         // flag byte, a package after the last, a short package in between
    kRefuseImageLength = 0x08,  // the image does not have the expected length
    kRefuseIncomplete = 0x09,   // no complete image to flash
    kRefuseNotStarted = 0x0A,   // the RFC flash loader needs command 0x55 first
};

// What the flash loader needs to know about its reader for one frame.
struct FlashEnv {
    std::uint32_t readerType = 0;
    std::uint8_t revision = 0;  // reader information mode 0x00 byte 13
    std::uint8_t assembly = 0;  // byte 14
    bool started = false;       // command 0x55 was taken
    bool moduleBanks = false;   // a module reader: the RFC loader writes firmware banks
    bool peripheral = false;    // a peripheral's own loader: target 0x03 only, 10-byte frames
    const std::map<std::uint8_t, FlashTargetConfig>* targets = nullptr;
    std::string flashText;    // update-flash text
    int updateFlashBusy = 0;  // busy replies before the update-flash text (-1 forever)
    int internalBusy = 0;     // busy replies of a start internal update (-1 forever)
};

struct FlashResult {
    std::uint8_t status = kStatusOk;
    Bytes data;
    bool reboot = false;                    // restart after this reply
    std::optional<std::uint8_t> committed;  // target whose image was flashed now
};

// One completed upload.
struct ReceivedImage {
    std::uint8_t target = 0;
    Bytes image;
    std::size_t packages = 0;
    Bytes activate;  // the activate frame's bytes after the sub-command
};

class FlashLoader {
public:
    FlashResult Handle(const Bytes& data, const FlashEnv& env);

    // Forgets every transfer in progress (reboot).
    void Reset();

    // The test may name the image it expects, so that a wrong length is
    // refused at once.
    void ExpectImage(std::uint8_t target, Bytes image) { expected_[target] = std::move(image); }

    // A device behind a target that answers each package itself (a WLAN
    // module answering transfer packets): its bytes become the reply data
    // of an accepted upload.
    using PackageAnswer = std::function<Bytes(const Bytes& package)>;
    void SetPackageAnswer(std::uint8_t target, PackageAnswer answer) { answers_[target] = std::move(answer); }

    // Completed uploads in arrival order.
    const std::vector<ReceivedImage>& Received() const { return received_; }
    // The bytes of the transfer in progress (or last one) of a target.
    Bytes CurrentImage(std::uint8_t target) const;
    // Firmware banks written: bank id -> the three version bytes.
    const std::map<std::uint16_t, Bytes>& Banks() const { return banks_; }
    // Where a frame of this target and sub-command stands: the target's
    // activates so far (the next one for an activate) and, for an upload,
    // its place in the transfer; -1 where it has none.
    void Position(std::uint8_t target, std::uint8_t sub, int& attempt, int& package) const;

private:
    struct TargetState {
        bool activated = false;
        bool complete = false;
        bool committed = false;
        Bytes image;
        Bytes activate;
        std::size_t packages = 0;
        std::size_t firstLength = 0;
        std::size_t lastLength = 0;
        Bytes lastPackage;
        std::uint16_t lastNumber = 0;
        int busyLeft = 0;
        bool busyArmed = false;
        std::size_t textPos = 0;
    };

    FlashResult Activate(std::uint8_t target, const Bytes& rest, const FlashTargetConfig& cfg, const FlashEnv& env);
    FlashResult Upload(std::uint8_t target, const Bytes& data, const FlashTargetConfig& cfg, const FlashEnv& env);
    FlashResult UpdateFlash(std::uint8_t target, const FlashEnv& env);
    FlashResult StartInternal(std::uint8_t target, int busy);
    FlashResult Reset(std::uint8_t target, const FlashTargetConfig& cfg, const FlashEnv& env);
    FlashResult Commit(std::uint8_t target);

    std::map<std::uint8_t, TargetState> state_;
    std::map<std::uint8_t, Bytes> expected_;
    std::map<std::uint8_t, PackageAnswer> answers_;
    std::vector<ReceivedImage> received_;
    std::map<std::uint8_t, int> activations_;  // kept over restarts
    std::map<std::uint16_t, Bytes> banks_;
};

FlashResult Refuse(FlashRefusal code);

}  // namespace nlsim
