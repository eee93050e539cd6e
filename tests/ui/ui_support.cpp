/*
 * Builds the sample dialog the UI tests share. SampleTemplate lays out one control of each kind
 * plus OK and Cancel. The SampleDialog constructor registers handlers that append "id:code" to
 * notices for button clicks, edit changes and focus loss, combo selection changes and list
 * notifications. DoDataExchange binds the check box, the radio group, both edits and the combo to
 * the public fields, limiting the text's length and the number's range.
 */
#include "ui_support.h"

namespace uitest {

using namespace nlui;

DialogTemplate SampleTemplate() {
    DialogTemplate t{500, "Sample", 300, 200, false, {}};
    // Only kRadio1 carries kStyleGroup, so the three radios form one group that DDX_Radio reads as
    // an index counted from kRadio1.
    t.controls = {
        {kButton, ControlKind::PushButton, "Go", {5, 5, 50, 14}, kStyleNone},
        {kCheck, ControlKind::CheckBox, "Check", {5, 25, 50, 10}, kStyleNone},
        {kRadio1, ControlKind::Radio, "One", {5, 40, 50, 10}, kStyleGroup},
        {kRadio2, ControlKind::Radio, "Two", {5, 50, 50, 10}, kStyleNone},
        {kRadio3, ControlKind::Radio, "Three", {5, 60, 50, 10}, kStyleNone},
        {kEdit, ControlKind::Edit, "", {60, 5, 80, 12}, kStyleNone},
        {kNumber, ControlKind::Edit, "", {60, 20, 40, 12}, kStyleNumber},
        {kCombo, ControlKind::ComboList, "", {60, 35, 60, 60}, kStyleNone},
        {kList, ControlKind::ListView, "", {150, 5, 140, 60}, kStyleNone},
        {kProgress, ControlKind::Progress, "", {150, 70, 140, 8}, kStyleNone},
        {kIp, ControlKind::IpAddress, "", {150, 82, 80, 12}, kStyleNone},
        {kRich, ControlKind::RichEdit, "", {150, 100, 140, 60}, kStyleMultiline | kStyleReadOnly},
        {kPicture, ControlKind::Picture, "7", {5, 100, 40, 40}, kStyleNone},
        {kFrame, ControlKind::Frame, "", {60, 100, 80, 60}, kStyleNone},
        {kLabel, ControlKind::Label, "Label", {5, 170, 80, 10}, kStyleNone},
        {IDOK, ControlKind::PushButton, "OK", {190, 180, 50, 14}, kStyleDefault},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {245, 180, 50, 14}, kStyleNone},
    };
    return t;
}

SampleDialog::SampleDialog() : Dialog(SampleTemplate()) {
    // A click on kCheck, for example, appends "11:" followed by BN_CLICKED's value.
    auto record = [this](int id, int code) { notices.push_back(std::to_string(id) + ":" + std::to_string(code)); };
    for (int id : {int(kButton), int(kCheck), int(kRadio1), int(kRadio2), int(kRadio3), IDOK})
        OnCommand(id, BN_CLICKED, [=, this] {
            record(id, BN_CLICKED);
            if (id == IDOK) OnOK();
        });
    for (int id : {int(kEdit), int(kNumber)}) {
        OnCommand(id, EN_CHANGE, [=, this] { record(id, EN_CHANGE); });
        OnCommand(id, EN_KILLFOCUS, [=, this] { record(id, EN_KILLFOCUS); });
    }
    OnCommand(kCombo, CBN_SELCHANGE, [=, this] { record(kCombo, CBN_SELCHANGE); });
    // code is copied into each handler, so each of the three list notifications records its own
    // code.
    for (int code : {NM_CLICK, NM_RCLICK, LVN_ITEMCHANGED}) OnNotify(kList, code, [=, this] { record(kList, code); });
}

// Each DDV check follows the DDX of the same field, so it sees the value just exchanged: text at
// most 8 characters, number from 1 to 200. comboIndex starts at -1.
void SampleDialog::DoDataExchange(DataExchange& dx) {
    DDX_Check(dx, kCheck, check);
    DDX_Radio(dx, kRadio1, radio);
    DDX_Text(dx, kEdit, text);
    DDV_MaxChars(dx, text, 8);
    DDX_Text(dx, kNumber, number);
    DDV_MinMaxByte(dx, number, 1, 200);
    DDX_CBIndex(dx, kCombo, comboIndex);
}

}  // namespace uitest
