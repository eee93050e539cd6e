// Every frame the simulated reader received, with what it answered, and the
// events between the frames: connections opened and closed, restarts of the
// reader and its coming back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sim/wire.h"

namespace nlsim {

enum class PortKind { Serial, Tcp, Usb };

const char* PortKindName(PortKind kind);

struct TraceEntry {
    std::size_t index = 0;     // 1-based count of received frames
    std::uint64_t timeMs = 0;  // process clock (virtual in tests)
    PortKind port = PortKind::Serial;
    bool inProcess = false;
    FrameKind frameKind = FrameKind::kAdvanced;
    std::uint8_t address = 0;
    std::uint8_t command = 0;
    // Flash-loader fields (of the inner frame for a piggyback request); -1 when absent.
    int target = -1;
    int sub = -1;
    int flag = -1;
    int number = -1;             // package number (bytes 8-9)
    int package = -1;            // upload: 1-based place in the transfer since its activate
    int attempt = -1;            // activate and later frames: the target's activates so far
    int mode = -1;               // first data byte of 0x66, 0x6E, 0x64, 0x80
    std::size_t dataLength = 0;  // package bytes of an upload, else the request data
    // Piggyback (0x9F): the peripheral target byte, bus address and inner command.
    int piggybackTarget = -1;
    int innerAddress = -1;
    int innerCommand = -1;
    Bytes request;
    bool answered = false;
    int status = -1;  // status of the reply (of the reader for 0x9F)
    Bytes reply;
    std::string note;  // why it was not answered normally, or which fault acted
};

// Something that happened between two frames.
struct TraceEvent {
    std::size_t afterFrame = 0;  // index of the last frame received before it (0: none)
    std::uint64_t timeMs = 0;
    std::string text;  // "usb opened", "tcp closed", "restart for 2000 ms", "back"
};

class Trace {
public:
    void Add(TraceEntry entry);
    void AddEvent(std::uint64_t timeMs, std::string text);
    std::vector<TraceEvent> Events() const;
    // Fills in the answer of the entry with that index.
    void SetReply(std::size_t index, int status, const Bytes& reply, const std::string& note);
    std::vector<TraceEntry> Entries() const;
    std::size_t Size() const;
    void Clear();
    // One line per frame: "#3 12ms tcp 0F t=03 s=03 f=80 pn=2 n=256 -> 00 | 02 00 ...",
    // and one per event ("-- 15ms usb opened") after the frame it followed.
    std::string Dump() const;

private:
    mutable std::mutex mutex_;
    std::vector<TraceEntry> entries_;
    std::vector<TraceEvent> events_;
    std::size_t lastIndex_ = 0;
};

std::string FormatEntry(const TraceEntry& e);

}  // namespace nlsim
