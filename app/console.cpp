/*
 * Writes texts to the output stream, flushing after each, and reads the input up to its next line
 * end or its end. WriteText and WriteCount share progressLineFlag_ and countLength_: the first
 * count after a text is written as it is, and each later one either backs up over the previous
 * count on a terminal or starts a new line. Write records whether the last text ended its line,
 * for EndOpenLine.
 */
#include "app/console.h"

#include <unistd.h>

#include "app/console_ctrl_handler.h"

NLDM_Console::NLDM_Console() : NLDM_Console(stdout, stdin, isatty(STDOUT_FILENO) == 1) {}

NLDM_Console::NLDM_Console(std::FILE* out, std::FILE* in, bool terminal) : out_(out), in_(in), terminal_(terminal) {}

NLDM_Console::~NLDM_Console() { Close(); }

void NLDM_Console::Open(bool withCtrlHandler) {
    if (withCtrlHandler && !ctrlHandler_) ctrlHandler_ = std::make_unique<ConsoleCtrlHandler>();
    open_ = true;
}

void NLDM_Console::Write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
    // An empty text leaves lineOpen_ as it was.
    if (!text.empty()) lineOpen_ = text.back() != '\n';
}

void NLDM_Console::EndOpenLine() {
    if (lineOpen_) WriteText("\n");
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
    const int length = std::snprintf(count, sizeof count, current < total ? "%d of %d" : "%d of %d...", current, total);
    const std::size_t countLength = length > 0 ? static_cast<std::size_t>(length) : 0;
    std::string out;
    if (progressLineFlag_) {
        progressLineFlag_ = false;
        out.append(count, countLength);
    } else if (terminal_) {
        // Back to where the previous count started; blank out what a
        // shorter count would leave of it.
        out.append(countLength_, '\b');
        out.append(count, countLength);
        // A shorter count, as "1 of 3" (6 characters) over "10 of 10..." (11), is padded by 5
        // blanks and then 5 backspaces, so the cursor stays right after it.
        if (countLength < countLength_) {
            out.append(countLength_ - countLength, ' ');
            out.append(countLength_ - countLength, '\b');
        }
    } else {
        out.push_back('\n');
        out.append(count, countLength);
    }
    countLength_ = countLength;
    Write(out);
}
