// One simulated reader: its state machine, the host commands, the flash
// loader, the peripherals, the faults and the traffic trace. Transports (TCP,
// pty, USB bus, in process) hand it received bytes through a Session and send
// back what it answers; they ask it whether it is up or restarting.
//
// Thread-safe: transports run on their own threads while a test reads the
// trace or changes the reader.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/proto/frame_receiver.h"
#include "platform/proto/login.h"
#include "sim/boot_terminal.h"
#include "sim/faults.h"
#include "sim/flash_loader.h"
#include "sim/modules.h"
#include "sim/peripheral.h"
#include "sim/reader_config.h"
#include "sim/trace.h"
#include "sim/wire.h"

namespace nlsim {

enum class ReaderState {
    Normal,        // host protocol
    FlashLoader,   // after 0x55: flash-loader frames and a few host commands
    BootTerminal,  // raw bytes to the RFC's bootloader terminal (sim/boot_terminal.h)
    Rebooting,     // silent, absent or refusing until the restart time is over
};

const char* ReaderStateName(ReaderState state);

// What goes back for one request.
struct Reply {
    Bytes bytes;
    std::uint64_t delayMs = 0;
    bool disconnect = false;  // close the connection instead of answering
};

class SimReader {
public:
    explicit SimReader(ReaderConfig config);

    // --- configuration (may change while transports run) ---
    ReaderConfig Config() const;
    // The baud rate a serial host must use to be heard now (0: any): the
    // bootloader terminal's own while it has the line.
    std::uint32_t SerialBaud() const;
    void Configure(const std::function<void(ReaderConfig&)>& change);
    void AddFault(FaultRule rule);
    void ChangeFaults(const std::function<void(FaultPlan&)>& change);
    void ClearFaults();
    void ExpectImage(std::uint8_t target, Bytes image);
    // Hands the line of that port to the bootloader terminal now.
    void EnterBootTerminal(PortKind port);
    void SetPackageAnswer(std::uint8_t target, FlashLoader::PackageAnswer answer);

    // --- state ---
    ReaderState State();
    bool LoggedIn();
    // Starts a restart as after 0x63 (the reader's own reboot time).
    void Reboot();
    // Transports ask these.
    bool Silent();        // rebooting: no answer, input discarded
    bool TcpAccepting();  // false while a full restart runs
    // The device is on the bus; with a grace it stays there that long after a
    // restart began (for a host that reads the reply of the restart command
    // only after the bus was asked).
    bool UsbPresent(std::uint64_t graceMs = 0);
    std::uint64_t Epoch(PortKind kind);  // changes when connections of this kind must close
    void OnDisconnect(PortKind kind);    // a host closed its connection (logs out)
    // A host opened (or closed) a connection: an event of the trace.
    void NoteConnection(PortKind kind, bool opened);

    // --- traffic ---
    // Handles one received frame; nullopt when nothing is answered.
    std::optional<Reply> HandleFrame(const Frame& frame, const Bytes& raw, PortKind port, bool inProcess);
    // Bytes for the bootloader terminal, and what it answers.
    std::vector<Reply> HandleRaw(const Bytes& received, PortKind port);
    // What the bootloader terminal says by itself on that port until
    // untilMs (process clock); with oneOnly just the first of it.
    std::vector<Reply> TerminalOutput(PortKind port, std::uint64_t untilMs, bool oneOnly);
    // What happened at the bootloader terminal.
    BootTerminal::Record TerminalRecord() const;

    // --- results ---
    Trace& GetTrace() { return trace_; }
    std::vector<ReceivedImage> ReceivedImages() const;
    // The last complete image of a target (empty when none arrived).
    Bytes ReceivedImageOf(std::uint8_t target) const;
    std::vector<ReceivedImage> PeripheralImages(std::uint8_t address) const;
    // Firmware banks of a module reader written so far: bank id -> version bytes.
    std::map<std::uint16_t, Bytes> ModuleBanks() const;
    Bytes ConfigBlock(bool eeprom, std::size_t block) const;
    std::size_t RebootCount() const;
    // What the WLAN module received in its last Kermit transfer: the file
    // name and data it decoded, the packets that reached it, and what it
    // found wrong with them.
    std::string WlanFileName() const;
    Bytes WlanFile() const;
    int WlanPackets() const;
    std::vector<std::string> WlanProblems() const;
    // The records the barcode engine took in its last transfer.
    std::vector<Bytes> BarcodeRecords() const;

private:
    enum class RebootKind { Full, RfcOnly, Reenumerate };

    struct Outcome {
        std::optional<std::uint8_t> status;  // nullopt: no answer
        Bytes data;
        std::string note;
    };

    void BeginRebootLocked(RebootKind kind, std::uint32_t ms, ReaderState after);
    void UpdateStateLocked();
    Outcome Dispatch(const Frame& frame, PortKind port);
    Outcome StartFlashLoader(PortKind port);
    static Outcome Buffered(const BufferReply& reply);
    // The input byte of 0x74 with the button as it is now.
    std::uint8_t InputByte();
    Outcome ReaderInfo(const Frame& frame, bool diagnostics);
    Outcome ReadConfBlock(const Frame& frame);
    Outcome WriteConfBlock(const Frame& frame);
    Outcome ReadConfiguration(const Frame& frame);
    Outcome Login(const Frame& frame);
    Outcome Flash(const Frame& frame);
    Outcome Piggyback(const Frame& frame);
    void CommitVersion(std::uint8_t target);
    // Writes the image a target flashed to its image file, if it has one.
    void SaveFlashedImageLocked(std::uint8_t target) const;
    // The image a module target received last (the WLAN module's decoded
    // file, the barcode engine's records one after the other).
    Bytes ModuleImageLocked(std::uint8_t target) const;
    // Turns the terminal's answers into replies and acts on what it did.
    std::vector<Reply> FromTerminalLocked(std::vector<BootTerminal::Output> outputs);
    // Mode 0x0B from the barcode engine's version, as the firmware writes it.
    void RefreshBarcodeSectionLocked();
    // Frames of the modules behind targets 0x08 and 0x0B that the loader
    // does not judge by itself; nullopt for the loader.
    std::optional<FlashResult> ModuleFrame(const Bytes& data);
    Bytes& Memory(bool eeprom) { return eeprom ? eeprom_ : ram_; }

    mutable std::mutex mutex_;
    ReaderConfig config_;
    FaultPlan faults_;
    Trace trace_;
    FlashLoader loader_;
    std::vector<SimPeripheral> peripherals_;
    BootTerminal terminal_;
    SimWlanModule wlan_;
    SimBarcodeEngine barcode_;
    Bytes eeprom_;
    Bytes ram_;

    ReaderState state_ = ReaderState::Normal;
    ReaderState afterReboot_ = ReaderState::Normal;
    RebootKind rebootKind_ = RebootKind::Full;
    bool rebootForever_ = false;
    std::uint64_t upAtMs_ = 0;
    std::uint64_t rebootStartMs_ = 0;
    std::size_t reboots_ = 0;
    std::uint64_t tcpEpoch_ = 0;
    std::uint64_t usbEpoch_ = 0;
    std::uint64_t serialEpoch_ = 0;

    std::optional<std::uint64_t> buttonAskedMs_;  // the button was first reported up

    bool serialLineDead_ = false;  // a hangup fault cut the serial line
    bool loggedIn_ = false;
    std::optional<nlproto::LoginNonce> readerNonce_;
    std::size_t frames_ = 0;
};

// One connection's byte stream: collects frames and gets their replies.
class Session {
public:
    Session(SimReader& reader, PortKind port, bool inProcess) : reader_(reader), port_(port), inProcess_(inProcess) {}

    std::vector<Reply> Receive(const std::uint8_t* data, std::size_t len);
    void DropPartial() { receiver_.Reset(); }
    PortKind Port() const { return port_; }

private:
    SimReader& reader_;
    PortKind port_;
    bool inProcess_;
    nlproto::FrameReceiver receiver_{nlproto::Direction::kRequest};
    std::uint64_t lastReceiveMs_ = 0;
};

}  // namespace nlsim
