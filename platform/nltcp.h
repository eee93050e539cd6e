/* TCP/IP library nltcp (libnltcp.so).
 *
 * Blocking-style sockets with a connect timeout, TCP_NODELAY and a receive
 * timeout. A peer attached through the in-process seam
 * (platform/nlport/port_seam.h) for the same host text and port takes
 * precedence over the network.
 *
 * Every function returns int; a negative result is an error of this
 * library (-1200 .. -1299, text by NLTCP_GetErrorText). Socket handles are
 * positive and carry bit 0x20000000.
 *
 * Socket parameters (names in any case):
 *   "HostAdr"  the host as given to NLTCP_Connect (read only)
 *   "PortNr"   the port (read only)
 *   "Timeout"  reply wait of Transceive and Receive in ms, 0..600000
 *              (default 3000)
 */
#ifndef PLATFORM_NLTCP_H
#define PLATFORM_NLTCP_H

#ifdef __cplusplus
extern "C" {
#endif

/* Event registration. This library reports no events on this platform;
 * registrations are checked and kept. */
typedef void (*NLTCP_EVENT_CALLBACK)(int event, int socketHandle);
typedef struct NLTCP_EVENT_INIT {
    unsigned int event;
    unsigned int message;
    unsigned int flags;
    unsigned int reserved;
    NLTCP_EVENT_CALLBACK callback;
} NLTCP_EVENT_INIT;

int NLTCP_GetDLLVersion(char* version);
int NLTCP_GetErrorText(int errorCode, char* text);
int NLTCP_GetLastError(int socketHandle, int* errorCode, char* text);
int NLTCP_AddEventHandler(int socketHandle, NLTCP_EVENT_INIT* init);
int NLTCP_DelEventHandler(int socketHandle, NLTCP_EVENT_INIT* init);
/* 0 when something accepts a connection at hostAddress:port (the test
 * connection is closed again). */
int NLTCP_Detect(const char* hostAddress, int port);
/* hostAddress: a numeric IPv4 or IPv6 address; a host name is never looked
 * up (a lookup could wait beyond the connect timeout), it is refused at once.
 * port 1..65535. The new socket handle, or a negative code after at most
 * the connect timeout (a refused connection fails at once). */
int NLTCP_Connect(const char* hostAddress, int port);
/* 0, or a negative code for an unknown handle. */
int NLTCP_DisConnect(int socketHandle);
/* The next open socket handle after previous (0 starts), 0 at the end. */
int NLTCP_GetSocketList(int previous);
int NLTCP_GetSocketPara(int socketHandle, const char* name, char* value);
int NLTCP_SetSocketPara(int socketHandle, const char* name, const char* value);
/* The handle of an open socket to hostAddress:port, else a negative code. */
int NLTCP_GetSocketHnd(const char* hostAddress, int port);
/* 1 while connected, 0 once the peer has closed, negative for an unknown
 * handle. */
int NLTCP_GetSocketState(int socketHandle);
int NLTCP_Transceive(int socketHandle, const unsigned char* send, int sendLength, unsigned char* receive,
                     int receiveSize);
int NLTCP_Transmit(int socketHandle, const unsigned char* data, int length);
int NLTCP_Receive(int socketHandle, unsigned char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif
