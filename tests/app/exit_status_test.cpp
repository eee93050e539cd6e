// The process exit status of each kind of exit code: a failure never reads
// as success.
#include "app/exit_status.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitStatus, FailuresNeverReadAsSuccess) {
    const struct {
        int code;
        int status;
    } cases[] = {
        {0, 0},        // success
        {0x19, 0x19},  // a reader status byte
        {-109, 147},   // a negative error code: its low byte
        {-411, 101},
        {-1, 255},
        // Low byte 0: would exit 0.
        {-1024, 255},
        {-1280, 255},
        {-4096, 255},
        {256, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ExitStatus(c.code), c.status);
    }
}

}  // namespace
