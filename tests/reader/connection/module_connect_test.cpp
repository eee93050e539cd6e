// The reader module's connections over serial, TCP/IP and USB against the
// simulated reader in process, its port handle and its port parameters.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "tests/reader/connection/module_support.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using moduletest::kHost;
using moduletest::kSerialPort;
using moduletest::kTcpPort;
using moduletest::ModuleOnSim;

// An empty subclass so these tests report under their own suite name while using the ModuleOnSim
// helpers as they are.
class ModuleConnect : public ModuleOnSim {};

// A loopback port that nobody listens on.
int ClosedLoopbackPort() {
    // Binding the zeroed address (port 0) on loopback leaves the choice of a free ephemeral port
    // to the kernel; getsockname reads that choice back into address, and closing the socket
    // before returning means nothing listens there, so a connect to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // sin_port holds the number in network byte order, so ntohs turns it into the host-order value
    // the caller passes to ConnectTCP.
    return ntohs(address.sin_port);
}

TEST_F(ModuleConnect, TcpConnectIdentifyDisconnectAndConnectAgain) {
    StartSim(nlsim::DefaultConfig(44));
    AttachTcp();
    // The reader handle already exists before any port is connected, and it is kept to check that
    // the reconnect below reuses it.
    const int readerHandle = module->GetReaderHnd();
    ASSERT_GT(readerHandle, 0);

    ASSERT_EQ(module->ConnectTCP(kHost, kTcpPort), 0);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_TCP);
    EXPECT_TRUE(module->IsConnected());
    // The port kind is carried in the handle's bits; PortTypeFollowsTheHandleBits checks the
    // mapping for each kind.
    EXPECT_NE(module->GetPortHnd() & NLDM_PORTHND_TCP, 0);
    // A return of 0x00 is the reader's success status, while failures of the port libraries come
    // back as negative codes, as the refused-connection test shows.
    EXPECT_EQ(module->SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);
    EXPECT_EQ(module->GetReaderType(), 44u);
    EXPECT_EQ(PortText("HostAdr"), kHost);
    // A connect while connected is refused whatever port kind is asked; RefusedArguments checks
    // serial, TCP and USB against an open serial port.
    EXPECT_EQ(module->ConnectTCP(kHost, kTcpPort), NLDM_ERR_ALREADY_CONNECTED);

    // Disconnect clears both the port handle and the port type; a second disconnect then fails,
    // and that failure is also kept as the last error.
    EXPECT_EQ(module->DisConnect(), 0);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);
    EXPECT_EQ(module->GetPortHnd(), 0);
    EXPECT_FALSE(module->IsConnected());
    EXPECT_EQ(module->DisConnect(), NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->GetLastError(), NLDM_ERR_NOT_CONNECTED);

    // The socket was closed: connecting again works, on the same reader handle.
    ASSERT_EQ(module->ConnectTCP(kHost, kTcpPort), 0);
    EXPECT_EQ(module->GetReaderHnd(), readerHandle);
    EXPECT_EQ(module->SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);
}

// The refused connection returns the TCP library's own negative code, expected in -1200 to -1299
// and passed through unchanged; the module records it and stays without a port.
TEST_F(ModuleConnect, RefusedTcpConnectionGivesTheLibrarysCode) {
    const int rc = module->ConnectTCP("127.0.0.1", ClosedLoopbackPort());
    EXPECT_LE(rc, -1200);
    EXPECT_GE(rc, -1299);
    EXPECT_EQ(module->GetLastError(), rc);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);
    EXPECT_FALSE(module->IsConnected());
}

// No simulator is started yet, so each code here comes from the argument checks: serial port
// numbers are refused at 0 and 257, TCP ports at 0 and 65536, a null host gets its own code, and
// the last error keeps the final refusal.
TEST_F(ModuleConnect, RefusedArguments) {
    EXPECT_EQ(module->ConnectCOMM(0), NLDM_ERR_PARAMETER);
    EXPECT_EQ(module->ConnectCOMM(257), NLDM_ERR_PARAMETER);
    EXPECT_EQ(module->ConnectTCP(nullptr, kTcpPort), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(module->ConnectTCP(kHost, 0), NLDM_ERR_PARAMETER);
    EXPECT_EQ(module->ConnectTCP(kHost, 65536), NLDM_ERR_PARAMETER);
    EXPECT_EQ(module->GetLastError(), NLDM_ERR_PARAMETER);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);

    // Once a serial port is connected, every connect call of any port kind is refused and the port
    // type stays serial.
    StartSim(nlsim::DefaultConfig(44));
    AttachSerial();
    ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    EXPECT_EQ(module->ConnectCOMM(kSerialPort), NLDM_ERR_ALREADY_CONNECTED);
    EXPECT_EQ(module->ConnectTCP(kHost, kTcpPort), NLDM_ERR_ALREADY_CONNECTED);
    EXPECT_EQ(module->ConnectUSB(0), NLDM_ERR_ALREADY_CONNECTED);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_SERIAL);
}

// Connecting over serial sets the line to 38400 baud, 8E1 framing and a 3000 ms timeout, all
// readable as parameters of port 201 (kSerialPort); GET_BAUD succeeding shows the reader answers
// at those settings.
TEST_F(ModuleConnect, SerialPortGetsTheLineDefaults) {
    StartSim(nlsim::DefaultConfig(94));
    AttachSerial();
    ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_SERIAL);
    EXPECT_EQ(PortText("Baud"), "38400");
    EXPECT_EQ(PortText("Frame"), "8E1");
    EXPECT_EQ(PortText("PortNr"), "201");
    int timeout = 0;
    EXPECT_EQ(module->GetPortPara("Timeout", &timeout), 0);
    EXPECT_EQ(timeout, 3000);
    EXPECT_EQ(module->SendProtocol(NLDM_CMD_GET_BAUD), 0x00);
}

// The port is opened and set to 9600 baud through the serial library before the module connects;
// the module takes over that same handle, sets the baud back to 38400, and on disconnect closes
// the port so the library no longer finds a handle for "201".
TEST_F(ModuleConnect, SerialPortOpenAlreadyIsTakenAndClosedOnDisconnect) {
    StartSim(nlsim::DefaultConfig(94));
    AttachSerial();
    // Com binds the serial library functions by number as the module does, so these calls act on
    // the ports the module sees.
    const auto open = Com<decltype(&NLCOM_OpenPort)>(NLDM_COM_OPEN_PORT);
    const auto getHandle = Com<decltype(&NLCOM_GetPortHnd)>(NLDM_COM_GET_PORT_HND);
    const auto setPara = Com<decltype(&NLCOM_SetPortPara)>(NLDM_COM_SET_PORT_PARA);
    const int handle = open("201");
    ASSERT_GT(handle, 0);
    ASSERT_EQ(setPara(handle, "Baud", "9600"), 0);

    ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    EXPECT_EQ(module->GetPortHnd(), handle);
    EXPECT_EQ(PortText("Baud"), "38400");

    EXPECT_EQ(module->DisConnect(), 0);
    // A negative handle from the lookup means port "201" is no longer open.
    EXPECT_LT(getHandle("201"), 0);
}

// A second reader handle on the module's port keeps the port open through the module's disconnect;
// only after that handle is deleted and the module connects and disconnects once more is the port
// closed.
TEST_F(ModuleConnect, DisconnectLeavesAPortOpenThatAnotherReaderHandleUses) {
    StartSim(nlsim::DefaultConfig(94));
    AttachSerial();
    ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    const int port = module->GetPortHnd();
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    // NewReader registers another reader handle on the same port handle, so the port now has two
    // users.
    const int other = library.NLARL_NewReader(port);
    ASSERT_GT(other, 0);

    EXPECT_EQ(module->DisConnect(), 0);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);
    EXPECT_EQ(module->GetPortHnd(), 0);
    EXPECT_EQ(Com<decltype(&NLCOM_GetPortHnd)>(NLDM_COM_GET_PORT_HND)("201"), port);
    // The other reader handle still reaches the reader through the port the module left open.
    EXPECT_EQ(library.NLARL_0x52_GetBaud(other, 0xFF), 0x00);

    // The last user closes it.
    library.NLARL_DeleteReader(other);
    ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    EXPECT_EQ(module->DisConnect(), 0);
    EXPECT_LT(Com<decltype(&NLCOM_GetPortHnd)>(NLDM_COM_GET_PORT_HND)("201"), 0);
}

// The cases pair raw handles with port types by the top nibble: 0 gives serial (the handle 0
// itself gives no port), 1 and 3 give USB, 2 TCP and 4 PI; each handle also reads back unchanged.
TEST_F(ModuleConnect, PortTypeFollowsTheHandleBits) {
    const struct {
        int handle;
        int type;
        bool connected;
    } cases[] = {
        {7, NLDM_PORT_SERIAL, true},       {0x0FFFFFFF, NLDM_PORT_SERIAL, true}, {0x10000001, NLDM_PORT_USB, true},
        {0x30000001, NLDM_PORT_USB, true}, {0x20000001, NLDM_PORT_TCP, true},    {0x40000001, NLDM_PORT_PI, true},
        {0, NLDM_PORT_NONE, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(module->SetPortHnd(c.handle), 0) << c.handle;
        EXPECT_EQ(module->GetPortType(), c.type) << c.handle;
        EXPECT_EQ(module->IsConnected(), c.connected) << c.handle;
        EXPECT_EQ(module->GetPortHnd(), c.handle);
    }
    // The library refuses a negative handle: recorded, nothing changes.
    const int rc = module->SetPortHnd(-5);
    EXPECT_LT(rc, 0);
    EXPECT_EQ(module->GetLastError(), rc);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);
}

// Without a port, PortPrefix and ExclusiveAccess are accepted in text and integer form, while
// Timeout is refused with NOT_CONNECTED by both getters and both setters.
TEST_F(ModuleConnect, PortParametersWithoutAPort) {
    EXPECT_EQ(module->SetPortPara("PortPrefix", "COM"), 0);
    EXPECT_EQ(module->SetPortPara("ExclusiveAccess", "1"), 0);
    EXPECT_EQ(module->SetPortPara("ExclusiveAccess", 0), 0);
    int value = 0;
    char text[32] = {};
    EXPECT_EQ(module->GetPortPara("Timeout", &value), NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->GetPortPara("Timeout", text), NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->SetPortPara("Timeout", "1000"), NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->SetPortPara("Timeout", 1000), NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->GetLastError(), NLDM_ERR_NOT_CONNECTED);
}

TEST_F(ModuleConnect, PortParametersGoToTheLibraryOfThePort) {
    StartSim(nlsim::DefaultConfig(94));
    AttachSerial();
    ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    int timeout = 0;
    // The integer and the text forms reach the same parameter: an int set reads back as an int, a
    // text set reads back as text.
    EXPECT_EQ(module->SetPortPara("Timeout", 1000), 0);
    EXPECT_EQ(module->GetPortPara("Timeout", &timeout), 0);
    EXPECT_EQ(timeout, 1000);
    EXPECT_EQ(module->SetPortPara("Timeout", "2500"), 0);
    EXPECT_EQ(PortText("Timeout"), "2500");
    // Modem lines are port commands of the serial library.
    EXPECT_EQ(module->SetPortPara("SetDTR", "ON"), 0);
    EXPECT_EQ(module->SetPortPara("SetRTS", "OFF"), 0);
    // An unknown name gets the serial library's negative code, which also becomes the last error.
    EXPECT_LT(module->SetPortPara("NoSuchParameter", "1"), 0);
    EXPECT_LT(module->GetLastError(), 0);
    EXPECT_EQ(module->DisConnect(), 0);

    // A PI port has no parameters here.
    module->SetPortHnd(0x40000001);
    EXPECT_EQ(module->GetPortPara("Timeout", &timeout), NLDM_ERR_UNSUPPORTED_PORT_DRIVER);
    char text[32] = {};
    EXPECT_EQ(module->GetPortPara("Timeout", text), NLDM_ERR_UNSUPPORTED);
    EXPECT_EQ(module->SetPortPara("Timeout", 1000), NLDM_ERR_UNSUPPORTED);
    EXPECT_LT(module->SetPortPara("Timeout", "1000"), 0);
    // Setting the handle back to 0 leaves the module without a port, so TearDown has nothing to
    // disconnect.
    module->SetPortHnd(0);
}

// rebootMs keeps the simulated device off the bus for 3000 ms after a CPU reset; on the virtual
// clock the test can check that SendProtocol waited exactly that long.
TEST_F(ModuleConnect, UsbByDeviceIdAndTheResetWait) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(94);
    config.rebootMs = 3000;
    StartSim(config);
    AttachUsb();
    ASSERT_EQ(module->ConnectUSB(config.deviceId), 0);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_USB);
    EXPECT_EQ(PortText("Device-ID"), "00A1B2C3");
    EXPECT_EQ(module->SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);

    // After a CPU reset the device leaves the bus; the command returns once
    // it is back, and the same handle works.
    const std::uint64_t start = Now();
    EXPECT_EQ(module->SendProtocol(NLDM_CMD_CPU_RESET), 0x00);
    EXPECT_EQ(Now() - start, 3000u);
    EXPECT_EQ(module->SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);

    EXPECT_EQ(module->DisConnect(), 0);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);
    EXPECT_EQ(module->GetPortHnd(), 0);
}

// Device id 0 takes whichever device the scan finds: with no simulator attached the scan finds
// none and NO_READER_FOUND is returned and recorded, with one attached that device is connected.
TEST_F(ModuleConnect, UsbDeviceIdZeroTakesTheFirstDeviceOrFails) {
    EXPECT_EQ(module->ConnectUSB(0), NLDM_ERR_NO_READER_FOUND);
    EXPECT_EQ(module->GetLastError(), NLDM_ERR_NO_READER_FOUND);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);
    EXPECT_FALSE(module->IsConnected());

    StartSim(nlsim::DefaultConfig(94));
    AttachUsb();
    ASSERT_EQ(module->ConnectUSB(0), 0);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_USB);
    EXPECT_EQ(PortText("Device-ID"), "00A1B2C3");
    EXPECT_EQ(module->SendProtocol(NLDM_CMD_SOFT_VERSION), 0x00);
}

// After the permission change the bus scan made when closing fails; DisConnect returns the USB
// library's code in -1100 to -1199 and records it, yet the module is still left with no port.
TEST_F(ModuleConnect, UsbScanFailingAfterTheCloseIsReportedButTheModuleIsDisconnected) {
    StartSim(nlsim::DefaultConfig(94));
    AttachUsb();
    ASSERT_EQ(module->ConnectUSB(0), 0);
    // The bus folder may not be writable by others: scans fail from now on.
    std::filesystem::permissions(busDir.path(), std::filesystem::perms::all);
    const int rc = module->DisConnect();
    EXPECT_LE(rc, -1100);
    EXPECT_GE(rc, -1199);
    EXPECT_EQ(module->GetLastError(), rc);
    EXPECT_EQ(module->GetPortType(), NLDM_PORT_NONE);
    EXPECT_EQ(module->GetPortHnd(), 0);
    EXPECT_FALSE(module->IsConnected());
}

// The fake host protocol library is in use for this scope and refuses the port handle with
// paramError, so each connect returns -4010 and leaves no port type set.
TEST_F(ModuleConnect, PortHandleRefusedByTheHostProtocolLibraryClosesThePortAgain) {
    StartSim(nlsim::DefaultConfig(94));
    AttachSerial();
    AttachTcp();
    AttachUsb();
    readertest::FakeHostProtocol library;
    nldm::ScopedHostProtocol scope(library);
    NLDM_ARLReaderModule refusing;
    library.paramError = -4010;

    EXPECT_EQ(refusing.ConnectCOMM(kSerialPort), -4010);
    EXPECT_EQ(refusing.GetPortType(), NLDM_PORT_NONE);
    // After the refusal the port opened for the connect is closed again: the serial lookup gives
    // less than 1, the TCP and USB lookups a negative value.
    EXPECT_LT(Com<decltype(&NLCOM_GetPortHnd)>(NLDM_COM_GET_PORT_HND)(std::to_string(kSerialPort).c_str()), 1);

    EXPECT_EQ(refusing.ConnectTCP(kHost, kTcpPort), -4010);
    EXPECT_EQ(refusing.GetPortType(), NLDM_PORT_NONE);
    EXPECT_LT(Tcp<decltype(&NLTCP_GetSocketHnd)>(NLDM_TCP_GET_SOCKET_HND)(kHost, kTcpPort), 0);
    EXPECT_EQ(refusing.ConnectUSB(0), -4010);
    EXPECT_EQ(refusing.GetPortType(), NLDM_PORT_NONE);
    EXPECT_LT(Usb<decltype(&NLUSB_GetDeviceHnd)>(NLDM_USB_GET_DEVICE_HND)(sim->Config().deviceId), 0);
}

// With the fake port libraries marked unavailable, every connect returns NULL_POINTER, recorded as
// the last error, and no port type is set.
TEST(ModuleWithoutPortLibraries, ConnectsRefuseWithNullPointer) {
    readertest::FakePortLibraries libraries;
    libraries.available = false;
    NLDM_ARLReaderModule module;
    EXPECT_EQ(module.ConnectCOMM(kSerialPort), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(module.ConnectTCP(kHost, kTcpPort), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(module.ConnectUSB(0), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(module.GetPortType(), NLDM_PORT_NONE);
    EXPECT_EQ(module.GetLastError(), NLDM_ERR_NULL_POINTER);
}

}  // namespace
