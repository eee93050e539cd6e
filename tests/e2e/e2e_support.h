// Running the real programs: vexa_fw_update with its input fed, closed or
// held open, on pipes or on a pseudo-terminal, and vexa_reader_sim as the
// reader it talks to.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct RunJob {
    std::vector<std::string> args;
    // Fed to the input, which is then closed (empty: closed at once).
    std::string input;
    // The input stays open until the program ends: a run that waited for
    // input would hang until the timeout.
    bool holdInputOpen = false;
    // "NAME=value" on top of this process's environment.
    std::vector<std::string> env;
    // Working directory ("" = this process's).
    std::string dir;
    // The largest file the program may write, in bytes (0: no limit); a
    // write beyond it fails as on a full disk.
    unsigned long fileSizeLimit = 0;
    int timeoutMs = 30000;
};

struct RunResult {
    int status = -1;  // exit status (128 + signal), -1 when it had to be killed
    std::string out;
    std::string err;
};

std::string ToolPath();
std::string SimulatorPath();

// Runs program with job on pipes and waits for its end.
RunResult Run(const std::string& program, const RunJob& job);
RunResult RunTool(const RunJob& job);

// vexa_fw_update on a pseudo-terminal (its controlling terminal): the
// program sees a terminal on its input and output.
class TerminalRun {
public:
    explicit TerminalRun(const RunJob& job);
    ~TerminalRun();
    // Types text on the terminal.
    void Type(const std::string& text);
    // Reads the output until it contains text or timeoutMs passed.
    bool WaitForOutput(const std::string& text, int timeoutMs);
    // True while the program runs.
    bool Running();
    // Waits for the end: the exit status (128 + signal), -1 when it had to be
    // killed.
    int Wait(int timeoutMs);
    const std::string& Output() const { return out_; }

private:
    void ReadSome(int timeoutMs);
    pid_t pid_ = -1;
    int master_ = -1;
    int status_ = -1;
    bool ended_ = false;
    std::string out_;
};

// vexa_reader_sim with the given options, serving until destroyed.
class SimulatedReader {
public:
    // program: the simulator to start (the build's by default).
    explicit SimulatedReader(const std::vector<std::string>& args, const std::string& program = SimulatorPath());
    ~SimulatedReader();
    SimulatedReader(const SimulatedReader&) = delete;
    SimulatedReader& operator=(const SimulatedReader&) = delete;

    bool Ready() const { return ready_; }
    std::uint16_t TcpPort() const;
    const std::string& PtyPath() const { return pty_; }
    // The simulator's error output so far (after Stop: all of it).
    std::string Stop();

private:
    pid_t pid_ = -1;
    int err_ = -1;
    bool ready_ = false;
    std::string tcp_;
    std::string pty_;
};

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::vector<std::string> Files() const;

private:
    std::string path_;
};

// text with what follows each marker replaced: count characters, or with
// count 0 the run of digits there.
std::string ReplaceAfter(std::string text, const std::string& marker, std::size_t count,
                         const std::string& replacement);
// The output with the banner's current year and build date replaced by
// "<year>" and "<build date>".
std::string Normalized(const std::string& out);
// Normalized, with the simulator's TCP/IP port after "127.0.0.1:" replaced
// by "<port>".
std::string StableOutput(const std::string& out);
// How often part stands in text (overlapping places count).
int Occurrences(const std::string& text, const std::string& part);
// A console run of file with args added, Enter fed, in the folder dir.
RunJob ConsoleJob(const std::string& dir, const std::string& file, const std::vector<std::string>& args);
// An approved console text of tests/e2e/approved; a missing one fails the
// test.
std::string Approved(const std::string& name);
// The RFC demo firmware file for the reader type, made in the folder dir by
// the demo file maker; its path (a failure to make it fails the test).
std::string RfcDemoFile(const std::string& dir, int readerType);

}  // namespace e2e
