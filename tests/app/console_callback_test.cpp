#include <gtest/gtest.h>

#include "app/vexa_fw_update_app.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "tests/app/app_support.h"

namespace {

// An application on a memory console whose command line chose mode.
struct AppInMode {
    explicit AppInMode(const char* mode) : memory(true), app(memory.console) {
        Argv argv({"-mode", mode});
        NLDM_FwUpdOptions options;
        app.ParseArguments(options, argv.argc(), argv.argv());
    }
    ConsoleOnMemory memory;
    CVexa_fw_updateApp app;
};

TEST(ConsoleUpdateCallback, TextsCountsAndErrorsOfAConsoleRun) {
    AppInMode c("console");
    void* app = &c.app;
    EXPECT_EQ(ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_TEXT, 0, 0, "Upload of ACC firmware: "), 0);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_RANGE, 0, 3, nullptr);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 0, 3, nullptr);  // nothing, cursor stays
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 1, 3, nullptr);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 2, 3, nullptr);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 3, 3, nullptr);
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_DONE, 0, 0, nullptr);
    ConsoleUpdateCallback(app, -411, NLDM_FWUPD_CB_ERROR, 0, 0, "Error -411 in Firmware Update Service: x");
    ConsoleUpdateCallback(app, 0, NLDM_FWUPD_CB_PROGRESS, 1, 2, nullptr);  // a new place after the error
    ConsoleUpdateCallback(app, -138, NLDM_FWUPD_CB_TEXT, 0, 0, "not connected\n");
    EXPECT_EQ(c.memory.Output(),
              "Upload of ACC firmware: 1 of 3\b\b\b\b\b\b2 of 3\b\b\b\b\b\b3 of 3..."
              "Update canceled with Error:\nError -411 in Firmware Update Service: x"
              "1 of 2"
              "Update canceled with Error:\nnot connected\n");
}

TEST(ConsoleUpdateCallback, PrintsNothingOutsideConsoleMode) {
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
