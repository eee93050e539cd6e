// Notices of a running update to the console callback and the wizard, the
// last message, the end notice and the update log's lines.
#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "tests/fwupdate/support/engine_support.h"

namespace {

using enginetest::CallbackCall;
using enginetest::ConsoleRecorder;
using enginetest::EngineOnSim;

// The wizard's side of the notices: records them; the page may answer the
// handshake at once or never.
class FakeWizard : public NLDM_FwUpdWizard {
public:
    // The module is kept so that SendUpdateProgress can set its NoticeHandled event, the one
    // Notify waits on in wizard mode.
    explicit FakeWizard(NLDM_FwUpdModule& module) : module_(module) {}
    void DoModal() override {}
    bool IsExpert() const override { return expert; }
    // A null text is recorded as "<null>"; answering at once sets the event so the waiting Notify
    // returns, and the result tells the module whether a page exists to wait for.
    bool SendUpdateProgress(const char* text, int type) override {
        notices.emplace_back(text ? text : "<null>", type);
        if (answers) module_.NoticeHandled().Set();
        return hasPage;
    }
    // Records each result NotifyEnd hands to the wizard.
    void PostUpdateFinished(int result) override { finished.push_back(result); }
    nlos::UserDialogs& Dialogs() override { return dialogs; }

    bool expert = false;
    bool answers = true;
    bool hasPage = true;
    std::vector<std::pair<std::string, int>> notices;
    std::vector<int> finished;
    nlos::SilentDialogs dialogs;

private:
    NLDM_FwUpdModule& module_;
};

class ModuleNotify : public EngineOnSim {
protected:
    // A log path is set so WriteLog has a target; until Console() is called the mode is left as
    // Start set it, and the ShowAndLog test shows that mode writes the log but calls no callback.
    void SetUp() override {
        Start(45);
        logPath = dir.File("update.log");
        module->mainLogPath = logPath;
    }
    // Console mode needs all three: the mode, the callback and userData pointing at the recorder
    // that the callback fills.
    void Console() {
        module->mode = NLDM_FWUPD_MODE_CONSOLE;
        module->callback = &ConsoleRecorder::Callback;
        module->userData = &console;
    }
    // Shows and logs text as every procedure does.
    void ShowAndLog(const char* text) {
        std::string buffer = text;
        // Notify with a line end appends "\n" to the buffer in console mode, and WriteLog then
        // writes that buffer followed by CRLF.
        module->Notify(buffer, true, NLDM_FWUPD_NOTIFY_PROGRESS);
        module->WriteLog(buffer, true);
    }

    std::string logPath;
};

// Type-only notices: PROGRESS carries package 2 of 5, RANGE 0 to 5, DONE nothing, and ERROR the
// last error -411 with its text; RESET, BUSY and the unknown 9 send no call.
TEST_F(ModuleNotify, ConsoleCallbackKinds) {
    Console();
    module->packageNumber = 2;
    module->packageCount = 5;
    module->SetLastError(NLDM_FWUPD_ERR_UPLOAD);
    std::string text = "1. Step: Activate File Upload...";
    module->Notify(text, false, NLDM_FWUPD_NOTIFY_PROGRESS);
    std::string tick = "+";
    module->Notify(tick, false, NLDM_FWUPD_NOTIFY_BUSY);
    std::string line = "OK";
    module->Notify(line, true, NLDM_FWUPD_NOTIFY_RANGE);
    for (int type :
         std::initializer_list<int>{NLDM_FWUPD_NOTIFY_PROGRESS, NLDM_FWUPD_NOTIFY_RESET, NLDM_FWUPD_NOTIFY_RANGE,
                                    NLDM_FWUPD_NOTIFY_DONE, NLDM_FWUPD_NOTIFY_ERROR, NLDM_FWUPD_NOTIFY_BUSY, 9}) {
        module->Notify(type);
    }
    const std::string uploadText = "Error -411 in Firmware Update Service: Error while upload of firmware file";
    const std::vector<CallbackCall> expected = {
        {0, NLDM_FWUPD_CB_TEXT, 0, 0, true, "1. Step: Activate File Upload..."},
        {0, NLDM_FWUPD_CB_TEXT, 0, 0, true, "+"},
        {0, NLDM_FWUPD_CB_TEXT, 0, 0, true, "OK\n"},
        {0, NLDM_FWUPD_CB_PROGRESS, 2, 5, false, ""},
        {0, NLDM_FWUPD_CB_RANGE, 0, 5, false, ""},
        {0, NLDM_FWUPD_CB_DONE, 0, 0, false, ""},
        {-411, NLDM_FWUPD_CB_ERROR, 0, 0, true, uploadText},
    };
    EXPECT_EQ(console.calls, expected);
    EXPECT_EQ(line, "OK\n");  // the line end stays in the caller's buffer
}

// "console line" reaches the log with the "\n" Notify left in the buffer; WriteLog without a line
// end writes only the text, and an empty buffer with one writes just CRLF, closing that line.
TEST_F(ModuleNotify, ShowAndLogBytesPerMode) {
    ShowAndLog("silent line");
    Console();
    ShowAndLog("console line");
    std::string part = "Upload Package 1...";
    module->WriteLog(part, false);
    std::string empty;
    module->WriteLog(empty, true);
    EXPECT_EQ(Log(logPath), "silent line\r\nconsole line\n\r\nUpload Package 1...\r\n");
    ASSERT_EQ(console.calls.size(), 1u);
    EXPECT_EQ(console.calls[0].text, "console line\n");
}

// Four ways to write nothing: noLogsFlag, an empty path, a folder that does not exist, and a
// cancelled run.
TEST_F(ModuleNotify, NoLogWithoutPathWithNoLogsOrAfterCancel) {
    std::string text = "a";
    module->noLogsFlag = true;
    module->WriteLog(text, true);
    module->noLogsFlag = false;
    module->mainLogPath.clear();
    module->WriteLog(text, true);
    EXPECT_EQ(text, "a");  // nothing written, nothing appended
    module->mainLogPath = dir.File("missing/x.log");
    module->WriteLog(text, true);
    module->mainLogPath = logPath;
    module->Cancel();
    module->WriteLog(text, true);
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

// The last message is stored in any mode, reaches the console only in console mode, with its code
// -138 and a "\n", and is never logged.
TEST_F(ModuleNotify, LastMessage) {
    std::string text = "Error in Module NLDM: Reader object is not connected with a communication port";
    module->SetLastMessage(text, NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->LastMessage(), text);
    EXPECT_TRUE(console.calls.empty());
    Console();
    module->SetLastMessage(text, NLDM_ERR_NOT_CONNECTED);
    ASSERT_EQ(console.calls.size(), 1u);
    EXPECT_EQ(console.calls[0], (CallbackCall{-138, NLDM_FWUPD_CB_TEXT, 0, 0, true, module->LastMessage() + "\n"}));
    EXPECT_EQ(Files(), std::vector<std::string>{});  // not logged
}

// A zero result sends and logs nothing; an error is logged with CRLF and the same buffer then goes
// to the console with "\n" added.
TEST_F(ModuleNotify, EndNotice) {
    Console();
    module->NotifyEnd(0);
    EXPECT_TRUE(console.calls.empty());
    module->NotifyEnd(NLDM_FWUPD_ERR_RECONNECT);
    const std::string text = "Error -419 in Firmware Update Service: Reconnect of target failed";
    // One buffer: the log's line end stays in what the console gets.
    EXPECT_EQ(console.calls, (std::vector<CallbackCall>{{0, NLDM_FWUPD_CB_TEXT, 0, 0, true, text + "\r\n\n"}}));
    EXPECT_EQ(Log(logPath), text + "\r\n");
}

class ModuleWizardNotify : public ModuleNotify {
protected:
    void SetUp() override {
        ModuleNotify::SetUp();
        fake = std::make_unique<FakeWizard>(*module);
        module->mode = NLDM_FWUPD_MODE_WIZARD;
        module->mainDialog = fake.get();
    }
    // The pointer is cleared before the base teardown, so the module no longer points at the fake
    // once the fixture's members are destroyed.
    void TearDown() override {
        module->mainDialog = nullptr;
        ModuleNotify::TearDown();
    }
    std::unique_ptr<FakeWizard> fake;
};

// With no answer the wait lasts exactly 3000 ms on the test clock and leaves NoticeHandled unset.
TEST_F(ModuleWizardNotify, EveryNoticeWaitsForThePageAtMostThreeSeconds) {
    std::string text = "Waiting for reboot of Reader...";
    auto start = nlos::MonotonicMs();
    module->Notify(text, true, NLDM_FWUPD_NOTIFY_PROGRESS);
    EXPECT_LT(nlos::MonotonicMs() - start, 3000u);  // the page answered

    fake->answers = false;
    start = nlos::MonotonicMs();
    module->Notify(NLDM_FWUPD_NOTIFY_RANGE);
    EXPECT_EQ(nlos::MonotonicMs() - start, 3000u);
    EXPECT_FALSE(module->NoticeHandled().IsSet());

    // No page window: nothing to wait for.
    fake->hasPage = false;
    start = nlos::MonotonicMs();
    module->Notify(NLDM_FWUPD_NOTIFY_PROGRESS);
    EXPECT_EQ(nlos::MonotonicMs() - start, 0u);

    // The end of a run reaches the page through NotifyEnd only.
    module->Notify(NLDM_FWUPD_NOTIFY_DONE);
    module->Notify(NLDM_FWUPD_NOTIFY_ERROR);
    // DONE and ERROR were not sent to the page, so only three notices were recorded.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Waiting for reboot of Reader...\n", NLDM_FWUPD_NOTIFY_PROGRESS},
        {"<null>", NLDM_FWUPD_NOTIFY_RANGE},
        {"<null>", NLDM_FWUPD_NOTIFY_PROGRESS},
    };
    EXPECT_EQ(fake->notices, expected);
}

// Before Cancel, NotifyEnd hands both results to the page but logs only the error; after Cancel
// nothing reaches the page, the log or the finished list.
TEST_F(ModuleWizardNotify, CancelSilencesNoticesLogAndEnd) {
    module->NotifyEnd(0);
    module->NotifyEnd(NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(fake->finished, (std::vector<int>{0, NLDM_FWUPD_ERR_UPLOAD}));
    module->Cancel();
    ShowAndLog("after cancel");
    module->Notify(NLDM_FWUPD_NOTIFY_PROGRESS);
    module->NotifyEnd(NLDM_FWUPD_ERR_USER_CANCEL);
    EXPECT_TRUE(fake->notices.empty());
    EXPECT_EQ(fake->finished.size(), 2u);
    EXPECT_EQ(Log(logPath), "Error -411 in Firmware Update Service: Error while upload of firmware file\r\n");
}

}  // namespace
