// Port parameters of the reader module: read and written through the port
// library of the connected port's kind.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port_functions.h"

namespace {

using nldm::PortFunction;

// Texts of the port libraries fit this size.
constexpr std::size_t kPortTextSize = 32;

// Reads and writes named port parameters through the library of the connected port's kind, taking
// its functions from the serial, USB or TCP function tables. PortForParameter checks that a port
// is connected and reads its handle. ReadPortParameter and WritePortParameter choose the library
// function by port type, and the GetPortPara and SetPortPara overloads convert between text and
// integer values around them. The USB setting ExclusiveAccess always goes to handle 0; writing it
// needs no connected port.
bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

}  // namespace

// Returns not-connected when no port type is set or the handle is below minHandle. Text-form
// writes pass 1, so a zero handle counts as no port for them, while reads and integer writes
// accept 0.
int NLDM_ARLReaderModule::PortForParameter(int minHandle, int* portHandle) {
    if (m_portType == NLDM_PORT_NONE) return NLDM_ERR_NOT_CONNECTED;
    if (int rc = ReadPortHandle(portHandle); rc < 0) return rc;
    if (*portHandle < minHandle) return NLDM_ERR_NOT_CONNECTED;
    return 0;
}

int NLDM_ARLReaderModule::ReadPortParameter(const char* name, char* value, int piResult) {
    if (!name || !value) return SetLastError(NLDM_ERR_NULL_POINTER);
    int portHandle = 0;
    if (int rc = PortForParameter(0, &portHandle); rc < 0) return SetLastError(rc);
    // All three get functions must be present even though only the one matching the port type is
    // called.
    const auto comGet = PortFunction<decltype(&NLCOM_GetPortPara)>(GetComFunction(NLDM_COM_GET_PORT_PARA));
    const auto usbGet = PortFunction<decltype(&NLUSB_GetDevicePara)>(GetUsbFunction(NLDM_USB_GET_DEVICE_PARA));
    const auto tcpGet = PortFunction<decltype(&NLTCP_GetSocketPara)>(GetTcpFunction(NLDM_TCP_GET_SOCKET_PARA));
    if (!comGet || !usbGet || !tcpGet) return SetLastError(NLDM_ERR_NULL_POINTER);

    switch (m_portType) {
    case NLDM_PORT_SERIAL: return SetLastError(comGet(portHandle, name, value));
    case NLDM_PORT_USB:
        // "ExclusiveAccess" is a setting of the library, not of a device.
        return SetLastError(usbGet(Is(name, "ExclusiveAccess") ? 0 : portHandle, name, value));
    case NLDM_PORT_TCP: return SetLastError(tcpGet(portHandle, name, value));
    // A port type with no library here returns piResult, which lets the two GetPortPara overloads
    // report different errors.
    default: return SetLastError(piResult);
    }
}

int NLDM_ARLReaderModule::GetPortPara(const char* name, char* value) {
    return ReadPortParameter(name, value, NLDM_ERR_UNSUPPORTED);
}

int NLDM_ARLReaderModule::GetPortPara(const char* name, int* value) {
    if (!value) return SetLastError(NLDM_ERR_NULL_POINTER);
    char text[kPortTextSize] = {};
    // Any nonzero result, positive ones included, leaves value untouched. The text is parsed as
    // decimal, and text with no leading digits gives 0.
    if (int rc = ReadPortParameter(name, text, NLDM_ERR_UNSUPPORTED_PORT_DRIVER); rc != 0) return rc;
    *value = static_cast<int>(std::strtol(text, nullptr, 10));
    return 0;
}

// textForm is true for the text overload of SetPortPara and false for the integer one. It sets the
// minimum handle, decides whether SetRTS and SetDTR go to the port command, and decides whether a
// PI port is accepted.
int NLDM_ARLReaderModule::WritePortParameter(const char* name, const char* value, bool textForm) {
    if (Is(name, "ExclusiveAccess")) {
        const auto usbSet = PortFunction<decltype(&NLUSB_SetDevicePara)>(GetUsbFunction(NLDM_USB_SET_DEVICE_PARA));
        if (!usbSet) return SetLastError(NLDM_ERR_NULL_POINTER);
        return SetLastError(usbSet(0, name, value));
    }
    int portHandle = 0;
    if (int rc = PortForParameter(textForm ? 1 : 0, &portHandle); rc < 0) return SetLastError(rc);

    switch (m_portType) {
    case NLDM_PORT_SERIAL: {
        const auto comSet = PortFunction<decltype(&NLCOM_SetPortPara)>(GetComFunction(NLDM_COM_SET_PORT_PARA));
        const auto comCommand = PortFunction<decltype(&NLCOM_DoPortCmd)>(GetComFunction(NLDM_COM_DO_PORT_CMD));
        if (!comSet || (textForm && !comCommand)) return SetLastError(NLDM_ERR_NULL_POINTER);
        // The modem lines are port commands, not parameters.
        if (textForm && (Is(name, "SetRTS") || Is(name, "SetDTR"))) {
            return SetLastError(comCommand(portHandle, name, value));
        }
        return SetLastError(comSet(portHandle, name, value));
    }
    case NLDM_PORT_USB: {
        const auto usbSet = PortFunction<decltype(&NLUSB_SetDevicePara)>(GetUsbFunction(NLDM_USB_SET_DEVICE_PARA));
        if (!usbSet) return SetLastError(NLDM_ERR_NULL_POINTER);
        return SetLastError(usbSet(portHandle, name, value));
    }
    case NLDM_PORT_TCP: {
        const auto tcpSet = PortFunction<decltype(&NLTCP_SetSocketPara)>(GetTcpFunction(NLDM_TCP_SET_SOCKET_PARA));
        if (!tcpSet) return SetLastError(NLDM_ERR_NULL_POINTER);
        return SetLastError(tcpSet(portHandle, name, value));
    }
    case NLDM_PORT_PI:
        // Only text-form writes reach the host protocol for a PI port; integer writes are
        // unsupported there.
        if (textForm) return SetLastError(nldm::HostProtocol().NLARL_PI_SetPortPara(m_readerHnd, name, value));
        return SetLastError(NLDM_ERR_UNSUPPORTED);
    default: return SetLastError(NLDM_ERR_UNSUPPORTED);
    }
}

int NLDM_ARLReaderModule::SetPortPara(const char* name, const char* value) {
    if (!name || !value) return SetLastError(NLDM_ERR_NULL_POINTER);
    // Accepted for the callers that set it; it means nothing here.
    if (Is(name, "PortPrefix")) return 0;
    return WritePortParameter(name, value, true);
}

int NLDM_ARLReaderModule::SetPortPara(const char* name, int value) {
    if (!name) return SetLastError(NLDM_ERR_NULL_POINTER);
    // 16 characters hold any 32-bit int in decimal: -2147483648 needs 11 plus the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return WritePortParameter(name, text, false);
}
