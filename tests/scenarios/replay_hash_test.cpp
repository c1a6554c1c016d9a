// The autopilot's free ride pinned frame by frame against a stored hash of the car's pose, the
// coins and the experience, so a change of behaviour cannot pass unnoticed.
#include <cstdint>
#include <cstdio>
#include <string>

#include "content/world/autopilot_route.h"
#include "game/driving/autopilot.h"
#include "game/state/level_line.h"
#include "game/state/wallet.h"
#include "platform/input.h"
#include "support/free_ride_fixture.h"
#include "support/pose_hash.h"

namespace skid {
namespace {

// The replay of a 20 s autopilot run. When a change of behaviour is intended, run this test and
// copy in the value its failure message prints.
constexpr std::uint64_t kStoredReplayHash = 0xfb0daf9c33cf2513ull;

constexpr int kFrames = 20 * 60;

class ReplayHashTest : public testing::FreeRideWorldTest {
protected:
    /// One run with a fresh world; `nitroAtFrame` >= 0 holds the nitro key for a second from then.
    std::uint64_t run(int nitroAtFrame = -1) {
        auto* autopilot = GameObject::create("Autopilot")->addComponent<Autopilot>();
        autopilot->route = content::autopilotRoute();
        testing::PoseHash hash;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == nitroAtFrame) world().input().setKey(Key::LeftShift, true);
            if (frame == nitroAtFrame + 60) world().input().setKey(Key::LeftShift, false);
            frames(1);
            const Transform& t = loader->car->transform();
            hash.add(t.position()).add(t.rotation());
            hash.add(std::int64_t{wallet::coins()}).add(static_cast<std::int64_t>(LevelLine::gainedExp));
        }
        return hash.value();
    }
    static std::string hex(std::uint64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(value));
        return text;
    }
};

TEST_F(ReplayHashTest, TheAutopilotRunMatchesTheStoredReplay) {
    const std::uint64_t hash = run();
    EXPECT_EQ(hash, kStoredReplayHash) << "the free-ride replay changed: its hash is now " << hex(hash)
                                       << "; if that is intended, store it as kStoredReplayHash";
}

TEST_F(ReplayHashTest, TwoRunsFromAFreshStartAreEqualAndOneChangedInputIsSeen) {
    const std::uint64_t first = run();
    startOver();
    EXPECT_EQ(run(), first);
    startOver();
    EXPECT_NE(run(kFrames / 2), first) << "a second of nitro halfway does not show in the hash";
}

}  // namespace
}  // namespace skid
