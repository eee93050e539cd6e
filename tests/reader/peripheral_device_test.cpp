// Peripheral devices behind the simulated reader: the piggyback frames each
// kind sends, the blocks they fill and their texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/reader/connection/module_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Frames = std::vector<std::pair<int, int>>;  // inner command, mode

// Bus addresses of the four peripherals in the fixture, one of each kind.
constexpr unsigned char kExternalIO = 0x20;
constexpr unsigned char kLed = 0x21;
constexpr unsigned char kGateCounter = 0x22;
constexpr unsigned char kUhfCounter = 0x23;

// Builds a peripheral whose info and diagnostic blocks are the same fixed bytes for every kind.
// Only deviceType varies; it goes into byte 4 of the mode 0x00 block, which the info text prints
// as Device Type.
nlsim::PeripheralConfig Device(std::uint8_t type, std::uint8_t address, std::uint8_t deviceType) {
    nlsim::PeripheralConfig device;
    device.type = type;
    device.address = address;
    device.info00 = {0x01, 0x02, 0x03, 0x44, deviceType, 0x00, 0x00, 0x01, 0x00, 0x00, 0x80, 0xAA, 0xBB};
    device.info10 = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x00, 0x05, 0x00, 0x00, 0x00};
    device.info60 = {4, 2, 1};
    device.diag04 = {0x09, 0x01};
    device.diagE0 = {0x05, 25, 0x01, 0x2C};
    return device;
}

// Starts the simulator with four peripherals of types 2, 3, 1 and 4, then connects over TCP.
// Reading the reader info in advanced frame format discovers the devices. The trace is cleared
// last so each test sees only its own frames.
class PeripheralDevices : public moduletest::ModuleOnSim {
protected:
    void SetUp() override {
        nlsim::ReaderConfig config = nlsim::DefaultConfig(44);
        config.peripherals = {Device(2, kExternalIO, 0), Device(3, kLed, 14), Device(1, kGateCounter, 13),
                              Device(4, kUhfCounter, 15)};
        // The gate counter's mode 0x04 diagnostic is zeroed so its diagnostic text reports no
        // internal errors.
        config.peripherals[2].diag04 = {0x00, 0x00};
        // Must run after the peripherals are edited and before StartSim.
        nlsim::RefreshPeripheralList(config);
        StartSim(config);
        AttachTcp();
        ASSERT_EQ(module->ConnectTCP(moduletest::kHost, moduletest::kTcpPort), 0);
        ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_ADVANCED), nullptr);
        ASSERT_EQ(module->GetPeripheralDevices().size(), 4u);
        sim->GetTrace().Clear();
    }
    // at() throws for an address that was not discovered.
    NldmArlPeripheralDevice& At(unsigned char address) { return *module->GetPeripheralDevices().at(address); }
    // The piggyback frames since the last call.
    Frames Carried(unsigned char address) {
        Frames frames;
        for (const nlsim::TraceEntry& e : Trace()) {
            EXPECT_EQ(e.command, NLDM_CMD_PIGGYBACK);
            EXPECT_EQ(e.innerAddress, address);
            EXPECT_EQ(e.piggybackTarget, At(address).GetTargetKind());
            frames.emplace_back(e.innerCommand, e.mode);
        }
        sim->GetTrace().Clear();
        return frames;
    }
};

// Info reads use modes 0x00, 0x10 and 0x60 of command 0x66, except the LED controller, which skips
// 0x60. Diagnostics use mode 0x04 of command 0x6E, plus 0xE0 for the LED controller and gate
// counter.
TEST_F(PeripheralDevices, EachKindAsksItsModes) {
    const Frames info3 = {{0x66, 0x00}, {0x66, 0x10}, {0x66, 0x60}};
    const struct {
        unsigned char address;
        Frames info;
        Frames diagnostic;
    } cases[] = {
        {kExternalIO, info3, {{0x6E, 0x04}}},
        {kLed, {{0x66, 0x00}, {0x66, 0x10}}, {{0x6E, 0x04}, {0x6E, 0xE0}}},
        {kGateCounter, info3, {{0x6E, 0x04}, {0x6E, 0xE0}}},
        {kUhfCounter, info3, {{0x6E, 0x04}}},  // no LEDs on the UHF counter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.address));
        NldmArlPeripheralDevice& device = At(c.address);
        EXPECT_NE(device.ReadInfo(), nullptr);
        EXPECT_EQ(Carried(c.address), c.info);
        EXPECT_NE(device.ReadDiagnostic(), nullptr);
        EXPECT_EQ(Carried(c.address), c.diagnostic);
    }
}

TEST_F(PeripheralDevices, LedControllerBlocksAndTexts) {
    NldmArlPeripheralDevice& led = At(kLed);
    EXPECT_EQ(led.GetDiagnosticText(), "");  // nothing read yet

    const unsigned char* info = led.ReadInfo();
    ASSERT_NE(info, nullptr);
    // Mode 0x10 follows 0x00 and takes positions 11 and 12 over.
    EXPECT_EQ(Bytes(info, info + 11), Bytes({0x01, 0x02, 0x03, 0x44, 14, 0, 0, 0x01, 0x00, 0x00, 0x80}));
    EXPECT_EQ(Bytes(info + 11, info + 22), Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x00, 0x05, 0, 0, 0}));
    // info[60] drops to 0 when the second info mode fails, as FailuresStayWithTheDevice shows.
    EXPECT_EQ(info[59], 1);
    EXPECT_EQ(info[60], 1);
    EXPECT_EQ(info[63], 0);
    EXPECT_EQ(led.GetInfoText(),
              "Firmware Version of Peripheral Device:\r\n"
              "\tSoftware Revision:.....01.02.03\r\n"
              "\tHardware Type:.........0x44\r\n"
              "\tDevice Type:...........14 (VX ARL.ANT.LED)\r\n"
              "\tMax. Rx buffer size:...00256\r\n"
              "\tMax. Tx buffer size:...00128\r\n"
              "\r\nHardware Information:\r\n"
              "\t0x1122 - 0x3344 - 0x5566\r\n"
              "\tSupported Port Types:..Serial, LAN\r\n");

    const unsigned char* diag = led.ReadDiagnostic();
    ASSERT_NE(diag, nullptr);
    // The block is the mode 0x04 bytes followed by the mode 0xE0 bytes. Temperature 25 and
    // RF-Detect 300 mV in the text come from the 0xE0 bytes, where 0x01 0x2C read big-endian give
    // 300.
    EXPECT_EQ(Bytes(diag, diag + 8), Bytes({0x09, 0x01, 0x05, 25, 0x01, 0x2C, 1, 1}));
    EXPECT_EQ(led.GetDiagnosticText(),
              "Internal errors of peripheral device: \r\n"
              "\tEEPROM communication error\r\n"
              "\tI/O-Expander communication error\r\n"
              "\tLCD-Display communication error\r\n"
              "\r\nLED states:\r\n\tLED1 on\r\n\tLED2 off\r\n\tLED3 on\r\n"
              "Temperature:.. 25 degC\r\nRF-Detect:.... 300 mV\r\n");
}

// The gate counter's mode 0x60 block {4, 2, 1} shows up as the input, output and relay counts.
TEST_F(PeripheralDevices, PeopleCounterTexts) {
    NldmArlPeripheralDevice& counter = At(kGateCounter);
    ASSERT_NE(counter.ReadInfo(), nullptr);
    const std::string info = counter.GetInfoText();
    EXPECT_NE(info.find("\tDevice Type:...........13 (VX ARL.ANT.GPC)\r\n"), std::string::npos);
    EXPECT_NE(info.find("\r\nInput/Output capabilities\r\n"
                        "\tNumber of Inputs:......4\r\n"
                        "\tNumber of Outputs:.....2\r\n"
                        "\tNumber of Relays:......1\r\n"),
              std::string::npos);
    ASSERT_NE(counter.ReadDiagnostic(), nullptr);
    EXPECT_EQ(counter.GetDiagnosticText().rfind("Internal errors of peripheral device: None\r\n\r\nLED states:", 0),
              0u);

    // The I/O board has no LED states.
    NldmArlPeripheralDevice& io = At(kExternalIO);
    ASSERT_NE(io.ReadDiagnostic(), nullptr);
    EXPECT_EQ(io.GetDiagnosticText().find("LED states"), std::string::npos);
    ASSERT_NE(io.ReadInfo(), nullptr);
    // Device type 0 has no name, so the parentheses stay empty.
    EXPECT_NE(io.GetInfoText().find("\tDevice Type:...........00 ()\r\n"), std::string::npos);
}

// Rewrites byte 7 of the LED controller's mode 0x10 block for each case and reads the info again.
// The cases pin the exact joined text, including a trailing separator when the only other set bit
// has no name.
TEST_F(PeripheralDevices, PortTypeNames) {
    const struct {
        std::uint8_t bits;
        const char* names;
    } cases[] = {
        {0x05, "Serial, LAN"},
        {0x41, "Serial, "},  // bit 6 has no name
        {0x00, ""},
        {0xC0, "Discovery"},
        {0xBF, "Serial, RS4xx, LAN, WLAN, USB, Bluetooth, Discovery"},
    };
    for (const auto& c : cases) {
        sim->Configure([&](nlsim::ReaderConfig& config) { config.peripherals[1].info10[7] = c.bits; });
        ASSERT_NE(At(kLed).ReadInfo(), nullptr);
        const std::string line = std::string("\tSupported Port Types:..") + c.names + "\r\n";
        EXPECT_NE(At(kLed).GetInfoText().find(line), std::string::npos) << c.names;
    }
}

// A fault rule makes the reader answer a 0x9F frame with status 0x84. Only the device records that
// status; the module's status and error stay 0.
TEST_F(PeripheralDevices, FailuresStayWithTheDevice) {
    std::string error;
    // The reader refuses the first piggyback frame: nothing is read.
    sim->AddFault(*nlsim::ParseFaultRule("status:84@cmd=9F", &error));
    NldmArlPeripheralDevice& led = At(kLed);
    EXPECT_EQ(led.ReadInfo(), nullptr);
    EXPECT_EQ(led.GetLastStatus(), 0x84);
    EXPECT_EQ(module->GetLastStatus(), 0);
    EXPECT_EQ(module->GetLastError(), 0);

    // A failing later mode is ignored: the read goes on with what came.
    sim->AddFault(*nlsim::ParseFaultRule("status:84@cmd=9F,nth=2", &error));
    const unsigned char* info = led.ReadInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info[59], 1);
    EXPECT_EQ(info[60], 0);
    EXPECT_EQ(led.GetInfoText().find("Hardware Information"), std::string::npos);

    // A type without a piggyback target sends nothing.
    const std::size_t frames = Trace().size();
    // Address 0x30 with type 9 has no piggyback target, so both reads fail with
    // NLDM_ERR_UNKNOWN_READER_TYPE before any frame is sent.
    NldmArlExternalIO unknown(module.get(), 0x30, 2, 9);
    EXPECT_EQ(unknown.ReadInfo(), nullptr);
    EXPECT_EQ(unknown.ReadDiagnostic(), nullptr);
    EXPECT_EQ(unknown.GetLastError(), NLDM_ERR_UNKNOWN_READER_TYPE);
    EXPECT_EQ(Trace().size(), frames);
}

}  // namespace
