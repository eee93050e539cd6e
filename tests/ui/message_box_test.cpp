// What every message box and information window shows: the caption (the
// program's name when the call names none), the text with its line ends and
// without control characters, and the windows as they are at that moment
// (one that went before the box is gone from the screen first).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/display_text.h"
#include "platform/ui/ui_context.h"
#include "ui_support.h"

namespace {

TEST(MessageBox, DisplayTextShowsLineEndsAndNoControlCharacters) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"The update cannot   \r\nbe done.   \r\n\nPlease connect",
         "The update cannot   \nbe done.   \n\nPlease connect"},
        {"old\rmac", "old\nmac"},
        {"a\tb", "a\tb"},
        {"bell\a nul\x01 del\x7f end\n", "bell nul del end\n"},
        {"Grüße", "Grüße"},
    };
    for (const auto& c : cases) EXPECT_EQ(nlui::DisplayText(c.text), c.shown) << c.text;
}

TEST(MessageBox, CaptionIsTheProgramsNameUnlessTheCallNamesOne) {
    uitest::Headless h;
    h.ui.SetProgramName("NOLT Firmware Update Tool");
    h.ui.MessageBox("No Reader detected", "", nlos::BoxButtons::Ok, nlui::BoxIcon::Error);
    h.ui.MessageBox("Restart?", "Info", nlos::BoxButtons::YesNo, nlui::BoxIcon::Question);
    const auto boxes = h.backend.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "NOLT Firmware Update Tool");
    EXPECT_EQ(boxes[0].icon, nlui::BoxIcon::Error);
    EXPECT_EQ(boxes[1].caption, "Info");
    EXPECT_EQ(boxes[1].buttons, nlos::BoxButtons::YesNo);
    EXPECT_EQ(boxes[1].icon, nlui::BoxIcon::Question);
}

// A box about a state that ended before the box's turn (another thread
// asked for it) is not shown; one whose state holds is.
TEST(MessageBox, ABoxWhoseStateEndedBeforeItsTurnIsNotShown) {
    uitest::Headless h;
    EXPECT_EQ(
        h.ui.MessageBox("Running.", "", nlos::BoxButtons::YesNo, nlui::BoxIcon::Information, [] { return false; }),
        nlos::BoxAnswer::No);
    EXPECT_TRUE(h.backend.Boxes().empty());
    h.ui.MessageBox("Running.", "", nlos::BoxButtons::Ok, nlui::BoxIcon::Information, [] { return true; });
    EXPECT_EQ(h.backend.Boxes().size(), 1u);
}

// A backend that records which windows were on screen when each box came.
class ScreenBackend final : public nlui::Backend {
public:
    bool Idle(nlui::UiContext&, std::uint64_t) override { return false; }
    void Render(nlui::UiContext& ui) override { shown = ui.TopLevelWindows().size(); }
    nlos::BoxAnswer MessageBox(const nlui::BoxRequest&) override {
        shownAtBox.push_back(shown);
        return nlos::BoxAnswer::Ok;
    }
    bool BrowseForFolder(const std::string&, const std::string&, std::string&) override { return false; }
    bool OpenWithViewer(const std::string&) override { return false; }

    std::size_t shown = 0;
    std::vector<std::size_t> shownAtBox;
};

TEST(MessageBox, AWindowThatWentBeforeTheBoxIsOffTheScreen) {
    ScreenBackend backend;
    nlui::UiContext ui(backend);
    {
        nlui::Dialog wait(nlui::DialogTemplate{137, "Please wait...", 150, 46, false, {}});
        ASSERT_TRUE(wait.Create(nullptr));
        wait.ShowWindow(true);
        backend.Render(ui);
        ASSERT_EQ(backend.shown, 1u);
        wait.DestroyWindow();
    }
    ui.MessageBox("The opening of the firmware file failed", "", nlos::BoxButtons::Ok, nlui::BoxIcon::Error);
    ASSERT_EQ(backend.shownAtBox.size(), 1u);
    EXPECT_EQ(backend.shownAtBox[0], 0u);
}

}  // namespace
