// Nitro pickups: the refill, the sound and text, the minute until they are back.
#include <memory>

#include "game/pickups/nitro_pick_up.h"
#include "game/state/sfx_play.h"
#include "pickups_fixture.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid {
namespace {

// Puts one trigger box with nitroPickUp on it into the world beside a sound source, then moves
// floating cars on and off it and reads what changed. The pickup is linked to the loader of the
// base fixture, so a refill shows up in that fixture's tank. Tests work by frame: placeCar moves a
// body and runs the one physics step that reports the contact, so its effects can be checked
// straight after. The constructor also runs one frame before a test starts.
class NitroPickUpTest : public testing::PickupTest {
protected:
    NitroPickUpTest() {
        clip->lengthSeconds = 2.0f;
        world().build([&] {
            GameObject* effects = GameObject::create("sfxPlay");
            source = effects->addComponent<AudioSource>();
            auto* sfx = effects->addComponent<sfxPlay>();
            // The pickup knows its text by name alone, so this key has to match TextPickup below.
            // The object made here carries the same name, which is what texts() counts.
            Resources::registerTemplate("NitroText", [] {
                GameObject* go = GameObject::create("NitroText");
                go->addComponent<Text>()->text = "NITRO";
                return go;
            });
            GameObject* go = GameObject::create("NitroPickup");
            auto* box = go->addComponent<BoxCollider>();
            box->setIsTrigger(true);
            box->setSize({4, 2.5f, 4});
            box->setCenter({0, 1.25f, 0});
            go->addComponent<MeshRenderer>();
            pickup = go->addComponent<nitroPickUp>();
            pickup->selectCar = loader;
            pickup->sfx = sfx;
            pickup->audi = clip;
            pickup->TextPickup = "NitroText";
        });
        frames(1);
    }
    // Counts by object name over the whole world. The comeback test expects 2 a minute after the
    // first pickup, so it relies on the earlier text still being there.
    int texts() const {
        int n = 0;
        for (GameObject* go : world_->objects()) n += go->name() == "NitroText";
        return n;
    }
    bool shown() const { return pickup->col->enabled() && pickup->rend->enabled(); }

    // Inside the trigger, which spans 2 m to each side and heights 0 to 2.5.
    const Vec3 onIt{0, 1, 0};
    const Vec3 away{0, 1, -30};
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
    AudioSource* source = nullptr;
    nitroPickUp* pickup = nullptr;
};

TEST_F(NitroPickUpTest, TakingItFillsTheLoadersTankWithASoundAndATextAndHidesIt) {
    Config::volume = 0.5f;
    // Starts well short of full so that the refill can be seen.
    tank->nitroAmount = 0.2f;
    placeCar(*car, onIt);
    EXPECT_GT(tank->addingNitro, 0.9f) << "a full top-up, one frame of it flowed in";
    EXPECT_GT(tank->nitroAmount, 0.2f);
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_EQ(source->oneShots()[0].clip, clip);
    EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f * nitroPickUp::kSoundVolume);
    EXPECT_EQ(texts(), 1);
    EXPECT_FALSE(pickup->activated);
    EXPECT_FALSE(pickup->col->enabled());
    EXPECT_FALSE(pickup->rend->enabled());
    seconds(3.0f);
    EXPECT_FLOAT_EQ(tank->nitroAmount, 1.0f);
    EXPECT_EQ(texts(), 1) << "once, although the car sat on it";
}

TEST_F(NitroPickUpTest, ItIsBackSixtySecondsAfterItWasTakenAndCanBeTakenAgain) {
    placeCar(*car, onIt);
    ASSERT_FALSE(pickup->activated);
    placeCar(*car, away);
    // Sixty seconds at 60 frames each is 3600 frames; moving the car away has already used one,
    // which leaves 3599.
    const int back = framesUntil([&] { return pickup->activated; }, 4000);
    EXPECT_NEAR(back, 60 * 60 - 1, 1) << "frames after the one that took it";
    EXPECT_TRUE(shown());
    placeCar(*car, onIt);
    EXPECT_FALSE(pickup->activated);
    EXPECT_EQ(texts(), 2);
}

TEST_F(NitroPickUpTest, OnlyPlayerCarsTakeItAndTwoInOneStepTakeItOnce) {
    Rigidbody *traffic = nullptr, *other = nullptr;
    world().build([&] {
        traffic = floatingCar("traffic", {20, 1, 0}, "Untagged");
        other = floatingCar("car1", {40, 1, 0});
    });
    placeCar(*traffic, onIt);
    EXPECT_TRUE(pickup->activated);
    // Both cars are moved by hand because placeCar would run a frame between them. At 1 m to
    // either side both centres lie inside the box in the same step.
    car->transform().setPosition(onIt + Vec3(1, 0, 0));
    other->transform().setPosition(onIt + Vec3(-1, 0, 0));
    frames(1);
    EXPECT_FALSE(pickup->activated);
    EXPECT_EQ(source->oneShots().size(), 1u);
    EXPECT_EQ(texts(), 1);
}

}  // namespace
}  // namespace skid
