// The real free-ride world of a returning player (the tutorial already seen), drawn by the GL
// renderer into a window of its own, for tests that check the pictures it makes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/window.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"

namespace skid::testing {

class FreeRideWindowTest : public StateTest {
protected:
    FreeRideWindowTest(const char* title, int width, int height) : title_(title), width_(width), height_(height) {}

    void SetUp() override {
        world_ = std::make_unique<World>(WorldOptions{.headless = false});
        std::string error;
        window = Window::open({.title = title_, .width = width_, .height = height_}, error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::create(world(), *window, error);
        ASSERT_TRUE(renderer) << error;
        world().setRenderer(renderer.get());
        world().setScreenSize(window->drawableWidth(), window->drawableHeight());
        content::registerContent();
        Config::freeRide = true;
        keys::finishTutorial().set();
        world().loadSceneNow(content::kFreeRideScene);
    }
    void TearDown() override {
        world().setRenderer(nullptr);
        renderer.reset();
        world_.reset();
        window.reset();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;

private:
    const char* title_;
    int width_, height_;
};

}  // namespace skid::testing
