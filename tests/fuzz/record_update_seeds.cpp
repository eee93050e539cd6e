// Records the seed corpus of the update procedures' fuzz target: each
// procedure runs against the simulated reader of a type it serves, over
// each port, and the reader's answers become the input's answers, byte for
// byte: what it sends on a write answers that write, what it says while the
// host waits is said unasked, and what it says on a connect goes with the
// next of those.
//   record_update_seeds <folder>   writes the seeds there, one for each
//                                  procedure and port
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "sim/port_peer.h"
#include "sim/reader_config.h"
#include "sim/sim_reader.h"
#include "tests/fuzz/update_procedures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The seed names, in the order of fuzzprocedures::kProcedures.
constexpr const char* kSeedNames[] = {
    "rfc_ant_gpc", "rfc_dx26",   "rfc_w620_2", "rfc_w410",    "rfc_e30",    "rfc_e82",     "rfc_h23",
    "rfc_h40",     "rfc_sfd26",  "rfc_sfd17",  "rfc_sfd29",   "rfc_xmodem", "bl_w620_2",   "bl_w410",
    "bl_h40",      "bl_sfd35",   "bl_sfd29",   "gpc_w620_2",  "gpc_w620_1", "ledc_w620_2", "upc_w6_19",
    "wlan_h40",    "wlan_palmo", "bc_palmo",   "bank_qds_c2",
};
static_assert(std::size(kSeedNames) == std::size(fuzzprocedures::kProcedures));

// A link of the reader that keeps what the reader sends.
class KeptLink final : public nlport::PeerLink {
public:
    KeptLink(nlport::PeerLink& link, Bytes& kept) : link_(link), kept_(kept) {}
    void Send(const std::uint8_t* data, std::size_t length, std::uint64_t delayMs) override {
        kept_.insert(kept_.end(), data, data + length);
        link_.Send(data, length, delayMs);
    }
    void Hangup() override { link_.Hangup(); }
    bool Ended() const override { return link_.Ended(); }

private:
    nlport::PeerLink& link_;
    Bytes& kept_;
};

// The simulated reader, its answers kept as the pieces of a fuzz input.
class Recorder final : public nlport::Peer {
public:
    Recorder(nlsim::SimReader& reader, nlsim::PortKind kind) : reader_(reader, kind) {}
    Bytes answers;

    void OnOpen(nlport::PeerLink& link) override { reader_.OnOpen(Kept(link)); }
    void OnClose(nlport::PeerLink& link) override { reader_.OnClose(Kept(link)); }
    void OnHostBytes(nlport::PeerLink& link, const std::uint8_t* data, std::size_t length) override {
        reader_.OnHostBytes(Kept(link), data, length);
        Piece(fuzzreader::Answers::kRaw);
    }
    void OnHostWaits(nlport::PeerLink& link, std::uint64_t untilMs) override {
        reader_.OnHostWaits(Kept(link), untilMs);
        if (!pending_.empty()) Piece(fuzzreader::Answers::kRaw | fuzzreader::Answers::kUnasked);
    }
    void OnLineSettings(nlport::PeerLink& link, const nlport::LineSettings& settings) override {
        reader_.OnLineSettings(Kept(link), settings);
    }
    bool Available() override { return reader_.Available(); }

private:
    void Piece(std::uint8_t mode) {
        answers.insert(answers.end(), {std::uint8_t(pending_.size() >> 8), std::uint8_t(pending_.size()), mode});
        answers.insert(answers.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    // One kept link for each link, so that the reader sees the same one.
    KeptLink& Kept(nlport::PeerLink& link) {
        auto& kept = links_[&link];
        if (!kept) kept = std::make_unique<KeptLink>(link, pending_);
        return *kept;
    }
    nlsim::ReaderPeer reader_;
    Bytes pending_;
    std::map<nlport::PeerLink*, std::unique_ptr<KeptLink>> links_;
};

nlsim::PeripheralConfig Device(std::uint8_t type, std::uint8_t address) {
    nlsim::PeripheralConfig device;
    device.type = type;
    device.address = address;
    device.flash.newVersion = {2, 1, 0};
    return device;
}

// A reader of the procedure's type with what the procedure updates.
nlsim::ReaderConfig ReaderFor(const fuzzprocedures::Choice& choice) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(choice.readerType);
    config.deviceId = fuzzreader::kUsbDeviceId;
    if (choice.procedure == &RunOnModule<&nlfl::UpdateRFC_XModem>) config.startEntersBootTerminal = true;
    constexpr std::uint8_t kGpc = 1, kLed = 3, kUpc = 4;
    if (choice.controllerCode == NLDM_CTRL_GPC) config.peripherals = {Device(kGpc, 3)};
    if (choice.controllerCode == NLDM_CTRL_LEDC) config.peripherals = {Device(kLed, 7)};
    if (choice.controllerCode == NLDM_CTRL_UPC) config.peripherals = {Device(kUpc, 9)};
    nlsim::RefreshPeripheralList(config);
    return config;
}

// The image of the procedure: the barcode engine takes records (eight
// header bytes; a length byte, three bytes the engine keeps and the data;
// a closing 0 and two trailing bytes), the others the fixed image.
Bytes ImageFor(const fuzzprocedures::Choice& choice) {
    if (choice.controllerCode != NLDM_CTRL_BC) return {};
    Bytes image(8, 0xEE);
    for (const std::uint8_t size : {40, 60}) {
        for (const std::uint8_t byte : {size, std::uint8_t(0xAA), std::uint8_t(0xBB), std::uint8_t(0xCC)})
            image.push_back(byte);
        image.resize(image.size() + size, size);
    }
    for (const std::uint8_t byte : {0x00, 0x5A, 0x5B}) image.push_back(byte);
    return image;
}

struct PortRow {
    fuzzprocedures::Port port;
    nlsim::PortKind kind;
    const char* suffix;
};

constexpr PortRow kPorts[] = {
    {fuzzprocedures::Port::Serial, nlsim::PortKind::Serial, ""},
    {fuzzprocedures::Port::Tcp, nlsim::PortKind::Tcp, "_tcp"},
    {fuzzprocedures::Port::Usb, nlsim::PortKind::Usb, "_usb"},
};
static_assert(std::size(kPorts) == fuzzprocedures::kPortCount);

std::unique_ptr<nlport::Attachment> Attach(fuzzprocedures::Port port, std::shared_ptr<Recorder> recorder) {
    switch (port) {
    case fuzzprocedures::Port::Serial: return nlport::AttachSerial(fuzzreader::kPortNumber, recorder);
    case fuzzprocedures::Port::Tcp: return nlport::AttachTcp(fuzzreader::kTcpHost, fuzzreader::kTcpPort, recorder);
    case fuzzprocedures::Port::Usb: return nlport::AttachUsb(fuzzreader::kUsbDeviceId, recorder);
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    nlos::ScopedVirtualClock clock;
    ::setenv("NLUSB_BUS_DIR", "/nonexistent/fuzzed-reader-bus", 1);
    for (std::size_t i = 0; i < std::size(fuzzprocedures::kProcedures); ++i) {
        const fuzzprocedures::Choice& choice = fuzzprocedures::kProcedures[i];
        for (const PortRow& row : kPorts) {
            nlsim::SimReader reader(ReaderFor(choice));
            auto recorder = std::make_shared<Recorder>(reader, row.kind);
            const auto attachment = Attach(row.port, recorder);
            const Bytes image = ImageFor(choice);
            const fuzzprocedures::Outcome outcome =
                fuzzprocedures::RunProcedure(choice, 0, row.port, image.data(), image.size());
            const char head[] = {char(i), 0, char(row.port), char(image.size())};
            const std::string name = std::string(kSeedNames[i]) + row.suffix;
            std::ofstream seed(std::string(argv[1]) + "/" + name, std::ios::binary);
            seed.write(head, sizeof head);
            for (const Bytes* part : {&image, static_cast<const Bytes*>(&recorder->answers)})
                seed.write(reinterpret_cast<const char*>(part->data()), static_cast<std::streamsize>(part->size()));
            std::printf("%-16s error %d, %d packages\n", name.c_str(), outcome.lastError, outcome.packageCount);
        }
    }
    return 0;
}
