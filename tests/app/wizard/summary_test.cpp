// The Summary page: the update lines for a reader's information and a
// file's controllers (a table of the cases with their exact texts), the
// refusals, and the whole summary as the page shows it.
#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_dlg_selfile.h"
#include "app/wizard/nldm_fwupd_dlg_summary.h"
#include "app/wizard/nldm_fwupd_summary_lines.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/ui/user_input.h"
#include "tests/app/wizard/wizard_support.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

// A reader information record of type with the given sections valid and
// the RFC version at bytes 0-2 (2.1.0), ACC at 20-22 (1.4.2).
NLDM_ReaderInfoRecord Info(unsigned type, std::initializer_list<unsigned char> modes) {
    // Each listed section is marked valid through its validFlag offset. The versions are written
    // whatever sections are listed, and byte 4 carries the reader type passed in.
    NLDM_ReaderInfoRecord info;
    info.Clear();
    for (unsigned char mode : modes) info.data[NLDM_FindReaderInfoSection(mode)->validFlag] = 1;
    info.data[0] = 2;
    info.data[1] = 1;
    info.data[4] = static_cast<unsigned char>(type);
    info.data[20] = 1;
    info.data[21] = 4;
    info.data[22] = 2;
    return info;
}

// A negative bank means none was given. Only a bank of 0 or more sets bankNumberGiven, which turns
// the summary line into one that names the bank and leaves out the reader's current version, as in
// the RFC bank 2 case.
NLDM_FwUpdItem Item(int code, const std::string& version, int bank = -1) {
    NLDM_FwUpdItem item;
    item.controllerCode = static_cast<std::uint32_t>(code);
    item.firmwareVersion = version;
    if (bank >= 0) {
        item.bankNumberGiven = true;
        item.bankNumber = static_cast<std::uint32_t>(bank);
    }
    return item;
}

FwUpdSummary Summarize(const std::vector<NLDM_FwUpdItem>& controllers, const NLDM_ReaderInfoRecord& info) {
    // codes keeps the controllers in their given order, repeats included, and items holds a heap
    // copy of each item keyed by its code; these are the two inputs SummarizeUpdates takes along
    // with the reader record.
    std::vector<int> codes;
    NLDM_FwUpdItemMap items;
    for (const NLDM_FwUpdItem& item : controllers) {
        codes.push_back(static_cast<int>(item.controllerCode));
        items.emplace(static_cast<int>(item.controllerCode), std::make_unique<NLDM_FwUpdItem>(item));
    }
    return SummarizeUpdates(codes, items, info);
}

constexpr std::initializer_list<unsigned char> kRfcAcc = {NLDM_RDINFO_RFC_FIRMWARE, NLDM_RDINFO_ACC_FIRMWARE};

// A W620-2 with devices on its bus, each a type and an address: two people
// counters (type 1), an LED controller (3) and a UHF people counter (4),
// at addresses that are type values too.
NLDM_ReaderInfoRecord WithPeripherals() {
    // Byte 344 holds the device count (4), and the pairs follow from byte 345, type then address,
    // filling bytes 345 to 352. Counting by type gives two devices of type 1 and one each of types
    // 3 and 4, which the expected lines show as 2, 1 and 1.
    NLDM_ReaderInfoRecord info = Info(43, {NLDM_RDINFO_RFC_FIRMWARE, NLDM_RDINFO_PERIPHERAL_DEVICES});
    constexpr int kCountAt = 344, kListAt = 345;
    const unsigned char devices[][2] = {{1, 3}, {3, 1}, {1, 4}, {4, 1}};
    info.data[kCountAt] = static_cast<unsigned char>(std::size(devices));
    for (std::size_t i = 0; i < std::size(devices); ++i) {
        info.data[kListAt + 2 * i] = devices[i][0];
        info.data[kListAt + 2 * i + 1] = devices[i][1];
    }
    return info;
}

// Each case gives the exact summary text, the update names in order, and whether the run may go
// on. updateCount is checked against the number of names, so an update with no line of its own
// (SCR) still counts and takes an empty name, while the multi-bank refusal for BL yields no update
// at all.
TEST(SummaryLines, CasesWithTheirExactTexts) {
    struct Case {
        const char* what;
        NLDM_ReaderInfoRecord info;
        std::vector<NLDM_FwUpdItem> controllers;
        std::string text;
        std::vector<std::string> names;  // 1 to count
        bool possible;
    } cases[] = {
        {"one RFC part: no prefix",
         Info(43, kRfcAcc),
         {Item(NLDM_CTRL_RFC, "2.3.0")},
         "Firmware Update of RFC from version 2.1.0 to version 2.3.0\n",
         {"RFC"},
         true},
        {"ACC and RFC: numbered",
         Info(43, kRfcAcc),
         {Item(NLDM_CTRL_ACC, "1.5.0"), Item(NLDM_CTRL_RFC, "2.3.0")},
         "Update 1: Firmware Update of ACC from version 1.4.2 to version 1.5.0\n"
         "Update 2: Firmware Update of RFC from version 2.1.0 to version 2.3.0\n",
         {"ACC", "RFC"},
         true},
        {"RFC bank 2",
         Info(43, kRfcAcc),
         {Item(NLDM_CTRL_RFC, "2.3.0", 2)},
         "Firmware Update of RFC (Bank 2) to version 2.3.0\n",
         {"RFC"},
         true},
        {"no FPGA information",
         Info(43, kRfcAcc),
         {Item(NLDM_CTRL_FPGA, "1.0.0")},
         "Error: Update FPGA-Firmware not possible!\n",
         {""},
         false},
        {"type 11 with another major number",
         Info(NLDM_RT_ARL_K10, kRfcAcc),
         {Item(NLDM_CTRL_RFC, "3.0.0")},
         "Firmware Update of RFC from version 2.1.0 to version 3.0.0 not possible!\n",
         {"RFC"},
         false},
        {"two ACC parts in turn",
         Info(43, kRfcAcc),
         {Item(NLDM_CTRL_ACC, "1.5.0"), Item(NLDM_CTRL_ACC, "1.6.0")},
         "Update 1: Firmware Update of ACC from version 1.4.2 to version 1.5.0\n"
         "Update 2: Firmware Update of ACC from version 1.4.2 to version 1.6.0\n",
         {"ACC", "ACC"},
         true},
        {"a repeated BL",
         Info(43, {NLDM_RDINFO_RFC_FIRMWARE, NLDM_RDINFO_BOOTLOADER}),
         {Item(NLDM_CTRL_BL, "1.2.0"), Item(NLDM_CTRL_BL, "1.3.0")},
         "Error: Update Firmware for multiple banks not possible!\n",
         {},
         false},
        {"SCR has no line",
         Info(43, kRfcAcc),
         {Item(NLDM_CTRL_RFC, "2.3.0"), Item(NLDM_CTRL_SCR, "1.0.0")},
         "Update 1: Firmware Update of RFC from version 2.1.0 to version 2.3.0\nUpdate 2: \n",
         {"RFC", ""},
         true},
        {"peripherals of mixed kinds: each counted by its type",
         WithPeripherals(),
         {Item(NLDM_CTRL_GPC, "1.1.0"), Item(NLDM_CTRL_LEDC, "1.2.0"), Item(NLDM_CTRL_UPC, "1.3.0")},
         "Update 1: Firmware Update of 2 Gate People Counter Controller to version 1.1.0\n"
         "Update 2: Firmware Update of 1 Gate LED-Controller to version 1.2.0\n"
         "Update 3: Firmware Update of 1 UHF People Counter Controller to version 1.3.0\n",
         {"GPC", "LEDC", "UPC"},
         true},
        {"FPGA of a W930 is RFC/FPGA",
         Info(NLDM_RT_ARL_W930, kRfcAcc),
         {Item(NLDM_CTRL_FPGA, "4.0.0")},
         "Firmware Update of RFC/FPGA from version 2.1.0 to version 4.0.0\n",
         {"RFC/FPGA"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FwUpdSummary summary = Summarize(c.controllers, c.info);
        EXPECT_EQ(summary.text, c.text);
        EXPECT_EQ(summary.updateCount, static_cast<int>(c.names.size()));
        // Updates are numbered from 1 and the names are indexed the same way, so entry 0 is left
        // out of the comparison.
        EXPECT_EQ(std::vector<std::string>(summary.names.begin() + 1, summary.names.end()), c.names);
        EXPECT_EQ(summary.possible, c.possible);
    }
}

TEST(SummaryLines, MoreUpdatesThanTheUpdatePageShowsAreRefused) {
    std::vector<NLDM_FwUpdItem> controllers;
    // These are six QDS.C2 banks, each code's low byte serving as its subtype; the first and last
    // appear in the text as Bank 1 and Bank 33, which is 0x21 in decimal.
    for (const int bank : {0x60001, 0x60002, 0x60003, 0x60011, 0x60020, 0x60021}) {
        NLDM_FwUpdItem item = Item(bank, "1.0.0");
        item.controllerSubType = static_cast<std::uint32_t>(bank & 0xFF);
        controllers.push_back(item);
    }
    const FwUpdSummary summary = Summarize(controllers, Info(43, kRfcAcc));
    // All six updates are counted and each still gets its line. The refusal is added after the
    // last line and marks the summary as not possible, since the limit is four.
    EXPECT_EQ(summary.updateCount, 6);
    EXPECT_FALSE(summary.possible);
    // rfind from position 0 can match only at the start, so this line checks the text's prefix;
    // the substr below checks its suffix.
    EXPECT_EQ(summary.text.rfind("Update 1: Firmware Update of QDS.C2 (Bank 1) to version 1.0.0\n", 0), 0u);
    const std::string refusal =
        "Update 6: Firmware Update of QDS.C2 (Bank 33) to version 1.0.0\n"
        "Error: Update of more than 4 controllers in one run not possible!\n";
    EXPECT_EQ(summary.text.substr(summary.text.size() - refusal.size()), refusal);
}

class SummaryPage : public WizardTest {};

TEST_F(SummaryPage, ShowsWhatWasCollectedAndWhatTheFileUpdates) {
    ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
    // The simulated reader's information record is read and copied into the module, so the summary
    // compares the file's versions 1.1.0 and 1.2.0 with the reader's 1.0.0.
    ASSERT_NE(reader.ReadReaderInfo(1), nullptr);
    module->readerInfo = reader.GetReaderInfoRecord();
    const std::string folder = workDir.path() + "/fw";
    WriteFirmwareFile(folder, "two.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                      {fwtest::ImageItem(NLDM_CTRL_FPGA, fwtest::PatternBytes(32), "1.1.0"),
                       fwtest::ImageItem(NLDM_CTRL_RFC, fwtest::PatternBytes(32), "1.2.0")});
    Then([&] {
        g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_TCP;
        g_wizardOptions.tcpAddress = "127.0.0.1";
        g_wizardOptions.tcpPort = 10001;
        frame->readerName = "VX ARL.W620-2";
        frame->selectedFolder = folder;
        frame->selectedFileName = "two.vexa.fw.xml";
        // Options and frame fields are set directly and the page is activated by hand, so the
        // summary is built from them without walking through the earlier pages.
        frame->summaryPage->OnActivatePage();
        nlui::Dialog& page = *frame->summaryPage;
        EXPECT_EQ(page.Item(IDC_FWUPD_SUMMARY_TEXT).GetWindowText(),
                  "\nReader:\t\tVX ARL.W620-2\nDevice-ID:\t10597059\ndetected at Port:\tTCP/IP with host address "
                  "127.0.0.1 and host port 10001\nselected Path:\t" +
                      folder +
                      "\nselected File:\ttwo.vexa.fw.xml\n\nThe following Updates will be performed:\n"
                      "Update 1: Firmware Update of FPGA from version 1.0.0 to version 1.1.0\n"
                      "Update 2: Firmware Update of RFC from version 1.0.0 to version 1.2.0\n");
        EXPECT_EQ(page.Item(IDC_FWUPD_SUMMARY_HEAD).GetWindowText(),
                  "The Assistant has collected the following informations:");
        EXPECT_EQ(page.Item(IDC_FWUPD_SUMMARY_HINT).GetWindowText(), "Please press the 'Next' button.");
        EXPECT_TRUE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
        // Activation also gives the module the update count and the full file path (folder, slash,
        // name), and gives the frame the controller names, indexed from 1.
        EXPECT_EQ(module->updateCount, 2);
        EXPECT_EQ(module->firmwareFile, folder + "/two.vexa.fw.xml");
        EXPECT_EQ(frame->controllerNames[1], "FPGA");
        EXPECT_EQ(frame->controllerNames[2], "RFC");

        // A file that is gone: the error, Next off.
        frame->selectedFileName = "gone.vexa.fw.xml";
        frame->summaryPage->OnActivatePage();
        const std::string text = page.Item(IDC_FWUPD_SUMMARY_TEXT).GetWindowText();
        // 37 is the length of the two newlines plus "Error in loading the selected File!" (2 +
        // 35), so the text must end with exactly that error.
        EXPECT_EQ(text.substr(text.size() - 37), "\n\nError in loading the selected File!");
        EXPECT_FALSE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
        EXPECT_FALSE(frame->summaryPage->pageReady);
        // keepConnection is set before Cancel because this flag decides whether the reader stays
        // connected once the wizard ends.
        g_wizardOptions.keepConnection = 1;
        nlui::UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

// A Summary whose Next is off (here the reader tells no ACC version) says
// nothing of Next, and Return there neither goes on nor ends the wizard:
// the page opens on the summary, whether Next was clicked (its focus does
// not fall to Cancel) or Return pressed it from the file list (the focus
// does not stay on a frame button).
TEST_F(SummaryPage, WhereNextIsOffNeitherItsHintNorReturnLeadsOn) {
    ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
    module->options.keepConnection = 1;
    const std::string folder = workDir.path() + "/fw";
    WriteFirmwareFile(folder, "acc.vexa.fw.xml", NLDM_RT_ARL_W620_2,
                      {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(32), "1.1.0")});
    // The settings' [LastPath] names the folder holding the only firmware file, and row 0 of the
    // file list then selects that file.
    WriteSettings("[LastPath]\r\nPath=" + folder + "\r\n");
    // Both ways of leaving the file page run the same checks, each on a fresh wizard run.
    for (const bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "Return in the file list" : "Next clicked");
        Then([&] {
            ShowFilePage();
            nlui::UserClickRow(*frame->selFilePage, IDC_FWUPD_FILE_LIST, 0);
            ASSERT_TRUE(byReturn ? nlui::UserEnter(*frame) : nlui::UserClick(*frame, IDC_FWUPD_NEXT));
            ASSERT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
            nlui::Dialog& page = *frame->summaryPage;
            const std::string text = page.Item(IDC_FWUPD_SUMMARY_TEXT).GetWindowText();
            EXPECT_NE(text.find("Error: Update ACC-Firmware not possible!\n"), std::string::npos) << text;
            EXPECT_FALSE(Button(IDC_FWUPD_NEXT).IsWindowEnabled());
            EXPECT_EQ(page.Item(IDC_FWUPD_SUMMARY_HINT).GetWindowText(), "");
            // Focus goes to the summary text rather than to Cancel or a frame button, so
            // ReturnButton finds no button and Return is refused: UserEnter returns false and the
            // page stays.
            EXPECT_EQ(frame->GetFocus(), &page.Item(IDC_FWUPD_SUMMARY_TEXT));
            EXPECT_EQ(frame->ReturnButton(), nullptr);
            EXPECT_FALSE(nlui::UserEnter(*frame));
            EXPECT_FALSE(frame->Ended());
            EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_SUMMARY);
            nlui::UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        // Neither pass raised a message box.
        EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
    }
}

}  // namespace
