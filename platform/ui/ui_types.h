// The vocabulary of the window layer: message parameters, the standard
// command and notification codes, the kinds of controls and the dialog
// templates that dialogs are built from.
//
// The values of the codes follow the Windows headers, so that a page written
// against this layer reads like its message map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nlui {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A live window is known by its number; 0 is no window. A number is never
// given twice in a process, so a message to a destroyed window is dropped.
using WindowId = std::uint32_t;

// Results of DoModal and of message boxes.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Notification codes of WM_COMMAND (buttons, edits, drop-down lists).
constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;
constexpr int EN_SETFOCUS = 0x100;
constexpr int EN_KILLFOCUS = 0x200;
constexpr int EN_CHANGE = 0x300;
// Return pressed in an edit field, before the button that Return clicks
// (this layer's own notice).
constexpr int EN_RETURN = 0x400;
// Notification codes of WM_NOTIFY (report lists).
constexpr int NM_CLICK = -2;
constexpr int NM_RCLICK = -5;
constexpr int LVN_ITEMCHANGED = -101;

// The messages the layer itself sends to a window.
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_TIMER = 0x0113;
// First message number free for an application's own messages.
constexpr unsigned WM_APP_FIRST = 0x0400;

enum class ControlKind {
    PushButton,
    CheckBox,
    Radio,
    Edit,
    Label,  // static text
    GroupBox,
    Line,       // etched separator
    Picture,    // static picture (a registered picture by its id)
    Frame,      // static frame that holds child pages
    ComboList,  // drop-down list
    ListView,   // report list
    Progress,
    IpAddress,
    RichEdit,
};

// Style bits of a control in a template.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kStyleDefault = 1u << 0,  // the default push button (Enter)
    kStyleGroup = 1u << 1,    // starts a radio group
    kStyleNumber = 1u << 2,   // an edit that takes digits only
    kStyleReadOnly = 1u << 3,
    kStyleMultiline = 1u << 4,
    kStyleHidden = 1u << 5,    // not visible when created
    kStyleDisabled = 1u << 6,  // disabled when created
    kStyleVScroll = 1u << 7,
    kStylePassword = 1u << 8,  // an edit that masks what it holds
};

// A rectangle in dialog units.
struct DluRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct ControlTemplate {
    int id = 0;  // -1 for controls nobody addresses (labels, lines)
    ControlKind kind = ControlKind::Label;
    std::string text;  // caption; for a picture the picture's id as text
    DluRect rect;
    unsigned style = kStyleNone;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // dialog units
    bool child = false;         // a page placed inside another dialog
    std::vector<ControlTemplate> controls;
};

// Dialog units to pixels (the size of the dialog font's average character:
// a quarter of its width and an eighth of its height per unit).
constexpr int DluToPixelsX(int dlu) { return dlu * 3 / 2; }
constexpr int DluToPixelsY(int dlu) { return dlu * 13 / 8; }

}  // namespace nlui
