/*
 * Simulates a bootloader terminal on a serial or USB port: a line editor at a prompt that runs
 * FLASHALL and RESET, and an XMODEM receiver with 128-byte blocks and a CRC-16 check that gathers
 * an image, acknowledges EOT once the line is quiet and then waits out a programming time. Input
 * hands each byte to the handler of the current mode, while Poll and RunDue fire the timed events
 * (banner, 'C' requests, block gap, EOT quiet, programming done) up to a given time, taking the
 * earliest from NextDue. Every answer is an Output stamped with the time it goes out. The faults
 * given to Enter bend the answers, record_ keeps commands, block verdicts and images, and
 * TakeReset and TakeNotes hand out the reset flag and the notes.
 */
#include "sim/boot_terminal.h"

#include <algorithm>
#include <fstream>

namespace nlsim {

namespace {

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kSoh = 0x01;
constexpr std::uint8_t kEot = 0x04;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kCan = 0x18;
constexpr std::uint8_t kAskCrc = 'C';

constexpr std::size_t kDataBytes = 128;
// A block is SOH, the block number, its complement, 128 data bytes and two CRC bytes: 133 bytes.
constexpr std::size_t kBlockBytes = 3 + kDataBytes + 2;
// Bad blocks in a row after which the receiver gives up.
constexpr int kMaxNaks = 10;
// Longest command line the editor keeps.
constexpr std::size_t kMaxLine = 64;

const std::string kFlashAll = "FLASHALL";
const std::string kReset = "RESET";
const std::string kCancelWord = "CAN";
// An answer to a block that is no handshake at all.
const Bytes kGarbage = {'?', '#', 0x7F, '~'};

// CRC-16/XMODEM (polynomial 0x1021, start 0) four bits at a time.
constexpr std::uint16_t kCrcNibbles[16] = {0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
                                           0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF};

// The data of a block followed by its CRC, high byte first, leave no
// remainder when the CRC is right.
bool CrcHolds(const std::uint8_t* dataAndCrc) {
    std::uint16_t crc = 0;
    // Each byte goes in as its high nibble, then its low nibble; running the two CRC bytes through
    // as well is what leaves 0 for a right CRC.
    for (std::size_t i = 0; i < kDataBytes + 2; ++i) {
        const std::uint8_t byte = dataAndCrc[i];
        crc = static_cast<std::uint16_t>((crc << 4) ^ kCrcNibbles[(crc >> 12) ^ (byte >> 4)]);
        crc = static_cast<std::uint16_t>((crc << 4) ^ kCrcNibbles[(crc >> 12) ^ (byte & 0x0F)]);
    }
    return crc == 0;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Every member is reset to its default before the config is taken, so nothing of an earlier
// session survives. The banner falls due bannerDelayMs later, e.g. 1000 + 500 = 1500; a due time
// of 0 means no banner is pending.
void BootTerminal::Enter(PortKind port, std::uint64_t nowMs, const BootTerminalConfig& config,
                         const BootTerminalFaults& faults) {
    *this = BootTerminal{};
    config_ = config;
    faults_ = faults;
    port_ = port;
    active_ = true;
    bannerAtMs_ = nowMs + config_.bannerDelayMs;
    Note("terminal entered");
}

void BootTerminal::Say(std::vector<Output>& out, std::uint64_t atMs, const Bytes& bytes) {
    // Empty byte lists add no output, so the empty line break on USB or an empty banner sends
    // nothing.
    if (!bytes.empty()) out.push_back({atMs, bytes});
}

void BootTerminal::Say(std::vector<Output>& out, std::uint64_t atMs, const std::string& text) {
    Say(out, atMs, Bytes(text.begin(), text.end()));
}

std::vector<BootTerminal::Output> BootTerminal::Input(const Bytes& data, std::uint64_t nowMs) {
    std::vector<Output> out;
    if (!active_) return out;
    // Timed events due by nowMs run first, so their output comes before the answers to this data.
    RunDue(nowMs, false, out);
    for (const std::uint8_t byte : data) {
        // With the silent fault nothing is taken; after RESET the remaining bytes are dropped.
        if (faults_.silent || !active_) break;
        switch (mode_) {
            case Mode::Prompt: PromptByte(byte, nowMs, out); break;
            case Mode::Receive:
            case Mode::Block: ReceiveByte(byte, nowMs, out); break;
            case Mode::EotWait:
                // The line is not quiet yet.
                lastByteMs_ = nowMs;
                break;
            case Mode::Programming:
            case Mode::Dead: break;
        }
    }
    return out;
}

std::vector<BootTerminal::Output> BootTerminal::Poll(std::uint64_t untilMs, bool oneOnly) {
    std::vector<Output> out;
    // With oneOnly, RunDue stops after the first event that produced output.
    if (active_) RunDue(untilMs, oneOnly, out);
    return out;
}

bool BootTerminal::TakeReset() {
    // Reading clears the flag, so each reset is reported once.
    const bool reset = reset_;
    reset_ = false;
    return reset;
}

std::vector<std::string> BootTerminal::TakeNotes() {
    std::vector<std::string> notes;
    notes.swap(notes_);
    return notes;
}

// --- the line editor ---

void BootTerminal::PromptByte(std::uint8_t byte, std::uint64_t nowMs, std::vector<Output>& out) {
    // line_ is cleared before Execute so the next command starts empty.
    if (byte == kCr) {
        const std::string line = line_;
        line_.clear();
        Execute(line, nowMs, out);
        return;
    }
    // Line feeds and control bytes (a sender's late CAN) are not typed text.
    if (byte < 0x20 || byte > 0x7E) return;
    if (port_ == PortKind::Serial && !faults_.noEcho) Say(out, nowMs, Bytes{byte});
    line_ += static_cast<char>(byte);
    // Only the last 64 characters are kept: after 70 typed, the first 6 are gone.
    if (line_.size() > kMaxLine) line_.erase(0, line_.size() - kMaxLine);
    // "CAN" typed throws the line away.
    if (EndsWith(line_, kCancelWord)) {
        line_.clear();
        return;
    }
    // The USB channel carries whole commands, without a CR.
    if (port_ == PortKind::Usb && (line_ == kFlashAll || line_ == kReset)) {
        const std::string line = line_;
        line_.clear();
        Execute(line, nowMs, out);
    }
}

void BootTerminal::Execute(const std::string& line, std::uint64_t nowMs, std::vector<Output>& out) {
    // Every line is recorded, the empty one too.
    record_.commands.push_back(line);
    Note("terminal: " + (line.empty() ? std::string("<CR>") : line));
    // On the serial line the CR of a command is answered with a line break.
    const std::string lineBreak = port_ == PortKind::Serial ? "\r\n" : "";
    if (line.empty()) {
        Say(out, nowMs, "\r\n>");
    } else if (line == kFlashAll) {
        if (faults_.flashAllErrors != 0) {
            // A positive count fails that many FLASHALLs, e.g. 2 fails the first two; a negative
            // one fails every FLASHALL.
            if (faults_.flashAllErrors > 0) --faults_.flashAllErrors;
            Say(out, nowMs, "\r\nERROR\r\n>");
            return;
        }
        // On USB lineBreak is empty and Say sends nothing.
        Say(out, nowMs, lineBreak);
        StartReceiver(nowMs);
    } else if (line == kReset) {
        // The controller restarts; the reader takes the line back.
        reset_ = true;
        active_ = false;
    } else {
        Say(out, nowMs, "\r\nUnknown command\r\n>");
    }
}

// --- the receiver ---

void BootTerminal::StartReceiver(std::uint64_t nowMs) {
    mode_ = Mode::Receive;
    block_.clear();
    image_.clear();
    taken_ = 0;
    badInRow_ = 0;
    typed_.clear();
    canSeen_ = false;
    nakFaultLeft_ = faults_.nakCount;
    const bool asks = faults_.noC == 0;
    if (faults_.noC > 0) --faults_.noC;
    nextCAtMs_ = asks ? nowMs + config_.firstCMs : 0;
    // The first 'C' and its repeats use up cTries; with cTries 3, 'C' goes out at firstCMs and two
    // repeats later, and the next repeat time gives the timeout. Without a 'C' the due time is 0,
    // no timer runs and the receiver waits for bytes without a timeout.
    cLeft_ = config_.cTries;
    Note(asks ? "xmodem: receiver started" : "xmodem: receiver started (fault: no 'C')");
}

void BootTerminal::BackToPrompt() {
    // image_ and taken_ are kept; only StartReceiver clears them.
    mode_ = Mode::Prompt;
    line_.clear();
    block_.clear();
    nextCAtMs_ = 0;
}

void BootTerminal::SaveImage() {
    // Without a file name the image is only kept in record_; a failed write is only noted.
    if (config_.imageFile.empty()) return;
    std::ofstream file(config_.imageFile, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image_.data()), static_cast<std::streamsize>(image_.size()));
    if (!file) Note("xmodem: the image could not be written to " + config_.imageFile);
}

void BootTerminal::ReceiveByte(std::uint8_t byte, std::uint64_t nowMs, std::vector<Output>& out) {
    // Inside a block every byte counts, SOH, EOT and CAN values too, until all 133 bytes are in.
    if (mode_ == Mode::Block) {
        block_.push_back(byte);
        lastByteMs_ = nowMs;
        if (block_.size() == kBlockBytes) BlockComplete(nowMs, out);
        return;
    }
    if (byte == kSoh) {
        mode_ = Mode::Block;
        block_ = {byte};
        lastByteMs_ = nowMs;
        // A started block stops the 'C' requests; from here the block gap timer watches the line.
        nextCAtMs_ = 0;
        typed_.clear();
        canSeen_ = false;
        return;
    }
    if (byte == kEot) {
        mode_ = Mode::EotWait;
        lastByteMs_ = nowMs;
        nextCAtMs_ = 0;
        Note("xmodem: EOT after " + std::to_string(taken_) + " blocks");
        return;
    }
    // Two CAN bytes of the sender, or "CAN" typed, end the receiver.
    bool cancelled = false;
    if (byte == kCan) {
        // A CAN cancels only when the byte before was CAN too; typed_ keeps the last three
        // characters so "CAN" typed in a row cancels.
        cancelled = canSeen_;
        canSeen_ = true;
    } else {
        canSeen_ = false;
        typed_ += static_cast<char>(byte);
        if (typed_.size() > kCancelWord.size()) typed_.erase(0, typed_.size() - kCancelWord.size());
        cancelled = typed_ == kCancelWord;
    }
    if (!cancelled) return;
    ++record_.senderCancels;
    Note("xmodem: cancelled by the sender after " + std::to_string(taken_) + " blocks");
    BackToPrompt();
}

void BootTerminal::BlockComplete(std::uint64_t nowMs, std::vector<Output>& out) {
    const int number = block_[1];
    // Block numbers wrap at 256: after 255 blocks taken, index is 256 and the expected number is
    // 0.
    const int index = taken_ + 1;  // the block of the transfer that is due
    mode_ = Mode::Receive;
    // The number and its complement XOR to 0xFF, e.g. 0x01 and 0xFE.
    const bool sound = (block_[1] ^ block_[2]) == 0xFF && CrcHolds(block_.data() + 3);
    if (!sound) {
        block_.clear();
        BadBlock(number, nowMs, out);
        return;
    }
    const int expected = index & 0xFF;
    if (number != expected) {
        // The number before the expected one (255 when 0 is expected) is a resent block: ACKed,
        // not stored. taken_ > 0 makes sure a block before exists.
        if (taken_ > 0 && number == ((expected + 0xFF) & 0xFF)) {
            // The sender missed the ACK of the block before: taken again.
            record_.blocks.emplace_back(number, "dup");
            Say(out, nowMs, Bytes{kAck});
        } else {
            record_.blocks.emplace_back(number, "CAN");
            Note("xmodem: block " + std::to_string(number) + " out of sequence");
            CancelByReceiver(nowMs, out, "");
        }
        block_.clear();
        return;
    }
    // In Dead mode input is ignored and no block, EOT or programming timer runs, so the sender
    // hears nothing more.
    if (faults_.dropBlock == index) {
        record_.blocks.emplace_back(number, "drop");
        Note("terminal: fault: the line drops at block " + std::to_string(index));
        mode_ = Mode::Dead;
        return;
    }
    if (faults_.cancelBlock == index) {
        // The fault is cleared so it hits one block; the two CAN bytes may be preceded by a NAK
        // and followed by cancelText.
        faults_.cancelBlock = 0;  // once
        record_.blocks.emplace_back(number, "CAN");
        if (faults_.cancelAfterNak) Say(out, nowMs, Bytes{kNak});
        CancelByReceiver(nowMs, out, faults_.cancelText);
        return;
    }
    if (faults_.garbageBlock == index) {
        faults_.garbageBlock = 0;  // once
        record_.blocks.emplace_back(number, "garbage");
        Say(out, nowMs, kGarbage);
        block_.clear();
        return;
    }
    if (faults_.nakBlock == index && nakFaultLeft_ != 0) {
        // A positive nakCount NAKs that many copies of the block; a negative one NAKs every copy.
        if (nakFaultLeft_ > 0) --nakFaultLeft_;
        record_.blocks.emplace_back(number, "NAK");
        ++badInRow_;
        Say(out, nowMs, Bytes{kNak});
        block_.clear();
        return;
    }
    image_.insert(image_.end(), block_.begin() + 3, block_.begin() + 3 + kDataBytes);
    ++taken_;
    badInRow_ = 0;
    block_.clear();
    // The data are already kept and counted; without the ACK the sender resends the block, which
    // then arrives as the number before the expected one and is ACKed as a duplicate.
    if (faults_.muteBlock == index) {
        faults_.muteBlock = 0;  // once
        record_.blocks.emplace_back(number, "mute");
        return;
    }
    record_.blocks.emplace_back(number, "ACK");
    Say(out, nowMs, Bytes{kAck});
}

void BootTerminal::BadBlock(int number, std::uint64_t nowMs, std::vector<Output>& out) {
    // badInRow_ counts bad blocks in a row; the 11th cancels the transfer.
    if (++badInRow_ > kMaxNaks) {
        record_.blocks.emplace_back(number, "CAN");
        Note("xmodem: too many bad blocks");
        CancelByReceiver(nowMs, out, "");
        return;
    }
    // Before the first good block a bad one is answered with 'C' and the 'C' timer restarts.
    if (taken_ == 0) {
        // Before the first block the sender may not have heard the 'C'.
        record_.blocks.emplace_back(number, "C");
        Say(out, nowMs, Bytes{kAskCrc});
        nextCAtMs_ = nowMs + config_.cRepeatMs;
        return;
    }
    record_.blocks.emplace_back(number, "NAK");
    Say(out, nowMs, Bytes{kNak});
}

void BootTerminal::CancelByReceiver(std::uint64_t nowMs, std::vector<Output>& out, const std::string& text) {
    // Two CAN bytes, then the text.
    Bytes bytes(2 + text.size(), kCan);
    std::copy(text.begin(), text.end(), bytes.begin() + 2);
    Say(out, nowMs, bytes);
    Note("xmodem: cancelled by the receiver after " + std::to_string(taken_) + " blocks");
    BackToPrompt();
}

// --- what the terminal does by itself ---

bool BootTerminal::NextDue(std::uint64_t& atMs) const {
    // UINT64_MAX stands for no event; a zero due time means none is pending.
    std::uint64_t next = UINT64_MAX;
    if (bannerAtMs_ != 0) next = std::min(next, bannerAtMs_);
    if (mode_ == Mode::Receive && nextCAtMs_ != 0) next = std::min(next, nextCAtMs_);
    // The block deadline counts from the last byte, so every byte of the block moves it on.
    if (mode_ == Mode::Block) next = std::min(next, lastByteMs_ + config_.blockGapMs);
    if (mode_ == Mode::EotWait) next = std::min(next, lastByteMs_ + config_.eotQuietMs);
    if (mode_ == Mode::Programming) next = std::min(next, programmedAtMs_);
    atMs = next;
    return next != UINT64_MAX;
}

void BootTerminal::RunDue(std::uint64_t untilMs, bool oneOnly, std::vector<Output>& out) {
    std::uint64_t at = 0;
    // Each event may set a new deadline, so NextDue is asked again each round; events due exactly
    // at untilMs run.
    while (active_ && NextDue(at) && at <= untilMs) {
        const std::size_t before = out.size();
        // The banner is checked first, so when another event falls at the same time it runs in the
        // next round.
        if (at == bannerAtMs_) {
            bannerAtMs_ = 0;
            if (!faults_.silent) Say(out, at, config_.banner);
        } else if (mode_ == Mode::Receive && at == nextCAtMs_) {
            if (cLeft_ > 0) {
                --cLeft_;
                Say(out, at, Bytes{kAskCrc});
                nextCAtMs_ = at + config_.cRepeatMs;
            } else {
                Note("xmodem: no block came");
                BackToPrompt();
                Say(out, at, "\r\nTimeout\r\n>");
            }
        } else if (mode_ == Mode::Block) {
            // The rest of the block never came.
            const int number = block_.size() > 1 ? block_[1] : taken_ + 1;
            block_.clear();
            mode_ = Mode::Receive;
            BadBlock(number, at, out);
        } else if (mode_ == Mode::EotWait) {
            Say(out, at, Bytes{kAck});
            // An image is recorded and saved only when at least one block was taken; the ACK goes
            // out after eotQuietMs without bytes either way.
            if (taken_ > 0) {
                record_.images.push_back(image_);
                SaveImage();
            }
            Note("xmodem: " + std::to_string(image_.size()) + " bytes in " + std::to_string(taken_) +
                 " blocks, EOT acknowledged");
            mode_ = Mode::Programming;
            programmedAtMs_ = at + config_.flashMs;
        } else if (mode_ == Mode::Programming) {
            programmedAtMs_ = 0;
            BackToPrompt();
            Say(out, at, config_.flashText);
        }
        // Events without output, such as a silent banner, do not end a oneOnly run.
        if (oneOnly && out.size() > before) return;
    }
}

}  // namespace nlsim
