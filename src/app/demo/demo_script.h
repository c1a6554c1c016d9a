// The demo's player: runs a list of steps, each a list of beats (press a button, wait for a
// screen, drive a while), one beat at a time, and prints one line per step.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace skid::app::demo {

enum class Progress { Waiting, Done, Failed };

struct Beat;

/// What a beat's tick is handed: how long it has run, and where it says why it failed or which
/// beats it found must come next.
struct Cue {
    float elapsed = 0.0f;  // unscaled seconds since the beat began
    std::string why;
    std::vector<Beat> next;
};

struct Beat {
    /// What is awaited, for the failure line when the beat runs out of time.
    std::string what;
    /// Called once a frame until it is done or has failed.
    std::function<Progress(Cue&)> tick;
    float timeoutSeconds = 10.0f;
};

struct Step {
    std::string name;
    std::vector<Beat> beats;
};

/// Joins beat lists in order.
std::vector<Beat> sequence(std::initializer_list<std::vector<Beat>> parts);

class DemoScript : public Behaviour {
public:
    std::vector<Step> steps;
    /// The last line's fields, asked once every step is done.
    std::function<std::string()> summary;
    /// Where the step lines go.
    std::FILE* out = stdout;

    void update() override;

    /// Ends the demo at the step it is on, as failed for `why`.
    void abandon(const std::string& why) { fail(why); }

    bool finished() const { return finished_; }
    bool failed() const { return failed_; }

private:
    void fail(const std::string& why);
    void nextStep();

    std::size_t step_ = 0;
    std::vector<Beat> queue_;  // the current step's beats still to run, the running one first
    bool started_ = false;
    Cue cue_;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace skid::app::demo
