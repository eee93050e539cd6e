/*
 * Tests two dialog implementations. ConsoleDialogs prints the message to one stream and reads a
 * yes/no answer line by line from another. SilentDialogs answers without asking and lets a beep
 * pass on the virtual clock. Terminal backs the console with two temporary files, so input can be
 * scripted in advance and everything written can be read back after the call.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/clock.h"
#include "platform/os/user_dialogs.h"

namespace {

using nlos::BoxAnswer;
using nlos::BoxButtons;
using nlos::BoxIcon;

// A console fed with input text whose output can be read back.
struct Terminal {
    // The input is written into a read/write temporary file and rewound, so the dialog reads it
    // from the first byte.
    explicit Terminal(const std::string& input) : in(std::tmpfile()), out(std::tmpfile()) {
        std::fputs(input.c_str(), in);
        std::rewind(in);
    }
    ~Terminal() {
        std::fclose(in);
        std::fclose(out);
    }
    // The output is flushed before the rewind so buffered writes reach the file, then read to its
    // end one character at a time.
    std::string Output() {
        std::fflush(out);
        std::rewind(out);
        std::string text;
        // c is an int so that EOF stays apart from a 0xFF byte.
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        return text;
    }
    std::FILE* in;
    std::FILE* out;
};

// The cases show how answers are read. With Ok buttons there is no prompt, and even empty input
// answers Ok. With YesNo, y and n are taken in either case and a trailing CR is ignored. Any other
// line prompts again: "\nmaybe\nY\n" prompts three times before Yes. "x\n" prompts once, then a
// second time, then meets the end of input and answers No.
TEST(ConsoleDialogs, AnswersFromTheKeyboard) {
    struct Case {
        BoxButtons buttons;
        const char* input;
        BoxAnswer answer;
        int prompts;  // "(y/n) " shown
    };
    const Case cases[] = {
        {BoxButtons::Ok, "\n", BoxAnswer::Ok, 0},
        {BoxButtons::Ok, "", BoxAnswer::Ok, 0},
        {BoxButtons::YesNo, "y\n", BoxAnswer::Yes, 1},
        {BoxButtons::YesNo, "N\r\n", BoxAnswer::No, 1},
        {BoxButtons::YesNo, "\nmaybe\nY\n", BoxAnswer::Yes, 3},
        {BoxButtons::YesNo, "x\n", BoxAnswer::No, 2},  // then the end of input
    };
    for (const auto& c : cases) {
        Terminal terminal(c.input);
        nlos::ConsoleDialogs dialogs(terminal.in, terminal.out);
        EXPECT_EQ(dialogs.MessageBox("Error while sending 'FLASHALL'\nRestart?", "Info", c.buttons, BoxIcon::Question),
                  c.answer)
            << c.input;
        const std::string out = terminal.Output();
        // rfind with position 0 is a prefix test. The output must begin with a blank line and then
        // the message with its own line break kept.
        EXPECT_EQ(out.rfind("\nError while sending 'FLASHALL'\nRestart?\n", 0), 0u) << out;
        std::size_t prompts = 0;
        // Searching again from pos + 1 counts every occurrence of the prompt.
        for (auto pos = out.find("(y/n) "); pos != std::string::npos; pos = out.find("(y/n) ", pos + 1)) ++prompts;
        EXPECT_EQ(prompts, static_cast<std::size_t>(c.prompts)) << c.input;
    }
}

// ShowInfo joins the text into one line. Each run of line breaks, blank lines included, becomes a
// single space, and one newline ends the line.
TEST(ConsoleDialogs, InfoWindowIsOneLine) {
    Terminal terminal("");
    nlos::ConsoleDialogs dialogs(terminal.in, terminal.out);
    {
        auto window = dialogs.ShowInfo("Info Message",
                                       "Please press the\n\nPower-On Button shortly\n\nto finish the update process.");
    }
    EXPECT_EQ(terminal.Output(), "Please press the Power-On Button shortly to finish the update process.\n");
}

TEST(SilentDialogs, AnswerAtOnceWithoutTime) {
    // Under the virtual clock MonotonicMs is not real time, so the beep's 100 ms can be checked
    // exactly.
    nlos::ScopedVirtualClock clock;
    nlos::SilentDialogs dialogs;
    EXPECT_EQ(dialogs.MessageBox("text", "Info", BoxButtons::Ok, BoxIcon::Error), BoxAnswer::Ok);
    // A silent YesNo question is answered No, while Ok buttons give Ok.
    EXPECT_EQ(dialogs.MessageBox("text", "Info", BoxButtons::YesNo, BoxIcon::Question), BoxAnswer::No);
    EXPECT_NE(dialogs.ShowInfo("Info", "text"), nullptr);
    const auto before = nlos::MonotonicMs();
    dialogs.Beep(220, 100);
    EXPECT_EQ(nlos::MonotonicMs() - before, 100u);
}

}  // namespace
