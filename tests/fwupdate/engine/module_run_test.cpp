// The update run on the simulated reader with recording procedure stubs:
// file order, item choice, the wait-for-reboot rule, conversions, the rules
// of single reader types, the end of a run, and the run on a worker thread.
#include <atomic>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "reader/protocol/nldm_commands.h"
#include "tests/fwupdate/support/engine_support.h"
#include "tests/fwupdate/support/records_support.h"

namespace {

using enginetest::CallbackCall;
using enginetest::ConsoleRecorder;
using enginetest::EngineOnSim;
using enginetest::FileOf;
using enginetest::Link;
using enginetest::ProcedureCall;
using P = std::string;

// Counts the converter calls and converts as the module does.
class SpyModule : public NLDM_FwUpdModule {
public:
    using NLDM_FwUpdModule::NLDM_FwUpdModule;
    int ConvertS2RecordsToBinary(int code, bool namesBank, int bank) override {
        conversions.push_back({'2', code, namesBank, bank});
        return NLDM_FwUpdModule::ConvertS2RecordsToBinary(code, namesBank, bank);
    }
    int ConvertS3RecordsToBinary(int code, bool namesBank, int bank) override {
        conversions.push_back({'3', code, namesBank, bank});
        return NLDM_FwUpdModule::ConvertS3RecordsToBinary(code, namesBank, bank);
    }
    int ConvertIntelHexToBinary(int code) override {
        conversions.push_back({'H', code, false, 0});
        return NLDM_FwUpdModule::ConvertIntelHexToBinary(code);
    }
    struct Conversion {
        char kind;
        int code;
        bool bankFlag;
        int bankNumber;
        bool operator==(const Conversion&) const = default;
    };
    std::vector<Conversion> conversions;
};

NLDM_FwUpdItem Image(int code, const std::string& version = "01.02.03") {
    return fwtest::ImageItem(code, fwtest::PatternBytes(48), version);
}

// An item whose image is S-record text (S2 or S3) of 32 bytes.
NLDM_FwUpdItem RecordItem(char type, int code, bool bank = false, unsigned bankNumber = 0) {
    NLDM_FwUpdItem item = fwtest::ImageItem(
        code, fwtest::BytesOf(fwtest::MakeSRecordText(type, fwtest::PatternBytes(32), 0x1000, 16, 16)));
    item.bankNumberGiven = bank;
    item.bankNumber = bankNumber;
    return item;
}

class ModuleRun : public EngineOnSim {
protected:
    // A reader of the type, the module (a spy) on it with the reader's
    // information, the items loaded and every procedure stubbed.
    void Prepare(unsigned type, const std::vector<NLDM_FwUpdItem>& items,
                 const std::function<void(nlsim::ReaderConfig&)>& change = {}) {
        Start(type, Link::Tcp, change);
        auto spyModule = std::make_unique<SpyModule>(reader.get(), FwUpdDispatchTable());
        spy = spyModule.get();
        module = std::move(spyModule);
        module->SetDialogs(&dialogs);
        module->mainLogPath = dir.File("run.log");
        std::filesystem::remove(module->mainLogPath);
        ReadInfo();
        Load(FileOf(type, items));
        StubProcedures();
    }
    bool Sent(unsigned char command, int mode = -1) {
        for (const auto& entry : sim->GetTrace().Entries()) {
            if (entry.command == command && (mode < 0 || entry.mode == mode)) return true;
        }
        return false;
    }
    std::vector<bool> Waits() const {
        std::vector<bool> waits;
        for (const auto& call : calls) waits.push_back(call.waitForReboot);
        return waits;
    }
    SpyModule* spy = nullptr;
};

TEST_F(ModuleRun, ControllersInFileOrderWithTheirNumbers) {
    Prepare(44, {Image(NLDM_CTRL_ACC), Image(NLDM_CTRL_FPGA), Image(NLDM_CTRL_RFC)});
    EXPECT_EQ(module->RunUpdates(), 0);
    EXPECT_EQ(Called(), (std::vector<P>{"UpdateACC_ARL_W620_1", "UpdateFPGA_ARL_W620_1", "UpdateRFC_XModem"}));
    EXPECT_EQ(calls[2].updateNumber, 3);
    // The reader's (empty) result text ends the log.
    EXPECT_EQ(Log(dir.File("run.log")),
              "\r\nUpdate 1:\r\n\r\n\r\nUpdate 2:\r\n\r\n\r\nUpdate 3:\r\n"
              "\n>> Result of Firmware Update: \r\n");
    EXPECT_EQ(dialogs.beeps, (std::vector<unsigned>{220, 440, 880}));
}

TEST_F(ModuleRun, FirstFailingProcedureEndsTheRun) {
    Prepare(44, {Image(NLDM_CTRL_ACC), Image(NLDM_CTRL_FPGA), Image(NLDM_CTRL_RFC)});
    StubProcedures("UpdateFPGA_ARL_W620_1", NLDM_FWUPD_ERR_RESET);
    EXPECT_EQ(module->RunUpdates(), NLDM_FWUPD_ERR_RESET);
    EXPECT_EQ(module->GetLastError(), NLDM_FWUPD_ERR_RESET);
    EXPECT_EQ(Called(), (std::vector<P>{"UpdateACC_ARL_W620_1", "UpdateFPGA_ARL_W620_1"}));
    EXPECT_TRUE(dialogs.beeps.empty());
    EXPECT_FALSE(Sent(NLDM_CMD_RD_DIAG));
}

TEST_F(ModuleRun, WaitForRebootRule) {
    struct Case {
        unsigned type;
        std::vector<int> codes;
        bool alwaysWait;
        std::vector<bool> waits;
    };
    const Case cases[] = {
        {20, {NLDM_CTRL_RFC}, false, {false}},
        {44, {NLDM_CTRL_ACC, NLDM_CTRL_FPGA}, false, {true, false}},
        {44, {NLDM_CTRL_FPGA, NLDM_CTRL_ACC}, false, {true, false}},
        {94, {NLDM_CTRL_ACC}, false, {true}},
        {45, {NLDM_CTRL_ACC}, false, {false}},
        {43, {NLDM_CTRL_FPGA, NLDM_CTRL_ACC}, true, {true, true}},
        // The bootloader terminal's procedure never waits by the rule.
        {60, {NLDM_CTRL_ACC, NLDM_CTRL_RFC}, true, {true, false}},
    };
    for (const auto& c : cases) {
        std::vector<NLDM_FwUpdItem> items;
        for (int code : c.codes)
            items.push_back(code == NLDM_CTRL_RFC && c.type == 20 ? RecordItem('2', code) : Image(code));
        Prepare(c.type, items);
        module->skipConversionFlag = true;
        module->alwaysWaitFlag = c.alwaysWait;
        EXPECT_EQ(module->RunUpdates(), 0) << c.type;
        EXPECT_EQ(Waits(), c.waits) << c.type;
    }
}

TEST_F(ModuleRun, LoneRfcOfType20HasNoUpdateLineAndNoResultText) {
    Prepare(20, {RecordItem('2', NLDM_CTRL_RFC)});
    EXPECT_EQ(module->RunUpdates(), 0);
    EXPECT_EQ(Called(), std::vector<P>{"UpdateRFC_DX26_19_X"});
    EXPECT_EQ(spy->conversions, (std::vector<SpyModule::Conversion>{{'2', NLDM_CTRL_RFC, false, 0}}));
    EXPECT_EQ(Log(dir.File("run.log")), "\r\n");
    EXPECT_FALSE(Sent(NLDM_CMD_RD_DIAG));
}

TEST_F(ModuleRun, RepeatedItemsAndBanks) {
    // Two RFC banks of a W410: each with its own bank number and flag.
    Prepare(45, {RecordItem('3', NLDM_CTRL_RFC, true, 1), RecordItem('3', NLDM_CTRL_RFC, true, 2)});
    EXPECT_EQ(module->RunUpdates(), 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ((std::pair(calls[0].bankFlag, calls[0].bankNumber)), std::pair(true, 1));
    EXPECT_EQ((std::pair(calls[1].bankFlag, calls[1].bankNumber)), std::pair(true, 2));
    EXPECT_EQ(spy->conversions,
              (std::vector<SpyModule::Conversion>{{'3', NLDM_CTRL_RFC, true, 1}, {'3', NLDM_CTRL_RFC, true, 2}}));

    // A second bank without its number is refused before its conversion,
    // which would take the first (converted) item again.
    Prepare(45, {RecordItem('3', NLDM_CTRL_RFC, true, 1), RecordItem('3', NLDM_CTRL_RFC)});
    EXPECT_EQ(module->RunUpdates(), NLDM_FWUPD_ERR_MULTIPLE_BANKS);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(spy->conversions.size(), 1u);
    EXPECT_TRUE(Log(dir.File("run.log")).ends_with("Update 2:\r\nMultiple firmware banks not supported\r\n"));

    // Two ACC items are numbered by the run, without a bank flag.
    Prepare(44, {Image(NLDM_CTRL_ACC), Image(NLDM_CTRL_ACC)});
    EXPECT_EQ(module->RunUpdates(), 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ((std::pair(calls[0].bankFlag, calls[0].bankNumber)), std::pair(false, 1));
    EXPECT_EQ((std::pair(calls[1].bankFlag, calls[1].bankNumber)), std::pair(false, 2));
    auto [first, last] = module->items.equal_range(NLDM_CTRL_ACC);
    EXPECT_EQ(first->second->bankNumber, 1u);
    EXPECT_EQ(std::next(first)->second->bankNumber, 2u);
}

TEST_F(ModuleRun, RunFailuresOfTheRunItself) {
    struct Case {
        unsigned type;
        std::vector<NLDM_FwUpdItem> items;
        int result;
        const char* message;
    };
    NLDM_FwUpdItem code12 = Image(NLDM_CTRL_ACC);
    code12.controllerCode = 12;
    const Case cases[] = {
        {84,
         {Image(NLDM_CTRL_KB), Image(NLDM_CTRL_KB)},
         NLDM_FWUPD_ERR_MULTIPLE_BANKS,
         "Error -425 in Firmware Update Service: Multiple firmware bank not supported"},
        {45,
         {code12},
         NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER,
         "Error -402 in Firmware Update Service: Unsupported controller type"},
    };
    for (const auto& c : cases) {
        Prepare(c.type, c.items);
        const std::size_t framesBefore = sim->GetTrace().Entries().size();
        EXPECT_EQ(module->RunUpdates(), c.result) << c.message;
        EXPECT_TRUE(module->errorFlag);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(sim->GetTrace().Entries().size(), framesBefore) << c.message;
        EXPECT_TRUE(Log(dir.File("run.log")).ends_with(std::string(c.message) + "\r\n")) << c.message;
    }
    // A procedure that is not built yet fails the run the same way.
    Prepare(45, {Image(NLDM_CTRL_ACC)});
    module->Procedures() = FwUpdProcedureTable();
    EXPECT_EQ(module->RunUpdates(), NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER);
    const std::string log = Log(dir.File("run.log"));
    EXPECT_NE(log.find("Update procedure UpdateACC is not available\r\n"), std::string::npos);
}

// A known controller the reader type has no procedure for is skipped with
// a line that names it; the run goes on with the next controller.
TEST_F(ModuleRun, ControllersWithoutAProcedureAreSkippedWithALine) {
    struct Case {
        unsigned type;
        int skipped;
        const char* line;
    };
    const Case cases[] = {
        {43, NLDM_CTRL_SCR, "Update of SCR skipped: no update procedure for reader type 43"},
        {43, NLDM_CTRL_WLAN, "Update of WLAN skipped: no update procedure for reader type 43"},
        {45, NLDM_CTRL_FPGA, "Update of FPGA skipped: no update procedure for reader type 45"},
        {62, NLDM_CTRL_BL, "Update of BL skipped: no update procedure for reader type 62"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Before and after the controller that has a procedure.
        for (const bool first : {true, false}) {
            std::vector<NLDM_FwUpdItem> items = {Image(NLDM_CTRL_ACC)};
            items.insert(first ? items.begin() : items.end(), Image(c.skipped));
            Prepare(c.type, items);
            module->skipConversionFlag = true;
            module->mode = NLDM_FWUPD_MODE_CONSOLE;
            module->callback = &ConsoleRecorder::Callback;
            module->userData = &console;
            console.calls.clear();
            dialogs.beeps.clear();
            EXPECT_EQ(module->RunUpdates(), 0);
            EXPECT_FALSE(module->errorFlag);
            EXPECT_EQ(Called(), std::vector<P>{"UpdateACC"});
            const std::string update = first ? "Update 1:" : "Update 2:";
            EXPECT_NE(Log(dir.File("run.log")).find(update + "\n\r\n" + c.line + "\n\r\n"), std::string::npos)
                << Log(dir.File("run.log"));
            EXPECT_NE(console.Texts().find(update + "\n" + c.line + "\n"), std::string::npos) << console.Texts();
            // The run ended as a whole run does.
            EXPECT_EQ(dialogs.beeps, (std::vector<unsigned>{220, 440, 880}));
        }
    }
}

TEST_F(ModuleRun, ReaderVariantsOfType86) {
    struct Case {
        unsigned char variant;
        int code;
        int result;
        std::vector<P> called;
    };
    const Case cases[] = {
        {0, NLDM_CTRL_RFC, 0, {"UpdateRFC_SFD17"}},
        {1, NLDM_CTRL_RFC, 0, {"UpdateRFC_SFD29"}},
        {2, NLDM_CTRL_RFC, NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, {}},
        {0, NLDM_CTRL_BL, 0, {}},
        {1, NLDM_CTRL_BL, 0, {"UpdateBL_SFD29"}},
        {3, NLDM_CTRL_BL, NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, {}},
    };
    for (const auto& c : cases) {
        Prepare(86, {RecordItem('3', c.code)}, [&](nlsim::ReaderConfig& config) { config.info[0x00][13] = c.variant; });
        EXPECT_EQ(module->RunUpdates(), c.result) << int(c.variant) << " " << c.code;
        EXPECT_EQ(Called(), c.called) << int(c.variant) << " " << c.code;
        // The variant is judged after the conversion.
        EXPECT_EQ(spy->conversions.size(), 1u);
    }
}

TEST_F(ModuleRun, BootloaderOfType64OnlyWhenNeeded) {
    auto reader64 = [](nlsim::ReaderConfig& c) {
        c.info[0x05][0] = 2;  // bootloader 2.3
        c.info[0x05][1] = 3;
        c.info[0x00][0] = 1;  // RFC firmware 1.1
        c.info[0x00][1] = 1;
    };
    struct Case {
        const char* version;
        bool updated;
    };
    for (const Case& c : {Case{"2.3.9", false}, Case{"2.2.0", false}, Case{"2.4.0", true}, Case{"3", true}}) {
        NLDM_FwUpdItem bl = RecordItem('3', NLDM_CTRL_BL);
        bl.firmwareVersion = c.version;
        Prepare(64, {bl}, reader64);
        EXPECT_EQ(module->RunUpdates(), 0) << c.version;
        EXPECT_EQ(Called(), c.updated ? std::vector<P>{"UpdateBL_ARL_H40"} : std::vector<P>{}) << c.version;
        EXPECT_EQ(Log(dir.File("run.log")).find("Firmware Update of BL not nessesary\r\n") != std::string::npos,
                  !c.updated)
            << c.version;
        EXPECT_EQ(spy->conversions.size(), c.updated ? 1u : 0u);
    }
    // An RFC firmware below 1.1 always takes the bootloader.
    NLDM_FwUpdItem old = RecordItem('3', NLDM_CTRL_BL);
    old.firmwareVersion = "1.0.0";
    Prepare(64, {old}, [&](nlsim::ReaderConfig& c) {
        reader64(c);
        c.info[0x00][1] = 0;
    });
    EXPECT_EQ(module->RunUpdates(), 0);
    EXPECT_EQ(Called(), std::vector<P>{"UpdateBL_ARL_H40"});
}

TEST_F(ModuleRun, ConversionsAsTheTableSays) {
    // The W510 takes binary images when its RFC firmware says so.
    Prepare(91, {RecordItem('3', NLDM_CTRL_RFC)}, [](nlsim::ReaderConfig& c) { c.info[0x00][3] = 0x80; });
    EXPECT_EQ(module->RunUpdates(), 0);
    EXPECT_TRUE(spy->conversions.empty());

    Prepare(84, {fwtest::ImageItem(NLDM_CTRL_KB,
                                   fwtest::BytesOf(fwtest::MakeIntelHexText(fwtest::PatternBytes(32), 0, 0)))});
    EXPECT_EQ(module->RunUpdates(), 0);
    EXPECT_EQ(spy->conversions, (std::vector<SpyModule::Conversion>{{'H', NLDM_CTRL_KB, false, 0}}));

    // A repeated run of converted images converts nothing.
    spy->conversions.clear();
    module->skipConversionFlag = true;
    EXPECT_EQ(module->RunUpdates(), 0);
    EXPECT_TRUE(spy->conversions.empty());

    // A converter's refusal is the run's result.
    Prepare(45, {Image(NLDM_CTRL_RFC)});
    EXPECT_EQ(module->RunUpdates(), NLDM_FWUPD_ERR_FILE_CORRUPTION);
    EXPECT_TRUE(calls.empty());

    // Module banks: the bank code is the item's code.
    Prepare(121, {RecordItem('3', 0x60021)});
    EXPECT_EQ(module->RunUpdates(), 0);
    ASSERT_EQ(Called(), std::vector<P>{"UpdateBank_QDS_C2"});
    EXPECT_EQ(calls[0].bankCode, 0x60021);
}

TEST_F(ModuleRun, ResultTextAndFactoryDefaultNote) {
    const std::string text = "Update OK";
    Prepare(45, {Image(NLDM_CTRL_ACC)}, [&](nlsim::ReaderConfig& c) {
        fwtest::Bytes diag(30, 0);
        std::copy(text.begin(), text.end(), diag.begin());
        c.diag[0x20] = diag;
    });
    module->mode = NLDM_FWUPD_MODE_CONSOLE;
    module->callback = &ConsoleRecorder::Callback;
    module->userData = &console;
    module->Procedures().Set("UpdateACC", [](NLDM_FwUpdModule* m) {
        m->factoryDefaultFlag = true;
        return 0;
    });
    EXPECT_EQ(module->RunUpdates(), 0);
    EXPECT_TRUE(Sent(NLDM_CMD_RD_DIAG, 0x20));
    EXPECT_TRUE(Sent(NLDM_CMD_CPU_RESET));
    EXPECT_EQ(Log(dir.File("run.log")), "\r\n\n>> Result of Firmware Update: Update OK\n\r\n");
    ASSERT_EQ(console.calls.size(), 2u);
    EXPECT_EQ(console.calls[0].text, "\n>> Result of Firmware Update: Update OK\n");
    EXPECT_NE(console.calls[1].text.find("I M P O R T A N T   N O T E !!\n"), std::string::npos);
    EXPECT_EQ(console.calls[1].text.substr(console.calls[1].text.size() - 3), "\n\n\n");
}

TEST_F(ModuleRun, ResultTextIsCutAtItsField) {
    Prepare(45, {Image(NLDM_CTRL_ACC)}, [](nlsim::ReaderConfig& c) { c.diag[0x20] = fwtest::Bytes(30, 'A'); });
    EXPECT_EQ(module->RunUpdates(), 0);
    const std::string log = Log(dir.File("run.log"));
    EXPECT_NE(log.find(": " + std::string(30, 'A') + "\r\n"), std::string::npos);
}

TEST_F(ModuleRun, ResultTextIsShownAndLoggedWithoutEscapeSequences) {
    // A reader (or whoever answers as one) that clears the screen and sets
    // the window title.
    const std::string text = "\x1B[2J\x1B]0;owned\x07OK\r\n\tdone";
    Prepare(45, {Image(NLDM_CTRL_ACC)}, [&](nlsim::ReaderConfig& c) {
        c.diag[0x20] = fwtest::Bytes(text.begin(), text.end());
        c.diag[0x20].resize(30, 0);
    });
    module->mode = NLDM_FWUPD_MODE_CONSOLE;
    module->callback = &ConsoleRecorder::Callback;
    module->userData = &console;
    EXPECT_EQ(module->RunUpdates(), 0);
    const std::string shown = "\n>> Result of Firmware Update: ?[2J?]0;owned?OK\r\n\tdone\n";
    ASSERT_FALSE(console.calls.empty());
    EXPECT_EQ(console.calls[0].text, shown);
    EXPECT_EQ(Log(dir.File("run.log")), "\r\n" + shown + "\r\n");
}

// A wizard without pages: its message boxes go to dialogs, the end of a
// threaded run is kept.
struct QuietWizard : NLDM_FwUpdWizard {
    explicit QuietWizard(nlos::UserDialogs& d) : dialogs(d) {}
    void DoModal() override {}
    bool IsExpert() const override { return false; }
    bool SendUpdateProgress(const char*, int) override { return false; }
    void PostUpdateFinished(int result) override { finished.push_back(result); }
    nlos::UserDialogs& Dialogs() override { return dialogs; }
    nlos::UserDialogs& dialogs;
    std::vector<int> finished;
};

TEST_F(ModuleRun, BluetoothHandheldInTheWizard) {
    Prepare(62, {RecordItem('2', NLDM_CTRL_RFC)}, [](nlsim::ReaderConfig& c) {
        c.info[0x10][7] = 0x21;
        c.confBlockStatus[1] = 0x10;
    });
    QuietWizard wizard(dialogs);
    module->SetDialogs(nullptr);
    module->mode = NLDM_FWUPD_MODE_WIZARD;
    module->mainDialog = &wizard;
    EXPECT_EQ(module->RunUpdates(), 0);
    module->mainDialog = nullptr;
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].rfind("The Handheld-Reader VX ARL.H23-B with Bluetooth interface\nis now updated.", 0),
              0u);
    EXPECT_NE(dialogs.boxes[1].find("I M P O R T A N T   N O T E !!"), std::string::npos);
    EXPECT_TRUE(Sent(NLDM_CMD_READ_CONF_BLOCK, 1));
    EXPECT_TRUE(Sent(NLDM_CMD_CPU_RESET));
}

// ---- The run on the worker thread ----------------------------------------

TEST_F(ModuleRun, ThreadedStartReturnsAtOnceAndTheWorkerEnds) {
    Start(45);
    StubProcedures();
    module->options.keepLogs = 1;
    const std::string file = WriteFile(FileOf(45, {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64))}));
    EXPECT_EQ(module->StartUpdate(&console, file.c_str(), "thread.log", nullptr,
                                  std::uint32_t{NLDM_FWUPD_MODE_CONSOLE} | NLDM_FWUPD_FLAG_THREAD,
                                  &ConsoleRecorder::Callback),
              0);
    ASSERT_TRUE(module->WaitForWorker(nlos::Clock::kInfinite));
    EXPECT_FALSE(module->runningFlag);
    EXPECT_FALSE(module->busyFlag);
    EXPECT_EQ(Called(), std::vector<P>{"UpdateACC"});
    ASSERT_FALSE(console.calls.empty());
    EXPECT_EQ(console.calls.back(), (CallbackCall{0, NLDM_FWUPD_CB_DONE, 0, 0, false, ""}));
}

// A failed run of the wizard's worker ends its update log as a console run
// ends, and the page learns the result.
TEST_F(ModuleRun, FailedWizardRunEndsTheLogWithTheError) {
    Prepare(45, {Image(NLDM_CTRL_ACC)});
    StubProcedures("UpdateACC", NLDM_FWUPD_ERR_UPLOAD);
    QuietWizard wizard(dialogs);
    module->mode = NLDM_FWUPD_MODE_WIZARD;
    module->mainDialog = &wizard;
    ASSERT_EQ(module->StartWorker(), 0);
    ASSERT_TRUE(module->WaitForWorker(nlos::Clock::kInfinite));
    module->mainDialog = nullptr;
    EXPECT_EQ(wizard.finished, std::vector<int>{NLDM_FWUPD_ERR_UPLOAD});
    EXPECT_TRUE(module->errorFlag);
    EXPECT_EQ(Log(dir.File("run.log")),
              "\r\nUpdate canceled with Error:\r\n" + module->ErrorText(NLDM_FWUPD_ERR_UPLOAD) + "\r\n");
}

// What a procedure in a long wait saw: that it began, that a cancel ended
// the wait, and that it returned.
struct LongWait {
    std::atomic<bool> started{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> returned{false};
};

// A procedure that waits for a reboot that never comes, in pauses that a
// cancel ends; uncancelled it gives up after an hour and more of virtual
// time, so that a missing cancel fails the test instead of hanging it.
constexpr std::uint64_t kLongWaitPauseMs = 60000;
constexpr int kLongWaitPauses = 100;

int WaitUntilCancelled(NLDM_FwUpdModule* module, LongWait& wait) {
    wait.started = true;
    int pauses = 0;
    while (pauses < kLongWaitPauses && module->Pause(kLongWaitPauseMs)) ++pauses;
    wait.cancelled = pauses < kLongWaitPauses;
    module->errorFlag = true;
    module->SetLastError(NLDM_FWUPD_ERR_USER_CANCEL);
    wait.returned = true;
    return 0;
}

TEST_F(ModuleRun, CancelEndsAWorkerInALongWait) {
    Prepare(45, {Image(NLDM_CTRL_ACC)});
    LongWait wait;
    module->Procedures().Set("UpdateACC", [&](NLDM_FwUpdModule* m) { return WaitUntilCancelled(m, wait); });
    ASSERT_EQ(module->StartWorker(), 0);
    EXPECT_EQ(module->StartWorker(), NLDM_ERR_TASK_STILL_RUNNING);
    while (!wait.started) std::this_thread::yield();
    EXPECT_TRUE(module->runningFlag);
    module->CancelAndJoinWorker();
    EXPECT_FALSE(module->runningFlag);
    EXPECT_TRUE(module->errorFlag);
    EXPECT_EQ(module->GetLastError(), NLDM_FWUPD_ERR_USER_CANCEL);
    // Nothing reached the log after the cancel.
    EXPECT_EQ(Log(dir.File("run.log")), "\r\n");

    // A later start clears the cancel and runs again.
    module->Procedures().Set("UpdateACC", [](NLDM_FwUpdModule*) { return 0; });
    ASSERT_EQ(module->StartWorker(), 0);
    ASSERT_TRUE(module->WaitForWorker(nlos::Clock::kInfinite));
    EXPECT_EQ(module->GetLastError(), 0);
    EXPECT_FALSE(module->errorFlag);
}

TEST_F(ModuleRun, DestroyingTheModuleCancelsAndJoinsItsWorker) {
    Prepare(45, {Image(NLDM_CTRL_ACC)});
    LongWait wait;
    module->Procedures().Set("UpdateACC", [&](NLDM_FwUpdModule* m) { return WaitUntilCancelled(m, wait); });
    ASSERT_EQ(module->StartWorker(), 0);
    while (!wait.started) std::this_thread::yield();
    module.reset();
    // The wait ended by the cancel, and the procedure had returned before
    // the module was gone.
    EXPECT_TRUE(wait.cancelled);
    EXPECT_TRUE(wait.returned);
}

// The 18 bank codes of the module reader "VX QDS.C2", written out here apart
// from the product's list, and codes beside them that are no banks.
constexpr int kBankCodes[] = {
    0x60001, 0x60002, 0x60003, 0x60011, 0x60020, 0x60021, 0x60031, 0x60032, 0x60033,
    0x60041, 0x60042, 0x60043, 0x60061, 0x60062, 0x60063, 0x60071, 0x60072, 0x60073,
};
constexpr int kNoBankCodes[] = {0x60004, 0x60010, 0x60034, 0x60044, 0x60074};

// A file of every bank, written in decimal and read from disk, reaches the
// bank procedure once per bank with its code, on the module reader and on
// another type; a file of a code beside the banks ends the run unsupported.
TEST_F(ModuleRun, EveryBankCodeOfAFileReachesTheBankProcedure) {
    const auto run = [&](unsigned type, const std::vector<int>& codes) {
        Start(type);
        StubProcedures();
        std::vector<NLDM_FwUpdItem> items;
        for (int code : codes) items.push_back(RecordItem('3', code));
        const std::string text = fwtest::WriteFileText(FileOf(type, items));
        for (int code : codes)
            EXPECT_NE(text.find("<controller-type>" + std::to_string(code) + "</controller-type>"), std::string::npos)
                << code;
        const std::string file = fwtest::SaveFile(dir, "banks.vexa.fw.xml", text);
        return module->StartUpdate(&console, file.c_str(), "banks.log", nullptr, NLDM_FWUPD_MODE_SILENT,
                                   &ConsoleRecorder::Callback);
    };
    const auto hex = [](int code) {
        std::ostringstream text;
        text << "0x" << std::hex << code;
        return text.str();
    };
    const std::vector<int> banks(std::begin(kBankCodes), std::end(kBankCodes));
    std::vector<std::string> expected;
    for (int code : banks) expected.push_back(hex(code));
    for (unsigned type : {121u, 45u}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(run(type, banks), 0);
        std::vector<std::string> reached;
        for (const auto& call : calls) {
            EXPECT_EQ(call.procedure, "UpdateBank_QDS_C2") << hex(call.bankCode);
            reached.push_back(hex(call.bankCode));
        }
        EXPECT_EQ(reached, expected);
    }
    for (int code : kNoBankCodes) {
        SCOPED_TRACE(hex(code));
        EXPECT_EQ(run(121, {code}), NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER);
        EXPECT_TRUE(calls.empty());
    }
}

}  // namespace
