#include "platform/ui/fltk/fltk_folder_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>

#include <string>

#include "platform/ui/files.h"
#include "platform/ui/ui_context.h"

namespace nlui {

namespace {

// The label of the path field: it names a folder.
constexpr const char* kFolderLabel = "Folder:";

// The chooser's path field and OK button, and what the user took.
struct PathField {
    Fl_File_Chooser* chooser = nullptr;
    Fl_File_Input* field = nullptr;
    Fl_Return_Button* ok = nullptr;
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

// Return or OK: the folder the field names is taken, or the user is told
// that it does not exist and goes on in the chooser.
void Take(PathField& path) {
    const std::string typed = path.field->value();
    if (typed.empty()) return;
    const char* shown = path.chooser->directory();
    const std::string folder = TypedFolder(typed, shown ? shown : "");
    if (IsFolder(folder)) {
        path.taken = folder;
        path.chooser->hide();
        return;
    }
    (*path.tell)(MissingFolderText(folder));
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
    path.field->size() > 0 ? path.ok->activate() : path.ok->deactivate();
}

void OnOk(Fl_Widget*, void* data) { Take(*static_cast<PathField*>(data)); }

}  // namespace

bool ChooseFltkFolder(const std::string& title, const std::string& initial, std::string& chosen,
                      const std::function<void(const std::string& text)>& tell) {
    Fl_File_Chooser chooser(initial.empty() ? "." : initial.c_str(), nullptr, Fl_File_Chooser::DIRECTORY,
                            title.c_str());
    chooser.newButton->hide();
    // It lists folders only: no file filter, no preview of a file.
    chooser.preview(0);
    chooser.previewButton->hide();
    PathField path{&chooser, nullptr, nullptr, &tell, {}};
    if (Fl_Window* window = chooser.previewButton->window()) {
        path.field = FindBelow<Fl_File_Input>(*window);
        path.ok = FindBelow<Fl_Return_Button>(*window);
        if (Fl_Choice* filter = FindBelow<Fl_Choice>(*window)) filter->hide();
        // The field's label stands in a box of its own on its left.
        if (Fl_Box* label = FindBelow<Fl_Box>(*window, Fl_File_Chooser::filename_label)) label->label(kFolderLabel);
    }
    if (!path.field || !path.ok) return false;
    path.field->callback(OnField, &path);
    path.field->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
    path.ok->callback(OnOk, &path);
    chooser.show();
    Ui().ServeWhile([&] { return chooser.shown(); });
    if (path.taken.empty()) return false;
    chosen = path.taken;
    return true;
}

}  // namespace nlui
