// Keeps Ctrl+C and Ctrl+\ from ending a console run: an update must not be
// cut short in the middle of a flash.
#pragma once

#include <csignal>

class ConsoleCtrlHandler {
public:
    // From now on SIGINT (Ctrl+C) and SIGQUIT (Ctrl+\) are ignored.
    ConsoleCtrlHandler();
    // The dispositions from before come back.
    ~ConsoleCtrlHandler();

    ConsoleCtrlHandler(const ConsoleCtrlHandler&) = delete;
    ConsoleCtrlHandler& operator=(const ConsoleCtrlHandler&) = delete;

private:
    struct sigaction savedInt_ {};
    struct sigaction savedQuit_ {};
};
