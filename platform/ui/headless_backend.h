// The backend of tests: no window is shown. Modal loops run the steps a test
// queued with Then, one each time they have nothing else to do; message
// boxes are answered by a responder and recorded; the folder chooser and
// the viewer are stand-ins that record what they were asked.
//
// A loop that runs out of steps waits for other threads and timers; when
// nothing can come for stuckLimitMs of real time it gives up (the context
// is then marked stuck), so a test that forgot a step fails instead of
// hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/backend.h"

namespace nlui {

class HeadlessBackend final : public Backend {
public:
    // Real time a loop without steps and timers waits for another thread.
    static constexpr std::uint64_t kStuckLimitMs = 10000;
    std::uint64_t stuckLimitMs = kStuckLimitMs;

    // Queues a step for the next modal loop that has nothing to do.
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    std::size_t PendingSteps() const { return steps_.size(); }

    // Answers boxes; by default OK, or No for a Yes/No box.
    std::function<nlos::BoxAnswer(const BoxRequest&)> boxResponder;
    // Every box shown, in order (any thread may show one).
    std::vector<BoxRequest> Boxes() const;
    // The folder the chooser gives (empty: the user cancels).
    std::string folderAnswer;
    std::vector<std::string> folderTitles;
    // Every path opened with the viewer.
    std::vector<std::string> opened;
    // false: the viewer cannot be started (the paths are still recorded).
    bool viewerStarts = true;
    // Runs each time the model is rendered (by the loops and RenderNow).
    std::function<void()> onRender;
    // Warning sounds made.
    int beeps = 0;

    bool Idle(UiContext& ui, std::uint64_t untilTimerMs) override;
    nlos::BoxAnswer MessageBox(const BoxRequest& box) override;
    bool BrowseForFolder(const std::string& title, const std::string& initial, std::string& chosen) override;
    bool OpenWithViewer(const std::string& path) override;
    void Render(UiContext&) override {
        if (onRender) onRender();
    }
    void MessageBeep() override { ++beeps; }

private:
    std::deque<std::function<void()>> steps_;
    mutable std::mutex boxesMutex_;
    std::vector<BoxRequest> boxes_;
};

}  // namespace nlui
