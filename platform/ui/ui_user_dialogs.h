// Message boxes and information windows of a running update, shown by the
// window layer on its UI thread whatever thread asks (the update worker
// asks from its own thread and waits for the answer; the UI thread keeps
// serving them in every loop).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/os/user_dialogs.h"
#include "platform/ui/ui_types.h"

namespace nlui {

class UiContext;

// The window that shows an information text: sized to the text, one label.
DialogTemplate InfoWindowTemplate(const std::string& caption, const std::string& text);

class UiUserDialogs final : public nlos::UserDialogs {
public:
    explicit UiUserDialogs(UiContext& ui) : ui_(ui) {}
    nlos::BoxAnswer MessageBox(std::string_view text, std::string_view caption, nlos::BoxButtons buttons,
                               nlos::BoxIcon icon) override;
    // A modeless window with the caption and the text; it goes when the
    // result is destroyed (on any thread).
    std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view caption, std::string_view text) override;

private:
    UiContext& ui_;
};

}  // namespace nlui
