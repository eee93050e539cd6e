// The wizard frame: caption, page transitions with their buttons, the
// options kept in step with the module, Escape and the close box, the logs
// on Cancel, Log Options and Show Logfile, and Cancel during an update run.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_dlg_detect.h"
#include "app/wizard/nldm_fwupd_dlg_processupd.h"
#include "app/wizard/nldm_fwupd_dlg_welcome.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/ui/user_input.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "tests/app/wizard/wizard_support.h"

namespace {

using nlui::UserClick;

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

std::string ReaderPara(NLDM_ARLReaderModule& reader, const char* name) {
    char value[512] = {};
    nldm::HostProtocol().NLARL_GetReaderPara(reader.GetReaderHnd(), name, value);
    return value;
}

// Walks to the update page whatever the pages allow (their rules for Next
// are tested with each page).
void GoToUpdatePage(NLDM_FwUpdMainDialog& frame) {
    while (frame.pageState != NLDM_FWUPD_PAGE_PROCESSUPD) {
        frame.Item(IDC_FWUPD_NEXT).EnableWindow(true);
        ASSERT_TRUE(UserClick(frame, IDC_FWUPD_NEXT));
    }
}

TEST_F(WizardTest, CaptionPagesAndButtons) {
    struct Row {
        const char* click;  // "next" or "back"
        int state;
        const char* next;
        const char* cancel;
        bool backEnabled;
        bool logOptionsShown;
    };
    const Row rows[] = {
        {"next", NLDM_FWUPD_PAGE_DETECT, "&Next >", "&Cancel", true, true},
        {"next", NLDM_FWUPD_PAGE_SELFILE, "&Next >", "&Cancel", true, true},
        {"next", NLDM_FWUPD_PAGE_SUMMARY, "&Next >", "&Cancel", true, true},
        {"next", NLDM_FWUPD_PAGE_PROCESSUPD, "&Next Reader", "&Cancel", true, true},
        {"next", NLDM_FWUPD_PAGE_DETECT, "&Next >", "&Cancel", true, true},
        {"back", NLDM_FWUPD_PAGE_WELCOME, "&Next >", "&Cancel", false, false},
        {"next", NLDM_FWUPD_PAGE_DETECT, "&Next >", "&Cancel", true, true},
        {"next", NLDM_FWUPD_PAGE_SELFILE, "&Next >", "&Cancel", true, true},
        {"back", NLDM_FWUPD_PAGE_DETECT, "&Next >", "&Cancel", true, true},
    };
    module->options.busAddress = 7;  // the module's value before the wizard
    Then([&] {
        EXPECT_EQ(frame->GetWindowText(), "NOLT Firmware Update Wizard  -  Version 8.10.0");
        // The template's texts until the first page change.
        EXPECT_EQ(Button(IDC_FWUPD_NEXT).GetWindowText(), "&Next  >");
        EXPECT_EQ(Button(IDC_FWUPD_BACK).GetWindowText(), "<  &Back");
        EXPECT_EQ(Button(IDC_FWUPD_CANCEL).GetWindowText(), "&Cancel");
        EXPECT_FALSE(Button(IDC_FWUPD_BACK).IsWindowEnabled());
        EXPECT_FALSE(Button(IDC_FWUPD_LOG_OPTIONS).IsWindowVisible());
        EXPECT_FALSE(Button(IDC_FWUPD_SHOW_LOGFILE).IsWindowVisible());
        EXPECT_TRUE(frame->welcomePage->IsWindowVisible());
        // First start: the Detect page's bus address and port win over the
        // module's values.
        EXPECT_EQ(g_wizardOptions.busAddress, 255);
        EXPECT_EQ(g_wizardOptions.tcpPort, 10001);

        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.click) + " to " + std::to_string(row.state));
            Button(IDC_FWUPD_SHOW_LOGFILE).ShowWindow(true);  // every change hides it
            // The pages' own rules for Next are tested with each page.
            Button(IDC_FWUPD_NEXT).EnableWindow(true);
            ASSERT_TRUE(UserClick(*frame, std::string(row.click) == "next" ? IDC_FWUPD_NEXT : IDC_FWUPD_BACK));
            EXPECT_EQ(frame->pageState, row.state);
            EXPECT_TRUE(frame->currentPage->IsWindowVisible());
            EXPECT_EQ(Button(IDC_FWUPD_NEXT).GetWindowText(), row.next);
            EXPECT_EQ(Button(IDC_FWUPD_CANCEL).GetWindowText(), row.cancel);
            EXPECT_EQ(Button(IDC_FWUPD_BACK).IsWindowEnabled(), row.backEnabled);
            EXPECT_EQ(Button(IDC_FWUPD_LOG_OPTIONS).IsWindowVisible(), row.logOptionsShown);
            EXPECT_FALSE(Button(IDC_FWUPD_SHOW_LOGFILE).IsWindowVisible());
            int visiblePages = 0;
            for (nlui::Dialog* page : frame->Children()) visiblePages += page->IsWindowVisible() ? 1 : 0;
            EXPECT_EQ(visiblePages, 1);
        }
        // Next writes the options to the module.
        EXPECT_EQ(module->options.busAddress, 255);

        // Back to the welcome page enables Next even after a page disabled it.
        Button(IDC_FWUPD_NEXT).EnableWindow(false);
        UserClick(*frame, IDC_FWUPD_BACK);
        EXPECT_TRUE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

TEST_F(WizardTest, EscapeAndCloseBoxActAsCancelWhileItIsEnabled) {
    // The wizard opens its protocol log as it starts.
    module->options.protocolLogEnabled = 1;
    Then([&] {
        Button(IDC_FWUPD_CANCEL).EnableWindow(false);
        nlui::UserEscape(*frame);
        nlui::UserClose(*frame);
        EXPECT_FALSE(frame->Ended());
        EXPECT_TRUE(Exists("nlarl_log.txt"));
        Button(IDC_FWUPD_CANCEL).EnableWindow(true);
        nlui::UserEscape(*frame);
        EXPECT_TRUE(frame->Ended());
    });
    EXPECT_EQ(RunWizard(), 0);
    // Cancel's log handling ran: the active protocol log is gone and the
    // module knows it is off.
    EXPECT_FALSE(Exists("nlarl_log.txt"));
    EXPECT_EQ(module->options.protocolLogActive, 0);
}

TEST_F(WizardTest, ShowLogfileOpensTheLogsThatAreOn) {
    struct Case {
        bool protocol, serial;
        bool viewerStarts;
        std::vector<std::string> opened;
    } cases[] = {
        {false, false, true, {"FwUpdLogFile_x.txt"}},
        {true, true, true, {"NLCOM_LogFile_x.txt", "NLARL_LogFile_x.txt", "FwUpdLogFile_x.txt"}},
        // Without a viewer the user is told where the logs are.
        {true, false, false, {"NLARL_LogFile_x.txt", "FwUpdLogFile_x.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.opened));
        backend.opened.clear();
        backend.viewerStarts = c.viewerStarts;
        const std::size_t boxesBefore = BoxTexts().size();
        module->options.protocolLogEnabled = c.protocol;
        module->options.serialLogEnabled = c.serial;
        Then([&] {
            // The paths a finished run left.
            module->mainLogPath = "FwUpdLogFile_x.txt";
            module->protocolLogPath = "NLARL_LogFile_x.txt";
            module->serialLogPath = "NLCOM_LogFile_x.txt";
            frame->runLogs = frame->LogsToShow();
            UserClick(*frame, IDC_FWUPD_NEXT);
            Button(IDC_FWUPD_SHOW_LOGFILE).ShowWindow(true);
            UserClick(*frame, IDC_FWUPD_SHOW_LOGFILE);
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        EXPECT_EQ(backend.opened, c.opened);
        std::vector<std::string> boxes = BoxTexts();
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore));
        if (c.viewerStarts) {
            EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
        } else {
            const std::string here = std::filesystem::current_path().string() + "/";
            EXPECT_EQ(boxes, std::vector<std::string>{"No viewer could be started for the log files:\n\n" + here +
                                                      "NLARL_LogFile_x.txt\n" + here + "FwUpdLogFile_x.txt"});
        }
    }
}

TEST_F(WizardTest, LogOptionsSwitchTheProtocolLogAtOnce) {
    ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
    module->options.protocolLogEnabled = 1;
    Then([&] {
        EXPECT_TRUE(Exists("nlarl_log.txt"));
        UserClick(*frame, IDC_FWUPD_NEXT);
        // The dialog's steps are queued before it opens.
        backend.Then([&] {
            nlui::Dialog& dialog = *ui->ModalStack().back();
            EXPECT_EQ(dialog.Item(IDC_FWUPD_PROTOCOL_LOG).GetCheck(), 1);
            UserClick(dialog, IDC_FWUPD_PROTOCOL_LOG);
            UserClick(dialog, nlui::IDOK);
        });
        UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
        EXPECT_FALSE(Exists("nlarl_log.txt"));
        EXPECT_EQ(g_wizardOptions.protocolLogActive, 0);
        EXPECT_EQ(ReaderPara(reader, "LogFile"), "0");

        backend.Then([&] {
            nlui::Dialog& dialog = *ui->ModalStack().back();
            UserClick(dialog, IDC_FWUPD_PROTOCOL_LOG);
            UserClick(dialog, nlui::IDOK);
        });
        UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
        EXPECT_EQ(g_wizardOptions.protocolLogEnabled, 1);
        EXPECT_EQ(g_wizardOptions.protocolLogActive, 1);
        EXPECT_EQ(ReaderPara(reader, "LogFile"), "1");
        EXPECT_EQ(ReaderPara(reader, "LogFilename"), "nlarl_log.txt");
        EXPECT_TRUE(frame->detectPage->protocolLog);

        // Cancel in the dialog changes nothing.
        backend.Then([&] {
            nlui::Dialog& dialog = *ui->ModalStack().back();
            UserClick(dialog, IDC_FWUPD_PROTOCOL_LOG);
            UserClick(dialog, nlui::IDCANCEL);
        });
        UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
        EXPECT_EQ(g_wizardOptions.protocolLogEnabled, 1);
        g_wizardOptions.keepConnection = 1;
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_TRUE(reader.IsConnected());
}

// A protocol log that a silent run left (a failed one keeps it) is never
// the wizard's, nor is anything else at its name (a link, a pipe, a
// folder): its log takes a name of its own, whether it is on from the start
// (-prtlog) or ticked in Log Options, goes on in that file when it is
// switched on again, and is the only one that Cancel deletes.
TEST_F(WizardTest, TheProtocolLogTakesNoNameThatWasTakenBefore) {
    ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
    module->options.keepConnection = 1;
    std::ofstream("elsewhere.txt", std::ios::binary) << "another file\n";
    const struct {
        const char* kind;
        bool fromTheStart;
        std::function<void()> put;
    } cases[] = {
        {"a silent run's log, on from the start", true,
         [] { std::ofstream("nlarl_log.txt", std::ios::binary) << "a silent run's frames\n"; }},
        {"a silent run's log, ticked in Log Options", false,
         [] { std::ofstream("nlarl_log.txt", std::ios::binary) << "a silent run's frames\n"; }},
        {"a pipe", true, [] { ASSERT_EQ(mkfifo("nlarl_log.txt", 0600), 0); }},
        {"a link", false, [] { std::filesystem::create_symlink("elsewhere.txt", "nlarl_log.txt"); }},
        {"a folder", true, [] { std::filesystem::create_directory("nlarl_log.txt"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.put();
        const auto before = std::filesystem::symlink_status("nlarl_log.txt").type();
        module->options.protocolLogEnabled = c.fromTheStart ? 1 : 0;
        const auto confirmLogOptions = [&](bool tick) {
            backend.Then([&, tick] {
                nlui::Dialog& dialog = *ui->ModalStack().back();
                if (tick) UserClick(dialog, IDC_FWUPD_PROTOCOL_LOG);
                UserClick(dialog, nlui::IDOK);
            });
            UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
        };
        Then([&] {
            UserClick(*frame, IDC_FWUPD_NEXT);
            confirmLogOptions(!c.fromTheStart);
            EXPECT_EQ(ReaderPara(reader, "LogFilename"), "nlarl_log_2.txt");
            EXPECT_EQ(ReaderPara(reader, "LogFile"), "1");
            EXPECT_EQ(g_wizardOptions.protocolLogActive, 1);
            // Switched on again, the log goes on in its own file.
            confirmLogOptions(false);
            EXPECT_EQ(ReaderPara(reader, "LogFilename"), "nlarl_log_2.txt");
            EXPECT_TRUE(Exists("nlarl_log_2.txt"));
            EXPECT_FALSE(Exists("nlarl_log_3.txt"));
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        EXPECT_FALSE(Exists("nlarl_log_2.txt"));
        EXPECT_EQ(std::filesystem::symlink_status("nlarl_log.txt").type(), before);
        if (before == std::filesystem::file_type::regular) {
            EXPECT_EQ(FileText("nlarl_log.txt"), "a silent run's frames\n");
        }
        EXPECT_EQ(FileText("elsewhere.txt"), "another file\n");
        EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
        std::filesystem::remove("nlarl_log.txt");
    }
}

// Where no name can be had for the protocol log, it is switched off and
// unticked, and the box says so: no run goes on without it unsaid.
TEST_F(WizardTest, AProtocolLogWithoutAFreeNameIsSwitchedOffAndUnticked) {
    ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
    module->options.keepConnection = 1;
    std::ofstream("nlarl_log.txt") << "taken\n";
    for (int n = 2; n <= 99; ++n) std::ofstream("nlarl_log_" + std::to_string(n) + ".txt") << "taken\n";
    int ticked = -1;
    Then([&] {
        UserClick(*frame, IDC_FWUPD_NEXT);
        backend.Then([&] {
            nlui::Dialog& dialog = *ui->ModalStack().back();
            UserClick(dialog, IDC_FWUPD_PROTOCOL_LOG);
            UserClick(dialog, nlui::IDOK);
        });
        UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
        EXPECT_EQ(g_wizardOptions.protocolLogEnabled, 0);
        EXPECT_EQ(g_wizardOptions.protocolLogActive, 0);
        EXPECT_FALSE(frame->detectPage->protocolLog);
        backend.Then([&] {
            nlui::Dialog& dialog = *ui->ModalStack().back();
            ticked = dialog.Item(IDC_FWUPD_PROTOCOL_LOG).GetCheck();
            UserClick(dialog, nlui::IDOK);
        });
        UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_EQ(ticked, 0);
    ASSERT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(BoxTexts()[0],
              "The protocol log cannot be opened: every name from nlarl_log.txt to nlarl_log_99.txt is taken\n\n"
              "The protocol log is off. Move those files away, then tick\n\"Logging of Reader Protocols\" in Log "
              "Options again.");
}

// A worker that runs until it is cancelled, with a progress notice at every
// step: the procedure of every controller.
void RunUntilCancelled(NLDM_FwUpdModule& module, std::atomic<int>& steps) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = NLDM_CTRL_ACC;
    module.items.emplace(NLDM_CTRL_ACC, std::move(item));
    module.controllerCodes = {NLDM_CTRL_ACC};
    for (const std::string& procedure : module.Procedures().Names())
        module.Procedures().Set(procedure, [&steps](NLDM_FwUpdModule* m) {
            while (!m->IsCancelled()) {
                std::string text = "step";
                m->Notify(text, true, NLDM_FWUPD_NOTIFY_PROGRESS);
                m->Notify(NLDM_FWUPD_NOTIFY_DONE);  // never reaches the page
                ++steps;
                m->Pause(100);
            }
            return 0;
        });
}

TEST_F(WizardTest, CancelStopsARunningUpdateThenClosesThePort) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep the connection" : "disconnect");
        ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
        module->options.keepConnection = keep;
        std::atomic<int> steps{0};
        RunUntilCancelled(*module, steps);
        std::vector<std::pair<std::string, int>> notices;
        Then([&] {
            GoToUpdatePage(*frame);
            frame->processUpdPage->OnMessage(WM_FWUPD_WORKER_NOTIFY, [&](nlui::WPARAM w, nlui::LPARAM l) {
                notices.emplace_back(w ? reinterpret_cast<const char*>(w) : "", static_cast<int>(l));
                module->NoticeHandled().Set();
                return 0;
            });
            ASSERT_EQ(module->StartWorker(), 0);
        });
        Then([&] {
            // Let it run a few steps, serving its notices.
            ui->PumpUntil([&] { return steps >= 3; }, 60000);
            const std::uint64_t before = nlos::MonotonicMs();
            UserClick(*frame, IDC_FWUPD_CANCEL);
            EXPECT_TRUE(module->IsCancelled());
            EXPECT_TRUE(module->WaitForWorker(0));
            // It stopped at its next step: no handshake ran out on the way.
            EXPECT_LT(nlos::MonotonicMs() - before, 3000u);
        });
        EXPECT_EQ(RunWizard(), 0);
        EXPECT_GE(steps, 3);
        ASSERT_GE(notices.size(), 3u);
        for (const auto& [text, type] : notices) {
            EXPECT_EQ(text, "step\n");
            EXPECT_EQ(type, NLDM_FWUPD_NOTIFY_PROGRESS);
        }
        EXPECT_EQ(reader.IsConnected(), keep);
        if (reader.IsConnected()) reader.DisConnect();
        Detach();
        module->ClearItems();
    }
}

TEST_F(WizardTest, ClosingTheWizardJoinsARunningUpdate) {
    std::atomic<int> steps{0};
    RunUntilCancelled(*module, steps);
    Then([&] {
        GoToUpdatePage(*frame);
        // The run disables Cancel; the wizard ends another way (its window
        // goes).
        Button(IDC_FWUPD_CANCEL).EnableWindow(false);
        ASSERT_EQ(module->StartWorker(), 0);
        ui->PumpUntil([&] { return steps >= 2; }, 60000);
        frame->EndDialog(nlui::IDCANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_TRUE(module->IsCancelled());
    EXPECT_TRUE(module->WaitForWorker(0));
}

}  // namespace
