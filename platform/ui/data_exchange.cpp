/*
 * Moves values between dialog controls and variables: when saving, control text is read and parsed
 * into the variable; otherwise the variable is written into the control. Each DDX call names its
 * control through Prepare, which records it as the last one; DDV checks act on that control, so
 * each must follow its DDX call. The first Fail shows a warning box and focuses the last prepared
 * control. From then on Prepare gives null and the checks return early, so the later exchanges and
 * checks of that pass are skipped.
 */
#include "platform/ui/data_exchange.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_context.h"

namespace nlui {

namespace {

constexpr const char* kNotAnInteger = "Please enter an integer.";

std::string RangeText(long long min, long long max) {
    // 96 characters hold the sentence with two numbers of up to 20 characters each.
    char text[96];
    std::snprintf(text, sizeof text, "Please enter an integer between %lld and %lld.", min, max);
    return text;
}

// The control's text as a whole decimal number within [min, max]; false when
// the text is none (the user is then told).
bool ParseNumber(DataExchange& dx, const std::string& text, long long min, long long max, long long& value) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    // errno is reset so ERANGE comes from this strtoll only.
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 10);
    while (end && *end == ' ') ++end;
    // Rejects text with no digits, with anything but blanks after the number, or beyond long long:
    // " 12 " gives 12, "12a" and "" fail.
    if (end == begin || (end && *end != '\0') || errno == ERANGE) {
        dx.Fail(kNotAnInteger);
        return false;
    }
    if (parsed < min || parsed > max) {
        dx.Fail(RangeText(min, max));
        return false;
    }
    value = parsed;
    return true;
}

template <typename T>
void ExchangeNumber(DataExchange& dx, int id, T& value) {
    Control* control = dx.Prepare(id);
    if (!control) return;
    if (!dx.Saving()) {
        control->SetWindowText(std::to_string(value));
        return;
    }
    long long parsed = 0;
    // The bounds come from T, so a std::uint8_t field takes 0 to 255 and "300" gets the range
    // message.
    if (ParseNumber(dx, control->GetWindowText(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), parsed))
        value = static_cast<T>(parsed);
}

void CheckRange(DataExchange& dx, long long value, long long min, long long max) {
    // Range checks act only when saving and while nothing has failed yet.
    if (!dx.Saving() || dx.Failed()) return;
    if (value < min || value > max) dx.Fail(RangeText(min, max));
}

}  // namespace

Control* DataExchange::Prepare(int id) {
    // After a failure no control is given, which stops every later DDX call.
    if (failed_) return nullptr;
    lastId_ = id;
    return dialog_.GetDlgItem(id);
}

void DataExchange::Fail(const std::string& text) {
    // Only the first failure of a pass is reported.
    if (failed_) return;
    failed_ = true;
    Ui().MessageBox(text, "", nlos::BoxButtons::Ok, BoxIcon::Warning);
    if (Control* control = dialog_.GetDlgItem(lastId_)) {
        dialog_.GotoDlgCtrl(lastId_);
        // The whole edit text is selected so the user can type over it.
        if (control->Kind() == ControlKind::Edit) control->SetSel(0, -1);
    }
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
    Control* control = dx.Prepare(id);
    if (!control) return;
    if (dx.Saving()) value = control->GetWindowText();
    else control->SetWindowText(value);
}

void DDX_Text(DataExchange& dx, int id, int& value) { ExchangeNumber(dx, id, value); }
void DDX_Text(DataExchange& dx, int id, unsigned& value) { ExchangeNumber(dx, id, value); }
void DDX_Text(DataExchange& dx, int id, std::uint8_t& value) { ExchangeNumber(dx, id, value); }

void DDX_Check(DataExchange& dx, int id, int& value) {
    Control* control = dx.Prepare(id);
    if (!control) return;
    if (dx.Saving()) value = control->GetCheck();
    else control->SetCheck(value);
}

void DDX_Radio(DataExchange& dx, int id, int& value) {
    Control* first = dx.Prepare(id);
    if (!first) return;
    Dialog& dialog = dx.GetDialog();
    // The group is every radio whose GroupStart is the first radio's index; value counts them in
    // control order.
    const int start = dialog.IndexOf(*first);
    if (dx.Saving()) value = -1;
    int index = 0;
    for (const auto& control : dialog.Controls()) {
        if (control->Kind() != ControlKind::Radio || control->GroupStart() != start) continue;
        if (dx.Saving()) {
            // Saving gives the first checked radio's index, or -1 when none is checked.
            if (control->GetCheck() && value < 0) value = index;
        } else {
            // Loading checks only the radio at value and unchecks the rest; a value out of range
            // unchecks them all.
            control->SetCheck(index == value ? 1 : 0);
        }
        ++index;
    }
}

void DDX_CBIndex(DataExchange& dx, int id, int& value) {
    Control* control = dx.Prepare(id);
    if (!control) return;
    if (dx.Saving()) value = control->GetCurSel();
    else control->SetCurSel(value);
}

void DDV_MaxChars(DataExchange& dx, const std::string& value, int count) {
    if (dx.Failed()) return;
    if (!dx.Saving()) {
        // Loading sets the limit on the last prepared control; saving checks the value's length.
        if (Control* control = dx.GetDialog().GetDlgItem(dx.LastId()))
            control->LimitText(static_cast<std::size_t>(count));
        return;
    }
    if (value.size() > static_cast<std::size_t>(count)) {
        char text[64];
        std::snprintf(text, sizeof text, "Enter no more than %d characters.", count);
        dx.Fail(text);
    }
}

void DDV_MinMaxByte(DataExchange& dx, std::uint8_t value, std::uint8_t min, std::uint8_t max) {
    CheckRange(dx, value, min, max);
}

void DDV_MinMaxUInt(DataExchange& dx, unsigned value, unsigned min, unsigned max) { CheckRange(dx, value, min, max); }

void DDV_MinMaxInt(DataExchange& dx, int value, int min, int max) { CheckRange(dx, value, min, max); }

}  // namespace nlui
