// Frames built by hand for the simulator tests, and a reader on an
// in-process link under a virtual clock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/os/clock.h"
#include "sim/inprocess_link.h"
#include "sim/reader_config.h"
#include "sim/sim_reader.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

// 02 LEN_H LEN_L ADR CMD data CRC_lo CRC_hi
Bytes Adv(std::uint8_t adr, std::uint8_t cmd, const Bytes& data = {});
// LEN ADR CMD data CRC_lo CRC_hi
Bytes Std(std::uint8_t adr, std::uint8_t cmd, const Bytes& data = {});
// Whether a frame's last two bytes are its CRC.
bool CrcOk(const Bytes& frame);

// Status and data of an advanced reply (checks the frame first).
std::uint8_t Status(const Bytes& reply);
Bytes Data(const Bytes& reply);

// Flash-loader request data: target, sub-command, then the rest.
Bytes Fl(std::uint8_t target, std::uint8_t sub, const Bytes& rest = {0, 0, 0});
Bytes Upload(std::uint8_t target, std::uint8_t flag, std::uint16_t pn, const Bytes& package);

Bytes Pattern(std::size_t n, std::uint8_t seed = 1);
// AES-CMAC of the login proofs (the messages are built by hand in the tests).
Bytes Cmac(const Bytes& key, const Bytes& message);

class SimFixture {
public:
    explicit SimFixture(nlsim::ReaderConfig config, nlsim::PortKind kind = nlsim::PortKind::Tcp);
    explicit SimFixture(std::uint32_t type = 303, nlsim::PortKind kind = nlsim::PortKind::Tcp)
        : SimFixture(nlsim::DefaultConfig(type), kind) {}

    // Sends a frame and returns the answer (empty when none came within
    // timeoutMs). Reconnects a link that the reader closed.
    Bytes Exchange(const Bytes& frame, std::uint64_t timeoutMs = 1000);
    // Shorthand: an advanced request to address 0xFF.
    Bytes Cmd(std::uint8_t cmd, const Bytes& data = {}) { return Exchange(Adv(0xFF, cmd, data)); }
    // Logs in with the challenge-response; returns the status of the last step.
    std::uint8_t Login(const Bytes& key, std::uint8_t keyType, std::uint8_t adr = 0xFF);

    nlos::VirtualClock& Clock() { return clock_.clock(); }
    nlsim::SimReader& Reader() { return *reader_; }
    std::shared_ptr<nlsim::InProcessLink>& Link() { return link_; }
    bool Reconnect();

private:
    nlos::ScopedVirtualClock clock_;
    std::unique_ptr<nlsim::SimReader> reader_;
    nlsim::PortKind kind_;
    std::shared_ptr<nlsim::InProcessLink> link_;
};

}  // namespace simtest
