// The real transports of the simulator: TCP, pty and the USB bus, with
// restarts (real clock, short reboot times).
#include <gtest/gtest.h>

#include <unistd.h>

#include "sim/server.h"
#include "tests/sim/fd_support.h"
#include "tests/sim/sim_support.h"

using namespace simtest;

namespace {

// Real-clock reboot time, kept short because the restart tests wait through it in real time.
constexpr std::uint32_t kRebootMs = 300;

// Default configuration of the given reader type (303 unless stated), with the short reboot time.
nlsim::ReaderConfig Fast(std::uint32_t type = 303) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(type);
    c.rebootMs = kRebootMs;
    return c;
}

// Polls until connect succeeds; returns the fd and the time it took.
int ConnectWhenBack(const std::function<int()>& connect, std::uint64_t& waitedMs) {
    // Tries up to 200 times, 10 ms apart, which is about 2 s plus connect time. waitedMs is
    // written only on success. Otherwise -1 is returned and waitedMs is left as it was.
    const std::uint64_t t0 = NowMs();
    for (int i = 0; i < 200; ++i) {
        int fd = connect();
        if (fd >= 0) {
            waitedMs = NowMs() - t0;
            return fd;
        }
        SleepRealMs(10);
    }
    return -1;
}

TEST(SimTransports, TcpAnswersAndRefusesDuringARestart) {
    nlsim::SimReader reader(Fast());
    nlsim::SimServer server(reader);
    std::string error;
    // Port 0 lets the server choose a free port, which TcpPort reports afterwards.
    ASSERT_TRUE(server.OpenTcp(0, &error)) << error;
    server.Start();
    int fd = ConnectTcp(server.TcpPort());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x52)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);

    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x63)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00) << "the answer comes before the restart";
    // After answering 0x63 the reader closes the connection. PeerClosed waits up to 1 s for that.
    EXPECT_TRUE(PeerClosed(fd, 1000));
    close(fd);
    // An immediate reconnect is refused because the listener is down during the restart.
    EXPECT_EQ(ConnectTcp(server.TcpPort()), -1) << "refused while restarting";
    std::uint64_t waited = 0;
    fd = ConnectWhenBack([&] { return ConnectTcp(server.TcpPort()); }, waited);
    ASSERT_GE(fd, 0);
    // Only half the reboot time is required, since part of the restart passes before the polling
    // starts.
    EXPECT_GE(waited, kRebootMs / 2);
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x65)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
    close(fd);
    // The first trace entry must record the TCP port kind.
    EXPECT_EQ(reader.GetTrace().Entries().front().port, nlsim::PortKind::Tcp);
}

TEST(SimTransports, TcpSessionOfAnAccFrontedReaderSurvivesTheRfcReset) {
    nlsim::ReaderConfig c = Fast(43);
    c.accFronted = true;
    nlsim::SimReader reader(c);
    nlsim::SimServer server(reader);
    ASSERT_TRUE(server.OpenTcp(0, nullptr));
    server.Start();
    int fd = ConnectTcp(server.TcpPort());
    // For an accFronted reader of type 43, the TCP connection stays open after 0x63. A request
    // during the restart gets no answer within 100 ms, but after kRebootMs the same fd is
    // answered.
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x63)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x66, {0x00})));
    EXPECT_TRUE(ReadFrame(fd, 100).empty()) << "silent while the RFC restarts";
    SleepRealMs(kRebootMs);
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x66, {0x00})));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00) << "same connection";
    close(fd);
}

TEST(SimTransports, PtyIsSilentWhileRestartingAndHearsOnlyItsBaudRate) {
    nlsim::ReaderConfig c = Fast(45);
    c.baud = 115200;
    nlsim::SimReader reader(c);
    nlsim::SimServer server(reader);
    std::string error;
    ASSERT_TRUE(server.OpenPty(&error)) << error;
    server.Start();
    // The slave is opened at 38400 while the reader runs at 115200. The frame is not answered
    // within 200 ms; at the matching rate, after SetPtyBaud, it is answered.
    int fd = OpenPtySlave(server.PtyPath(), 38400);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x52)));
    EXPECT_TRUE(ReadFrame(fd, 200).empty()) << "wrong baud rate";
    SetPtyBaud(fd, 115200);
    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x52)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);

    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x63)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x52)));
    // During the restart the pty stays open but answers nothing. After kRebootMs the same fd is
    // served again.
    EXPECT_TRUE(ReadFrame(fd, 100).empty()) << "silent while restarting";
    SleepRealMs(kRebootMs);
    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x52)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
    // A host that closes and opens the port again is still served.
    close(fd);
    fd = OpenPtySlave(server.PtyPath(), 115200);
    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x52)));
    EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
    close(fd);
}

TEST(SimTransports, PtyPacesAtTheBaudRate) {
    nlsim::ReaderConfig c = Fast(303);
    c.baud = 115200;
    c.paceSerial = true;
    c.flash[0x02].packetLength = 11510;
    nlsim::SimReader reader(c);
    nlsim::SimServer server(reader);
    ASSERT_TRUE(server.OpenPty(nullptr));
    server.Start();
    int fd = OpenPtySlave(server.PtyPath(), 115200);
    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x0F, Fl(0x02, 0x01))));
    ASSERT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
    // 11,520 bytes on the line: 115,200 bits at 115200 baud take one second.
    const Bytes frame = Adv(0xFF, 0x0F, Upload(0x02, 0x00, 0, Pattern(11520 - 12)));
    ASSERT_EQ(frame.size(), 11520u);
    const std::uint64_t t0 = NowMs();
    ASSERT_TRUE(WriteAll(fd, frame));
    const Bytes reply = ReadFrame(fd, 3000);
    const std::uint64_t took = NowMs() - t0;
    EXPECT_EQ(Status(reply), 0x00);
    // A window of 950 to 1500 ms around the one-second line time allows for real scheduling.
    EXPECT_GE(took, 950u);
    EXPECT_LE(took, 1500u);
    close(fd);
}

TEST(SimTransports, UsbDeviceLeavesTheBusWhileRestarting) {
    const std::string dir = TempDir();
    {
        nlsim::SimReader reader(Fast());
        nlsim::SimServer server(reader);
        std::string error;
        ASSERT_TRUE(server.OpenUsb(dir, &error)) << error;
        // The device file is named after the device id as 8 hex digits in the bus folder. The
        // default configuration gives 00A1B2C3.
        EXPECT_EQ(server.UsbPath(), dir + "/00A1B2C3");
        server.Start();
        int fd = ConnectUnix(server.UsbPath());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(WriteAll(fd, Adv(0, 0x63)));
        EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
        EXPECT_TRUE(PeerClosed(fd, 1000));
        close(fd);
        // The restart removes the bus entry, and ConnectWhenBack polls until it is back.
        EXPECT_FALSE(PathExists(server.UsbPath())) << "absent during the restart";
        std::uint64_t waited = 0;
        fd = ConnectWhenBack([&] { return ConnectUnix(server.UsbPath()); }, waited);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(WriteAll(fd, Adv(0, 0x65)));
        EXPECT_EQ(Status(ReadFrame(fd, 1000)), 0x00);
        close(fd);
        // The entry must be gone after Stop. The enclosing braces end the server and reader before
        // RemoveTree runs.
        server.Stop();
        EXPECT_FALSE(PathExists(server.UsbPath())) << "no stray bus entry";
    }
    RemoveTree(dir);
}

TEST(SimTransports, UsbBusFolderFollowsTheEnvironment) {
    // The variable's previous value is saved, then restored or unset after the check, so later
    // tests see the environment unchanged.
    const char* old = getenv("NLUSB_BUS_DIR");
    const std::string saved = old ? old : "";
    setenv("NLUSB_BUS_DIR", "/some/bus", 1);
    EXPECT_EQ(nlsim::UsbBusDir(), "/some/bus");
    if (old) setenv("NLUSB_BUS_DIR", saved.c_str(), 1);
    else unsetenv("NLUSB_BUS_DIR");
    // UsbDeviceName pads to 8 upper-case hex digits: 0xABC gives "00000ABC".
    EXPECT_EQ(nlsim::UsbDeviceName(0xABC), "00000ABC");
}

}  // namespace
