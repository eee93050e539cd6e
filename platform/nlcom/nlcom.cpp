// The C entry points of the serial-port library.
#include "platform/nlcom.h"

#include <unistd.h>

#include <mutex>

#include "platform/nlcom/serial_port.h"
#include "platform/nlport/event_list.h"
#include "platform/nlport/params.h"
#include "platform/nlport/port_calls.h"

using nlcom::Errors;
using nlcom::SerialPort;
using nlport::Fault;
using nlport::Kind;

namespace {

// Opening checks that the number is not open yet, then enters the port.
std::mutex g_openMutex;

// A function-local static, so the list exists before the first registration from any entry point.
nlport::EventList<NLCOM_EVENT_INIT>& Events() {
    static nlport::EventList<NLCOM_EVENT_INIT> events;
    return events;
}

// "1".."256" as a port number, or 0.
int PortNumberOf(const char* text) {
    std::uint64_t number = 0;
    // ParseDecimal checks the upper bound and this line checks the lower one, so "0" and "257"
    // both give 0, which callers treat as a bad number.
    if (!nlport::ParseDecimal(text, nlcom::kLastPortNumber, number) || number < nlcom::kFirstPortNumber) {
        return 0;
    }
    return static_cast<int>(number);
}

bool ValidPortNumber(int number) { return number >= nlcom::kFirstPortNumber && number <= nlcom::kLastPortNumber; }

// The open port of that number, or null.
std::shared_ptr<SerialPort> FindByNumber(int number) {
    // Walks every open serial handle in turn and compares its number, so the cost grows with the
    // number of open ports. The unchecked static cast relies on FindPort with Kind::kSerial giving
    // ports of that kind.
    for (int h = nlport::NextPort(Kind::kSerial, 0); h > 0; h = nlport::NextPort(Kind::kSerial, h)) {
        auto port = std::static_pointer_cast<SerialPort>(nlport::FindPort(h, Kind::kSerial));
        if (port && port->Number() == number) return port;
    }
    return nullptr;
}

std::shared_ptr<SerialPort> FindByHandle(int handle) {
    return std::static_pointer_cast<SerialPort>(nlport::FindPort(handle, Kind::kSerial));
}

}  // namespace

extern "C" {

int NLCOM_GetDLLVersion(char* version) { return nlport::CopyVersion(Errors(), nlcom::kVersion, version); }

int NLCOM_GetErrorText(int errorCode, char* text) { return Errors().Text(errorCode, text); }

int NLCOM_GetLastError(int portHandle, int* errorCode, char* text) {
    return nlport::CallGetLastError(Errors(), Kind::kSerial, portHandle, errorCode, text);
}

int NLCOM_DetectPort(int portNumber) {
    if (!ValidPortNumber(portNumber)) return Errors().Fail(Fault::kBadPortNumber);
    // A port that is open here, or that has an in-process peer, counts as present without touching
    // any device.
    if (FindByNumber(portNumber) || nlport::FindSerialEndpoint(portNumber)) return 0;
    Fault fault = Fault::kNoDevice;
    // The device is opened only as a probe and is closed again at once.
    const int fd = nlcom::OpenSerialDevice(nlcom::DevicePath(portNumber), fault);
    // A port that another program holds is there all the same.
    if (fd < 0) return fault == Fault::kPortInUse ? 0 : Errors().Fail(fault);
    ::close(fd);
    return 0;
}

int NLCOM_AddEventHandler(int portHandle, NLCOM_EVENT_INIT* init) {
    // Handle 0 registers for the library as a whole. Any other handle must be an open serial port,
    // while removal makes no such check.
    if (portHandle != 0 && !FindByHandle(portHandle)) return Errors().Fail(Fault::kUnknownHandle);
    return Events().Add(Errors(), portHandle, init);
}

int NLCOM_DelEventHandler(int portHandle, NLCOM_EVENT_INIT* init) {
    return Events().Remove(Errors(), portHandle, init);
}

int NLCOM_OpenPort(const char* portNumber) {
    if (!portNumber) return Errors().Fail(Fault::kNullArgument);
    const int number = PortNumberOf(portNumber);
    if (number == 0) return Errors().Fail(Fault::kBadPortNumber);
    // The lock is held from the already-open check through RegisterPort, so two opens of the same
    // number cannot both pass the check.
    std::lock_guard<std::mutex> opening(g_openMutex);
    if (FindByNumber(number)) return Errors().Fail(Fault::kAlreadyOpen);

    std::shared_ptr<SerialPort> port;
    if (auto endpoint = nlport::FindSerialEndpoint(number)) {
        // An in-process peer takes the place of a device: it has no file descriptor (-1) and the
        // line is not held.
        port = std::make_shared<SerialPort>(number, -1, endpoint->Connect(false));
    } else {
        Fault fault = Fault::kNoDevice;
        const int fd = nlcom::OpenSerialDevice(nlcom::DevicePath(number), fault);
        if (fd < 0) return Errors().Fail(fault);
        // Another run on the line would mix its frames into this one's (a
        // firmware image of two files): the line is this run's before any
        // setting is made on it, and refused while another holds it.
        if (!nlcom::HoldSerialDevice(fd, fault)) {
            ::close(fd);
            return Errors().Fail(fault);
        }
        port = std::make_shared<SerialPort>(number, fd, nullptr);
    }
    {
        // Start runs under the port's own lock. On failure the port is closed and Start's negative
        // code is returned, so the port is never registered.
        auto lock = port->Lock();
        if (const int result = port->Start(); result < 0) {
            port->Close();
            return result;
        }
    }
    // Only a port that started gets a handle, and RegisterPort's result is handed back as the new
    // handle.
    return nlport::RegisterPort(port);
}

int NLCOM_ClosePort(int portHandle) { return nlport::CallClose(Errors(), Kind::kSerial, portHandle); }

int NLCOM_GetPortList(int previous) { return nlport::NextPort(Kind::kSerial, previous); }

int NLCOM_GetPortPara(int portHandle, const char* name, char* value) {
    auto port = FindByHandle(portHandle);
    if (!port) return Errors().Fail(Fault::kUnknownHandle);
    // Parameter reads, parameter writes and commands hold the port lock for the whole call, so
    // these three never interleave on one port. NoteResult is given the port and each call's
    // result.
    auto lock = port->Lock();
    return nlport::NoteResult(*port, port->GetPara(name, value));
}

int NLCOM_SetPortPara(int portHandle, const char* name, const char* value) {
    auto port = FindByHandle(portHandle);
    if (!port) return Errors().Fail(Fault::kUnknownHandle);
    auto lock = port->Lock();
    return nlport::NoteResult(*port, port->SetPara(name, value));
}

int NLCOM_DoPortCmd(int portHandle, const char* command, const char* value) {
    auto port = FindByHandle(portHandle);
    if (!port) return Errors().Fail(Fault::kUnknownHandle);
    auto lock = port->Lock();
    return nlport::NoteResult(*port, port->DoCommand(command, value));
}

int NLCOM_GetPortHnd(const char* portNumber) {
    if (!portNumber) return Errors().Fail(Fault::kNullArgument);
    const int number = PortNumberOf(portNumber);
    if (number == 0) return Errors().Fail(Fault::kBadPortNumber);
    auto port = FindByNumber(number);
    // Unlike the other lookups, an unopened number does not go through Fail: the code comes from
    // Errors().Code instead.
    return port ? port->Handle() : Errors().Code(Fault::kUnknownHandle);
}

int NLCOM_Transceive(int portHandle, const unsigned char* send, int sendLength, unsigned char* receive,
                     int receiveSize) {
    // Transfers, like closing, go through the shared nlport helpers, which are given Kind::kSerial
    // and this library's error set.
    return nlport::CallTransceive(Errors(), Kind::kSerial, portHandle, send, sendLength, receive, receiveSize);
}

int NLCOM_Transmit(int portHandle, const unsigned char* data, int length) {
    return nlport::CallTransmit(Errors(), Kind::kSerial, portHandle, data, length);
}

int NLCOM_Receive(int portHandle, unsigned char* buffer, int size) {
    return nlport::CallReceive(Errors(), Kind::kSerial, portHandle, buffer, size);
}

}  // extern "C"
