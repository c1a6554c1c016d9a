// The rotation counters: zone orders that make a turn and those that do not, and the rigs with
// real physics turning with the car.
#include <string>
#include <vector>

#include "game/scoring/stunt_fixture.h"
#include "platform/time.h"

namespace skid {
namespace {

using testing::StuntScoringTest;

class StuntCounterTest : public StuntScoringTest {
protected:
    void clearFlags() {
        tricks& t = *rigs.scorer;
        t.forwardFlip = t.backwardFlip = t.leftBarrel = t.rightBarrel = t.determinateStunt = false;
    }
};

TEST_F(StuntCounterTest, ZoneOrdersMakeATurnOnlyWhenEveryZoneWasPassedInOrder) {
    struct Case {
        std::vector<std::string> zones;
        int sense;  // +1 positive turn, -1 negative, 0 none
        int flipValueAfter;
    };
    const Case cases[] = {
        {{"1", "2", "3", "4", "CHECK"}, +1, 0},
        {{"1", "2", "3", "2", "3", "4", "CHECK"}, +1, 0},
        {{"1", "2", "3", "CHECK"}, 0, 0},
        {{"4", "3", "2", "1", "CHECK"}, -1, 0},
        {{"4", "3", "2", "3", "2", "1", "CHECK"}, -1, 0},
        {{"4", "3", "2", "CHECK"}, 0, 0},
        {{"1", "2", "2", "1"}, 0, 0},     // backed out the way it came
        {{"1", "2", "3", "2"}, 0, 2},     // backing up undoes a step
        {{"4", "3", "4"}, 0, -1},
        {{"2", "3", "4", "CHECK"}, 0, 0},  // a turn starts only at 1 or 4
        {{"CHECK", "3", "2"}, 0, 0},
    };
    struct Counter {
        const char* name;
        SpinCounter* counter;
        bool tricks::*positive;
        bool tricks::*negative;
    };
    const Counter counters[] = {{"flips", rigs.flips, &tricks::backwardFlip, &tricks::forwardFlip},
                                {"spins", rigs.spins, &tricks::leftBarrel, &tricks::rightBarrel}};
    for (const Counter& k : counters) {
        for (const Case& c : cases) {
            std::string trace = std::string(k.name) + ":";
            for (const std::string& z : c.zones) trace += " " + z;
            SCOPED_TRACE(trace);
            clearFlags();
            k.counter->flipValue = k.counter->prevVal = 0;
            for (const std::string& z : c.zones) k.counter->passZone(z);
            tricks& t = *rigs.scorer;
            EXPECT_EQ(t.*k.positive, c.sense > 0);
            EXPECT_EQ(t.*k.negative, c.sense < 0);
            EXPECT_EQ(t.determinateStunt, c.sense != 0);
            EXPECT_EQ(t.forwardFlip + t.backwardFlip + t.leftBarrel + t.rightBarrel, c.sense != 0 ? 1 : 0)
                << "only the counter's own flag";
            EXPECT_EQ(k.counter->flipValue, c.flipValueAfter);
        }
    }
}

TEST_F(StuntCounterTest, AZoneThatIsNeitherCheckNorANumberIsLoggedAndIgnored) {
    rigs.flips->passZone("1");
    rigs.flips->passZone("Ramp");
    EXPECT_TRUE(logged("stunt zone 'Ramp'"));
    EXPECT_EQ(rigs.flips->flipValue, 1);
    for (const char* z : {"2", "3", "4", "CHECK"}) rigs.flips->passZone(z);
    EXPECT_TRUE(rigs.scorer->backwardFlip);
}

// The car turns in small steps each frame while it flies; the rig copies one axis of its rotation
// and the probe on the rig's arm passes the zone ring in the physics world.
class StuntRigTest : public StuntScoringTest {
protected:
    /// Turns the car from `fromDegrees` to `toDegrees` about `axis` (in its own frame), 3° a frame,
    /// keeping `headingDegrees`.
    void spinCar(Vec3 axis, float fromDegrees, float toDegrees, float headingDegrees) {
        const float step = toDegrees > fromDegrees ? 3.0f : -3.0f;
        const int count = static_cast<int>((toDegrees - fromDegrees) / step + 0.5f);
        for (int i = 1; i <= count; ++i) {
            const Quat own = Quat::angleAxis(fromDegrees + step * static_cast<float>(i), axis);
            loader->car->transform().setRotation(Quat::euler(0.0f, headingDegrees, 0.0f) * own);
            frames(1);
        }
    }
};

TEST_F(StuntRigTest, AWholeTurnOfTheCarIsOneStuntInItsSenseAndAHalfTurnBackIsNone) {
    // A back flip lifts the nose first; a left roll takes the roof to the left first.
    ASSERT_GT((Quat::angleAxis(10.0f, Vec3::left()) * Vec3::forward()).y, 0.0f);
    ASSERT_LT((Quat::angleAxis(10.0f, Vec3::forward()) * Vec3::up()).x, 0.0f);
    struct Case {
        Vec3 axis;
        float degrees;
        const char* stunt;
        const char* points;
    };
    const Case cases[] = {
        {Vec3::left(), 360.0f, "BACK FLIP", "500"},
        {Vec3::left(), -360.0f, "FORWARD FLIP", "500"},
        {Vec3::forward(), 360.0f, "LEFT SPIN", "750"},
        {Vec3::forward(), -360.0f, "RIGHT SPIN", "750"},
    };
    for (const float heading : {0.0f, 90.0f, 215.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.stunt) + " heading " + std::to_string(heading));
            fly(true);
            spinCar(c.axis, 0.0f, c.degrees, heading);
            frames(30);  // the decision window
            EXPECT_EQ(stuntLabels(), (std::vector<Label>{{c.stunt, c.points}}));
            const int score = rigs.scorer->score;

            // Half a turn and back again on the same flight: nothing.
            spinCar(c.axis, 0.0f, c.degrees / 2.0f, heading);
            spinCar(c.axis, c.degrees / 2.0f, 0.0f, heading);
            frames(30);
            EXPECT_EQ(rigs.scorer->score, score);
            EXPECT_EQ(rigs.flips->flipValue, 0);
            EXPECT_EQ(rigs.spins->flipValue, 0);

            fly(false);
            seconds(2.0f);  // the labels are gone
            ASSERT_TRUE(stuntLabels().empty());
        }
    }
}

TEST_F(StuntRigTest, EachRigFollowsOnlyItsOwnAxisWhateverTheHeading) {
    const Vec3 flipRigAt = rigs.flipRig->transform().position();
    loader->car->transform().setRotation(Quat::euler(40.0f, 30.0f, 0.0f));
    frames(1);
    EXPECT_LT(Quat::angle(rigs.flipRig->transform().rotation(), Quat::euler(40.0f, 0.0f, 0.0f)), 0.01f);
    EXPECT_LT(Quat::angle(rigs.spinRig->transform().rotation(), Quat::identity()), 0.01f);
    loader->car->transform().setRotation(Quat::euler(0.0f, 30.0f, 25.0f));
    frames(1);
    EXPECT_LT(Quat::angle(rigs.spinRig->transform().rotation(), Quat::euler(0.0f, 0.0f, 25.0f)), 0.01f);
    EXPECT_LT(Quat::angle(rigs.flipRig->transform().rotation(), Quat::identity()), 0.01f);
    EXPECT_EQ(rigs.flipRig->transform().position(), flipRigAt);
}

TEST_F(StuntRigTest, NothingButTheProbeMeetsTheZones) {
    // A box falls right through the probe and its zone: the rig's layer meets no other.
    const Vec3 probe = rigs.flips->transform().position();
    GameObject* box = slab("Crate", probe + Vec3{0.0f, 3.0f, 0.0f}, Vec3::one());
    box->addComponent<Rigidbody>();
    seconds(1.5f);
    ASSERT_LT(box->transform().position().y, probe.y - 3.0f);
    EXPECT_FALSE(logged("stunt zone")) << "the probe entered something that is not a zone";
}

}  // namespace
}  // namespace skid
