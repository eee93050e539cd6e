/* Serial-port library nlcom (libnlcom.so).
 *
 * Ports are numbered 1..256. Port n is the device named by the environment
 * variable NLCOM_PORT_<n> (e.g. NLCOM_PORT_3=/dev/ttyUSB0), else
 * /dev/ttyS<n-1>; a peer attached through the in-process seam
 * (platform/nlport/port_seam.h) takes precedence over both.
 *
 * Every function returns int; a negative result is an error of this
 * library (-1000 .. -1099, text by NLCOM_GetErrorText). Port handles are
 * positive and below 0x10000000.
 *
 * Port parameters (names in any case; values as decimal or plain text):
 *   "Baud"          921600, 460800, 230400, 115200, 57600, 38400, 19200,
 *                   9600, 4800 (default 38400)
 *   "Frame"         "8N1", "8E1", "8O1" (default "8E1")
 *   "Timeout"       reply wait of Transceive and Receive in ms, 0..600000
 *                   (default 3000)
 *   "PortNr"        the port number (read only)
 *   "UseVEXA"       "1" (default): the port carries host-protocol frames,
 *                   which the host-protocol library reads frame by frame;
 *                   "0": raw traffic of the caller. The functions of this
 *                   library read the same way in both: a reply ends when the
 *                   line has been quiet for a short gap.
 *   "LogFile"       "1" appends a log of the port to
 *                   "NLCOM_LogFile_V<version>_COM<n>.txt" in the current
 *                   directory, "0" closes it
 *   "LogLevel"      0: events and errors; 1: also every transfer's size;
 *                   2 and above: also the bytes in hexadecimal
 *   "TxTimeControl", "TxDelayTime"  accepted and kept (0/1, ms); they change
 *                   nothing on this platform
 * Settings take effect at once. Texts handed back fit 32 bytes.
 *
 * Port commands (NLCOM_DoPortCmd): "SetDTR", "SetRTS" with "ON" or "OFF".
 * A device without modem lines (a pty) accepts and ignores them.
 *
 * A pty carries bytes without parity: on a pty slave the frame is kept and
 * read back but not handed to the line, so a program on the master side
 * sees the baud rate (tcgetattr) but not the frame. An in-process peer is
 * told both.
 */
#ifndef PLATFORM_NLCOM_H
#define PLATFORM_NLCOM_H

/* The code of a transfer that received nothing within "Timeout". */
#define NLCOM_ERR_TIMEOUT (-1014)
/* The code of opening a port that another program (or another run) holds. */
#define NLCOM_ERR_PORT_IN_USE (-1029)

#ifdef __cplusplus
extern "C" {
#endif

/* Event registration. This library reports no events on this platform;
 * registrations are checked and kept. */
typedef void (*NLCOM_EVENT_CALLBACK)(int event, int portHandle);
typedef struct NLCOM_EVENT_INIT {
    unsigned int event;
    unsigned int message;
    unsigned int flags;
    unsigned int reserved;
    NLCOM_EVENT_CALLBACK callback;
} NLCOM_EVENT_INIT;

int NLCOM_GetDLLVersion(char* version);
int NLCOM_GetErrorText(int errorCode, char* text);
/* Code (and text, when text is not null) of the last failure of a port, or
 * of the library for handle 0. */
int NLCOM_GetLastError(int portHandle, int* errorCode, char* text);
/* 0 when port portNumber (1..256) exists: open here, attached in process,
 * its device opens as a serial line, or another program holds it. */
int NLCOM_DetectPort(int portNumber);
int NLCOM_AddEventHandler(int portHandle, NLCOM_EVENT_INIT* init);
int NLCOM_DelEventHandler(int portHandle, NLCOM_EVENT_INIT* init);
/* portNumber: "1".."256". The new handle; a port that is open already is
 * refused (NLCOM_GetPortHnd finds its handle). The port is this handle's
 * alone until it is closed: it is locked (flock, which binds root too) and
 * put in exclusive mode (TIOCEXCL). An open while another process holds
 * the lock, or while another program has put the line in exclusive mode
 * (root's open too), is refused with NLCOM_ERR_PORT_IN_USE before anything
 * is set or sent on the line. */
int NLCOM_OpenPort(const char* portNumber);
int NLCOM_ClosePort(int portHandle);
/* The next open port handle after previous (0 starts), 0 at the end. */
int NLCOM_GetPortList(int previous);
int NLCOM_GetPortPara(int portHandle, const char* name, char* value);
int NLCOM_SetPortPara(int portHandle, const char* name, const char* value);
int NLCOM_DoPortCmd(int portHandle, const char* command, const char* value);
/* The handle of port portNumber when it is open, else a negative code. */
int NLCOM_GetPortHnd(const char* portNumber);
/* Drops unread input, sends, then receives the reply: the number of bytes
 * received, or a negative code (also when nothing came within "Timeout"). */
int NLCOM_Transceive(int portHandle, const unsigned char* send, int sendLength, unsigned char* receive,
                     int receiveSize);
/* The number of bytes sent, or a negative code. */
int NLCOM_Transmit(int portHandle, const unsigned char* data, int length);
/* Waits up to "Timeout" for bytes and takes them until the line is quiet:
 * the number of bytes, or a negative code when none came. */
int NLCOM_Receive(int portHandle, unsigned char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif
