// What is on the virtual USB bus: devices attached in process and the
// device sockets of the bus folder (nlport::UsbBusDirectory).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nlport/errors.h"
#include "platform/nlport/stream.h"

namespace nlusb {

// Waiting for a device socket to accept a connection.
constexpr std::uint64_t kConnectTimeoutMs = 1000;

struct BusDevice {
    std::uint32_t id = 0;
    std::string name;
    std::string pcscName;
    std::string socketPath;  // empty for an in-process device
};

// The devices on the bus now, ascending by id (an in-process device hides a
// socket of the same id). False with the fault when the bus folder is not
// safe to use; a missing folder is an empty bus.
bool ListBus(std::vector<BusDevice>& devices, nlport::Fault& fault);

// Whether device id is on the bus now (a rebooting reader is not).
bool OnBus(std::uint32_t id);

// Opens a connection to device id: the stream, or null with the fault
// (kDeviceAbsent when it is not on the bus).
std::unique_ptr<nlport::Stream> ConnectDevice(std::uint32_t id, BusDevice& device, nlport::Fault& fault);

}  // namespace nlusb
