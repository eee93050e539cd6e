// Message boxes, modeless information windows and beeps of a running update.
//
// Each working mode shows them its own way: the wizard in windows on its
// user-interface thread, console mode on the terminal (the text, then the
// answer read from the keyboard), silent mode not at all (it answers at once
// and shows nothing; the text is in the log anyway).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace nlos {

enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };
// The kind of a box, shown as its icon: a failure, a warning the user should
// heed, a note, or a question.
enum class BoxIcon { Error, Warning, Information, Question };

// A modeless window that tells the user something while the program goes
// on; it disappears when the object is destroyed.
class InfoWindow {
public:
    virtual ~InfoWindow() = default;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A modal message box on the calling thread: returns when answered. An
    // empty caption stands for the program's name.
    virtual BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxButtons buttons, BoxIcon icon) = 0;
    // Shows text in a modeless window until the result is destroyed.
    virtual std::unique_ptr<InfoWindow> ShowInfo(std::string_view caption, std::string_view text) = 0;
    // A tone of the given length; without a speaker only its time passes
    // (on the process clock).
    virtual void Beep(unsigned frequencyHz, unsigned durationMs);
};

// Shows nothing: OK boxes are answered OK, Yes/No boxes No, at once.
class SilentDialogs final : public UserDialogs {
public:
    BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxButtons buttons, BoxIcon icon) override;
    std::unique_ptr<InfoWindow> ShowInfo(std::string_view caption, std::string_view text) override;
};

// The terminal: a box prints its text and reads the answer (Enter for OK,
// y or n for Yes/No; the end of the input counts as OK or No); an info
// window is one printed line.
class ConsoleDialogs final : public UserDialogs {
public:
    explicit ConsoleDialogs(std::FILE* in = stdin, std::FILE* out = stdout) : in_(in), out_(out) {}
    BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxButtons buttons, BoxIcon icon) override;
    std::unique_ptr<InfoWindow> ShowInfo(std::string_view caption, std::string_view text) override;

private:
    // One line of input without its line end; false at the end of input.
    bool ReadLine(std::string& line);

    std::FILE* in_;
    std::FILE* out_;
};

}  // namespace nlos
