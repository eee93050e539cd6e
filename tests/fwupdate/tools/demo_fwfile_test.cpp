// The demo file maker: its RFC file for every other reader type names that
// type and passes the program's checks against a simulated reader of the
// type, the one type no file can pass is refused with the reason, and a bad
// argument says what was wrong.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_reader_types.h"
#include "tests/fwupdate/support/engine_support.h"

extern char** environ;

namespace {

using enginetest::EngineOnSim;
using enginetest::Link;

struct Made {
    int status = -1;
    std::string err;
};

// Runs the maker with args, its error output in errPath.
Made MakeDemo(const std::vector<std::string>& args, const std::string& errPath) {
    const std::string program = std::string(NLDM_BIN_DIR) + "/nldm_make_demo_fwfile";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Made made;
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        made.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    made.err = fwtest::ReadFileBytes(errPath);
    return made;
}

class DemoFile : public EngineOnSim {};

// The type the program takes no reader of: the maker refuses it.
constexpr unsigned kRefusedType = NLDM_RT_RUNA_SMART;
// Types whose RFC file (without a bootloader) is for serial ports and USB.
constexpr unsigned kUsbTypes[] = {NLDM_RT_SFD35, NLDM_RT_GWS35};

Link LinkFor(unsigned type) {
    return std::find(std::begin(kUsbTypes), std::end(kUsbTypes), type) != std::end(kUsbTypes) ? Link::Usb : Link::Tcp;
}

TEST_F(DemoFile, RfcFileNamesItsTypeAndPassesTheChecks) {
    for (unsigned type : GetNamedReaderTypes()) {
        if (type == kRefusedType) continue;
        SCOPED_TRACE(type);
        const std::string path = dir.File("demo_" + std::to_string(type) + ".vexa.fw.xml");
        const Made made = MakeDemo({"rfc:" + std::to_string(type), path}, dir.File("err.txt"));
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string comment =
            std::string(GetReaderTypeName(type)) + " (reader type " + std::to_string(type) + ")";
        EXPECT_NE(fwtest::ReadFileBytes(path).find(comment), std::string::npos);

        Start(type, LinkFor(type));
        ReadInfo();
        ASSERT_EQ(module->OpenFirmwareFile(path.c_str()), 0);
        module->mainLogPath = dir.File("check.log");
        EXPECT_EQ(module->CheckUpdateRequirements(), 0) << module->LastMessage();
    }
}

TEST_F(DemoFile, RefusesTheTypeWhoseReaderTheProgramDoesNotTake) {
    const std::string path = dir.File("demo.vexa.fw.xml");
    const Made made = MakeDemo({"rfc:142", path}, dir.File("err.txt"));
    EXPECT_EQ(made.status, 2);
    EXPECT_NE(made.err.find("no demo file for VX Runa Smart (reader type 142): the program has no reader model"),
              std::string::npos)
        << made.err;
    EXPECT_FALSE(std::filesystem::exists(path));

    // The reason holds: reading the information of such a reader fails.
    Start(kRefusedType);
    EXPECT_EQ(reader->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_EQ(reader->GetLastError(), NLDM_ERR_UNKNOWN_READER_TYPE);
}

TEST_F(DemoFile, BadArgumentsSayWhatWasWrong) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } rows[] = {
        {{}, "no output file given"},
        {{"rfc", "a", "b"}, "too many arguments"},
        {{"rfc", "-o"}, "not a file name: -o"},
        {{"rfx", "out.xml"}, "unknown kind of demo file: rfx"},
        {{"acc:43", "out.xml"}, "only rfc takes a reader type: acc:43"},
        {{"rfc:4x", "out.xml"}, "the reader type must be a decimal number: rfc:4x"},
        {{"rfc:9999", "out.xml"}, "no reader type 9999 is known: rfc:9999"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.says);
        const Made made = MakeDemo(row.args, dir.File("err.txt"));
        EXPECT_EQ(made.status, 2);
        EXPECT_NE(made.err.find(row.says), std::string::npos) << made.err;
        EXPECT_NE(made.err.find("usage:"), std::string::npos) << made.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.xml")));
}

}  // namespace
