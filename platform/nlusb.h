/* USB library nlusb (libnlusb.so): a virtual USB bus.
 *
 * A device is a Unix-domain stream socket in the bus folder, named by its
 * device id as eight hexadecimal digits and carrying the reader's bytes as a
 * serial line would; see nlport::UsbBusDirectory in
 * platform/nlport/port_seam.h for the folder, the naming and the checks.
 * Devices attached through the in-process seam are on the bus too and take
 * precedence for their id. Physical USB devices are not supported.
 *
 * Every function returns int; a negative result is an error of this
 * library (-1100 .. -1199, text by NLUSB_GetErrorText, which also names the
 * driver codes 0xE0000001 .. 0xE8001000 taken as int). Device handles are
 * positive and carry bit 0x10000000.
 *
 * Re-enumeration: a reader that resets leaves the bus and comes back under
 * the same id. Meanwhile NLUSB_IsDevicePresent gives 0 and transfers fail
 * with "device not present"; once it is back, an open handle works again
 * (the next transfer reconnects), and NLUSB_OpenDevice after a close gives a
 * new handle.
 *
 * Device parameters (names in any case):
 *   "Device-ID"        the id as eight hexadecimal digits (read only)
 *   "DeviceName"       the device's name (read only)
 *   "PCSC-Name"        the device's PC/SC name, possibly empty (read only)
 *   "Timeout"          reply wait of Transceive and Receive in ms, 0..600000
 *                      (default 3000)
 *   "ExclusiveAccess"  handle 0 only: library-wide "0"/"1", kept; the
 *                      virtual bus does not share devices between processes
 * Scan-list entries: "Device-ID", "DeviceName", "PCSC-Name".
 * The one interface of a device is "VEXA-RCI2".
 */
#ifndef PLATFORM_NLUSB_H
#define PLATFORM_NLUSB_H

/* The code of a transfer that received nothing within "Timeout". */
#define NLUSB_ERR_TIMEOUT (-1114)

#ifdef __cplusplus
extern "C" {
#endif

/* Scan modes: a non-empty combination of these bits (0x0F a full scan, 3
 * before an open, 0x20000 after a close); every scan rebuilds the list. */
#define NLUSB_SCAN_ALL 0x0F
#define NLUSB_SCAN_AFTER_CLOSE 0x20000

/* Events of NLUSB_AddEventHandler. */
#define NLUSB_EVENT_ARRIVAL 1
#define NLUSB_EVENT_REMOVAL 2

/* Called when a scan finds a device that came (NLUSB_EVENT_ARRIVAL) or went
 * (NLUSB_EVENT_REMOVAL) since the registration or the scan before, on the
 * thread of that scan. deviceHandle is the open handle of the device or 0;
 * message is the registration's message number. */
typedef void (*NLUSB_EVENT_CALLBACK)(int event, unsigned int message, unsigned long deviceId, int deviceHandle);
typedef struct NLUSB_EVENT_INIT {
    unsigned int event;   /* NLUSB_EVENT_ARRIVAL or NLUSB_EVENT_REMOVAL */
    unsigned int message; /* handed to the callback */
    unsigned int flags;   /* kept */
    unsigned int reserved;
    NLUSB_EVENT_CALLBACK callback;
} NLUSB_EVENT_INIT;

int NLUSB_GetDLLVersion(char* version);
/* Version text of the virtual bus. */
int NLUSB_GetDrvVersion(char* version);
int NLUSB_GetErrorText(int errorCode, char* text);
int NLUSB_GetLastError(int deviceHandle, int* errorCode, char* text);
/* Rebuilds the scan list: 0 or a negative code. reserved must be 0. */
int NLUSB_Scan(int mode, int reserved);
/* Scans and opens deviceId (0: the first device found): the handle. */
int NLUSB_ScanAndOpen(int mode, unsigned long deviceId);
int NLUSB_GetScanListPara(int index, const char* name, char* value);
/* The number of devices of the last scan. */
int NLUSB_GetScanListSize(void);
int NLUSB_ClearScanList(void);
/* deviceHandle must be 0. */
int NLUSB_AddEventHandler(int deviceHandle, NLUSB_EVENT_INIT* init);
/* Removes registrations with the same event and callback. */
int NLUSB_DelEventHandler(int deviceHandle, NLUSB_EVENT_INIT* init);
/* The new handle; a device that is open already is refused
 * (NLUSB_GetDeviceHnd finds its handle), an absent one too. */
int NLUSB_OpenDevice(unsigned long deviceId);
int NLUSB_CloseDevice(int deviceHandle);
/* Not 0 while the device of the handle is on the bus; 0 when it is away and
 * for an unknown handle (whose code is then the last error). */
int NLUSB_IsDevicePresent(int deviceHandle);
/* The next open device handle after previous (0 starts), 0 at the end. */
int NLUSB_GetDeviceList(int previous);
int NLUSB_GetDevicePara(int deviceHandle, const char* name, char* value);
int NLUSB_SetDevicePara(int deviceHandle, const char* name, const char* value);
/* The handle of device deviceId when it is open, else a negative code. */
int NLUSB_GetDeviceHnd(unsigned long deviceId);
/* interfaceName "VEXA-RCI2"; reserved 0. As NLCOM_Transceive. */
int NLUSB_Transceive(int deviceHandle, const char* interfaceName, int reserved, const unsigned char* send,
                     int sendLength, unsigned char* receive, int receiveSize);
int NLUSB_Transmit(int deviceHandle, const char* interfaceName, const unsigned char* data, int length);
int NLUSB_Receive(int deviceHandle, const char* interfaceName, unsigned char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif
