// Replies of any content to the host-protocol library's commands: whatever a
// reader sends back, every function returns a result and writes only within
// the buffers its interface promises to fill.
//
// Input: byte 0 picks the function, byte 1 how the rest is answered: even
// values wrap it as a sound reply frame of the request's command, with byte
// 2 as status and the rest as data; odd values send the rest as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nlarl.h"
#include "platform/nlcom.h"
#include "platform/nlport/port_seam.h"
#include "platform/os/clock.h"
#include "platform/proto/frame.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The reader is attached at this port number, and Setup opens it by the name "77", so the two
// values must agree.
constexpr int kPortNumber = 77;

// One input's reply to every request. The entry point fills it before each Run, and FuzzedReader
// reads it while the library waits for replies.
struct Answer {
    bool wrap = false;
    std::uint8_t status = 0;
    Bytes bytes;
};

Answer g_answer;

class FuzzedReader : public nlport::Peer {
public:
    // Every request gets the same answer. If wrap is set and the host bytes parse as a request
    // frame, the answer becomes the data of a reply frame that carries the request's kind, bus
    // address and command together with the chosen status. If the bytes do not parse, or wrap is
    // off, the answer goes out raw.
    void OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) override {
        Bytes reply = g_answer.bytes;
        nlproto::FrameView request;
        if (g_answer.wrap &&
            nlproto::ParseFrame({data, length}, nlproto::Direction::kRequest, request) == nlproto::FrameError::kNone)
            reply = nlproto::BuildReply(request.kind, request.busAddress, request.command, g_answer.status, reply);
        // An empty answer sends nothing, so the library is left to its own timeout.
        if (!reply.empty()) link.Send(reply.data(), reply.size());
    }
};

struct Setup {
    // The virtual clock is installed before anything can wait on time, and the peer is attached
    // before the port is opened, so that the open reaches it. The reader handle is made last, on
    // that port.
    Setup() {
        nlos::InstallClock(&clock);
        attachment = nlport::AttachSerial(kPortNumber, std::make_shared<FuzzedReader>());
        port = NLCOM_OpenPort("77");
        NLCOM_SetPortPara(port, "Timeout", "20");
        handle = NLARL_NewReader(port);
    }
    nlos::VirtualClock clock;
    std::unique_ptr<nlport::Attachment> attachment;
    int port = 0;
    int handle = 0;
};

// Buffers of exactly the promised size, so that the sanitizer sees any
// byte beyond.
Bytes Buffer(std::size_t size) { return Bytes(size, 0); }

// pick % 16 chooses the function: cases 0 to 14 are named, and 15 falls to GetSysTimer. Bit 0x10
// also sets the mode of case 4; for example, pick 0x94 gives 0x94 % 16 = 4 and, since 0x94 & 0x10
// is set, mode 1.
void Run(int h, std::uint8_t pick) {
    int length = 0;
    int count = 0;
    switch (pick % 16) {
    case 0: {
        auto b = Buffer(16);
        NLARL_0x65_SoftVersion(h, 255, b.data(), 0);
        break;
    }
    case 1: {
        auto b = Buffer(30);
        NLARL_0x66_ReaderInfo(h, 255, 0x09, b.data(), 0);
        break;
    }
    case 2: {
        // Mode 0xFF gets 1 + 31 × 255 = 7906 bytes.
        auto b = Buffer(1 + 31 * 255);
        NLARL_0x66_ReaderInfo(h, 255, 0xFF, b.data(), 0);
        break;
    }
    case 3: {
        auto b = Buffer(30);
        b[0] = 1;
        NLARL_0x6E_RdDiag(h, 255, 0x21, b.data());
        break;
    }
    case 4: {
        std::vector<int> words(516);
        NLARL_0x68_ChannelAnalyze(h, 255, pick & 0x10 ? 1 : 4, 0, 0, 0, 0, words.data());
        break;
    }
    case 5: {
        auto tr = Buffer(1), n = Buffer(1), sets = Buffer(65535);
        NLARL_0x21_ReadBuffer(h, 255, 1, tr.data(), n.data(), sets.data(), 0);
        break;
    }
    case 6: {
        auto tr = Buffer(2), sets = Buffer(65535);
        NLARL_0x22_ReadBuffer(h, 255, 1, tr.data(), &count, sets.data(), 0);
        break;
    }
    case 7: {
        auto n = Buffer(1), size = Buffer(1), records = Buffer(65535);
        NLARL_0x8A_ReadConfiguration(h, 255, 2, 0, 1, 0, 1, n.data(), size.data(), records.data());
        break;
    }
    case 8: {
        auto b = Buffer(14);
        NLARL_0x80_ReadConfBlock(h, 255, 0, b.data(), 0);
        break;
    }
    case 9: {
        auto b = Buffer(5);
        NLARL_0x76_CheckAntennas(h, 255, 0, b.data(), &length);
        break;
    }
    case 10: {
        auto date = Buffer(7);
        unsigned short year = 0;
        NLARL_0x88_GetSystemDate(h, 255, date.data(), &year);
        break;
    }
    case 11: {
        const Bytes request = {0x01, 0x00};
        auto b = Buffer(65535);
        NLARL_0xB0_ISOCmd(h, 255, request.data(), 2, b.data(), &length, 0);
        break;
    }
    case 12: {
        const Bytes frame = {0x02, 0x00, 0x0C, 0xFF, 0x0F, 0x02, 0x01, 0x00, 0x00, 0x00};
        auto b = Buffer(256);
        NLARL_SendTransparent(h, frame.data(), 10, b.data(), 256, 1, 0);
        break;
    }
    case 13: {
        const Bytes inner = nlproto::BuildRequest(nlproto::FrameKind::kAdvanced, 0x21, 0x66, Bytes{0x00});
        auto b = Buffer(128);
        // length goes in as the capacity of b and comes back as the reply length.
        length = 128;
        if (NLARL_0x9F_Piggyback_Command(h, 255, 0, 0x0D, 2, inner.data(), static_cast<int>(inner.size()), b.data(),
                                         &length) == 0 &&
            length > 0) {
            unsigned char command = 0, status = 0;
            // The split gets length − 6 bytes (a reply of 10 gives 4). reserve(1) makes data()
            // point at storage even when that size is 0.
            auto data = Buffer(length > 6 ? static_cast<std::size_t>(length - 6) : 0);
            data.reserve(1);
            NLARL_SplitRecProtocol(h, b.data(), length, &command, &status, data.data(), &count, 0);
        }
        break;
    }
    case 14: {
        const Bytes key(32, 0x5A);
        NLARL_0xAE_ReaderAuthent(h, 255, 0, 2, 32, key.data(), 0);
        break;
    }
    default: {
        auto b = Buffer(4);
        NLARL_0x86_GetSysTimer(h, 255, b.data(), 0);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup* setup = new Setup();  // lives for the process: the clock stays installed
    // Byte 0 and byte 1 are both needed.
    if (size < 2) return 0;
    // For example, input 85 02 00 AA BB gives wrap (02 is even), status 00, answer AA BB, ADVANCED
    // (0x80 set) and function 0x85 % 16 = 5.
    g_answer.wrap = (data[1] & 1) == 0;
    g_answer.status = size > 2 ? data[2] : 0;
    // min keeps start within size: a two-byte input with wrap starts at 2 and yields an empty
    // answer.
    const std::size_t start = std::min<std::size_t>(size, g_answer.wrap ? 3 : 2);
    g_answer.bytes.assign(data + start, data + size);
    // Frame support is set for each input because the handle outlives inputs.
    NLARL_SetReaderPara(setup->handle, "FRAMESUPPORT", data[0] & 0x80 ? "ADVANCED" : "STANDARD");
    Run(setup->handle, data[0]);
    return 0;
}
