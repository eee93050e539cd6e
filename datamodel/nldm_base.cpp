/*
 * Lets an object reach functions of the serial, USB and TCP/IP libraries by number. Each library
 * has a static table that maps function numbers to symbol names. Each object holds one Binding per
 * library, created on the first request, which opens the module through the current loader, caches
 * each looked-up address in the slot of its table entry, and closes the module through that same
 * loader when destroyed.
 */
#include "datamodel/nldm_base.h"

#include <iterator>
#include <new>
#include <vector>

#include "datamodel/nldm_loader.h"

namespace {

// Each library owns 100 function numbers from its first.
constexpr unsigned int kNumbersPerLibrary = 100;

// One exported function: its number and its symbol name.
struct Function {
    unsigned int number;
    const char* name;
};

// A library's file name, its first function number and its table of functions.
struct Library {
    const char* fileName;
    unsigned int first;
    const Function* functions;
    std::size_t count;
};

constexpr Function kComFunctions[] = {
    {NLDM_COM_GET_DLL_VERSION, "NLCOM_GetDLLVersion"},
    {NLDM_COM_GET_ERROR_TEXT, "NLCOM_GetErrorText"},
    {NLDM_COM_GET_LAST_ERROR, "NLCOM_GetLastError"},
    {NLDM_COM_DETECT_PORT, "NLCOM_DetectPort"},
    {NLDM_COM_ADD_EVENT_HANDLER, "NLCOM_AddEventHandler"},
    {NLDM_COM_DEL_EVENT_HANDLER, "NLCOM_DelEventHandler"},
    {NLDM_COM_OPEN_PORT, "NLCOM_OpenPort"},
    {NLDM_COM_CLOSE_PORT, "NLCOM_ClosePort"},
    {NLDM_COM_GET_PORT_LIST, "NLCOM_GetPortList"},
    {NLDM_COM_GET_PORT_PARA, "NLCOM_GetPortPara"},
    {NLDM_COM_SET_PORT_PARA, "NLCOM_SetPortPara"},
    {NLDM_COM_DO_PORT_CMD, "NLCOM_DoPortCmd"},
    {NLDM_COM_GET_PORT_HND, "NLCOM_GetPortHnd"},
    {NLDM_COM_TRANSCEIVE, "NLCOM_Transceive"},
    {NLDM_COM_TRANSMIT, "NLCOM_Transmit"},
    {NLDM_COM_RECEIVE, "NLCOM_Receive"},
};

constexpr Function kUsbFunctions[] = {
    {NLDM_USB_GET_DLL_VERSION, "NLUSB_GetDLLVersion"},
    {NLDM_USB_GET_DRV_VERSION, "NLUSB_GetDrvVersion"},
    {NLDM_USB_GET_ERROR_TEXT, "NLUSB_GetErrorText"},
    {NLDM_USB_GET_LAST_ERROR, "NLUSB_GetLastError"},
    {NLDM_USB_SCAN, "NLUSB_Scan"},
    {NLDM_USB_SCAN_AND_OPEN, "NLUSB_ScanAndOpen"},
    {NLDM_USB_GET_SCAN_LIST_PARA, "NLUSB_GetScanListPara"},
    {NLDM_USB_GET_SCAN_LIST_SIZE, "NLUSB_GetScanListSize"},
    {NLDM_USB_CLEAR_SCAN_LIST, "NLUSB_ClearScanList"},
    {NLDM_USB_ADD_EVENT_HANDLER, "NLUSB_AddEventHandler"},
    {NLDM_USB_DEL_EVENT_HANDLER, "NLUSB_DelEventHandler"},
    {NLDM_USB_OPEN_DEVICE, "NLUSB_OpenDevice"},
    {NLDM_USB_CLOSE_DEVICE, "NLUSB_CloseDevice"},
    {NLDM_USB_IS_DEVICE_PRESENT, "NLUSB_IsDevicePresent"},
    {NLDM_USB_GET_DEVICE_LIST, "NLUSB_GetDeviceList"},
    {NLDM_USB_GET_DEVICE_PARA, "NLUSB_GetDevicePara"},
    {NLDM_USB_SET_DEVICE_PARA, "NLUSB_SetDevicePara"},
    {NLDM_USB_GET_DEVICE_HND, "NLUSB_GetDeviceHnd"},
    {NLDM_USB_TRANSCEIVE, "NLUSB_Transceive"},
    {NLDM_USB_TRANSMIT, "NLUSB_Transmit"},
    {NLDM_USB_RECEIVE, "NLUSB_Receive"},
};

constexpr Function kTcpFunctions[] = {
    {NLDM_TCP_GET_DLL_VERSION, "NLTCP_GetDLLVersion"},
    {NLDM_TCP_GET_ERROR_TEXT, "NLTCP_GetErrorText"},
    {NLDM_TCP_GET_LAST_ERROR, "NLTCP_GetLastError"},
    {NLDM_TCP_ADD_EVENT_HANDLER, "NLTCP_AddEventHandler"},
    {NLDM_TCP_DEL_EVENT_HANDLER, "NLTCP_DelEventHandler"},
    {NLDM_TCP_DETECT, "NLTCP_Detect"},
    {NLDM_TCP_CONNECT, "NLTCP_Connect"},
    {NLDM_TCP_DISCONNECT, "NLTCP_DisConnect"},
    {NLDM_TCP_GET_SOCKET_LIST, "NLTCP_GetSocketList"},
    {NLDM_TCP_GET_SOCKET_PARA, "NLTCP_GetSocketPara"},
    {NLDM_TCP_SET_SOCKET_PARA, "NLTCP_SetSocketPara"},
    {NLDM_TCP_GET_SOCKET_HND, "NLTCP_GetSocketHnd"},
    {NLDM_TCP_GET_SOCKET_STATE, "NLTCP_GetSocketState"},
    {NLDM_TCP_TRANSCEIVE, "NLTCP_Transceive"},
    {NLDM_TCP_TRANSMIT, "NLTCP_Transmit"},
    {NLDM_TCP_RECEIVE, "NLTCP_Receive"},
};

// Indexed by the library argument of Resolve: 0 serial, 1 USB, 2 TCP/IP; the first numbers match
// the enums in the header.
constexpr Library kLibraries[] = {
    {"libnlcom.so", 1000, kComFunctions, std::size(kComFunctions)},
    {"libnlusb.so", 1100, kUsbFunctions, std::size(kUsbFunctions)},
    {"libnltcp.so", 1200, kTcpFunctions, std::size(kTcpFunctions)},
};

}  // namespace

// One library as this object bound it.
struct NLDM_Base::Binding {
    // The loader that opened the module closes it.
    nldm::LibraryLoader* loader = nullptr;
    // Null until a load succeeds; a failed open leaves it null, so the next Get tries again.
    void* module = nullptr;
    // One entry per function of the library, created on the first lookup.
    std::vector<void*> entries;

    // Opens the module on first use, then scans the table for number and looks the name up once;
    // the module is opened before the scan, so a number in range that has no function still loads
    // the library.
    void* Get(const Library& library, unsigned int number) {
        if (!module) {
            nldm::LibraryLoader& current = nldm::CurrentLibraryLoader();
            module = current.Open(library.fileName);
            if (!module) return nullptr;
            // The loader is kept so that Lookup and Close use the one that opened the module, even
            // if the current loader changes later.
            loader = &current;
        }
        // Sized once to the table, so slot i caches the address of library.functions[i].
        if (entries.empty()) entries.assign(library.count, nullptr);
        for (std::size_t i = 0; i < library.count; ++i) {
            if (library.functions[i].number != number) continue;
            // A failed lookup leaves the slot null, so it is tried again on the next call.
            if (!entries[i]) entries[i] = loader->Lookup(module, library.functions[i].name);
            return entries[i];
        }
        return nullptr;
    }

    // Nothing is closed when the module never loaded.
    ~Binding() {
        if (module) loader->Close(module);
    }
};

// Rejects numbers outside the library's block of 100 before any Binding is created or module is
// loaded; for example 1105 is outside serial's 1000..1099 and gives null.
void* NLDM_Base::Resolve(std::unique_ptr<Binding>& binding, int which, unsigned int number) {
    const Library& library = kLibraries[which];
    if (number < library.first || number >= library.first + kNumbersPerLibrary) return nullptr;
    if (!binding) {
        // Allocation failure gives null instead of throwing, and leaves binding empty for a later
        // try.
        binding.reset(new (std::nothrow) Binding);
        if (!binding) return nullptr;
    }
    return binding->Get(library, number);
}

NLDM_Base::NLDM_Base() = default;

// The explicit resets fix the unload order: serial, then USB, then TCP/IP.
NLDM_Base::~NLDM_Base() {
    m_com.reset();
    m_usb.reset();
    m_tcp.reset();
}

// The indices 0, 1 and 2 select the rows of kLibraries.
void* NLDM_Base::GetComFunction(unsigned int number) { return Resolve(m_com, 0, number); }
void* NLDM_Base::GetUsbFunction(unsigned int number) { return Resolve(m_usb, 1, number); }
void* NLDM_Base::GetTcpFunction(unsigned int number) { return Resolve(m_tcp, 2, number); }
