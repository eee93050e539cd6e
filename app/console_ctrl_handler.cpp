#include "app/console_ctrl_handler.h"

// Ignoring (rather than catching) the signals means that no sleep or read of
// the running update is interrupted either.
ConsoleCtrlHandler::ConsoleCtrlHandler() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
}

ConsoleCtrlHandler::~ConsoleCtrlHandler() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
}
