/*
 * Keeps the process-wide handle table of the port libraries: one mutex guards a map from handle to
 * port and one next-number counter per kind. RegisterPort builds each handle from the kind's bit
 * and that counter. FindPort and RemovePort check the kind bits before the lookup, and NextPort
 * walks the map in handle order. ReceiveUntilQuiet reads a reply until the line goes quiet, and
 * Port::ErrorCode maps a stream outcome onto the library's error codes.
 */
#include "platform/nlport/port.h"

#include <map>

namespace nlport {

namespace {

// Numbers below the kind bits; the serial range is the whole of it.
constexpr int kHandleNumberMask = 0x0FFFFFFF;

// nextNumber is indexed by Kind's value: serial 0, USB 1, TCP 2.
struct Table {
    std::mutex mutex;
    std::map<int, std::shared_ptr<Port>> ports;
    int nextNumber[3] = {1, 1, 1};
};

// A function-local static, so the table is built on first use by whichever library comes first.
Table& TheTable() {
    static Table table;
    return table;
}

int KindBits(Kind kind) {
    switch (kind) {
    case Kind::kUsb: return kUsbHandleBit;
    case Kind::kTcp: return kTcpHandleBit;
    case Kind::kSerial: break;
    }
    return 0;
}

// The handle must be positive and carry exactly the kind's high bits; e.g. 0x10000005 is USB and 5
// is serial, so a USB handle never passes as serial.
bool IsOfKind(int handle, Kind kind) { return handle > 0 && (handle & ~kHandleNumberMask) == KindBits(kind); }

// kReadFailed and kOk both fall through to the read fault; ErrorCode never passes kOk here.
Fault FaultOf(Io status) {
    switch (status) {
    case Io::kTimeout: return Fault::kTimeout;
    case Io::kClosed: return Fault::kConnectionClosed;
    case Io::kAbsent: return Fault::kDeviceAbsent;
    case Io::kWriteFailed: return Fault::kWriteFailed;
    case Io::kReadFailed:
    case Io::kOk: break;
    }
    return Fault::kReadFailed;
}

}  // namespace

int Port::ErrorCode(const IoResult& result) const {
    return result.status == Io::kOk ? 0 : errors_.Code(FaultOf(result.status));
}

int RegisterPort(std::shared_ptr<Port> port) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    const Kind kind = port->GetKind();
    int& next = table.nextNumber[static_cast<int>(kind)];
    // Numbers only grow, so a closed handle is not met again by mistake.
    int handle = 0;
    // The counter wraps from the mask value back to 1, and the loop skips numbers still held by an
    // open port.
    do {
        handle = KindBits(kind) | next;
        next = next >= kHandleNumberMask ? 1 : next + 1;
    } while (table.ports.count(handle) != 0);
    port->handle_ = handle;
    table.ports.emplace(handle, std::move(port));
    return handle;
}

std::shared_ptr<Port> FindPort(int handle) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.ports.find(handle);
    return it == table.ports.end() ? nullptr : it->second;
}

std::shared_ptr<Port> FindPort(int handle, Kind kind) { return IsOfKind(handle, kind) ? FindPort(handle) : nullptr; }

std::shared_ptr<Port> RemovePort(int handle, Kind kind) {
    if (!IsOfKind(handle, kind)) return nullptr;
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.ports.find(handle);
    if (it == table.ports.end()) return nullptr;
    std::shared_ptr<Port> port = std::move(it->second);
    table.ports.erase(it);
    return port;
}

int NextPort(Kind kind, int previous) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // upper_bound gives the first handle above previous; the map is ordered numerically, so each
    // kind's handles come in rising order.
    for (auto it = table.ports.upper_bound(previous < 0 ? 0 : previous); it != table.ports.end(); ++it) {
        if (IsOfKind(it->first, kind)) return it->first;
    }
    return 0;
}

IoResult ReceiveUntilQuiet(Port& port, std::uint8_t* buffer, std::size_t size, std::uint64_t firstByteMs) {
    // Only the first read uses the caller's wait, and a failure before any byte is returned
    // unchanged.
    IoResult first = port.ReadSome(buffer, size, firstByteMs);
    if (first.status != Io::kOk) return first;
    std::size_t total = first.count;
    while (total < size) {
        IoResult more = port.ReadSome(buffer + total, size - total, kQuietGapMs);
        if (more.status != Io::kOk) break;  // quiet, or gone after the reply: keep what came
        total += more.count;
    }
    // Once at least one byte has arrived, the result is kOk with the total, even if the line
    // closed afterwards.
    return IoResult{Io::kOk, total, 0};
}

}  // namespace nlport
