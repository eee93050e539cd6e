/*
 * Runs one SimReader behind up to three transports, served by a single thread: a TCP listener, a
 * Unix-domain socket in the USB bus folder and a pseudo-terminal master. OpenTcp, OpenPty and
 * OpenUsb set up the endpoints before Start. Run then loops: it reopens or closes listeners and
 * drops connections to match the reader's state and epochs, queues unprompted terminal output, and
 * waits in ppoll no longer than until the next queued answer falls due. Bytes read go to the
 * connection's Session, and its replies are queued with a due time, optionally paced at the serial
 * baud rate. Flush writes them in order and keeps partial writes. Each Conn owns its Session and
 * queue, which CloseConn discards; Stop sets the atomic flag, joins the thread and only then
 * closes every descriptor.
 */
#include "sim/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/os/clock.h"

namespace nlsim {

namespace {

// Longest a poll waits, so that restarts and stops are seen quickly.
constexpr std::uint64_t kTickUs = 10000;
// A timed wake-up can come this late; the last stretch before an answer is
// due is waited out without sleeping (real clock only), so that a paced
// answer leaves on time.
constexpr std::uint64_t kSpinUs = 300;
// Serial framing counted as 10 bits per byte, so 115200 baud carries 11520 bytes a second.
constexpr std::uint64_t kBitsPerByte = 10;
constexpr std::uint64_t kUsPerSecond = 1000000;

// Keeps the other status flags; with O_NONBLOCK a read or write that cannot proceed returns EAGAIN
// instead of stalling the one server thread.
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Only the listed termios rates are known; any other gives 0, which ReadConn treats as no rate (a
// mismatch against a configured baud, or no pacing when none is configured).
std::uint32_t BaudOf(speed_t s) {
    switch (s) {
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        case B230400: return 230400;
        case B460800: return 460800;
        case B921600: return 921600;
        default: return 0;
    }
}

// Time bytes take on a serial line, to the microsecond: paced answers keep
// the line's own rate instead of losing a rounded millisecond per frame.
std::uint64_t WireUs(std::size_t bytes, std::uint32_t baud) {
    // Adds half the baud before dividing to round to the nearest microsecond: 20 bytes at 115200
    // give (200000000 + 57600) / 115200 = 1736 us; baud 0 means no time at all.
    return baud == 0 ? 0 : (std::uint64_t(bytes) * kBitsPerByte * kUsPerSecond + baud / 2) / baud;
}

// Reads errno, so it must be called right after the failing call, before anything else can change
// it.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

// An empty variable counts as unset; the last fallback adds the user id so different users get
// different folders.
std::string UsbBusDir() {
    if (const char* dir = std::getenv("NLUSB_BUS_DIR"); dir && *dir) return dir;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) return std::string(run) + "/nlusb";
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/nlusb-" + std::to_string(getuid());
}

std::string UsbDeviceName(std::uint32_t deviceId) {
    char name[16];
    // Eight upper-case hex digits with leading zeros: 0xA1B2C3 gives "00A1B2C3"; the buffer leaves
    // room for the terminating NUL.
    std::snprintf(name, sizeof name, "%08X", deviceId);
    return name;
}

// Holds every descriptor and queue. It has no lock, so only the Open* calls (before Start), the
// server thread and Stop (after the join) touch it.
struct SimServer::Impl {
    // One queued answer: it is not written before dueUs (monotonic microseconds), and offset
    // counts the bytes a partial write already sent.
    struct Pending {
        std::uint64_t dueUs;
        Bytes bytes;
        std::size_t offset = 0;
    };
    // One host connection, fd -1 when there is none. epoch is the reader's epoch for the port at
    // accept time, and a later mismatch means the reader restarted. closeWhenFlushed, set by a
    // disconnect reply, closes the connection once its queue is empty.
    struct Conn {
        int fd = -1;
        PortKind kind = PortKind::Tcp;
        std::unique_ptr<Session> session;
        std::deque<Pending> out;
        std::uint64_t epoch = 0;
        bool closeWhenFlushed = false;
    };

    SimReader& reader;
    int tcpListen = -1;
    std::uint16_t tcpPort = 0;
    in_addr tcpAddress{htonl(INADDR_LOOPBACK)};
    // Set only after a successful OpenTcp, so MaintainTcp never opens a listener the caller did
    // not ask for; usbWanted works the same way.
    bool tcpWanted = false;
    Conn tcp;
    int usbListen = -1;
    std::string usbPath;
    bool usbWanted = false;
    Conn usb;
    int ptySlave = -1;
    Conn pty;
    // Monotonic time at which the simulated serial line is next idle, shared by received and sent
    // bytes so that paced traffic never overlaps.
    std::uint64_t lineFreeAtUs = 0;

    explicit Impl(SimReader& r) : reader(r) {}

    bool ListenTcp(std::string* error) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Returns false whether or not an error string was passed; the comma expression only fills
        // it when it is.
        if (fd < 0) return error && (*error = Errno("socket"), false);
        int one = 1;
        // SO_REUSEADDR lets the listener bind the same port again after a restart, while the old
        // connection's address may still linger.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr = tcpAddress;
        a.sin_port = htons(tcpPort);
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 4) != 0) {
            if (error) *error = Errno("tcp listen");
            close(fd);
            return false;
        }
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        // Stores the port the kernel picked for port 0, so a listener reopened after a restart
        // keeps the same port.
        tcpPort = ntohs(a.sin_port);
        SetNonBlocking(fd);
        tcpListen = fd;
        return true;
    }

    bool ListenUsb(std::string* error) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return error && (*error = Errno("socket"), false);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // sun_path needs room for the terminating NUL, so a path exactly its size is refused as
        // well.
        if (usbPath.size() >= sizeof a.sun_path) {
            if (error) *error = "bus path too long: " + usbPath;
            close(fd);
            return false;
        }
        std::strcpy(a.sun_path, usbPath.c_str());
        // Removes a socket file left by an earlier listener; otherwise bind fails because the path
        // exists.
        unlink(usbPath.c_str());
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 4) != 0) {
            if (error) *error = Errno("usb bus socket");
            close(fd);
            return false;
        }
        SetNonBlocking(fd);
        usbListen = fd;
        return true;
    }

    // Discards queued answers and the Session so the next connection starts from scratch; with
    // logout the reader is also told the host is gone.
    void CloseConn(Conn& c, bool logout) {
        if (c.fd < 0) return;
        reader.NoteConnection(c.kind, false);
        close(c.fd);
        c.fd = -1;
        c.out.clear();
        c.session.reset();
        c.closeWhenFlushed = false;
        if (logout) reader.OnDisconnect(c.kind);
    }

    void Accept(int listenFd, Conn& c, PortKind kind) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        // One host at a time: the newest connection wins.
        CloseConn(c, true);
        if (kind == PortKind::Tcp) {
            int one = 1;
            // Disables Nagle's delay so small answers leave at once, which paced and delayed
            // replies depend on.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        }
        c.fd = fd;
        c.kind = kind;
        c.session = std::make_unique<Session>(reader, kind, false);
        // Records the epoch of this connection for MaintainTcp and MaintainUsb to compare against.
        c.epoch = reader.Epoch(kind);
        reader.NoteConnection(kind, true);
    }

    // Writes what is due; false when the peer is gone.
    bool Flush(Conn& c, bool evenIfNotDue) {
        const std::uint64_t now = nlos::MonotonicUs();
        while (!c.out.empty()) {
            Pending& p = c.out.front();
            if (!evenIfNotDue && p.dueUs > now) break;
            ssize_t n = write(c.fd, p.bytes.data() + p.offset, p.bytes.size() - p.offset);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
                if (c.kind == PortKind::Serial && errno == EIO) {
                    c.out.clear();  // no host has the slave open
                    return true;
                }
                return false;
            }
            p.offset += std::size_t(n);
            // A partial write keeps the rest in the same Pending and waits for the next writable
            // poll.
            if (p.offset < p.bytes.size()) return true;
            c.out.pop_front();
        }
        return true;
    }

    // The host's output speed on the pty, as set through the slave; 0 if it cannot be read or is
    // not a listed rate.
    std::uint32_t PtyBaud() {
        termios t{};
        if (tcgetattr(pty.fd, &t) != 0) return 0;
        return BaudOf(cfgetospeed(&t));
    }

    // Reads what arrived and queues the answers; false when the peer is gone.
    bool ReadConn(Conn& c) {
        std::uint8_t buf[8192];
        ssize_t n = read(c.fd, buf, sizeof buf);
        if (n == 0) return c.kind == PortKind::Serial;
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
            return c.kind == PortKind::Serial;  // EIO: no host has the slave open
        }
        const ReaderConfig cfg = reader.Config();
        std::uint32_t paceBaud = 0;
        if (c.kind == PortKind::Serial) {
            const std::uint32_t lineBaud = PtyBaud();
            // A pty tells the baud rate in effect when the bytes are read, not
            // when they were written: a host that leaves the bootloader
            // terminal changes the rate right after its last byte, so the
            // terminal takes what arrives.
            const std::uint32_t baud = reader.State() == ReaderState::BootTerminal ? 0 : reader.SerialBaud();
            // For example, with the reader at 115200 and the host at 9600, the bytes are dropped
            // before they reach the Session.
            if (baud != 0 && lineBaud != baud) return true;  // wrong baud rate: noise
            if (cfg.paceSerial) {
                // The received bytes took their time on the line.
                paceBaud = baud ? baud : lineBaud;
                // The request ends no earlier than now plus its wire time: 8 bytes at 115200 take
                // (80000000 + 57600) / 115200 = 694 us.
                lineFreeAtUs = std::max(lineFreeAtUs, nlos::MonotonicUs()) + WireUs(std::size_t(n), paceBaud);
            }
        }
        // Replies are taken in order, and a disconnect reply drops the ones after it.
        for (Reply& r : c.session->Receive(buf, std::size_t(n))) {
            if (r.disconnect) {
                if (c.kind != PortKind::Serial) c.closeWhenFlushed = true;
                break;
            }
            std::uint64_t due = nlos::MonotonicUs() + std::uint64_t(r.delayMs) * 1000;
            if (paceBaud != 0) {
                // The answer goes out after the request and takes its own time.
                due = std::max(due, lineFreeAtUs) + WireUs(r.bytes.size(), paceBaud);
                lineFreeAtUs = due;
            }
            c.out.push_back({due, std::move(r.bytes)});
        }
        return true;
    }

    // The listener goes before the connection, so that a host that sees its
    // connection end already finds connects refused.
    void MaintainTcp() {
        if (!tcpWanted) return;
        // A restarting reader stops accepting, so the listener is closed and connects are refused
        // until it comes back.
        const bool up = reader.TcpAccepting();
        if (!up && tcpListen >= 0) {
            close(tcpListen);
            tcpListen = -1;
        }
        if (tcp.fd >= 0 && reader.Epoch(PortKind::Tcp) != tcp.epoch) {
            // Answers still queued go out before the close, even those not yet due.
            Flush(tcp, true);
            CloseConn(tcp, true);
        }
        // Errors are dropped; a failed listen leaves tcpListen at -1 and is tried again on the
        // next pass.
        if (up && tcpListen < 0) ListenTcp(nullptr);
    }

    void MaintainUsb() {
        if (!usbWanted) return;
        const bool present = reader.UsbPresent();
        if (!present && usbListen >= 0) {
            close(usbListen);
            usbListen = -1;
            // Removing the socket file makes the device vanish from the bus folder while it is
            // away.
            unlink(usbPath.c_str());
        }
        // Unlike TCP, the connection is also dropped as soon as the device is absent, not only on
        // an epoch change.
        if (usb.fd >= 0 && (!present || reader.Epoch(PortKind::Usb) != usb.epoch)) {
            Flush(usb, true);
            CloseConn(usb, true);
        }
        if (present && usbListen < 0) ListenUsb(nullptr);
    }

    // What a bootloader terminal on this connection says by itself now.
    void PollTerminal(Conn& c) {
        if (c.fd < 0) return;
        const std::uint64_t now = nlos::MonotonicMs();
        for (Reply& r : reader.TerminalOutput(c.kind, now, false))
            c.out.push_back({now + r.delayMs, std::move(r.bytes)});
    }

    void CloseAll() {
        CloseConn(tcp, true);
        CloseConn(usb, true);
        if (tcpListen >= 0) close(tcpListen);
        tcpListen = -1;
        if (usbListen >= 0) {
            close(usbListen);
            // The socket path is removed together with the listener, so no stale entry stays on
            // the bus.
            unlink(usbPath.c_str());
        }
        usbListen = -1;
        if (pty.fd >= 0) close(pty.fd);
        pty.fd = -1;
        if (ptySlave >= 0) close(ptySlave);
        ptySlave = -1;
    }
};

SimServer::SimServer(SimReader& reader) : reader_(reader), impl_(std::make_unique<Impl>(reader)) {}

// Stop joins the thread before closing, so destroying a running server is allowed.
SimServer::~SimServer() { Stop(); }

bool SimServer::OpenTcp(std::uint16_t port, std::string* error, const std::string& address) {
    if (inet_pton(AF_INET, address.c_str(), &impl_->tcpAddress) != 1)
        return error && (*error = "tcp address " + address + " is no IPv4 address", false);
    impl_->tcpPort = port;
    if (!impl_->ListenTcp(error)) return false;
    impl_->tcpWanted = true;
    // The actual port, which differs from the argument when port was 0.
    tcpPort_ = impl_->tcpPort;
    return true;
}

bool SimServer::OpenPty(std::string* error) {
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        if (error) *error = Errno("openpty");
        return false;
    }
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    // The slave starts raw at 38400 until the host sets its own rate.
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    tcsetattr(slave, TCSANOW, &t);
    // Close-on-exec keeps both ends out of any program this process starts.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    SetNonBlocking(master);
    // Holding the slave open keeps the master readable while no host has
    // the port open (a host closes and opens it again during some updates).
    impl_->ptySlave = slave;
    // The pty connection stays open for the life of the server; hosts that open and close the
    // slave keep one Session.
    impl_->pty.fd = master;
    impl_->pty.kind = PortKind::Serial;
    impl_->pty.session = std::make_unique<Session>(reader_, PortKind::Serial, false);
    // The slave's path, which is what the host opens.
    ptyPath_ = name;
    return true;
}

bool SimServer::OpenUsb(const std::string& busDir, std::string* error) {
    const std::string dir = busDir.empty() ? UsbBusDir() : busDir;
    // The result is ignored: an existing folder is fine, and any other failure shows up when
    // ListenUsb binds.
    mkdir(dir.c_str(), 0700);
    // For example, device id 0xA1B2C3 listens at <dir>/00A1B2C3.
    impl_->usbPath = dir + "/" + UsbDeviceName(reader_.Config().deviceId);
    if (!impl_->ListenUsb(error)) return false;
    impl_->usbWanted = true;
    usbPath_ = impl_->usbPath;
    return true;
}

// The Open* calls must come before this, because Impl has no lock against the thread.
void SimServer::Start() {
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

// Safe to call twice: the second join is skipped and CloseAll finds every descriptor already -1.
void SimServer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    impl_->CloseAll();
}

void SimServer::Run() {
    // Timed waits of this thread end when asked, not up to 50 us later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    Impl& s = *impl_;
    while (!stop_) {
        s.MaintainTcp();
        s.MaintainUsb();
        s.PollTerminal(s.pty);
        s.PollTerminal(s.usb);

        // Rebuilt on every pass, because listeners and connections come and go between passes.
        std::vector<pollfd> fds;
        std::vector<Impl::Conn*> conns;
        std::uint64_t nextDue = UINT64_MAX;
        auto addListen = [&](int fd) {
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        };
        addListen(s.tcpListen);
        addListen(s.usbListen);
        // Entries before this index are listeners; entry listeners + i belongs to conns[i].
        const std::size_t listeners = fds.size();
        for (Impl::Conn* c : {&s.tcp, &s.usb, &s.pty}) {
            if (c->fd < 0) continue;
            short ev = POLLIN;
            if (!c->out.empty()) {
                nextDue = std::min(nextDue, c->out.front().dueUs);
                // POLLOUT only when the front answer is due; otherwise a writable socket would
                // wake ppoll at once on every pass.
                if (c->out.front().dueUs <= nlos::MonotonicUs()) ev |= POLLOUT;
            }
            fds.push_back({c->fd, ev, 0});
            conns.push_back(c);
        }
        // Woken to the microsecond when the next answer is due.
        std::uint64_t waitUs = kTickUs;
        const std::uint64_t now = nlos::MonotonicUs();
        if (nextDue != UINT64_MAX) {
            const std::uint64_t early = nlos::CurrentClock().IsVirtual() ? 0 : kSpinUs;
            // On the real clock it wakes kSpinUs early and then polls with zero timeout until the
            // answer is due. An answer 5000 us away waits 4700 us, one 200 us away waits 0, and no
            // wait exceeds kTickUs.
            waitUs = nextDue <= now + early ? 0 : std::min(nextDue - now - early, kTickUs);
        }
        const timespec timeout{time_t(waitUs / kUsPerSecond), long(waitUs % kUsPerSecond) * 1000};
        // A signal only repeats the pass; any other ppoll failure ends the thread.
        if (ppoll(fds.data(), fds.size(), &timeout, nullptr) < 0 && errno != EINTR) break;

        for (std::size_t i = 0; i < listeners; ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            if (fds[i].fd == s.tcpListen) s.Accept(s.tcpListen, s.tcp, PortKind::Tcp);
            else if (fds[i].fd == s.usbListen) s.Accept(s.usbListen, s.usb, PortKind::Usb);
        }
        for (std::size_t i = 0; i < conns.size(); ++i) {
            Impl::Conn& c = *conns[i];
            const short rev = fds[listeners + i].revents;
            // An Accept in this pass may have replaced the connection, so events polled for the
            // old descriptor are ignored.
            if (c.fd < 0 || c.fd != fds[listeners + i].fd) continue;
            bool ok = true;
            // Hang-ups and errors also go through ReadConn, whose read result decides whether the
            // connection ends.
            if (rev & (POLLIN | POLLHUP | POLLERR)) ok = s.ReadConn(c);
            if (ok) ok = s.Flush(c, false);
            if (ok && c.closeWhenFlushed && c.out.empty()) ok = false;
            // The pty is never closed here; its failures only empty its queue.
            if (!ok && c.kind != PortKind::Serial) s.CloseConn(c, true);
        }
    }
}

}  // namespace nlsim
