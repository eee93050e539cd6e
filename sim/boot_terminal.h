// The RFC bootloader's text terminal, as a reader shows it after its flash
// loader start (0x55) on a reader whose RFC is updated through it: a line
// editor with a prompt and the commands FLASHALL and RESET, and behind
// FLASHALL an XModem receiver with CRC (128-byte blocks).
//
// Written from the receiver's side, as receivers in common use behave:
//   * it asks for the transfer with 'C', again every few seconds until the
//     first block comes, and gives up after a number of tries;
//   * a block is taken when its number is the next one (the one before
//     again is taken once more: its ACK was lost), its number and
//     complement agree and its CRC-16/XMODEM is right; a damaged first
//     block is answered with another 'C', a damaged later one with NAK; ten
//     bad blocks in a row, or a block out of sequence, cancel the transfer
//     (CAN CAN);
//   * two CAN bytes of the sender, or the text "CAN" typed while no block
//     is under way, end the receiver and give the line back to the prompt;
//   * EOT is acknowledged only once the line has been quiet for a while;
//     then the image is programmed and a text with the prompt follows.
//
// The terminal is a state machine over explicit times: Input takes the
// host's bytes at a time, Poll gives what the terminal says by itself up to
// a time (the banner, 'C', the late ACK, the programming text). Its output
// goes to the port it was entered on. It never reads the clock itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/faults.h"
#include "sim/reader_config.h"
#include "sim/trace.h"

namespace nlsim {

class BootTerminal {
public:
    struct Output {
        std::uint64_t dueMs;
        Bytes bytes;
    };

    // What happened at the terminal, for a test.
    struct Record {
        std::vector<std::string> commands;  // executed lines ("FLASHALL", "", "RESET", ...)
        // Every complete block that arrived: its number and the answer
        // ("ACK", "NAK", "C", "CAN", "dup", "garbage", "drop", "mute": taken, no ACK).
        std::vector<std::pair<int, std::string>> blocks;
        std::vector<Bytes> images;  // transfers ended by an acknowledged EOT
        int senderCancels = 0;      // the sender's CAN bytes or "CAN" text ended a receiver
    };

    // The reader hands the line to the terminal at nowMs.
    void Enter(PortKind port, std::uint64_t nowMs, const BootTerminalConfig& config, const BootTerminalFaults& faults);
    bool Active() const { return active_; }
    PortKind Port() const { return port_; }
    // The line went dead (a fault): nothing is answered any more.
    bool Dead() const { return mode_ == Mode::Dead; }

    // Bytes of the host that arrived at nowMs; the answers, each with the
    // time it goes out.
    std::vector<Output> Input(const Bytes& data, std::uint64_t nowMs);
    // What the terminal says by itself until untilMs; with oneOnly just the
    // first of it (a host that is reading may answer before the rest).
    std::vector<Output> Poll(std::uint64_t untilMs, bool oneOnly);

    // RESET was executed since the last call: the controller restarts.
    bool TakeReset();
    // Notes for the reader's trace since the last call.
    std::vector<std::string> TakeNotes();
    const Record& GetRecord() const { return record_; }
    // The image of the last acknowledged transfer (empty when none).
    Bytes LastImage() const { return record_.images.empty() ? Bytes{} : record_.images.back(); }

private:
    enum class Mode { Prompt, Receive, Block, EotWait, Programming, Dead };

    void Say(std::vector<Output>& out, std::uint64_t atMs, const std::string& text);
    void Say(std::vector<Output>& out, std::uint64_t atMs, const Bytes& bytes);
    // Runs the timed actions due by untilMs (one that says something, with
    // oneOnly).
    void RunDue(std::uint64_t untilMs, bool oneOnly, std::vector<Output>& out);
    // The earliest timed action; false when none is pending.
    bool NextDue(std::uint64_t& atMs) const;
    void PromptByte(std::uint8_t byte, std::uint64_t nowMs, std::vector<Output>& out);
    void Execute(const std::string& line, std::uint64_t nowMs, std::vector<Output>& out);
    void StartReceiver(std::uint64_t nowMs);
    void ReceiveByte(std::uint8_t byte, std::uint64_t nowMs, std::vector<Output>& out);
    void BlockComplete(std::uint64_t nowMs, std::vector<Output>& out);
    // A bad block: another 'C' before the first one was taken, else NAK;
    // the tenth in a row cancels.
    void BadBlock(int number, std::uint64_t nowMs, std::vector<Output>& out);
    void CancelByReceiver(std::uint64_t nowMs, std::vector<Output>& out, const std::string& text);
    void BackToPrompt();
    // Writes the received image to the configured file, if one is named.
    void SaveImage();
    void Note(std::string text) { notes_.push_back(std::move(text)); }

    BootTerminalConfig config_;
    BootTerminalFaults faults_;
    PortKind port_ = PortKind::Serial;
    bool active_ = false;
    Mode mode_ = Mode::Prompt;
    std::string line_;

    // Timed actions (0: none).
    std::uint64_t bannerAtMs_ = 0;
    std::uint64_t nextCAtMs_ = 0;
    int cLeft_ = 0;
    std::uint64_t lastByteMs_ = 0;  // of a block under way, or since EOT
    std::uint64_t programmedAtMs_ = 0;

    // The transfer.
    Bytes block_;
    Bytes image_;
    int taken_ = 0;  // blocks taken
    int badInRow_ = 0;
    std::string typed_;  // the last bytes between blocks ("CAN" typed)
    bool canSeen_ = false;
    int nakFaultLeft_ = 0;

    bool reset_ = false;
    Record record_;
    std::vector<std::string> notes_;
};

}  // namespace nlsim
