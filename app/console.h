// The terminal of a console run and of the start-up's refusals.
//
// Texts go to the output stream as they come. The wait for Enter reads the
// input up to its next line end and returns at once at the end of the input,
// so a closed or fed input never hangs the program.
//
// Package counts of a running update overwrite each other in place on a
// terminal ("1 of 3", then "2 of 3" over it, ...); when the output is no
// terminal each count after the first starts a line of its own instead, so a
// log of the output stays readable.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class ConsoleCtrlHandler;

class NLDM_Console {
public:
    // The process's standard output and input; counts overwrite each other
    // when the output is a terminal.
    NLDM_Console();
    NLDM_Console(std::FILE* out, std::FILE* in, bool terminal);
    ~NLDM_Console();

    NLDM_Console(const NLDM_Console&) = delete;
    NLDM_Console& operator=(const NLDM_Console&) = delete;

    // Opens the console. A console run passes withCtrlHandler: until Close,
    // Ctrl+C and Ctrl+\ do not end the program.
    void Open(bool withCtrlHandler);
    bool IsOpen() const { return open_; }
    std::FILE* Out() const { return out_; }
    std::FILE* In() const { return in_; }
    void Write(std::string_view text);
    // Waits until the user presses Enter (or the input ends).
    void WaitForEnter();
    void Close();

    // Progress of a running update: a text restarts the place of the counts;
    // a count is "%d of %d", or "%d of %d..." once current reaches total,
    // written over the count before it.
    void WriteText(std::string_view text);
    void WriteCount(int current, int total);
    // Ends the line that the last text or count left open, so that what
    // follows begins a line of its own; nothing when the line is ended.
    void EndOpenLine();

private:
    std::FILE* out_;
    std::FILE* in_;
    bool terminal_;
    bool open_ = false;
    std::unique_ptr<ConsoleCtrlHandler> ctrlHandler_;
    // Set while the next count starts a new place (at first and after every
    // text); the length of the count on screen otherwise.
    bool progressLineFlag_ = true;
    std::size_t countLength_ = 0;
    // The last text written did not end its line.
    bool lineOpen_ = false;
};
