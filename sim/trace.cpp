/*
 * Keeps the reader's log of received frames and of the events between them, all behind one mutex
 * so transport threads can add while a test reads. Add stores a frame and remembers its index,
 * AddEvent ties each event to the last frame added so far, and SetReply fills in a frame's answer
 * once it was handled. Dump renders the frames with FormatEntry and puts each event after the
 * frame it followed.
 */
#include "sim/trace.h"

#include <cstdio>
#include <limits>

#include "platform/proto/protocol_log.h"

namespace nlsim {

const char* PortKindName(PortKind kind) {
    switch (kind) {
        case PortKind::Serial: return "serial";
        case PortKind::Tcp: return "tcp";
        case PortKind::Usb: return "usb";
    }
    return "?";
}

// Events added from now on count as following this frame, until the next Add.
void Trace::Add(TraceEntry entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    lastIndex_ = entry.index;
    entries_.push_back(std::move(entry));
}

void Trace::AddEvent(std::uint64_t timeMs, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back({lastIndex_, timeMs, std::move(text)});
}

std::vector<TraceEvent> Trace::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

// Searches from the newest entry, where the frame being answered usually is; an index that is not
// found changes nothing. An empty reply leaves the entry unanswered but still records the status,
// and a new note is joined to an earlier one with a comma.
void Trace::SetReply(std::size_t index, int status, const Bytes& reply, const std::string& note) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->index != index) continue;
        it->answered = !reply.empty();
        it->status = status;
        it->reply = reply;
        if (!note.empty()) it->note = it->note.empty() ? note : it->note + ", " + note;
        return;
    }
}

std::vector<TraceEntry> Trace::Entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

std::size_t Trace::Size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void Trace::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    events_.clear();
}

std::string FormatEntry(const TraceEntry& e) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "#%zu %llums %s%s %s adr=%02X cmd=%02X", e.index,
                  static_cast<unsigned long long>(e.timeMs), e.inProcess ? "in-process " : "", PortKindName(e.port),
                  e.frameKind == FrameKind::kAdvanced ? "adv" : "std", e.address, e.command);
    std::string s = buf;
    // Prints a present field as two hex digits, e.g. t=03; a negative value means absent and
    // prints nothing.
    auto field = [&s](const char* name, int v) {
        if (v < 0) return;
        char b[24];
        std::snprintf(b, sizeof b, " %s=%02X", name, v);
        s += b;
    };
    field("pb", e.piggybackTarget);
    field("dev", e.innerAddress);
    field("inner", e.innerCommand);
    field("t", e.target);
    field("s", e.sub);
    field("f", e.flag);
    if (e.number >= 0) s += " pn=" + std::to_string(e.number);
    if (e.package >= 0) s += " pkg=" + std::to_string(e.package);
    if (e.attempt >= 0) s += " try=" + std::to_string(e.attempt);
    field("mode", e.mode);
    s += " n=" + std::to_string(e.dataLength);
    // A status of -1 shows as "none".
    if (e.status >= 0) {
        char b[16];
        std::snprintf(b, sizeof b, " -> %02X", e.status);
        s += b;
    } else {
        s += " -> none";
    }
    if (!e.note.empty()) s += " (" + e.note + ")";
    // Key- and password-carrying requests are written masked.
    s += "\n  > " +
         nlproto::FrameLogText(e.request, nlproto::Direction::kRequest, std::numeric_limits<std::size_t>::max());
    if (!e.reply.empty()) s += "\n  < " + ToHex(e.reply);
    return s;
}

// Copies both lists through their locking getters, so the mutex is not held while the text is
// built.
std::string Trace::Dump() const {
    const std::vector<TraceEntry> entries = Entries();
    const std::vector<TraceEvent> events = Events();
    std::string out;
    std::size_t next = 0;
    const auto eventsUpTo = [&](std::size_t index) {
        for (; next < events.size() && events[next].afterFrame <= index; ++next) {
            out += "-- " + std::to_string(events[next].timeMs) + "ms " + events[next].text + "\n";
        }
    };
    for (const TraceEntry& e : entries) {
        // Writes the events that came before this frame: for index 3, those with afterFrame up to
        // 2, so an event that followed frame 2 appears above #3.
        eventsUpTo(e.index - 1);
        out += FormatEntry(e) + "\n";
    }
    // The largest size_t lets every remaining event through, including those after the last frame.
    eventsUpTo(static_cast<std::size_t>(-1));
    return out;
}

}  // namespace nlsim
