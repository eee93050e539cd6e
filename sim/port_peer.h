// The simulated reader behind the port libraries' in-process seam
// (platform/nlport/port_seam.h): a host that opens serial port N, connects
// to host:port or opens the USB device with the reader's Device-ID through
// nlcom, nltcp or nlusb talks to the reader in the same process, on the
// process clock.
//
// A restart looks as it does on the real transports: TCP connects are
// refused and the connection is closed after the reply that caused it, the
// USB device is off the bus (an open handle works again once it is back), a
// serial port stays silent. The reader must outlive the attachment.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/nlport/port_seam.h"
#include "sim/sim_reader.h"

namespace nlsim {

class ReaderPeer : public nlport::Peer {
public:
    ReaderPeer(SimReader& reader, PortKind kind) : reader_(reader), kind_(kind) {}

    void OnOpen(nlport::PeerLink& link) override;
    void OnClose(nlport::PeerLink& link) override;
    void OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) override;
    void OnLineSettings(nlport::PeerLink& link, const nlport::LineSettings& settings) override;
    // A bootloader terminal says what it would by then (its banner, 'C').
    void OnHostWaits(nlport::PeerLink& link, std::uint64_t untilMs) override;
    bool Available() override;

private:
    struct LinkState {
        std::unique_ptr<Session> session;
        std::uint64_t epoch = 0;
        std::uint32_t baud = 0;
        std::uint64_t lineFreeAtMs = 0;
    };
    LinkState& StateOf(nlport::PeerLink& link);  // mutex_ held

    SimReader& reader_;
    PortKind kind_;
    std::mutex mutex_;
    std::map<nlport::PeerLink*, LinkState> links_;
};

// Puts the reader behind serial port number 1..256, host:port, or the USB
// device id of its Device-ID. Null when the address is taken or invalid.
std::unique_ptr<nlport::Attachment> AttachSerial(SimReader& reader, int portNumber);
std::unique_ptr<nlport::Attachment> AttachTcp(SimReader& reader, const std::string& host, int port);
std::unique_ptr<nlport::Attachment> AttachUsb(SimReader& reader, const std::string& deviceName = "USB Reader");

// Time a number of bytes takes on a serial line, 10 bits a byte.
std::uint64_t SerialWireMs(std::size_t bytes, std::uint32_t baud);

}  // namespace nlsim
