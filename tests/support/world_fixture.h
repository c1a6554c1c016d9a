// A headless world per test, stepped at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "platform/store.h"
#include "support/steps_until.h"

namespace skid::testing {

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    WorldTest() { previousStore_ = setPrefs(makeMemoryStore()); }
    ~WorldTest() override {
        world_.reset();
        setPrefs(std::move(previousStore_));
    }

    World& world() { return *world_; }
    void frames(int n) { world_->stepFrames(n, kFrame); }
    void seconds(float s) { world_->stepSeconds(s, kFrame); }
    bool logged(std::string_view text) const { return world_->log().contains(text); }
    /// Steps frames until `done` holds; the frames taken, or -1 after `limit`.
    template <class Done>
    int framesUntil(Done done, int limit = 2000) {
        return stepsUntil([this] { frames(1); }, done, limit);
    }
    /// Presses the pointer at `from` (window pixels, y up), drags it by `delta` over `steps`
    /// frames and lets go there.
    void drag(Vec2 from, Vec2 delta, int steps = 4) {
        InputState& in = world_->input();
        in.setPointer(from, true);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            in.setPointer(from + delta * (static_cast<float>(i) / steps), true);
            frames(1);
        }
        in.setPointer(from + delta, false);
        frames(1);
    }

    std::unique_ptr<World> world_ = std::make_unique<World>();

private:
    std::unique_ptr<SettingsStore> previousStore_;
};

}  // namespace skid::testing
