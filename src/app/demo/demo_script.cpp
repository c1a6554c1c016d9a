/*
 * Plays the steps as a queue of beats, ticking the front one once a frame until it is done, fails
 * or runs out of time. A done beat may put new beats ahead of the rest, and an emptied queue
 * closes the step and loads the next. The end of the steps and a failure both set finished_, which
 * stops update, and quit the application.
 */
#include "app/demo/demo_script.h"

#include "platform/time.h"

namespace skid::app::demo {

std::vector<Beat> sequence(std::initializer_list<std::vector<Beat>> parts) {
    std::vector<Beat> all;
    for (const std::vector<Beat>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void DemoScript::update() {
    if (finished_) return;
    if (!started_) {
        started_ = true;
        step_ = 0;
        if (!steps.empty()) queue_ = steps.front().beats;
    }
    // A loop, so that a step without beats is passed in the same frame.
    while (queue_.empty()) {
        nextStep();
        if (finished_) return;
    }
    // One beat a frame at most: what a beat did shows in the next frame before the next beat.
    Beat& beat = queue_.front();
    const Progress progress = beat.tick(cue_);
    if (progress == Progress::Failed) return fail(cue_.why.empty() ? beat.what : cue_.why);
    if (progress == Progress::Done) {
        // Follow-up beats are taken out before the cue is cleared, and go in front: if A of A, B
        // asks for X, Y, the queue becomes X, Y, B.
        std::vector<Beat> next = std::move(cue_.next);
        cue_ = Cue{};
        queue_.erase(queue_.begin());
        queue_.insert(queue_.begin(), next.begin(), next.end());
        return;
    }
    cue_.elapsed += Time::unscaledDeltaTime();
    if (cue_.elapsed > beat.timeoutSeconds)
        fail(beat.what + " (nothing after " + std::to_string(static_cast<int>(beat.timeoutSeconds)) + " s)");
}

void DemoScript::nextStep() {
    if (step_ < steps.size()) std::fprintf(out, "demo: %s ok\n", steps[step_].name.c_str());
    std::fflush(out);
    if (++step_ < steps.size()) {
        queue_ = steps[step_].beats;
        return;
    }
    std::fprintf(out, "demo: done %s\n", summary ? summary().c_str() : "");
    std::fflush(out);
    finished_ = true;
    Application::quit();
}

void DemoScript::fail(const std::string& why) {
    std::fprintf(out, "demo: %s FAILED: %s\n", step_ < steps.size() ? steps[step_].name.c_str() : "?", why.c_str());
    std::fflush(out);
    finished_ = failed_ = true;
    Application::quit();
}

}  // namespace skid::app::demo
