// A connection to a simulated reader inside the test's own process, on the
// process clock: what a port library's in-process seam talks to.
//
// Send hands a frame to the reader, which answers at once; Receive waits for
// the answer on the process clock (with a virtual clock a silent reader costs
// the timeout in virtual time and no real time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "sim/sim_reader.h"

namespace nlsim {

class InProcessLink {
public:
    // A connection of the given kind; nullptr while a restarting reader
    // refuses TCP connections or its USB device is off the bus.
    static std::shared_ptr<InProcessLink> Connect(SimReader& reader, PortKind kind);
    ~InProcessLink();

    // Bytes to the reader; false when the connection is closed.
    bool Send(const std::uint8_t* data, std::size_t len);
    // Up to max bytes of the reader's answers, waiting at most timeoutMs.
    // Returns the byte count, 0 on timeout, -1 when the connection is closed
    // and nothing is left to read.
    int Receive(std::uint8_t* out, std::size_t max, std::uint64_t timeoutMs);
    // Drops answers not read yet (a host flushes its input before a send).
    void Flush();
    bool IsOpen();
    void Close();

    // Serial line settings the host chose; a reader configured for another
    // baud rate does not hear anything.
    void SetBaud(std::uint32_t baud);

    PortKind Kind() const { return kind_; }

private:
    InProcessLink(SimReader& reader, PortKind kind);
    void CheckEpochLocked();

    struct Chunk {
        std::uint64_t dueMs;
        Bytes bytes;
    };

    SimReader& reader_;
    PortKind kind_;
    Session session_;
    std::uint64_t epoch_;
    std::uint32_t baud_ = 0;
    bool open_ = true;
    bool closing_ = false;  // closed once what is pending has been read
    std::deque<Chunk> pending_;
    std::mutex mutex_;
};

}  // namespace nlsim
