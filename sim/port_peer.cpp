/*
 * Connects the simulated reader to the port libraries' in-process seam. One ReaderPeer serves one
 * port kind and keeps state for each open link: its own Session, the reader's restart epoch when
 * the link began, the host's baud and when the simulated serial line is next free. Host bytes pass
 * through the link's session, and the replies go back through the link with their delays,
 * optionally paced at the serial baud. mutex_ guards the link map. OnOpen and OnClose call the
 * reader only after releasing it. A link older than a restart is hung up.
 */
#include "sim/port_peer.h"

#include <algorithm>

#include "platform/os/clock.h"

namespace nlsim {

namespace {

// Ten bit times for each byte, as with one start and one stop bit around eight data bits.
constexpr std::uint64_t kBitsPerByte = 10;
// The port library asks whether the device is there before it reads a reply;
// the reply of the command that restarts the reader is still read.
constexpr std::uint64_t kUsbLeaveAfterMs = 5;

}  // namespace

// Rounds up to whole milliseconds: 5 bytes at 9600 baud give (50000 + 9599) / 9600 = 6 ms. A baud
// of 0 means no pacing and gives 0.
std::uint64_t SerialWireMs(std::size_t bytes, std::uint32_t baud) {
    return baud == 0 ? 0 : (std::uint64_t(bytes) * kBitsPerByte * 1000 + baud - 1) / baud;
}

// Creates state the first time a link is seen: a fresh session and the current epoch. The caller
// holds mutex_.
ReaderPeer::LinkState& ReaderPeer::StateOf(nlport::PeerLink& link) {
    auto it = links_.find(&link);
    if (it == links_.end()) {
        LinkState s;
        s.session = std::make_unique<Session>(reader_, kind_, true);
        s.epoch = reader_.Epoch(kind_);
        it = links_.emplace(&link, std::move(s)).first;
    }
    return it->second;
}

void ReaderPeer::OnOpen(nlport::PeerLink& link) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Erasing first gives a reused link pointer a fresh session and epoch instead of the state
        // of an earlier connection.
        links_.erase(&link);
        StateOf(link);
    }
    reader_.NoteConnection(kind_, true);
}

void ReaderPeer::OnClose(nlport::PeerLink& link) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        links_.erase(&link);
    }
    reader_.NoteConnection(kind_, false);
    reader_.OnDisconnect(kind_);
}

void ReaderPeer::OnLineSettings(nlport::PeerLink& link, const nlport::LineSettings& settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded for the speed check in OnHostBytes; 0 means the host has not set a baud yet.
    StateOf(link).baud = static_cast<std::uint32_t>(settings.baud);
}

void ReaderPeer::OnHostWaits(nlport::PeerLink& link, std::uint64_t untilMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Reply& r : reader_.TerminalOutput(kind_, untilMs, true))
        link.Send(r.bytes.data(), r.bytes.size(), r.delayMs);
}

bool ReaderPeer::Available() {
    switch (kind_) {
        case PortKind::Tcp: return reader_.TcpAccepting();
        // A serial port is always there: a restarting reader is silent on it rather than absent.
        case PortKind::Usb: return reader_.UsbPresent(kUsbLeaveAfterMs);
        case PortKind::Serial: return true;
    }
    return true;
}

void ReaderPeer::OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) {
    std::lock_guard<std::mutex> lock(mutex_);
    LinkState& state = StateOf(link);
    // A connection from before a restart is over (a serial port only where
    // the port goes with the reader).
    const bool restarts = kind_ != PortKind::Serial || SerialRestartsWithReader(reader_.Config().type);
    // A link opened before the last restart is hung up without its bytes reaching the reader.
    if (restarts && reader_.Epoch(kind_) != state.epoch) {
        link.Hangup();
        return;
    }
    const ReaderConfig cfg = reader_.Config();
    std::uint32_t paceBaud = 0;
    if (kind_ == PortKind::Serial) {
        const std::uint32_t baud = reader_.SerialBaud();
        // Bytes sent at a baud other than the one the reader requires are dropped without a reply;
        // a 0 on either side skips this check.
        if (baud != 0 && state.baud != 0 && state.baud != baud) return;  // noise at that speed
        if (cfg.paceSerial) {
            paceBaud = baud ? baud : state.baud;
            // Incoming bytes occupy the line as well: it is busy until they have arrived, counted
            // from now or from the end of earlier traffic, whichever is later.
            state.lineFreeAtMs = std::max(state.lineFreeAtMs, nlos::MonotonicMs()) + SerialWireMs(length, paceBaud);
        }
    }
    for (Reply& r : state.session->Receive(data, length)) {
        // A reply asking to disconnect ends the link, and any replies after it are not sent.
        if (r.disconnect) {
            link.Hangup();
            return;
        }
        std::uint64_t delay = r.delayMs;
        if (paceBaud != 0) {
            const std::uint64_t now = nlos::MonotonicMs();
            // A reply starts after its own delay and once the line is free, then takes its wire
            // time. For example, with now 1000, delay 0, line free at 1006 and 10 bytes at 9600
            // baud (11 ms), the reply is due at 1017 and sent with a delay of 17.
            const std::uint64_t due =
                std::max(now + delay, state.lineFreeAtMs) + SerialWireMs(r.bytes.size(), paceBaud);
            state.lineFreeAtMs = due;
            delay = due - now;
        }
        link.Send(r.bytes.data(), r.bytes.size(), delay);
    }
    // The answer went out; a restart it caused ends the connection.
    if (restarts && reader_.Epoch(kind_) != state.epoch) link.Hangup();
}

std::unique_ptr<nlport::Attachment> AttachSerial(SimReader& reader, int portNumber) {
    return nlport::AttachSerial(portNumber, std::make_shared<ReaderPeer>(reader, PortKind::Serial));
}

std::unique_ptr<nlport::Attachment> AttachTcp(SimReader& reader, const std::string& host, int port) {
    return nlport::AttachTcp(host, port, std::make_shared<ReaderPeer>(reader, PortKind::Tcp));
}

std::unique_ptr<nlport::Attachment> AttachUsb(SimReader& reader, const std::string& deviceName) {
    // The USB device is found by the reader's configured Device-ID, read when attaching.
    return nlport::AttachUsb(reader.Config().deviceId, std::make_shared<ReaderPeer>(reader, PortKind::Usb), deviceName);
}

}  // namespace nlsim
