// The descriptor stream under the TCP and USB connections.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nlport/fd_stream.h"

namespace {

// A peer that never pauses must not keep a send from starting: dropping the
// stale input takes what is queued at that moment and returns.
TEST(FdStream, DiscardInputEndsWhilePeerKeepsSending) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    nlport::FdStream stream(fds[0], nlport::FdKind::kSocket);

    std::atomic<bool> stop{false};
    std::thread flood([&] {
        const std::vector<std::uint8_t> chunk(512, 0x55);
        while (!stop.load()) {
            if (::send(fds[1], chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) break;
        }
    });
    for (int i = 0; i < 50; ++i) stream.DiscardInput();
    stop.store(true);
    ::shutdown(fds[1], SHUT_RDWR);
    flood.join();
    ::close(fds[1]);
}

TEST(FdStream, DiscardInputDropsWhatIsQueued) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    nlport::FdStream stream(fds[0], nlport::FdKind::kSocket);
    const std::vector<std::uint8_t> stale(10000, 0xAA);
    ASSERT_EQ(::send(fds[1], stale.data(), stale.size(), 0), static_cast<ssize_t>(stale.size()));
    stream.DiscardInput();
    const std::uint8_t fresh = 0x02;
    ASSERT_EQ(::send(fds[1], &fresh, 1, 0), 1);
    std::uint8_t got = 0;
    const nlport::IoResult result = stream.ReadSome(&got, 1, 1000);
    EXPECT_EQ(result.count, 1u);
    EXPECT_EQ(got, 0x02);
    ::close(fds[1]);
}

}  // namespace
