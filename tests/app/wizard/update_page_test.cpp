// The update page and its output window: a whole wizard run of two updates
// against the simulated reader (checkboxes, package counts, output lines,
// logs deleted after success), a failed run (logs kept under the run's
// name, switched off and closed for good; a log replaced during the run is
// left as it is and never shown), "-nolog", the handheld note and
// a file that cannot be opened; the output window's messages.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_dlg_detect.h"
#include "app/wizard/nldm_fwupd_dlg_processupd.h"
#include "app/wizard/nldm_fwupd_dlg_selfile.h"
#include "app/wizard/nldm_fwupd_dlg_summary.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/ui/user_input.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "tests/app/wizard/wizard_support.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

using nlui::UserClick;

constexpr std::uint64_t kRunLimitMs = 600000;
// The run under the box of a close takes under a second of the process
// clock; its wait gives up after a few seconds.
constexpr std::uint64_t kRunUnderTheBoxLimitMs = 10000;

struct NoticeSeen {
    int type = 0;
    int updateNumber = 0;
    int check1 = 0, check2 = 0;
    std::string package, count;
};

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::string ReaderPara(NLDM_ARLReaderModule& reader, const char* name) {
    char value[512] = {};
    nldm::HostProtocol().NLARL_GetReaderPara(reader.GetReaderHnd(), name, value);
    return value;
}

std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    return found;
}

// Moves the file at path away and puts a file of text in its place (what
// another program might do during a run).
void PutInPlaceOf(const std::string& path, const std::string& text) {
    std::filesystem::rename(path, path + ".moved");
    std::ofstream(path, std::ios::binary) << text;
}

class UpdatePage : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        nlsim::ReaderConfig config = W620WithAccVersion();
        config.rebootMs = 300;
        ConnectSimulatedReader(config);
        folder = workDir.path() + "/fw";
        WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                          {fwtest::ImageItem(NLDM_CTRL_FPGA, fwpattern, "1.1.0"),
                           fwtest::ImageItem(NLDM_CTRL_ACC, fwpattern, "1.2.0")});
        WriteSettings("[LastPath]\r\nPath=" + folder + "\r\n");
        module->options.keepConnection = 1;
        module->options.protocolLogEnabled = 1;
    }
    nlui::Dialog& Page() { return *frame->processUpdPage; }
    // Detect, file, Summary: the update page is shown for the file.
    void ShowUpdatePage() {
        ShowFilePage();
        nlui::UserClickRow(*frame->selFilePage, IDC_FWUPD_FILE_LIST, 0);
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT)) << frame->summaryPage->summaryText;
        ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_PROCESSUPD);
    }
    // Start Update and the run to its end.
    void RunUpdate() {
        ASSERT_TRUE(UserClick(Page(), IDC_FWUPD_START_UPDATE));
        EXPECT_FALSE(Button(IDC_FWUPD_CANCEL).IsWindowEnabled());
        EXPECT_FALSE(Button(IDC_FWUPD_BACK).IsWindowEnabled());
        // The focus left Start Update when it was disabled.
        ASSERT_NE(frame->GetFocus(), nullptr);
        EXPECT_NE(frame->GetFocus(), &Page().Item(IDC_FWUPD_START_UPDATE));
        EXPECT_TRUE(frame->GetFocus()->IsWindowEnabled());
        Settle(kRunLimitMs, [&] { return Button(IDC_FWUPD_CANCEL).IsWindowEnabled(); });
        ASSERT_EQ(Button(IDC_FWUPD_CANCEL).GetWindowText(), "Finish");
    }
    // Records the page's controls after each notice it handled.
    void WatchNotices() {
        NLDM_FwUpdDlgProcessUpd* page = frame->processUpdPage.get();
        page->OnMessage(WM_FWUPD_WORKER_NOTIFY, [this, page](nlui::WPARAM w, nlui::LPARAM l) {
            page->OnWorkerNotify(w, l);
            notices.push_back(
                {static_cast<int>(l), module->updateNumber, page->Item(IDC_FWUPD_UPDATE_CHECK1).GetCheck(),
                 page->Item(IDC_FWUPD_UPDATE_CHECK1 + 1).GetCheck(), page->Item(IDC_FWUPD_PACKAGE).GetWindowText(),
                 page->Item(IDC_FWUPD_PACKAGE_COUNT).GetWindowText()});
            return 0;
        });
    }

    const fwtest::Bytes fwpattern = fwtest::PatternBytes(3000);
    std::string folder;
    std::vector<NoticeSeen> notices;
};

TEST_F(UpdatePage, TwoUpdatesTickTheirBoxesCountPackagesAndLeaveNoLogs) {
    Then([&] {
        ShowUpdatePage();
        EXPECT_TRUE(Page().Item(IDC_FWUPD_UPDATE_CHECK1).IsWindowVisible());
        EXPECT_TRUE(Page().Item(IDC_FWUPD_UPDATE_CHECK1 + 1).IsWindowVisible());
        EXPECT_FALSE(Page().Item(IDC_FWUPD_UPDATE_CHECK1 + 2).IsWindowVisible());
        EXPECT_EQ(Page().Item(IDC_FWUPD_UPDATE_NAME1).GetWindowText(), "FPGA");
        EXPECT_EQ(Page().Item(IDC_FWUPD_UPDATE_NAME1 + 1).GetWindowText(), "ACC");
        EXPECT_FALSE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
        EXPECT_TRUE(Exists(workDir.path() + "/nlarl_log.txt"));
        WatchNotices();
        RunUpdate();
        EXPECT_TRUE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
        EXPECT_EQ(Button(IDC_FWUPD_NEXT).GetWindowText(), "&Next Reader");
        EXPECT_FALSE(Button(IDC_FWUPD_SHOW_LOGFILE).IsWindowVisible());
        const std::string output = Page().Item(IDC_FWUPD_OUTPUT).GetWindowText();
        EXPECT_NE(output.find("FPGA"), std::string::npos) << output;
        EXPECT_NE(output.find("ACC"), std::string::npos) << output;
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_EQ(module->errorFlag, false);
    EXPECT_EQ(sim->ReceivedImageOf(nlsim::kTargetFpga), fwpattern);
    EXPECT_EQ(sim->ReceivedImageOf(nlsim::kTargetAcc), fwpattern);

    // Each update ticks its own box and counts up to its own range.
    for (int update : {1, 2}) {
        SCOPED_TRACE(update);
        std::string range;
        bool reached = false;
        for (const NoticeSeen& n : notices) {
            if (n.updateNumber != update) continue;
            if (n.type == NLDM_FWUPD_NOTIFY_RANGE) range = n.count;
            if (n.type == NLDM_FWUPD_NOTIFY_PROGRESS) {
                EXPECT_EQ(n.check1, 1);
                EXPECT_EQ(n.check2, update == 2 ? 1 : 0);
                if (!range.empty() && range != "0" && n.package == range) reached = true;
            }
        }
        EXPECT_TRUE(reached) << "the package edit did not reach the range's count";
    }
    // Success without keep-logs: the run's log and the library's are gone.
    EXPECT_FALSE(Exists(workDir.path() + "/nlarl_log.txt"));
    EXPECT_TRUE(FilesStartingWith(workDir.path(), "FwUpdLogFile").empty());
    EXPECT_TRUE(FilesStartingWith(workDir.path(), "NLARL_LogFile").empty());
}

TEST_F(UpdatePage, FailedRunKeepsItsLogsSwitchedOffAndClosedForGood) {
    module->Procedures().Set("UpdateACC", [](NLDM_FwUpdModule* m) {
        std::string text = "ACC refused";
        m->Notify(text, true, NLDM_FWUPD_NOTIFY_PROGRESS);
        m->SetLastError(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT);
        return 0;
    });
    // A file the reader refuses, so that a scan writes a failure message.
    WriteFirmwareFile(folder, "zz_other.vexa.fw.xml", NLDM_RT_ARL_W930,
                      {fwtest::ImageItem(NLDM_CTRL_ACC, fwpattern, "1.2.0")});
    std::string keptLog;
    std::uintmax_t keptSize = 0;
    Then([&] {
        ShowUpdatePage();
        RunUpdate();
        EXPECT_TRUE(module->errorFlag);
        EXPECT_TRUE(Button(IDC_FWUPD_SHOW_LOGFILE).IsWindowVisible());
        EXPECT_TRUE(Button(IDC_FWUPD_LOG_OPTIONS).IsWindowEnabled());
        EXPECT_FALSE(Exists(workDir.path() + "/nlarl_log.txt"));
        const std::vector<std::string> kept = FilesStartingWith(workDir.path(), "NLARL_LogFile_VX ARL.W620-2_D");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(module->protocolLogPath, kept[0].substr(workDir.path().size() + 1));
        EXPECT_EQ(ReaderPara(reader, "LogFile"), "0");
        EXPECT_EQ(g_wizardOptions.protocolLogActive, 0);
        const std::vector<std::string> logs = FilesStartingWith(workDir.path(), "FwUpdLogFile");
        ASSERT_EQ(logs.size(), 1u);
        keptLog = logs[0];
        keptSize = std::filesystem::file_size(keptLog);

        UserClick(*frame, IDC_FWUPD_SHOW_LOGFILE);
        EXPECT_EQ(backend.opened.back(), module->mainLogPath);
        const std::vector<std::string> shown = backend.opened;
        EXPECT_EQ(shown.size(), 2u);

        // Log Options' OK switches the protocol log on anew; Show Logfile
        // still opens the logs the run kept.
        backend.Then([&] { UserClick(*ui->ModalStack().back(), nlui::IDOK); });
        UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
        EXPECT_EQ(g_wizardOptions.protocolLogActive, 1);
        backend.opened.clear();
        UserClick(*frame, IDC_FWUPD_SHOW_LOGFILE);
        EXPECT_EQ(backend.opened, shown);

        // The next reader: nothing more goes into the kept log.
        UserClick(*frame, IDC_FWUPD_NEXT);
        EXPECT_TRUE(module->mainLogPath.empty());
        Settle(60000, [&] { return Button(IDC_FWUPD_NEXT).IsWindowEnabled(); });
        const int scans = frame->selFilePage->ScansCompleted();
        UserClick(*frame, IDC_FWUPD_NEXT);
        WaitForScan(scans);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_EQ(std::filesystem::file_size(keptLog), keptSize);
}

// A protocol log that a silent run left is no log of the wizard's: the
// wizard's run logs into a file of its own, which the end of the run keeps
// after a failure and deletes after a success, and the silent run's stays
// as it was.
class UpdatePageAfterASilentRun : public UpdatePage, public testing::WithParamInterface<bool> {};

TEST_P(UpdatePageAfterASilentRun, LeavesItsProtocolLogAsItWas) {
    const bool fails = GetParam();
    if (fails) {
        module->Procedures().Set("UpdateACC", [](NLDM_FwUpdModule* m) {
            m->SetLastError(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT);
            return 0;
        });
    }
    const std::string silentText = "a silent run's frames\n";
    std::ofstream(workDir.path() + "/nlarl_log.txt", std::ios::binary) << silentText;
    Then([&] {
        ShowUpdatePage();
        EXPECT_EQ(ReaderPara(reader, "LogFilename"), "nlarl_log_2.txt");
        RunUpdate();
        EXPECT_EQ(module->errorFlag, fails);
        EXPECT_FALSE(Exists(workDir.path() + "/nlarl_log_2.txt"));
        const std::vector<std::string> kept = FilesStartingWith(workDir.path(), "NLARL_LogFile");
        ASSERT_EQ(kept.size(), fails ? 1u : 0u);
        if (fails) {
            EXPECT_EQ(module->protocolLogPath, kept[0].substr(workDir.path().size() + 1));
            EXPECT_NE(FileText(module->protocolLogPath).find("SEND"), std::string::npos);
        }
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_EQ(FileText("nlarl_log.txt"), silentText);
}

INSTANTIATE_TEST_SUITE_P(GoodAndFailedRun, UpdatePageAfterASilentRun, testing::Bool());

// A good run deletes only the update log it wrote: a file put at the log's
// name during the run stays as it is.
TEST_F(UpdatePage, AGoodRunLeavesAFilePutAtItsUpdateLogsName) {
    const std::string other = "another run's log\n";
    std::string logPath;
    module->Procedures().Set("UpdateACC", [&](NLDM_FwUpdModule* m) {
        logPath = m->mainLogPath;
        PutInPlaceOf(logPath, other);
        return 0;
    });
    Then([&] {
        ShowUpdatePage();
        RunUpdate();
        EXPECT_FALSE(module->errorFlag);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    ASSERT_FALSE(logPath.empty());
    EXPECT_EQ(FileText(logPath), other);
}

// A failed run on a serial port, with both library logs on (or off), one
// of whose logs was replaced during the run: the file put there stays as it
// is and is named on the error output, and Show Logfile opens only the logs
// the run wrote (the other two), never the file put there nor a kept name
// that was never made; with none of them it is not offered.
TEST_F(UpdatePage, AFailedRunWhoseLogWasSwappedNamesItAndShowsOnlyTheRunsLogs) {
    reader.DisConnect();
    nlsim::ReaderConfig config = W620WithAccVersion();
    config.rebootMs = 300;
    Attach(config, nlsim::PortKind::Serial);
    ASSERT_EQ(reader.ConnectCOMM(kSerialPort), 0);
    struct Case {
        const char* label;
        std::function<std::string(NLDM_FwUpdModule*)> path;
        bool libraryLogs;
    };
    const auto updateLog = [](NLDM_FwUpdModule* m) { return m->mainLogPath; };
    const Case cases[] = {
        {"protocol log", [](NLDM_FwUpdModule* m) { return m->protocolLogPath; }, true},
        {"serial log", [](NLDM_FwUpdModule*) { return FilesStartingWith(".", "NLCOM_LogFile")[0].substr(2); }, true},
        {"update log", updateLog, true},
        {"update log", updateLog, false},
    };
    const std::string other = "another run's lines\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.libraryLogs ? "" : " alone"));
        module->options.protocolLogEnabled = c.libraryLogs;
        module->options.serialLogEnabled = c.libraryLogs;
        std::string swapped;
        module->Procedures().Set("UpdateACC", [&](NLDM_FwUpdModule* m) {
            swapped = c.path(m);
            PutInPlaceOf(swapped, other);
            m->SetLastError(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT);
            return 0;
        });
        std::vector<std::string> runsLogs;
        testing::internal::CaptureStderr();
        Then([&] {
            ShowUpdatePage();
            RunUpdate();
            EXPECT_TRUE(module->errorFlag);
            for (const char* prefix : {"NLCOM_LogFile_V", "NLARL_LogFile", "FwUpdLogFile"})
                for (const std::string& path : FilesStartingWith(".", prefix))
                    if (path.substr(2) != swapped && path.find("_VX ARL") != std::string::npos &&
                        path.ends_with(".txt"))
                        runsLogs.push_back(path.substr(2));
            EXPECT_EQ(runsLogs.size(), c.libraryLogs ? 2u : 0u) << testing::PrintToString(runsLogs);
            EXPECT_EQ(Button(IDC_FWUPD_SHOW_LOGFILE).IsWindowVisible(), c.libraryLogs);
            const std::size_t opened = backend.opened.size();
            if (c.libraryLogs) UserClick(*frame, IDC_FWUPD_SHOW_LOGFILE);
            EXPECT_EQ(std::vector<std::string>(backend.opened.begin() + static_cast<std::ptrdiff_t>(opened),
                                               backend.opened.end()),
                      runsLogs);
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_FALSE(swapped.empty());
        EXPECT_EQ(FileText(swapped), other);
        EXPECT_NE(err.find(std::string("The ") + c.label + " " + swapped +
                           " is left as it is: another file was put in its place\n"),
                  std::string::npos)
            << err;
        for (const auto& entry : std::filesystem::directory_iterator(workDir.path()))
            if (entry.is_regular_file() && entry.path().filename() != "NOLTFirmwareUpdateTool.ini")
                std::filesystem::remove(entry);
    }
}

TEST_F(UpdatePage, NoLogRunNeverShowsTheLogButton) {
    module->Procedures().Set("UpdateFPGA_ARL_W620_2", [](NLDM_FwUpdModule* m) {
        m->SetLastError(NLDM_FWUPD_ERR_FIRMWARE_REQUIREMENT);
        return 0;
    });
    Then([&] {
        ShowUpdatePage();
        RunUpdate();
        EXPECT_TRUE(module->errorFlag);
        EXPECT_FALSE(Button(IDC_FWUPD_SHOW_LOGFILE).IsWindowVisible());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(NLDM_FWUPD_FLAG_NO_LOG), 0);
    EXPECT_TRUE(FilesStartingWith(workDir.path(), "FwUpdLogFile").empty());
}

// Each page opens where its input starts: the checked port radio, the
// folder edit, Start Update; a page without input on Next. A run leaves the
// focus in no read-only field.
TEST_F(UpdatePage, EachPageOpensWithTheFocusOnItsFirstInput) {
    Then([&] {
        EXPECT_EQ(frame->GetFocus(), &Button(IDC_FWUPD_NEXT));
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        // On the checked radio, also once the search checked the reader's.
        const auto onCheckedPortRadio = [&] {
            const nlui::Control* radio = frame->GetFocus();
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->Kind(), nlui::ControlKind::Radio);
            EXPECT_EQ(radio->GetCheck(), 1);
            EXPECT_EQ(&radio->Owner(), frame->detectPage.get());
        };
        onCheckedPortRadio();
        Settle(60000, [&] { return Button(IDC_FWUPD_NEXT).IsWindowEnabled(); });
        onCheckedPortRadio();
        const int scans = frame->selFilePage->ScansCompleted();
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        EXPECT_EQ(frame->GetFocus(), &frame->selFilePage->Item(IDC_FWUPD_PATH));
        WaitForScan(scans);
        nlui::UserClickRow(*frame->selFilePage, IDC_FWUPD_FILE_LIST, 0);
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        EXPECT_EQ(frame->GetFocus(), &Button(IDC_FWUPD_NEXT));
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        EXPECT_EQ(frame->GetFocus(), &Page().Item(IDC_FWUPD_START_UPDATE));
        RunUpdate();
        EXPECT_EQ(frame->GetFocus(), &Page().Item(IDC_FWUPD_OUTPUT));
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

// Escape and the close box during a run: a box says that the wizard can be
// closed when the run has ended, the worker's notices are served while it
// stands, and the run ends as usual; the box stands only as long as the run.
TEST_F(UpdatePage, ACloseDuringARunIsAnsweredAndTheRunGoesOnToItsEnd) {
    const std::string running = "An update is running. The wizard can be closed when it has ended.";
    std::vector<bool> runningAtBox;
    backend.boxResponder = [&](const nlui::BoxRequest& box) {
        runningAtBox.push_back(module->runningFlag);
        EXPECT_TRUE(box.standsWhile && box.standsWhile());
        // The second box stands until the run has ended, and no longer: the
        // box goes once Cancel is enabled again.
        if (box.text == running && runningAtBox.size() == 2 && box.standsWhile) {
            EXPECT_TRUE(
                ui->PumpUntil([&] { return Button(IDC_FWUPD_CANCEL).IsWindowEnabled(); }, kRunUnderTheBoxLimitMs))
                << "the run did not end while the box stood";
            EXPECT_FALSE(box.standsWhile()) << "the box stands on after the run";
        }
        return nlos::BoxAnswer::Ok;
    };
    Then([&] {
        ShowUpdatePage();
        ASSERT_TRUE(UserClick(Page(), IDC_FWUPD_START_UPDATE));
        EXPECT_TRUE(nlui::UserEscape(*frame));
        EXPECT_TRUE(nlui::UserClose(*frame));
        EXPECT_FALSE(frame->Ended());
        ASSERT_EQ(BoxTexts(), (std::vector<std::string>{running, running}));
        EXPECT_EQ(backend.Boxes().back().icon, nlui::BoxIcon::Information);
        EXPECT_EQ(runningAtBox, (std::vector<bool>{true, true}));
        // The run ended while the box stood, as usual.
        EXPECT_EQ(Button(IDC_FWUPD_CANCEL).GetWindowText(), "Finish");
        EXPECT_TRUE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_FALSE(module->errorFlag);
    EXPECT_EQ(sim->ReceivedImageOf(nlsim::kTargetAcc), fwpattern);
}

// The page opens with the focus on Start Update: Return starts the run.
TEST_F(UpdatePage, ReturnOnTheFocusedStartUpdateStartsTheRun) {
    Then([&] {
        ShowUpdatePage();
        ASSERT_EQ(frame->GetFocus(), &Page().Item(IDC_FWUPD_START_UPDATE));
        ASSERT_TRUE(nlui::UserEnter(*frame));
        EXPECT_FALSE(Button(IDC_FWUPD_CANCEL).IsWindowEnabled());
        Settle(kRunLimitMs, [&] { return Button(IDC_FWUPD_CANCEL).IsWindowEnabled(); });
        EXPECT_EQ(Button(IDC_FWUPD_CANCEL).GetWindowText(), "Finish");
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_FALSE(module->errorFlag);
    EXPECT_EQ(sim->ReceivedImageOf(nlsim::kTargetAcc), fwpattern);
}

TEST_F(UpdatePage, OnlyTheFileTheSummaryReadIsFlashed) {
    // What lies at the chosen file's name while the Summary stands: the
    // page opens it with the checks of a console run and takes it only
    // while it holds what the Summary read.
    const std::string path = folder + "/two.vexa.fw.xml";
    const std::string failed = "The opening of the firmware file failed:\n\n";
    const std::string kFileNotSupportedText =
        "Error -427 in Firmware Update Service: firmware file is not supported. One or more required criteria "
        "checks failed";
    const struct {
        const char* name;
        std::function<void()> change;
        std::string refusal;  // empty: taken
    } cases[] = {
        {"the same file", [] {}, ""},
        {"the same name with other content for the same reader",
         [&] {
             WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                               {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(2000), "1.3.0")});
         },
         failed + path + "\nchanged after it was chosen."},
        {"the same name with other versions at the same size",
         [&] {
             const auto size = std::filesystem::file_size(path);
             WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                               {fwtest::ImageItem(NLDM_CTRL_FPGA, fwpattern, "1.1.1"),
                                fwtest::ImageItem(NLDM_CTRL_ACC, fwpattern, "1.2.1")});
             ASSERT_EQ(std::filesystem::file_size(path), size);
         },
         failed + path + "\nchanged after it was chosen."},
        {"a file for another reader type",
         [&] {
             WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_SFD29,
                               {fwtest::ImageItem(NLDM_CTRL_RFC, fwpattern, "1.2.0")});
         },
         failed + "The firmware file is not specified for the detected Reader (VX ARL.W620-2)"},
        {"a bootloader file under the name",
         [&] {
             WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                               {fwtest::ImageItem(NLDM_CTRL_BL, fwpattern, "1.2.0")});
         },
         failed + path + "\nchanged after it was chosen."},
        // A file that cannot be opened is said with its own cause.
        {"the file gone", [&] { std::filesystem::remove(path); },
         failed + kFileNotSupportedText + "\ncannot open " + path + ": No such file or directory"},
        {"a pipe at its name",
         [&] {
             std::filesystem::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         },
         failed + kFileNotSupportedText + "\ncannot open " + path + ": it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                          {fwtest::ImageItem(NLDM_CTRL_FPGA, fwpattern, "1.1.0"),
                           fwtest::ImageItem(NLDM_CTRL_ACC, fwpattern, "1.2.0")});
        Then([&] {
            ShowFilePage();
            nlui::UserClickRow(*frame->selFilePage, IDC_FWUPD_FILE_LIST, 0);
            ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
            ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
            c.change();
            const std::size_t boxes = BoxTexts().size();
            ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
            ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_PROCESSUPD);
            const bool taken = c.refusal.empty();
            EXPECT_EQ(Page().Item(IDC_FWUPD_START_UPDATE).IsWindowEnabled(), taken);
            EXPECT_EQ(frame->processUpdPage->pageReady, taken);
            if (taken) {
                EXPECT_EQ(BoxTexts().size(), boxes);
                EXPECT_TRUE(UserClick(*frame, IDC_FWUPD_BACK));
                EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
            } else {
                ASSERT_EQ(BoxTexts().size(), boxes + 1);
                EXPECT_EQ(BoxTexts().back(), c.refusal);
                EXPECT_EQ(backend.Boxes().back().icon, nlui::BoxIcon::Error);
                // Back leads to the file page, whose scan lists the folder anew.
                EXPECT_TRUE(UserClick(*frame, IDC_FWUPD_BACK));
                EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SELFILE);
            }
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        EXPECT_TRUE(sim->ReceivedImages().empty());
    }
}

// A refused file is said on the page too, where it stays once its box is
// closed. The refusal belongs to that file alone: the file chosen again
// after it and taken leads Back to its Summary, with nothing of the refusal
// left on the page.
TEST_F(UpdatePage, ARefusalStaysOnThePageAndIsForgottenWhenTheNextFileIsTaken) {
    const std::string path = folder + "/two.vexa.fw.xml";
    const std::string refusal =
        "The opening of the firmware file failed:\n\n" + path + "\nchanged after it was chosen.";
    Then([&] {
        ShowFilePage();
        nlui::UserClickRow(*frame->selFilePage, IDC_FWUPD_FILE_LIST, 0);
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                          {fwtest::ImageItem(NLDM_CTRL_ACC, fwpattern, "1.3.0")});
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_PROCESSUPD);
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{refusal});
        EXPECT_EQ(Page().Item(IDC_FWUPD_OUTPUT).GetWindowText(), refusal + "\n");
        EXPECT_FALSE(Page().Item(IDC_FWUPD_START_UPDATE).IsWindowEnabled());

        int scans = frame->selFilePage->ScansCompleted();
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_BACK));
        ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SELFILE);
        WaitForScan(scans);
        nlui::UserClickRow(*frame->selFilePage, IDC_FWUPD_FILE_LIST, 0);
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_PROCESSUPD);
        EXPECT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Page().Item(IDC_FWUPD_START_UPDATE).IsWindowEnabled());
        EXPECT_EQ(Page().Item(IDC_FWUPD_OUTPUT).GetWindowText(), "");
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_BACK));
        EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_TRUE(sim->ReceivedImages().empty());
}

TEST_F(UpdatePage, ActivationTellsAboutTheFileAndTheReader) {
    Then([&] {
        // A file that cannot be opened.
        module->firmwareFile = folder + "/gone.vexa.fw.xml";
        Button(IDC_FWUPD_NEXT).EnableWindow(true);
        frame->processUpdPage->OnActivatePage();
        EXPECT_EQ(BoxTexts().back().rfind("The opening of the firmware file failed:\n\n", 0), 0u) << BoxTexts().back();
        EXPECT_EQ(backend.Boxes().back().icon, nlui::BoxIcon::Error);
        EXPECT_FALSE(Page().Item(IDC_FWUPD_START_UPDATE).IsWindowEnabled());
        EXPECT_TRUE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
        EXPECT_FALSE(frame->processUpdPage->pageReady);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

TEST_F(UpdatePage, HandheldH40WithAnRfcUpdateIsToldAboutThePowerOnButton) {
    reader.DisConnect();
    Detach();
    Attach(nlsim::DefaultConfig(NLDM_RT_ARL_H40), nlsim::PortKind::Tcp);
    ASSERT_EQ(reader.ConnectTCP(kHost, kTcpPort), 0);
    ASSERT_NE(reader.ReadReaderInfo(1), nullptr);
    module->readerInfo = reader.GetReaderInfoRecord();
    WriteFirmwareFile(folder, "h40.vexa.fw.xml", NLDM_RT_ARL_H40,
                      {fwtest::ImageItem(NLDM_CTRL_RFC, fwpattern, "2.0.0")});
    // The note comes when the frame's buttons are those of the update page.
    std::string nextAtNote, cancelAtNote;
    backend.boxResponder = [&](const nlui::BoxRequest&) {
        nextAtNote = Button(IDC_FWUPD_NEXT).GetWindowText();
        cancelAtNote = Button(IDC_FWUPD_CANCEL).GetWindowText();
        return nlos::BoxAnswer::Ok;
    };
    Then([&] {
        ShowFilePage();
        nlui::UserClickRow(*frame->selFilePage, IDC_FWUPD_FILE_LIST, 0);
        UserClick(*frame, IDC_FWUPD_NEXT);
        ASSERT_EQ(frame->selectedFileName, "h40.vexa.fw.xml");
        UserClick(*frame, IDC_FWUPD_NEXT);
        ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_PROCESSUPD);
        EXPECT_EQ(nextAtNote, "&Next Reader");
        EXPECT_EQ(cancelAtNote, "&Cancel");
        const std::string name = reader.GetReaderName();
        EXPECT_EQ(BoxTexts().back(), "For your Information:\n\nThe Handheld-Reader " + name +
                                         " needs\na special action to finish the update process:\n\n"
                                         "When all data packets have been transfered to the Reader\n"
                                         "you have to press the Power-On button at the Reader\n"
                                         "and hold it until the internal Update has started.\n\n"
                                         "After the internal Update is finished you have to press\n"
                                         "the Power-On button at the Reader again.");
        EXPECT_EQ(backend.Boxes().back().icon, nlui::BoxIcon::Information);
        EXPECT_TRUE(Page().Item(IDC_FWUPD_START_UPDATE).IsWindowEnabled());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

TEST_F(UpdatePage, OutputWindowAppendsScrollsAndClears) {
    nlui::Dialog window(nlui::DialogTemplate{1,
                                             "output",
                                             200,
                                             100,
                                             false,
                                             {{IDC_FWUPD_OUTPUT,
                                               nlui::ControlKind::RichEdit,
                                               "",
                                               {0, 0, 200, 100},
                                               nlui::kStyleMultiline | nlui::kStyleReadOnly | nlui::kStyleVScroll}}});
    ASSERT_TRUE(window.Create(nullptr));
    NLDM_FwUpdRichEditCtrl output;
    output.Attach(window.GetDlgItem(IDC_FWUPD_OUTPUT));
    nlui::Control& control = window.Item(IDC_FWUPD_OUTPUT);
    const auto text = [](const char* t) { return reinterpret_cast<nlui::WPARAM>(t); };

    for (int i = 0; i < 10; ++i) output.SendMessage(WM_FWUPD_APPEND_TEXT, text("line\n"), 1);
    EXPECT_EQ(control.FirstVisibleLine(), 0);  // lParam 1: no scrolling
    output.SendMessage(WM_FWUPD_APPEND_TEXT, text("first\nsecond\n"), 0);
    EXPECT_EQ(control.FirstVisibleLine(), 3);  // two line feeds, three lines
    EXPECT_EQ(control.GetWindowText().substr(50), "first\nsecond\n");
    output.SendMessage(WM_FWUPD_APPEND_TEXT_ALT, 0, 0);  // null: nothing
    EXPECT_EQ(control.GetTextLength(), 63);

    output.SendMessage(WM_FWUPD_CLEAR_TEXT, 0, -1);
    EXPECT_EQ(control.GetWindowText(), "");
    EXPECT_TRUE(control.IsReadOnly());
    output.SendMessage(WM_FWUPD_APPEND_TEXT, text("again\n"), 0);
    EXPECT_EQ(control.GetWindowText(), "again\n");

    std::istringstream source("from a file\n");
    output.SendMessage(WM_FWUPD_STREAM_IN_OBJECT, reinterpret_cast<nlui::WPARAM>(&source), 0);
    EXPECT_EQ(control.GetWindowText(), "again\nfrom a file\n");
    window.DestroyWindow();
}

}  // namespace
