#include "tests/fwupdate/support/interrupted_support.h"

#include <cstdio>

#include "platform/nlcom.h"
#include "reader/protocol/nldm_host_protocol.h"

namespace sweeptest {

namespace {

constexpr int kFlashLoaderCommand = 0x0F;
constexpr int kPiggybackCommand = 0x9F;
constexpr int kActivate = 0x01;
constexpr int kStartFlashLoader = 0x55;
constexpr int kStatusOk = 0x00;
constexpr int kStatusBusy = 0x0F;
constexpr int kStatusMoreData = 0x94;
constexpr int kPortTypeBits = static_cast<int>(0xF0000000u);  // none set: a serial port's handle

// The port's settings as one text: the protocol log switch, the timeout,
// and on a serial line the baud rate and frame; "" once the port is gone.
std::string PortSettings(flashtest::FlashBench& bench) {
    NLDM_ARLReaderModule& reader = bench.Host().reader;
    const int handle = reader.GetPortHnd();
    if (handle <= 0) return "";
    std::string text = "LOGPROT=" + bench.ReaderPara("LOGPROT") + " Timeout=" + std::to_string(bench.PortTimeout());
    if ((handle & kPortTypeBits) == 0) {
        for (const char* name : {"Baud", "Frame"}) {
            char value[64] = "";
            NLCOM_GetPortPara(handle, name, value);
            text += std::string(" ") + name + "=" + value;
        }
    }
    return text;
}

bool IsFlashLoaderFrame(const nlsim::TraceEntry& e) {
    return (e.command == kFlashLoaderCommand || e.command == kPiggybackCommand) && e.sub >= 0;
}

// The start of a flash loader: of the reader, or of a peripheral.
bool IsStart(const nlsim::TraceEntry& e) {
    return e.command == kStartFlashLoader || (e.command == kPiggybackCommand && e.innerCommand == kStartFlashLoader);
}

// Frames of one flash loader: the reader's own target, or a peripheral's.
bool SameLoader(const nlsim::TraceEntry& a, const nlsim::TraceEntry& b) {
    return a.command == b.command && a.target == b.target && a.innerAddress == b.innerAddress;
}

// Frames of one device: the reader, or a peripheral behind it.
bool SameDevice(const nlsim::TraceEntry& a, const nlsim::TraceEntry& b) {
    return (a.command == kPiggybackCommand) == (b.command == kPiggybackCommand) && a.innerAddress == b.innerAddress;
}

// The reader answered the frame with a status that lets the step go on.
bool Taken(const nlsim::TraceEntry& e) {
    return e.answered && (e.status == kStatusOk || e.status == kStatusBusy || e.status == kStatusMoreData);
}

std::string Described(const nlsim::TraceEntry& e) {
    char text[48];
    if (IsStart(e)) {
        std::snprintf(text, sizeof text, "start (frame %zu)", e.index);
    } else {
        std::snprintf(text, sizeof text, "sub-command %02X (frame %zu)", e.sub, e.index);
    }
    return text;
}

}  // namespace

const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::Drop: return "drop";
    case Fault::Mute: return "mute";
    case Fault::Noise: return "noise";
    case Fault::Cut: return "hangup";
    }
    return "";
}

std::string RuleFor(Fault fault, std::size_t frame) {
    return std::string(FaultName(fault)) + "@frame=" + std::to_string(frame);
}

Run RunOnce(const Family& family, const std::string& rule, const std::function<void(flashtest::FlashBench&)>& change) {
    flashtest::FlashBench bench(family.reader, family.port);
    family.prepare(bench);
    if (!rule.empty()) bench.Sim().AddFault(flashtest::Rule(rule));
    if (change) change(bench);
    // The protocol log is on, so that a procedure that switches it off for
    // its transfer has to switch it on again.
    nldm::HostProtocol().NLARL_SetReaderPara(bench.Host().reader.GetReaderHnd(), "LOGPROT", "1");
    Run run;
    run.settingsBefore = PortSettings(bench);
    const std::uint64_t start = bench.Clock().MonotonicMs();

    family.run(bench.Host());

    run.elapsedMs = bench.Clock().MonotonicMs() - start;
    run.success = bench.Host().lastError == 0;
    run.complete = family.complete(bench);
    run.trace = bench.Trace();
    run.log = bench.Host().log;
    run.settingsAfter = PortSettings(bench);
    run.reconnected = run.log.find("reconnected successful") != std::string::npos;
    run.terminalCommands = bench.Sim().TerminalRecord().commands;
    return run;
}

std::vector<std::size_t> FrameIndices(const Run& run) {
    std::vector<std::size_t> indices;
    for (const auto& e : run.trace) indices.push_back(e.index);
    return indices;
}

std::string ForbiddenStep(const Family& family, const Run& run, std::size_t faulted) {
    const nlsim::TraceEntry* failed = nullptr;
    for (const auto& e : run.trace) {
        if (failed == nullptr) {
            if (e.index == faulted && (IsFlashLoaderFrame(e) || IsStart(e))) failed = &e;
            continue;
        }
        if (IsStart(*failed)) {
            // A failed start: the device's flash loader gets no frame before
            // another start.
            if (!SameDevice(e, *failed)) continue;
            if (IsStart(e)) return "";
            if (!IsFlashLoaderFrame(e)) continue;
        } else {
            if (!IsFlashLoaderFrame(e) || !SameLoader(e, *failed)) continue;
            // The first later frame of that loader decides: the same frame
            // again (a retry, judged by its own answer), a new transfer, or a
            // step the procedure takes after a failure.
            if (e.request == failed->request) {
                if (Taken(e)) return "";
                failed = &e;
                continue;
            }
            if (e.sub == kActivate || family.allowedAfterFailure.count(e.sub) != 0) return "";
        }
        return Described(e) + " after the failed " + Described(*failed);
    }
    if (failed != nullptr && IsStart(*failed) && failed->command == kStartFlashLoader && !run.terminalCommands.empty())
        return "the terminal line \"" + run.terminalCommands.front() + "\" after the failed " + Described(*failed);
    return "";
}

void CheckRun(const Family& family, const Run& run, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(!run.success || run.complete) << "success reported for an incomplete image\n" << run.log;
    EXPECT_LE(run.elapsedMs, family.boundMs) << run.log;
    if (!run.settingsAfter.empty()) {
        const bool own = run.reconnected && !family.settingsAfterReconnect.empty();
        EXPECT_EQ(run.settingsAfter, own ? family.settingsAfterReconnect : run.settingsBefore) << run.log;
    }
}

void Sweep(const Family& family) {
    const Run good = RunOnce(family, "");
    ASSERT_TRUE(good.success) << good.log;
    ASSERT_TRUE(good.complete) << good.log;
    CheckRun(family, good, "good run");
    for (std::size_t frame : FrameIndices(good)) {
        for (Fault fault : {Fault::Drop, Fault::Mute, Fault::Noise, Fault::Cut}) {
            const std::string rule = RuleFor(fault, frame);
            const Run run = RunOnce(family, rule);
            CheckRun(family, run, rule);
            EXPECT_EQ(ForbiddenStep(family, run, frame), "") << rule << "\n" << run.log;
        }
    }
}

}  // namespace sweeptest
