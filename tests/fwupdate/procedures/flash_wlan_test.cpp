// The WLAN module procedures against the simulated reader on the virtual
// clock. The Palmo member sends the image as a Kermit file transfer, one
// packet in each upload frame, and the simulated module decodes it with a
// receiver of its own; the H40 member sends plain pieces with the
// whole-transfer retry. Both start the module's internal update and wait
// for the reader with the information window open.
#include <gtest/gtest.h>

#include <algorithm>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_info_windows.h"
#include "fwupdate/procedures/nldm_flash_wlan.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;

constexpr char kFileName[] = "wlan module-1.2.4.bin";

// A Palmo compact vK whose WLAN module runs 1.2.3 and flashes 1.2.4.
nlsim::ReaderConfig PalmoReader() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(396);
    config.info[0x09][0] = 1;
    config.info[0x09][1] = 2;
    config.info[0x09][2] = 3;
    config.diag[0x04][0] = 0x08;  // the module reports an error until it is flashed
    config.flash[0x08].newVersion = {1, 2, 4};
    config.flash[0x08].timeoutMs = 400;
    return config;
}

NLDM_FwUpdItem& AddWlanItem(FlashBench& bench, const Bytes& image, const std::string& version = "1.2.4") {
    NLDM_FwUpdItem& item = bench.Host().AddItem(NLDM_CTRL_WLAN, image, version);
    item.firmwareFileName = kFileName;
    return item;
}

// An image in which every byte value occurs, so that every encoding of the
// packets is used.
Bytes AllByteValues(std::size_t n) {
    Bytes image(n);
    for (std::size_t i = 0; i < n; ++i) image[i] = std::uint8_t(i * 37 + i / 256);
    return image;
}

TEST(WlanPalmo, KermitTransferInternalUpdateAndReadBack) {
    for (Port port : {Port::Tcp, Port::Usb}) {
        SCOPED_TRACE(flashtest::PortName(port));
        nlsim::ReaderConfig config = PalmoReader();
        config.busAddress = 255;
        FlashBench bench(config, port);
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) { p.internalBusy = 2; });
        auto& host = bench.Host();
        // More than 64 packets, so that the sequence numbers and the
        // acknowledgements compared with them wrap.
        const Bytes image = AllByteValues(40000);
        AddWlanItem(bench, image);
        const int timeout = bench.PortTimeout();
        const std::string logprot = bench.ReaderPara("LOGPROT");

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        EXPECT_FALSE(host.errorFlag);
        // The module's own receiver took the whole file, byte for byte.
        EXPECT_EQ(bench.Sim().WlanFileName(), "WLAN_MODULE_1_2_4.BIN");
        EXPECT_EQ(bench.Sim().WlanFile(), image);
        EXPECT_TRUE(bench.Sim().WlanProblems().empty());
        EXPECT_GT(bench.Sim().WlanPackets(), 64);

        const auto uploads = bench.FlashEntries(0x03);
        ASSERT_EQ(int(uploads.size()), bench.Sim().WlanPackets());
        // The S packet first: 28 bytes behind the frame's ten.
        EXPECT_EQ(flashtest::Hex(Bytes(uploads[0].request.begin(), uploads[0].request.begin() + 10)),
                  "02 00 28 FF 0F 08 03 80 00 01");
        EXPECT_EQ(uploads[0].request.size(), 38u + 2u);
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            EXPECT_EQ(uploads[i].number, int(i + 1));
            EXPECT_EQ(uploads[i].flag, i + 1 < uploads.size() ? 0x80 : 0x00);
        }
        EXPECT_EQ(host.packageCount, int(uploads.size()));

        // Busy twice, 5 s apart, then the internal update ran.
        const auto starts = bench.FlashEntries(0x04);
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_EQ(starts[1].timeMs - starts[0].timeMs, 5000u);
        EXPECT_NE(host.shown.find("4. Step: Start internal Update...busy\nbusy\nOK\n"), std::string::npos)
            << host.shown;
        // The window stood while the reader came back.
        ASSERT_EQ(host.windows.size(), 2u);
        EXPECT_EQ(host.windows[0], std::string("open ") + kInfoInternalUpdate.caption + "|" + kInfoInternalUpdate.text);
        EXPECT_EQ(host.windows[1], std::string("closed ") + kInfoInternalUpdate.caption);
        const std::string tail =
            "Waiting for reboot of Reader...reconnected successful\n"
            "WiFi-FW: 1.2.4\nWiFi-State: Ok\n"
            "Ready\n";
        ASSERT_GE(host.shown.size(), tail.size());
        EXPECT_EQ(host.shown.substr(host.shown.size() - tail.size()), tail) << host.shown;
        EXPECT_EQ(bench.PortTimeout(), timeout);
        EXPECT_EQ(bench.ReaderPara("LOGPROT"), logprot);
    }
}

TEST(WlanPalmo, LogByteForByte) {
    FlashBench bench(PalmoReader(), Port::Tcp);
    auto& host = bench.Host();
    AddWlanItem(bench, Bytes(10, 0x41));

    nlfl::UpdateWLAN_Palmo_compact(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    // S, F, one D, Z, B.
    EXPECT_EQ(host.log,
              "Firmware Update of WLAN-Modul from V1.2.3 to V1.2.4\n\r\n"
              "1. Step: Activate File Upload...OK\n\r\n"
              "Packet length responded from reader is: 512\r\n"
              "Max. Timeout responded from reader is: 400ms\r\n"
              "2. Step: Delete Flash...OK\n\r\n"
              "3. Step: Upload and flash Data...\r\n"
              "Upload Package 1...OK\r\n"
              "Upload Package 2...OK\r\n"
              "Upload Package 3...OK\r\n"
              "Upload Package 4...OK\r\n"
              "Upload Package 5...OK\r\n"
              "4. Step: Start internal Update...OK\n\r\n"
              "Waiting for reboot of Reader...reconnected successful\n\r\n"
              "WiFi-FW: 1.2.4\nWiFi-State: Ok\n\r\n");
}

TEST(WlanPalmo, VersionTest) {
    // Versions are decimal numbers: a leading zero is no octal number.
    struct Case {
        const char* item;
        int lastError;
        const char* line;
    } cases[] = {
        {"1.2.3", 0, "No update required"},
        {"1.02.003", 0, "No update required"},
        {"1.2", NLDM_FWUPD_ERR_FILE_CORRUPTION, "Corrupt version information"},
        {"1.x.3", NLDM_FWUPD_ERR_FILE_CORRUPTION, "Corrupt version information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        FlashBench bench(PalmoReader(), Port::Tcp);
        auto& host = bench.Host();
        AddWlanItem(bench, flashtest::Pattern(100), c.item);

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, c.lastError);
        EXPECT_EQ(host.errorFlag, c.lastError != 0);
        EXPECT_EQ(host.shown,
                  std::string("Firmware Update of WLAN-Modul from V1.2.3 to V") + c.item + "\n" + c.line + "\n");
        EXPECT_TRUE(bench.FlashFrames().empty());
    }
    // "1.08.0" is 1.8.0 and goes out against 1.2.3.
    FlashBench bench(PalmoReader(), Port::Tcp);
    AddWlanItem(bench, flashtest::Pattern(100), "1.08.0");
    nlfl::UpdateWLAN_Palmo_compact(bench.Host());
    EXPECT_EQ(bench.Host().lastError, 0) << bench.Host().log;
    EXPECT_EQ(bench.Sim().WlanFile(), flashtest::Pattern(100));
}

TEST(WlanPalmo, RefusedPacketsEndTheUploadWithTheirReason) {
    // The module's answer to its third packet (the first D packet), and what
    // the procedure makes of it. Nothing after it goes out, no internal
    // update is started, and LOGPROT and the port timeout are back.
    struct Case {
        const char* answer;
        const char* line;
    } cases[] = {
        {"nak", "NAK response packet"},
        {"error", "Error response packet"},
        {"other_type", "Unexpected response packet (Q)"},
        {"bad_check", "Kermit response packet failure"},
        {"unreadable", "Kermit response packet failure"},
        // The previous acknowledgement again: the packet did not arrive.
        {"repeat", "Kermit response packet failure (acknowledged packet 1 instead of 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        FlashBench bench(PalmoReader(), Port::Tcp);
        auto& host = bench.Host();
        AddWlanItem(bench, flashtest::Pattern(2000));
        nlsim::KermitFault fault{};
        ASSERT_TRUE(nlsim::ParseKermitFault(c.answer, fault));
        bench.Sim().ChangeFaults([&](nlsim::FaultPlan& p) { p.kermitFaults[3] = fault; });
        const int timeout = bench.PortTimeout();
        const std::string logprot = bench.ReaderPara("LOGPROT");

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
        EXPECT_TRUE(host.errorFlag);
        EXPECT_EQ(bench.FlashEntries(0x03).size(), 3u);
        EXPECT_TRUE(bench.FlashEntries(0x04).empty());
        EXPECT_NE(host.log.find(std::string("Upload Package 3...") + c.line + "\n\r\n"), std::string::npos) << host.log;
        EXPECT_EQ(host.shown.substr(host.shown.size() - std::string(c.line).size() - 1), std::string(c.line) + "\n");
        EXPECT_EQ(bench.PortTimeout(), timeout);
        EXPECT_EQ(bench.ReaderPara("LOGPROT"), logprot);
    }
}

TEST(WlanPalmo, ReplyWithoutDataTakesThePacket) {
    // The module takes its third packet and answers nothing: the flash
    // loader's reply is its status alone, and the transfer goes on.
    {
        FlashBench bench(PalmoReader(), Port::Tcp);
        auto& host = bench.Host();
        const Bytes image = AllByteValues(2000);
        AddWlanItem(bench, image);
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) { p.kermitFaults[3] = nlsim::KermitFault::EmptyAck; });

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        EXPECT_FALSE(host.errorFlag);
        EXPECT_NE(host.log.find("Upload Package 3...OK\r\n"), std::string::npos) << host.log;
        EXPECT_EQ(bench.Sim().WlanFile(), image);
        EXPECT_TRUE(bench.Sim().WlanProblems().empty());
    }
    // A packet that never reached the module, answered the same way, shows
    // in the acknowledgement of the next one.
    {
        FlashBench bench(PalmoReader(), Port::Tcp);
        auto& host = bench.Host();
        AddWlanItem(bench, flashtest::Pattern(2000));
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) { p.kermitFaults[3] = nlsim::KermitFault::NoAnswer; });

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
        EXPECT_NE(host.log.find("Upload Package 4...Kermit response packet failure (acknowledged packet 1 instead "
                                "of 3)\n\r\n"),
                  std::string::npos)
            << host.log;
        EXPECT_TRUE(bench.FlashEntries(0x04).empty());
    }
}

TEST(WlanPalmo, FailedSendsAndFlashLoaderStatus) {
    struct Case {
        const char* rule;
        const char* logged;   // behind "Upload Package 2..."
        std::size_t uploads;  // upload frames the reader received
    } cases[] = {
        // Three sends that bring nothing back.
        {"drop@cmd=0F,sub=03,pkg=2,times=all", "failed 1. time (error code = -4009", 4},
        // The reader's flash loader refuses the package: the module's answer
        // behind it counts for nothing.
        {"status:12@cmd=0F,sub=03,pkg=2", "failed (status byte = 0x12)\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FlashBench bench(PalmoReader(), Port::Tcp);
        auto& host = bench.Host();
        AddWlanItem(bench, flashtest::Pattern(500));
        bench.Sim().AddFault(Rule(c.rule));

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD) << host.log;
        EXPECT_NE(host.log.find(std::string("Upload Package 2...") + c.logged), std::string::npos) << host.log;
        EXPECT_EQ(bench.FlashEntries(0x03).size(), c.uploads);
        EXPECT_TRUE(bench.FlashEntries(0x04).empty());
    }
}

TEST(WlanPalmo, InternalUpdateFailures) {
    // A module that stays busy is given up after ten minutes; a refusal
    // ends the step at once. Both are -416 and nothing is waited for.
    struct Case {
        bool forever;
        const char* rule;
        std::size_t starts;
    } cases[] = {
        {true, "", 120},
        {false, "status:09@cmd=0F,sub=04", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        FlashBench bench(PalmoReader(), Port::Tcp);
        auto& host = bench.Host();
        AddWlanItem(bench, flashtest::Pattern(100));
        if (c.forever) bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) { p.internalBusy = -1; });
        if (*c.rule != '\0') bench.Sim().AddFault(Rule(c.rule));

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RESET) << host.log;
        EXPECT_TRUE(host.errorFlag);
        EXPECT_EQ(bench.FlashEntries(0x04).size(), c.starts);
        EXPECT_TRUE(host.windows.empty());
        // The step's failure is said once, after the module's last busy.
        const std::string step = host.shown.substr(host.shown.find("4. Step: Start internal Update..."));
        EXPECT_TRUE(step.ends_with(c.forever ? "busy\nstill busy after 120 polls\nfailed\n" : "...failed\n")) << step;
        EXPECT_EQ(step.find("failed"), step.rfind("failed")) << step;
    }
}

TEST(WlanPalmo, ReaderNotBackWithinThreeMinutes) {
    struct Case {
        Port port;
        int lastError;
    } cases[] = {{Port::Tcp, NLDM_FWUPD_ERR_RECONNECT}, {Port::Usb, NLDM_FWUPD_ERR_ENUMERATION}};
    for (const Case& c : cases) {
        SCOPED_TRACE(flashtest::PortName(c.port));
        nlsim::ReaderConfig config = PalmoReader();
        FlashBench bench(config, c.port);
        auto& host = bench.Host();
        AddWlanItem(bench, flashtest::Pattern(100));
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) {
            p.usbNeverBack = true;
            p.rebootNeverReturns = true;
        });
        const std::uint64_t before = nlos::MonotonicMs();

        nlfl::UpdateWLAN_Palmo_compact(host);

        EXPECT_EQ(host.lastError, c.lastError) << host.log;
        EXPECT_GE(nlos::MonotonicMs() - before, 180000u);
        EXPECT_NE(host.shown.find("Waiting for reboot of Reader...failed after 3 min elapsed.\n"), std::string::npos)
            << host.shown;
        EXPECT_EQ(host.windows.size(), 2u);
        EXPECT_EQ(host.shown.find("Ready"), std::string::npos) << host.shown;
    }
}

// An H40 whose WLAN flash loader grants 1024 bytes.
nlsim::ReaderConfig H40Reader() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(64);
    config.flash[0x06].timeoutMs = 400;
    return config;
}

TEST(WlanH40, PiecesRetriesAndInternalUpdate) {
    FlashBench bench(H40Reader(), Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(2500);
    host.AddItem(NLDM_CTRL_WLAN, image, "1.2.4");
    bench.Sim().ExpectImage(0x06, image);
    // The bootloader's error code 7 on the second package of the first
    // transfer: the whole transfer again, announced as the second.
    bench.Sim().AddFault(Rule("status:18+07@cmd=0F,sub=03,pkg=2,attempt=1"));

    nlfl::UpdateWLAN_ARL_H40(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(0x06), image);
    EXPECT_NE(host.shown.find("failed (status byte = 0x18, bootloader error code = 7)\n"
                              "Update will be repeated for 2. time\n"
                              "1. Step: Activate File Upload...OK\n"),
              std::string::npos)
        << host.shown;
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 2u);
    const auto start = bench.FlashEntries(0x06);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_NE(host.shown.find("Waiting for end of internal Update and reboot of Reader...reconnected successful\n"
                              "Ready\n"),
              std::string::npos)
        << host.shown;
    EXPECT_EQ(host.windows.size(), 2u);
}

TEST(WlanH40, LostPackageRenewsTheTcpConnection) {
    // Three sends of the second package bring nothing back: the connection
    // is made anew and the whole transfer repeated, without a message box.
    FlashBench bench(H40Reader(), Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(2500);
    host.AddItem(NLDM_CTRL_WLAN, image, "1.2.4");
    bench.Sim().ExpectImage(0x06, image);
    bench.Sim().AddFault(Rule("drop@cmd=0F,sub=03,pkg=2,attempt=1,times=3"));
    const int timeout = bench.PortTimeout();

    nlfl::UpdateWLAN_ARL_H40(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().ReceivedImageOf(0x06), image);
    EXPECT_NE(host.shown.find("Update will be repeated for 2. time\n"
                              "Waiting for reconnection to Reader...OK\n"
                              "1. Step: Activate File Upload...OK\n"),
              std::string::npos)
        << host.shown;
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 2u);
    EXPECT_EQ(bench.PortTimeout(), timeout);
}

TEST(WlanH40, GivesUpWhenTheAttemptCounterReachesFive) {
    // The counter starts at 1: four transfers, three of them announced.
    FlashBench bench(H40Reader(), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_WLAN, flashtest::Pattern(2500), "1.2.4");
    bench.Sim().AddFault(Rule("status:12@cmd=0F,sub=03,pkg=1,times=all"));

    nlfl::UpdateWLAN_ARL_H40(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_EQ(bench.FlashEntries(0x01).size(), 4u) << host.shown;
    EXPECT_EQ(host.shown.find("Update will be repeated for 5. time"), std::string::npos);
    for (int n = 2; n <= 4; ++n) {
        EXPECT_NE(host.shown.find("Update will be repeated for " + std::to_string(n) + ". time\n"), std::string::npos);
    }
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].rfind("Update process must be cancelled.\nThe Reader may not work after power-up.\n"
                                  "Please get in contact with ",
                                  0),
              0u);
    EXPECT_TRUE(bench.FlashEntries(0x06).empty());
    EXPECT_TRUE(host.windows.empty());
}

}  // namespace
