// The file page and its scan against a folder of firmware files: only the
// files that fit the reader are listed, with their date and time; the
// expert's show-all mode and right-click check; a path change restarts the
// scan; Back from the Summary page chooses the row again; Next during a
// long scan stops it before the Summary page reads the file.
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_dlg_detect.h"
#include "app/wizard/nldm_fwupd_dlg_selfile.h"
#include "app/wizard/nldm_fwupd_dlg_summary.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/ui/user_input.h"
#include "tests/app/wizard/wizard_support.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

using nlui::UserClick;

constexpr std::uint32_t kExpertFlag = 0x10000;

std::vector<NLDM_FwUpdItem> AccUpdate(const std::string& version = "01.02.03") {
    return {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64), version)};
}

std::string LocalTime(const std::string& path, const char* format) {
    const auto written = std::filesystem::last_write_time(path);
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::vector<std::string> Names(nlui::Control& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.GetItemCount(); ++row) names.push_back(list.GetItemText(row, 0));
    return names;
}

// The names of the files opened in a folder from now on, as the kernel
// reports them: shows how far a scan read.
class OpenedFiles {
public:
    explicit OpenedFiles(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), IN_OPEN), 0);
    }
    ~OpenedFiles() { close(fd_); }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    std::set<std::string> Names() {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && !(event->mask & IN_ISDIR)) names_.insert(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names_;
    }

private:
    int fd_;
    std::set<std::string> names_;
};

class FilePage : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        ConnectSimulatedReader(W620WithAccVersion());
        folder = workDir.path() + "/firmware";
        good = WriteFirmwareFile(folder, "good.vexa.fw.xml", NLDM_RT_ARL_W620_2, AccUpdate());
        WriteFirmwareFile(folder, "other.vexa.fw.xml", NLDM_RT_ARL_W930, AccUpdate());
        // A file whose metadata no longer matches its checksum.
        const std::string bad = WriteFirmwareFile(folder, "badsum.vexa.fw.xml", NLDM_RT_ARL_W620_2, AccUpdate());
        std::string text = fwtest::ReadFileBytes(bad);
        fwtest::ReplaceFirst(text, "01.02.03", "01.02.04");
        std::ofstream(bad, std::ios::binary) << text;
        WriteFirmwareFile(folder, "good.xml", NLDM_RT_ARL_W620_2, AccUpdate());
        WriteSettings("[LastPath]\r\nPath=" + folder + "\r\n");
        module->options.keepConnection = 1;
    }
    nlui::Control& List() { return frame->selFilePage->Item(IDC_FWUPD_FILE_LIST); }
    bool NextEnabled() { return Button(IDC_FWUPD_NEXT).IsWindowEnabled(); }

    std::string folder;
    std::string good;
};

TEST_F(FilePage, ListsOnlyTheFilesThatFitTheReader) {
    Then([&] {
        ShowFilePage();
        nlui::Dialog& page = *frame->selFilePage;
        EXPECT_EQ(page.Item(IDC_FWUPD_PATH).GetWindowText(), folder);
        EXPECT_FALSE(page.Item(IDC_FWUPD_SHOW_ALL).IsWindowVisible());
        ASSERT_EQ(Names(List()), std::vector<std::string>{"good.vexa.fw.xml"});
        EXPECT_EQ(List().GetItemText(0, 1), LocalTime(good, "%Y-%m-%d"));
        EXPECT_EQ(List().GetItemText(0, 2), LocalTime(good, "%X"));
        EXPECT_FALSE(NextEnabled());

        nlui::UserClickRow(page, IDC_FWUPD_FILE_LIST, 0);
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(frame->selectedFileName, "good.vexa.fw.xml");
        EXPECT_EQ(frame->selectedFolder, folder);
        EXPECT_EQ(g_wizardOptions.lastFirmwareFolder, folder);

        // Back from the Summary page: the same row is chosen after the scan.
        UserClick(*frame, IDC_FWUPD_NEXT);
        EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
        const int scans = frame->selFilePage->ScansCompleted();
        UserClick(*frame, IDC_FWUPD_BACK);
        WaitForScan(scans);
        EXPECT_EQ(List().GetFirstSelected(), 0);
        EXPECT_TRUE(NextEnabled());

        // Another folder: a new scan of it; Return in the field settles on
        // it as the next start's folder.
        const std::string other = workDir.path() + "/other";
        WriteFirmwareFile(other, "second.vexa.fw.xml", NLDM_RT_ARL_W620_2, AccUpdate());
        const int before = frame->selFilePage->ScansCompleted();
        nlui::UserType(page, IDC_FWUPD_PATH, other);
        EXPECT_FALSE(NextEnabled());
        WaitForScan(before);
        EXPECT_EQ(Names(List()), std::vector<std::string>{"second.vexa.fw.xml"});
        EXPECT_EQ(List().GetFirstSelected(), -1);
        nlui::UserEnter(*frame);
        EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SELFILE);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_NE(FileText("NOLTFirmwareUpdateTool.ini").find("Path=" + workDir.path() + "/other"), std::string::npos);
    EXPECT_TRUE(BoxTexts().empty());
}

// The file chosen is chosen again by its folder and name alone: where the
// scan lists it, in its row or another, never another file in its row; a
// Detect of another reader starts with no file chosen.
TEST_F(FilePage, OnlyTheChosenFileIsChosenAgain) {
    // A second reader of the same type, behind the address Detect is given.
    AddReader(WithDeviceId(W620WithAccVersion(), 0x202), nlsim::PortKind::Tcp);
    const auto add = [&](const std::string& in, const std::string& name) {
        WriteFirmwareFile(in, name, NLDM_RT_ARL_W620_2, AccUpdate());
    };
    const struct {
        std::string name;
        std::vector<std::string> files;
        std::string chosen;
        // What happens while the Summary page is shown.
        std::function<void(const std::string& in)> change;
        bool detect;           // Back to the Detect page, which detects the second reader
        std::string expected;  // chosen again ("": none)
    } cases[] = {
        {"same_row", {"a.vexa.fw.xml", "b.vexa.fw.xml"}, "b.vexa.fw.xml", nullptr, false, "b.vexa.fw.xml"},
        {"other_row",
         {"b.vexa.fw.xml", "c.vexa.fw.xml"},
         "b.vexa.fw.xml",
         [&](const std::string& in) { add(in, "a.vexa.fw.xml"); },
         false,
         "b.vexa.fw.xml"},
        {"gone",
         {"a.vexa.fw.xml", "b.vexa.fw.xml"},
         "a.vexa.fw.xml",
         [](const std::string& in) { std::filesystem::remove(in + "/a.vexa.fw.xml"); },
         false,
         ""},
        {"another_reader", {"a.vexa.fw.xml", "b.vexa.fw.xml"}, "b.vexa.fw.xml", nullptr, true, ""},
    };
    Then([&] {
        ShowFilePage();
        nlui::Dialog& page = *frame->selFilePage;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string in = workDir.path() + "/" + c.name;
            for (const std::string& file : c.files) add(in, file);
            int before = frame->selFilePage->ScansCompleted();
            ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_PATH, in));
            WaitForScan(before);
            const std::vector<std::string> listed = Names(List());
            ASSERT_EQ(listed, c.files);
            // Another folder: a file of the chosen one's name in it is not
            // the chosen file, and no row is chosen before a click.
            EXPECT_EQ(List().GetFirstSelected(), -1);
            EXPECT_FALSE(NextEnabled());
            const auto row = std::find(listed.begin(), listed.end(), c.chosen) - listed.begin();
            nlui::UserClickRow(page, IDC_FWUPD_FILE_LIST, static_cast<int>(row));
            UserClick(*frame, IDC_FWUPD_NEXT);
            ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
            if (c.change) c.change(in);
            before = frame->selFilePage->ScansCompleted();
            UserClick(*frame, IDC_FWUPD_BACK);
            if (c.detect) {
                UserClick(*frame, IDC_FWUPD_BACK);
                Settle(400);  // the page's own search of the connected reader
                nlui::Dialog& detect = *frame->detectPage;
                ASSERT_TRUE(nlui::UserSetAddress(detect, IDC_FWUPD_IP_ADDRESS, {127, 0, 0, 1}));
                ASSERT_TRUE(nlui::UserType(detect, IDC_FWUPD_TCP_PORT, std::to_string(kTcpPort)));
                UserClick(detect, IDC_FWUPD_DETECT);
                ASSERT_EQ(reader.GetReaderInfoRecord().GetDeviceID(), 0x202u) << "the second reader was not detected";
                UserClick(*frame, IDC_FWUPD_NEXT);
            }
            WaitForScan(before);
            const int selected = List().GetFirstSelected();
            EXPECT_EQ(selected < 0 ? std::string() : List().GetItemText(selected, 0), c.expected);
            EXPECT_EQ(NextEnabled(), !c.expected.empty());
        }
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

TEST_F(FilePage, ShowAllListsEveryReadableFileAndARightClickChecksOne) {
    Then([&] {
        ShowFilePage();
        nlui::Dialog& page = *frame->selFilePage;
        ASSERT_TRUE(page.Item(IDC_FWUPD_SHOW_ALL).IsWindowVisible());
        const int before = frame->selFilePage->ScansCompleted();
        UserClick(page, IDC_FWUPD_SHOW_ALL);
        WaitForScan(before);
        EXPECT_EQ(Names(List()),
                  (std::vector<std::string>{"badsum.vexa.fw.xml", "good.vexa.fw.xml", "other.vexa.fw.xml"}));

        nlui::UserRightClickRow(page, IDC_FWUPD_FILE_LIST, 1);  // fits: nothing to say
        EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
        nlui::UserRightClickRow(page, IDC_FWUPD_FILE_LIST, 2);
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], module->LastMessage());
        EXPECT_FALSE(BoxTexts()[0].empty());
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(frame->selectedFileName, "other.vexa.fw.xml");
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(kExpertFlag), 0);
}

TEST_F(FilePage, NextDuringALongScanStopsItBeforeTheSummaryReadsTheFile) {
    // Files for another reader type, so the requirement checks run too, and
    // the fitting one last. Each fitting file waits until the page takes it,
    // so while the test does not serve the page the scan cannot run ahead:
    // it is still far from its end when Next stops it.
    for (int i = 0; i < 200; ++i) {
        std::ostringstream name;
        name << "bulk" << std::setw(3) << std::setfill('0') << i << ".vexa.fw.xml";
        WriteFirmwareFile(folder, name.str(), i % 2 ? NLDM_RT_ARL_W930 : NLDM_RT_ARL_W620_2, AccUpdate("02.00.00"));
    }
    Then([&] {
        UserClick(*frame, IDC_FWUPD_NEXT);
        Settle(60000, [&] { return frame->Item(IDC_FWUPD_NEXT).IsWindowEnabled(); });
        UserClick(*frame, IDC_FWUPD_NEXT);
        nlui::Dialog& page = *frame->selFilePage;
        Settle(60000, [&] { return List().GetItemCount() >= 3; });
        ASSERT_TRUE(frame->selFilePage->ScanRunning());

        // A new path while the scan runs: the old scan's files stop coming.
        const std::string other = workDir.path() + "/other";
        WriteFirmwareFile(other, "second.vexa.fw.xml", NLDM_RT_ARL_W620_2, AccUpdate());
        int before = frame->selFilePage->ScansCompleted();
        nlui::UserType(page, IDC_FWUPD_PATH, other);
        WaitForScan(before);
        EXPECT_EQ(Names(List()), std::vector<std::string>{"second.vexa.fw.xml"});

        nlui::UserType(page, IDC_FWUPD_PATH, folder);
        Settle(60000, [&] { return List().GetItemCount() >= 3; });
        ASSERT_TRUE(frame->selFilePage->ScanRunning());
        nlui::UserClickRow(page, IDC_FWUPD_FILE_LIST, 0);
        OpenedFiles opened(folder);
        ASSERT_TRUE(UserClick(*frame, IDC_FWUPD_NEXT));
        EXPECT_FALSE(frame->selFilePage->ScanRunning());
        // The scan ended early: besides the chosen file, which the Summary
        // page reads, at most the two it may have been reading while the
        // watch began were opened, not the rest of the 200.
        std::set<std::string> others = opened.Names();
        others.erase("bulk000.vexa.fw.xml");
        EXPECT_LE(others.size(), 2u) << testing::PrintToString(others);
        EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
        const std::string summary = frame->summaryPage->summaryText;
        EXPECT_NE(summary.find("\nselected File:\tbulk000.vexa.fw.xml"), std::string::npos) << summary;
        EXPECT_NE(summary.find("Firmware Update of ACC from version 1.0.0 to version 02.00.00"), std::string::npos)
            << summary;
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

// The folder chooser's answer with "." and ".." parts, a trailing "/", or
// relative to the folder shown: the page field, the Summary and the settings
// file name the clean absolute folder.
TEST_F(FilePage, SelectPathTakesTheCleanFolder) {
    const std::string other = workDir.path() + "/other";
    WriteFirmwareFile(other, "second.vexa.fw.xml", NLDM_RT_ARL_W620_2, AccUpdate());
    const struct {
        std::string answer, folder;
    } cases[] = {
        {folder + "/.././other/", other},
        {"../firmware", folder},
    };
    Then([&] {
        ShowFilePage();
        nlui::Dialog& page = *frame->selFilePage;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.answer);
            backend.folderAnswer = c.answer;
            const int before = frame->selFilePage->ScansCompleted();
            UserClick(page, IDC_FWUPD_SELECT_PATH);
            WaitForScan(before);
            EXPECT_EQ(page.Item(IDC_FWUPD_PATH).GetWindowText(), c.folder);
            EXPECT_NE(FileText("NOLTFirmwareUpdateTool.ini").find("Path=" + c.folder + "\r\n"), std::string::npos);
            nlui::UserClickRow(page, IDC_FWUPD_FILE_LIST, 0);
            UserClick(*frame, IDC_FWUPD_NEXT);
            ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
            const std::string summary = frame->summaryPage->Item(IDC_FWUPD_SUMMARY_TEXT).GetWindowText();
            EXPECT_NE(summary.find("\nselected Path:\t" + c.folder + "\n"), std::string::npos) << summary;
            UserClick(*frame, IDC_FWUPD_BACK);
        }
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// A path typed into the page's own field is taken as its clean absolute
// folder (a relative one lies in the working folder, "~" is the home
// folder): the list, the settings file and the Summary name it, and the
// field shows it once the user leaves it. A folder that does not exist is
// said over the list.
TEST_F(FilePage, TypedPathIsTakenAsItsCleanFolder) {
    const std::string fw2 = workDir.path() + "/fw2";
    WriteFirmwareFile(fw2, "second.vexa.fw.xml", NLDM_RT_ARL_W620_2, AccUpdate());
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    setenv("HOME", workDir.path().c_str(), 1);
    // The settings keep the last folder that exists for the next start:
    // Next saves it, Return on a folder that does not exist saves nothing.
    const struct {
        std::string typed, folder, listed;  // listed "": the folder does not exist
        std::string saved;
    } cases[] = {
        {"firmware/../fw2/.", fw2, "second.vexa.fw.xml", fw2},
        {"nowhere/..//firmware", folder, "good.vexa.fw.xml", folder},
        {"~/fw2/", fw2, "second.vexa.fw.xml", fw2},
        {"nowhere", workDir.path() + "/nowhere", "", fw2},
        {"", "", "", fw2},
    };
    Then([&] {
        ShowFilePage();
        nlui::Dialog& page = *frame->selFilePage;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            int before = frame->selFilePage->ScansCompleted();
            ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_PATH, c.typed));
            WaitForScan(before);
            const auto savedIs = [&](const std::string& saved) {
                EXPECT_NE(FileText("NOLTFirmwareUpdateTool.ini").find("Path=" + saved + "\r\n"), std::string::npos);
            };
            const nlui::Control& missing = page.Item(IDC_FWUPD_FOLDER_MISSING);
            EXPECT_EQ(missing.IsWindowVisible(), c.listed.empty() && !c.folder.empty());
            if (c.listed.empty()) {
                if (!c.folder.empty()) {
                    EXPECT_EQ(missing.GetWindowText(), "The folder " + c.folder + " does not exist.");
                }
                EXPECT_EQ(List().GetItemCount(), 0);
                nlui::UserEnter(*frame);
                savedIs(c.saved);
                continue;
            }
            ASSERT_EQ(Names(List()), std::vector<std::string>{c.listed});
            nlui::UserClickRow(page, IDC_FWUPD_FILE_LIST, 0);
            EXPECT_EQ(page.Item(IDC_FWUPD_PATH).GetWindowText(), c.folder);
            EXPECT_TRUE(NextEnabled());
            UserClick(*frame, IDC_FWUPD_NEXT);
            ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
            savedIs(c.saved);
            const std::string summary = frame->summaryPage->Item(IDC_FWUPD_SUMMARY_TEXT).GetWindowText();
            EXPECT_NE(summary.find("\nselected Path:\t" + c.folder + "\n"), std::string::npos) << summary;
            before = frame->selFilePage->ScansCompleted();
            UserClick(*frame, IDC_FWUPD_BACK);
            WaitForScan(before);
        }
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// A path typed key by key lists each folder it passes, but the next start
// opens where the user settled (Return in the field, the chooser, Next),
// never on a folder passed on the way, nor on one that does not exist.
TEST_F(FilePage, TheNextStartsFolderIsTheOneTheUserSettledOn) {
    const std::string runB = workDir.path() + "/runB";
    std::filesystem::create_directories(runB + "/z");
    const std::string typed = runB + "/zz";
    const auto saved = [this] {
        const std::string text = FileText("NOLTFirmwareUpdateTool.ini");
        const std::size_t at = text.find("Path=");
        return at == std::string::npos ? std::string() : text.substr(at + 5, text.find("\r\n", at) - at - 5);
    };
    Then([&] {
        ShowFilePage();
        nlui::Dialog& page = *frame->selFilePage;
        for (std::size_t length = 1; length <= typed.size(); ++length)
            ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_PATH, typed.substr(0, length)));
        EXPECT_EQ(saved(), folder);
        EXPECT_EQ(g_wizardOptions.lastFirmwareFolder, folder);
        nlui::UserEnter(*frame);
        EXPECT_EQ(saved(), folder);
        ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_PATH, runB));
        nlui::UserEnter(*frame);
        EXPECT_EQ(saved(), runB);
        EXPECT_EQ(g_wizardOptions.lastFirmwareFolder, runB);
        // Passed through on the way back, and left with Cancel.
        ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_PATH, runB + "/z"));
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_EQ(saved(), runB);
}

}  // namespace
