// The TCP/IP library over loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/nltcp.h"
#include "tests/ports/ports_support.h"

namespace {

// Codes of the TCP library that the tests below compare with return values, or with the code that
// NLTCP_GetLastError reports for a handle.
constexpr int kUnknownHandle = -1201;
constexpr int kNullArgument = -1202;
constexpr int kUnknownParameter = -1203;
constexpr int kBadValue = -1204;
constexpr int kReadOnly = -1205;
constexpr int kBadPortNumber = -1206;
constexpr int kTimeout = -1214;
constexpr int kClosed = -1215;
constexpr int kNoNumericAddress = -1224;
constexpr int kRefused = -1225;

// A numeric dotted address. AHostNameIsNeverLookedUp shows that a name such as localhost is
// refused with kNoNumericAddress, so every connect here passes this literal.
constexpr char kLoopback[] = "127.0.0.1";

// A loopback port where nothing listens.
int ClosedPort() {
    // Binds a loopback socket with sin_port 0, so the kernel picks a free port. It reads the
    // number back with getsockname and closes the socket without listening, so a connect there is
    // refused while no other socket takes that number.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t len = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &len);
    ::close(fd);
    // sin_port is in network byte order, and ntohs turns it into the plain number the library
    // takes.
    return ntohs(address.sin_port);
}

// Each test gets a handle connected to its own EchoServer. TearDown disconnects even when the test
// already did; DisconnectOnceThenTheHandleIsGone shows that the second call just returns
// kUnknownHandle.
class Tcp : public ::testing::Test {
protected:
    void SetUp() override {
        handle = NLTCP_Connect(kLoopback, server.port());
        ASSERT_GT(handle, 0);
    }
    void TearDown() override { NLTCP_DisConnect(handle); }

    // Sends the text without its terminating zero, since the length is strlen, and waits for the
    // reply. The result is the reply's byte count or a negative library code such as kTimeout.
    int Exchange(const char* text, unsigned char* reply, int size) {
        return NLTCP_Transceive(handle, reinterpret_cast<const unsigned char*>(text),
                                static_cast<int>(std::strlen(text)), reply, size);
    }

    ports_test::EchoServer server;
    int handle = 0;
};

TEST_F(Tcp, ConnectsAndExchanges) {
    // A TCP handle carries 0x20000000 under the 0x70000000 mask, where the USB test expects
    // 0x10000000 under the same mask.
    EXPECT_EQ(handle & 0x70000000, 0x20000000);
    EXPECT_EQ(NLTCP_GetSocketHnd(kLoopback, server.port()), handle);
    // Walking the list from 0 gives the first open handle, and with one connection that is this
    // one.
    EXPECT_EQ(NLTCP_GetSocketList(0), handle);
    // State 1 while connected. PeerCloseIsDetected shows it drops to 0 after the peer closes, and
    // after a disconnect the call returns kUnknownHandle instead.
    EXPECT_EQ(NLTCP_GetSocketState(handle), 1);
    char value[32];
    ASSERT_EQ(NLTCP_GetSocketPara(handle, "HostAdr", value), 0);
    EXPECT_STREQ(value, kLoopback);
    ASSERT_EQ(NLTCP_GetSocketPara(handle, "PortNr", value), 0);
    EXPECT_EQ(std::stoi(value), server.port());
    // The parameter name matches in any case, for both set and get.
    for (const char* name : {"Timeout", "TIMEOUT", "timeout"}) {
        EXPECT_EQ(NLTCP_SetSocketPara(handle, name, "1000"), 0);
        ASSERT_EQ(NLTCP_GetSocketPara(handle, name, value), 0);
        EXPECT_STREQ(value, "1000");
    }
    unsigned char reply[64] = {};
    ASSERT_EQ(Exchange("ping", reply, sizeof reply), 4);
    EXPECT_EQ(std::memcmp(reply, "ping", 4), 0);
    // Transmit and Receive are the split halves of Transceive: the echo server returns the 2 bytes
    // sent, and Receive reports only those although the buffer holds 64.
    EXPECT_EQ(NLTCP_Transmit(handle, reply, 2), 2);
    EXPECT_EQ(NLTCP_Receive(handle, reply, sizeof reply), 2);
}

// With echo off the server never answers, so both a transceive and a bare receive end after the
// 100 ms timeout with kTimeout rather than 0.
TEST_F(Tcp, SilentPeerGivesTheReceiveTimeout) {
    server.SetEcho(false);
    ASSERT_EQ(NLTCP_SetSocketPara(handle, "Timeout", "100"), 0);
    unsigned char reply[8];
    EXPECT_EQ(Exchange("ping", reply, sizeof reply), kTimeout);
    EXPECT_EQ(NLTCP_Receive(handle, reply, sizeof reply), kTimeout);
}

TEST_F(Tcp, PeerCloseIsDetected) {
    unsigned char reply[8];
    ASSERT_EQ(Exchange("up", reply, sizeof reply), 2);  // the server has accepted
    // The server closes its side. The next Receive returns kClosed, the state falls to 0, and
    // GetLastError keeps kClosed as the handle's last code; a null text pointer is accepted when
    // only the code is wanted.
    server.DropConnections();
    EXPECT_EQ(NLTCP_Receive(handle, reply, sizeof reply), kClosed);
    EXPECT_EQ(NLTCP_GetSocketState(handle), 0);
    int code = 0;
    ASSERT_EQ(NLTCP_GetLastError(handle, &code, nullptr), 0);
    EXPECT_EQ(code, kClosed);
}

TEST_F(Tcp, DisconnectOnceThenTheHandleIsGone) {
    EXPECT_EQ(NLTCP_DisConnect(handle), 0);
    // The first disconnect removes the handle, so a second one returns kUnknownHandle,
    // GetSocketHnd finds nothing for the address, and every later call on it returns
    // kUnknownHandle.
    EXPECT_EQ(NLTCP_DisConnect(handle), kUnknownHandle);
    EXPECT_LE(NLTCP_GetSocketHnd(kLoopback, server.port()), 0);
    EXPECT_EQ(NLTCP_GetSocketState(handle), kUnknownHandle);
    unsigned char reply[8];
    EXPECT_EQ(NLTCP_Receive(handle, reply, sizeof reply), kUnknownHandle);
}

TEST_F(Tcp, BadParametersAreRefused) {
    char value[32];
    // Baud is a serial parameter and is an unknown name here. HostAdr and PortNr can be read but
    // are refused as read-only when set.
    EXPECT_EQ(NLTCP_GetSocketPara(handle, "Baud", value), kUnknownParameter);
    EXPECT_EQ(NLTCP_SetSocketPara(handle, "HostAdr", "10.0.0.1"), kReadOnly);
    EXPECT_EQ(NLTCP_SetSocketPara(handle, "PortNr", "1"), kReadOnly);
    EXPECT_EQ(NLTCP_SetSocketPara(handle, "Timeout", "soon"), kBadValue);
    EXPECT_EQ(NLTCP_SetSocketPara(handle, "Timeout", nullptr), kNullArgument);
}

TEST(TcpConnect, RefusedConnectFailsWithTheLibrarysCode) {
    // Detect probes the way Connect does and reports the same kRefused. The text comes from the
    // library's table by code alone, with no handle.
    const int port = ClosedPort();
    EXPECT_EQ(NLTCP_Connect(kLoopback, port), kRefused);
    EXPECT_EQ(NLTCP_Detect(kLoopback, port), kRefused);
    char text[256];
    ASSERT_EQ(NLTCP_GetErrorText(kRefused, text), 0);
    EXPECT_STREQ(text, "Error in Module NLTCP: Connection refused by the host");
}

TEST(TcpConnect, BadAddressesAreRefused) {
    // An empty address counts as a null argument. Ports are checked against 1..65535 without any
    // connect, by GetSocketHnd as well.
    EXPECT_EQ(NLTCP_Connect(nullptr, 80), kNullArgument);
    EXPECT_EQ(NLTCP_Connect("", 80), kNullArgument);
    EXPECT_EQ(NLTCP_Connect(kLoopback, 0), kBadPortNumber);
    EXPECT_EQ(NLTCP_Connect(kLoopback, 65536), kBadPortNumber);
    EXPECT_EQ(NLTCP_GetSocketHnd(kLoopback, -1), kBadPortNumber);
}

// The port numbers at the ends of 1..65535 reach the connection (a peer
// behind the address, which the seam takes for them alone); those just
// outside are refused with the range error.
TEST(TcpConnect, PortNumbersAtTheEndsOfTheRangeConnect) {
    const struct {
        int port;
        bool inRange;
    } cases[] = {{0, false}, {1, true}, {65535, true}, {65536, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("port " + std::to_string(c.port));
        // The ScriptedPeer answers behind the address, so nothing has to listen on port 1 or
        // 65535. For an out-of-range port AttachTcp returns null, and every library call answers
        // with the range error.
        auto peer = std::make_shared<ports_test::ScriptedPeer>();
        auto attached = nlport::AttachTcp(kLoopback, c.port, peer);
        ASSERT_EQ(attached != nullptr, c.inRange);
        if (!c.inRange) {
            EXPECT_EQ(NLTCP_Detect(kLoopback, c.port), kBadPortNumber);
            EXPECT_EQ(NLTCP_Connect(kLoopback, c.port), kBadPortNumber);
            EXPECT_EQ(NLTCP_GetSocketHnd(kLoopback, c.port), kBadPortNumber);
            continue;
        }
        EXPECT_EQ(NLTCP_Detect(kLoopback, c.port), 0);
        const int handle = NLTCP_Connect(kLoopback, c.port);
        ASSERT_GT(handle, 0);
        // After one Detect and one Connect the peer counts exactly one open.
        EXPECT_EQ(peer->opens, 1);
        EXPECT_EQ(NLTCP_GetSocketHnd(kLoopback, c.port), handle);
        EXPECT_EQ(NLTCP_DisConnect(handle), 0);
    }
}

TEST(TcpConnect, AHostNameIsNeverLookedUp) {
    // "localhost" would resolve to the listening loopback address.
    ports_test::EchoServer server;
    // The refusal depends on the form of the address alone: the same port accepts the numeric
    // loopback connect below.
    EXPECT_EQ(NLTCP_Connect("localhost", server.port()), kNoNumericAddress);
    EXPECT_EQ(NLTCP_Detect("localhost", server.port()), kNoNumericAddress);
    char text[256];
    ASSERT_EQ(NLTCP_GetErrorText(kNoNumericAddress, text), 0);
    EXPECT_STREQ(text, "Error in Module NLTCP: Host address is no numeric IP address");
    const int handle = NLTCP_Connect(kLoopback, server.port());
    EXPECT_GT(handle, 0);
    NLTCP_DisConnect(handle);
}

}  // namespace
