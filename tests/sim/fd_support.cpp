/*
 * Opens real file descriptors for the simulator tests: loopback TCP and Unix-domain stream
 * sockets, and pty slaves set to raw mode at a chosen speed. Small blocking helpers write a whole
 * buffer, collect one advanced frame with a deadline and tell whether the peer closed. Sockets and
 * ptys are opened close-on-exec and the caller closes them. Temporary folders come from mkdtemp
 * under the system temp directory and go away with RemoveTree. Times come from the platform
 * monotonic clock.
 */
#include "tests/sim/fd_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/os/clock.h"

namespace simtest {

int ConnectTcp(std::uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int ConnectUnix(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // Copies at most sizeof sun_path - 1 bytes into the zeroed struct, so a long path is cut but
    // stays terminated.
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Unknown rates fall back to 38400: 57600, for example, becomes B38400.
static speed_t Speed(unsigned baud) {
    switch (baud) {
    case 9600: return B9600;
    case 38400: return B38400;
    case 115200: return B115200;
    default: return B38400;
    }
}

void SetPtyBaud(int fd, unsigned baud) {
    termios t{};
    tcgetattr(fd, &t);
    // Raw mode turns off echo, line editing and CR/LF translation, so frame bytes pass unchanged.
    cfmakeraw(&t);
    cfsetispeed(&t, Speed(baud));
    cfsetospeed(&t, Speed(baud));
    tcsetattr(fd, TCSANOW, &t);
}

int OpenPtySlave(const std::string& path, unsigned baud) {
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) SetPtyBaud(fd, baud);
    return fd;
}

bool WriteAll(int fd, const Bytes& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // A write may take only part of the buffer, so the loop goes on from where it stopped. A
        // return of 0 or an error gives false.
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

Bytes ReadFrame(int fd, int timeoutMs) {
    Bytes out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // A frame is complete once it starts with 0x02 and holds as many bytes as the big-endian
        // length in bytes 1 and 2, a length that counts the whole frame. For 02 00 08 that is
        // after 8 bytes. Extra bytes read past that point stay in the result, and data not
        // starting with 0x02 waits until the deadline.
        if (out.size() >= 3 && out[0] == 0x02 && out.size() >= std::size_t(out[1] << 8 | out[2])) return out;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        // A timeout, a poll error or a read of 0 bytes returns empty and throws away any partial
        // frame.
        if (poll(&p, 1, int(left)) <= 0) return {};
        std::uint8_t buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return {};
        out.insert(out.end(), buf, buf + n);
    }
}

bool PeerClosed(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    std::uint8_t b;
    // A byte that arrives counts as not closed, and it is consumed.
    return read(fd, &b, 1) <= 0;
}

bool PathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "simtest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. An empty string means the folder could not be made.
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

void RemoveTree(const std::string& dir) {
    std::error_code ec;
    // The error_code form keeps a missing or half-removed folder from throwing.
    std::filesystem::remove_all(dir, ec);
}

std::uint64_t NowMs() { return nlos::MonotonicMs(); }

void SleepRealMs(int ms) { nlos::SleepMs(std::uint64_t(ms)); }

}  // namespace simtest
