// Whole missions on the level maps with the real physics, headless: the player's car on the
// autopilot against the rivals, the drift clock, the time trial's record, the race reset.
#include <algorithm>
#include <vector>

#include "content/levels/levels.h"
#include "game/race/cars_positions.h"
#include "game/race/player_position.h"
#include "game/race/route_autopilot.h"
#include "game/race/zolto_ai.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "support/level_fixture.h"

namespace skid {
namespace {

// Plays missions from the countdown to their end, with an autopilot in the player's car where
// driving is needed, and checks the results, payouts and stored records. A test loads a level,
// adds the driver and runs frames until the mission reports finished or failed. The limit here is
// 12000 frames, which turns a mission that never ends into a failed check instead of a hang.
constexpr int kMissionFrameLimit = 60 * 200;

class RaceScenarioTest : public testing::LevelWorldTest {
protected:
    void load(int scene) {
        loadLevel(scene);
        // Looked up again after every load, because the mission belongs to the level just loaded;
        // a pointer from an earlier one must not be reused.
        mission = GameObject::find("AILevel")->getComponent<CarsPositions>();
    }
    RouteAutopilot* autopilot(bool loop = true) {
        auto* driver = GameObject::create("Autopilot")->addComponent<RouteAutopilot>();
        driver->loop = loop;
        return driver;
    }
    bool over() const { return mission->finishedMap || mission->failedMap; }

    CarsPositions* mission = nullptr;
};

TEST_F(RaceScenarioTest, ACircuitRaceRunsFromCountdownToFinishAndPaysThePlace) {
    load(content::kCircuitScene);
    autopilot();
    const int coinsBefore = wallet::coins();
    const Vec3 slot = GameObject::find("SPAWNPOS")->transform().position();
    frames(150);  // 3 s of the 4 s countdown, at the driving time scale
    ASSERT_EQ(mission->cars.size(), 5u);
    EXPECT_TRUE(car().AIController) << "held by the countdown";
    EXPECT_LT(car().speed, 1.0f) << "a held car gets no launch push";
    EXPECT_LT(Vec3::distance(loader->car->transform().position(), slot), 1.5f) << "it stands on its grid slot";
    EXPECT_EQ(car().handbrakeInput, 1.0f);
    EXPECT_LT(loader->car->getComponent<playerPosition>()->PositionScore, 0.0f) << "still behind the line";

    // Every frame: how long each rival has been crawling since it set off.
    std::vector<float> slowFor(mission->cars.size(), 0.0f), worst(mission->cars.size(), 0.0f);
    const int took = framesUntil(
        [&] {
            for (std::size_t i = 0; i < mission->cars.size(); ++i) {
                const ZoltoAI& rival = *mission->cars[i];
                const bool racing = !rival.waitStart && !rival.finishedRace && !mission->waitAfterStart;
                // Any frame at 5 or more, or outside the race, resets the timer, while worst keeps
                // the longest spell: 4 s of crawling followed by a burst of speed leaves slowFor
                // at 0 and worst at 4.
                slowFor[i] = racing && rival.car->speed < 5.0f ? slowFor[i] + kFrame : 0.0f;
                worst[i] = std::max(worst[i], slowFor[i]);
            }
            return over();
        },
        kMissionFrameLimit);
    ASSERT_GT(took, 0) << mission->summary();
    EXPECT_TRUE(mission->finishedMap);
    EXPECT_EQ(mission->playerLap, 2);
    for (std::size_t i = 0; i < worst.size(); ++i) EXPECT_LT(worst[i], 5.0f) << "rival " << i + 1 << " stuck";

    const MissionOutcome result = mission->outcome();
    ASSERT_GE(result.place, 1);
    ASSERT_LE(result.place, 6);
    // Places count from 1 and the table from 0, so second place reads entry 1. Sixth place has no
    // entry and pays nothing.
    const int paid = result.place <= 5 ? CarsPositions::kPlaceCoins[static_cast<std::size_t>(result.place - 1)] : 0;
    EXPECT_EQ(wallet::coins() - coinsBefore, paid) << mission->summary();
    // Only a win opens the level, so the check works both ways: any other place must leave the key
    // unset.
    EXPECT_EQ(keys::levelOpen(content::kCircuitScene).isSet(), result.place == 1) << mission->summary();
    EXPECT_GT(result.seconds, 40.0f) << "two real laps";
}

TEST_F(RaceScenarioTest, ADriftChallengeFailsWhenItsClockRunsOut) {
    load(content::kHarbourScene);
    // Shortened after loading and before any frame runs, so the countdown still takes its full
    // time.
    mission->timer = 3.0f;  // a short clock; nobody drives
    const int took = framesUntil([&] { return over(); }, 60 * 12);
    ASSERT_GT(took, 0);
    EXPECT_TRUE(mission->failedMap);
    EXPECT_FALSE(mission->finishedMap);
    // 4 s of countdown and 3 s of clock at 1.25 times take 5.6 real seconds, about 336 frames; a
    // clock that ran during the countdown would end before 300.
    EXPECT_GT(took, 60 * 5) << "the clock starts after the countdown (7 s of play at 1.25 times)";
    EXPECT_TRUE(GameObject::find("FailedUI")->activeInHierarchy());
    EXPECT_EQ(car().handbrakeInput, 1.0f);
    EXPECT_FALSE(keys::levelOpen(content::kHarbourScene).isSet());
}

TEST_F(RaceScenarioTest, ATimeTrialKeepsItsBestTimeAndShowsItAfterASlowerRun) {
    load(content::kAirfieldScene);
    autopilot();
    ASSERT_GT(framesUntil([&] { return over(); }, kMissionFrameLimit), 0);
    ASSERT_TRUE(mission->finishedMap) << mission->summary();
    const keys::FloatKey best = keys::timeRecord(content::kAirfieldScene);
    ASSERT_TRUE(best.exists());
    // The first time is copied out, since best reads the store again on each get and is compared
    // with this copy after the second run.
    const float first = best.get();
    EXPECT_FLOAT_EQ(first, mission->timer);
    EXPECT_TRUE(keys::levelOpen(content::kAirfieldScene).isSet());

    // The same trial again, driven more gently.
    load(content::kAirfieldScene);
    autopilot()->topSpeedKmh = 80.0f;
    ASSERT_GT(framesUntil([&] { return over(); }, kMissionFrameLimit), 0);
    ASSERT_TRUE(mission->finishedMap) << mission->summary();
    EXPECT_GT(mission->timer, first);
    EXPECT_FLOAT_EQ(best.get(), first) << "a slower run stores nothing";
    ASSERT_TRUE(mission->highscoreText);
    // rfind with position 0 is a prefix test: it returns 0 only if the text begins with the label.
    EXPECT_EQ(mission->highscoreText->text.rfind("Highscore: ", 0), 0u) << mission->highscoreText->text;
    EXPECT_TRUE(mission->highscoreText->gameObject().activeSelf());
}

TEST_F(RaceScenarioTest, TheRaceResetPutsACrashedCarBackOnTheRoute) {
    load(content::kCircuitScene);
    // More than six waypoints in, nWay - 1 below is sure to be a valid index with route behind it.
    autopilot();
    // Under way, past the first few waypoints.
    ASSERT_GT(framesUntil([&] { return loader->car->getComponent<playerPosition>()->nWay > 6; }, 60 * 60), 0);
    auto* tracker = loader->car->getComponent<playerPosition>();
    // Crashed: on its roof, off the road.
    Rigidbody& body = *loader->car;
    // Both velocities are cleared so that the car does not slide or spin on from where it is put.
    body.setVelocity(Vec3::zero());
    body.setAngularVelocity(Vec3::zero());
    const Vec3 off = body.transform().position() + Vec3(25.0f, 1.0f, 0.0f);
    body.transform().setPositionAndRotation(off, Quat::euler(0.0f, 40.0f, 180.0f));
    frames(2);
    // Read after the two frames and before the reset, so it names the waypoint the tracker has at
    // that moment.
    const int behind = tracker->nWay - 1;
    loader->ResetCar();
    const Transform& back = route->at(behind)->transform();
    // No frame has run since ResetCar, so this checks the placement itself, 1.1 m above the
    // waypoint, before the car drops onto its wheels.
    EXPECT_LT(Vec3::distance(body.transform().position(), back.position() + Vec3(0, 1.1f, 0)), 0.1f);
    EXPECT_GT(body.transform().up().y, 0.99f) << "on its wheels";
    frames(60);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(body.transform().position() + Vec3(0, 1, 0), Vec3::down(), hit, 4.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "RoadSurface") << "standing on the road";
}

}  // namespace
}  // namespace skid
