// The reader object that owns its connection: it opens a serial port, a USB
// device or a TCP/IP socket through the port libraries (bound at run time by
// NLDM_Base), hands the port handle to its host-protocol reader handle, reads
// and writes port parameters, closes the port again (unless another reader
// handle of the host-protocol library still uses it) and reads the reader
// information.
//
// The program holds one module for its whole life. Its host-protocol reader
// handle is made by the constructor (protocol logging "LOGPROT" on) and lives
// until the destructor; reconnections reuse it.
//
// Every operation records its result as NLDM_ARLReader does (a status byte as
// last status, a negative code as last error) and returns it, except where
// said below.
#pragma once

#include "datamodel/nldm_xml_reader_profile_file.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_port.h"

// How a notification handler calls back: with the user data, the status
// and the command byte (1), also with the remote address and port (2), or
// with the status and the command byte alone (101). Any other kind, or no
// callback, calls nothing.
enum : int {
    NLDM_ASYNC_CB_USER = 1,
    NLDM_ASYNC_CB_USER_REMOTE = 2,
    NLDM_ASYNC_CB_PLAIN = 101,
};
using NLDM_AsyncCallbackUser = void (*)(void* userData, int status, unsigned char cmd);
using NLDM_AsyncCallbackUserRemote = void (*)(void* userData, int status, unsigned char cmd, const char* remoteAddress,
                                              int remotePort);
using NLDM_AsyncCallbackPlain = void (*)(int status, unsigned char cmd);
// The callback as the module keeps it; called in the form of its kind.
using NLDM_AsyncCallback = void (*)();

class NLDM_ARLReaderModule : public NLDM_ARLReader {
public:
    NLDM_ARLReaderModule();
    // Switches protocol logging off and deletes the reader handle. It does
    // not close the port.
    ~NLDM_ARLReaderModule() override;

    // Serial port 1..256: takes the handle of a port that the serial library
    // has open already, else opens it; then "BAUD" 38400, "FRAME" 8E1,
    // "TIMEOUT" 3000. 0; -137 already connected; -106 a number out of range;
    // -121 a serial-library function missing; or the library's error.
    int ConnectCOMM(int portNumber);
    // A socket to host:port (1..65535). 0; -121 null host or a TCP function
    // missing; -137 already connected; -106 a port out of range; -157 a
    // socket to that host and port is open already; or the library's error.
    int ConnectTCP(const char* host, int port);
    // The USB device deviceId, or with 0 the first device that a scan finds.
    // 0; -137 already connected; -121 a USB function missing; -120 no device
    // on the bus (device id 0); or the library's error.
    int ConnectUSB(unsigned long deviceId);
    // Closes the port unless another reader handle uses the same port
    // handle; afterwards port type none and port handle 0. 0; -138 not
    // connected; -121 the close function missing (nothing changes); a
    // positive result of the TCP disconnect; or the error of the USB scan
    // that follows the close of a device.
    int DisConnect();
    // A port type other than none, or a port handle of a USB, TCP or PI port.
    // Records nothing.
    bool IsConnected();
    int GetPortType() const { return m_portType; }
    // The module's reader profile file: NLDM_DataBase::Serialize(&file, read,
    // name) saves or applies a profile with it, and it keeps the reader
    // values of the last profile read.
    NLDM_XMLReaderProfileFile& GetProfileFile() { return m_profileFile; }

    // Hands the handle to the host-protocol library and sets the port type
    // from its bits (NLDM_PortTypeOfHandle). A failure of the library is
    // recorded and returned; 0 is not recorded.
    int SetPortHnd(int portHandle) override;

    // Port parameters of the open port through the library of its kind
    // (names and values are the port libraries'). value must hold 32 bytes.
    // 0; -138 no port; -121 a function missing; -118 (text form) or -135
    // (number form) on a PI port; or the library's error.
    // "ExclusiveAccess" on USB is the library-wide setting.
    int GetPortPara(const char* name, char* value);
    int GetPortPara(const char* name, int* value);
    // Names are compared exactly. "PortPrefix" is accepted and ignored (0,
    // not recorded, text form only); "ExclusiveAccess" goes to the USB
    // library's library-wide setting whatever the port; on a serial port
    // "SetDTR" and "SetRTS" ("ON"/"OFF") are port commands (text form only).
    // 0; -138 no port; -121 a function missing; -118 a port kind without
    // parameters; or the library's error.
    int SetPortPara(const char* name, const char* value);
    int SetPortPara(const char* name, int value);

    // Identifies the connected reader and fills its information record: all
    // modes at once (mode 0xFF of 0x66), else mode 0x00 or the software
    // version (0x65), then mode by mode what the reader type offers. It also
    // settles the protocol frame of later commands. frameSupport is
    // NLDM_FRAME_STANDARD or NLDM_FRAME_ADVANCED (some reader types always
    // use the advanced frame).
    //
    // Success: the record (owned by the reader object, rewritten by the next
    // call); last status and last error 0. Null when:
    //   - the reader demands a login: last status 0x19
    //     (NLDM_STATUS_AUTH_REQUIRED); log in (0xAE) and call again;
    //   - the reader answered none of the identifying requests with data:
    //     last error -109 (NLDM_ERR_NO_DATA);
    //   - a command, a memory access or the reader type failed: that error.
    // After a null result the record holds what was decoded up to the failure.
    NLDM_ReaderInfoRecord* ReadReaderInfo(int frameSupport);

    // Notifications: data that the reader delivers on its own. Each handler
    // ignores a notification for another reader handle, records the status
    // (a negative value as last error), stores the data where the
    // synchronous command would (record tables, diagnostic record, temporary
    // memory) and then calls back. Data that end before their layout does,
    // or a store that fails, end the handler without a callback. No part of
    // this program delivers notifications; a caller that does must not run
    // other operations of the same module at the same time.
    //
    // Inventory results (0xB0) into table 2.
    virtual void OnAsyncInventory(int readerHandle, int mode, int status, const unsigned char* data, int length);
    // Data sets of the reader's data buffer (0x22) into table 1.
    virtual void OnAsyncReadBuffer(int readerHandle, int mode, int status, const unsigned char* data, int length,
                                   const char* remoteAddress, int remotePort);
    // Diagnostic data (0x6E), one mode or a list, into the diagnostic record.
    virtual void OnAsyncDiagnostic(int readerHandle, int mode, int status, const unsigned char* data, int length,
                                   const char* remoteAddress, int remotePort);
    // An input event: the input byte into record 0 of table 1 (0x22).
    virtual void OnAsyncInputEvent(int readerHandle, int mode, int status, const unsigned char* data, int length,
                                   const char* remoteAddress, int remotePort);
    // Counter values (0x77) into temporary memory.
    virtual void OnAsyncCounter(int readerHandle, int mode, int status, const unsigned char* data, int length,
                                const char* remoteAddress, int remotePort);

protected:
    // The notification state: zero from construction, so no callback is
    // made unless a derived class sets it.
    int m_asyncCallbackKind = 0;
    void* m_asyncUserData = nullptr;
    NLDM_AsyncCallback m_asyncCallback = nullptr;

private:
    // Calls back for a notification of cmd. With remote, kinds 2 and 101
    // first store the remote address and port in temporary memory; without
    // (inventory), kind 2 gets no callback.
    void NotifyCallback(int status, unsigned char cmd, const char* remoteAddress, int remotePort, bool remote);
    // A list of diagnostic records (step 3 of the diagnostic handler).
    int StoreDiagnosticList(const unsigned char* data, int length);

    // Makes the reader handle on portHandle when the module has none yet
    // ("LOGPROT" on); 0 or the library's error.
    int MakeReaderHandle(int portHandle);
    // The port handle for a parameter operation: -138 without a port (none,
    // or a handle below minHandle), or the error of reading it.
    int PortForParameter(int minHandle, int* portHandle);
    int ReadPortParameter(const char* name, char* value, int piResult);
    int WritePortParameter(const char* name, const char* value, bool textForm);
    // Each asks one reader-information mode; the result of SendProtocol.
    int AskReaderInfoMode(unsigned char mode);
    // The modes after the identification, each for the reader types it is
    // asked for. 0, a negative error, or the status 0x19 of a locked reader.
    int ReadModesOfType();

    NLDM_XMLReaderProfileFile m_profileFile;
    int m_portType = NLDM_PORT_NONE;
};
