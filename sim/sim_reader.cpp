/*
 * Simulates a reader on its host ports. SimReader takes parsed request frames, applies the fault
 * plan, dispatches on the command byte to handlers for info records, configuration memory, login,
 * the flash loader and piggybacked peripheral frames, and builds the reply bytes while recording
 * each request in a trace. One mutex guards all reader state: public methods take it, and the
 * ...Locked helpers and the handlers expect it already held. A restart is a Rebooting state with a
 * time to come back, which UpdateStateLocked applies lazily whenever a locked entry point runs.
 * Session sits in front of one port, splitting received bytes into frames or passing them raw to
 * the boot terminal.
 */
#include "sim/sim_reader.h"

#include <algorithm>
#include <fstream>

#include "platform/os/clock.h"
#include "platform/proto/login.h"
#include "platform/proto/secret.h"

namespace nlsim {

namespace {

// Status bytes this file puts into replies itself; other statuses come from the config, fault
// rules or helpers.
constexpr std::uint8_t kStatusNoPeripheral = 0x01;
constexpr std::uint8_t kStatusBadInnerFrame = 0x02;
constexpr std::uint8_t kStatusParameterRange = 0x11;
constexpr std::uint8_t kStatusAuthRequired = 0x19;
constexpr std::uint8_t kStatusUnknownCommand = 0x80;
constexpr std::uint8_t kStatusNeedsCpuReset = 0x10;
constexpr std::uint8_t kButtonBit = 0x01;
constexpr std::uint8_t kStatusLengthError = 0x81;
constexpr std::uint8_t kAllModes = 0xFF;
// Every info and diagnostic record is answered as exactly this many bytes, padded with zeros or
// cut.
constexpr std::size_t kModeSize = 30;
// Command 0x65 answers with this many leading bytes of the mode 0x00 record.
constexpr std::size_t kSoftVersionSize = 16;
// A frame start that is not completed within this pause is dropped, so that
// a stray byte cannot hold up the frames after it.
constexpr std::uint64_t kStalePartialMs = 200;

// Host commands a reader in its flash loader still takes.
bool TakenInFlashLoader(std::uint32_t type, std::uint8_t cmd) {
    // A fixed set of six commands always passes the flash-loader gate in Dispatch; any other
    // command is left to FlashLoaderTakes for the reader type.
    switch (cmd) {
        case 0x0F:
        case 0x52:
        case 0x55:
        case 0x63:
        case 0x64:
        case 0xAE: return true;
        default: return FlashLoaderTakes(type, cmd);
    }
}

// Copies the record at exactly kModeSize bytes. A missing or short record is zero-padded, and a
// longer one is cut, so callers may index up to byte 29.
Bytes ModeBytes(const Bytes& record) {
    Bytes b = record;
    b.resize(kModeSize, 0);
    return b;
}

// Flash-loader fields of a 0x0F request's data (also of an inner frame).
void FillFlashFields(const Bytes& d, TraceEntry& e) {
    // Each field is set only when its byte is present, so a short request leaves the entry's
    // defaults. For an upload, d = {t, kSubUpload, f, 0x01, 0x02, a, b, c} gives number 0x0102 =
    // 258 and dataLength 3, because payload starts at byte 5.
    if (d.size() >= 1) e.target = d[0];
    if (d.size() >= 2) e.sub = d[1];
    if (d.size() >= 2 && d[1] == kSubUpload) {
        if (d.size() >= 3) e.flag = d[2];
        if (d.size() >= 5) e.number = d[3] << 8 | d[4];
        e.dataLength = d.size() > 5 ? d.size() - 5 : 0;
    }
}

// Copies the frame's command, address, kind and data length into the trace entry, then adds the
// command-specific fields that fault rules match on.
void FillFacts(const Frame& f, TraceEntry& e) {
    e.command = f.command;
    e.address = f.address;
    e.frameKind = f.kind;
    e.dataLength = f.data.size();
    switch (f.command) {
        case kCmdFlashLoader: FillFlashFields(f.data, e); break;
        case 0x66:
        case 0x6E:
        case 0x64:
        case 0x80:
        case 0x81:
            if (!f.data.empty()) e.mode = f.data[0];
            break;
        // Same layout Piggyback checks: byte 1 is the target and the inner frame starts at byte 3.
        // An inner frame that does not parse leaves only the target filled.
        case 0x9F:
            if (f.data.size() >= 4) {
                e.piggybackTarget = f.data[1];
                if (auto inner = ParseRequest(f.data.data() + 3, f.data.size() - 3)) {
                    e.innerAddress = inner->address;
                    e.innerCommand = inner->command;
                    if (inner->command == kCmdFlashLoader) FillFlashFields(inner->data, e);
                    else if (!inner->data.empty()) e.mode = inner->data[0];
                }
            }
            break;
        default: break;
    }
}

}  // namespace

const char* ReaderStateName(ReaderState state) {
    switch (state) {
        case ReaderState::Normal: return "normal";
        case ReaderState::FlashLoader: return "flash loader";
        case ReaderState::BootTerminal: return "boot terminal";
        case ReaderState::Rebooting: return "rebooting";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

// Both memories are zero-filled, and each is sized as the block count for the type times the block
// size, which ReadConfBlock and WriteConfBlock bounds-check against.
SimReader::SimReader(ReaderConfig config) : config_(std::move(config)) {
    const std::size_t size = ConfigBlockSize(config_.type);
    eeprom_.assign(ConfigBlockCount(config_.type, true) * size, 0);
    ram_.assign(ConfigBlockCount(config_.type, false) * size, 0);
    for (const PeripheralConfig& p : config_.peripherals) peripherals_.emplace_back(p);
    // The WLAN module answers each package (called with mutex_ held).
    loader_.SetPackageAnswer(kTargetWlanModule,
                             [this](const Bytes& package) { return wlan_.OnPackage(package, faults_.kermitFaults); });
}

// In the boot terminal the serial line runs at the terminal's own baud rate instead of the
// reader's.
std::uint32_t SimReader::SerialBaud() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == ReaderState::BootTerminal ? config_.terminal.baud : config_.baud;
}

ReaderConfig SimReader::Config() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_;
}

// The callback runs under the lock, so it must not call back into this reader. Peripherals are
// then rebuilt from the new list: a device matching an existing one by address and type is moved
// over with its state and given the new config; an unmatched entry gets a fresh device; devices no
// longer listed are dropped.
void SimReader::Configure(const std::function<void(ReaderConfig&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change(config_);
    // Peripherals follow the list; a device that stays keeps its state.
    std::vector<SimPeripheral> next;
    for (const PeripheralConfig& p : config_.peripherals) {
        auto it = std::find_if(peripherals_.begin(), peripherals_.end(), [&](const SimPeripheral& s) {
            return s.Config().address == p.address && s.Config().type == p.type;
        });
        if (it != peripherals_.end()) {
            it->Config() = p;
            next.push_back(std::move(*it));
        } else {
            next.emplace_back(p);
        }
    }
    peripherals_ = std::move(next);
}

void SimReader::AddFault(FaultRule rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.rules.push_back(std::move(rule));
}

void SimReader::ChangeFaults(const std::function<void(FaultPlan&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change(faults_);
}

void SimReader::ClearFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_ = FaultPlan{};
}

// Hands the expected image to the flash loader under the reader lock.
void SimReader::ExpectImage(std::uint8_t target, Bytes image) {
    std::lock_guard<std::mutex> lock(mutex_);
    loader_.ExpectImage(target, std::move(image));
}

// Puts the reader straight into the boot terminal on the given port without a restart, using the
// terminal fault settings current at this moment.
void SimReader::EnterBootTerminal(PortKind port) {
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = ReaderState::BootTerminal;
    terminal_.Enter(port, nlos::MonotonicMs(), config_.terminal, faults_.terminal);
}

void SimReader::SetPackageAnswer(std::uint8_t target, FlashLoader::PackageAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    loader_.SetPackageAnswer(target, std::move(answer));
}

// Leaving Rebooting happens here, on the next locked call after upAtMs_, never by a timer. The
// trace event is stamped with upAtMs_, not the time of that call, so the log shows when the reader
// came back. With rebootForever_ set it stays Rebooting.
void SimReader::UpdateStateLocked() {
    if (state_ == ReaderState::Rebooting && !rebootForever_ && nlos::MonotonicMs() >= upAtMs_) {
        state_ = afterReboot_;
        trace_.AddEvent(upAtMs_, std::string("back (") + ReaderStateName(state_) + ")");
    }
}

ReaderState SimReader::State() {
    std::lock_guard<std::mutex> lock(mutex_);
    UpdateStateLocked();
    return state_;
}

// Reads the flag as is; a restart that would clear it is applied only by BeginRebootLocked.
bool SimReader::LoggedIn() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loggedIn_;
}

// A full restart for config_.rebootMs that comes back in the normal state, like the one the reset
// commands trigger.
void SimReader::Reboot() {
    std::lock_guard<std::mutex> lock(mutex_);
    BeginRebootLocked(RebootKind::Full, config_.rebootMs, ReaderState::Normal);
}

// Goes through State(), so it takes the lock itself and applies a due return first.
bool SimReader::Silent() { return State() == ReaderState::Rebooting; }

bool SimReader::TcpAccepting() {
    std::lock_guard<std::mutex> lock(mutex_);
    UpdateStateLocked();
    // An RFC-only restart keeps TCP up; any other restart closes it until the reader is back.
    return !(state_ == ReaderState::Rebooting && rebootKind_ != RebootKind::RfcOnly);
}

// USB stays on the bus for graceMs after a restart starts. With rebootStartMs_ = 1000 and graceMs
// = 500 it is present until 1500, then absent until the restart ends. With usbNeverBack it stays
// absent after any counted restart. reboots_ is not bumped by a flash-loader re-enumeration.
bool SimReader::UsbPresent(std::uint64_t graceMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    UpdateStateLocked();
    // A terminal whose line dropped has left the bus for good.
    if (state_ == ReaderState::BootTerminal && terminal_.Dead() && terminal_.Port() == PortKind::Usb) return false;
    const bool leaving = nlos::MonotonicMs() >= rebootStartMs_ + graceMs;
    if (faults_.usbNeverBack && reboots_ > 0 && leaving) return false;
    return !(state_ == ReaderState::Rebooting && rebootKind_ != RebootKind::RfcOnly && leaving);
}

// Each counter increments with every restart that drops that port, so a caller holding an earlier
// value can tell a restart happened since.
std::uint64_t SimReader::Epoch(PortKind kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (kind) {
        case PortKind::Tcp: return tcpEpoch_;
        case PortKind::Usb: return usbEpoch_;
        case PortKind::Serial: return serialEpoch_;
    }
    return 0;
}

// TCP is reported as connected/closed and the other ports as opened/closed; nothing about the
// reader changes.
void SimReader::NoteConnection(PortKind kind, bool opened) {
    const char* what = kind == PortKind::Tcp ? (opened ? "connected" : "closed") : (opened ? "opened" : "closed");
    trace_.AddEvent(nlos::MonotonicMs(), std::string(PortKindName(kind)) + " " + what);
}

// Closing the serial line keeps the login; a TCP or USB close drops it together with any pending
// challenge, so the next login must start with a new challenge.
void SimReader::OnDisconnect(PortKind kind) {
    if (kind == PortKind::Serial) return;
    std::lock_guard<std::mutex> lock(mutex_);
    loggedIn_ = false;
    readerNonce_.reset();
}

std::size_t SimReader::RebootCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reboots_;
}

// Every caller holds mutex_. The state to return to, the kind and the due time are stored for
// UpdateStateLocked. A Reenumerate (flash-loader start) stops after the epochs: it keeps the
// login, the button timer and the loader's progress, and is not counted. Other kinds also reset
// those and count as a restart.
void SimReader::BeginRebootLocked(RebootKind kind, std::uint32_t ms, ReaderState after) {
    state_ = ReaderState::Rebooting;
    afterReboot_ = after;
    rebootKind_ = kind;
    rebootStartMs_ = nlos::MonotonicMs();
    upAtMs_ = rebootStartMs_ + ms;
    rebootForever_ = kind == RebootKind::Reenumerate ? faults_.startNeverBack : faults_.rebootNeverReturns;
    const char* what = kind == RebootKind::Reenumerate ? "restart into the flash loader"
                       : kind == RebootKind::RfcOnly   ? "restart of the RFC"
                                                       : "restart";
    trace_.AddEvent(rebootStartMs_,
                    std::string(what) + (rebootForever_ ? ", never back" : " for " + std::to_string(ms) + " ms"));
    // Only an RFC-only restart leaves TCP and USB connections standing; the serial epoch moves
    // only on a full restart of a type whose serial port restarts with it.
    if (kind != RebootKind::RfcOnly) {
        ++tcpEpoch_;
        ++usbEpoch_;
    }
    if (kind == RebootKind::Full && SerialRestartsWithReader(config_.type)) ++serialEpoch_;
    if (kind == RebootKind::Reenumerate) return;
    buttonAskedMs_.reset();
    ++reboots_;
    loggedIn_ = false;
    readerNonce_.reset();
    loader_.Reset();
}

// Every request gets a trace entry, even unanswered ones. The order is gates that silence the
// reader, then fault rules, then the frame policy, then Dispatch, then reply-shaping faults. A
// nullopt return means nothing is sent back.
std::optional<Reply> SimReader::HandleFrame(const Frame& frame, const Bytes& raw, PortKind port, bool inProcess) {
    std::lock_guard<std::mutex> lock(mutex_);
    UpdateStateLocked();
    TraceEntry entry;
    entry.index = ++frames_;
    entry.timeMs = nlos::MonotonicMs();
    entry.port = port;
    entry.inProcess = inProcess;
    entry.request = raw;
    FillFacts(frame, entry);
    // Only when FillFacts found both a target and a sub byte does the loader fill in which attempt
    // and package this request is, so rules can match retries.
    if (frame.command == kCmdFlashLoader && entry.target >= 0 && entry.sub >= 0)
        loader_.Position(std::uint8_t(entry.target), std::uint8_t(entry.sub), entry.attempt, entry.package);

    // Records the entry with the reason it got no reply.
    auto unanswered = [&](const std::string& note) -> std::optional<Reply> {
        entry.note = note;
        trace_.Add(entry);
        return std::nullopt;
    };
    if (port == PortKind::Serial && serialLineDead_) return unanswered("line dead");
    if (state_ == ReaderState::Rebooting) return unanswered("restarting");
    if (state_ == ReaderState::BootTerminal) return unanswered("boot terminal");
    // On the serial bus the reader answers its own address and 0xFF only; TCP and USB ignore the
    // address.
    if (port == PortKind::Serial && frame.address != config_.busAddress && frame.address != 0xFF)
        return unanswered("other bus address");
    if (config_.framePolicy == FramePolicy::StandardOnly && frame.kind == FrameKind::kAdvanced)
        return unanswered("advanced frame not supported");

    FrameFacts facts{entry.index,  entry.command, entry.target,  entry.sub,
                     entry.number, entry.mode,    entry.package, entry.attempt};
    Outcome outcome;
    bool handled = false;
    // Rules act in the order Match returns them: a drop, hangup or disconnect ends the request at
    // once. Of several status rules only the first counts, and it replaces Dispatch entirely, so
    // the command has no effect.
    std::vector<const FaultRule*> hits = faults_.Match(facts);
    for (const FaultRule* r : hits) {
        if (r->action == FaultAction::Drop) return unanswered("fault: dropped");
        // A hangup on serial marks the line dead, and every later serial frame and terminal byte
        // is ignored.
        if (r->action == FaultAction::Hangup && port == PortKind::Serial) {
            serialLineDead_ = true;
            return unanswered("fault: hangup");
        }
        if (r->action == FaultAction::Disconnect || r->action == FaultAction::Hangup) {
            entry.note = "fault: disconnect";
            trace_.Add(entry);
            // A serial port has no connection to close, so it just stays silent; TCP and USB get
            // an empty reply flagged to disconnect.
            if (port == PortKind::Serial) return std::nullopt;
            Reply reply;
            reply.disconnect = true;
            return reply;
        }
        if (r->action == FaultAction::Status && !handled) {
            outcome.status = r->status;
            outcome.data = r->data;
            outcome.note = "fault: status";
            handled = true;
        }
    }
    if (!handled && config_.framePolicy == FramePolicy::AdvancedOnly && frame.kind == FrameKind::kStandard) {
        outcome.status = kStatusUnknownCommand;
        outcome.note = "standard frame not supported";
        handled = true;
    }
    // Added before Dispatch, so events Dispatch records (a restart, say) come after this request;
    // SetReply later fills in the reply by index.
    trace_.Add(entry);
    if (!handled) outcome = Dispatch(frame, port);
    // A handler with no status means no reply, traced with status -1.
    if (!outcome.status) {
        trace_.SetReply(entry.index, -1, {}, outcome.note);
        return std::nullopt;
    }

    std::uint8_t status = *outcome.status;
    Bytes data = std::move(outcome.data);
    Reply reply;
    Bytes prefix = faults_.garbageBeforeReplies;
    bool corrupt = false;
    // Mute and noise are checked after Dispatch, so the command has taken effect even though the
    // host never sees its reply.
    for (const FaultRule* r : hits) {
        // The request was handled; what it answered never reaches the host.
        if (r->action == FaultAction::Mute) {
            trace_.SetReply(entry.index, -1, {}, "fault: reply lost");
            return std::nullopt;
        }
        if (r->action == FaultAction::Noise) {
            trace_.SetReply(entry.index, -1, r->data, "fault: noise instead of the reply");
            reply.bytes = r->data;
            return reply;
        }
    }
    // Several short rules cut to the smallest length, delays add up, and garbage bytes are put
    // after those of faults_.garbageBeforeReplies, all ahead of the reply.
    for (const FaultRule* r : hits) {
        switch (r->action) {
            case FaultAction::Short:
                if (data.size() > r->length) data.resize(r->length);
                break;
            case FaultAction::Delay: reply.delayMs += r->delayMs; break;
            case FaultAction::Corrupt: corrupt = true; break;
            case FaultAction::Garbage: prefix.insert(prefix.end(), r->data.begin(), r->data.end()); break;
            default: break;
        }
    }
    // Checked after any short rule: data too long for the frame kind turns into an empty
    // unknown-command reply.
    if (!ReplyFits(frame.kind, data.size())) {
        status = kStatusUnknownCommand;
        data.clear();
    }
    Bytes bytes = BuildReply(frame.kind, config_.busAddress, frame.command, status, data);
    // Flips bits in the last byte after the frame is built, so the trace shows the damaged frame.
    // The garbage prefix is sent but not traced.
    if (corrupt) bytes.back() ^= 0x5A;
    trace_.SetReply(entry.index, status, bytes, outcome.note);
    reply.bytes = std::move(prefix);
    reply.bytes.insert(reply.bytes.end(), bytes.begin(), bytes.end());
    return reply;
}

// Raw bytes reach the terminal only while it is active on this same port; otherwise they are
// dropped.
std::vector<Reply> SimReader::HandleRaw(const Bytes& received, PortKind port) {
    std::lock_guard<std::mutex> lock(mutex_);
    UpdateStateLocked();
    if (state_ != ReaderState::BootTerminal || terminal_.Port() != port) return {};
    if (port == PortKind::Serial && serialLineDead_) return {};
    return FromTerminalLocked(terminal_.Input(received, nlos::MonotonicMs()));
}

// Collects output the terminal has due up to untilMs, or just one piece when oneOnly is set, under
// the same gates as HandleRaw.
std::vector<Reply> SimReader::TerminalOutput(PortKind port, std::uint64_t untilMs, bool oneOnly) {
    std::lock_guard<std::mutex> lock(mutex_);
    UpdateStateLocked();
    if (state_ != ReaderState::BootTerminal || terminal_.Port() != port) return {};
    if (port == PortKind::Serial && serialLineDead_) return {};
    return FromTerminalLocked(terminal_.Poll(untilMs, oneOnly));
}

BootTerminal::Record SimReader::TerminalRecord() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return terminal_.GetRecord();
}

// Terminal notes go to the trace first. Each output's delay is made relative to now and clamped at
// 0, so output already due goes out at once.
std::vector<Reply> SimReader::FromTerminalLocked(std::vector<BootTerminal::Output> outputs) {
    const std::uint64_t now = nlos::MonotonicMs();
    for (std::string& note : terminal_.TakeNotes()) trace_.AddEvent(now, std::move(note));
    std::vector<Reply> replies;
    for (BootTerminal::Output& o : outputs)
        replies.push_back({std::move(o.bytes), o.dueMs > now ? o.dueMs - now : 0, false});
    // If the terminal asked for a reset, a full restart into the normal state follows, and an RFC
    // image programmed through it sets the RFC's version first.
    if (terminal_.TakeReset()) {
        // The RFC restarts with the image it programmed last.
        if (!terminal_.LastImage().empty()) CommitVersion(kTargetRfc);
        BeginRebootLocked(RebootKind::Full, config_.rebootMs, ReaderState::Normal);
    }
    return replies;
}

// A configured failure status is returned with no change of state. With kStatusOk or 0x10 the
// reader enters the flash loader or, if so configured, the boot terminal on the requesting port.
SimReader::Outcome SimReader::StartFlashLoader(PortKind port) {
    const std::uint8_t status = config_.flashLoaderStartStatus;
    if (status != kStatusOk && status != 0x10) return {status, {}, {}};
    state_ = config_.startEntersBootTerminal ? ReaderState::BootTerminal : ReaderState::FlashLoader;
    if (state_ == ReaderState::BootTerminal)
        terminal_.Enter(port, nlos::MonotonicMs(), config_.terminal, faults_.terminal);
    // The reader restarts into its loader: a port its type restarts is gone
    // for a while (the reply still goes out first).
    const Bytes m0 = ModeBytes(config_.info[0x00]);
    // A reader that starts its loader in place restarts no port. Otherwise the type and byte 13 of
    // the mode 0x00 record decide, and if that yields nothing both TCP and USB restart.
    const StartRestart restarts =
        StartsLoaderInPlace(config_)
            ? StartRestart{}
            : FlashLoaderStartRestarts(config_.type, m0[13]).value_or(StartRestart{true, true});
    // Serial never counts as leaving. The re-enumeration keeps the state just set as the one to
    // return to, and the reply is still sent because HandleFrame's gates have already passed.
    const bool leaves = (port == PortKind::Usb && restarts.usb) || (port == PortKind::Tcp && restarts.tcp);
    if (config_.flashLoaderStartAbsentMs > 0 && leaves)
        BeginRebootLocked(RebootKind::Reenumerate, config_.flashLoaderStartAbsentMs, state_);
    return {status, {}, {}};
}

// Handlers return an Outcome of status, data and trace note; a missing status means no reply.
SimReader::Outcome SimReader::Dispatch(const Frame& frame, PortKind port) {
    const std::uint8_t cmd = frame.command;
    const std::size_t n = frame.data.size();
    // With a key configured, every command before login is refused except 0xAE, and 0x52 unless
    // authCovers52 is set.
    if (config_.key && !loggedIn_ && cmd != 0xAE && !(cmd == 0x52 && !config_.authCovers52))
        return {kStatusAuthRequired, {}, "login required"};
    if (state_ == ReaderState::FlashLoader && !TakenInFlashLoader(config_.type, cmd))
        return {kStatusUnknownCommand, {}, "in flash loader"};
    auto wantLength = [n](std::size_t want) { return n == want; };
    switch (cmd) {
        case 0x52: return {kStatusOk, {}, {}};
        case 0x55: return StartFlashLoader(port);
        case 0x63:
        case 0x64:
            // 0x63 takes no data and 0x64 one byte. The restart begins here but the reply still
            // goes out, and it also clears the CPU-reset demand that 0x74 reports.
            if (!wantLength(cmd == 0x63 ? 0 : 1)) return {kStatusLengthError, {}, {}};
            BeginRebootLocked(config_.accFronted ? RebootKind::RfcOnly : RebootKind::Full, config_.rebootMs,
                              ReaderState::Normal);
            config_.needsCpuReset = false;
            return {kStatusOk, {}, {}};
        case 0x65: {
            // The first 16 bytes of the mode 0x00 record, zero-padded if it is shorter.
            Bytes m0 = ModeBytes(config_.info[0x00]);
            m0.resize(kSoftVersionSize);
            return {kStatusOk, m0, {}};
        }
        case 0x66: return ReaderInfo(frame, false);
        case 0x6E: return ReaderInfo(frame, true);
        case 0x6A:
            if (!wantLength(1)) return {kStatusLengthError, {}, {}};
            return {kStatusOk, {}, {}};
        case 0x21:
            if (!wantLength(1)) return {kStatusLengthError, {}, {}};
            return Buffered(ReadBuffer21(config_.dataBuffer, frame.data[0]));
        case 0x22:
            if (!wantLength(2)) return {kStatusLengthError, {}, {}};
            // The two data bytes form a big-endian index, so {0x01, 0x02} reads entry 258.
            return Buffered(ReadBuffer22(config_.dataBuffer, std::size_t(frame.data[0]) << 8 | frame.data[1]));
        case 0x68: {
            if (!wantLength(6)) return {kStatusLengthError, {}, {}};
            auto reply = ChannelAnalysis(config_.dataBuffer, frame.data[0]);
            // Without a channel-analysis result for the first byte the request is out of range.
            return reply ? Buffered(*reply) : Outcome{kStatusParameterRange, {}, {}};
        }
        case 0xB0: return Buffered(IsoCommand(config_.transponders, frame.data));
        case 0xB2: return Buffered(IsoCommandB2(config_.transponders, frame.data));
        case 0x74: {
            // While the config demands a CPU reset, 0x74 answers only with kStatusNeedsCpuReset
            // until a 0x63 or 0x64 restart clears it.
            if (config_.needsCpuReset) return {kStatusNeedsCpuReset, {}, "wants a CPU reset"};
            Outcome o{config_.inputStatus, {}, {}};
            // Only statuses 0x00 and 0x84 carry the input byte; any other configured status comes
            // back with no data.
            if (o.status == 0x00 || o.status == 0x84) o.data = {InputByte()};
            return o;
        }
        case 0x80: return ReadConfBlock(frame);
        case 0x81: return WriteConfBlock(frame);
        case 0x8A: return ReadConfiguration(frame);
        case 0x8C:
            if (!wantLength(6)) return {kStatusLengthError, {}, {}};
            return {kStatusOk, {}, {}};
        case 0xAE: return Login(frame);
        case kCmdFlashLoader: return Flash(frame);
        case 0x9F: return Piggyback(frame);
        default: return {kStatusUnknownCommand, {}, {}};
    }
}

SimReader::Outcome SimReader::Buffered(const BufferReply& reply) { return {reply.status, reply.data, {}}; }

// Without a button timing the configured byte is returned unchanged.
std::uint8_t SimReader::InputByte() {
    std::uint8_t input = config_.inputByte;
    if (!config_.buttonPressMs) return input;
    // The user presses the button a while after the reader first showed it
    // up (the prompt on the host's side).
    const std::uint64_t now = nlos::MonotonicMs();
    // The first query starts the clock and later ones keep it. With buttonPressMs = 3000 and a
    // first query at 10000, the button bit is clear until 13000 and set from then on; kButtonNever
    // keeps it clear. A counted restart clears the start time.
    if (!buttonAskedMs_) buttonAskedMs_ = now;
    const bool pressed = *config_.buttonPressMs != kButtonNever && now >= *buttonAskedMs_ + *config_.buttonPressMs;
    return pressed ? std::uint8_t(input | kButtonBit) : std::uint8_t(input & ~kButtonBit);
}

void SimReader::RefreshBarcodeSectionLocked() {
    // Rebuilt from the barcode settings and the mode 0x00 record before each info read, so a
    // version committed by CommitVersion shows in record 0x0B.
    if (config_.barcode.version) config_.info[0x0B] = BarcodeSection(config_.barcode, ModeBytes(config_.info[0x00]));
}

SimReader::Outcome SimReader::ReaderInfo(const Frame& frame, bool diagnostics) {
    if (frame.data.empty()) return {kStatusLengthError, {}, {}};
    if (!diagnostics) RefreshBarcodeSectionLocked();
    const std::uint8_t mode = frame.data[0];
    // Diagnostic mode 0x21 takes one extra byte, and every other request exactly the mode byte.
    const std::size_t want = (diagnostics && mode == 0x21) ? 2 : 1;
    if (frame.data.size() != want) return {kStatusLengthError, {}, {}};
    const std::map<std::uint8_t, Bytes>& records = diagnostics ? config_.diag : config_.info;
    // An all-modes read is a count byte and then, per record in key order, its mode and 30 bytes.
    // Three records give 1 + 3 × 31 = 94 bytes. Count and records both stop at 255.
    if (mode == kAllModes) {
        if (!diagnostics && !config_.infoAllSupported) return {kStatusUnknownCommand, {}, {}};
        Bytes out = {std::uint8_t(std::min<std::size_t>(records.size(), 255))};
        std::size_t count = 0;
        for (const auto& [m, record] : records) {
            if (++count > 255) break;
            out.push_back(m);
            Bytes b = ModeBytes(record);
            out.insert(out.end(), b.begin(), b.end());
        }
        return {kStatusOk, out, {}};
    }
    auto it = records.find(mode);
    // An unknown mode answers with the configured status and no data.
    if (it == records.end()) return {config_.infoMissingStatus, {}, {}};
    return {kStatusOk, ModeBytes(it->second), {}};
}

// Bit 7 of the address picks EEPROM over RAM and the low six bits the block, so 0x85 is EEPROM
// block 5 and bit 6 is ignored. A configured non-OK status for the block wins over the read. The
// reply leaves out the block's last two bytes: with size 16, block 5 returns bytes 80 to 93.
SimReader::Outcome SimReader::ReadConfBlock(const Frame& frame) {
    if (frame.data.size() != 1) return {kStatusLengthError, {}, {}};
    const std::uint8_t address = frame.data[0];
    const std::size_t block = address & 0x3F;
    const bool eeprom = (address & 0x80) != 0;
    auto special = config_.confBlockStatus.find(std::uint8_t(block));
    if (special != config_.confBlockStatus.end() && special->second != kStatusOk) return {special->second, {}, {}};
    const std::size_t size = ConfigBlockSize(config_.type);
    const Bytes& mem = Memory(eeprom);
    if ((block + 1) * size > mem.size()) return {kStatusParameterRange, {}, {}};
    return {kStatusOk, Bytes(mem.begin() + block * size, mem.begin() + block * size + size - 2), {}};
}

// Takes the address byte plus size − 2 data bytes, written from the block's start, so its last two
// bytes keep their old contents. Addressing is as in ReadConfBlock.
SimReader::Outcome SimReader::WriteConfBlock(const Frame& frame) {
    const std::size_t size = ConfigBlockSize(config_.type);
    if (frame.data.size() != 1 + size - 2) return {kStatusLengthError, {}, {}};
    const std::uint8_t address = frame.data[0];
    const std::size_t block = address & 0x3F;
    Bytes& mem = Memory((address & 0x80) != 0);
    if ((block + 1) * size > mem.size()) return {kStatusParameterRange, {}, {}};
    std::copy(frame.data.begin() + 1, frame.data.end(), mem.begin() + block * size);
    return {kStatusOk, {}, {}};
}

// Data layout: byte 0 is the layout, bit 0 of byte 2 picks EEPROM, bytes 3 and 4 give the first
// block big-endian, and byte 5 gives the count. Byte 1 is not read.
SimReader::Outcome SimReader::ReadConfiguration(const Frame& frame) {
    if (frame.data.size() != 6) return {kStatusLengthError, {}, {}};
    const std::uint8_t layout = frame.data[0];
    const bool eeprom = (frame.data[2] & 0x01) != 0;
    const std::size_t first = std::size_t(frame.data[3]) << 8 | frame.data[4];
    const std::size_t count = frame.data[5];
    // A block whose reads fail (0x80) fails in a list read too.
    for (std::size_t b = first; b < first + count && b < 64; ++b) {
        auto special = config_.confBlockStatus.find(std::uint8_t(b));
        if (special != config_.confBlockStatus.end() && special->second != kStatusOk) return {special->second, {}, {}};
    }
    const std::size_t size = ConfigBlockSize(config_.type);
    std::size_t dataSize;
    if (layout == 2) dataSize = size - 2;
    else if (layout == 3 && first + count <= 64) dataSize = 14;
    else return {kStatusParameterRange, {}, {}};
    const Bytes& mem = Memory(eeprom);
    if ((first + count) * size > mem.size()) return {kStatusParameterRange, {}, {}};
    // The reply is count and per-block size, then per block a two-byte block number and its data.
    // With first 2, count 1 and layout 2 at size 16, that is {1, 14, 0, 2} and 14 bytes.
    Bytes out = {std::uint8_t(count), std::uint8_t(dataSize)};
    for (std::size_t b = first; b < first + count; ++b) {
        out.push_back(std::uint8_t(b >> 8));
        out.push_back(std::uint8_t(b & 0xFF));
        out.insert(out.end(), mem.begin() + b * size, mem.begin() + b * size + dataSize);
    }
    return {kStatusOk, out, {}};
}

// Two steps: a challenge request gets a fresh random nonce that is kept for the proof step. Any
// failure in the proof step logs out and drops the nonce, so each nonce serves one attempt.
SimReader::Outcome SimReader::Login(const Frame& frame) {
    nlproto::LoginRequest request;
    if (!nlproto::ParseLoginRequest(frame.data, request)) return {kStatusLengthError, {}, {}};
    if (request.step == nlproto::kLoginChallengeStep) {
        nlproto::LoginNonce nonce{};
        if (!nlproto::SystemRandom(nonce)) return {kStatusLengthError, {}, "no random source"};
        readerNonce_ = nonce;
        return {kStatusOk, Bytes(nonce.begin(), nonce.end()), {}};
    }
    auto refuse = [this](const char* why) -> Outcome {
        loggedIn_ = false;
        readerNonce_.reset();
        return {config_.wrongKeyStatus, {}, why};
    };
    if (!readerNonce_) return refuse("login without challenge");
    if (!config_.key || request.keyType != config_.keyType) return refuse("login refused: key type");
    if (faults_.loginRefused) return refuse("fault: login refused");
    // The host's proof is checked against this reader's nonce and the frame's bus address.
    if (!nlproto::CheckHostProof(*config_.key, request, *readerNonce_, frame.address))
        return refuse("login refused: wrong key");
    nlproto::LoginMac mac{};
    const bool proved = nlproto::ReaderLoginMac(*config_.key, request.hostNonce, *readerNonce_, mac);
    // Dropped before the result is known, so even a proof that passed cannot be replayed.
    readerNonce_.reset();
    if (!proved) return refuse("login refused: key");
    loggedIn_ = true;
    return {kStatusOk, Bytes(mac.begin(), mac.end()), {}};
}

// The loader gets an environment built from the config and current faults; ModuleFrame refusals
// come first.
SimReader::Outcome SimReader::Flash(const Frame& frame) {
    FlashEnv env;
    env.readerType = config_.type;
    const Bytes m0 = ModeBytes(config_.info[0x00]);
    env.revision = RfcLoaderRevision(config_);
    env.assembly = m0[14];
    env.started = state_ == ReaderState::FlashLoader;
    env.moduleBanks = IsModuleBankReader(config_.type);
    env.targets = &config_.flash;
    env.flashText = config_.flashText;
    env.updateFlashBusy = faults_.updateFlashBusy;
    env.internalBusy = faults_.internalBusy;
    const std::optional<FlashResult> refused = ModuleFrame(frame.data);
    if (refused) return {refused->status, refused->data, {}};
    // Size before handling, so an upload the loader took a second time, leaving the image size
    // unchanged, is not stored as another barcode record.
    const std::size_t barcodeBytes = loader_.CurrentImage(kTargetBarcode).size();
    FlashResult r = loader_.Handle(frame.data, env);
    if (r.status == kStatusOk && frame.data.size() >= 2) {
        const std::uint8_t target = frame.data[0];
        const std::uint8_t sub = frame.data[1];
        if (sub == kSubActivate && target == kTargetWlanModule) wlan_.NewTransfer();
        if (sub == kSubActivate && target == kTargetBarcode) barcode_.NewTransfer();
        // A package the loader took again (its reply was lost) is no new record.
        if (sub == kSubUpload && target == kTargetBarcode && loader_.CurrentImage(target).size() != barcodeBytes)
            barcode_.TakeRecord(Bytes(frame.data.begin() + 5, frame.data.end()));
    }
    // A committed image updates the reported version and, if configured, is written to a file; a
    // restart request follows.
    if (r.committed) {
        CommitVersion(*r.committed);
        SaveFlashedImageLocked(*r.committed);
    }
    if (r.reboot) BeginRebootLocked(RebootKind::Full, config_.rebootMs, ReaderState::Normal);
    return {r.status, r.data, {}};
}

// Returns a refusal for frames the WLAN module or barcode engine would reject, or nullopt to let
// the loader handle the frame.
std::optional<FlashResult> SimReader::ModuleFrame(const Bytes& data) {
    if (data.size() < 2) return std::nullopt;
    const std::uint8_t target = data[0];
    const std::uint8_t sub = data[1];
    // The engine takes only records of its image.
    if (target == kTargetBarcode && sub == kSubUpload && data.size() > 5 &&
        !SimBarcodeEngine::IsRecord(Bytes(data.begin() + 5, data.end()))) {
        return Refuse(kRefuseBadForm);
    }
    // The module flashes nothing but a whole file.
    if (target == kTargetWlanModule && sub == kSubReset && !wlan_.FileComplete()) return Refuse(kRefuseIncomplete);
    return std::nullopt;
}

// The WLAN module's image is its received file; the barcode engine's is all its records joined in
// order; any other target gets the latest image the loader received, or nothing.
Bytes SimReader::ModuleImageLocked(std::uint8_t target) const {
    if (target == kTargetWlanModule) return wlan_.Receiver().FileData();
    Bytes image;
    if (target == kTargetBarcode) {
        for (const Bytes& record : barcode_.Records()) image.insert(image.end(), record.begin(), record.end());
        return image;
    }
    const auto& all = loader_.Received();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->target == target) return it->image;
    return image;
}

// Only targets with an imageFile set are written; the file is overwritten with the whole current
// image.
void SimReader::SaveFlashedImageLocked(std::uint8_t target) const {
    const auto it = config_.flash.find(target);
    if (it == config_.flash.end() || it->second.imageFile.empty()) return;
    const Bytes image = ModuleImageLocked(target);
    std::ofstream file(it->second.imageFile, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

// Without a configured version, the WLAN targets and barcode engine take the one VersionNamedIn
// finds in their image, and nothing changes if none is found.
void SimReader::CommitVersion(std::uint8_t target) {
    auto it = config_.flash.find(target);
    if (it == config_.flash.end()) return;
    const FlashTargetConfig& f = it->second;
    // The WLAN module and the barcode engine run the version of the image
    // they flashed, unless a version is set for them.
    Bytes newVersion = f.newVersion;
    const bool module = target == kTargetWlan || target == kTargetWlanModule || target == kTargetBarcode;
    if (newVersion.empty() && module) newVersion = VersionNamedIn(ModuleImageLocked(target)).value_or(Bytes{});
    if (newVersion.empty()) return;
    if (target == kTargetWlanModule) {
        // The module is up to date and well again.
        Bytes& internal = config_.diag[0x04];
        internal.resize(kModeSize, 0);
        // Clears bit 0x08 of the first byte of diagnostic record 0x04.
        internal[0] &= std::uint8_t(~0x08);
    }
    if (target == kTargetBarcode) {
        std::array<std::uint16_t, 3> version{};
        // Each version byte becomes one of three numbers; fewer bytes leave the rest zero, and
        // extra bytes are ignored.
        for (std::size_t i = 0; i < version.size() && i < newVersion.size(); ++i) version[i] = newVersion[i];
        config_.barcode.version = version;
        config_.barcode.text.clear();
        return;
    }
    Bytes& record = config_.info[f.versionMode];
    record.resize(kModeSize, 0);
    // Cut at the record's end: a 4-byte version at offset 28 writes only two bytes.
    for (std::size_t i = 0; i < newVersion.size() && f.versionOffset + i < kModeSize; ++i)
        record[f.versionOffset + i] = newVersion[i];
}

// Byte 0 must be 0x00; byte 1 names the target, byte 2 the protocol, and the rest is the inner
// frame. The peripheral is found by the inner frame's address.
SimReader::Outcome SimReader::Piggyback(const Frame& frame) {
    const Bytes& d = frame.data;
    if (d.size() < 4 || d[0] != 0x00) return {kStatusLengthError, {}, {}};
    const std::uint8_t target = d[1];
    const std::uint8_t protocol = d[2];
    const std::optional<Frame> inner = ParseRequest(d.data() + 3, d.size() - 3);
    if (!inner) return {kStatusBadInnerFrame, {}, "bad inner frame"};
    auto it = std::find_if(peripherals_.begin(), peripherals_.end(),
                           [&](const SimPeripheral& p) { return p.Config().address == inner->address; });
    if (it == peripherals_.end()) return {kStatusNoPeripheral, {}, "no peripheral"};
    const std::uint8_t type = it->Config().type;
    // Type 4 expects protocol 1 and every other type protocol 2; the target must match
    // PeripheralTarget for the type.
    if (PeripheralTarget(type) != target || protocol != (type == 4 ? 1 : 2))
        return {kStatusNoPeripheral, {}, "wrong target or protocol"};
    std::optional<Bytes> reply = it->Handle(*inner);
    if (!reply) return {kStatusNoPeripheral, {}, "peripheral restarting"};
    return {kStatusOk, *reply, {}};
}

// Returns a copy of every image the loader has received, taken under the lock.
std::vector<ReceivedImage> SimReader::ReceivedImages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loader_.Received();
}

// The most recent image for the target, or empty if none was received.
Bytes SimReader::ReceivedImageOf(std::uint8_t target) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto& all = loader_.Received();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->target == target) return it->image;
    return {};
}

std::map<std::uint16_t, Bytes> SimReader::ModuleBanks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loader_.Banks();
}

std::string SimReader::WlanFileName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wlan_.Receiver().FileName();
}

Bytes SimReader::WlanFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wlan_.Receiver().FileData();
}

int SimReader::WlanPackets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wlan_.Receiver().PacketsReceived();
}

std::vector<std::string> SimReader::WlanProblems() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wlan_.Receiver().Problems();
}

std::vector<Bytes> SimReader::BarcodeRecords() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return barcode_.Records();
}

std::vector<ReceivedImage> SimReader::PeripheralImages(std::uint8_t address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const SimPeripheral& p : peripherals_)
        if (p.Config().address == address) return p.Loader().Received();
    return {};
}

// Same bytes ReadConfBlock would return, without its status overrides or address masking; out of
// range gives an empty result.
Bytes SimReader::ConfigBlock(bool eeprom, std::size_t block) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t size = ConfigBlockSize(config_.type);
    const Bytes& mem = eeprom ? eeprom_ : ram_;
    if ((block + 1) * size > mem.size()) return {};
    return Bytes(mem.begin() + block * size, mem.begin() + (block + 1) * size - 2);
}

// State() locks on its own, before the handler calls lock again; a change in between is caught by
// their own gates. During a restart the partial frame is thrown away.
std::vector<Reply> Session::Receive(const std::uint8_t* data, std::size_t len) {
    std::vector<Reply> replies;
    const ReaderState state = reader_.State();
    if (state == ReaderState::BootTerminal) return reader_.HandleRaw(Bytes(data, data + len), port_);
    if (state == ReaderState::Rebooting) {
        receiver_.Reset();
        return replies;
    }
    auto handle = [&](const Bytes& raw) {
        if (auto frame = ParseRequest(raw.data(), raw.size()))
            if (auto reply = reader_.HandleFrame(*frame, raw, port_, inProcess_)) replies.push_back(std::move(*reply));
    };
    // After a pause nothing more of a frame that started is coming, and the
    // host has given up on whatever it sent with it.
    const std::uint64_t now = nlos::MonotonicMs();
    // Bytes left over from a frame that stalled for more than kStalePartialMs are dropped before
    // new bytes are appended.
    if (receiver_.Buffered() > 0 && now - lastReceiveMs_ > kStalePartialMs) receiver_.Reset();
    lastReceiveMs_ = now;
    receiver_.Append({data, len});
    // Takes every complete frame now buffered; an unparsable one gets no reply.
    for (Bytes raw = receiver_.Take(); !raw.empty(); raw = receiver_.Take()) handle(raw);
    return replies;
}

}  // namespace nlsim
