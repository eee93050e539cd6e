// A device on the reader's own bus (people counter, I/O board, LED
// controller), answering the inner frames that the reader carries to it with
// command 0x9F.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/flash_loader.h"
#include "sim/reader_config.h"
#include "sim/wire.h"

namespace nlsim {

constexpr std::uint8_t kCmdRebootPoll = 0x77;

class SimPeripheral {
public:
    explicit SimPeripheral(PeripheralConfig config) : config_(std::move(config)) {}

    // The reply frame to one inner request, or nullopt while the device is
    // restarting and does not answer.
    std::optional<Bytes> Handle(const Frame& inner);

    bool Up() const;
    const PeripheralConfig& Config() const { return config_; }
    PeripheralConfig& Config() { return config_; }
    FlashLoader& Loader() { return loader_; }
    const FlashLoader& Loader() const { return loader_; }

private:
    PeripheralConfig config_;
    FlashLoader loader_;
    bool started_ = false;
    bool gone_ = false;
    std::uint64_t upAtMs_ = 0;
};

}  // namespace nlsim
