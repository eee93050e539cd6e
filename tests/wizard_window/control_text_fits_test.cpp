// Every text of the wizard fits the control that shows it, measured with the
// FLTK renderer's own fonts on a real (virtual) X display: the frame with
// each text its buttons take, every page, the option and login dialogs, the
// wait box and the update procedures' information windows; and the report
// lists' columns hold their longest values.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "fwupdate/procedures/nldm_flash_info_windows.h"
#include "platform/ui/fltk/fltk_text_fit.h"
#include "platform/ui/ui_user_dialogs.h"

using namespace nlui;

namespace {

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

TEST_F(ControlTextFits, ListColumnsHoldTheirLongestValues) {
    ExpectColumnsHold(DetectPageTemplate(), IDC_FWUPD_READER_LIST,
                      {kReaderListColumns.begin(), kReaderListColumns.end()},
                      {
                          {"Reader", "Unknown Reader", "VX DXA26.19-X", "VX ARL.W620-2"},
                          {"Reader-Family", "VEXA UHF Function Unit", "VEXA Handheld readers", "VEXA stoneline"},
                          {"Device-ID", "4294967295"},
                          {"FW-Version", "RFC:255.255.255; ACC:255.255.255", "255.255.255"},
                      });
    ExpectColumnsHold(SelFilePageTemplate(), IDC_FWUPD_FILE_LIST, {kFileListColumns.begin(), kFileListColumns.end()},
                      {
                          {"Firmware-Files", "demo_acc_vx_arl_w620_2.vexa.fw.xml"},
                          {"Date", "2026-12-14", "0000-00-00"},
                          {"Time", "23:59:59", "00:00:00"},
                      });
}

}  // namespace
