// A headless world per test, stepped at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "platform/store.h"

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

    std::unique_ptr<World> world_ = std::make_unique<World>();

private:
    std::unique_ptr<SettingsStore> previousStore_;
};

}  // namespace skid::testing
