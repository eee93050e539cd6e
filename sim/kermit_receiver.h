// The receiving side of a Kermit file transfer, as a WLAN module runs it:
// each packet that reaches it is checked (mark, lengths, block checks of
// type 1, the end of line), taken in sequence order and answered with a
// short packet of its own: 'Y' (with the packet's sequence number) when
// taken, 'N' when it cannot make sense of the first packet, 'E' when the
// transfer cannot go on. A damaged packet, or one out of order, gets the
// previous 'Y' once more, as receivers do, so that the sender sends again.
//
// Written from the receiver's side: it decodes what it is given and shares
// no code with any sender.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/wire.h"

namespace nlsim {

// An answer the receiver is made to give instead of its own (a fault).
enum class KermitFault {
    None,
    Nak,             // 'N' for the packet
    Error,           // 'E' with a message
    OtherType,       // a packet of type 'Q'
    BadCheck,        // its own 'Y' with a broken check
    Unreadable,      // bytes that are no packet
    NoAnswer,        // nothing at all
    RepeatPrevious,  // the previous 'Y', as for a damaged packet
    EmptyAck,        // the packet taken, but nothing answered
};

// Parses a fault's name ("nak", "error", "other_type", "bad_check",
// "unreadable", "none", "repeat", "empty_ack"); false for another.
bool ParseKermitFault(const std::string& text, KermitFault& out);

class KermitReceiver {
public:
    // The answer to one packet (with its end-of-line byte); empty for none.
    Bytes Receive(const Bytes& packet, KermitFault fault = KermitFault::None);
    // A new transfer.
    void Reset();

    // Packets received in this transfer, each counted once it arrived.
    int PacketsReceived() const { return received_; }
    // The transfer ended with 'B' after a whole file.
    bool Complete() const { return state_ == State::Done; }
    const std::string& FileName() const { return fileName_; }
    const Bytes& FileData() const { return data_; }
    // What the receiver found wrong, one line each ("packet 4: check").
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    enum class State { SendInit, FileHeader, FileData, Break, Done };

    struct Packet {
        int sequence = 0;
        char type = 0;
        Bytes data;
    };
    // A sound packet; false with the reason when it is not.
    static bool Decode(const Bytes& bytes, Packet& out, std::string& why);
    // The packet's data with the control prefix undone; false when a prefix
    // has nothing behind it.
    static bool Unprefix(const Bytes& in, Bytes& out);
    static std::uint8_t Check(const std::uint8_t* bytes, std::size_t count);
    static Bytes Answer(int sequence, char type, const Bytes& data);
    Bytes Acknowledge(int sequence, const Bytes& data = {});
    Bytes RepeatAcknowledgement();
    Bytes Fail(int sequence, const std::string& message);
    // The receiver's own answer to a packet.
    Bytes Take(const Packet& p, bool sound, const std::string& why);

    State state_ = State::SendInit;
    int expected_ = 0;
    int received_ = 0;
    Bytes lastAcknowledgement_;
    std::string fileName_;
    Bytes data_;
    std::vector<std::string> problems_;
};

}  // namespace nlsim
