/*
 * Stands in for the real backend in tests. Idle runs one step queued with Then; when none is left
 * it waits for the next timer or for other threads, and it returns false once nothing came within
 * stuckLimitMs. Message boxes are recorded under a mutex, since any thread may show one, and are
 * then answered. The folder chooser and the viewer record their arguments and give preset answers.
 */
#include "platform/ui/headless_backend.h"

#include "platform/os/clock.h"
#include "platform/ui/ui_context.h"

namespace nlui {

namespace {

// Real time one wait for another thread takes before a virtual clock is
// moved on to the next timer.
constexpr std::uint64_t kVirtualTimerGraceMs = 5;
// With the default limit of 10000 ms, a loop with no steps and no timer waits at most 200 slices
// of 50 ms before it gives up.
constexpr std::uint64_t kWaitSliceMs = 50;

}  // namespace

bool HeadlessBackend::Idle(UiContext& ui, std::uint64_t untilTimerMs) {
    if (!steps_.empty()) {
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return true;
    }
    if (untilTimerMs != nlos::Clock::kInfinite) {
        nlos::Clock& clock = nlos::CurrentClock();
        if (!clock.IsVirtual()) {
            ui.WaitForWork(untilTimerMs);
        } else if (!ui.WaitForWork(kVirtualTimerGraceMs)) {
            clock.Advance(untilTimerMs);
        }
        return true;
    }
    for (std::uint64_t waited = 0; waited < stuckLimitMs; waited += kWaitSliceMs)
        if (ui.WaitForWork(kWaitSliceMs)) return true;
    return false;
}

std::vector<BoxRequest> HeadlessBackend::Boxes() const {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    return boxes_;
}

nlos::BoxAnswer HeadlessBackend::MessageBox(const BoxRequest& box) {
    {
        std::lock_guard<std::mutex> lock(boxesMutex_);
        boxes_.push_back(box);
    }
    if (boxResponder) return boxResponder(box);
    // Any buttons other than Ok are answered No.
    return box.buttons == nlos::BoxButtons::Ok ? nlos::BoxAnswer::Ok : nlos::BoxAnswer::No;
}

bool HeadlessBackend::BrowseForFolder(const std::string& title, const std::string&, std::string& chosen) {
    folderTitles.push_back(title);
    chosen = folderAnswer;
    return !chosen.empty();
}

bool HeadlessBackend::OpenWithViewer(const std::string& path) {
    opened.push_back(path);
    return viewerStarts;
}

}  // namespace nlui
