/*
 * Starts the programs under test as child processes and collects what they print. Run forks a
 * child on three pipes, feeds its input, drains output and error with poll until both close or the
 * deadline passes, then reaps the child or kills it. TerminalRun does the same on a
 * pseudo-terminal, reading only when asked. SimulatedReader starts the simulator, reads its
 * startup lines up to "ready" for its addresses, and keeps its error pipe to drain at Stop. The
 * text helpers mask years, build dates and ports so that output can be compared with stored
 * approved texts.
 */
#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

// ExecArgs reads environ to copy this process's environment for execve.
extern char** environ;

namespace e2e {

namespace {

// How long a simulator gets to say "ready", and to end after SIGTERM.
constexpr int kSimulatorStartMs = 10000;
constexpr int kStopMs = 5000;
// Each wait loop polls or sleeps in slices of this length, so a deadline can be overshot by about
// this much.
constexpr int kPollMs = 50;

// Uses the steady clock, so changes to the wall clock do not move deadlines.
std::uint64_t NowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// argv and envp of a child, built before fork.
struct ExecArgs {
    // Owns every string that argv and envp point into. It must outlive execve and must not change
    // once the pointers are taken.
    std::vector<std::string> strings;
    std::vector<char*> argv;
    std::vector<char*> envp;

    // For each job.env entry, any inherited entry with the same NAME= prefix is dropped before the
    // new one is appended. For example, {"DISPLAY="} removes an inherited DISPLAY=:1 and adds an
    // empty DISPLAY.
    ExecArgs(const std::string& program, const RunJob& job) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const std::string& add : job.env) {
            const std::string name = add.substr(0, add.find('=') + 1);
            std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
            env.push_back(add);
        }
        strings.push_back(program);
        strings.insert(strings.end(), job.args.begin(), job.args.end());
        const std::size_t argCount = strings.size();
        strings.insert(strings.end(), env.begin(), env.end());
        // The first argCount strings (the program, then the arguments) go to argv and the rest to
        // envp. execve needs both lists to end with a null pointer.
        for (std::size_t i = 0; i < strings.size(); ++i) (i < argCount ? argv : envp).push_back(strings[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
    }
};

// Runs only in the forked child, so it leaves with _exit. Status 126 means the folder change or
// the size limit failed, and 127 means execve failed. Only the soft limit is changed; the hard
// limit read by getrlimit is kept.
[[noreturn]] void ExecChild(const std::string& dir, ExecArgs& exec, unsigned long fileSizeLimit = 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    if (fileSizeLimit != 0) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    // execve does not search PATH, so argv[0] must be a path to the program.
    execve(exec.argv[0], exec.argv.data(), exec.envp.data());
    _exit(127);
}

// Loops because write may take fewer bytes than asked for. It returns false at the first failed or
// zero-byte write, leaving the rest unwritten.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The exit status, or 128 + the signal that ended the program (as a shell
// tells it).
int StatusFromWait(int waitStatus) {
    // For example, a child ended by SIGKILL (9) gives 137. A status that shows neither an exit nor
    // a signal gives -1.
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

// Polls with WNOHANG every kPollMs until the deadline. With timeoutMs 0 the loop never runs and
// the child is killed at once. The blocking waitpid after SIGKILL reaps the child, and -1 is
// returned instead of its signal status.
int WaitOrKill(pid_t pid, int timeoutMs) {
    const std::uint64_t deadline = NowMs() + static_cast<std::uint64_t>(timeoutMs);
    int waitStatus = 0;
    while (NowMs() < deadline) {
        if (waitpid(pid, &waitStatus, WNOHANG) == pid) return StatusFromWait(waitStatus);
        usleep(kPollMs * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &waitStatus, 0);
    return -1;
}

}  // namespace

std::string ToolPath() { return std::string(NLDM_BIN_DIR) + "/vexa_fw_update"; }
std::string SimulatorPath() { return std::string(NLDM_BIN_DIR) + "/vexa_reader_sim"; }

RunResult Run(const std::string& program, const RunJob& job) {
    RunResult result;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return result;
    // Built before fork, so between fork and execve the child calls only async-signal-safe
    // functions.
    ExecArgs exec(program, job);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // Once the originals are closed, fds 1 and 2 are the child's only write ends. The parent
        // therefore sees end-of-file when the child ends.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        ExecChild(job.dir, exec, job.fileSizeLimit);
    }
    // If the parent kept out[1] or err[1] open, read on those pipes would never return 0.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Writing to a child that has closed its input then fails with an error instead of killing
    // this process. The setting stays for the rest of the process.
    signal(SIGPIPE, SIG_IGN);
    WriteAll(in[1], job.input);
    // Closing gives the child end-of-file after job.input. With holdInputOpen the end stays open
    // until the child has been reaped.
    if (!job.holdInputOpen) {
        close(in[1]);
        in[1] = -1;
    }

    const std::uint64_t deadline = NowMs() + static_cast<std::uint64_t>(job.timeoutMs);
    // A stream whose read returns 0 or fails gets fd -1, which poll ignores. open counts the
    // streams still being read. POLLHUP is accepted because a closed pipe may report only that.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && NowMs() < deadline) {
        if (poll(fds, 2, kPollMs) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    const std::uint64_t now = NowMs();
    // The child gets whatever is left of the deadline. For example, with timeoutMs 30000 and 29800
    // ms spent reading, it has 200 ms before SIGKILL, and with nothing left it is killed at once.
    result.status = WaitOrKill(pid, now < deadline ? static_cast<int>(deadline - now) : 0);
    for (const pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);
    if (in[1] >= 0) close(in[1]);
    return result;
}

RunResult RunTool(const RunJob& job) { return Run(ToolPath(), job); }

// forkpty makes the terminal the child's controlling terminal and its input, output and error.
// master_ is used both to type and to read.
TerminalRun::TerminalRun(const RunJob& job) {
    ExecArgs exec(ToolPath(), job);
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) ExecChild(job.dir, exec);
}

TerminalRun::~TerminalRun() {
    // A run that was never waited for is killed at once, because Wait(0) allows no time.
    if (pid_ > 0 && !ended_) Wait(0);
    if (master_ >= 0) close(master_);
}

void TerminalRun::Type(const std::string& text) { WriteAll(master_, text); }

// Reads at most one chunk per call. An error or end-of-file adds nothing.
void TerminalRun::ReadSome(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) out_.append(buffer, static_cast<std::size_t>(n));
}

// Searches all output gathered so far, including output from earlier calls, so text that has
// already appeared is found at once.
bool TerminalRun::WaitForOutput(const std::string& text, int timeoutMs) {
    const std::uint64_t deadline = NowMs() + static_cast<std::uint64_t>(timeoutMs);
    while (out_.find(text) == std::string::npos && NowMs() < deadline) ReadSome(kPollMs);
    return out_.find(text) != std::string::npos;
}

// Once the child is reaped, ended_ and status_ are kept and waitpid is never called for it again.
bool TerminalRun::Running() {
    if (ended_) return false;
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) != pid_) return true;
    ended_ = true;
    status_ = StatusFromWait(waitStatus);
    return false;
}

// Keeps reading while it waits so the child does not stall on a full terminal. The last
// ReadSome(0) picks up one chunk that is already waiting.
int TerminalRun::Wait(int timeoutMs) {
    const std::uint64_t deadline = NowMs() + static_cast<std::uint64_t>(timeoutMs);
    while (Running() && NowMs() < deadline) ReadSome(kPollMs);
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        ended_ = true;
        status_ = -1;
    }
    ReadSome(0);
    return status_;
}

// Blocks until "ready" arrives, the output pipe closes or kSimulatorStartMs passes. Output is then
// closed and never read again; standard input is inherited.
SimulatedReader::SimulatedReader(const std::vector<std::string>& args, const std::string& program) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    RunJob job;
    job.args = args;
    ExecArgs exec(program, job);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        ExecChild("", exec);
    }
    close(out[1]);
    close(err[1]);
    err_ = err[0];
    std::string text;
    const std::uint64_t deadline = NowMs() + kSimulatorStartMs;
    while (text.find("ready\n") == std::string::npos && NowMs() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    std::istringstream lines(text);
    for (std::string kind, value; lines >> kind;) {
        if (kind == "ready") {
            ready_ = true;
            break;
        }
        lines >> value;
        if (kind == "tcp") tcp_ = value;
        if (kind == "pty") pty_ = value;
    }
}

SimulatedReader::~SimulatedReader() { Stop(); }

std::uint16_t SimulatedReader::TcpPort() const {
    const std::size_t colon = tcp_.rfind(':');
    return colon == std::string::npos ? 0 : static_cast<std::uint16_t>(std::atoi(tcp_.c_str() + colon + 1));
}

// Sends SIGTERM and allows kStopMs before SIGKILL. Because pid_ becomes -1, a second call returns
// an empty text.
std::string SimulatedReader::Stop() {
    std::string text;
    if (pid_ <= 0) return text;
    kill(pid_, SIGTERM);
    WaitOrKill(pid_, kStopMs);
    pid_ = -1;
    char buffer[4096];
    // Reads until end-of-file, which comes once the child's end of the pipe is closed.
    for (ssize_t n; (n = read(err_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(err_);
    return text;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexa_e2e_XXXXXX").string();
    // A failed mkdtemp leaves path_ empty instead of throwing, and the destructor then removes
    // nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// Lists entry names of the top level only, sorted for comparison with a fixed list. This overload
// throws if path_ is empty or missing.
std::vector<std::string> TempDir::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReplaceAfter(std::string text, const std::string& marker, std::size_t count,
                         const std::string& replacement) {
    // The search resumes after the inserted text, so a replacement that contains the marker is not
    // replaced again.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        at += marker.size();
        std::size_t length = count;
        if (count == 0)
            while (at + length < text.size() && std::isdigit(static_cast<unsigned char>(text[at + length]))) ++length;
        text.replace(at, std::min(length, text.size() - at), replacement);
        at += replacement.size();
    }
    return text;
}

std::string Normalized(const std::string& out) {
    const std::string text = ReplaceAfter(out, "Copyright (C) 2009-", 4, "<year>");
    // The replaced length is that of the fixed-width date string in the code, 11 characters.
    return ReplaceAfter(text, "Version 08.10.00 - ", std::string("Apr  8 2022").size(), "<build date>");
}

std::string StableOutput(const std::string& out) { return ReplaceAfter(Normalized(out), "127.0.0.1:", 0, "<port>"); }

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    // Resumes one character after each match, so "aa" in "aaa" counts 2. An empty part counts
    // text.size() + 1.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

RunJob ConsoleJob(const std::string& dir, const std::string& file, const std::vector<std::string>& args) {
    RunJob job;
    job.args = {"-mode", "console", "-file", file};
    job.args.insert(job.args.end(), args.begin(), args.end());
    job.input = "\n";
    job.dir = dir;
    return job;
}

std::string Approved(const std::string& name) {
    const std::string path = std::string(NLDM_E2E_APPROVED_DIR) + "/" + name + ".txt";
    // Read in binary, so line endings are compared exactly as stored.
    std::ifstream in(path, std::ios::binary);
    // A missing file is a failure, not an empty text that an empty output
    // would match.
    if (!in) {
        ADD_FAILURE() << "no approved text " << path;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RfcDemoFile(const std::string& dir, int readerType) {
    const std::string file = dir + "/rfc_" + std::to_string(readerType) + ".vexa.fw.xml";
    RunJob make;
    make.args = {"rfc:" + std::to_string(readerType), file};
    const RunResult made = Run(std::string(NLDM_BIN_DIR) + "/nldm_make_demo_fwfile", make);
    // A failure is recorded, but the path is still returned.
    EXPECT_EQ(made.status, 0) << made.err;
    return file;
}

}  // namespace e2e
