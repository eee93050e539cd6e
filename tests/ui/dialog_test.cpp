// Dialogs of the window layer, headless: notices as pages rely on them,
// data exchange with validation, and the modal loop.
#include <gtest/gtest.h>

#include "platform/ui/user_input.h"
#include "ui_support.h"

namespace {

using namespace nlui;
using namespace uitest;

std::string N(int id, int code) { return std::to_string(id) + ":" + std::to_string(code); }

class DialogTest : public ::testing::Test {
protected:
    Headless h;
    SampleDialog dlg;
};

TEST_F(DialogTest, NoticesOfChangesMadeInCode) {
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.notices.clear();

    // An edit's text set in code notifies only when it differs.
    dlg.Item(kEdit).SetWindowText("abc");
    dlg.Item(kEdit).SetWindowText("abc");
    // Checks and drop-down selections set in code notify nothing.
    dlg.Item(kCheck).SetCheck(1);
    dlg.Item(kCombo).AddString("x");
    dlg.Item(kCombo).SetCurSel(0);
    // A report-list selection set in code notifies; the same state again
    // does not.
    Control& list = dlg.Item(kList);
    list.InsertColumn(0, "A", 50);
    list.InsertItem(0, "row");
    list.SetItemState(0, true, true);
    list.SetItemState(0, true, true);
    EXPECT_EQ(dlg.notices, (std::vector<std::string>{N(kEdit, EN_CHANGE), N(kList, LVN_ITEMCHANGED)}));
    EXPECT_EQ(list.GetFirstSelected(), 0);
}

TEST_F(DialogTest, WhatAUserDoes) {
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.notices.clear();

    // Typing changes the text; clicking a button afterwards takes the focus
    // from the edit first.
    EXPECT_TRUE(UserType(dlg, kEdit, "key"));
    EXPECT_TRUE(UserClick(dlg, kButton));
    // A radio click checks it alone in its group; a checkbox click toggles.
    EXPECT_TRUE(UserClick(dlg, kRadio2));
    EXPECT_TRUE(UserClick(dlg, kCheck));
    // A number edit takes digits only.
    EXPECT_TRUE(UserType(dlg, kNumber, "1a2"));
    dlg.Item(kCombo).AddString("x");
    dlg.Item(kCombo).AddString("y");
    EXPECT_TRUE(UserSelectItem(dlg, kCombo, 1));
    Control& list = dlg.Item(kList);
    list.InsertItem(0, "r0");
    list.InsertItem(1, "r1");
    list.SetItemState(0, true, true);
    dlg.notices.clear();
    // A click on another row: the old row loses its state, the new one gets
    // it, then the click.
    EXPECT_TRUE(UserClickRow(dlg, kList, 1));
    EXPECT_TRUE(UserRightClickRow(dlg, kList, 1));
    // A column dragged wider at its header says nothing to the page.
    list.InsertColumn(0, "A", 50);
    EXPECT_TRUE(UserResizeColumn(dlg, kList, 0, 80));
    EXPECT_FALSE(UserResizeColumn(dlg, kList, 1, 80));
    EXPECT_EQ(list.Columns()[0].width, 80);

    EXPECT_EQ(dlg.notices, (std::vector<std::string>{N(kList, LVN_ITEMCHANGED), N(kList, LVN_ITEMCHANGED),
                                                     N(kList, NM_CLICK), N(kList, NM_RCLICK)}));
    EXPECT_EQ(dlg.Item(kNumber).GetWindowText(), "12");
    EXPECT_EQ(dlg.Item(kRadio1).GetCheck() + dlg.Item(kRadio2).GetCheck() * 2 + dlg.Item(kRadio3).GetCheck() * 4, 2);
    EXPECT_EQ(dlg.Item(kCheck).GetCheck(), 1);
    EXPECT_EQ(dlg.Item(kCombo).GetCurSel(), 1);
    EXPECT_EQ(list.GetFirstSelected(), 1);
}

TEST_F(DialogTest, KillFocusComesBeforeTheClickAndDisabledControlsTakeNothing) {
    ASSERT_TRUE(dlg.Create(nullptr));
    EXPECT_TRUE(UserType(dlg, kEdit, "k"));
    dlg.notices.clear();
    EXPECT_TRUE(UserClick(dlg, kButton));
    EXPECT_EQ(dlg.notices, (std::vector<std::string>{N(kEdit, EN_KILLFOCUS), N(kButton, BN_CLICKED)}));

    // Enter clicks the default button without moving the focus.
    EXPECT_TRUE(UserType(dlg, kEdit, "kk"));
    dlg.notices.clear();
    dlg.Item(IDOK).EnableWindow(false);
    EXPECT_FALSE(UserEnter(dlg));
    dlg.Item(kButton).ShowWindow(false);
    EXPECT_FALSE(UserClick(dlg, kButton));
    EXPECT_TRUE(dlg.notices.empty());
}

TEST_F(DialogTest, ModalLoopEndsWithOkOrCancel) {
    struct Case {
        const char* what;
        std::function<void(SampleDialog&)> act;
        int result;
    } cases[] = {
        {"OK button", [](SampleDialog& d) { UserClick(d, IDOK); }, IDOK},
        {"Enter", [](SampleDialog& d) { UserEnter(d); }, IDOK},
        {"Cancel button", [](SampleDialog& d) { UserClick(d, IDCANCEL); }, IDCANCEL},
        {"Escape", [](SampleDialog& d) { UserEscape(d); }, IDCANCEL},
        {"close box", [](SampleDialog& d) { UserClose(d); }, IDCANCEL},
        // Escape while Cancel is disabled does nothing; the Cancel button
        // enabled again ends the loop.
        {"Escape while Cancel is disabled",
         [](SampleDialog& d) {
             d.Item(IDCANCEL).EnableWindow(false);
             UserEscape(d);
             EXPECT_FALSE(d.Ended());
             d.Item(IDCANCEL).EnableWindow(true);
             UserEscape(d);
         },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SampleDialog d;
        d.text = "field";
        h.backend.Then([&] {
            EXPECT_EQ(d.Item(kEdit).GetWindowText(), "field") << c.what;  // loaded by OnInitDialog
            UserType(d, kNumber, "7");
            c.act(d);
        });
        EXPECT_EQ(d.DoModal(), c.result) << c.what;
        EXPECT_FALSE(d.HasWindow());
        EXPECT_EQ(d.number, c.result == IDOK ? 7 : 0) << c.what;
    }
    EXPECT_FALSE(h.ui.Stuck());
}

TEST_F(DialogTest, ValidationFailureAsksTheBoxAndKeepsTheDialogOpen) {
    h.backend.Then([&] {
        UserType(dlg, kNumber, "201");
        UserClick(dlg, IDOK);
        EXPECT_FALSE(dlg.Ended());
        // The failed control has the focus and its text is selected.
        EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kNumber));
        EXPECT_EQ(dlg.Item(kNumber).SelEnd(), 3);
        UserType(dlg, kNumber, "");
        UserClick(dlg, IDOK);
        UserType(dlg, kNumber, "200");
        UserClick(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.number, 200);
    const auto boxes = h.backend.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Please enter an integer between 1 and 200.");
    EXPECT_EQ(boxes[1].text, "Please enter an integer.");
}

TEST_F(DialogTest, DataExchangeBothWays) {
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.Item(kCombo).AddString("a");
    dlg.Item(kCombo).AddString("b");
    dlg.text = "0123456789";
    dlg.radio = 2;
    dlg.check = 1;
    dlg.number = 5;
    dlg.comboIndex = 1;
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.Item(kRadio3).GetCheck(), 1);
    EXPECT_EQ(dlg.Item(kNumber).GetWindowText(), "5");
    // The limit of DDV_MaxChars cuts what the edit takes.
    EXPECT_EQ(dlg.Item(kEdit).GetWindowText(), "01234567");
    UserClick(dlg, kRadio1);
    UserSelectItem(dlg, kCombo, 0);
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.radio, 0);
    EXPECT_EQ(dlg.comboIndex, 0);
    EXPECT_EQ(dlg.text, "01234567");
}

TEST_F(DialogTest, ChildPagesGoWithTheirParent) {
    SampleDialog page;
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(page.Create(&dlg));
    EXPECT_EQ(&page.TopLevel(), &dlg);
    bool destroyed = false;
    page.OnDestroy([&] { destroyed = true; });
    // Focus lives in the top-level window, across pages.
    UserType(page, kEdit, "x");
    EXPECT_EQ(dlg.GetFocus(), &page.Item(kEdit));
    const WindowId id = page.GetSafeHwnd();
    dlg.DestroyWindow();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(page.HasWindow());
    EXPECT_EQ(h.ui.Find(id), nullptr);
}

TEST_F(DialogTest, FocusMovesOnFromAControlThatCanTakeNoInput) {
    SampleDialog page;
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(page.Create(&dlg));
    ASSERT_TRUE(UserClick(dlg, kButton));
    dlg.Item(kButton).EnableWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kCheck));
    dlg.Item(kCheck).ShowWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kRadio1));
    // The default button disabled under the focus: the cancel button after
    // it is passed over, so that Return never closes the window for it.
    ASSERT_TRUE(UserFocus(dlg, IDOK));
    dlg.Item(IDOK).EnableWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &page.Item(kButton));
    dlg.Item(IDOK).EnableWindow(true);
    // From the window's last control on to its page's first.
    ASSERT_TRUE(UserFocus(dlg, IDCANCEL));
    dlg.Item(IDCANCEL).EnableWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &page.Item(kButton));
    // A page that goes takes no focus with it.
    page.ShowWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kRadio1));
    // A control that goes without the focus moves nothing.
    dlg.Item(kEdit).EnableWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kRadio1));
}

// Tab stops where input is taken: a read-only edit field is passed over
// (a click gives it nothing either), of a radio group only the checked
// radio counts, and the group's focus follows its check; a read-only text
// window still takes the focus.
TEST_F(DialogTest, FocusStopsWhereTabStops) {
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.Item(kEdit).SetReadOnly(true);
    EXPECT_FALSE(UserFocus(dlg, kEdit));
    EXPECT_TRUE(UserFocus(dlg, kRich));
    ASSERT_TRUE(UserClick(dlg, kRadio3));
    dlg.Item(kRadio3).EnableWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kNumber));

    ASSERT_TRUE(UserClick(dlg, kRadio2));
    ASSERT_TRUE(UserFocus(dlg, kCheck));
    dlg.Item(kCheck).EnableWindow(false);
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kRadio2));
    // The check set in code takes the group's focus along.
    dlg.radio = 0;
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(kRadio1));
}

// A page opens on its first control that takes input; a page without one
// (a read-only field and text window only) on the button Return clicks,
// and without that on its text window.
TEST_F(DialogTest, APageOpensOnItsFirstInput) {
    SampleDialog page;
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(page.Create(&dlg));
    ASSERT_TRUE(UserFocus(dlg, IDCANCEL));
    page.Item(kButton).EnableWindow(false);
    page.FocusFirstInput();
    EXPECT_EQ(dlg.GetFocus(), &page.Item(kCheck));

    page.ShowWindow(false);
    Dialog readOnly(DialogTemplate{501,
                                   "",
                                   100,
                                   100,
                                   true,
                                   {{kLabel, ControlKind::Label, "Count", {5, 5, 40, 10}, kStyleNone},
                                    {kNumber, ControlKind::Edit, "", {50, 5, 40, 12}, kStyleNumber | kStyleReadOnly},
                                    {kRich, ControlKind::RichEdit, "", {5, 20, 90, 60}, kStyleReadOnly}}});
    ASSERT_TRUE(readOnly.Create(&dlg));
    readOnly.ShowWindow(true);
    readOnly.FocusFirstInput();
    EXPECT_EQ(dlg.GetFocus(), &dlg.Item(IDOK));
    // No button for Return either: its text window, not the frame's button
    // that had the focus.
    ASSERT_TRUE(UserFocus(dlg, kButton));
    dlg.Item(IDOK).EnableWindow(false);
    readOnly.FocusFirstInput();
    EXPECT_EQ(dlg.GetFocus(), &readOnly.Item(kRich));
}

TEST_F(DialogTest, ReturnClicksTheDefaultButtonOfTheVisiblePage) {
    SampleDialog page;
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(page.Create(&dlg));
    EXPECT_EQ(dlg.ReturnButton(), &page.Item(IDOK));
    ASSERT_TRUE(UserType(dlg, kEdit, "x"));
    page.notices.clear();
    EXPECT_TRUE(UserEnter(dlg));
    EXPECT_EQ(page.notices, std::vector<std::string>{N(IDOK, BN_CLICKED)});
    EXPECT_TRUE(dlg.notices.empty() || dlg.notices.back() != N(IDOK, BN_CLICKED));
    // The page's default button disabled: Return presses no button at all.
    page.Item(IDOK).EnableWindow(false);
    EXPECT_EQ(dlg.ReturnButton(), nullptr);
    page.ShowWindow(false);
    EXPECT_EQ(dlg.ReturnButton(), &dlg.Item(IDOK));
    EXPECT_TRUE(UserEnter(dlg));
    EXPECT_EQ(dlg.notices.back(), N(IDOK, BN_CLICKED));
}

// Return in an edit field tells the field first, then clicks the button
// Return clicks as the field's owner left it.
TEST_F(DialogTest, ReturnInAnEditFieldTellsTheFieldBeforeAnyButton) {
    SampleDialog page;
    // Valid fields: OK takes them without a word.
    dlg.number = page.number = 7;
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(page.Create(&dlg));
    std::vector<std::size_t> clicksWhenTold;
    bool offWhenTold = false;
    dlg.OnCommand(kEdit, EN_RETURN, [&] {
        clicksWhenTold.push_back(page.notices.size());
        if (offWhenTold) page.Item(IDOK).EnableWindow(false);
    });
    ASSERT_TRUE(UserType(dlg, kEdit, "x"));
    page.notices.clear();
    EXPECT_TRUE(UserEnter(dlg));
    EXPECT_EQ(clicksWhenTold, std::vector<std::size_t>{0});
    EXPECT_EQ(page.notices, std::vector<std::string>{N(IDOK, BN_CLICKED)});
    // The field turned the button off: nothing is clicked.
    offWhenTold = true;
    page.notices.clear();
    EXPECT_FALSE(UserEnter(dlg));
    EXPECT_EQ(clicksWhenTold.size(), 2u);
    EXPECT_TRUE(page.notices.empty());
    // Return on a button tells no field.
    ASSERT_TRUE(UserFocus(dlg, kButton));
    UserEnter(dlg);
    EXPECT_EQ(clicksWhenTold.size(), 2u);
}

// Return clicks the push button that holds the focus (of the frame or of
// the page), without moving the focus; the default button while the focus
// is on another control.
TEST_F(DialogTest, ReturnClicksTheFocusedPushButton) {
    SampleDialog page;
    // Valid fields: OK takes them without a word.
    dlg.number = page.number = 7;
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(page.Create(&dlg));
    const struct {
        SampleDialog* owner;
        int focus;
        SampleDialog* clicked;
        int button;
    } cases[] = {
        {&page, kButton, &page, kButton},
        {&dlg, kButton, &dlg, kButton},
        {&dlg, IDOK, &dlg, IDOK},
        {&dlg, kCheck, &page, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        ASSERT_TRUE(UserFocus(*c.owner, c.focus));
        EXPECT_EQ(dlg.ReturnButton(), &c.clicked->Item(c.button));
        dlg.notices.clear();
        page.notices.clear();
        EXPECT_TRUE(UserEnter(dlg));
        EXPECT_EQ(c.clicked->notices, std::vector<std::string>{N(c.button, BN_CLICKED)});
        EXPECT_EQ(dlg.GetFocus(), &c.owner->Item(c.focus));
    }
}

TEST_F(DialogTest, ArrowsMoveTheCheckWithinARadioGroup) {
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(UserClick(dlg, kRadio1));
    dlg.Item(kRadio3).EnableWindow(false);
    struct Step {
        int step;
        int checked;
    } steps[] = {{1, kRadio2}, {1, kRadio1}, {-1, kRadio2}, {-1, kRadio1}};
    int at = kRadio1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        ASSERT_TRUE(UserStepRadio(dlg, at, s.step));
        at = s.checked;
        for (int id : {int(kRadio1), int(kRadio2), int(kRadio3)}) EXPECT_EQ(dlg.Item(id).GetCheck(), id == at ? 1 : 0);
        EXPECT_EQ(dlg.GetFocus(), &dlg.Item(at));
        EXPECT_EQ(dlg.notices.back(), N(at, BN_CLICKED));
    }
    EXPECT_FALSE(UserStepRadio(dlg, kButton, 1));
}

}  // namespace
