/*
 * Tests Console's output, input and signal handling through ConsoleOnMemory. Its first argument
 * chooses terminal behaviour, and an optional second argument is the text to read. On a terminal,
 * each progress count backs up over the previous one, and a count that reaches its total ends with
 * "...". Off a terminal, each count after the first goes on a new line. Open and Close put in the
 * SIGINT and SIGQUIT handlers and take them out again.
 */
#include "app/console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "tests/app/app_support.h"

namespace {

TEST(ConsoleProgress, CountsOverwriteEachOtherOnATerminal) {
    ConsoleOnMemory c(true);
    c.console.WriteText("Upload ACC ");
    // "1 of 3" has six characters, so the next count is preceded by six backspaces.
    c.console.WriteCount(1, 3);
    c.console.WriteCount(2, 3);
    c.console.WriteCount(3, 3);
    c.console.WriteText("\nnext\n");
    // The line was ended by the text, so "9 of 10" starts fresh. "10 of 10" then backs up over its
    // seven characters.
    c.console.WriteCount(9, 10);
    c.console.WriteCount(10, 10);
    EXPECT_EQ(c.Output(),
              "Upload ACC 1 of 3\b\b\b\b\b\b2 of 3\b\b\b\b\b\b3 of 3...\nnext\n9 of 10\b\b\b\b\b\b\b10 of 10...");
}

TEST(ConsoleProgress, AShorterCountBlanksTheRestOfTheLongerOne) {
    ConsoleOnMemory c(true);
    c.console.WriteCount(10, 10);
    // The eleven characters of "10 of 10..." are backed over, "2 of 10" covers seven, four spaces
    // blank the rest, and four backspaces return the cursor.
    c.console.WriteCount(2, 10);
    EXPECT_EQ(c.Output(), "10 of 10...\b\b\b\b\b\b\b\b\b\b\b2 of 10    \b\b\b\b");
}

TEST(ConsoleProgress, EachCountOnItsOwnLineWhenNoTerminal) {
    ConsoleOnMemory c(false);
    c.console.WriteText("Upload ");
    // Without a terminal the second count starts a new line instead of backing up.
    c.console.WriteCount(1, 2);
    c.console.WriteCount(2, 2);
    c.console.WriteText(" done\n");
    EXPECT_EQ(c.Output(), "Upload 1 of 2\n2 of 2... done\n");
}

TEST(Console, WaitForEnterReadsOneLineOrReturnsAtTheEnd) {
    ConsoleOnMemory fed(false, "\nmore\n");
    // Only the first line end is read, so "more" is left for whatever reads next.
    fed.console.WaitForEnter();
    EXPECT_EQ(fed.InputPosition(), 1);

    // Input that ends without a line end is read to its end, and the wait
    // returns there: past "abc" and the zero that ends the memory stream.
    ConsoleOnMemory closed(false, "abc");
    closed.console.WaitForEnter();
    EXPECT_EQ(closed.InputPosition(), 4);
}

TEST(Console, CtrlCIsIgnoredOnlyWhileAConsoleRunIsOpen) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    ConsoleOnMemory c(false);
    // A run opened with false leaves the existing SIGINT handler in place.
    c.console.Open(false);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler);
    c.console.Close();

    // A run opened with true ignores both SIGINT and SIGQUIT until Close.
    c.console.Open(true);
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    sigaction(SIGQUIT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::raise(SIGINT);  // would end the test program otherwise
    c.console.Close();
    sigaction(SIGINT, nullptr, &now);
    // Close restores the handler that was in place before Open.
    EXPECT_EQ(now.sa_handler, before.sa_handler);
}

}  // namespace
