// One open device of the virtual USB bus. The handle outlives the device's
// connection: when the reader resets, its connection ends and transfers fail
// with "device not present"; once the same id is back on the bus, the next
// transfer connects again and the handle works as before.
#pragma once

#include <memory>
#include <string>

#include "platform/nlport/port.h"
#include "platform/nlusb/usb_bus.h"

namespace nlusb {

constexpr char kVersion[] = "06.00.03";
constexpr char kDriverVersion[] = "01.00.00";
constexpr char kInterfaceName[] = "VEXA-RCI2";
constexpr std::uint64_t kDefaultTimeoutMs = 3000;
constexpr std::uint64_t kMaxTimeoutMs = 600000;

nlport::ErrorSpace& Errors();

class UsbDevice final : public nlport::Port {
public:
    UsbDevice(std::unique_ptr<nlport::Stream> link, BusDevice device);

    std::uint32_t Id() const { return device_.id; }
    bool Present() { return OnBus(device_.id); }

    int SetPara(const char* name, const char* value);
    int GetPara(const char* name, char* value) const;

    std::uint64_t TimeoutMs() const override { return timeoutMs_; }
    nlport::IoResult Send(const std::uint8_t* data, std::size_t length) override;
    nlport::IoResult ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) override;
    void DiscardInput() override;
    void Close() override;

private:
    // Drops a link the device has ended and connects again when needed.
    bool EnsureLink();
    nlport::IoResult Lost(nlport::IoResult result);

    std::unique_ptr<nlport::Stream> link_;
    BusDevice device_;
    std::uint64_t timeoutMs_ = kDefaultTimeoutMs;
    bool closed_ = false;
};

}  // namespace nlusb
