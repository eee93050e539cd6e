/*
 * A UsbDevice keeps one open device of the virtual USB bus working through resets. Every transfer
 * first calls EnsureLink, which drops a link the device has left and connects again by id when the
 * device is back. Every result then passes through Lost, which turns a connection the device ended
 * into "absent" and drops the link, so the next transfer reconnects. SetPara and GetPara serve
 * named parameters, where only Timeout can be written. Close ends the handle for good.
 */
#include "platform/nlusb/usb_device.h"

#include "platform/nlport/params.h"
#include "platform/nlport/port_seam.h"

namespace nlusb {

using nlport::Fault;
using nlport::Io;
using nlport::IoResult;

// The function-local static is built on first use, so the error space exists before any UsbDevice
// that needs it.
nlport::ErrorSpace& Errors() {
    static nlport::ErrorSpace errors("NLUSB", -1100);
    return errors;
}

UsbDevice::UsbDevice(std::unique_ptr<nlport::Stream> link, BusDevice device)
    : nlport::Port(nlport::Kind::kUsb, nlusb::Errors()), link_(std::move(link)), device_(std::move(device)) {}

bool UsbDevice::EnsureLink() {
    // After Close every transfer reports the device absent and no reconnect is tried.
    if (closed_) return false;
    // An in-process device can be away (rebooting) without having hung up.
    const bool away = device_.socketPath.empty() && !OnBus(device_.id);
    // The stale link is dropped before the early return, so it is never reused once the device
    // comes back.
    if (link_ && (away || link_->PeerClosed())) link_.reset();
    if (away) return false;
    if (link_) return true;
    Fault fault = Fault::kDeviceAbsent;
    BusDevice found;
    link_ = ConnectDevice(device_.id, found, fault);
    if (!link_) return false;
    // The name, PC/SC name and socket path are taken afresh from the bus each time the device
    // reconnects.
    device_ = std::move(found);
    return true;
}

IoResult UsbDevice::Lost(IoResult result) {
    // The device ended the connection: it has left the bus (a reset).
    if (result.status == Io::kClosed) {
        link_.reset();
        // The transfer reports the device absent as a failed EnsureLink would, and the reset link
        // makes the next call connect again.
        result.status = Io::kAbsent;
    }
    return result;
}

void UsbDevice::Close() {
    closed_ = true;
    link_.reset();
}

IoResult UsbDevice::Send(const std::uint8_t* data, std::size_t length) {
    if (!EnsureLink()) return IoResult{Io::kAbsent, 0, 0};
    return Lost(link_->Write(data, length));
}

IoResult UsbDevice::ReadSome(std::uint8_t* buffer, std::size_t size, std::uint64_t timeoutMs) {
    if (!EnsureLink()) return IoResult{Io::kAbsent, 0, 0};
    return Lost(link_->ReadSome(buffer, size, timeoutMs));
}

void UsbDevice::DiscardInput() {
    // There is no reconnect here: without a link there is no input to discard.
    if (link_) link_->DiscardInput();
}

int UsbDevice::SetPara(const char* name, const char* value) {
    if (!name || !value) return Errors().Fail(Fault::kNullArgument);
    if (nlport::SameName(name, "Timeout")) {
        std::uint64_t number = 0;
        // The value must be decimal and at most kMaxTimeoutMs, otherwise the old timeout stays.
        if (!nlport::ParseDecimal(value, kMaxTimeoutMs, number)) return Errors().Fail(Fault::kBadValue);
        timeoutMs_ = number;
        return 0;
    }
    if (nlport::SameName(name, "Device-ID") || nlport::SameName(name, "DeviceName") ||
        nlport::SameName(name, "PCSC-Name")) {
        // These three can be read through GetPara, but their values come from the bus.
        return Errors().Fail(Fault::kReadOnlyParameter);
    }
    return Errors().Fail(Fault::kUnknownParameter);
}

int UsbDevice::GetPara(const char* name, char* value) const {
    if (!name || !value) return Errors().Fail(Fault::kNullArgument);
    std::string text;
    if (nlport::SameName(name, "Timeout")) {
        text = std::to_string(timeoutMs_);
    } else if (nlport::SameName(name, "Device-ID")) {
        // The id is reported in its socket-name form, not as a bare number.
        text = nlport::UsbSocketName(device_.id);
    } else if (nlport::SameName(name, "DeviceName")) {
        text = device_.name;
    } else if (nlport::SameName(name, "PCSC-Name")) {
        text = device_.pcscName;
    } else {
        return Errors().Fail(Fault::kUnknownParameter);
    }
    nlport::CopyParamText(text, value);
    return 0;
}

}  // namespace nlusb
