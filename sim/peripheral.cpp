/*
 * Answers the inner frames a simulated bus peripheral receives. Reader information (0x66) and
 * diagnostics (0x6E) come from fixed byte records in its config. A flash-loader start (0x55)
 * decides whether its loader counts as started. Flash-loader frames go to its own FlashLoader,
 * which knows only the RFC target. A committed image writes the configured new version into the
 * mode 0x00 record. A reboot resets the loader and makes Handle return nothing until rebootMs have
 * passed, or ever again when neverBack is set.
 */
#include "sim/peripheral.h"

#include <map>

#include "platform/os/clock.h"

namespace nlsim {

namespace {

constexpr std::uint8_t kStatusNoData = 0x83;
constexpr std::uint8_t kStatusUnknown = 0x80;
// A flash-loader start answered with this status started all the same.
constexpr std::uint8_t kStatusStartedEeprom = 0x10;

}  // namespace

// After a reboot upAtMs_ lies in the future, so the device stays silent until the process clock
// reaches it; gone_ keeps it down for good.
bool SimPeripheral::Up() const { return !gone_ && nlos::MonotonicMs() >= upAtMs_; }

std::optional<Bytes> SimPeripheral::Handle(const Frame& inner) {
    if (!Up()) return std::nullopt;
    std::uint8_t status = 0;
    Bytes data;
    // A request without data gets mode -1, which matches no mode, so 0x66 and 0x6E answer it with
    // 0x83.
    const int mode = inner.data.empty() ? -1 : inner.data[0];
    switch (inner.command) {
        case 0x66:
            if (mode == 0x00) data = config_.info00;
            else if (mode == 0x10) data = config_.info10;
            else if (mode == 0x60) data = config_.info60;
            else status = kStatusNoData;
            break;
        case 0x6E:
            if (mode == 0x04) data = config_.diag04;
            else if (mode == 0xE0) data = config_.diagE0;
            else status = kStatusNoData;
            break;
        case 0x55:
            status = config_.startStatus;
            // Only status 0x00 or 0x10 leaves the loader started; any other configured status
            // clears a start made earlier.
            started_ = status == 0x00 || status == kStatusStartedEeprom;
            break;
        case kCmdRebootPoll: break;
        case kCmdFlashLoader: {
            // Byte 1 is the sub-command; a refused one is answered with its own status before the
            // loader sees the frame, so the loader's state does not change.
            if (inner.data.size() >= 2) {
                const auto refused = config_.refuse.find(inner.data[1]);
                if (refused != config_.refuse.end()) {
                    status = refused->second;
                    break;
                }
            }
            // Rebuilt on each call from config_.flash, so a change made through Config() applies
            // to the next frame.
            const std::map<std::uint8_t, FlashTargetConfig> targets = {{kTargetRfc, config_.flash}};
            FlashEnv env;
            env.peripheral = true;
            env.started = started_;
            env.targets = &targets;
            FlashResult r = loader_.Handle(inner.data, env);
            status = r.status;
            data = r.data;
            if (r.committed) {
                Bytes& info = config_.info00;
                const FlashTargetConfig& f = config_.flash;
                // The record grows with zeros when the version would not fit; for example, offset
                // 11 and 3 version bytes make info00 at least 14 bytes long.
                if (info.size() < f.versionOffset + f.newVersion.size())
                    info.resize(f.versionOffset + f.newVersion.size(), 0);
                std::copy(f.newVersion.begin(), f.newVersion.end(), info.begin() + f.versionOffset);
            }
            // A reboot clears the start and the loader's state, so a new flash needs another 0x55
            // first.
            if (r.reboot) {
                started_ = false;
                loader_.Reset();
                upAtMs_ = nlos::MonotonicMs() + config_.rebootMs;
                gone_ = config_.neverBack;
            }
            break;
        }
        // Unknown commands get status 0x80 and no data.
        default: status = kStatusUnknown; break;
    }
    return BuildReply(inner.kind, config_.address, inner.command, status, data);
}

}  // namespace nlsim
