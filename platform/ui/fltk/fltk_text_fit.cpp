#include "platform/ui/fltk/fltk_text_fit.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "platform/ui/display_text.h"

namespace nlui {

namespace {

// Room the toolkit takes around a text: a button's frame on each side; the
// check mark or radio circle before a box's text (the font size plus its
// gaps); the inset of a left-aligned label on each side; a group box's
// frame.
constexpr int kButtonPadding = 6;
constexpr int kCheckIndent = kFltkFontSize + 6;
constexpr int kLabelInset = 3;
constexpr int kGroupInset = 6;
// Both sides of a report list's frame.
constexpr int kListFrame = 4;
// A line's leading may stand below its control: nothing clips it there.
constexpr int kLineSlack = 2;
// A drop-down list is drawn at most this high (its template height holds
// the opened list).
constexpr int kComboHeight = 24;

struct Box {
    int x, y, w, h;
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Contains(const Box& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    bool HasCorner(const Box& o) const { return o.x >= x && o.y >= y && o.x < x + w && o.y < y + h; }
};

Box Pixels(const ControlTemplate& c) {
    const DluRect& d = c.rect;
    Box b{DluToPixelsX(d.x), DluToPixelsY(d.y), DluToPixelsX(d.w), DluToPixelsY(d.h)};
    if (c.kind == ControlKind::ComboList) b.h = std::min(b.h, kComboHeight);
    return b;
}

// The label as the toolkit draws it: a mnemonic mark takes no room.
std::string WithoutMnemonics(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

bool HasText(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::CheckBox || kind == ControlKind::Radio ||
           kind == ControlKind::Label;
}

std::string Too(const char* what, int need, int room) {
    return std::string(what) + " needs " + std::to_string(need) + " px, has " + std::to_string(room);
}

}  // namespace

int FltkTextWidth(const std::string& text, int size) {
    fl_font(FL_HELVETICA, size);
    int widest = 0;
    std::size_t start = 0;
    const std::string shown = DisplayText(WithoutMnemonics(text));
    while (start <= shown.size()) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        const std::string line = shown.substr(start, end - start);
        widest = std::max(widest, static_cast<int>(fl_width(line.c_str()) + 0.999));
        start = end + 1;
    }
    return widest;
}

void FltkMeasureText(const std::string& text, int wrapWidth, int& width, int& height) {
    fl_font(FL_HELVETICA, kFltkFontSize);
    const std::string shown = DisplayText(text);
    width = wrapWidth;
    height = 0;
    fl_measure(shown.c_str(), width, height, 0);
}

std::string FltkTextMisfit(const ControlTemplate& control) {
    const std::string& text = control.text;
    if (text.empty() || (!HasText(control.kind) && control.kind != ControlKind::GroupBox)) return "";
    const Box r = Pixels(control);
    fl_font(FL_HELVETICA, kFltkFontSize);
    const int lineHeight = fl_height() - kLineSlack;
    switch (control.kind) {
    case ControlKind::PushButton: {
        const int need = FltkTextWidth(text) + 2 * kButtonPadding;
        if (need > r.w) return Too("width", need, r.w);
        if (lineHeight > r.h) return Too("height", lineHeight, r.h);
        return "";
    }
    case ControlKind::CheckBox:
    case ControlKind::Radio: {
        const int need = FltkTextWidth(text) + kCheckIndent;
        if (need > r.w) return Too("width", need, r.w);
        if (lineHeight > r.h) return Too("height", lineHeight, r.h);
        return "";
    }
    case ControlKind::Label: {
        const int room = r.w - 2 * kLabelInset;
        int w = 0, h = 0;
        FltkMeasureText(WithoutMnemonics(text), room, w, h);
        if (w > room) return Too("width", w, room);
        if (h - kLineSlack > r.h) return Too("height (wrapped)", h, r.h);
        return "";
    }
    case ControlKind::GroupBox: {
        const int need = FltkTextWidth(text) + 2 * kGroupInset;
        return need > r.w ? Too("width", need, r.w) : "";
    }
    default: return "";
    }
}

std::vector<std::string> FltkDialogMisfits(const DialogTemplate& dialog) {
    std::vector<std::string> faults;
    const auto name = [&](const ControlTemplate& c) {
        return "dialog " + std::to_string(dialog.id) + " control " + std::to_string(c.id) + " \"" + c.text + "\"";
    };
    const Box whole{0, 0, DluToPixelsX(dialog.width), DluToPixelsY(dialog.height)};
    for (const ControlTemplate& c : dialog.controls) {
        const std::string why = FltkTextMisfit(c);
        if (!why.empty()) faults.push_back(name(c) + ": " + why);
        const Box r = Pixels(c);
        if (!whole.Contains(r)) faults.push_back(name(c) + ": reaches out of the dialog");
        for (const ControlTemplate& other : dialog.controls) {
            if (&other == &c) continue;
            const Box o = Pixels(other);
            if (other.kind == ControlKind::GroupBox && o.HasCorner(r) && !o.Contains(r))
                faults.push_back(name(c) + ": reaches out of its group box " + name(other));
            // A line that is shown over a list only while the list is busy
            // (hidden at first, wholly inside the list) may lie on it.
            const bool noteOverList = (c.style & kStyleHidden) && other.kind == ControlKind::ListView && o.Contains(r);
            if (HasText(c.kind) && !noteOverList && other.kind != ControlKind::GroupBox &&
                other.kind != ControlKind::Frame && other.kind != ControlKind::Line &&
                (&other > &c || !HasText(other.kind)) && r.Overlaps(o))
                faults.push_back(name(c) + ": overlaps " + name(other));
        }
    }
    return faults;
}

bool FltkCellFits(const std::string& text, int width) {
    return FltkTextWidth(text, kFltkListFontSize) + kFltkCellMargin <= width;
}

std::string FltkEllipsized(const std::string& text, int room) {
    if (fl_width(text.c_str()) <= room) return text;
    static constexpr const char* kEllipsis = "...";
    std::string kept = text;
    while (!kept.empty()) {
        // One character off the end (a UTF-8 sequence whole), and the
        // spaces before it.
        std::size_t end = kept.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80) --end;
        kept.resize(end);
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        if (fl_width((kept + kEllipsis).c_str()) <= room) return kept + kEllipsis;
    }
    return kEllipsis;
}

std::string FltkCellText(const std::string& text, int width) {
    fl_font(FL_HELVETICA, kFltkListFontSize);
    return FltkEllipsized(text, width - kFltkCellMargin);
}

int FltkLastColumnRoom(int listWidth, const std::vector<int>& otherWidths) {
    int room = listWidth - Fl::scrollbar_size() - kListFrame;
    for (int w : otherWidths) room -= w;
    return room;
}

}  // namespace nlui
