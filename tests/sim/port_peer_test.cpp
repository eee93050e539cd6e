// The reader behind the port libraries' in-process seam: what a host sees
// through nlcom, nltcp and nlusb, on the virtual clock.
#include <gtest/gtest.h>

#include "platform/nlcom.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"
#include "sim/port_peer.h"
#include "tests/sim/sim_support.h"

using namespace simtest;

namespace {

// Reboot time of the simulated reader. The tests move the virtual clock by exactly this much, and
// after that the reader accepts connections again.
constexpr std::uint32_t kRebootMs = 2000;

// Runs one request through a port library's transceive function. The reply buffer is sized to 4100
// bytes before the call and then cut to the count returned, so a failed call (n <= 0) leaves reply
// empty and hands the negative code back to the caller.
int Transceive(int (*fn)(int, const unsigned char*, int, unsigned char*, int), int h, const Bytes& frame,
               Bytes& reply) {
    reply.assign(4100, 0);
    const int n = fn(h, frame.data(), int(frame.size()), reply.data(), int(reply.size()));
    reply.resize(n > 0 ? std::size_t(n) : 0);
    return n;
}

// Gives NLUSB_Transceive the same signature as the TCP and serial transceive functions, so
// Transceive can take it. The device string and the 0 argument are passed as they stand.
int UsbTransceive(int h, const unsigned char* s, int n, unsigned char* r, int size) {
    return NLUSB_Transceive(h, "VEXA-RCI2", 0, s, n, r, size);
}

// Default configuration for reader type 303 with the short reboot time, shared by all three tests.
nlsim::ReaderConfig Config() {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(303);
    c.rebootMs = kRebootMs;
    return c;
}

TEST(SimPortPeer, TcpThroughNltcpWithARestart) {
    nlos::ScopedVirtualClock clock;
    nlsim::SimReader reader(Config());
    auto attachment = nlsim::AttachTcp(reader, "127.0.0.1", 4711);
    ASSERT_TRUE(attachment);
    int h = NLTCP_Connect("127.0.0.1", 4711);
    ASSERT_GT(h, 0);
    NLTCP_SetSocketPara(h, "Timeout", "500");
    Bytes reply;
    ASSERT_GT(Transceive(NLTCP_Transceive, h, Adv(0, 0x52), reply), 0);
    EXPECT_EQ(Status(reply), 0x00);
    // The 0x63 request is still answered on this handle. The next transceive on the same handle
    // then fails, so the restart comes after the answer.
    ASSERT_GT(Transceive(NLTCP_Transceive, h, Adv(0, 0x63), reply), 0);
    EXPECT_EQ(Status(reply), 0x00);
    EXPECT_LT(Transceive(NLTCP_Transceive, h, Adv(0, 0x52), reply), 0) << "closed by the restart";
    NLTCP_DisConnect(h);
    // The virtual clock has not moved yet, so the reader is still restarting and the connect is
    // refused. Advancing by kRebootMs brings it back.
    EXPECT_LT(NLTCP_Connect("127.0.0.1", 4711), 0) << "refused while restarting";
    clock.clock().Advance(kRebootMs);
    h = NLTCP_Connect("127.0.0.1", 4711);
    ASSERT_GT(h, 0);
    ASSERT_GT(Transceive(NLTCP_Transceive, h, Adv(0, 0x65), reply), 0);
    EXPECT_EQ(Status(reply), 0x00);
    NLTCP_DisConnect(h);
    // Exactly three entries, matching the three answered requests (0x52, 0x63, 0x65). The failed
    // transceive during the restart adds none.
    const auto trace = reader.GetTrace().Entries();
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_TRUE(trace[0].inProcess);
    EXPECT_EQ(trace[0].port, nlsim::PortKind::Tcp);
}

TEST(SimPortPeer, UsbHandleWorksAgainAfterTheDeviceCameBack) {
    nlos::ScopedVirtualClock clock;
    nlsim::SimReader reader(Config());
    auto attachment = nlsim::AttachUsb(reader);
    ASSERT_TRUE(attachment);
    int h = NLUSB_OpenDevice(reader.Config().deviceId);
    ASSERT_GT(h, 0);
    // The test requires an in-process USB handle to have bit 0x10000000 set.
    EXPECT_NE(h & 0x10000000, 0);
    NLUSB_SetDevicePara(h, "Timeout", "500");
    Bytes reply;
    ASSERT_GT(Transceive(UsbTransceive, h, Adv(0, 0x63), reply), 0);
    EXPECT_EQ(Status(reply), 0x00);
    // After 0x63 the old handle reports the device absent and a fresh open fails. Once the clock
    // passes the reboot time, the same handle works again without being reopened.
    EXPECT_EQ(NLUSB_IsDevicePresent(h), 0);
    EXPECT_LT(NLUSB_OpenDevice(reader.Config().deviceId), 0);
    clock.clock().Advance(kRebootMs);
    EXPECT_NE(NLUSB_IsDevicePresent(h), 0);
    ASSERT_GT(Transceive(UsbTransceive, h, Adv(0, 0x66, {0x80}), reply), 0);
    EXPECT_EQ(Status(reply), 0x00);
    NLUSB_CloseDevice(h);
}

TEST(SimPortPeer, SerialHearsItsBaudRateAndPacesInVirtualTime) {
    nlos::ScopedVirtualClock clock;
    nlsim::ReaderConfig c = Config();
    c.baud = 115200;
    c.paceSerial = true;
    c.flash[0x02].packetLength = 11510;
    nlsim::SimReader reader(c);
    auto attachment = nlsim::AttachSerial(reader, 17);
    ASSERT_TRUE(attachment);
    int h = NLCOM_OpenPort("17");
    ASSERT_GT(h, 0);
    NLCOM_SetPortPara(h, "Timeout", "3000");
    NLCOM_SetPortPara(h, "Baud", "38400");
    Bytes reply;
    // The host runs at 38400 while the reader is configured for 115200, so the request gets no
    // answer and Transceive returns a negative value.
    EXPECT_LT(Transceive(NLCOM_Transceive, h, Adv(0xFF, 0x52), reply), 0) << "wrong baud rate";
    NLCOM_SetPortPara(h, "Baud", "115200");
    ASSERT_GT(Transceive(NLCOM_Transceive, h, Adv(0xFF, 0x0F, Fl(0x02, 0x01)), reply), 0);
    EXPECT_EQ(Status(reply), 0x00);
    // Under the ScopedVirtualClock this reads virtual time, so the paced transfer is measured
    // without waiting in real time.
    const std::uint64_t t0 = nlos::MonotonicMs();
    // The frame totals 11,520 bytes: 7 frame bytes, 5 upload header bytes and 11,508 pattern
    // bytes. At 10 bits a byte that is 115,200 bits, one second at 115200 baud, hence the 1000 to
    // 1200 ms window.
    ASSERT_GT(Transceive(NLCOM_Transceive, h, Adv(0xFF, 0x0F, Upload(0x02, 0, 0, Pattern(11508))), reply), 0);
    EXPECT_EQ(Status(reply), 0x00);
    const std::uint64_t took = nlos::MonotonicMs() - t0;
    EXPECT_GE(took, 1000u) << "11,520 bytes at 115200 baud";
    EXPECT_LT(took, 1200u);
    NLCOM_ClosePort(h);
}

}  // namespace
