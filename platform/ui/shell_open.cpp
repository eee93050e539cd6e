#include "platform/ui/shell_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/os/clock.h"

extern char** environ;

namespace nlui {

namespace {

constexpr const char* kDesktopViewer = "xdg-open";
// How long the desktop's opener is given to say that it found no viewer
// (it ends at once with a failure then); one that still runs after this has
// started a viewer.
constexpr std::uint64_t kViewerVerdictMs = 1000;
constexpr std::uint64_t kViewerPollMs = 20;

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv, std::uint64_t verdictMs) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The viewer needs none of our standard input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    for (std::uint64_t waited = 0; waited < verdictMs; waited += kViewerPollMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        nlos::SleepMs(kViewerPollMs);
    }
    // Reap it whenever it ends, so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool OpenWithDesktopViewer(const std::string& path) {
    if (path.empty()) return false;
    const std::string argument = path.front() == '/' ? path : "./" + path;
    return SpawnDetached({kDesktopViewer, argument}, kViewerVerdictMs);
}

}  // namespace nlui
