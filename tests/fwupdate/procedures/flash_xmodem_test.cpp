// The RFC update over the bootloader terminal against the simulator's
// terminal on the virtual clock: the whole dialogue on the serial line and
// on USB, the block answers (NAK, CAN, garbage) with the restart questions,
// the stops and their codes, silent mode, TCP/IP refused, and the port's
// settings given back on every way out.
#include <gtest/gtest.h>

#include <algorithm>

#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_xmodem_rfc.h"
#include "platform/nlcom.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "tests/fwupdate/support/flash_rfc_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using nlos::BoxAnswer;

constexpr std::uint32_t kType = 80;  // a reader whose RFC has no flash-loader procedure

// Builds the default reader of the given type with startEntersBootTerminal set; Prepare uses it
// unless a test passes its own config, and tests that change the config start from it too.
nlsim::ReaderConfig TerminalReader(std::uint32_t type = kType) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    config.startEntersBootTerminal = true;
    return config;
}

// The buffer starts as an empty string, so if NLCOM_GetPortPara writes nothing, the result is ""
// rather than stack contents.
std::string SerialPara(FlashBench& bench, const char* name) {
    char text[64] = "";
    NLCOM_GetPortPara(bench.Host().reader.GetPortHnd(), name, text);
    return text;
}

// The answers of the terminal to the blocks, as "1 ACK", "2 NAK", ...
std::vector<std::string> BlockAnswers(FlashBench& bench) {
    // Entries come in the order the simulator recorded them, so a block that is answered more than
    // once appears once per answer, e.g. "2 NAK", "2 NAK", "2 ACK".
    std::vector<std::string> answers;
    for (const auto& [number, answer] : bench.Sim().TerminalRecord().blocks)
        answers.push_back(std::to_string(number) + " " + answer);
    return answers;
}

// Counts non-overlapping matches, because each search resumes after the whole previous match:
// "NAK\r\nNAK\r\n" holds "NAK" twice, and "aaa" holds "aa" once.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Each test must call Prepare before any other helper, since bench stays null until then; tests
// that loop over cases call Prepare again for every case, so no state carries over except baud and
// frame.
class XModem : public ::testing::Test {
protected:
    // The reset comes before make_unique, so the old bench is destroyed before the new one is
    // built and two benches never exist together. Baud and frame are read only on the serial port,
    // and the timeout is read for every port, all before Run changes them.
    void Prepare(Port port, std::size_t imageSize, nlsim::ReaderConfig config = TerminalReader()) {
        bench.reset();
        bench = std::make_unique<FlashBench>(config, port);
        image = flashtest::Pattern(imageSize);
        bench->Host().AddItem(NLDM_CTRL_RFC, image);
        if (port == Port::Serial) {
            baud = SerialPara(*bench, "Baud");
            frame = SerialPara(*bench, "Frame");
        }
        timeout = bench->PortTimeout();
    }
    // Hands the callback only the terminal part of the fault plan.
    void Faults(const std::function<void(nlsim::BootTerminalFaults&)>& change) {
        bench->Sim().ChangeFaults([&](nlsim::FaultPlan& plan) { change(plan.terminal); });
    }
    // An empty baud means no serial run has been prepared, so only the timeout is compared then.
    void ExpectPortRestored() {
        EXPECT_EQ(bench->PortTimeout(), timeout);
        if (!baud.empty()) {
            EXPECT_EQ(SerialPara(*bench, "Baud"), baud);
            EXPECT_EQ(SerialPara(*bench, "Frame"), frame);
        }
    }
    void Run() { nlfl::UpdateRFC_XModem(bench->Host()); }
    flashtest::RecordingHost& Host() { return bench->Host(); }
    // The terminal stores whole blocks, so a 300-byte image arrives as three 128-byte blocks (384
    // bytes); cutting to image.size() compares only the bytes that were sent. With no image
    // recorded, the result is empty.
    Bytes Received() {
        const auto images = bench->Sim().TerminalRecord().images;
        if (images.empty()) return {};
        return Bytes(images.back().begin(), images.back().begin() + std::min(images.back().size(), image.size()));
    }

    std::unique_ptr<FlashBench> bench;
    Bytes image;
    // Left empty unless Prepare ran on Port::Serial.
    std::string baud, frame;
    int timeout = 0;
};

// 40 KiB plus 50 bytes is 41010 bytes: 320 full 128-byte blocks (40960 bytes) plus one for the
// last 50, so 321 blocks.
TEST_F(XModem, A40KImageOverTheSerialLine) {
    Prepare(Port::Serial, 40 * 1024 + 50);
    // The host's line starts in a different framing from the terminal's, so ExpectPortRestored can
    // tell whether the port's own settings were put back.
    ASSERT_EQ(SerialPara(*bench, "Frame"), "8E1") << "the terminal's line is 8N1";

    Run();

    auto& host = Host();
    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_FALSE(host.errorFlag);
    EXPECT_EQ(Received(), image);
    const auto record = bench->Sim().TerminalRecord();
    ASSERT_EQ(record.blocks.size(), 321u);
    // Block numbers are one byte and count from 1, so the 256th block (index 255) carries 0 and
    // the next one carries 1 again.
    EXPECT_EQ(record.blocks[255].first, 0) << "block 256 carries number 0";
    EXPECT_EQ(record.blocks[256].first, 1);
    EXPECT_EQ(record.commands.back(), "RESET");
    // Exactly these two reader commands go out, in this order, over the whole update.
    EXPECT_EQ(bench->Commands(), (std::vector<int>{0x55, 0x63}));
    EXPECT_EQ(host.packageCount, 321);
    ExpectPortRestored();
    EXPECT_TRUE(host.dialogs.shown.empty());
    const std::string& log = host.log;
    EXPECT_EQ(log.substr(0, log.find("1. Package")),
              "Firmware Update of RFC from V1.0.0 to V2.0.0\n\r\n"
              "1. Step: Start the Flash Loader in the Reader...OK\n\r\n"
              "2. Step: Enter Bootloader Terminal...\n\r\n"
              "RFC Bootloader V1.00\r\n>\n\r\n"
              "FLASHALL\r\n");  // the terminal's line break after the CR
    EXPECT_NE(log.find("321. Package...ACK\r\n"
                       "3. Step: Send EOT to Reader...OK\n\r\n"
                       "Flash of memory... Please wait (max. 30 seconds)...Programming done\r\n>\n\r\n"
                       "4. Step: Send RESET to Reader...OK\n\r\n"
                       "Update successfully finished.\n\r\n"
                       "Executing a Reader Reset.OK\n\r\n"
                       "Waiting for reboot of Reader..."),
              std::string::npos)
        << log;
    EXPECT_EQ(host.shown.substr(host.shown.size() - 6), "Ready\n");
    // Checks the simulated controller is still restarting after the procedure returned.
    EXPECT_EQ(bench->Sim().State(), nlsim::ReaderState::Rebooting) << "the controller restarts";
}

TEST_F(XModem, TheUsbChannelAndTheReopenOfType61) {
    struct Case {
        std::uint32_t type;
        bool reopens;
    };
    // Type 61 is expected to change the port handle and the default type is not, so one loop
    // covers both outcomes.
    for (const Case c : {Case{61, true}, Case{kType, false}}) {
        SCOPED_TRACE(c.type);
        Prepare(Port::Usb, 300, TerminalReader(c.type));
        // Taken before Run, so a reopened device shows up as a different handle.
        const int handle = Host().reader.GetPortHnd();

        Run();

        EXPECT_EQ(Host().lastError, 0) << Host().log;
        EXPECT_EQ(Received(), image);
        EXPECT_EQ(bench->Sim().TerminalRecord().commands, (std::vector<std::string>{"FLASHALL", "RESET"}));
        // Type 61 leaves the bus: its device is closed and opened anew.
        EXPECT_EQ(Host().reader.GetPortHnd() != handle, c.reopens);
        ExpectPortRestored();
    }
}

// Two NAKs on block 2 and then an ACK: block 2 goes out three times, which gives five recorded
// answers for three blocks.
TEST_F(XModem, NakTwiceThenAckSendsTheBlockThreeTimes) {
    Prepare(Port::Serial, 300);
    Faults([](auto& f) {
        f.nakBlock = 2;
        f.nakCount = 2;
    });

    Run();

    EXPECT_EQ(Host().lastError, 0) << Host().log;
    EXPECT_EQ(BlockAnswers(*bench), (std::vector<std::string>{"1 ACK", "2 NAK", "2 NAK", "2 ACK", "3 ACK"}));
    EXPECT_NE(Host().log.find("2. Package...NAK\r\nNAK\r\nACK\r\n3. Package...ACK\r\n"), std::string::npos)
        << Host().log;
    EXPECT_EQ(Received(), image);
}

TEST_F(XModem, TheReceiverCancelsAndTheUserRestarts) {
    Prepare(Port::Serial, 300);
    Faults([](auto& f) {
        f.cancelBlock = 2;
        f.cancelText = "\r\nTransfer aborted\r\n>";
    });
    // One queued Yes answers the restart question.
    Host().dialogs.answers = {BoxAnswer::Yes};

    Run();

    auto& host = Host();
    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(host.dialogs.Boxes(), (std::vector<std::string>{"box Info: The Reader has cancled the update process\n"
                                                              "Do you want to restart the update process?"}));
    EXPECT_EQ(host.dialogs.icons, std::vector<nlos::BoxIcon>{nlos::BoxIcon::Question});
    EXPECT_NE(host.shown.find("CAN: \r\nTransfer aborted\r\n>"), std::string::npos) << host.shown;
    EXPECT_NE(host.log.find("2. Package...CAN\r\n"), std::string::npos);
    EXPECT_NE(host.log.find("The Reader has canceled the update process\r\n"
                            "User selects restart of update\r\n"),
              std::string::npos)
        << host.log;
    // The dialogue starts again at the terminal step; the blocks from 1.
    EXPECT_EQ(Count(host.log, "2. Step: Enter Bootloader Terminal..."), 2u);
    // After the restart the blocks count from 1 again, so the received image is the full image and
    // not its tail.
    EXPECT_EQ(BlockAnswers(*bench), (std::vector<std::string>{"1 ACK", "2 CAN", "1 ACK", "2 ACK", "3 ACK"}));
    EXPECT_EQ(Received(), image);
}

// Describes one way a transfer stops: the host mode, the terminal fault, the queued box answers,
// the host cancel flag, and the expected error code and box count.
struct StopCase {
    const char* name;
    int mode;
    std::function<void(nlsim::BootTerminalFaults&)> fault;
    std::deque<BoxAnswer> answers;
    bool cancelFlag;
    int code;
    std::size_t boxes;
};

TEST_F(XModem, AStoppedTransferEndsWithCanNeverWithSuccess) {
    const StopCase cases[] = {
        {"silent, receiver cancels",
         NLDM_FWUPD_MODE_SILENT,
         [](auto& f) { f.cancelBlock = 2; },
         {},
         false,
         NLDM_FWUPD_ERR_UPLOAD,
         0},
        {"console, garbage answer, No",
         NLDM_FWUPD_MODE_CONSOLE,
         [](auto& f) { f.garbageBlock = 2; },
         {},
         false,
         NLDM_FWUPD_ERR_UPLOAD,
         1},
        {"console, NAK without end, No",
         NLDM_FWUPD_MODE_CONSOLE,
         [](auto& f) {
             // A nakCount of -1 keeps the terminal answering NAK for good; TenNaksEndTheBlock
             // shows the procedure gives up after ten of them.
             f.nakBlock = 2;
             f.nakCount = -1;
         },
         {},
         false,
         NLDM_FWUPD_ERR_UPLOAD,
         1},
        {"wizard, the user cancels",
         NLDM_FWUPD_MODE_WIZARD,
         [](auto&) {},
         {BoxAnswer::Yes},
         true,
         NLDM_FWUPD_ERR_USER_CANCEL,
         1},
    };
    // Every case must end without an image (EOT never went out) and with RESET as the last
    // terminal command, whichever of the four stop paths was taken.
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(Port::Serial, 300);
        Faults(c.fault);
        auto& host = Host();
        host.mode = c.mode;
        host.dialogs.answers = c.answers;
        host.cancel = c.cancelFlag;
        // The bound on elapsed wall seconds checks that a stop does not wait out long timeouts.
        const std::int64_t start = nlos::WallSeconds();

        Run();

        EXPECT_EQ(host.lastError, c.code) << host.log;
        EXPECT_TRUE(host.errorFlag);
        EXPECT_EQ(host.dialogs.Boxes().size(), c.boxes);
        EXPECT_EQ(host.shown.find("Update successfully finished."), std::string::npos);
        EXPECT_EQ(host.shown.find("Ready"), std::string::npos) << host.shown;
        const auto record = bench->Sim().TerminalRecord();
        EXPECT_TRUE(record.images.empty()) << "no EOT: nothing programmed";
        EXPECT_EQ(record.commands.back(), "RESET");
        EXPECT_EQ(bench->Commands(), (std::vector<int>{0x55, 0x63}));
        ExpectPortRestored();
        EXPECT_LT(nlos::WallSeconds() - start, 120);
    }
}

// Silent mode asks no question, so the ten refusals end the upload directly with the upload error.
TEST_F(XModem, TenNaksEndTheBlock) {
    Prepare(Port::Serial, 300);
    Faults([](auto& f) {
        f.nakBlock = 1;
        f.nakCount = -1;
    });
    Host().mode = NLDM_FWUPD_MODE_SILENT;

    Run();

    EXPECT_EQ(Count(Host().log, "NAK\r\n"), 10u) << Host().log;
    EXPECT_EQ(BlockAnswers(*bench).size(), 10u);
    EXPECT_EQ(Host().lastError, NLDM_FWUPD_ERR_UPLOAD);
}

// The receiver's CAN arrives right behind its NAK, so the block is not sent again.
TEST_F(XModem, ANakFollowedByCanIsTheReceiverGivingUp) {
    // A receiver that refused a block ten times answers NAK CAN CAN at once.
    Prepare(Port::Serial, 300);
    auto& host = Host();
    host.mode = NLDM_FWUPD_MODE_SILENT;
    Faults([](auto& f) {
        f.cancelBlock = 1;
        f.cancelAfterNak = true;
    });

    Run();

    EXPECT_NE(host.log.find("1. Package...CAN\r\n"), std::string::npos) << host.log;
    // The NAK that comes before CAN is not logged as a NAK answer, which shows the procedure read
    // the answer as CAN.
    EXPECT_EQ(Count(host.log, "NAK"), 0u) << "not sent again";
    EXPECT_EQ(BlockAnswers(*bench).size(), 1u);
    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
}

// Each case fails before the first block is sent: the port type, the flash loader's start status,
// the prompt, the 'C', the FLASHALL answer, or the echo.
TEST_F(XModem, FailuresBeforeTheBlocks) {
    struct Case {
        const char* name;
        Port port;
        std::function<void(nlsim::ReaderConfig&)> config;
        std::function<void(nlsim::BootTerminalFaults&)> fault;
        int mode;
        int code;
        const char* logged;
        std::size_t boxes;
    };
    // The TCP case is refused before any reader command, so its expected command list is empty;
    // each serial case sends only the first command once.
    const Case cases[] = {
        // Refused before the flash loader starts: nothing reaches the reader.
        {"TCP/IP refused", Port::Tcp, [](auto&) {}, [](auto&) {}, NLDM_FWUPD_MODE_CONSOLE, NLDM_FWUPD_ERR_PORT_TYPE,
         " to V2.0.0\n\r\n"
         "\r\nPort type TCP/IP is not supported for XModem based firmware update.\n\r\n",
         0},
        {"EEPROM error", Port::Serial, [](auto& c) { c.flashLoaderStartStatus = 0x10; }, [](auto&) {},
         NLDM_FWUPD_MODE_CONSOLE, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "Reader...failed\n\r\n", 1},
        {"EEPROM error, silent", Port::Serial, [](auto& c) { c.flashLoaderStartStatus = 0x10; }, [](auto&) {},
         NLDM_FWUPD_MODE_SILENT, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
         "Reader...failed. The Reader signals EEPROM-Error.\nPlease power-up the Reader and repeat the update again\n",
         0},
        {"no prompt", Port::Serial, [](auto&) {}, [](auto& f) { f.silent = true; }, NLDM_FWUPD_MODE_CONSOLE,
         NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "Get no response from Bootloader Terminal. Prompt '>' doesn't come\r\n", 1},
        {"no 'C'", Port::Serial, [](auto&) {}, [](auto& f) { f.noC = -1; }, NLDM_FWUPD_MODE_CONSOLE,
         NLDM_FWUPD_ERR_DELETE_FLASH, " Failed 5. time with Communication Error: -1014\r\n", 1},
        {"ERROR twice, silent", Port::Serial, [](auto&) {}, [](auto& f) { f.flashAllErrors = -1; },
         NLDM_FWUPD_MODE_SILENT, NLDM_FWUPD_ERR_DELETE_FLASH,
         "Get no response from the Bootloader Terminal. The NCG-Byte ('C') doesn't come\r\n", 0},
        {"no echo", Port::Serial, [](auto&) {}, [](auto& f) { f.noEcho = true; }, NLDM_FWUPD_MODE_SILENT,
         NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "Restart of update\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlsim::ReaderConfig config = TerminalReader();
        c.config(config);
        // The config is changed before Prepare, because Prepare builds the bench from it.
        Prepare(c.port, 300, config);
        Faults(c.fault);
        auto& host = Host();
        host.mode = c.mode;
        const std::int64_t start = nlos::WallSeconds();

        Run();

        EXPECT_EQ(host.lastError, c.code) << host.log;
        EXPECT_TRUE(host.errorFlag);
        EXPECT_NE(host.log.find(c.logged), std::string::npos) << host.log;
        EXPECT_EQ(host.dialogs.Boxes().size(), c.boxes);
        EXPECT_TRUE(bench->Sim().TerminalRecord().blocks.empty());
        EXPECT_EQ(bench->Commands(), c.port == Port::Tcp ? std::vector<int>{} : std::vector<int>{0x55});
        ExpectPortRestored();
        EXPECT_LT(nlos::WallSeconds() - start, 300);
        // On TCP, nothing reaches the terminal and the step numbering never starts.
        if (c.port == Port::Tcp) {
            EXPECT_TRUE(bench->Sim().TerminalRecord().commands.empty()) << "no raw traffic";
            EXPECT_EQ(host.log.find("1. Step"), std::string::npos) << host.log;
        }
    }
}

// A single ERROR answer to FLASHALL brings up the restart question right away instead of waiting
// out a read; with Yes the second attempt completes within 30 seconds.
TEST_F(XModem, ErrorWhileWaitingForTheReceiverAsksAtOnce) {
    Prepare(Port::Serial, 300);
    Faults([](auto& f) { f.flashAllErrors = 1; });
    Host().dialogs.answers = {BoxAnswer::Yes};
    const std::int64_t start = nlos::WallSeconds();

    Run();

    auto& host = Host();
    EXPECT_EQ(host.lastError, 0) << host.log;
    ASSERT_EQ(host.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(host.dialogs.Boxes()[0],
              "box Info: Get no response from the Bootloader Terminal\n"
              "The NCG-Byte ('C') doesn't come\n\nDo you want to restart the update process?");
    EXPECT_EQ(host.log.find("Failed 1. time"), std::string::npos) << "no read was waited out";
    EXPECT_EQ(Received(), image);
    EXPECT_LT(nlos::WallSeconds() - start, 30);
}

TEST_F(XModem, ALateAcknowledgementOfTheEndIsNoFailure) {
    nlsim::ReaderConfig config = TerminalReader();
    // The terminal keeps quiet for 2500 ms after EOT before it answers; the step still counts as
    // OK and the programming output is logged after it.
    config.terminal.eotQuietMs = 2500;
    Prepare(Port::Serial, 300, config);

    Run();

    EXPECT_EQ(Host().lastError, 0) << Host().log;
    EXPECT_NE(Host().log.find("3. Step: Send EOT to Reader...OK\n\r\n"
                              "Flash of memory... Please wait (max. 30 seconds)...Programming done\r\n>\n\r\n"),
              std::string::npos)
        << Host().log;
    EXPECT_EQ(Received(), image);
}

// The USB line drops at block 2 in silent mode, so no box is shown; the failure is logged with the
// communication error and the upload error is returned.
TEST_F(XModem, TheLineDropsDuringTheBlocks) {
    Prepare(Port::Usb, 300);
    Faults([](auto& f) { f.dropBlock = 2; });
    Host().mode = NLDM_FWUPD_MODE_SILENT;

    Run();

    EXPECT_EQ(Host().lastError, NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_TRUE(Host().errorFlag);
    EXPECT_NE(Host().log.find("2. Package...Error in Reader communication. Error Code: "), std::string::npos)
        << Host().log;
    EXPECT_EQ(Host().shown.find("Update successfully finished."), std::string::npos);
}

}  // namespace
