// Every text of the wizard fits the control that shows it, measured with the
// FLTK renderer's own fonts on a real (virtual) X display: the frame with
// each text its buttons take, every page, the option and login dialogs, the
// wait box and the update procedures' information windows; and the report
// lists' columns hold their longest values (the Detect list every name and
// family of the bundled master database).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_reader_names.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "datamodel/masterdb/nlrd_master_database.h"
#include "fwupdate/procedures/nldm_flash_info_windows.h"
#include "platform/ui/fltk/fltk_display.h"
#include "platform/ui/fltk/fltk_text_fit.h"
#include "platform/ui/ui_user_dialogs.h"

using namespace nlui;

namespace {

// Where the information record keeps the reader type (low and high byte).
constexpr int kReaderTypeLow = 4;
constexpr int kReaderTypeHigh = 14;

class ControlTextFits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FltkOpenDisplay()) << "no X display: run this test under xvfb-run"; }
};

// The template with the control's text replaced (a text the page sets).
DialogTemplate WithText(DialogTemplate t, int id, const std::string& text) {
    for (ControlTemplate& c : t.controls)
        if (c.id == id) c.text = text;
    return t;
}

void ExpectFits(const DialogTemplate& t, const std::string& what) {
    for (const std::string& fault : FltkDialogMisfits(t)) ADD_FAILURE() << what << ": " << fault;
}

TEST_F(ControlTextFits, EveryDialogAndPage) {
    const std::vector<std::pair<std::string, DialogTemplate>> dialogs = {
        {"frame", MainDialogTemplate()},
        {"frame after a run",
         WithText(WithText(MainDialogTemplate(), IDC_FWUPD_NEXT, "Next Reader"), IDC_FWUPD_CANCEL, "Finish")},
        {"welcome", WelcomePageTemplate()},
        {"detect", DetectPageTemplate()},
        {"file", SelFilePageTemplate()},
        {"summary", SummaryPageTemplate()},
        {"summary as filled", WithText(WithText(SummaryPageTemplate(), IDC_FWUPD_SUMMARY_HEAD,
                                                "The Assistant has collected the following informations:"),
                                       IDC_FWUPD_SUMMARY_HINT, "Please press the 'Next' button.")},
        {"update", ProcessUpdPageTemplate()},
        {"log options", LogOptionsTemplate()},
        {"serial options", SerialOptionsTemplate()},
        {"login", ReaderAuthentTemplate()},
        {"wait box", WaitBoxTemplate()},
    };
    for (const auto& [name, t] : dialogs) ExpectFits(t, name);

    // The longest controller name beside an update's checkbox.
    for (int i = 0; i < 4; ++i)
        ExpectFits(WithText(ProcessUpdPageTemplate(), IDC_FWUPD_UPDATE_NAME1 + i, "RFC/FPGA"), "update names");
}

TEST_F(ControlTextFits, InformationWindowsOfTheUpdate) {
    for (const FlashInfoWindow* info :
         {&kInfoScanButton, &kInfoPowerOnStart, &kInfoPowerOnFinish, &kInfoInternalUpdate})
        ExpectFits(InfoWindowTemplate(info->caption, info->text), info->text);
}

// Whether each column of a list holds its values; the last one takes the
// rest of the list's width.
void ExpectColumnsHold(const DialogTemplate& page, int listId, const std::vector<FwUpdListColumn>& columns,
                       const std::vector<std::vector<std::string>>& values) {
    int listWidth = 0;
    for (const ControlTemplate& c : page.controls)
        if (c.id == listId) listWidth = DluToPixelsX(c.rect.w);
    std::vector<int> others;
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) others.push_back(columns[i].width);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int room = i + 1 < columns.size() ? columns[i].width : FltkLastColumnRoom(listWidth, others);
        for (const std::string& value : values[i])
            EXPECT_TRUE(FltkCellFits(value, room))
                << value << " needs " << FltkTextWidth(value, kFltkListFontSize) + kFltkCellMargin << " px, has "
                << room;
    }
}

// The names and families the Detect page lists for the reader types of the
// bundled master database.
void AddDatabaseNames(std::vector<std::string>& names, std::vector<std::string>& families) {
    NLRD_MasterDatabaseKeys keys;
    std::string why;
    ASSERT_EQ(ReadMasterDatabaseKeys(keys, &why), 0) << why;
    NLRD_XmlParser_ReaderMasterDatabase database;
    const std::string path = std::string(NLDM_SAMPLES_DIR) + "/" + NLRD_MASTER_DATABASE_FILE_NAME;
    ASSERT_EQ(database.SerializeIn(path.c_str(), "", "", reinterpret_cast<const unsigned char*>(keys.key.data()),
                                   static_cast<int>(keys.key.size())),
              0)
        << path;
    ASSERT_FALSE(database.ReaderEntries().empty());
    for (const auto& [type, entry] : database.ReaderEntries()) {
        NLDM_ReaderInfoRecord info;
        info.Clear();
        info.data[NLDM_FindReaderInfoSection(NLDM_RDINFO_RFC_FIRMWARE)->validFlag] = 1;
        info.data[kReaderTypeLow] = static_cast<unsigned char>(type & 0xFF);
        info.data[kReaderTypeHigh] = static_cast<unsigned char>(type >> 8);
        ASSERT_EQ(info.GetReaderType(), static_cast<unsigned>(type));
        const FwUpdReaderNames shown = IdentifyReaderType(database, info);
        names.push_back(shown.name);
        families.push_back(shown.family);
    }
}

TEST_F(ControlTextFits, ListColumnsHoldTheirLongestValues) {
    // The names of the readers the database lacks, and every name and family
    // of the database.
    std::vector<std::string> names = {"Reader", "Unknown Reader", "VX DXA26.19-X", "VX ARL.W620-2"};
    std::vector<std::string> families = {"Reader-Family", "VEXA UHF Function Unit", "VEXA Handheld readers",
                                         "VEXA stoneline"};
    AddDatabaseNames(names, families);
    ExpectColumnsHold(DetectPageTemplate(), IDC_FWUPD_READER_LIST,
                      {kReaderListColumns.begin(), kReaderListColumns.end()},
                      {
                          names,
                          families,
                          {"Device-ID", "4294967295"},
                          {"FW-Version", "RFC:2.10.3; ACC:2.10.3", "255.255.255"},
                      });
    ExpectColumnsHold(SelFilePageTemplate(), IDC_FWUPD_FILE_LIST, {kFileListColumns.begin(), kFileListColumns.end()},
                      {
                          {"Firmware-Files", "demo_acc_vx_arl_w620_2.vexa.fw.xml"},
                          {"Date", "2026-12-14", "0000-00-00"},
                          {"Time", "23:59:59", "00:00:00"},
                      });
}

// A value longer than its column shows its start and "...", within the
// column; one that fits shows whole.
TEST_F(ControlTextFits, ACutCellEndsWithAnEllipsis) {
    const int room = FltkLastColumnRoom(DluToPixelsX(405), {166, 182, 86});
    const std::string longest = "RFC:255.255.255; ACC:255.255.255";
    ASSERT_FALSE(FltkCellFits(longest, room));
    // As much of the start as fits before the "...".
    const std::string shown = FltkCellText(longest, room);
    ASSERT_GT(shown.size(), 3u);
    const std::string start = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(shown.substr(start.size()), "...");
    EXPECT_EQ(longest.rfind(start, 0), 0u) << shown;
    EXPECT_TRUE(FltkCellFits(shown, room)) << shown;
    std::size_t more = start.size() + 1;
    while (more < longest.size() && longest[more - 1] == ' ') ++more;
    EXPECT_FALSE(FltkCellFits(longest.substr(0, more) + "...", room)) << shown;
    EXPECT_EQ(FltkCellText("255.255.255", room), "255.255.255");
    // Spaces before the cut go, and a column too narrow for one character
    // still shows that something is cut.
    EXPECT_EQ(FltkCellText("VEXA Runa Smart", FltkTextWidth("VEXA ...", kFltkListFontSize) + kFltkCellMargin),
              "VEXA...");
    EXPECT_EQ(FltkCellText("VX ARL.W620-1", kFltkCellMargin), "...");
}

}  // namespace
