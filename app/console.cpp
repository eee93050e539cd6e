#include "app/console.h"

#include <unistd.h>

#include "app/console_ctrl_handler.h"

NLDM_Console::NLDM_Console() : NLDM_Console(stdout, stdin, isatty(STDOUT_FILENO) == 1) {}

NLDM_Console::NLDM_Console(std::FILE* out, std::FILE* in, bool terminal)
    : out_(out), in_(in), terminal_(terminal) {}

NLDM_Console::~NLDM_Console() { Close(); }

void NLDM_Console::Open(bool withCtrlHandler) {
    if (withCtrlHandler && !ctrlHandler_) ctrlHandler_ = std::make_unique<ConsoleCtrlHandler>();
    open_ = true;
}

void NLDM_Console::Write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
}

void NLDM_Console::WaitForEnter() {
    int c = 0;
    while ((c = std::fgetc(in_)) != EOF && c != '\n') {
    }
}

void NLDM_Console::Close() {
    if (open_) std::fflush(out_);
    ctrlHandler_.reset();
    open_ = false;
}

void NLDM_Console::WriteText(std::string_view text) {
    progressLineFlag_ = true;
    Write(text);
}

void NLDM_Console::WriteCount(int current, int total) {
    char count[48];
    std::snprintf(count, sizeof count, current < total ? "%d of %d" : "%d of %d...", current, total);
    std::string text = count;
    const std::size_t length = text.size();
    std::string out;
    if (progressLineFlag_) {
        progressLineFlag_ = false;
    } else if (terminal_) {
        // Back to where the previous count started; blank out what a
        // shorter count would leave of it.
        out.assign(countLength_, '\b');
        if (text.size() < countLength_) {
            const std::size_t rest = countLength_ - text.size();
            text.append(rest, ' ');
            text.append(rest, '\b');
        }
    } else {
        out = "\n";
    }
    countLength_ = length;
    out += text;
    Write(out);
}
