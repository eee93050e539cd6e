// Loading the window library from a folder: every way it can fail gives no
// backend and a reason that names the file and the cause.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/ui/window_library.h"
#include "tests/support/temp_env.h"

namespace {

TEST(WindowLibrary, FailuresNameTheFileAndTheCause) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // the file in the folder; none: no file
        const char* cause;                   // what follows the file's path in the reason
    };
    const Case cases[] = {
        {"missing", std::nullopt, " is missing"},
        // A station without the window toolkit: the file is there but the
        // loader refuses it.
        {"not a library", std::string(64, 'x'), " does not load: "},
        {"empty", std::string(), " does not load: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        const std::string path = folder.path() + "/" + nlui::kWindowLibraryFile;
        if (c.content) std::ofstream(path, std::ios::binary) << *c.content;
        std::string why;
        EXPECT_EQ(nlui::OpenWindowLibrary(folder.path(), why), nullptr);
        const std::string expected = std::string("the window library ") + path + c.cause;
        EXPECT_EQ(why.rfind(expected, 0), 0u) << why;
        if (c.content) {
            EXPECT_GT(why.size(), expected.size()) << "the loader's own cause is missing";
        }
    }
}

}  // namespace
