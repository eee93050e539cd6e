// A sweep of faults over one update procedure: a good run counts the frames
// the reader received, then the procedure runs again once for each of those
// frames and each kind of fault, with the fault at that frame. Every run must
// end in failure unless the target holds the whole image, within the
// procedure's bounded (virtual) time, with the port's settings given back and
// without a step that must not follow the failed one.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/fwupdate/support/flash_support.h"

namespace sweeptest {

// What happens to the chosen frame.
enum class Fault {
    Drop,   // the request is lost on its way to the reader
    Mute,   // the reader handles the request, its reply is lost
    Noise,  // the reader handles the request, bytes that are no frame come back
    Cut,    // the connection is closed instead of a reply; a serial line goes dead
};

const char* FaultName(Fault fault);

struct Family {
    nlsim::ReaderConfig reader;
    flashtest::Port port;
    // Gives the host its item(s) and the reader what the run needs.
    std::function<void(flashtest::FlashBench&)> prepare;
    void (*run)(FwUpdFlashHost&);
    // Whether the simulated target holds the whole image.
    std::function<bool(flashtest::FlashBench&)> complete;
    // The longest a run may take, in virtual milliseconds.
    std::uint64_t boundMs;
    // The port's settings a procedure leaves on the connection it opened
    // again after the reader's restart ("" when it gives back the old ones).
    std::string settingsAfterReconnect;
    // Flash-loader sub-commands that may follow a failed one of the same
    // target besides its own retry and a new activate (a reset that the
    // procedure sends after a failure).
    std::set<int> allowedAfterFailure;
};

// The outcome of one run.
struct Run {
    // Last error 0: the update run goes on with the next controller and
    // reports success at its end, whatever the error flag says.
    bool success = false;
    bool complete = false;
    std::uint64_t elapsedMs = 0;
    std::vector<nlsim::TraceEntry> trace;
    std::string log;
    std::string settingsBefore, settingsAfter;  // the port's settings, "" when the port is gone
    bool reconnected = false;                   // the reader came back after its restart
    std::vector<std::string> terminalCommands;  // lines the bootloader terminal executed
};

// Runs the family once with the fault rule given ("" none).
Run RunOnce(const Family& family, const std::string& rule,
            const std::function<void(flashtest::FlashBench&)>& change = {});

// The frames of a run that a fault may hit: every frame the reader received.
std::vector<std::size_t> FrameIndices(const Run& run);

// The fault rule of the simulator for a fault at that frame.
std::string RuleFor(Fault fault, std::size_t frame);

// The first frame after the faulted one (a flash-loader frame, or the start
// of a flash loader) that must not follow its failure, described; "" when
// there is none. After a failed start the device's flash loader gets no
// frame before another start (nor its bootloader terminal a command); after a failed flash-loader frame its loader
// gets only the same frame again (judged in turn by its answer), a new
// activate or one of the family's steps allowed after a failure.
std::string ForbiddenStep(const Family& family, const Run& run, std::size_t faulted);

// Checks the run: failure unless complete, within the bound, the port's
// settings given back.
void CheckRun(const Family& family, const Run& run, const std::string& what);

// The whole sweep over the family: a good run, then every frame with every
// fault.
void Sweep(const Family& family);

}  // namespace sweeptest
