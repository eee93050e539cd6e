// The reader's port as the procedures use it, on each kind of port in
// virtual time: closed and opened again as after a restart, and reads that
// wait a timeout of their own.
#include <gtest/gtest.h>

#include "fwupdate/procedures/nldm_flash_port.h"
#include "platform/os/clock.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_status.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::FlashBench;
using flashtest::Port;

constexpr std::uint32_t kReaderType = 43;
constexpr int kChangedTimeoutMs = 1234;
constexpr int kLibraryTimeoutMs = 3000;

struct KindCase {
    Port port;
    int kind;
};

class FlashPortOn : public ::testing::TestWithParam<KindCase> {};

TEST_P(FlashPortOn, ClosedAndOpenedAgainOnItsKind) {
    const KindCase c = GetParam();
    FlashBench bench(kReaderType, c.port);
    flashtest::RecordingHost& host = bench.Host();
    FlashPort port(host);
    ASSERT_EQ(port.Kind(), c.kind);
    port.ReadDeviceId();
    host.reader.SetPortPara("Timeout", kChangedTimeoutMs);
    const int before = port.Handle();

    port.Close();
    ASSERT_TRUE(port.ReopenUntil(nlos::WallSeconds() + 10));
    EXPECT_EQ(port.Kind(), c.kind);
    EXPECT_NE(port.Handle(), before);
    EXPECT_EQ(host.reader.SendProtocol(NLDM_CMD_GET_BAUD), NLDM_STATUS_OK);
    // A serial reader answers only at the speed it was found at: the port
    // gets its settings back. The others start with the library's.
    EXPECT_EQ(bench.PortTimeout(), c.port == Port::Serial ? kChangedTimeoutMs : kLibraryTimeoutMs);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlashPortOn,
                         ::testing::Values(KindCase{Port::Serial, NLDM_PORT_SERIAL}, KindCase{Port::Tcp, NLDM_PORT_TCP},
                                           KindCase{Port::Usb, NLDM_PORT_USB}),
                         [](const auto& test) { return std::string(flashtest::PortName(test.param.port)); });

// A silent terminal: the read waits the timeout it was given and reports
// the library's timeout. The serial line gets its own timeout back after
// the read; a USB device keeps the read's.
TEST(FlashPort, ReadWithinWaitsItsOwnTimeout) {
    for (Port kind : {Port::Serial, Port::Usb}) {
        SCOPED_TRACE(flashtest::PortName(kind));
        FlashBench bench(kReaderType, kind);
        FlashPort port(bench.Host());
        std::uint8_t buffer[16] = {};
        const std::uint64_t start = nlos::MonotonicMs();
        const int result = port.ReadWithin(buffer, sizeof buffer, "700");
        const std::uint64_t waited = nlos::MonotonicMs() - start;
        EXPECT_TRUE(port.IsTimeout(result)) << result;
        EXPECT_GE(waited, 700u);
        EXPECT_LT(waited, 1000u);
        EXPECT_EQ(bench.PortTimeout(), port.KeepsReadTimeout() ? 700 : kLibraryTimeoutMs);
        EXPECT_EQ(port.KeepsReadTimeout(), kind == Port::Usb);
    }
}

// Raw bytes have no way to a TCP/IP reader: nothing is sent.
TEST(FlashPort, NoRawTrafficOverTcp) {
    FlashBench bench(kReaderType, Port::Tcp);
    FlashPort port(bench.Host());
    const std::uint8_t cr = '\r';
    std::uint8_t reply[8] = {};
    EXPECT_EQ(port.Write(&cr, 1), 0);
    EXPECT_EQ(port.Exchange(&cr, 1, reply, sizeof reply), 0);
    EXPECT_EQ(port.Read(reply, sizeof reply), 0);
    EXPECT_TRUE(bench.Trace().empty());
}

}  // namespace
