// The sound device through SDL's dummy driver, and a machine that has none.
#include "engine/audio/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/world_fixture.h"

namespace skid {
namespace {

class SdlAudioOutputTest : public testing::WorldTest {
protected:
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioOutputTest, DummyDeviceOpensAndTakesEachFramesSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto output = SdlAudioOutput::open(error);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_EQ(output->driverName(), "dummy");

    auto clip = std::make_shared<AudioClip>();
    clip->lengthSeconds = 1.0f;
    clip->samples.assign(44100, 0.5f);
    auto* source = GameObject::create("speaker")->addComponent<AudioSource>();
    source->clip = clip;
    source->play();
    frames(1);
    output->submit(world());
    // The lead and one frame went in; the device cannot have played them all yet.
    EXPECT_GT(output->queuedSeconds(), 0.0);
    EXPECT_LE(output->queuedSeconds(), SdlAudioOutput::kLeadSeconds + kFrame + 1e-3);
}

TEST_F(SdlAudioOutputTest, MachineWithoutSoundGivesTheReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudioOutput::open(error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace skid
