// The C entry points of the USB library.
#include "platform/nlusb.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>

#include "platform/nlport/event_list.h"
#include "platform/nlport/params.h"
#include "platform/nlport/port_calls.h"
#include "platform/nlport/port_seam.h"
#include "platform/nlusb/usb_device.h"

using nlport::Fault;
using nlport::Kind;
using nlusb::BusDevice;
using nlusb::Errors;
using nlusb::UsbDevice;

namespace {

// NLUSB_Scan rejects any mode bit outside these two.
constexpr int kKnownScanModes = NLUSB_SCAN_ALL | NLUSB_SCAN_AFTER_CLOSE;
// Device ids are 32-bit, so a larger unsigned long is rejected before it is cast to uint32_t.
constexpr unsigned long kMaxDeviceId = 0xFFFFFFFFul;
// Driver codes of the USB stack, reported as they are.
constexpr unsigned kFirstDriverCode = 0xE0000001u;
// The range is checked on the bit pattern of the int code, so the driver code 0xE0000001 arrives
// as the int -536870911.
constexpr unsigned kLastDriverCode = 0xE8001000u;

// Shared state of the library's bus. mutex guards scanList, known and exclusiveAccess. openMutex
// separately serializes NLUSB_OpenDevice, so two opens of one id cannot both pass the FindById
// check.
struct Bus {
    std::mutex mutex;
    std::vector<BusDevice> scanList;
    // Ids of the last scan seen by the event handlers (set once one is
    // registered).
    std::optional<std::set<std::uint32_t>> known;
    // Set and read only through handle 0 parameters; nothing else in this file acts on it.
    bool exclusiveAccess = false;
    std::mutex openMutex;
};

Bus& TheBus() {
    static Bus bus;
    return bus;
}

nlport::EventList<NLUSB_EVENT_INIT>& Events() {
    static nlport::EventList<NLUSB_EVENT_INIT> events;
    return events;
}

// Null for an unknown handle or one of another kind; the cast holds only for ports of Kind::kUsb,
// which here are always UsbDevice.
std::shared_ptr<UsbDevice> FindByHandle(int handle) {
    return std::static_pointer_cast<UsbDevice>(nlport::FindPort(handle, Kind::kUsb));
}

// Walks the open USB handles in order and returns the first device with this id, or null when the
// id is not open.
std::shared_ptr<UsbDevice> FindById(std::uint32_t id) {
    for (int h = nlport::NextPort(Kind::kUsb, 0); h > 0; h = nlport::NextPort(Kind::kUsb, h)) {
        auto device = FindByHandle(h);
        if (device && device->Id() == id) return device;
    }
    return nullptr;
}

std::set<std::uint32_t> IdsOf(const std::vector<BusDevice>& devices) {
    std::set<std::uint32_t> ids;
    for (const BusDevice& d : devices) ids.insert(d.id);
    return ids;
}

// Calls every registration for handle 0 and this event, on the calling thread. The handle passed
// is the device's open handle, or 0 when it is not open.
void Notify(unsigned event, std::uint32_t id) {
    auto device = FindById(id);
    for (const NLUSB_EVENT_INIT& record : Events().For(0, event)) {
        record.callback(static_cast<int>(event), record.message, id, device ? device->Handle() : 0);
    }
}

// Reports the devices that came and went since the last scan the handlers
// saw. Called without the bus lock.
void ReportChanges(const std::set<std::uint32_t>& before, const std::set<std::uint32_t>& now) {
    // Removals go out before arrivals. For example, before {1,2} and now {2,3} gives a removal of
    // 1, then an arrival of 3.
    for (std::uint32_t id : before) {
        if (now.count(id) == 0) Notify(NLUSB_EVENT_REMOVAL, id);
    }
    for (std::uint32_t id : now) {
        if (before.count(id) == 0) Notify(NLUSB_EVENT_ARRIVAL, id);
    }
}

// Gives 0 for the library's one interface name compared by SameName, otherwise a negative code
// that is also recorded as the last error.
int Interface(const char* interfaceName) {
    if (!interfaceName) return Errors().Fail(Fault::kNullArgument);
    if (!nlport::SameName(interfaceName, nlusb::kInterfaceName)) {
        return Errors().Fail(Fault::kUnknownInterface);
    }
    return 0;
}

}  // namespace

extern "C" {

int NLUSB_GetDLLVersion(char* version) { return nlport::CopyVersion(Errors(), nlusb::kVersion, version); }

int NLUSB_GetDrvVersion(char* version) { return nlport::CopyVersion(Errors(), nlusb::kDriverVersion, version); }

int NLUSB_GetErrorText(int errorCode, char* text) {
    const unsigned raw = static_cast<unsigned>(errorCode);
    // A null text skips the driver range and goes to Errors().Text.
    if (text && raw >= kFirstDriverCode && raw <= kLastDriverCode) {
        std::snprintf(text, nlport::kTextBufferSize, "Error in Module NLUSB: USB driver error 0x%08X", raw);
        return 0;
    }
    return Errors().Text(errorCode, text);
}

int NLUSB_GetLastError(int deviceHandle, int* errorCode, char* text) {
    return nlport::CallGetLastError(Errors(), Kind::kUsb, deviceHandle, errorCode, text);
}

int NLUSB_Scan(int mode, int reserved) {
    // Either a zero mode or an unknown bit fails; for example 0x10 fails and 3 passes.
    if (mode == 0 || (mode & ~kKnownScanModes) != 0) return Errors().Fail(Fault::kBadMode);
    if (reserved != 0) return Errors().Fail(Fault::kBadValue);
    std::vector<BusDevice> devices;
    Fault fault = Fault::kOpenFailed;
    // The bus is listed before the lock is taken, so directory and socket I/O never hold
    // bus.mutex.
    if (!nlusb::ListBus(devices, fault)) return Errors().Fail(fault);
    std::set<std::uint32_t> before;
    std::set<std::uint32_t> now = IdsOf(devices);
    bool report = false;
    {
        Bus& bus = TheBus();
        std::lock_guard<std::mutex> lock(bus.mutex);
        bus.scanList = std::move(devices);
        // known stays empty until the first handler is registered, so scans before that report no
        // changes.
        if (bus.known) {
            before = std::move(*bus.known);
            // now is copied here rather than moved, because ReportChanges still needs it.
            bus.known = now;
            report = true;
        }
    }
    // Runs after the lock is released, so a callback can call functions of this library that take
    // bus.mutex without deadlocking on the non-recursive mutex.
    if (report) ReportChanges(before, now);
    return 0;
}

int NLUSB_ScanAndOpen(int mode, unsigned long deviceId) {
    if (const int scanned = NLUSB_Scan(mode, 0); scanned < 0) return scanned;
    // With deviceId 0 the lowest id is opened, because ListBus sorts the list by id.
    if (deviceId == 0) {
        Bus& bus = TheBus();
        std::lock_guard<std::mutex> lock(bus.mutex);
        if (bus.scanList.empty()) return Errors().Fail(Fault::kDeviceAbsent);
        deviceId = bus.scanList.front().id;
    }
    // The lock is released before the open, so a device that leaves in between makes
    // NLUSB_OpenDevice fail.
    return NLUSB_OpenDevice(deviceId);
}

int NLUSB_GetScanListPara(int index, const char* name, char* value) {
    if (!name || !value) return Errors().Fail(Fault::kNullArgument);
    Bus& bus = TheBus();
    std::lock_guard<std::mutex> lock(bus.mutex);
    // The index is checked under the lock against the current list, which a later scan or clear
    // can change.
    if (index < 0 || static_cast<std::size_t>(index) >= bus.scanList.size()) {
        return Errors().Fail(Fault::kScanIndex);
    }
    const BusDevice& device = bus.scanList[static_cast<std::size_t>(index)];
    if (nlport::SameName(name, "Device-ID")) {
        nlport::CopyParamText(nlport::UsbSocketName(device.id), value);
    } else if (nlport::SameName(name, "DeviceName")) {
        nlport::CopyParamText(device.name, value);
    } else if (nlport::SameName(name, "PCSC-Name")) {
        nlport::CopyParamText(device.pcscName, value);
    } else {
        return Errors().Fail(Fault::kUnknownParameter);
    }
    return 0;
}

int NLUSB_GetScanListSize(void) {
    Bus& bus = TheBus();
    std::lock_guard<std::mutex> lock(bus.mutex);
    return static_cast<int>(bus.scanList.size());
}

int NLUSB_ClearScanList(void) {
    Bus& bus = TheBus();
    std::lock_guard<std::mutex> lock(bus.mutex);
    bus.scanList.clear();
    return 0;
}

int NLUSB_AddEventHandler(int deviceHandle, NLUSB_EVENT_INIT* init) {
    if (deviceHandle != 0) return Errors().Fail(Fault::kUnknownHandle);
    // A null init passes this check and is left to Events().Add.
    if (init && init->event != NLUSB_EVENT_ARRIVAL && init->event != NLUSB_EVENT_REMOVAL) {
        return Errors().Fail(Fault::kUnknownEvent);
    }
    if (const int added = Events().Add(Errors(), 0, init); added < 0) return added;
    Bus& bus = TheBus();
    std::lock_guard<std::mutex> lock(bus.mutex);
    // Only the first registration seeds known. A failure of ListBus is ignored and leaves an empty
    // set, so every device found by the next scan is reported as an arrival.
    if (!bus.known) {
        // Changes count from now on: what is there already is no arrival.
        std::vector<BusDevice> devices;
        Fault fault = Fault::kOpenFailed;
        nlusb::ListBus(devices, fault);
        bus.known = IdsOf(devices);
    }
    return 0;
}

int NLUSB_DelEventHandler(int deviceHandle, NLUSB_EVENT_INIT* init) {
    if (deviceHandle != 0) return Errors().Fail(Fault::kUnknownHandle);
    return Events().Remove(Errors(), 0, init);
}

int NLUSB_OpenDevice(unsigned long deviceId) {
    // Id 0 is rejected; NLUSB_ScanAndOpen uses 0 to mean "first device" and resolves it before
    // calling here.
    if (deviceId == 0 || deviceId > kMaxDeviceId) return Errors().Fail(Fault::kBadValue);
    const auto id = static_cast<std::uint32_t>(deviceId);
    // Held through the check and the registration, so the same id cannot be opened twice at once.
    std::lock_guard<std::mutex> opening(TheBus().openMutex);
    if (FindById(id)) return Errors().Fail(Fault::kAlreadyOpen);
    BusDevice device;
    Fault fault = Fault::kDeviceAbsent;
    auto link = nlusb::ConnectDevice(id, device, fault);
    if (!link) return Errors().Fail(fault);
    // The UsbDevice takes over the stream, and the handle from RegisterPort is what the caller
    // gets.
    return nlport::RegisterPort(std::make_shared<UsbDevice>(std::move(link), std::move(device)));
}

int NLUSB_CloseDevice(int deviceHandle) { return nlport::CallClose(Errors(), Kind::kUsb, deviceHandle); }

int NLUSB_IsDevicePresent(int deviceHandle) {
    auto device = FindByHandle(deviceHandle);
    if (!device) {
        // Not "present": a waiting caller must not take an error for a device.
        Errors().Fail(Fault::kUnknownHandle);
        return 0;
    }
    return device->Present() ? 1 : 0;
}

int NLUSB_GetDeviceList(int previous) { return nlport::NextPort(Kind::kUsb, previous); }

int NLUSB_GetDevicePara(int deviceHandle, const char* name, char* value) {
    // Handle 0 addresses the library itself, whose only parameter is ExclusiveAccess.
    if (deviceHandle == 0) {
        if (!name || !value) return Errors().Fail(Fault::kNullArgument);
        if (!nlport::SameName(name, "ExclusiveAccess")) return Errors().Fail(Fault::kUnknownParameter);
        Bus& bus = TheBus();
        std::lock_guard<std::mutex> lock(bus.mutex);
        nlport::CopyParamText(bus.exclusiveAccess ? "1" : "0", value);
        return 0;
    }
    auto device = FindByHandle(deviceHandle);
    if (!device) return Errors().Fail(Fault::kUnknownHandle);
    auto lock = device->Lock();
    return nlport::NoteResult(*device, device->GetPara(name, value));
}

int NLUSB_SetDevicePara(int deviceHandle, const char* name, const char* value) {
    if (deviceHandle == 0) {
        if (!name || !value) return Errors().Fail(Fault::kNullArgument);
        if (!nlport::SameName(name, "ExclusiveAccess")) return Errors().Fail(Fault::kUnknownParameter);
        bool on = false;
        // Which spellings count as on or off is decided by ParseSwitch; anything it rejects leaves
        // the flag unchanged.
        if (!nlport::ParseSwitch(value, on)) return Errors().Fail(Fault::kBadValue);
        Bus& bus = TheBus();
        std::lock_guard<std::mutex> lock(bus.mutex);
        bus.exclusiveAccess = on;
        return 0;
    }
    auto device = FindByHandle(deviceHandle);
    if (!device) return Errors().Fail(Fault::kUnknownHandle);
    auto lock = device->Lock();
    return nlport::NoteResult(*device, device->SetPara(name, value));
}

int NLUSB_GetDeviceHnd(unsigned long deviceId) {
    if (deviceId == 0 || deviceId > kMaxDeviceId) return Errors().Fail(Fault::kBadValue);
    auto device = FindById(static_cast<std::uint32_t>(deviceId));
    return device ? device->Handle() : Errors().Code(Fault::kUnknownHandle);
}

int NLUSB_Transceive(int deviceHandle, const char* interfaceName, int reserved, const unsigned char* send,
                     int sendLength, unsigned char* receive, int receiveSize) {
    // The interface name is checked first, so a wrong name fails even for an unknown handle.
    if (const int bad = Interface(interfaceName); bad < 0) return bad;
    if (reserved != 0) return Errors().Fail(Fault::kBadValue);
    return nlport::CallTransceive(Errors(), Kind::kUsb, deviceHandle, send, sendLength, receive, receiveSize);
}

int NLUSB_Transmit(int deviceHandle, const char* interfaceName, const unsigned char* data, int length) {
    if (const int bad = Interface(interfaceName); bad < 0) return bad;
    return nlport::CallTransmit(Errors(), Kind::kUsb, deviceHandle, data, length);
}

int NLUSB_Receive(int deviceHandle, const char* interfaceName, unsigned char* buffer, int size) {
    if (const int bad = Interface(interfaceName); bad < 0) return bad;
    return nlport::CallReceive(Errors(), Kind::kUsb, deviceHandle, buffer, size);
}

}  // extern "C"
