/*
 * Turns Fault values into a library's negative codes and those codes back into English texts. Fail
 * maps a fault through Code, stores it as the last error and returns it. Text searches the one
 * shared table by working out each entry's code in this space, so a code from another library's
 * range reads as unknown.
 */
#include "platform/nlport/errors.h"

#include <cstdio>

namespace nlport {

namespace {

struct FaultText {
    Fault fault;
    const char* text;
};

// Text searches this table linearly, so its entries need not follow the enum's order.
constexpr FaultText kTexts[] = {
    {Fault::kUnknownHandle, "Unknown or closed handle"},
    {Fault::kNullArgument, "A required pointer argument is null"},
    {Fault::kUnknownParameter, "Unknown parameter name"},
    {Fault::kBadValue, "Parameter value is out of range or malformed"},
    {Fault::kReadOnlyParameter, "Parameter can only be read"},
    {Fault::kBadPortNumber, "Port number is out of range"},
    {Fault::kNoDevice, "No device behind this port number or device id"},
    {Fault::kAlreadyOpen, "Port or device is already open"},
    {Fault::kOpenFailed, "Port or device cannot be opened"},
    {Fault::kNotSerialDevice, "The device of this port number is not a serial line"},
    {Fault::kSettingsFailed, "Line settings cannot be applied to the device"},
    {Fault::kWriteFailed, "Sending failed"},
    {Fault::kReadFailed, "Receiving failed"},
    {Fault::kTimeout, "No data received within the timeout"},
    {Fault::kConnectionClosed, "Connection closed by the peer"},
    {Fault::kBadLength, "Length or buffer size is invalid"},
    {Fault::kUnknownCommand, "Unknown port command"},
    {Fault::kLogFile, "Log file cannot be opened"},
    {Fault::kDeviceAbsent, "Device is not present"},
    {Fault::kUnknownInterface, "Unknown device interface"},
    {Fault::kScanIndex, "Index is outside the scan list"},
    {Fault::kBusUnsafe, "USB bus folder is not owned by this user or is writable by others"},
    {Fault::kForeignPeer, "Device socket is served by another user"},
    {Fault::kHostNotFound, "Host address is no numeric IP address"},
    {Fault::kConnectRefused, "Connection refused by the host"},
    {Fault::kConnectTimeout, "No connection within the connect timeout"},
    {Fault::kUnknownEvent, "Unknown event or event handler"},
    {Fault::kBadMode, "Unknown mode"},
    {Fault::kPortInUse, "Port is in use by another program"},
};

}  // namespace

// E.g. the serial space (base -1000) failing with kPortInUse (29) records and returns -1029.
int ErrorSpace::Fail(Fault fault) {
    const int code = Code(fault);
    Record(code);
    return code;
}

// text must hold kTextBufferSize bytes; snprintf cuts longer text and ends it with a NUL. Code 0
// gives "NLCOM: OK" in the serial space.
int ErrorSpace::Text(int code, char* text) const {
    if (!text) return Code(Fault::kNullArgument);
    if (code == 0) {
        std::snprintf(text, kTextBufferSize, "%s: OK", module_);
        return 0;
    }
    // E.g. -1029 in the serial space matches kPortInUse, while the same code given to the USB
    // space (base -1100) matches no entry.
    for (const FaultText& entry : kTexts) {
        if (Code(entry.fault) == code) {
            std::snprintf(text, kTextBufferSize, "Error in Module %s: %s", module_, entry.text);
            return 0;
        }
    }
    // Still returns 0: an unknown code is reported in the text, not as a failure.
    std::snprintf(text, kTextBufferSize, "Error in Module %s: Unknown error code %d", module_, code);
    return 0;
}

}  // namespace nlport
