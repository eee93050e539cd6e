/*
 * Checks what ConsoleUpdateCallback writes to a memory console for each kind of update report, in
 * an application whose command line chose only a mode. AppInMode gives each case a fresh
 * application and empty output, so the expected strings hold every character written, backspaces
 * included. The tests follow texts, a range, progress counts, the done notice and errors in order,
 * and show that the error heading opens a line of its own only when the line before it was left
 * open. In silent and wizard mode the same reports write nothing.
 */
#include <gtest/gtest.h>

#include "app/vexa_fw_update_app.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "tests/app/app_support.h"

namespace {

// An application on a memory console whose command line chose mode.
struct AppInMode {
    // The console is built with true, so counts overwrite each other with backspaces as on a
    // terminal, as the expected outputs below show.
    explicit AppInMode(const char* mode) : memory(true), app(memory.console) {
        Argv argv({"-mode", mode});
        NLDM_FwUpdOptions options;
        // The parsed options are dropped: only the mode that the app keeps matters to the
        // callback.
        app.ParseArguments(options, argv.argc(), argv.argv());
    }
    // memory is declared before app so that it is built first, since app is handed memory.console
    // in its initializer.
    ConsoleOnMemory memory;
    CVexa_fw_updateApp app;
};

TEST(ConsoleUpdateCallback, TextsCountsAndErrorsOfAConsoleRun) {
    AppInMode c("console");
    // The callback takes the application as an untyped context pointer.
    void* app = &c.app;
    EXPECT_EQ(ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_TEXT, 0, 0, "Upload of ACC firmware: "), 0);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_RANGE, 0, 3, nullptr);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 0, 3, nullptr);  // nothing, cursor stays
    // The first shown count writes "1 of 3" with no backspaces, because nothing before it needs
    // overwriting.
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 1, 3, nullptr);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 2, 3, nullptr);
    // A count equal to the range is the last one and gets "..." after it.
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 3, 3, nullptr);
    // Done ends the open line with "\n", so the error heading that follows needs no line end of
    // its own.
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_DONE, 0, 0, nullptr);
    // The error text is written as given, without a line end, so the next count starts right after
    // it.
    ConsoleUpdateCallback(app, -411, NLDM_FWUPD_CB_ERROR, 0, 0, "Error -411 in Firmware Update Service: x");
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 1, 2, nullptr);  // a new place after the error
    // A text with a nonzero code is shown as an error. Because "1 of 2" left its line open, "\n"
    // is written before the heading.
    ConsoleUpdateCallback(app, -138, NLDM_FWUPD_CB_TEXT, 0, 0, "not connected\n");
    // The heading begins a line of its own after a count or a text that
    // left its line open, and adds nothing after an ended line.
    EXPECT_EQ(c.memory.Output(),
              "Upload of ACC firmware: 1 of 3\b\b\b\b\b\b2 of 3\b\b\b\b\b\b3 of 3...\n"
              "Update canceled with Error:\nError -411 in Firmware Update Service: x"
              "1 of 2\n"
              "Update canceled with Error:\nnot connected\n");
}

TEST(ConsoleUpdateCallback, TheEndNoticeBeginsItsOwnLine) {
    struct Case {
        const char* before;
        const char* shown;
    } cases[] = {
        {"Waiting for reboot of Reader...", "Waiting for reboot of Reader...\nUpdate canceled with Error:\nx"},
        {"failed after 20s elapsed.\n", "failed after 20s elapsed.\nUpdate canceled with Error:\nx"},
        {"", "Update canceled with Error:\nx"},
    };
    // Each case builds a new app, so one case's open line cannot carry over to the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        AppInMode c("console");
        // The empty text writes nothing, so in the third case the heading begins the output with
        // no line end before it.
        ConsoleUpdateCallback(&c.app, 0, NLDM_FWUPD_CB_TEXT, 0, 0, k.before);
        ConsoleUpdateCallback(&c.app, -420, NLDM_FWUPD_CB_ERROR, 0, 0, "x");
        EXPECT_EQ(c.memory.Output(), k.shown);
    }
}

TEST(ConsoleUpdateCallback, PrintsNothingOutsideConsoleMode) {
    // Both modes get the same three reports, and neither may write a byte.
    for (const char* mode : {"silent", "wizard"}) {
        SCOPED_TRACE(mode);
        AppInMode c(mode);
        ConsoleUpdateCallback(&c.app, 0, NLDM_FWUPD_CB_TEXT, 0, 0, "text\n");
        ConsoleUpdateCallback(&c.app, 0, NLDM_FWUPD_CB_PROGRESS, 1, 3, nullptr);
        ConsoleUpdateCallback(&c.app, -400, NLDM_FWUPD_CB_ERROR, 0, 0, "error");
        EXPECT_EQ(c.memory.Output(), "");
    }
}

}  // namespace
