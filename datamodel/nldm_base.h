// Root of the data-manager classes: the object's last error and the run-time
// binding of the serial-port, USB and TCP/IP libraries.
//
// A library is loaded only when one of its functions is first asked for;
// callers ask by function number (serial 1000.., USB 1100.., TCP 1200..) and
// cast the untyped entry point to the function's own signature (declared in
// platform/nlcom.h, nlusb.h, nltcp.h). A number without a function, or a
// library or function that cannot be found, gives null; a failed load or
// lookup is tried again on the next call. The libraries are loaded by full
// path through nldm::CurrentLibraryLoader (datamodel/nldm_loader.h), so the
// port handles seen here are those of the libraries the program links.
#pragma once

#include <memory>

// Function numbers of the serial-port library (GetComFunction).
enum NLDM_ComFunction : unsigned int {
    NLDM_COM_GET_DLL_VERSION = 1000,
    NLDM_COM_GET_ERROR_TEXT = 1001,
    NLDM_COM_GET_LAST_ERROR = 1002,
    NLDM_COM_DETECT_PORT = 1003,
    NLDM_COM_ADD_EVENT_HANDLER = 1010,
    NLDM_COM_DEL_EVENT_HANDLER = 1011,
    NLDM_COM_OPEN_PORT = 1020,
    NLDM_COM_CLOSE_PORT = 1021,
    NLDM_COM_GET_PORT_LIST = 1022,
    NLDM_COM_GET_PORT_PARA = 1023,
    NLDM_COM_SET_PORT_PARA = 1024,
    NLDM_COM_DO_PORT_CMD = 1025,
    NLDM_COM_GET_PORT_HND = 1026,
    NLDM_COM_TRANSCEIVE = 1030,
    NLDM_COM_TRANSMIT = 1031,
    NLDM_COM_RECEIVE = 1032,
};

// Function numbers of the USB library (GetUsbFunction).
enum NLDM_UsbFunction : unsigned int {
    NLDM_USB_GET_DLL_VERSION = 1100,
    NLDM_USB_GET_DRV_VERSION = 1101,
    NLDM_USB_GET_ERROR_TEXT = 1102,
    NLDM_USB_GET_LAST_ERROR = 1103,
    NLDM_USB_SCAN = 1110,
    NLDM_USB_SCAN_AND_OPEN = 1111,
    NLDM_USB_GET_SCAN_LIST_PARA = 1112,
    NLDM_USB_GET_SCAN_LIST_SIZE = 1113,
    NLDM_USB_CLEAR_SCAN_LIST = 1114,
    NLDM_USB_ADD_EVENT_HANDLER = 1120,
    NLDM_USB_DEL_EVENT_HANDLER = 1121,
    NLDM_USB_OPEN_DEVICE = 1130,
    NLDM_USB_CLOSE_DEVICE = 1131,
    NLDM_USB_IS_DEVICE_PRESENT = 1132,
    NLDM_USB_GET_DEVICE_LIST = 1133,
    NLDM_USB_GET_DEVICE_PARA = 1134,
    NLDM_USB_SET_DEVICE_PARA = 1135,
    NLDM_USB_GET_DEVICE_HND = 1136,
    NLDM_USB_TRANSCEIVE = 1140,
    NLDM_USB_TRANSMIT = 1141,
    NLDM_USB_RECEIVE = 1142,
};

// Function numbers of the TCP/IP library (GetTcpFunction).
enum NLDM_TcpFunction : unsigned int {
    NLDM_TCP_GET_DLL_VERSION = 1200,
    NLDM_TCP_GET_ERROR_TEXT = 1201,
    NLDM_TCP_GET_LAST_ERROR = 1202,
    NLDM_TCP_ADD_EVENT_HANDLER = 1210,
    NLDM_TCP_DEL_EVENT_HANDLER = 1211,
    NLDM_TCP_DETECT = 1220,
    NLDM_TCP_CONNECT = 1221,
    NLDM_TCP_DISCONNECT = 1222,
    NLDM_TCP_GET_SOCKET_LIST = 1223,
    NLDM_TCP_GET_SOCKET_PARA = 1224,
    NLDM_TCP_SET_SOCKET_PARA = 1225,
    NLDM_TCP_GET_SOCKET_HND = 1226,
    NLDM_TCP_GET_SOCKET_STATE = 1227,
    NLDM_TCP_TRANSCEIVE = 1230,
    NLDM_TCP_TRANSMIT = 1231,
    NLDM_TCP_RECEIVE = 1232,
};

class NLDM_Base {
public:
    NLDM_Base();
    // Frees the libraries this object loaded: serial, then USB, then TCP/IP.
    virtual ~NLDM_Base();
    NLDM_Base(const NLDM_Base&) = delete;
    NLDM_Base& operator=(const NLDM_Base&) = delete;

    void* GetComFunction(unsigned int number);
    void* GetUsbFunction(unsigned int number);
    void* GetTcpFunction(unsigned int number);

protected:
    int m_lastError = 0;

private:
    struct Binding;
    // library: 0 serial, 1 USB, 2 TCP/IP.
    static void* Resolve(std::unique_ptr<Binding>& binding, int library, unsigned int number);

    std::unique_ptr<Binding> m_com;
    std::unique_ptr<Binding> m_usb;
    std::unique_ptr<Binding> m_tcp;
};
