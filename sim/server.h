// Serves one simulated reader over real transports on one thread:
//   TCP     127.0.0.1:port (or another loopback address), one client at a time (a new client replaces the
//           old); a restart closes the client and the listener for the
//           reboot time, so that connects are refused.
//   pty     the master of a pseudo-terminal; the slave path is what the host
//           opens. Raw mode; silent while restarting; optionally answers only
//           at the configured baud rate and paces its answers at it.
//   USB bus a Unix-domain socket named by the Device-ID in the bus folder,
//           removed while the reader restarts and created again afterwards.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "sim/sim_reader.h"

namespace nlsim {

// The bus folder: $NLUSB_BUS_DIR, else $XDG_RUNTIME_DIR/nlusb, else
// <temporary folder>/nlusb-<uid>.
std::string UsbBusDir();
// The socket name of a device: its Device-ID as 8 upper-case hex digits.
std::string UsbDeviceName(std::uint32_t deviceId);

class SimServer {
public:
    explicit SimServer(SimReader& reader);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Each opens its transport; call before Start. false with a reason.
    // port 0: an ephemeral port; address: dotted IPv4.
    bool OpenTcp(std::uint16_t port, std::string* error, const std::string& address = "127.0.0.1");
    bool OpenPty(std::string* error);
    bool OpenUsb(const std::string& busDir, std::string* error);  // "" = UsbBusDir()

    std::uint16_t TcpPort() const { return tcpPort_; }
    const std::string& PtyPath() const { return ptyPath_; }
    const std::string& UsbPath() const { return usbPath_; }

    void Start();
    // Stops the thread, closes every socket and removes the bus entry.
    void Stop();

private:
    struct Impl;
    void Run();

    SimReader& reader_;
    std::unique_ptr<Impl> impl_;
    std::uint16_t tcpPort_ = 0;
    std::string ptyPath_;
    std::string usbPath_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace nlsim
