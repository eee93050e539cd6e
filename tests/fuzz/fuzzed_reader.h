// A reader behind serial port 77, TCP/IP address kTcpHost:kTcpPort and USB
// device kUsbDeviceId of the in-process port seam (the USB bus folder left
// empty), on the virtual clock, that answers each request with the next
// piece of the fuzz input:
//
//   piece = L_hi L_lo M bytes[L]   (L = length, big-endian; M = mode byte)
//   M bit 0 clear: a sound reply frame of the request (same frame kind,
//           address and command), with the first byte as status and the
//           rest as data;
//   M bit 0 set: the bytes as they are;
//   M bit 1 set: the bytes as they are, said unasked once the host waits
//           for bytes (a terminal's banner or prompt); a piece the host
//           writes to first answers the write all the same.
//
// Once the input has run out the reader stays silent, so every loop of the
// code under test meets its timeouts and ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/nlport/port_seam.h"
#include "platform/os/clock.h"
#include "platform/proto/frame.h"

namespace fuzzreader {

using Bytes = std::vector<std::uint8_t>;

constexpr int kPortNumber = 77;
constexpr char kTcpHost[] = "fuzzed.reader";
constexpr int kTcpPort = 10001;
constexpr std::uint32_t kUsbDeviceId = 0x00F0CA77;

class Answers : public nlport::Peer {
public:
    static constexpr std::size_t kHeadSize = 3;
    static constexpr std::uint8_t kRaw = 0x01;
    static constexpr std::uint8_t kUnasked = 0x02;

    void Reset(const std::uint8_t* data, std::size_t size) {
        data_ = data;
        size_ = size;
    }

    void OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) override {
        if (size_ < kHeadSize) return;
        const bool raw = (data_[2] & kRaw) != 0;
        Bytes reply = Next();
        nlproto::FrameView request;
        if (!raw &&
            nlproto::ParseFrame({data, length}, nlproto::Direction::kRequest, request) == nlproto::FrameError::kNone) {
            const std::uint8_t status = reply.empty() ? 0 : reply.front();
            const Bytes body = reply.empty() ? Bytes{} : Bytes(reply.begin() + 1, reply.end());
            reply = nlproto::BuildReply(request.kind, request.busAddress, request.command, status, body);
        }
        if (!reply.empty()) link.Send(reply.data(), reply.size());
    }

    void OnHostWaits(nlport::PeerLink& link, std::uint64_t) override {
        if (size_ < kHeadSize || (data_[2] & kUnasked) == 0) return;
        const Bytes said = Next();
        if (!said.empty()) link.Send(said.data(), said.size());
    }

private:
    // The bytes of the next piece (size_ >= kHeadSize).
    Bytes Next() {
        const std::size_t count = std::min<std::size_t>(data_[0] << 8 | data_[1], size_ - kHeadSize);
        Bytes bytes(data_ + kHeadSize, data_ + kHeadSize + count);
        data_ += kHeadSize + count;
        size_ -= kHeadSize + count;
        return bytes;
    }

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// The virtual clock and the attached reader, for the life of the process.
struct Bench {
    Bench() : answers(std::make_shared<Answers>()) {
        nlos::InstallClock(&clock);
        // No device socket of another process joins the bus.
        ::setenv("NLUSB_BUS_DIR", "/nonexistent/fuzzed-reader-bus", 1);
        serial = nlport::AttachSerial(kPortNumber, answers);
        tcp = nlport::AttachTcp(kTcpHost, kTcpPort, answers);
        usb = nlport::AttachUsb(kUsbDeviceId, answers);
    }
    nlos::VirtualClock clock;
    std::shared_ptr<Answers> answers;
    std::unique_ptr<nlport::Attachment> serial;
    std::unique_ptr<nlport::Attachment> tcp;
    std::unique_ptr<nlport::Attachment> usb;
};

inline Bench& TheBench() {
    static Bench* bench = new Bench();  // never destroyed: the clock stays installed
    return *bench;
}

}  // namespace fuzzreader
