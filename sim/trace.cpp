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

void Trace::Add(TraceEntry entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(std::move(entry));
}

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
}

std::string FormatEntry(const TraceEntry& e) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "#%zu %llums %s%s %s adr=%02X cmd=%02X", e.index,
                  static_cast<unsigned long long>(e.timeMs), e.inProcess ? "in-process " : "",
                  PortKindName(e.port), e.frameKind == FrameKind::kAdvanced ? "adv" : "std",
                  e.address, e.command);
    std::string s = buf;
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
    field("mode", e.mode);
    s += " n=" + std::to_string(e.dataLength);
    if (e.status >= 0) {
        char b[16];
        std::snprintf(b, sizeof b, " -> %02X", e.status);
        s += b;
    } else {
        s += " -> none";
    }
    if (!e.note.empty()) s += " (" + e.note + ")";
    // Key- and password-carrying requests are written masked.
    s += "\n  > " + nlproto::FrameLogText(e.request, nlproto::Direction::kRequest,
                                           std::numeric_limits<std::size_t>::max());
    if (!e.reply.empty()) s += "\n  < " + ToHex(e.reply);
    return s;
}

std::string Trace::Dump() const {
    std::string out;
    for (const TraceEntry& e : Entries()) out += FormatEntry(e) + "\n";
    return out;
}

}  // namespace nlsim
