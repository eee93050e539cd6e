// The bank procedures against the simulated reader on the virtual clock:
// the RFC of the W410 family on its plain and its bank path (through the
// update run for two banks), and the firmware banks of the module reader.
#include <gtest/gtest.h>

#include <filesystem>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_banks.h"
#include "tests/fwupdate/support/engine_support.h"
#include "tests/fwupdate/support/flash_rfc_support.h"
#include "tests/fwupdate/support/records_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;
using rfctest::RfcReader;

// Serves both as the item code and as host.bankCode in the module-bank cases.
constexpr int kBankCode = 0x60031;

// --- the W410 family through the update run ---

class W410Run : public enginetest::EngineOnSim {
protected:
    // An item of S3 records carrying image, in the bank given (0: none).
    static NLDM_FwUpdItem BankItem(const Bytes& image, unsigned bank) {
        // Wraps the image in S3 records and gives version 4.1.0, which appears as "to V4.1.0" in
        // the run log. Bank 0 leaves bankNumberGiven false.
        NLDM_FwUpdItem item = fwtest::ImageItem(
            NLDM_CTRL_RFC, fwtest::BytesOf(fwtest::MakeSRecordText('3', image, 0x1000, 16, 16)), "4.1.0");
        item.bankNumberGiven = bank != 0;
        item.bankNumber = bank;
        return item;
    }
    // Type 45 over TCP, with the upload subcommand granting 256 bytes and 2001 ms. The old log
    // file is removed so Log reads only this run. Reader info is read before the file is loaded.
    void Prepare(const std::vector<NLDM_FwUpdItem>& items) {
        Start(45, enginetest::Link::Tcp, [](nlsim::ReaderConfig& c) {
            c.flash[0x03].packetLength = 256;
            c.flash[0x03].timeoutMs = 2001;
        });
        module->mainLogPath = dir.File("run.log");
        std::filesystem::remove(module->mainLogPath);
        module->options.tcpAddress = enginetest::kHost;
        module->options.tcpPort = enginetest::kTcpPort;
        ReadInfo();
        Load(enginetest::FileOf(45, items));
    }
    // Reads the simulator's trace directly and keeps the 0x0F sub 0x01 entries.
    std::vector<nlsim::TraceEntry> Activates() {
        std::vector<nlsim::TraceEntry> activates;
        for (const auto& e : sim->GetTrace().Entries()) {
            if (e.command == 0x0F && e.sub == 0x01) activates.push_back(e);
        }
        return activates;
    }
};

// Each bank is a separate call, and each sends the 7-byte activate rather than the 10-byte plain
// one. For the timeout, 2001 × 1.5 = 3001.5, which gives the 3001 in the log and in
// maximumTimeout.
TEST_F(W410Run, TwoBanksTwoCallsEachWithTheShortActivate) {
    const Bytes one = fwtest::PatternBytes(600, 1), two = fwtest::PatternBytes(300, 2);
    Prepare({BankItem(one, 1), BankItem(two, 2)});

    EXPECT_EQ(module->RunUpdates(), 0);

    const auto received = sim->ReceivedImages();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].image, one);
    EXPECT_EQ(received[1].image, two);
    const auto activates = Activates();
    ASSERT_EQ(activates.size(), 2u);
    for (const auto& a : activates) {
        EXPECT_EQ(flashtest::Hex(Bytes(a.request.begin(), a.request.end() - 2)), "02 00 09 FF 0F 03 01");
    }
    const std::string log = Log(module->mainLogPath);
    EXPECT_NE(log.find("Update 1:\r\nFirmware Update of RFC (Bank 1) to V4.1.0\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Update 2:\r\nFirmware Update of RFC (Bank 2) to V4.1.0\r\n"), std::string::npos) << log;
    // Half as long again as the loader says, the fraction dropped.
    EXPECT_NE(log.find("Max. Timeout responded from reader is: 3001ms\r\n"), std::string::npos);
    EXPECT_EQ(module->maximumTimeout, 3001);
}

TEST_F(W410Run, SecondItemWithoutItsBankNumberIsRefusedBeforeAnyFrame) {
    Prepare({BankItem(fwtest::PatternBytes(300), 1), BankItem(fwtest::PatternBytes(300), 0)});

    // The first bank completes its run, while the second is refused because it has no bank number.
    EXPECT_EQ(module->RunUpdates(), NLDM_FWUPD_ERR_MULTIPLE_BANKS);

    EXPECT_EQ(Activates().size(), 1u);
    const auto entries = sim->GetTrace().Entries();
    EXPECT_EQ(entries.back().command, 0x80) << "the first bank's check is the last frame";
    // The log ends at the refusal, so nothing was written for the second item after it.
    EXPECT_TRUE(Log(module->mainLogPath).ends_with("Update 2:\r\nMultiple firmware banks not supported\r\n"));
}

// --- the W410 procedure itself ---

TEST(W410, ItemChoiceOfPlainAndBankPath) {
    // A single numberless item takes the plain path with a 10-byte activate. With bankFlag, the
    // item whose number equals host.bankNumber takes the bank path with a 7-byte activate. No item
    // gives WRONG_CONTROLLER. Several items without bankFlag, no item of the bank asked for, or
    // only numberless items all give MULTIPLE_BANKS before any frame.
    struct Case {
        const char* name;
        std::vector<unsigned> banks;  // one item per entry; 0: no bank number
        bool bankFlag;
        int bankNumber;
        int code;
        const char* firstFrame;  // "" when nothing is sent
    } cases[] = {
        {"one plain item", {0}, false, 0, 0, "02 00 0C 00 0F 03 01 00 00 00"},
        {"the bank asked for", {1, 2}, true, 2, 0, "02 00 09 00 0F 03 01"},
        {"no item", {}, false, 0, NLDM_FWUPD_ERR_WRONG_CONTROLLER, ""},
        {"two items, no bank asked for", {1, 2}, false, 0, NLDM_FWUPD_ERR_MULTIPLE_BANKS, ""},
        {"no item of the bank", {1, 2}, true, 3, NLDM_FWUPD_ERR_MULTIPLE_BANKS, ""},
        {"the bank's item has no number", {0, 0}, true, 0, NLDM_FWUPD_ERR_MULTIPLE_BANKS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(RfcReader(46), Port::Serial);
        auto& host = bench.Host();
        for (unsigned bank : c.banks) {
            // Seeding the pattern by bank makes each item's image different, so the received image
            // shows which item was chosen.
            auto& item = host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300, static_cast<std::uint8_t>(bank)));
            item.bankNumberGiven = bank != 0;
            item.bankNumber = bank;
        }
        host.bankFlag = c.bankFlag;
        host.bankNumber = c.bankNumber;

        nlfl::UpdateRFC_ARL_W410(host);

        EXPECT_EQ(host.lastError, c.code) << host.log;
        const auto frames = bench.FlashFrames();
        // For refused cases the whole trace must be empty, not just the flash frames, because
        // setup cleared it.
        if (*c.firstFrame == '\0') {
            EXPECT_TRUE(bench.Trace().empty());
            continue;
        }
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), c.firstFrame);
        if (c.bankFlag) {
            EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC),
                      flashtest::Pattern(300, static_cast<std::uint8_t>(c.bankNumber)));
        }
    }
}

TEST(W410, PlainPathTellsRevisionAndAssembly) {
    nlsim::ReaderConfig config = RfcReader(45);
    config.info[0x00][13] = 2;
    FlashBench bench(config, Port::Usb);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_RFC, flashtest::Pattern(300));

    nlfl::UpdateRFC_ARL_W410(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    // On type 45 with the info byte set, the plain activate is 13 bytes (length 0x0D), where the
    // type 46 reader's was 12.
    EXPECT_EQ(bench.FlashFrames().front(), "02 00 0D 00 0F 03 01 01 03 02 00");
    // rfind starting at 0 can match only at position 0, so this checks that the log begins with
    // these lines.
    EXPECT_EQ(host.log.rfind("Firmware Update of RFC from V1.0.0 to V2.0.0\n\r\n"
                             "1. Step: Start the Flash Loader in the Reader...OK\n\r\n"
                             "Waiting for new enumeration of Reader...OK\n\r\n"
                             "2. Step: Activate File Upload...OK\n\r\n",
                             0),
              0u)
        << host.log;
}

// The fault answers the first upload attempt with status 0x18 and code 3. The procedure then
// starts the whole transfer again: a new activate at least 5000 ms later on the virtual clock,
// then package 1 with an identical request.
TEST(W410, RepeatedTransferWaitsAndSendsTheWholeImageAgain) {
    FlashBench bench(RfcReader(351), Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(200);  // one package
    host.AddItem(NLDM_CTRL_RFC, image);
    bench.Sim().AddFault(Rule("status:18+03@cmd=0F,sub=03,attempt=1"));

    nlfl::UpdateRFC_ARL_W410(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_NE(host.log.find("Upload Package 1...failed (status byte = 0x18, bootloader error code = 3)\n\r\n"
                            "Update will be repeated for 2. time\n\r\n"
                            "2. Step: Activate File Upload...OK\n\r\n"),
              std::string::npos)
        << host.log;
    const auto uploads = bench.FlashEntries(0x03);
    const auto activates = bench.FlashEntries(0x01);
    ASSERT_EQ(uploads.size(), 2u);
    ASSERT_EQ(activates.size(), 2u);
    EXPECT_EQ(uploads[1].request, uploads[0].request) << "the same first package";
    EXPECT_EQ(uploads[1].number, 1);
    EXPECT_GE(activates[1].timeMs - uploads[0].timeMs, 5000u);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
}

// --- both: the packet limit and the package split ---

TEST(BankProcedures, LimitAndPackages) {
    // With 4000 granted, a 10000-byte image goes as 4000 + 4000 + 2000 (lengths 0x0FAC = 4012 and
    // 0x07DC = 2012). Byte 7 is 80 on every package but the last. W410 numbers the packages 1 to
    // 3, while the module bank leaves 00. 4001 is refused after the activate, before any upload.
    struct Case {
        bool moduleBank;
        int granted;
        std::vector<std::string> heads;  // upload frames up to the package number; empty: refused
    } cases[] = {
        {false,
         4000,
         {"02 0F AC 00 0F 03 03 80 00 01", "02 0F AC 00 0F 03 03 80 00 02", "02 07 DC 00 0F 03 03 00 00 03"}},
        {true,
         4000,
         {"02 0F AC 00 0F 03 03 80 00 00", "02 0F AC 00 0F 03 03 80 00 00", "02 07 DC 00 0F 03 03 00 00 00"}},
        {false, 4001, {}},
        {true, 4001, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.moduleBank ? "module bank " : "W410 ") << c.granted);
        nlsim::ReaderConfig config = RfcReader(c.moduleBank ? 121 : 45);
        config.flash[0x03].packetLength = static_cast<std::uint16_t>(c.granted);
        FlashBench bench(config, Port::Tcp);
        auto& host = bench.Host();
        const Bytes image = flashtest::Pattern(10000);
        host.AddItem(c.moduleBank ? kBankCode : NLDM_CTRL_RFC, image);
        // Set in both cases, although only the module-bank item uses kBankCode as its code.
        host.bankCode = kBankCode;

        // Both procedures return void, so the conditional only selects which one runs.
        c.moduleBank ? nlfl::UpdateBank_QDS_C2(host) : nlfl::UpdateRFC_ARL_W410(host);

        std::vector<std::string> heads;
        for (const auto& e : bench.FlashEntries(0x03))
            heads.push_back(flashtest::Hex(Bytes(e.request.begin(), e.request.begin() + 10)));
        EXPECT_EQ(heads, c.heads);
        if (c.heads.empty()) {
            EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
            EXPECT_NE(host.log.find("Packet length (4001) is oversized\n\r\n"), std::string::npos) << host.log;
        } else {
            EXPECT_EQ(host.lastError, 0) << host.log;
            EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC), image);
        }
    }
}

// --- the module reader's banks ---

TEST(QdsC2Bank, WritesTheBankWithoutStartDeleteOrReset) {
    // Unlike the update run, this log shows the granted 2001 unchanged. 600 bytes at 256 split
    // into 256 + 256 + 88, three packages.
    nlsim::ReaderConfig config = RfcReader(121);
    config.flash[0x03].timeoutMs = 2001;
    FlashBench bench(config, Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    auto& item = host.AddItem(kBankCode, image, "2.10.7");
    item.controllerSubType = 0x0103;
    host.bankCode = kBankCode;

    nlfl::UpdateBank_QDS_C2(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    // The bank shown is the subtype 0x0103 in decimal, 259.
    EXPECT_EQ(host.log,
              "Firmware Update of QDS.C2 (Bank 259) to V2.10.7\n\r\n"
              "1. Step: Activate File Upload...OK\n\r\n"
              "Packet length responded from reader is: 256\r\n"
              "Max. Timeout responded from reader is: 2001ms\r\n"
              "2. Step: Upload and flash Data...\r\n"
              "Upload Package 1...OK\r\n"
              "Upload Package 2...OK\r\n"
              "Upload Package 3...OK\r\n");
    EXPECT_EQ(host.shown,
              "Firmware Update of QDS.C2 (Bank 259) to V2.10.7\n"
              "1. Step: Activate File Upload...OK\n"
              "2. Step: Upload and flash Data...OK\n"
              "Ready\n");
    // Four 0x0F frames, one activate and three uploads; no other command and no reset.
    EXPECT_EQ(bench.Commands(), (std::vector<int>{0x0F, 0x0F, 0x0F, 0x0F}));
    EXPECT_EQ(bench.FlashFrames().front(), "02 00 10 00 0F 03 01 01 01 03 01 02 0A 07");
    // The simulator stores the version bytes 2, 10, 7 under subtype 0x0103, the same bytes that
    // close the activate frame.
    EXPECT_EQ(bench.Sim().ModuleBanks(), (std::map<std::uint16_t, Bytes>{{0x0103, {2, 10, 7}}}));
    EXPECT_EQ(bench.PortTimeout(), 3000);
}

TEST(QdsC2Bank, VersionAndSubTypeBytes) {
    // Hex offset 18 is byte 6, since each byte takes three characters. Bytes 8 and 9 are the
    // subtype's low 16 bits, and bytes 11 to 13 are the version parts. A missing part gives 00,
    // 300 keeps only its low byte 2C, and 0x20063 gives 00 63.
    struct Case {
        const char* version;
        std::uint32_t subType;
        const char* params;  // bytes 6 to 13
    } cases[] = {
        {"3.4", 0x0011, "01 01 00 11 01 03 04 00"},
        {"1.300.2", 0x20063, "01 01 00 63 01 01 2C 02"},  // low bytes only
        {"", 0x0103, "01 01 01 03 01 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        FlashBench bench(RfcReader(121), Port::Serial);
        auto& host = bench.Host();
        host.AddItem(kBankCode, flashtest::Pattern(100), c.version).controllerSubType = c.subType;
        host.bankCode = kBankCode;
        nlfl::UpdateBank_QDS_C2(host);
        ASSERT_FALSE(bench.FlashFrames().empty());
        EXPECT_EQ(bench.FlashFrames().front().substr(18), c.params);
    }
}

TEST(QdsC2Bank, FailuresAreNotRepeated) {
    // Each failure stops after at most one activate, with no repeat as on the W410 path. errorFlag
    // is set in every case but cancel, no box is raised, no bank is written, and the port Timeout
    // is back at 3000. Item and bank-flag checks fail before any frame, so those cases see no
    // activate.
    struct Case {
        const char* name;
        const char* fault;
        bool cancel;
        bool bankFlag;
        int items;
        int code;
        const char* log;
        std::size_t activates;
    } cases[] = {
        {"upload status", "status:18+07@cmd=0F,sub=03,pkg=2", false, false, 1, NLDM_FWUPD_ERR_UPLOAD,
         "Upload Package 2...failed (status byte = 0x18, bootloader error code = 7)\n\r\n", 1},
        {"upload unanswered", "drop@cmd=0F,sub=03,pkg=1", false, false, 1, NLDM_FWUPD_ERR_UPLOAD,
         "Upload Package 1...failed 0. time (error code = -", 1},
        {"activate status", "status:11+01000100@cmd=0F,sub=01", false, false, 1, NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
         "1. Step: Activate File Upload...failed (status byte = 0x11)\n\r\nError text 12\r\n", 1},
        {"cancel", "", true, false, 1, NLDM_FWUPD_ERR_USER_CANCEL, "2. Step: Upload and flash Data...\r\n", 1},
        {"no item", "", false, false, 0, NLDM_FWUPD_ERR_WRONG_CONTROLLER, "No Controller info in map\n\r\n", 0},
        {"two items", "", false, false, 2, NLDM_FWUPD_ERR_MULTIPLE_BANKS, "Multiple firmware banks not supported\n\r\n",
         0},
        {"bank flag", "", false, true, 1, NLDM_FWUPD_ERR_MULTIPLE_BANKS, "Multiple firmware banks not supported\n\r\n",
         0},
        {"bank flag, no item", "", false, true, 0, NLDM_FWUPD_ERR_WRONG_CONTROLLER, "No Controller info in map\n\r\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(RfcReader(121), Port::Usb);
        auto& host = bench.Host();
        for (int i = 0; i < c.items; ++i) host.AddItem(kBankCode, flashtest::Pattern(600));
        host.bankCode = kBankCode;
        host.bankFlag = c.bankFlag;
        // Assigns c.cancel on every progress event. In the cancel case it becomes true at the
        // first package, so WriteLog drops everything after the step 2 line.
        host.onProgress = [&](int) { host.cancel = c.cancel; };
        // An empty fault text means no rule is added.
        if (*c.fault != '\0') bench.Sim().AddFault(Rule(c.fault));

        nlfl::UpdateBank_QDS_C2(host);

        EXPECT_EQ(host.lastError, c.code);
        EXPECT_EQ(host.errorFlag, !c.cancel);
        EXPECT_NE(host.log.find(c.log), std::string::npos) << host.log;
        EXPECT_EQ(bench.FlashEntries(0x01).size(), c.activates);
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_TRUE(bench.Sim().ModuleBanks().empty());
        EXPECT_EQ(bench.PortTimeout(), 3000);
    }
}

}  // namespace
