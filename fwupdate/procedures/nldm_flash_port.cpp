/*
 * Implements FlashPort by reading the module's current handle at each call, asking
 * NLDM_PortTypeOfHandle for its kind, and sending the operation to the serial (NLCOM) or USB
 * (NLUSB) library; any other kind gets 0 or no action. Raw byte calls on a serial line switch the
 * library's "UseVEXA" off around themselves, and the bounded calls save the serial "Timeout", set
 * it and put it back. Close records the kind and, on serial, the speed, frame and timeout, which
 * ReopenUntil reads back after reconnecting. So Close must come before ReopenUntil or ReopenTries,
 * and a USB reopen needs the id set by ReadDeviceId or SetDeviceId.
 */
#include "fwupdate/procedures/nldm_flash_port.h"

#include <iterator>

#include "fwupdate/procedures/nldm_flash_host.h"
#include "fwupdate/procedures/nldm_flashloader.h"
#include "platform/nlcom.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_port.h"

namespace {

// Pause between two attempts of an open.
constexpr unsigned kPollPauseMs = 1000;
// The one interface of the reader's USB device.
constexpr char kUsbInterface[] = "VEXA-RCI2";
// Room of a port parameter's text.
constexpr int kParaSize = 32;
// The serial settings a reopened port gets back, in the order they are
// read and written.
constexpr const char* kSerialKeptNames[] = {"Baud", "Frame", "Timeout"};

// Runs a call of the serial library with its host-protocol handling off.
template <class Call>
int WithoutHostProtocol(int handle, Call call) {
    // The call's result is passed through unchanged, and the parameter is switched back to "1"
    // whatever the call returned.
    NLCOM_SetPortPara(handle, "UseVEXA", "0");
    const int result = call();
    NLCOM_SetPortPara(handle, "UseVEXA", "1");
    return result;
}

}  // namespace

// The attempt comes before the pause, so there is always at least one attempt. Example: with a
// deadline 30 s away, about 30 attempts run, and the last failure is followed by one more 1 s
// pause before false.
bool RetryEverySecondUntil(std::int64_t deadline, const std::function<bool()>& attempt) {
    for (;;) {
        if (attempt()) return true;
        nlos::SleepMs(kPollPauseMs);
        if (nlos::WallSeconds() > deadline) return false;
    }
}

// The handle is read anew each time, so after a reopen puts a new handle into the module, every
// later call uses it.
int FlashPort::Handle() { return host_.Reader().GetPortHnd(); }

int FlashPort::Kind() { return NLDM_PortTypeOfHandle(Handle()); }

// --- raw bytes ---

int FlashPort::Exchange(const std::uint8_t* data, int length, std::uint8_t* reply, int size) {
    const int handle = Handle();
    // A TCP/IP handle falls to the default and gets 0, which the callers see as no bytes.
    switch (NLDM_PortTypeOfHandle(handle)) {
    case NLDM_PORT_SERIAL:
        return WithoutHostProtocol(handle, [&] { return NLCOM_Transceive(handle, data, length, reply, size); });
    case NLDM_PORT_USB: return NLUSB_Transceive(handle, kUsbInterface, 0, data, length, reply, size);
    default: return 0;
    }
}

int FlashPort::Write(const std::uint8_t* data, int length) {
    const int handle = Handle();
    switch (NLDM_PortTypeOfHandle(handle)) {
    case NLDM_PORT_SERIAL: return WithoutHostProtocol(handle, [&] { return NLCOM_Transmit(handle, data, length); });
    case NLDM_PORT_USB: return NLUSB_Transmit(handle, kUsbInterface, data, length);
    default: return 0;
    }
}

int FlashPort::Read(std::uint8_t* buffer, int size) {
    const int handle = Handle();
    switch (NLDM_PortTypeOfHandle(handle)) {
    case NLDM_PORT_SERIAL: return WithoutHostProtocol(handle, [&] { return NLCOM_Receive(handle, buffer, size); });
    case NLDM_PORT_USB: return NLUSB_Receive(handle, kUsbInterface, buffer, size);
    default: return 0;
    }
}

int FlashPort::ExchangeWithin(const std::uint8_t* data, int length, std::uint8_t* reply, int size,
                              const char* timeout) {
    // On a USB device the timeout argument is not used; the plain exchange runs with the device's
    // current timeout.
    if (Kind() != NLDM_PORT_SERIAL) return Exchange(data, length, reply, size);
    const int handle = Handle();
    // The serial timeout is put back after the exchange whatever its result, so a short exchange
    // timeout does not stay in place for later frames.
    char saved[kParaSize] = "";
    NLCOM_GetPortPara(handle, "Timeout", saved);
    NLCOM_SetPortPara(handle, "Timeout", timeout);
    const int result = Exchange(data, length, reply, size);
    NLCOM_SetPortPara(handle, "Timeout", saved);
    return result;
}

int FlashPort::ReadWithin(std::uint8_t* buffer, int size, const char* timeout) {
    // On USB the new timeout stays set after the read, so later USB reads also use it until
    // something sets it again.
    if (KeepsReadTimeout()) {
        SetTimeout(timeout);
        return Read(buffer, size);
    }
    const int handle = Handle();
    char saved[kParaSize] = "";
    NLCOM_GetPortPara(handle, "Timeout", saved);
    NLCOM_SetPortPara(handle, "Timeout", timeout);
    const int result = Read(buffer, size);
    NLCOM_SetPortPara(handle, "Timeout", saved);
    return result;
}

bool FlashPort::KeepsReadTimeout() { return Kind() == NLDM_PORT_USB; }

// The codes differ per library, so the result must be checked against the same kind of port that
// produced it.
bool FlashPort::IsTimeout(int result) {
    switch (Kind()) {
    case NLDM_PORT_SERIAL: return result == NLCOM_ERR_TIMEOUT;
    case NLDM_PORT_USB: return result == NLUSB_ERR_TIMEOUT;
    default: return false;
    }
}

// --- parameters ---

void FlashPort::SetTimeout(const char* timeout) {
    const int handle = Handle();
    switch (NLDM_PortTypeOfHandle(handle)) {
    case NLDM_PORT_SERIAL: NLCOM_SetPortPara(handle, "Timeout", timeout); break;
    case NLDM_PORT_USB: NLUSB_SetDevicePara(handle, "Timeout", timeout); break;
    default: break;
    }
}

void FlashPort::SetLine(const char* baud, const char* frame) {
    const int handle = Handle();
    if (NLDM_PortTypeOfHandle(handle) != NLDM_PORT_SERIAL) return;
    NLCOM_SetPortPara(handle, "Baud", baud);
    NLCOM_SetPortPara(handle, "Frame", frame);
}

// On serial, saved is set even if a read fails; on USB it is set only when the library returns 0;
// on any other kind it stays false and Restore does nothing.
FlashPort::Settings FlashPort::Save() {
    const int handle = Handle();
    Settings settings;
    char text[kParaSize] = "";
    switch (NLDM_PortTypeOfHandle(handle)) {
    case NLDM_PORT_SERIAL:
        NLCOM_GetPortPara(handle, "Baud", text);
        settings.baud = text;
        NLCOM_GetPortPara(handle, "Frame", text);
        settings.frame = text;
        NLCOM_GetPortPara(handle, "Timeout", text);
        settings.timeout = text;
        settings.saved = true;
        break;
    case NLDM_PORT_USB:
        settings.saved = NLUSB_GetDevicePara(handle, "Timeout", text) == 0;
        settings.timeout = text;
        break;
    default: break;
    }
    return settings;
}

// On USB, SetLine returns at once, so only the timeout is written back.
void FlashPort::Restore(const Settings& settings) {
    if (!settings.saved) return;
    SetLine(settings.baud.c_str(), settings.frame.c_str());
    SetTimeout(settings.timeout.c_str());
}

// --- closing and opening again ---

void FlashPort::ReadDeviceId() {
    // Only a USB port has an id to read, and deviceId_ keeps its previous value if the module
    // cannot read "Device-ID".
    if (Kind() != NLDM_PORT_USB) return;
    char text[kParaSize] = "";
    if (host_.Reader().GetPortPara("Device-ID", text) == 0) deviceId_ = nlfl::DeviceIdFromText(text);
}

int FlashPort::LastKind() {
    const int kind = Kind();
    // closedKind_ stays -1 until Close runs. After a serial or TCP close the module has no port,
    // so the recorded kind steers the reopen. A USB handle left in the module still reports USB
    // directly.
    return kind == NLDM_PORT_NONE && closedKind_ >= 0 ? closedKind_ : kind;
}

void FlashPort::Close() {
    // Ties the names table to the size of the stored arrays, so adding a name without resizing
    // them fails to compile.
    static_assert(std::size(kSerialKeptNames) == kSerialKept);
    NLDM_ARLReaderModule& reader = host_.Reader();
    closedKind_ = Kind();
    switch (closedKind_) {
    case NLDM_PORT_SERIAL:
        // The buffer is zeroed on every pass, so a failed read stores an empty text. serialRead_
        // marks which reads worked, so the reopen writes back only those values.
        for (int i = 0; i < kSerialKept; ++i) {
            char text[kParaSize] = {};
            serialRead_[i] = reader.GetPortPara(kSerialKeptNames[i], text) == 0;
            serialKept_[i] = text;
        }
        // A serial port then shares the disconnect and the clearing of the module's handle with
        // TCP/IP.
        [[fallthrough]];
    case NLDM_PORT_TCP:
        reader.DisConnect();
        reader.SetPortHnd(0);
        break;
    // Only the device is closed here; the module still holds the old handle until OpenUsb replaces
    // it.
    case NLDM_PORT_USB: NLUSB_CloseDevice(Handle()); break;
    default: break;
    }
}

bool FlashPort::OpenUsb() {
    const int handle = NLUSB_OpenDevice(deviceId_);
    // A handle of zero or below is a failed open, and the module's handle is left as it was.
    if (handle <= 0) return false;
    host_.Reader().SetPortHnd(handle);
    return true;
}

bool FlashPort::ReopenUntil(std::int64_t deadline) {
    NLDM_ARLReaderModule& reader = host_.Reader();
    switch (LastKind()) {
    case NLDM_PORT_SERIAL: {
        const int port = host_.SerialPort();
        // The serial port number comes from the host, and the connect is retried every second
        // until the deadline.
        if (!RetryEverySecondUntil(deadline, [&] { return reader.ConnectCOMM(port) == 0; })) return false;
        // The reader answers only at the speed it was found at.
        for (int i = 0; i < kSerialKept; ++i) {
            if (serialRead_[i]) reader.SetPortPara(kSerialKeptNames[i], serialKept_[i].c_str());
        }
        return true;
    }
    case NLDM_PORT_TCP: {
        const std::string address = host_.TcpAddress();
        const int port = host_.TcpPort();
        return RetryEverySecondUntil(deadline, [&] { return reader.ConnectTCP(address.c_str(), port) == 0; });
    }
    case NLDM_PORT_USB:
        // Unlike RetryEverySecondUntil, this loop checks the deadline before pausing, so it gives
        // up right after the first failed open past the deadline, with no extra pause.
        for (;;) {
            if (OpenUsb()) return true;
            if (nlos::WallSeconds() > deadline) return false;
            nlos::SleepMs(kPollPauseMs);
        }
    default: return false;
    }
}

// Each try pauses first and then opens. For example, tries = 3 spends up to 3 s pausing, and tries
// = 0 returns false without any attempt.
bool FlashPort::ReopenTries(int tries) {
    if (LastKind() != NLDM_PORT_USB) return false;
    for (int attempt = 0; attempt < tries; ++attempt) {
        nlos::SleepMs(kPollPauseMs);
        if (OpenUsb()) return true;
    }
    return false;
}
