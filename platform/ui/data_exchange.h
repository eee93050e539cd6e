// Dialog data exchange: fields into controls (load) and controls into
// fields with validation (save).
//
// A dialog's DoDataExchange calls the DDX_ functions for its bindings and a
// DDV_ function right after the DDX_ of the control it validates. On the
// first failure of a save the user is told in a box, the control takes the
// focus and the exchange stops; UpdateData then gives false.
#pragma once

#include <cstdint>
#include <string>

namespace nlui {

class Control;
class Dialog;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool save) : dialog_(dialog), save_(save) {}

    bool Saving() const { return save_; }
    bool Failed() const { return failed_; }
    Dialog& GetDialog() { return dialog_; }
    // The control of id for an exchange (null after a failure or when it is
    // missing); it becomes the control later validations refer to.
    Control* Prepare(int id);
    // Tells the user text, gives the last prepared control the focus and
    // stops the exchange.
    void Fail(const std::string& text);
    // The control prepared last.
    int LastId() const { return lastId_; }

private:
    Dialog& dialog_;
    const bool save_;
    bool failed_ = false;
    int lastId_ = 0;
};

void DDX_Text(DataExchange& dx, int id, std::string& value);
void DDX_Text(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, unsigned& value);
void DDX_Text(DataExchange& dx, int id, std::uint8_t& value);
void DDX_Check(DataExchange& dx, int id, int& value);
// value: the index of the checked radio in the group that starts at id (-1:
// none).
void DDX_Radio(DataExchange& dx, int id, int& value);
// value: the drop-down list's selected index (-1: none).
void DDX_CBIndex(DataExchange& dx, int id, int& value);

// Load: the last control takes no more than count characters; save: a
// longer text fails.
void DDV_MaxChars(DataExchange& dx, const std::string& value, int count);
void DDV_MinMaxByte(DataExchange& dx, std::uint8_t value, std::uint8_t min, std::uint8_t max);
void DDV_MinMaxUInt(DataExchange& dx, unsigned value, unsigned min, unsigned max);
void DDV_MinMaxInt(DataExchange& dx, int value, int min, int max);

}  // namespace nlui
