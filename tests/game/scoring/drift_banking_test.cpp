// Banking a drift in free ride and in the other modes, failing it, ending the map, and the
// floating score labels.
#include "game/driving/vehicle_hooks.h"
#include "game/state/keys.h"
#include "platform/time.h"
#include "game/scoring/drift_fixture.h"

namespace skid {
namespace {

using testing::DriftTest;
using testing::FreeRideDriftTest;

// In free ride 1234.7 points pay 123 coins, taking the stored 1000 to 1123, while experience
// receives the full unrounded 1234.7. The kept level falls from 3 back to 1.
TEST_F(FreeRideDriftTest, ADriftPaysCoinsAndExperienceAtOnceAndResetsTheLadder) {
    keys::coins().set(1000);
    // Set to the same amount as the stored coins, since in free ride the scorer's total and the
    // stored coins move together.
    drift->allScore = 1000;
    drift->xScore = 3;
    scoringWith(1234.7f);
    bankNow();

    EXPECT_EQ(keys::coins().get(), 1123) << "a tenth of the points, rounded down";
    EXPECT_EQ(drift->allScore, 1123);
    EXPECT_EQ(controller->driftScore, 1123);
    EXPECT_FLOAT_EQ(LevelLine::nowExp, 1234.7f);
    EXPECT_EQ(drift->xScore, 1);
    // The top-up is the points over 5000, here about 0.247. The tank is disabled, so the value is
    // still there to read.
    EXPECT_FLOAT_EQ(tank->addingNitro, 1234.7f / 5000.0f);
    EXPECT_EQ(drift->addScore, 0.0f);
    EXPECT_EQ(drift->driftAmount, 0.0f);
    EXPECT_FALSE(drift->canBeDrifting);

    const auto labels = floatingLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "123");
    EXPECT_EQ(labels[0]->color, drift->completeColor);
    ASSERT_EQ(speaker->oneShots().size(), 1u);
    EXPECT_EQ(speaker->oneShots()[0].clip, bankSound);

    // Ten more frames would show a repeated bank as a second label or another 123 coins.
    frames(10);
    EXPECT_EQ(floatingLabels().size(), 1u) << "one label per bank";
    EXPECT_EQ(keys::coins().get(), 1123) << "banked once";
    EXPECT_EQ(coinsText->text, "1123");
}

TEST_F(FreeRideDriftTest, TheScorerStartsFromTheStoredCoins) {
    EXPECT_TRUE(drift->isFreeRide);
    EXPECT_EQ(drift->allScore, 0) << "no stored coins yet";
    keys::coins().set(777);
    // No frame runs before the checks, so the mode and the stored coins are read while the
    // component is being added.
    auto* second = GameObject::create("second")->addComponent<DriftAmount>();
    EXPECT_TRUE(second->isFreeRide);
    EXPECT_EQ(second->allScore, 777);
}

// Here the points go into the total undivided: 50 plus 1234.7 is 1284.7, kept as 1284. Stored
// coins, experience and the kept level stay as they were.
TEST_F(DriftTest, OutsideFreeRideTheDriftAddsToTheMapTotalAndKeepsTheLadderLevel) {
    EXPECT_FALSE(drift->isFreeRide);
    keys::coins().set(1000);
    drift->allScore = 50;
    drift->xScore = 3;
    scoringWith(1234.7f);
    bankNow();

    EXPECT_EQ(drift->allScore, 1284);
    EXPECT_EQ(controller->driftScore, 1284);
    EXPECT_EQ(keys::coins().get(), 1000) << "coins are paid by the race controller, not here";
    EXPECT_EQ(LevelLine::nowExp, 0.0f);
    EXPECT_EQ(drift->xScore, 3);
    EXPECT_FLOAT_EQ(tank->addingNitro, 1234.7f / 5000.0f);
    const auto labels = floatingLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "1234");
}

TEST_F(DriftTest, ADriftThatNeverFilledTheGaugeBanksNothingVisible) {
    drift->allScore = 50;
    // A value the scorer would not produce here, so finding 50 afterwards shows that the total is
    // passed on even when the bank is empty.
    controller->driftScore = -1;
    tank->addingNitro = 0.3f;
    skid(4);
    // Twenty frames fill the gauge to about 33, well short of the 100 that scoring needs.
    frames(20);
    EXPECT_FALSE(drift->canBeDrifting);
    bankNow();
    EXPECT_EQ(tank->addingNitro, 0.3f) << "a bank of nothing leaves the pending top-up as it was";
    EXPECT_EQ(controller->driftScore, 50);
    EXPECT_EQ(drift->allScore, 50);
    EXPECT_TRUE(floatingLabels().empty());
    EXPECT_TRUE(speaker->oneShots().empty());
}

// Failing discards the points, empties the gauge and drops the kept level to 1. The label shows
// whole points, so 812.9 reads "812", and 0.6 rounds down to nothing and gets no label.
TEST_F(DriftTest, ACrashThrowsThePendingDriftAwayAndFlashesTheLostPoints) {
    const struct {
        float points;
        const char* label;  // null: no label
    } cases[] = {{812.9f, "812"}, {0.6f, nullptr}};
    for (const auto& c : cases) {
        skid(4);
        scoringWith(c.points);
        drift->xScore = 4;
        drift->allScore = 10;
        drift->failDrift();
        EXPECT_FALSE(drift->canDrift);
        EXPECT_TRUE(drift->stopCalculate);
        EXPECT_EQ(drift->driftAmount, 0.0f);
        EXPECT_EQ(drift->addScore, 0.0f);
        EXPECT_EQ(drift->xScore, 1);
        EXPECT_EQ(addText->color, drift->failColor);
        const auto labels = floatingLabels();
        if (c.label) {
            ASSERT_EQ(labels.size(), 1u) << c.points;
            EXPECT_EQ(labels[0]->text, c.label);
            EXPECT_EQ(labels[0]->color, drift->failColor);
        } else {
            EXPECT_TRUE(labels.empty()) << c.points;
        }
        skid(0);
        // Two seconds is time enough for a late bank to show up, and for this row's label to
        // expire before the next row counts labels.
        frames(120);
        EXPECT_EQ(drift->allScore, 10) << c.points << ": nothing is banked";
        EXPECT_EQ(tank->addingNitro, 0.0f);
        EXPECT_TRUE(speaker->oneShots().empty());
    }
}

TEST_F(DriftTest, AHardCrashOfAnyCarReachesTheScorer) {
    GameVehicleHooks hooks;
    // This car is not connected to the scorer in any way, yet its crash ends the drift: the hook
    // does not tell the player's car from others.
    auto* car = GameObject::create("rival")->addComponent<VehicleController>();
    scoringWith(400.0f);
    hooks.onHardCollision(*car, Collision{});
    EXPECT_TRUE(drift->stopCalculate);
    EXPECT_EQ(drift->addScore, 0.0f);
}

// The bank happens inside the call, without waiting for the gauge to drain: 100 plus 812.9 is kept
// as 912, with no label.
TEST_F(DriftTest, FinishingTheRaceClosesTheDriftStraightIntoTheTotal) {
    drift->allScore = 100;
    scoringWith(812.9f);
    skid(0);
    drift->FinishingRace();
    EXPECT_TRUE(drift->stopCalculate);
    EXPECT_EQ(drift->driftAmount, 0.0f);
    EXPECT_FALSE(drift->canBeDrifting);
    EXPECT_EQ(drift->allScore, 912);
    EXPECT_EQ(controller->driftScore, 912);
    EXPECT_FLOAT_EQ(drift->addScore, 812.9f) << "left as it was";
    // addScore still holds 812.9, so only the closed state of the drift keeps these frames from
    // adding it again.
    frames(120);
    EXPECT_EQ(drift->allScore, 912) << "not banked a second time";
    EXPECT_TRUE(floatingLabels().empty());
}

TEST_F(DriftTest, FloatingLabelsSitOnTheTemplateAndVanishAfterOneAndAHalfSeconds) {
    // Together with the fixture's offset, scale of 2 and font size of 40, this gives the template
    // values that a freshly made label would not have by chance.
    addText->transform().setLocalRotation(Quat::euler(0, 0, 30));
    // Called directly, as for a stunt, so the label comes up white instead of in the complete or
    // fail colour.
    drift->spawnScore(42.9f);
    auto labels = floatingLabels();
    ASSERT_EQ(labels.size(), 1u);
    Text* label = labels[0];
    EXPECT_EQ(label->text, "42");
    EXPECT_EQ(label->color, Color::white());
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_TRUE(label->gameObject().activeSelf());
    Transform& placed = label->transform();
    EXPECT_EQ(placed.parent(), addText->transform().parent()) << "a sibling of the template";
    EXPECT_NEAR((placed.position() - addText->transform().position()).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(placed.localRotation().z, addText->transform().localRotation().z, 1e-5f);
    EXPECT_EQ(placed.localScale(), addText->transform().localScale());
    EXPECT_EQ(drift->allScore, 0) << "a stunt label changes no score";

    const double shownAt = Time::time();
    double lastSeen = shownAt;
    // lastSeen ends up as the last time the label was still there, and Time::time() as the first
    // time it was gone. The 1.5 second lifetime has to fall between them, to within the small
    // tolerance for frame time rounding.
    for (int i = 0; i < 200 && !floatingLabels().empty(); ++i) {
        lastSeen = Time::time();
        frames(1);
    }
    ASSERT_TRUE(floatingLabels().empty());
    EXPECT_LT(lastSeen - shownAt, 1.5 - 1e-4);
    EXPECT_GE(Time::time() - shownAt, 1.5 - 1e-4);
}

}  // namespace
}  // namespace skid
