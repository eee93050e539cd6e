#include "platform/ui/fltk/fltk_folder_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>

#include <string>

#include "platform/ui/files.h"
#include "platform/ui/fltk/fltk_alt_shortcut.h"
#include "platform/ui/fltk/fltk_default_button.h"
#include "platform/ui/fltk/fltk_keyboard.h"
#include "platform/ui/fltk/fltk_window_manager.h"
#include "platform/ui/ui_context.h"

namespace nlui {

namespace {

// The label of the path field: it names a folder.
constexpr const char* kFolderLabel = "Folder:";
// The list's row that leads to the parent folder.
constexpr const char* kParentRow = "../";

// The chooser's widgets that take part, and what the user took.
struct PathField {
    Fl_File_Chooser* chooser = nullptr;
    Fl_File_Browser* list = nullptr;
    Fl_File_Input* field = nullptr;
    Fl_Button* ok = nullptr;
    // The chooser's own handling of a click in the list.
    Fl_Callback* listCallback = nullptr;
    void* listData = nullptr;
    const std::function<void(const std::string&)>* tell = nullptr;
    std::string taken;
};

// The first widget of kind W below group (with the label, when one is
// given).
template <class W>
W* FindBelow(Fl_Group& group, const char* label = nullptr) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* found = dynamic_cast<W*>(child);
            found && (!label || (child->label() && child->label() == std::string(label))))
            return found;
        if (Fl_Group* inner = child->as_group())
            if (W* found = FindBelow<W>(*inner, label)) return found;
    }
    return nullptr;
}

// Puts button in the place of old, which is hidden: the same size, label and
// place in the Tab order.
template <class B>
B* InPlaceOf(Fl_Widget& old) {
    Fl_Group::current(nullptr);
    auto* button = new B(old.x(), old.y(), old.w(), old.h());
    button->copy_label(old.label());
    Fl_Group* group = old.parent();
    group->insert(*button, group->find(old));
    old.hide();
    return button;
}

std::string ShownFolder(const PathField& path) {
    const char* shown = path.chooser->directory();
    return shown ? shown : "";
}

// The field's text all selected, so that typing replaces it.
void SelectAll(PathField& path) { path.field->position(path.field->size(), 0); }

// OK takes what the field names: it is offered while the field names
// anything.
void OfferOk(PathField& path) { path.field->size() > 0 ? path.ok->activate() : path.ok->deactivate(); }

// Return or OK: the folder the field names is taken, or the user is told
// why it cannot be and goes on in the chooser.
void Take(PathField& path) {
    const std::string typed = path.field->value();
    if (typed.empty()) return;
    const std::string folder = TypedFolder(typed, ShownFolder(path));
    if (IsFolder(folder)) {
        path.taken = folder;
        path.chooser->hide();
        return;
    }
    (*path.tell)(NotAFolderText(folder));
    // Back to the field, where the chooser has the keyboard (else it gets
    // the focus back when the user turns to the chooser).
    if (const Fl_Window* window = path.field->top_window(); window && FltkHasKeyboard(*window))
        path.field->take_focus();
}

void OnField(Fl_Widget*, void* data) {
    auto& path = *static_cast<PathField*>(data);
    // A box shown from here takes the focus: the field's callback must not
    // run again for the same change when it loses it.
    path.field->clear_changed();
    if (Fl::event() == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
        Take(path);
        return;
    }
    // A click on a part of the path above the field: the list shows that
    // folder.
    if (Fl::event() == FL_RELEASE && IsFolder(path.field->value())) {
        const std::string folder = path.field->value();
        path.chooser->directory(folder.c_str());
    }
    OfferOk(path);
}

// A click in the list goes to the chooser (a click on a folder names it in
// the field, a double click lists it). The parent's row only leads up: it
// is never the folder OK takes, so after a click on it the field names the
// listed folder again and no row is highlighted.
void OnList(Fl_Widget* widget, void* data) {
    auto& path = *static_cast<PathField*>(data);
    path.listCallback(widget, path.listData);
    const int row = path.list->value();
    if (row > 0 && path.list->text(row) == std::string(kParentRow)) {
        std::string listed = ShownFolder(path);
        if (listed.empty() || listed.back() != '/') listed += '/';
        path.field->value(listed.c_str());
        path.list->deselect();
    }
    OfferOk(path);
}

void OnOk(Fl_Widget*, void* data) { Take(*static_cast<PathField*>(data)); }

void OnCancel(Fl_Widget*, void* data) { static_cast<PathField*>(data)->chooser->hide(); }

// Shows the chooser centred over owner (over the screen without one): the
// chooser's own show puts it under the mouse pointer. The field names the
// listed folder, all of it selected, so that typing replaces it.
void ShowOver(PathField& path, Fl_Window& window, Fl_Window* owner) {
    FltkPlaceOver(window, owner);
    // It takes the keyboard where the program has it.
    const bool takesKeyboard = FltkProgramHasKeyboard();
    window.show();
    Fl::flush();
    path.chooser->rescan();
    SelectAll(path);
    OfferOk(path);
    if (takesKeyboard) path.field->take_focus();
}

}  // namespace

bool ChooseFltkFolder(const std::string& title, const std::string& initial, std::string& chosen,
                      const std::function<void(const std::string& text)>& tell, Fl_Window* owner) {
    Fl_File_Chooser chooser(initial.empty() ? "." : initial.c_str(), nullptr, Fl_File_Chooser::DIRECTORY,
                            title.c_str());
    chooser.newButton->hide();
    // It lists folders only: no file filter, no preview of a file.
    chooser.preview(0);
    chooser.previewButton->hide();
    PathField path{&chooser, nullptr, nullptr, nullptr, nullptr, nullptr, &tell, {}};
    Fl_Window* window = chooser.previewButton->window();
    if (!window) return false;
    path.list = FindBelow<Fl_File_Browser>(*window);
    path.field = FindBelow<Fl_File_Input>(*window);
    Fl_Return_Button* ok = FindBelow<Fl_Return_Button>(*window);
    Fl_Button* cancel = FindBelow<Fl_Button>(*window, fl_cancel);
    if (!path.list || !path.field || !ok || !cancel) return false;
    if (Fl_Choice* filter = FindBelow<Fl_Choice>(*window)) filter->hide();
    // The field's label stands in a box of its own on its left.
    if (Fl_Box* label = FindBelow<Fl_Box>(*window, Fl_File_Chooser::filename_label)) label->label(kFolderLabel);
    // OK and Cancel as in the program's boxes: Return presses the one that
    // holds the focus (OK while the focus is elsewhere), and the dark
    // outline shows which.
    path.ok = InPlaceOf<DefaultButton>(*ok);
    path.ok->callback(OnOk, &path);
    InPlaceOf<FocusReturnButton>(*cancel)->callback(OnCancel, &path);
    path.listCallback = path.list->callback();
    path.listData = path.list->user_data();
    path.list->callback(OnList, &path);
    path.field->callback(OnField, &path);
    path.field->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
    FltkAltShortcutsBelow(*window);
    ShowOver(path, *window, owner);
    // Shown without the keyboard, it gives the field the focus when the user
    // turns to it.
    const FltkOnKeyboardArrival fieldFirst(*window, [&] {
        if (Fl::focus() == path.field) return;
        path.field->take_focus();
        SelectAll(path);
    });
    Ui().ServeWhile([&] { return chooser.shown(); });
    if (path.taken.empty()) return false;
    chosen = path.taken;
    return true;
}

}  // namespace nlui
