// Homing coins, what they pay, the counter, the pickup messages and the floating "+N" labels.
#include <string>

#include "game/pickups/add_score.h"
#include "game/pickups/coin_pickup.h"
#include "game/pickups/coins_collected.h"
#include "game/pickups/fly_to_player.h"
#include "game/pickups/pick_up_manager.h"
#include "game/state/keys.h"
#include "pickups_fixture.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid {
namespace {

// Puts coins, homing objects, the counter, messages and labels into a small map and plays frames
// until their effects show. The constructor registers the two templates by name and wires the
// message manager to a text under the HUD; buildCoin then gives a coin that manager and the
// label's name, so a collected coin reaches both. Objects are made inside world().build, and their
// fields must be set there too, because start-up results are already checked right after it
// returns. Payment is read from the shared Config::stars, and the copies are found by their
// template's name.
class CollectiblesTest : public testing::PickupTest {
protected:
    CollectiblesTest() {
        world().build([&] {
            // Copies carry the template's name, which is what named() counts. The anchor is called
            // MessageSpot so that it never adds to the count of messages.
            Resources::registerTemplate("Message", [] {
                GameObject* go = GameObject::create("Message");
                go->addComponent<Text>();
                return go;
            });
            Resources::registerTemplate("Label", [] {
                GameObject* go = GameObject::create("Label");
                go->addComponent<addScore>()->tet = go->addComponent<Text>();
                return go;
            });
            GameObject* spot = GameObject::create("MessageSpot");
            spot->transform().setParent(&hud->transform());
            anchor = spot->addComponent<Text>();
            messages = GameObject::create("PickUpManager")->addComponent<PickUpManager>();
            messages->textPick = anchor;
            messages->textPickTemplate = "Message";
        });
    }

    /// A coin paying two stars, with a 1 m trigger and an 8 m reach.
    CoinPickup* buildCoin(Vec3 at) {
        CoinPickup* coin = nullptr;
        world().build([&] {
            GameObject* go = GameObject::create("Coin");
            go->transform().setPosition(at);
            auto* ball = go->addComponent<SphereCollider>();
            ball->setIsTrigger(true);
            ball->setRadius(1.0f);
            go->addComponent<MeshRenderer>();
            coin = go->addComponent<CoinPickup>();
            coin->stars = 2;
            coin->messages = messages;
            coin->scoreLabel = "Label";
            // The reach is a child with its own trigger, so the wide field that starts the flight
            // stays separate from the 1 m trigger on the coin itself and travels with the coin.
            GameObject* reach = GameObject::create("Magnet");
            reach->transform().setParent(&go->transform(), false);
            auto* field = reach->addComponent<SphereCollider>();
            field->setIsTrigger(true);
            field->setRadius(8.0f);
            auto* magnet = reach->addComponent<CoinMagnet>();
            magnet->coin = coin;
            magnet->speedFly = 0.5f;
        });
        return coin;
    }
    // Scans the whole world for exact name matches and keeps the world's object order, so a second
    // payment would show up as a second Message or Label.
    std::vector<GameObject*> named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* go : world_->objects())
            if (go->name() == name) out.push_back(go);
        return out;
    }

    // Pose, scale, parent and font size of a message come from this text, so tests change it
    // before calling showPick.
    Text* anchor = nullptr;
    PickUpManager* messages = nullptr;
};

TEST_F(CollectiblesTest, ACoinFliesAfterTheCarThatCameNearAndPaysOnce) {
    CoinPickup* coin = buildCoin({0, 1, 0});
    // Without a car near, the coin must stay put; this rules out a flight that starts by itself
    // before the car's approach is tested.
    frames(10);
    EXPECT_LT(Vec3::distance(coin->transform().position(), {0, 1, 0}), 1e-5f) << "waits for a car";
    // The car's centre is 9 m away, beyond the 8 m radius, so it is the extent of its collider
    // that touches the field.
    placeCar(*car, {0, 1, -9});
    // A homing object covers its speed in each of 50 physics steps a second, so 0.5 makes 25 m/s,
    // enough to catch a car leaving at 10 m/s.
    car->setVelocity({0, 0, -10});  // driving away at 36 km/h
    ASSERT_TRUE(coin->getComponent<flytoPlayer>());
    // A positive result means the condition came true within the 120 frames; the assert stops the
    // test here because the checks below need a collected coin.
    ASSERT_GT(framesUntil([&] { return coin->collected; }, 120), 0);
    EXPECT_GT(Vec3::distance(coin->transform().position(), {0, 1, 0}), 5.0f) << "it came to the car";
    EXPECT_EQ(Config::stars, 2);
    EXPECT_EQ(keys::stars(0).get(), 2) << "saved";
    EXPECT_FALSE(coin->col->enabled());
    EXPECT_FALSE(coin->rend->enabled());
    ASSERT_EQ(named("Message").size(), 1u);
    EXPECT_EQ(named("Message")[0]->getComponent<Text>()->text, "Pick Up Coin");
    ASSERT_EQ(named("Label").size(), 1u);
    EXPECT_EQ(named("Label")[0]->getComponent<Text>()->text, "+2");

    // The homing component is given two frames to disappear before the car is put on the coin, so
    // the second meeting tests a coin that is fully spent.
    frames(2);
    EXPECT_FALSE(coin->getComponent<flytoPlayer>()) << "no more homing";
    car->setVelocity(Vec3::zero());
    // The car now stands right on the coin. Stars and message count must not change, which holds
    // the rule that a coin pays once.
    placeCar(*car, coin->transform().position());
    frames(5);
    EXPECT_EQ(Config::stars, 2);
    EXPECT_EQ(named("Message").size(), 1u);
}

TEST_F(CollectiblesTest, ACoinWhoseCarIsGoneStopsAndPaysTheNextCarThatComesNear) {
    CoinPickup* coin = buildCoin({0, 1, 0});
    Rigidbody* second = nullptr;
    // The second car waits 60 m off, far outside the reach, so it cannot attract the coin before
    // the first one is gone.
    world().build([&] { second = floatingCar("car1", {60, 1, 0}); });
    placeCar(*car, {0, 1, -9.5f});
    GameObject::destroy(&car->gameObject());  // the player's car is replaced
    frames(2);
    // The resting place is taken after the car has gone, since the coin may have moved before
    // that; ten more frames must not shift it.
    const Vec3 stopped = coin->transform().position();
    frames(10);
    EXPECT_LT(Vec3::distance(coin->transform().position(), stopped), 1e-5f);
    EXPECT_FALSE(coin->collected);
    // Seven metres is inside the 8 m reach but outside the 1 m trigger, so the coin has to start
    // homing again to be collected.
    placeCar(*second, stopped + Vec3(7, 0, 0));
    ASSERT_GT(framesUntil([&] { return coin->collected; }, 120), 0);
    frames(5);
    EXPECT_EQ(Config::stars, 2);
}

// Here the component is used without a coin or a magnet, so it has to find its target by the
// object name Player.
TEST_F(CollectiblesTest, AHomingObjectTakesThePlayerObjectAndFliesItsSpeedEachPhysicsStep) {
    flytoPlayer *homing = nullptr, *lost = nullptr;
    world().build([&] {
        GameObject::create("Player")->transform().setPosition({0, 0, 20});
        homing = GameObject::create("coin")->addComponent<flytoPlayer>();
        homing->SpeedFly = 0.25f;
    });
    EXPECT_TRUE(homing->Player);
    // 50 steps of 0.25 m make 12.5 m, short of the target at 20 m, so arrival cannot cut the
    // distance. The tolerance is a little over one step.
    seconds(1.0f);  // 50 physics steps
    EXPECT_NEAR(homing->transform().position().z, 12.5f, 0.3f);
    EXPECT_NEAR(homing->transform().position().x, 0.0f, 1e-4f);

    // The destroyed object gets a frame to leave the world before the next component looks for it;
    // with no target, that one must stay at the origin.
    GameObject::destroy(GameObject::find("Player"));
    frames(1);
    world().build([&] { lost = GameObject::create("stray")->addComponent<flytoPlayer>(); });
    frames(30);
    EXPECT_FALSE(lost->Player);
    EXPECT_LT(lost->transform().position().magnitude(), 1e-5f);
}

TEST_F(CollectiblesTest, TheCounterShowsTheStarsWhereTheirDigitsAlign) {
    coinsCollected* counter = nullptr;
    world().build([&] {
        GameObject* root = GameObject::create("Counter");
        counter = root->addComponent<coinsCollected>();
        counter->texto = GameObject::create("Stars")->addComponent<Text>();
        // Each spot's x encodes its index, 0, 10, 20 and 30, so the text's position tells which
        // one was chosen.
        for (int i = 0; i < 4; ++i) {
            GameObject* spot = GameObject::create("spot");
            spot->transform().setPosition({10.0f * static_cast<float>(i), 5, 0});
            counter->pos[static_cast<std::size_t>(i)] = &spot->transform();
        }
    });
    struct Case {
        int stars;
        int placement;
    };
    // The values sit on both sides of each change in digit count. 99 has two digits and takes
    // index 1, 100 takes index 2, and 54321 stays at the last index, 3, because there is no fifth
    // spot.
    for (const Case c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{99, 1}, Case{100, 2}, Case{999, 2}, Case{1000, 3},
                         Case{54321, 3}}) {
        SCOPED_TRACE(c.stars);
        Config::stars = c.stars;
        frames(1);
        EXPECT_EQ(counter->texto->text, std::to_string(c.stars));
        EXPECT_FLOAT_EQ(counter->texto->transform().position().x, 10.0f * static_cast<float>(c.placement));
    }
}

TEST_F(CollectiblesTest, PickupMessagesAreCopiesOfTheirLabelAndUnknownIdsShowNothing) {
    // The pose, scale and font size are set to unusual values so that a copy left at its defaults
    // would fail.
    anchor->transform().setPositionAndRotation({10, 20, 0}, Quat::euler(0, 30, 0));
    anchor->transform().setLocalScale({2, 2, 2});
    anchor->fontSize = 40;
    const char* texts[] = {"Pick Up Ammo", "Pick Up Health", "Pick Up Coin"};
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        messages->showPick(id);
        // New objects are appended to the world's list, so the last one is the copy just made.
        GameObject* copy = world().objects().back();
        ASSERT_EQ(copy->name(), "Message");
        EXPECT_EQ(copy->getComponent<Text>()->text, texts[id]);
        EXPECT_EQ(copy->getComponent<Text>()->fontSize, 40);
        EXPECT_EQ(copy->transform().parent(), &hud->transform());
        EXPECT_LT(Vec3::distance(copy->transform().position(), {10, 20, 0}), 1e-4f);
        EXPECT_LT(Quat::angle(copy->transform().rotation(), Quat::euler(0, 30, 0)), 0.01f);
        EXPECT_LT(Vec3::distance(copy->transform().localScale(), {2, 2, 2}), 1e-5f);
        EXPECT_TRUE(copy->activeSelf());
    }
    // Ids run from 0 to 2. The ids just outside, 3 and -1, must create no object at all, not even
    // an empty message.
    const std::size_t before = world().objectCount();
    messages->showPick(3);
    messages->showPick(-1);
    EXPECT_EQ(world().objectCount(), before);
}

TEST_F(CollectiblesTest, AScoreLabelShowsPlusTheScoreRisesFadesAndRemovesItself) {
    addScore* label = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("label");
        go->transform().setPosition({3, 10, 4});
        label = go->addComponent<addScore>();
        label->tet = go->addComponent<Text>();
        label->cvs = go->addComponent<CanvasGroup>();
        label->speedMove = 2.0f;
        label->speedAlpha = 0.5f;
        label->colors = {Color::red(), Color::green()};
    });
    // The colour is read straight after the build, before any frame; either entry is accepted
    // because the choice between them is not fixed.
    const Color picked = label->tet->color;
    EXPECT_TRUE(picked == Color::red() || picked == Color::green());
    label->AddScore(5.0f);
    EXPECT_EQ(label->tet->text, "+5");
    // A second call replaces the text instead of adding to it, and a fraction is kept while 5.0 is
    // written without one.
    label->AddScore(2.5f);
    EXPECT_EQ(label->tet->text, "+2.5");

    // The handle turns false when its object is destroyed, so it can still be asked after the
    // label has removed itself, when the raw pointer may no longer be used.
    Handle<GameObject> object = &label->gameObject();
    // At 2 m/s the label climbs from 10 to 12 in a second, and at 0.5 a second its alpha falls
    // from 1 to 0.5.
    seconds(1.0f);
    EXPECT_NEAR(label->transform().position().y, 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(label->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(label->transform().position().z, 4.0f);
    EXPECT_NEAR(label->cvs->alpha, 0.5f, 1e-3f);
    // That makes 1.95 seconds, with alpha near 0.025, so the label must still exist; the next 0.1
    // passes the two-second mark where alpha reaches zero.
    seconds(0.95f);
    EXPECT_TRUE(object);
    seconds(0.1f);
    EXPECT_FALSE(object) << "gone once faded out";
}

}  // namespace
}  // namespace skid
