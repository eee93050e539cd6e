/*
 * Builds and checks the byte frames that the simulator tests exchange with a reader: advanced and
 * standard requests with a trailing CRC-16, reply parsing that throws on a malformed frame, and
 * flash-loader, pattern and CMAC payloads. SimFixture owns a SimReader under a scoped virtual
 * clock and talks to it over an in-process link. Exchange reconnects that link whenever it is
 * missing or closed, so one fixture keeps working across a reader restart. Login runs two 0xAE
 * exchanges and checks the reader's returned proof against its own AES-CMAC.
 */
#include "tests/sim/sim_support.h"

#include <stdexcept>

#include "platform/proto/crc16.h"
#include "platform/proto/login.h"

namespace simtest {

namespace {

// CRC-16 seeded with 0xFFFF over every byte so far, appended low byte first. CrcOk recomputes it
// the same way over all but the last two bytes.
void AddCrc(Bytes& f) {
    const std::uint16_t crc = nlproto::Crc16(0xFFFF, f.data(), f.size());
    f.push_back(std::uint8_t(crc & 0xFF));
    f.push_back(std::uint8_t(crc >> 8));
}

}  // namespace

Bytes Adv(std::uint8_t adr, std::uint8_t cmd, const Bytes& data) {
    // The two-byte big-endian length counts the whole frame: 5 header bytes, the data and 2 CRC
    // bytes. Empty data gives 7, written 00 07.
    const std::size_t len = data.size() + 7;
    Bytes f = {0x02, std::uint8_t(len >> 8), std::uint8_t(len & 0xFF), adr, cmd};
    f.insert(f.end(), data.begin(), data.end());
    AddCrc(f);
    return f;
}

Bytes Std(std::uint8_t adr, std::uint8_t cmd, const Bytes& data) {
    // The single length byte likewise counts itself, the 2 CRC bytes and the address and command:
    // 3 + data + 2. Data longer than 250 bytes does not fit that byte.
    Bytes f = {std::uint8_t(data.size() + 5), adr, cmd};
    f.insert(f.end(), data.begin(), data.end());
    AddCrc(f);
    return f;
}

bool CrcOk(const Bytes& frame) {
    // A frame shorter than 3 bytes cannot hold a CRC plus content, so it counts as failed.
    if (frame.size() < 3) return false;
    const std::uint16_t crc = nlproto::Crc16(0xFFFF, frame.data(), frame.size() - 2);
    return frame[frame.size() - 2] == (crc & 0xFF) && frame.back() == (crc >> 8);
}

std::uint8_t Status(const Bytes& reply) {
    // A reply is accepted only if it starts with 0x02, is at least 8 bytes long, has a matching
    // CRC and a length field equal to its size. Anything else throws, which fails the calling
    // test. The status is byte 5, after 02 LEN_H LEN_L ADR CMD.
    if (reply.size() < 8 || reply[0] != 0x02 || !CrcOk(reply) || std::size_t(reply[1] << 8 | reply[2]) != reply.size())
        throw std::runtime_error("not an advanced reply");
    return reply[5];
}

Bytes Data(const Bytes& reply) {
    // Called only for its checks, so a malformed reply throws here instead of yielding data cut at
    // the wrong place. The data lies between the status byte and the CRC.
    Status(reply);
    return Bytes(reply.begin() + 6, reply.end() - 2);
}

Bytes Fl(std::uint8_t target, std::uint8_t sub, const Bytes& rest) {
    Bytes d = {target, sub};
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

Bytes Upload(std::uint8_t target, std::uint8_t flag, std::uint16_t pn, const Bytes& package) {
    // Sub-command 0x03, then the flag and the packet number high byte first, then the package
    // bytes.
    Bytes d = {target, 0x03, flag, std::uint8_t(pn >> 8), std::uint8_t(pn & 0xFF)};
    d.insert(d.end(), package.begin(), package.end());
    return d;
}

Bytes Cmac(const Bytes& key, const Bytes& message) {
    nlproto::LoginMac mac{};
    // When the CMAC cannot be computed, the result is empty, and Login compares that empty value
    // like any other.
    if (!nlproto::AesCmac(key, message, mac)) return {};
    return Bytes(mac.begin(), mac.end());
}

Bytes Pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    // Byte i is seed + 7·i + (i >> 8), truncated to 8 bits. With seed 1 it starts 01 08 0F.
    for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t(seed + i * 7 + (i >> 8));
    return b;
}

SimFixture::SimFixture(nlsim::ReaderConfig config, nlsim::PortKind kind)
    : reader_(std::make_unique<nlsim::SimReader>(std::move(config))), kind_(kind) {
    // Connect may return null. Exchange's call to Reconnect tries again before each request.
    link_ = nlsim::InProcessLink::Connect(*reader_, kind_);
}

bool SimFixture::Reconnect() {
    // An open link is kept. Only a missing or closed one is replaced.
    if (link_ && link_->IsOpen()) return true;
    link_ = nlsim::InProcessLink::Connect(*reader_, kind_);
    return link_ != nullptr;
}

Bytes SimFixture::Exchange(const Bytes& frame, std::uint64_t timeoutMs) {
    if (!Reconnect()) return {};
    link_->Flush();
    if (!link_->Send(frame.data(), frame.size())) return {};
    Bytes out;
    std::uint8_t buf[70000];
    // Collect until a whole frame (or nothing more) arrived.
    for (;;) {
        // Only the first receive waits up to timeoutMs. Later ones use 0, so a reply arriving in
        // pieces is joined, and the loop stops as soon as nothing more is waiting.
        const int n = link_->Receive(buf, sizeof buf, out.empty() ? timeoutMs : 0);
        if (n <= 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

std::uint8_t SimFixture::Login(const Bytes& key, std::uint8_t keyType, std::uint8_t adr) {
    // First step: data 00 keyType 01. The reply data is taken as the reader's nonce.
    Bytes r1 = Exchange(Adv(adr, 0xAE, {0x00, keyType, 0x01}));
    if (Status(r1) != 0) return Status(r1);
    const Bytes nr = Data(r1);
    const Bytes nh = Pattern(16, 0x40);
    // Host proof: CMAC over 'H', the reader nonce, the host nonce, the address and the key type.
    // The host nonce is a fixed 16-byte pattern with seed 0x40.
    Bytes msg = {'H'};
    msg.insert(msg.end(), nr.begin(), nr.end());
    msg.insert(msg.end(), nh.begin(), nh.end());
    msg.push_back(adr);
    msg.push_back(keyType);
    const Bytes mac = Cmac(key, msg);
    Bytes req = {0x00, keyType, 0x02};
    req.insert(req.end(), nh.begin(), nh.end());
    req.insert(req.end(), mac.begin(), mac.end());
    Bytes r2 = Exchange(Adv(adr, 0xAE, req));
    if (Status(r2) != 0) return Status(r2);
    // Expected reader proof: CMAC over 'R', the host nonce, then the reader nonce. If the second
    // reply's data differs, Login returns 0xEE.
    Bytes ans = {'R'};
    ans.insert(ans.end(), nh.begin(), nh.end());
    ans.insert(ans.end(), nr.begin(), nr.end());
    if (Data(r2) != Cmac(key, ans)) return 0xEE;  // the reader proved nothing
    return 0;
}

}  // namespace simtest
