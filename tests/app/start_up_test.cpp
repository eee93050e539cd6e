// The start-up against the simulated reader in the same process (virtual
// clock): connection by port type, the console's baud-rate search, login,
// identification and refusals, with their texts and exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/vexa_fw_update_app.h"
#include "datamodel/nldm_reader_types.h"
#include "platform/nlusb.h"
#include "reader/protocol/nldm_status.h"
#include "tests/app/app_on_sim.h"

namespace {

// The key that a locked reader holds.
const nlsim::Bytes kKey(16, 0x5A);
const std::string kKeyText(32, '5');  // hex text of 16 bytes of 0x55: not the reader's key
// The hex text of kKey, so a login with it succeeds.
const std::string kRightKeyText = "5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A";

// The prompt that ends every refused console run in these cases.
constexpr const char* kPress = "\nPress enter key to exit\n";

class StartUpOnSim : public AppOnSim {
protected:
    // The firmware file must open before the reader is connected.
    void SetUp() override { std::ofstream(workDir.path() + "/f.xml") << "<f/>\n"; }
};

// One connection scenario: the reader's changes, port kind, arguments, expected exit code and
// output, and whether the run goes on past the start-up.
struct ConnectCase {
    const char* name;
    std::function<void(nlsim::ReaderConfig&)> reader;
    nlsim::PortKind kind;
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // the whole text after the banner, or its start when ...
    // When true, only the start of the output is compared, and the exit code and completion are
    // not checked.
    bool goesOnToTheUpdate;
};

// A null change leaves the reader with the default configuration for its type.
nlsim::ReaderConfig Reader(std::uint32_t type, const std::function<void(nlsim::ReaderConfig&)>& change) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    if (change) change(config);
    return config;
}

// Gives the reader kKey with key type 0, so a connection without the right password is refused.
void Locked(nlsim::ReaderConfig& c) {
    c.key = kKey;
    c.keyType = 0;
}

TEST_F(StartUpOnSim, ConsoleConnectionChecksAndRefusals) {
    const std::string tcp = "Trying to connect a Reader over Ethernet with 192.0.2.10:10001...";
    const std::string detected = "connected\nDetected Reader is...VX ARL.W620-2\nStart of firmware update...\n";
    const std::string wrongPassword =
        "connected\nA Reader with enabled Crypto-Mode cannot be updated wrong password\n" + std::string(kPress);
    const std::vector<std::string> console = {"-mode", "console", "-file", "f.xml"};
    // Appends the case's own arguments to the common console arguments.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = console;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const ConnectCase cases[] = {
        {"tcp", nullptr, nlsim::PortKind::Tcp, with({"-tcp", "192.0.2.10:10001"}), 0, tcp + detected, true},
        {"usb, first device", nullptr, nlsim::PortKind::Usb, with({"-usb"}), 0,
         "Trying to connect a Reader at USB..." + detected, true},
        {"usb by id", nullptr, nlsim::PortKind::Usb, with({"-usb", "10597059"}), 0,
         "Trying to connect a Reader at USB with Device-ID 10597059..." + detected, true},
        {"serial", nullptr, nlsim::PortKind::Serial, with({"-serial", "3:0"}), 0,
         "Trying to connect a reader at serial port 3 with busaddress 0..." + detected, true},
        {"login with the right key", Locked, nlsim::PortKind::Tcp,
         with({"-tcp", "192.0.2.10:10001", "-password", "AES128:" + kRightKeyText}), 0, tcp + detected, true},
        {"locked reader without key", Locked, nlsim::PortKind::Tcp, with({"-tcp", "192.0.2.10:10001"}),
         NLDM_STATUS_AUTH_REQUIRED, tcp + wrongPassword, false},
        {"wrong key", Locked, nlsim::PortKind::Tcp,
         with({"-tcp", "192.0.2.10:10001", "-password", "AES128:" + kKeyText}), NLDM_STATUS_AUTH_REQUIRED,
         tcp + wrongPassword, false},
        {"serial reader locked for the baud-rate search",
         [](nlsim::ReaderConfig& c) {
             Locked(c);
             // With authCovers52 set, the serial baud-rate search fails even with the right key,
             // and the run ends with "Connection Error".
             c.authCovers52 = true;
         },
         nlsim::PortKind::Serial, with({"-serial", "3:0", "-password", "AES128:" + kRightKeyText}),
         NLDM_STATUS_AUTH_REQUIRED,
         "Trying to connect a reader at serial port 3 with busaddress 0...Connection Error\n" + std::string(kPress),
         false},
        // A port the port library does not know is refused before connecting.
        {"serial port 0", nullptr, nlsim::PortKind::Serial, with({"-serial", "0:0"}), -106, "", false},
    };
    // Each case attaches a fresh simulated reader and detaches it, so no login or port state
    // carries over.
    for (const ConnectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Attach(Reader(NLDM_RT_ARL_W620_2, c.reader), c.kind);
        const Outcome outcome = Run(c.args);
        if (c.goesOnToTheUpdate) {
            // The update that follows is not part of these cases, so only the start-up text is
            // compared.
            EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out);
        } else {
            EXPECT_EQ(outcome.out, c.out);
            EXPECT_EQ(outcome.exitCode, c.exitCode);
            EXPECT_FALSE(outcome.completed);
        }
        Detach();
    }
}

TEST_F(StartUpOnSim, BluetoothHandheldIsLeftToTheWizard) {
    for (std::uint32_t type : {std::uint32_t{NLDM_RT_ARL_H23}, std::uint32_t{NLDM_RT_ARL_H22}}) {
        SCOPED_TRACE(type);
        // The value 0x20 at info[0x10][7] brings the "-B" refusal checked below.
        Attach(Reader(type, [](nlsim::ReaderConfig& c) { c.info[0x10][7] = 0x20; }), nlsim::PortKind::Tcp);
        const Outcome outcome = Run({"-mode", "console", "-tcp", "192.0.2.10:10001", "-file", "f.xml"});
        const std::string name = type == NLDM_RT_ARL_H23 ? "VX ARL.H23" : "VX ARL.H22";
        EXPECT_EQ(outcome.out,
                  "Trying to connect a Reader over Ethernet with 192.0.2.10:10001...connected\n"
                  "Detected Reader is..." +
                      name +
                      "\nStart of firmware update...\n"
                      "The Reader " +
                      name +
                      "-B cannot be updated with\n"
                      "the Console version of NOLT Firmware Update Tool\n"
                      "Please use the Wizard version\n\nPress enter key to exit\n");
        // The refusal ends with -408.
        EXPECT_EQ(outcome.exitCode, -408);
        Detach();
    }
    // Without Bluetooth the run goes on.
    Attach(Reader(NLDM_RT_ARL_H22, [](nlsim::ReaderConfig& c) { c.info[0x10][7] = 0x1F; }), nlsim::PortKind::Tcp);
    const Outcome outcome = Run({"-mode", "console", "-tcp", "192.0.2.10:10001", "-file", "f.xml"});
    // With 0x1F the refusal text must not appear anywhere in the output.
    EXPECT_EQ(outcome.out.find("cannot be updated"), std::string::npos) << outcome.out;
}

TEST_F(StartUpOnSim, UnreachableReaderEndsWithTheConnectionsCode) {
    // Nothing attached at this host and port: the TCP library's error.
    const Outcome console = Run({"-mode", "console", "-tcp", "127.0.0.1:1", "-file", "f.xml"});
    // Nothing listens at port 1, so the exit code is the TCP library's error, between -1300 and
    // -1200.
    EXPECT_LT(console.exitCode, -1200);
    EXPECT_GT(console.exitCode, -1300);
    EXPECT_EQ(console.out,
              "Trying to connect a Reader over Ethernet with 127.0.0.1:1...Connection Error\n" + std::string(kPress));

    ConsoleOnMemory memory(false);
    CVexa_fw_updateApp app(memory.console);
    Argv argv({"-mode", "silent", "-tcp", "127.0.0.1:1", "-file", "f.xml"});
    // In silent mode the same failure makes InitInstance return false. ExitInstance then gives the
    // same code as the console run, and nothing is written.
    EXPECT_FALSE(app.InitInstance(argv.argc(), argv.argv()));
    EXPECT_EQ(app.ExitInstance(), console.exitCode);
    EXPECT_EQ(memory.Output(), "");
}

TEST_F(StartUpOnSim, UsbCloseMessageRescansEvenWithoutAHandle) {
    ConsoleOnMemory memory(false);
    CVexa_fw_updateApp app(memory.console);
    // The scan list is emptied first, so its size afterwards shows that a rescan took place.
    NLUSB_ClearScanList();
    Attach(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Usb);
    // A close message with handle 0 still rescans, which finds the one attached device.
    app.OnUsbCloseDevice(0, 0);
    EXPECT_EQ(NLUSB_GetScanListSize(), 1);

    // Opening by the simulated device's id puts the reader on the USB port.
    app.OnUsbOpenDevice(0, sim->Config().deviceId);
    EXPECT_EQ(app.Reader().GetPortType(), NLDM_PORT_USB);
    const int handle = app.Reader().GetPortHnd();
    // Closing with the reader's own handle must close the device, so that it can be opened again.
    app.OnUsbCloseDevice(static_cast<std::uintptr_t>(handle), 0);
    const int reopened = NLUSB_OpenDevice(sim->Config().deviceId);  // the device was closed
    EXPECT_GT(reopened, 0);
    // The test closes its own handle so that no device stays open after it.
    NLUSB_CloseDevice(reopened);
}

}  // namespace
