// vexa_fw_update: brings new firmware into the controllers of a reader.
// Run it with -help for its command line.
#include <csignal>

#include "app/exit_status.h"
#include "app/vexa_fw_update_app.h"

int main(int argc, char** argv) {
    // A closed output pipe must not end the program in the middle of an
    // update; the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    // Nor must a file size limit: a log that cannot grow is reported, and
    // the update goes on.
    std::signal(SIGXFSZ, SIG_IGN);
    CVexa_fw_updateApp app;
    app.InitInstance(argc, argv);
    return ExitStatus(app.ExitInstance());
}
