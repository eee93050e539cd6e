/*
 * Decodes Kermit packets from a sender, checks them and builds the receiver's short answer
 * packets, while keeping the file name, the file data with its control prefixes undone, and a list
 * of problems. Receive counts each packet, decodes it, and either answers with an injected fault
 * or passes it to Take, which enforces sequence order and steps through the states SendInit,
 * FileHeader, FileData, Break and Done. Acknowledge stores the last 'Y' and advances the expected
 * sequence modulo 64; that stored answer is what a damaged or out-of-order packet gets again.
 * Decode, Unprefix, Check and Answer keep no state.
 */
#include "sim/kermit_receiver.h"

namespace nlsim {

namespace {

constexpr std::uint8_t kMark = 0x01;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kPrefix = '#';
constexpr int kSequences = 64;
constexpr int kBase = 95;
// Bytes in front of the data: mark, LEN, SEQ, TYPE; three more (LENX1,
// LENX2, HCHECK) in an extended-length packet.
constexpr std::size_t kHead = 4;
constexpr std::size_t kExtendedHead = 7;
// The receiver's own send-init answer: packets up to 94 bytes, 10 s, no
// padding, CR at the end of its packets, '#' as control prefix, no 8-bit
// prefixing, block check type 1.
const Bytes kOwnParameters = {'~', '*', ' ', '@', '-', '#', 'N', '1'};
// Positions of QCTL and CHKT in send-init data.
constexpr std::size_t kQctlAt = 5;
constexpr std::size_t kChktAt = 7;
const char kErrorMessage[] = "Disk full";

// Subtracting 32 undoes Kermit's printable encoding of small numbers: a LEN byte '#' (35) stands
// for 3.
int Unchar(std::uint8_t c) { return c - 32; }

}  // namespace

// Only an exact, case-sensitive match counts; out is left untouched when none matches.
bool ParseKermitFault(const std::string& text, KermitFault& out) {
    static const std::pair<const char*, KermitFault> names[] = {{"nak", KermitFault::Nak},
                                                                {"error", KermitFault::Error},
                                                                {"other_type", KermitFault::OtherType},
                                                                {"bad_check", KermitFault::BadCheck},
                                                                {"unreadable", KermitFault::Unreadable},
                                                                {"none", KermitFault::NoAnswer},
                                                                {"repeat", KermitFault::RepeatPrevious},
                                                                {"empty_ack", KermitFault::EmptyAck}};
    for (const auto& [name, fault] : names) {
        if (text == name) {
            out = fault;
            return true;
        }
    }
    return false;
}

// The byte sum is cut to 8 bits, its top two bits are added into the low six, and the 6-bit result
// is made printable by adding 32. Example: a sum of 0x1C5 gives s = 0xC5, 0xC5 + 3 = 0xC8, & 0x3F
// = 0x08, so the check is 0x28 '('.
std::uint8_t KermitReceiver::Check(const std::uint8_t* bytes, std::size_t count) {
    unsigned s = 0;
    for (std::size_t i = 0; i < count; ++i) s += bytes[i];
    s &= 0xFF;
    return static_cast<std::uint8_t>(((s + ((s & 0xC0) >> 6)) & 0x3F) + 32);
}

bool KermitReceiver::Decode(const Bytes& bytes, Packet& out, std::string& why) {
    // Six bytes is the shortest packet: mark, LEN, SEQ, TYPE, check and end of line.
    if (bytes.size() < kHead + 2 || bytes[0] != kMark) {
        why = "no packet";
        return false;
    }
    if (bytes.back() != kCr) {
        why = "no end of line";
        return false;
    }
    const std::size_t size = bytes.size() - 1;  // without the end of line
    const int len = Unchar(bytes[1]);
    std::size_t dataEnd = 0;  // where the check byte stands
    std::size_t dataAt = kHead;
    // LEN 0 marks an extended-length packet: LENX1 and LENX2 give its length after HCHECK, and
    // HCHECK covers bytes 1 to 5.
    if (len == 0) {
        if (size < kExtendedHead + 1) {
            why = "length";
            return false;
        }
        if (bytes[6] != Check(&bytes[1], 5)) {
            why = "header check";
            return false;
        }
        // Example: LENX1 '!' and LENX2 '%' give 1 * 95 + 5 = 100, so the packet without CR must be
        // 107 bytes, with data at 7..105 and the check at 106.
        const int n = Unchar(bytes[4]) * kBase + Unchar(bytes[5]);
        if (n < 1 || kExtendedHead + static_cast<std::size_t>(n) != size) {
            why = "length";
            return false;
        }
        dataAt = kExtendedHead;
        dataEnd = size - 1;
    } else {
        // LEN counts SEQ, TYPE, data and check, so it is at least 3 and the packet without CR is
        // LEN + 2 bytes; LEN 3 means no data.
        if (len < 3 || static_cast<std::size_t>(len) + 2 != size) {
            why = "length";
            return false;
        }
        dataEnd = size - 1;
    }
    // The check covers LEN through the last data byte, the extended header included in a long
    // packet.
    if (bytes[dataEnd] != Check(&bytes[1], dataEnd - 1)) {
        why = "check";
        return false;
    }
    const int sequence = Unchar(bytes[2]);
    // A stray SEQ byte can decode below 0 or above 63, which no sender's sequence can be.
    if (sequence < 0 || sequence >= kSequences) {
        why = "sequence number";
        return false;
    }
    out.sequence = sequence;
    out.type = static_cast<char>(bytes[3]);
    out.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(dataAt),
                    bytes.begin() + static_cast<std::ptrdiff_t>(dataEnd));
    return true;
}

bool KermitReceiver::Unprefix(const Bytes& in, Bytes& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::uint8_t b = in[i];
        // Example: "#M" becomes 0x0D, "##" stays '#' since 0x23 lies outside 0x3F..0x5F, and bit 7
        // survives, so "#\xCD" becomes 0x8D.
        if (b == kPrefix) {
            if (++i >= in.size()) return false;
            b = in[i];
            const std::uint8_t low = b & 0x7F;
            // Only characters that a control character becomes are turned
            // back; the prefix itself stands for itself.
            if (low >= 0x3F && low <= 0x5F) b ^= 0x40;
        }
        out.push_back(b);
    }
    return true;
}

Bytes KermitReceiver::Answer(int sequence, char type, const Bytes& data) {
    Bytes p;
    p.reserve(kHead + data.size() + 2);
    p.push_back(kMark);
    // Only normal-length answers are built: LEN is 3 plus the data length.
    p.push_back(std::uint8_t(32 + 3 + data.size()));
    p.push_back(std::uint8_t(32 + sequence));
    p.push_back(std::uint8_t(type));
    for (std::uint8_t b : data) p.push_back(b);
    // The check covers everything after the mark, LEN through the last data byte.
    p.push_back(Check(&p[1], p.size() - 1));
    p.push_back(kCr);
    return p;
}

Bytes KermitReceiver::Acknowledge(int sequence, const Bytes& data) {
    lastAcknowledgement_ = Answer(sequence, 'Y', data);
    // Example: acknowledging sequence 63 makes 0 the next one expected.
    expected_ = (sequence + 1) % kSequences;
    return lastAcknowledgement_;
}

Bytes KermitReceiver::RepeatAcknowledgement() {
    // Before anything was taken, the first packet is asked for again.
    return lastAcknowledgement_.empty() ? Answer(expected_, 'N', {}) : lastAcknowledgement_;
}

Bytes KermitReceiver::Fail(int sequence, const std::string& message) {
    // Problems are labelled with the running packet count, which is the number of the packet being
    // answered.
    problems_.push_back("packet " + std::to_string(received_) + ": " + message);
    return Answer(sequence, 'E', Bytes(message.begin(), message.end()));
}

// Assigning a fresh receiver clears every field, the packet count and problems included.
void KermitReceiver::Reset() { *this = KermitReceiver(); }

Bytes KermitReceiver::Receive(const Bytes& bytes, KermitFault fault) {
    ++received_;
    Packet p;
    std::string why;
    const bool sound = Decode(bytes, p, why);
    // An undecodable packet has no sequence of its own, so fault answers use the one expected.
    const int sequence = sound ? p.sequence : expected_;
    switch (fault) {
        case KermitFault::None: break;
        case KermitFault::Nak: return Answer(sequence, 'N', {});
        case KermitFault::Error:
            return Answer(sequence, 'E', Bytes(std::begin(kErrorMessage), std::end(kErrorMessage) - 1));
        case KermitFault::OtherType: return Answer(sequence, 'Q', {});
        case KermitFault::BadCheck: {
            Bytes a = Answer(sequence, 'Y', {});
            // The byte before CR is the check; flipping its low bit makes the sender's block check
            // fail.
            a[a.size() - 2] ^= 0x01;
            return a;
        }
        case KermitFault::Unreadable: return {'?', '?', '?', '?', '?', kCr};
        case KermitFault::NoAnswer: return {};
        case KermitFault::RepeatPrevious: return RepeatAcknowledgement();
        // The packet still moves the state and the data on; only the answer is withheld.
        case KermitFault::EmptyAck: Take(p, sound, why); return {};
    }
    return Take(p, sound, why);
}

Bytes KermitReceiver::Take(const Packet& p, bool sound, const std::string& why) {
    const std::string at = "packet " + std::to_string(received_) + ": ";
    if (!sound) {
        problems_.push_back(at + why);
        // A damaged packet is logged and answered with the previous 'Y', which leads the sender to
        // send again.
        return RepeatAcknowledgement();
    }
    if (p.sequence != expected_) {
        problems_.push_back(at + "sequence " + std::to_string(p.sequence) + " instead of " + std::to_string(expected_));
        return RepeatAcknowledgement();
    }
    switch (state_) {
        case State::SendInit:
            if (p.type != 'S') break;
            // At least eight parameter bytes are needed, and only '#' as control prefix and block
            // check type 1 are accepted; the answer carries the receiver's own parameters.
            if (p.data.size() <= kChktAt || p.data[kQctlAt] != kPrefix || p.data[kChktAt] != '1')
                return Fail(p.sequence, "parameters not supported");
            state_ = State::FileHeader;
            return Acknowledge(p.sequence, kOwnParameters);
        case State::FileHeader:
            if (p.type != 'F') break;
            // The file name is kept as sent, without undoing control prefixes.
            fileName_.assign(p.data.begin(), p.data.end());
            state_ = State::FileData;
            return Acknowledge(p.sequence);
        case State::FileData:
            if (p.type == 'D') {
                Bytes plain;
                if (!Unprefix(p.data, plain)) {
                    problems_.push_back(at + "prefix at the end");
                    return RepeatAcknowledgement();
                }
                data_.insert(data_.end(), plain.begin(), plain.end());
                return Acknowledge(p.sequence);
            }
            // 'Z' ends the file data; any other type, a second 'F' among them, falls through to
            // Fail.
            if (p.type != 'Z') break;
            state_ = State::Break;
            return Acknowledge(p.sequence);
        case State::Break:
            if (p.type != 'B') break;
            state_ = State::Done;
            return Acknowledge(p.sequence);
        case State::Done: break;
    }
    // Reached for a wrong type in any state, including every packet after Done; the 'E' answer
    // names the type.
    return Fail(p.sequence, std::string("unexpected packet ") + p.type);
}

}  // namespace nlsim
