// Simulated peers behind the port libraries, on the virtual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "platform/nlcom.h"
#include "platform/nlport/port.h"
#include "platform/nlport/port_seam.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "tests/ports/ports_support.h"

namespace {

using ports_test::Bytes;
using ports_test::ScriptedPeer;
using ports_test::ToBytes;

// Error codes of the three libraries as the tests expect them: serial codes lie in the -1000s, USB
// codes in the -1100s and TCP codes in the -1200s.
constexpr int kSerialTimeout = -1014;
constexpr int kTcpClosed = -1215;
constexpr int kTcpRefused = -1225;
constexpr int kUsbAbsent = -1119;
constexpr char kRci[] = "VEXA-RCI2";
// A virtual 60 s timeout takes no real time; a read that really waited would
// take the whole minute. Half of it still holds on a loaded machine or a
// sanitizer build.
constexpr auto kRealTimeBound = std::chrono::seconds(30);

// Members start in declaration order, so the virtual clock is already in force when start reads
// MonotonicMs. SetUp attaches serial port 200 and opens it by the name "200".
class SerialSeam : public ::testing::Test {
protected:
    void SetUp() override {
        attached = nlport::AttachSerial(200, peer);
        ASSERT_NE(attached, nullptr);
        handle = NLCOM_OpenPort("200");
        ASSERT_GT(handle, 0);
    }
    // Only the handle is closed here; the attachment ends when the member is destroyed.
    void TearDown() override { NLCOM_ClosePort(handle); }

    // Virtual milliseconds since the fixture was built.
    std::uint64_t Elapsed() const { return nlos::MonotonicMs() - start; }

    nlos::ScopedVirtualClock clock;
    std::shared_ptr<ScriptedPeer> peer = std::make_shared<ScriptedPeer>();
    std::unique_ptr<nlport::Attachment> attached;
    int handle = 0;
    std::uint64_t start = nlos::MonotonicMs();
};

// With a 60000 ms timeout, a silent port returns the timeout code after exactly 60000 virtual ms
// but little real time.
TEST_F(SerialSeam, SilentPortReturnsItsTimeoutAtOnceInVirtualTime) {
    ASSERT_EQ(NLCOM_SetPortPara(handle, "Timeout", "60000"), 0);
    unsigned char buffer[8];
    const auto real0 = std::chrono::steady_clock::now();
    EXPECT_EQ(NLCOM_Receive(handle, buffer, sizeof buffer), kSerialTimeout);
    EXPECT_EQ(Elapsed(), 60000u);
    EXPECT_LT(std::chrono::steady_clock::now() - real0, kRealTimeBound);
}

TEST_F(SerialSeam, RepliesArriveAtTheirTime) {
    peer->reply = ToBytes("reply");
    peer->replyDelayMs = 1200;
    unsigned char buffer[16] = {};
    // Transceive returns the reply's length, 5. Elapsed time is the 1200 ms delay plus the quiet
    // gap that ends the read.
    ASSERT_EQ(NLCOM_Transceive(handle, reinterpret_cast<const unsigned char*>("req"), 3, buffer, 16), 5);
    EXPECT_EQ(std::memcmp(buffer, "reply", 5), 0);
    EXPECT_EQ(peer->Received(), ToBytes("req"));
    // The reply's time plus the quiet gap that ends the read.
    EXPECT_EQ(Elapsed(), 1200u + nlport::kQuietGapMs);

    // A reply later than the timeout is a timeout; it is there for the
    // next read.
    peer->replyDelayMs = 4000;
    // With a 3000 ms timeout and a 4000 ms delay, the first Receive times out. The reply stays
    // queued, and the next Receive returns its 5 bytes.
    ASSERT_EQ(NLCOM_SetPortPara(handle, "Timeout", "3000"), 0);
    EXPECT_EQ(NLCOM_Transmit(handle, reinterpret_cast<const unsigned char*>("x"), 1), 1);
    EXPECT_EQ(NLCOM_Receive(handle, buffer, 16), kSerialTimeout);
    EXPECT_EQ(NLCOM_Receive(handle, buffer, 16), 5);
}

TEST_F(SerialSeam, PeerSpeaksWhenTheHostWaits) {
    peer->spontaneous = ToBytes("C");
    unsigned char buffer[4];
    // The host sent nothing, so Receive triggers OnHostWaits and the peer's "C" arrives.
    ASSERT_EQ(NLCOM_Receive(handle, buffer, sizeof buffer), 1);
    EXPECT_EQ(buffer[0], 'C');
}

TEST_F(SerialSeam, PeerSeesTheLineSettings) {
    // Opening gave the peer one OnOpen with 38400 baud and 8E1. Each later parameter change or DTR
    // command reaches it, and ClosePort calls OnClose.
    EXPECT_EQ(peer->opens, 1);
    EXPECT_EQ(peer->Settings().baud, 38400);
    EXPECT_EQ(peer->Settings().frame, "8E1");
    ASSERT_EQ(NLCOM_SetPortPara(handle, "Baud", "921600"), 0);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "Frame", "8N1"), 0);
    ASSERT_EQ(NLCOM_DoPortCmd(handle, "SetDTR", "ON"), 0);
    const nlport::LineSettings settings = peer->Settings();
    EXPECT_EQ(settings.baud, 921600);
    EXPECT_EQ(settings.frame, "8N1");
    EXPECT_TRUE(settings.dtr);
    EXPECT_FALSE(settings.rts);
    EXPECT_EQ(NLCOM_DetectPort(200), 0);
    ASSERT_EQ(NLCOM_ClosePort(handle), 0);
    EXPECT_EQ(peer->closes, 1);
}

// What the host-protocol library uses: the port by handle, its timeout,
// and the port library's own codes.
TEST_F(SerialSeam, PortsAreReachableByHandle) {
    // The port is found by handle and locked for direct I/O; its default timeout is 3000 ms.
    auto port = nlport::FindPort(handle);
    ASSERT_NE(port, nullptr);
    auto lock = port->Lock();
    EXPECT_EQ(port->TimeoutMs(), 3000u);
    peer->echo = true;
    const Bytes frame = {0x06, 0x00, 0x52, 0x00, 0x12, 0x34};
    ASSERT_EQ(port->Send(frame.data(), frame.size()).status, nlport::Io::kOk);
    std::uint8_t reply[16];
    const nlport::IoResult got = port->ReadSome(reply, sizeof reply, port->TimeoutMs());
    ASSERT_EQ(got.status, nlport::Io::kOk);
    EXPECT_EQ(Bytes(reply, reply + got.count), frame);
    // Nothing is sent, so the 500 ms read fails and ErrorCode turns that into the serial timeout
    // code.
    const nlport::IoResult silent = port->ReadSome(reply, sizeof reply, 500);
    EXPECT_EQ(port->ErrorCode(silent), kSerialTimeout);
}

// While the peer is unavailable, connect is refused. After HangupAll the state is 0, Receive gives
// the closed code, and DisConnect still succeeds.
TEST(TcpSeam, ConnectRefusedWhileAwayAndHangupSeenAsClose) {
    nlos::ScopedVirtualClock clock;
    auto peer = std::make_shared<ScriptedPeer>();
    peer->echo = true;
    auto attached = nlport::AttachTcp("reader.sim", 10001, peer);
    peer->available = false;
    EXPECT_EQ(NLTCP_Connect("reader.sim", 10001), kTcpRefused);
    peer->available = true;
    const int handle = NLTCP_Connect("reader.sim", 10001);
    ASSERT_GT(handle, 0);
    // The handle's bits 28 to 30 hold 2.
    EXPECT_EQ(handle & 0x70000000, 0x20000000);
    unsigned char buffer[8];
    ASSERT_EQ(NLTCP_Transceive(handle, reinterpret_cast<const unsigned char*>("hi"), 2, buffer, 8), 2);
    attached->HangupAll();
    EXPECT_EQ(NLTCP_GetSocketState(handle), 0);
    EXPECT_EQ(NLTCP_Receive(handle, buffer, 8), kTcpClosed);
    EXPECT_EQ(NLTCP_DisConnect(handle), 0);
}

// A reader reset over USB: the device hangs up and is away for its reboot
// time; then the handle opened before works again on a fresh link.
TEST(UsbSeam, ResetAndReEnumeration) {
    nlos::ScopedVirtualClock clock;
    ports_test::TempDir emptyBus;
    // NLUSB_BUS_DIR points at an empty folder, so the scan is expected to list only the attached
    // device.
    ports_test::ScopedEnv busDir("NLUSB_BUS_DIR", emptyBus.path());
    auto peer = std::make_shared<ScriptedPeer>();
    peer->echo = true;
    auto attached = nlport::AttachUsb(0x00C0FFEE, peer, "VX Sim", "sim pcsc");
    ASSERT_EQ(NLUSB_Scan(0x0F, 0), 0);
    ASSERT_EQ(NLUSB_GetScanListSize(), 1);
    char name[32];
    ASSERT_EQ(NLUSB_GetScanListPara(0, "DeviceName", name), 0);
    EXPECT_STREQ(name, "VX Sim");

    const int handle = NLUSB_OpenDevice(0x00C0FFEE);
    ASSERT_GT(handle, 0);
    unsigned char buffer[8];
    // The peer echoes, so one byte sent gives one byte back.
    ASSERT_EQ(NLUSB_Transceive(handle, kRci, 0, reinterpret_cast<const unsigned char*>("a"), 1, buffer, 8), 1);

    attached->HangupAll();
    // HangupAll ends the link and available=false keeps it down. The device is then absent to
    // IsDevicePresent, Transceive and Scan alike.
    peer->available = false;
    EXPECT_EQ(NLUSB_IsDevicePresent(handle), 0);
    EXPECT_EQ(NLUSB_Transceive(handle, kRci, 0, buffer, 1, buffer, 8), kUsbAbsent);
    ASSERT_EQ(NLUSB_Scan(0x0F, 0), 0);
    EXPECT_EQ(NLUSB_GetScanListSize(), 0);

    // Once the peer is available again, the same handle works on a new link; a second OnOpen shows
    // the link is fresh.
    peer->available = true;
    EXPECT_NE(NLUSB_IsDevicePresent(handle), 0);
    ASSERT_EQ(NLUSB_Transceive(handle, kRci, 0, reinterpret_cast<const unsigned char*>("b"), 1, buffer, 8), 1);
    EXPECT_EQ(buffer[0], 'b');
    EXPECT_EQ(peer->opens, 2);

    // Unplugged by the test: the same as a device that is away.
    attached->SetPresent(false);
    EXPECT_EQ(NLUSB_IsDevicePresent(handle), 0);
    attached->SetPresent(true);
    EXPECT_NE(NLUSB_IsDevicePresent(handle), 0);
    EXPECT_EQ(NLUSB_CloseDevice(handle), 0);
}

// Each address can be attached only once while its attachment lives. Serial 0 and 257, USB id 0
// and TCP port 0 are refused, and resetting the first attachment frees serial 201 again.
TEST(Seam, AddressesAreTakenOnce) {
    auto peer = std::make_shared<ScriptedPeer>();
    auto first = nlport::AttachSerial(201, peer);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(nlport::AttachSerial(201, peer), nullptr);
    EXPECT_EQ(nlport::AttachSerial(0, peer), nullptr);
    EXPECT_EQ(nlport::AttachSerial(257, peer), nullptr);
    EXPECT_EQ(nlport::AttachUsb(0, peer), nullptr);
    EXPECT_EQ(nlport::AttachTcp("host", 0, peer), nullptr);
    first.reset();
    EXPECT_NE(nlport::AttachSerial(201, peer), nullptr);
}

}  // namespace
