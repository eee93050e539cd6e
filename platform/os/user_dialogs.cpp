/*
 * Gives the silent and console ways of showing boxes and info windows, plus the default beep.
 * Silent dialogs answer at once and print nothing. Console dialogs print to out_ and read answers
 * from in_ through ReadLine, which bounds the line it keeps and reports end of input, so a closed
 * input ends a box instead of leaving it asking.
 */
#include "platform/os/user_dialogs.h"

#include <cctype>

#include "platform/os/clock.h"

namespace nlos {

namespace {

// Longest answer line that is looked at; the rest of a longer line is
// skipped.
constexpr std::size_t kMaxAnswerLength = 256;

// The text on one line: every run of line ends becomes one blank.
std::string OneLine(std::string_view text) {
    std::string line;
    bool pendingBlank = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            // A break is remembered only after some text and written only before the next
            // character, so leading and trailing line ends vanish: "\r\nab\r\n\ncd\n" gives "ab
            // cd".
            pendingBlank = !line.empty();
            continue;
        }
        if (pendingBlank) line += ' ';
        pendingBlank = false;
        line += c;
    }
    return line;
}

}  // namespace

// Only waits for the duration; this default does not use the frequency.
void UserDialogs::Beep(unsigned /*frequencyHz*/, unsigned durationMs) { SleepMs(durationMs); }

BoxAnswer SilentDialogs::MessageBox(std::string_view, std::string_view, BoxButtons buttons, BoxIcon) {
    // Yes/No boxes get No, so silent mode never agrees to a question.
    return buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::No;
}

std::unique_ptr<InfoWindow> SilentDialogs::ShowInfo(std::string_view, std::string_view) {
    return std::make_unique<InfoWindow>();
}

bool ConsoleDialogs::ReadLine(std::string& line) {
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(in_)) != EOF) {
        any = true;
        if (c == '\n') return true;
        // Characters past kMaxAnswerLength are read and dropped, so the rest of a long line is not
        // taken as the next answer; '\r' is dropped for CRLF input.
        if (line.size() < kMaxAnswerLength && c != '\r') line += static_cast<char>(c);
    }
    // A last line without a line end still counts; the result is false only when input ended
    // before any character.
    return any;
}

BoxAnswer ConsoleDialogs::MessageBox(std::string_view text, std::string_view, BoxButtons buttons, BoxIcon) {
    std::fprintf(out_, "\n%.*s\n", static_cast<int>(text.size()), text.data());
    std::string line;
    if (buttons == BoxButtons::Ok) {
        std::fputs("Press enter key to continue\n", out_);
        std::fflush(out_);
        ReadLine(line);
        return BoxAnswer::Ok;
    }
    for (;;) {
        std::fputs("(y/n) ", out_);
        std::fflush(out_);
        // End of input answers No instead of repeating the prompt for ever.
        if (!ReadLine(line)) {
            std::fputs("\n", out_);
            return BoxAnswer::No;
        }
        // Only a one-character answer counts, in either case; "yes" or an empty line repeats the
        // prompt.
        if (line.size() == 1) {
            const int answer = std::tolower(static_cast<unsigned char>(line[0]));
            if (answer == 'y') return BoxAnswer::Yes;
            if (answer == 'n') return BoxAnswer::No;
        }
    }
}

std::unique_ptr<InfoWindow> ConsoleDialogs::ShowInfo(std::string_view, std::string_view text) {
    std::fprintf(out_, "%s\n", OneLine(text).c_str());
    std::fflush(out_);
    return std::make_unique<InfoWindow>();
}

}  // namespace nlos
