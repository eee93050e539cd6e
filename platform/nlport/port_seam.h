// The in-process seam of the port libraries: a simulated peer behind a
// serial port number, a TCP/IP host and port, or a USB device id.
//
// A test or the reader simulator attaches a Peer; from then on the port
// libraries' open, connect, scan, transceive, transmit and receive for that
// address reach the peer instead of a device, in the same process and on the
// process clock (platform/os/clock.h). Attachments take precedence over real
// devices: serial port numbers over NLCOM_PORT_<n> and /dev/ttyS<n-1>, TCP
// host and port over the network, USB device ids over the sockets of the
// virtual USB bus folder.
//
// How it runs
//   * Every host connection (an opened serial port, a TCP connection, an
//     opened USB device) gets its own PeerLink. The peer is called on the
//     thread doing the port I/O, with no library lock held, so it may answer
//     at once from OnHostBytes by link.Send().
//   * Bytes for the host carry a time: link.Send(data, n, delayMs) makes them
//     readable delayMs after now on the process clock.
//   * A host read with nothing readable: bytes due within the read's timeout
//     are waited for (the clock moves to their time); otherwise the peer gets
//     OnHostWaits(link, deadline) once to queue what it would say on its own
//     by then (a prompt, a periodic 'C'); still nothing: the read waits its
//     whole timeout and reports it. On the virtual clock these waits take no
//     real time: a read on a silent port returns its timeout at once and
//     time has advanced by it. On the real clock they are real waits, and
//     bytes sent from another thread wake the reader.
//   * On the virtual clock a peer must answer from its callbacks (or the
//     test queues bytes before the read): nothing waits for other threads.
//   * The host holds its port while the peer is called: a peer must not
//     call the port libraries for that same port from its callbacks.
//
// Coming and going
//   * Peer::Available() false (a rebooting reader) or Attachment::
//     SetPresent(false) (unplugged): a USB device leaves the scan list, cannot
//     be opened, IsDevicePresent gives 0 and transfers on an open handle fail
//     with "device not present"; a TCP connect is refused. A serial port
//     stays (it belongs to the host); the peer just stays silent.
//   * link.Hangup(): the peer ends that host connection: TCP reads and writes
//     fail as closed by the peer; a serial port reads as a lost device. An
//     open USB handle stays valid: once the device is available again the
//     next transfer on it opens a fresh link (OnOpen again) and works - the
//     re-enumeration after a reader reset. A reset is therefore Hangup() plus
//     Available() false for the reboot time.
//   * Destroying the Attachment detaches the peer and hangs up its links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace nlport {

// Line settings of a serial port as the host set them.
struct LineSettings {
    int baud = 0;       // 4800 .. 921600
    std::string frame;  // "8N1", "8E1" or "8O1"
    bool dtr = false;
    bool rts = false;
};

// One host connection, as the peer sees it. Thread-safe.
class PeerLink {
public:
    virtual ~PeerLink() = default;
    // Queues bytes for the host, readable delayMs after now.
    virtual void Send(const std::uint8_t* data, std::size_t length, std::uint64_t delayMs = 0) = 0;
    // Ends this host connection (see "Coming and going").
    virtual void Hangup() = 0;
    // True once hung up or closed by the host.
    virtual bool Ended() const = 0;
};

class Peer {
public:
    virtual ~Peer() = default;
    // The host opened the port, connected, or opened the USB device (also
    // after a re-enumeration).
    virtual void OnOpen(PeerLink& /*link*/) {}
    // The host closed the port, socket or device handle.
    virtual void OnClose(PeerLink& /*link*/) {}
    // Bytes the host sent.
    virtual void OnHostBytes(PeerLink& link, const std::uint8_t* data, std::size_t length) = 0;
    // The host is about to wait until untilMs (process clock) with nothing
    // readable and nothing due.
    virtual void OnHostWaits(PeerLink& /*link*/, std::uint64_t /*untilMs*/) {}
    // Serial only: the settings at open and after every change of baud,
    // frame, DTR or RTS (a reader model stays silent while they differ
    // from its own).
    virtual void OnLineSettings(PeerLink& /*link*/, const LineSettings& /*settings*/) {}
    // Whether the device can be reached now; asked on every open, connect,
    // scan, presence query and USB transfer.
    virtual bool Available() { return true; }
};

class Endpoint;

// A peer attached at one address; detaches when destroyed.
class Attachment {
public:
    explicit Attachment(std::shared_ptr<Endpoint> endpoint);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // Plugs the device in or out (USB), accepts or refuses connections
    // (TCP). Going away hangs up every link.
    void SetPresent(bool present);
    // Hangs up every link of this attachment.
    void HangupAll();

private:
    std::shared_ptr<Endpoint> endpoint_;
};

// Attaches peer behind serial port number 1..256. Null when the number is
// out of range or already taken.
std::unique_ptr<Attachment> AttachSerial(int portNumber, std::shared_ptr<Peer> peer);
// Attaches peer behind host:port. The host text is matched exactly as the
// caller of NLTCP_Connect writes it ("127.0.0.1" and "localhost" differ).
std::unique_ptr<Attachment> AttachTcp(const std::string& host, int port, std::shared_ptr<Peer> peer);
// Attaches peer as USB device deviceId (not 0), listed with deviceName and
// answering "PCSC-Name" with pcscName.
std::unique_ptr<Attachment> AttachUsb(std::uint32_t deviceId, std::shared_ptr<Peer> peer,
                                      const std::string& deviceName = "USB Reader", const std::string& pcscName = "");

// The virtual USB bus folder: $NLUSB_BUS_DIR when set, else
// $XDG_RUNTIME_DIR/nlusb, else $TMPDIR (or /tmp) /nlusb-<uid>.
// A device is a Unix-domain stream socket in it named by UsbSocketName; an
// optional text file UsbSocketName + ".info" beside it holds lines
// "DeviceName=..." and "PCSC-Name=...". The folder must belong to the user
// and must not be writable by group or others; a device socket must be
// served by a process of the same user.
std::string UsbBusDirectory();
// "0000ABCD" for device id 0xABCD: eight upper-case hexadecimal digits.
std::string UsbSocketName(std::uint32_t deviceId);

}  // namespace nlport
