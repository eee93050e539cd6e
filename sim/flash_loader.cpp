/*
 * Simulates a reader's flash loader. Handle takes a request's data (target byte, sub-command byte,
 * the rest), checks the target against the configured targets and the environment, and dispatches
 * to Activate, Upload, UpdateFlash, StartInternal or Reset. state_ keeps each target's transfer:
 * the activate bytes, the package count and the growing image. A transfer goes activate, then
 * uploads ending with flag 0x00, then update flash, start internal or reset, which commits it.
 * Finished images go to received_, module-bank writes to banks_, and activations_ counts
 * successful activates for Position. Reset() drops only the transfers in progress.
 */
#include "sim/flash_loader.h"

#include <algorithm>
#include <initializer_list>

namespace nlsim {

namespace {

// Largest data part of an update-flash reply (a 4100-byte reply buffer).
constexpr std::size_t kTextChunk = 4100 - 8;

// The 10-byte activate and every sub-command other than activate and upload must carry exactly
// these three zero bytes.
const Bytes kZeros3 = {0, 0, 0};

bool In(std::uint32_t v, std::initializer_list<std::uint32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Reader types whose RFC takes the short activate frames.
bool TakesBankActivate(std::uint32_t type) {  // 7 bytes
    return In(type, {45, 46, 91, 101, 130, 131, 351, 607, 863});
}
bool TakesShortActivate(std::uint32_t type) { return BaseReaderType(type) == 43; }  // 8 bytes

// The 14-byte module-bank activate: tt 01 | 01 S1 S0 01 V1 V2 V3.
constexpr std::size_t kModuleBankRest = 7;

bool HasUpdateFlash(std::uint8_t target) { return target == kTargetAcc || target == kTargetFpga; }
bool ResetIsInternalUpdate(std::uint8_t target) { return target == kTargetWlanModule || target == kTargetBarcode; }
// Targets whose packages are records of the image rather than equal slices.
bool PackagesAreRecords(std::uint8_t target) { return target == kTargetWlanModule || target == kTargetBarcode; }

}  // namespace

// The refusal code is the single data byte of an error-code reply.
FlashResult Refuse(FlashRefusal code) {
    FlashResult r;
    r.status = kStatusErrorCode;
    r.data = {code};
    return r;
}

void FlashLoader::Reset() { state_.clear(); }

// Empty when no transfer was started or after a reset or internal start has erased the target's
// state.
Bytes FlashLoader::CurrentImage(std::uint8_t target) const {
    auto it = state_.find(target);
    return it == state_.end() ? Bytes{} : it->second.image;
}

// A peripheral accepts only the RFC target. The RFC needs a prior start unless module banks are in
// use. Activate and upload are dispatched before the three-zero check because they carry data of
// their own, and Upload gets the whole data, target and sub included.
FlashResult FlashLoader::Handle(const Bytes& data, const FlashEnv& env) {
    if (data.size() < 2) return Refuse(kRefuseBadForm);
    const std::uint8_t target = data[0];
    const std::uint8_t sub = data[1];
    const FlashTargetConfig* cfg = nullptr;
    if (env.targets) {
        auto it = env.targets->find(target);
        if (it != env.targets->end()) cfg = &it->second;
    }
    if (!cfg || (env.peripheral && target != kTargetRfc)) return Refuse(kRefuseUnknownTarget);
    if (target == kTargetRfc && !env.started && !env.moduleBanks) return Refuse(kRefuseNotStarted);

    const Bytes rest(data.begin() + 2, data.end());
    if (sub == kSubActivate) return Activate(target, rest, *cfg, env);
    if (sub == kSubUpload) return Upload(target, data, *cfg, env);
    if (rest != kZeros3) return Refuse(kRefuseBadForm);

    // operator[] creates an empty state for a new target, so a delete without an activate is
    // refused as not activated.
    TargetState& st = state_[target];
    switch (sub) {
        case kSubDelete:
            if (!st.activated) return Refuse(kRefuseNotActivated);
            return {};
        case kSubUpdateFlash:
            if (!HasUpdateFlash(target)) return Refuse(kRefuseUnknownSub);
            return UpdateFlash(target, env);
        case kSubReset:
            // For these targets a reset is an internal update that gets env.internalBusy busy
            // replies; the WLAN start-internal gets none.
            if (ResetIsInternalUpdate(target)) return StartInternal(target, env.internalBusy);
            return Reset(target, *cfg, env);
        case kSubStartInternal:
            if (target != kTargetWlan) return Refuse(kRefuseUnknownSub);
            return StartInternal(target, 0);
        default: return Refuse(kRefuseUnknownSub);
    }
}

// The length of the bytes after target and sub picks the frame form. Example for the 11-byte form:
// rest 01 03 RR AA must carry the environment's revision and assembly. The reply is packetLength
// and timeoutMs as big-endian 16-bit values: 256 and 2000 give 01 00 07 D0.
FlashResult FlashLoader::Activate(std::uint8_t target, const Bytes& rest, const FlashTargetConfig& cfg,
                                  const FlashEnv& env) {
    bool ok = false;
    switch (rest.size()) {
        case 3: {  // 10-byte frame; an RFC that knows its revision wants to be told it
            const bool wantsRevision = target == kTargetRfc && !env.peripheral &&
                                       RfcActivateTakesRevision(env.readerType) &&
                                       (env.revision != 0 || env.assembly != 0);
            // An RFC that takes a revision refuses the zero form once a revision or assembly is
            // known.
            ok = rest == kZeros3 && !wantsRevision;
            break;
        }
        case 4:  // 11-byte frame: the reader's own revision and assembly bytes
            ok = !env.peripheral && (target == kTargetRfc || target == kTargetBootloader || target == kTargetWlan) &&
                 rest[0] == 0x01 && rest[1] == 0x03 && rest[2] == env.revision && rest[3] == env.assembly;
            break;
        case 1:  // 8-byte frame
            ok = !env.peripheral && target == kTargetRfc && rest[0] == 0x00 && TakesShortActivate(env.readerType);
            break;
        case 0:  // 7-byte frame (RFC banks)
            ok = !env.peripheral && target == kTargetRfc && TakesBankActivate(env.readerType);
            break;
        case kModuleBankRest:  // 14-byte frame (module banks)
            ok = !env.peripheral && target == kTargetRfc && rest[0] == 0x01 && rest[3] == 0x01 && env.moduleBanks;
            break;
        default: break;
    }
    if (!ok) {
        FlashResult r = Refuse(kRefuseBadForm);
        // The refusal code is followed by three zero bytes.
        r.data.resize(4, 0);  // an activate reply always carries four data bytes
        return r;
    }
    // Only accepted activates are counted, before the transfer state is wiped.
    ++activations_[target];
    // A new activate discards whatever was sent before.
    TargetState& st = state_[target];
    st = TargetState{};
    st.activated = true;
    st.activate = rest;
    FlashResult r;
    r.data = {std::uint8_t(cfg.packetLength >> 8), std::uint8_t(cfg.packetLength & 0xFF),
              std::uint8_t(cfg.timeoutMs >> 8), std::uint8_t(cfg.timeoutMs & 0xFF)};
    return r;
}

// Byte 2 is the flag, bytes 3-4 a big-endian package number, and the rest is the package.
// Peripherals never number packages, so their number must be 0.
FlashResult FlashLoader::Upload(std::uint8_t target, const Bytes& data, const FlashTargetConfig& cfg,
                                const FlashEnv& env) {
    TargetState& st = state_[target];
    if (!st.activated) return Refuse(kRefuseNotActivated);
    if (data.size() < 5) return Refuse(kRefuseBadForm);
    const std::uint8_t flag = data[2];
    const std::uint16_t number = std::uint16_t(data[3] << 8 | data[4]);
    const Bytes package(data.begin() + 5, data.end());
    const bool numbered = !env.peripheral && cfg.numbersPackages.value_or(NumbersPackages(env.readerType, target));

    // A package sent again because its reply was lost is taken once more.
    if (numbered && st.packages > 0 && number == st.lastNumber && package == st.lastPackage &&
        (flag == kUploadMore) != st.complete) {
        return {};
    }
    if (st.complete) return Refuse(kRefuseFlag);
    if (package.empty() || package.size() > cfg.packetLength) return Refuse(kRefusePacketLength);
    if (flag != kUploadMore && flag != 0x00) return Refuse(kRefuseFlag);
    // Numbered transfers want 1, 2, 3 and so on; unnumbered ones always want 0.
    const std::uint16_t wantNumber = numbered ? std::uint16_t(st.packages + 1) : 0;
    if (number != wantNumber) return Refuse(kRefusePackageNumber);
    // Slices of an image are all as long as the first, but for the last.
    if (!PackagesAreRecords(target) && st.packages > 0 &&
        (st.lastLength != st.firstLength || package.size() > st.firstLength))
        return Refuse(kRefuseFlag);

    // With a known expected image of 1000 bytes in 256-byte slices, the fourth package (232 bytes)
    // must carry flag 0x00; with the more flag it is refused, because it reaches the total.
    auto exp = expected_.find(target);
    if (exp != expected_.end()) {
        const std::size_t total = st.image.size() + package.size();
        if (total > exp->second.size()) return Refuse(kRefuseImageLength);
        if (flag == 0x00 && total != exp->second.size()) return Refuse(kRefuseImageLength);
        if (flag == kUploadMore && total == exp->second.size()) return Refuse(kRefuseFlag);
    }

    if (st.packages == 0) st.firstLength = package.size();
    st.lastLength = package.size();
    st.lastPackage = package;
    st.lastNumber = number;
    ++st.packages;
    st.image.insert(st.image.end(), package.begin(), package.end());
    FlashResult r;
    if (flag == 0x00) {
        st.complete = true;
        received_.push_back({target, st.image, st.packages, st.activate});
        // The bank number is bytes 1-2 of the 7-byte rest, and the last three bytes are stored for
        // it.
        if (st.activate.size() == kModuleBankRest) {
            // The bank is written: the module reader has no reset to wait for.
            st.committed = true;
            const std::uint16_t bank = std::uint16_t(st.activate[1] << 8 | st.activate[2]);
            banks_[bank] = Bytes(st.activate.begin() + 4, st.activate.end());
        }
    }
    // A per-target callback may derive reply data from the package.
    if (auto answer = answers_.find(target); answer != answers_.end()) r.data = answer->second(package);
    return r;
}

// attempt counts accepted activates, plus one when this frame is itself an activate, so an
// activate and its uploads share a number; -1 before any. Example: after an activate and two
// uploads, the next upload gives attempt 1, package 3.
void FlashLoader::Position(std::uint8_t target, std::uint8_t sub, int& attempt, int& package) const {
    const auto count = activations_.find(target);
    attempt = (count == activations_.end() ? 0 : count->second) + (sub == kSubActivate ? 1 : 0);
    if (attempt == 0) attempt = -1;
    package = -1;
    if (sub != kSubUpload) return;
    const auto st = state_.find(target);
    if (st != state_.end() && st->second.activated) package = int(st->second.packages) + 1;
}

// The first call arms the busy count. Each call while it is nonzero answers busy and decrements
// it, unless it is -1. The flash text then goes out in chunks of at most kTextChunk with more-data
// status, and the last chunk carries the commit. Example: 5000 bytes give 4092, then 908 with the
// commit. An empty text commits at once.
FlashResult FlashLoader::UpdateFlash(std::uint8_t target, const FlashEnv& env) {
    TargetState& st = state_[target];
    if (!st.complete || st.committed) return Refuse(kRefuseIncomplete);
    if (!st.busyArmed) {
        st.busyArmed = true;
        st.busyLeft = env.updateFlashBusy;
        st.textPos = 0;
    }
    FlashResult r;
    if (st.busyLeft != 0) {
        if (st.busyLeft > 0) --st.busyLeft;
        r.status = kStatusBusy;
        return r;
    }
    const std::size_t left = env.flashText.size() - std::min(st.textPos, env.flashText.size());
    const std::size_t n = std::min(left, kTextChunk);
    r.data.assign(env.flashText.begin() + st.textPos, env.flashText.begin() + st.textPos + n);
    st.textPos += n;
    if (st.textPos < env.flashText.size()) {
        r.status = kStatusMoreData;
        return r;
    }
    FlashResult done = Commit(target);
    done.data = std::move(r.data);
    return done;
}

// Same busy arming as UpdateFlash; after the commit the state is erased, so the next transfer
// needs a new activate.
FlashResult FlashLoader::StartInternal(std::uint8_t target, int busy) {
    TargetState& st = state_[target];
    if (!st.complete || st.committed) return Refuse(kRefuseIncomplete);
    if (!st.busyArmed) {
        st.busyArmed = true;
        st.busyLeft = busy;
    }
    if (st.busyLeft != 0) {
        if (st.busyLeft > 0) --st.busyLeft;
        FlashResult r;
        r.status = kStatusInternalBusy;
        return r;
    }
    FlashResult r = Commit(target);
    r.reboot = true;
    state_.erase(target);
    return r;
}

// State is erased even when nothing completed, so a reset abandons a transfer in progress. For ACC
// and FPGA the commit came earlier, from update flash.
FlashResult FlashLoader::Reset(std::uint8_t target, const FlashTargetConfig& cfg, const FlashEnv& env) {
    FlashResult r;
    TargetState& st = state_[target];
    // Targets without an update-flash step are flashed while they upload; the
    // reset makes the new image the running one.
    if (st.complete && !st.committed && !HasUpdateFlash(target)) r = Commit(target);
    r.reboot = cfg.rebootsOnReset.value_or(env.peripheral || ResetReboots(env.readerType, target));
    state_.erase(target);
    return r;
}

// Reports the committed target in the result; the target's state is marked committed until it is
// erased.
FlashResult FlashLoader::Commit(std::uint8_t target) {
    state_[target].committed = true;
    FlashResult r;
    r.committed = target;
    return r;
}

}  // namespace nlsim
