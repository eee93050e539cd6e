#include "platform/ui/ui_user_dialogs.h"

#include <algorithm>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/ui_context.h"

namespace nlui {

namespace {

// Size of an information window in dialog units: at least the size of the
// update procedures' own ("Info Message", 120 x 60), larger for a longer
// text; per character (room for the widest common letters of the dialog
// font) and per line of text.
constexpr int kInfoMinWidth = 120;
constexpr int kInfoMinHeight = 60;
constexpr int kInfoCharWidth = 5;
constexpr int kInfoLineHeight = 11;
constexpr int kInfoMargin = 8;

// An information window: it has no button, and the close box does nothing
// (the update takes it away when its wait ends).
class InfoDialog final : public Dialog {
public:
    using Dialog::Dialog;
    void OnCloseRequest() override {}
};

class UiInfoWindow final : public nlos::InfoWindow {
public:
    UiInfoWindow(UiContext& ui, std::unique_ptr<InfoDialog> dialog) : ui_(ui), dialog_(std::move(dialog)) {}
    ~UiInfoWindow() override {
        // The window goes on the UI thread. A context that closed first has
        // taken its windows with it; the object is then left alone, as
        // another thread may not touch what the UI thread owned.
        if (UiContext::Current() == &ui_ && ui_.Invoke([this] { dialog_.reset(); })) return;
        static_cast<void>(dialog_.release());
    }

private:
    UiContext& ui_;
    std::unique_ptr<InfoDialog> dialog_;
};

}  // namespace

DialogTemplate InfoWindowTemplate(const std::string& caption, const std::string& text) {
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    const int width = std::max(kInfoMinWidth, longest * kInfoCharWidth + 2 * kInfoMargin);
    const int height = std::max(kInfoMinHeight, lines * kInfoLineHeight + 2 * kInfoMargin);
    DialogTemplate tmpl{0, caption, width, height, false, {}};
    tmpl.controls.push_back({-1,
                             ControlKind::Label,
                             text,
                             {kInfoMargin, kInfoMargin, width - 2 * kInfoMargin, height - 2 * kInfoMargin},
                             kStyleNone});
    return tmpl;
}

nlos::BoxAnswer UiUserDialogs::MessageBox(std::string_view text, std::string_view caption, nlos::BoxButtons buttons,
                                          nlos::BoxIcon icon) {
    return ui_.MessageBox(std::string(text), std::string(caption), buttons, icon);
}

std::unique_ptr<nlos::InfoWindow> UiUserDialogs::ShowInfo(std::string_view caption, std::string_view text) {
    std::unique_ptr<InfoDialog> dialog;
    const std::string captionText(caption), bodyText(text);
    ui_.Invoke([&] {
        dialog = std::make_unique<InfoDialog>(InfoWindowTemplate(captionText, bodyText));
        dialog->Create(nullptr);
    });
    return std::make_unique<UiInfoWindow>(ui_, std::move(dialog));
}

}  // namespace nlui
