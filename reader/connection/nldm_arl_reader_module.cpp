// The reader module's connections: its reader handle, connecting and
// disconnecting per port kind, and the port type that a port handle gives.
#include "reader/connection/nldm_arl_reader_module.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port_functions.h"

namespace {

using nldm::PortFunction;

// Serial port numbers and TCP/IP ports the connect operations take.
constexpr int kSerialPortMin = 1;
constexpr int kSerialPortMax = 256;
constexpr int kTcpPortMin = 1;
constexpr int kTcpPortMax = 65535;
// Settings of a freshly connected serial port, in the order they are set.
constexpr const char* kSerialDefaults[][2] = {{"BAUD", "38400"}, {"FRAME", "8E1"}, {"TIMEOUT", "3000"}};
// Texts of the port libraries fit this size.
constexpr std::size_t kPortTextSize = 32;
// Reader parameters read back from the host-protocol library.
constexpr std::size_t kParameterSize = 1024;
// The walk over the host-protocol library's reader handles ends after this
// many, whatever the library answers.
constexpr int kMaxReaderHandles = 100000;

// Another reader handle than own whose port is portHandle.
bool PortUsedByOtherReader(int own, int portHandle) {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    int handle = library.NLARL_GetReaderList(0);
    for (int walked = 0; handle > 0 && walked < kMaxReaderHandles; ++walked) {
        if (handle != own) {
            char text[kParameterSize] = {};
            if (library.NLARL_GetReaderPara(handle, "PortHnd", text) < 0) return false;
            if (std::strtol(text, nullptr, 10) == portHandle) return true;
        }
        handle = library.NLARL_GetReaderList(handle);
    }
    return false;
}

}  // namespace

NLDM_ARLReaderModule::NLDM_ARLReaderModule() {
    const int handle = nldm::HostProtocol().NLARL_NewReader(0);
    if (handle > 0) {
        m_readerHnd = handle;
        nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "LOGPROT", "1");
    }
}

NLDM_ARLReaderModule::~NLDM_ARLReaderModule() {
    if (m_readerHnd > 0) {
        nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "LOGPROT", "0");
        nldm::HostProtocol().NLARL_DeleteReader(m_readerHnd);
    }
}

int NLDM_ARLReaderModule::MakeReaderHandle(int portHandle) {
    if (m_readerHnd != 0) return 0;
    const int handle = nldm::HostProtocol().NLARL_NewReader(portHandle);
    if (handle < 0) return handle;
    m_readerHnd = handle;
    nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "LOGPROT", "1");
    return 0;
}

int NLDM_ARLReaderModule::ConnectCOMM(int portNumber) {
    if (m_portType != NLDM_PORT_NONE) return SetLastError(NLDM_ERR_ALREADY_CONNECTED);
    if (portNumber < kSerialPortMin || portNumber > kSerialPortMax) return SetLastError(NLDM_ERR_PARAMETER);
    const auto getHandle = PortFunction<decltype(&NLCOM_GetPortHnd)>(GetComFunction(NLDM_COM_GET_PORT_HND));
    const auto open = PortFunction<decltype(&NLCOM_OpenPort)>(GetComFunction(NLDM_COM_OPEN_PORT));
    const auto close = PortFunction<decltype(&NLCOM_ClosePort)>(GetComFunction(NLDM_COM_CLOSE_PORT));
    const auto setPara = PortFunction<decltype(&NLCOM_SetPortPara)>(GetComFunction(NLDM_COM_SET_PORT_PARA));
    if (!getHandle || !open || !close || !setPara) return SetLastError(NLDM_ERR_NULL_POINTER);

    char number[16];
    std::snprintf(number, sizeof(number), "%d", portNumber);
    // A port that the serial library has open already is taken as it is.
    int portHandle = getHandle(number);
    bool opened = false;
    if (portHandle < 1) {
        portHandle = open(number);
        if (portHandle < 0) return SetLastError(portHandle);
        opened = true;
    }
    if (int rc = MakeReaderHandle(0); rc < 0) {
        if (opened) close(portHandle);
        return SetLastError(rc);
    }
    // A handle the host-protocol library refuses would leave a port open
    // that no connection owns: a port this call opened is closed again.
    if (int rc = SetPortHnd(portHandle); rc < 0) {
        if (opened) close(portHandle);
        return rc;
    }
    m_portType = NLDM_PORT_SERIAL;
    for (const auto& [name, value] : kSerialDefaults) {
        if (int rc = setPara(portHandle, name, value); rc != 0) return SetLastError(rc);
    }
    return SetLastError(0);
}

int NLDM_ARLReaderModule::ConnectTCP(const char* host, int port) {
    if (!host) return SetLastError(NLDM_ERR_NULL_POINTER);
    if (m_portType != NLDM_PORT_NONE) return SetLastError(NLDM_ERR_ALREADY_CONNECTED);
    if (port < kTcpPortMin || port > kTcpPortMax) return SetLastError(NLDM_ERR_PARAMETER);
    const auto getHandle = PortFunction<decltype(&NLTCP_GetSocketHnd)>(GetTcpFunction(NLDM_TCP_GET_SOCKET_HND));
    const auto connect = PortFunction<decltype(&NLTCP_Connect)>(GetTcpFunction(NLDM_TCP_CONNECT));
    const auto disconnect = PortFunction<decltype(&NLTCP_DisConnect)>(GetTcpFunction(NLDM_TCP_DISCONNECT));
    if (!getHandle || !connect || !disconnect) return SetLastError(NLDM_ERR_NULL_POINTER);

    if (getHandle(host, port) >= 1) return SetLastError(NLDM_ERR_PORT_IN_USE);
    const int socket = connect(host, port);
    if (socket < 0) return SetLastError(socket);
    if (int rc = MakeReaderHandle(0); rc < 0) {
        disconnect(socket);
        return SetLastError(rc);
    }
    // A handle the host-protocol library refuses would leave a connected
    // module without a port: the socket is closed again.
    if (int rc = SetPortHnd(socket); rc < 0) {
        disconnect(socket);
        return rc;
    }
    m_portType = NLDM_PORT_TCP;
    return SetLastError(0);
}

int NLDM_ARLReaderModule::ConnectUSB(unsigned long deviceId) {
    if (m_portType != NLDM_PORT_NONE) return SetLastError(NLDM_ERR_ALREADY_CONNECTED);
    const auto getHandle = PortFunction<decltype(&NLUSB_GetDeviceHnd)>(GetUsbFunction(NLDM_USB_GET_DEVICE_HND));
    const auto open = PortFunction<decltype(&NLUSB_OpenDevice)>(GetUsbFunction(NLDM_USB_OPEN_DEVICE));
    const auto close = PortFunction<decltype(&NLUSB_CloseDevice)>(GetUsbFunction(NLDM_USB_CLOSE_DEVICE));
    const auto scan = PortFunction<decltype(&NLUSB_Scan)>(GetUsbFunction(NLDM_USB_SCAN));
    const auto listSize = PortFunction<decltype(&NLUSB_GetScanListSize)>(GetUsbFunction(NLDM_USB_GET_SCAN_LIST_SIZE));
    const auto listPara = PortFunction<decltype(&NLUSB_GetScanListPara)>(GetUsbFunction(NLDM_USB_GET_SCAN_LIST_PARA));
    // Bound with the others so that a library without them is refused as a
    // whole.
    const bool othersBound = GetUsbFunction(NLDM_USB_SCAN_AND_OPEN) && GetUsbFunction(NLDM_USB_CLEAR_SCAN_LIST) &&
                             GetUsbFunction(NLDM_USB_GET_DEVICE_PARA);
    if (!getHandle || !open || !close || !scan || !listSize || !listPara || !othersBound) {
        return SetLastError(NLDM_ERR_NULL_POINTER);
    }

    int deviceHandle = 0;
    bool opened = false;
    if (deviceId != 0) {
        deviceHandle = getHandle(deviceId);
        if (deviceHandle < 1) {
            scan(NLUSB_SCAN_ALL, 0);
            deviceHandle = open(deviceId);
            if (deviceHandle < 0) return SetLastError(deviceHandle);
            opened = true;
        }
    } else {
        // The first device that a scan finds; none is a failure, not a
        // connection without a device.
        if (int rc = scan(NLUSB_SCAN_ALL, 0); rc < 0) return SetLastError(rc);
        if (listSize() < 1) return SetLastError(NLDM_ERR_NO_READER_FOUND);
        char text[kPortTextSize] = {};
        if (int rc = listPara(0, "Device-ID", text); rc < 0) return SetLastError(rc);
        deviceHandle = open(std::strtoul(text, nullptr, 16));
        if (deviceHandle < 0) return SetLastError(deviceHandle);
        opened = true;
    }
    if (int rc = MakeReaderHandle(deviceHandle); rc < 0) {
        if (opened) close(deviceHandle);
        return SetLastError(rc);
    }
    if (int rc = SetPortHnd(deviceHandle); rc < 0) {
        if (opened) close(deviceHandle);
        return rc;
    }
    m_portType = NLDM_PORT_USB;
    return SetLastError(0);
}

int NLDM_ARLReaderModule::DisConnect() {
    if (m_portType == NLDM_PORT_NONE) return SetLastError(NLDM_ERR_NOT_CONNECTED);
    int portHandle = 0;
    if (m_readerHnd > 0) {
        if (int rc = ReadPortHandle(&portHandle); rc < 0) return SetLastError(rc);
        if (portHandle < 1) {
            m_portType = NLDM_PORT_NONE;
            return SetLastError(NLDM_ERR_NOT_CONNECTED);
        }
    }

    // Failures of the close functions are not reported: the module is
    // disconnected afterwards all the same.
    int result = 0;
    if (!PortUsedByOtherReader(m_readerHnd, portHandle)) {
        switch (m_portType) {
        case NLDM_PORT_SERIAL: {
            const auto close = PortFunction<decltype(&NLCOM_ClosePort)>(GetComFunction(NLDM_COM_CLOSE_PORT));
            if (!close) return SetLastError(NLDM_ERR_NULL_POINTER);
            close(portHandle);
            break;
        }
        case NLDM_PORT_TCP: {
            const auto disconnect = PortFunction<decltype(&NLTCP_DisConnect)>(GetTcpFunction(NLDM_TCP_DISCONNECT));
            if (!disconnect) return SetLastError(NLDM_ERR_NULL_POINTER);
            if (int rc = disconnect(portHandle); rc > 0) result = rc;
            break;
        }
        case NLDM_PORT_USB: {
            const auto close = PortFunction<decltype(&NLUSB_CloseDevice)>(GetUsbFunction(NLDM_USB_CLOSE_DEVICE));
            const auto scan = PortFunction<decltype(&NLUSB_Scan)>(GetUsbFunction(NLDM_USB_SCAN));
            if (!close || !scan) return SetLastError(NLDM_ERR_NULL_POINTER);
            close(portHandle);
            // The device is closed whatever the scan says: its failure is
            // reported, but the module is disconnected.
            if (int rc = scan(NLUSB_SCAN_AFTER_CLOSE, 0); rc < 0) result = rc;
            break;
        }
        default:  // a PI port is not closed here
            break;
        }
    }
    m_portType = NLDM_PORT_NONE;
    SetPortHnd(0);
    SetLastError(result < 0 ? result : 0);
    return result;
}

int NLDM_ARLReaderModule::SetPortHnd(int portHandle) {
    if (int rc = NLDM_ARLReader::SetPortHnd(portHandle); rc < 0) return rc;
    m_portType = NLDM_PortTypeOfHandle(portHandle);
    return 0;
}

bool NLDM_ARLReaderModule::IsConnected() {
    if (m_portType != NLDM_PORT_NONE) return true;
    if (m_readerHnd == 0) return false;
    int portHandle = 0;
    if (ReadPortHandle(&portHandle) < 0) return false;
    // USB, TCP/IP and PI handles count as connected without a port type.
    const int kind = NLDM_PortTypeOfHandle(portHandle);
    return kind == NLDM_PORT_USB || kind == NLDM_PORT_TCP || kind == NLDM_PORT_PI;
}
