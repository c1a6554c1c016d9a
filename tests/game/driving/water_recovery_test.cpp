// Falling into water: the drowning screen, then back on the nearest shore point.
#include <algorithm>

#include "driving_fixture.h"
#include "game/driving/drown_in_water.h"
#include "game/driving/nitro.h"
#include "game/driving/select_car.h"
#include "game/driving/water_points.h"
#include "platform/ads.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {
namespace {

/// A networked car as the water sees it.
class FakeNetworkedCar : public NetworkedCar {
public:
    // Remote unless a test says otherwise, so a car has to be marked local before the water may
    // drown it.
    bool local = false;
    bool localCar() const override { return local; }
};

// Drops cars and walkers into a sea and follows them until they are back ashore. DrowInWater on
// the sea starts a drowning: it sets Drowned, and the menu's waterLoading stays true for as long
// as the wait runs. When the wait ends, the menu puts the body on the nearest child of the shore
// object and restores the screens, cameras and volumes. SetUp() therefore gives the water and the
// menu the same screens and vehicle camera, and links the menu back to the water.
class WaterRecoveryTest : public testing::DrivingTest {
protected:
    // The first shore point. A car dropped at x = 5 is about 25 away from it, against 65 from the
    // other point at x = -60.
    const Vec3 nearShore{30, 2, 0};

    void SetUp() override {
        // The key is the name given to water->ops below, while the object made from it is called
        // "Splash", which is what splashes() counts.
        Resources::registerTemplate("splash", [] { return GameObject::create("Splash"); });
        // Two different non-zero volumes, so that muting to 0 and the return of each one to its
        // own value can both be seen.
        Config::volume = 0.5f;
        Config::musicVolume = 0.4f;
        world().build([&] {
            menu = GameObject::create("PauseMenu")->addComponent<pauseMenu>();
            for (auto* screen : {&controlsUI, &allUI, &allUI2}) *screen = GameObject::create("screen");
            waterScreen = GameObject::create("UnWater");
            // Switched off before the waiting screen component is added, so the sound stays on
            // until a drowning shows this screen.
            waterScreen->setActive(false);
            // The waiting screen on it mutes the sound, as in the maps.
            waterScreen->addComponent<valueProgress1>();
            shore = GameObject::create("WaterPoints")->addComponent<WaterPoints>();
            point(nearShore, 90);
            point({-60, 2, 0}, 0);
            vcam = GameObject::create("VehicleCamera")->addComponent<VehicleCamera>();
            onFoot = GameObject::create("PlayerCamera")->addComponent<OrbitCamera>();
            boost = GameObject::create("Nitro")->addComponent<nitro>();

            // Bodies go on sinking after they touch the sea, which the tests that wait for them to
            // pass y = -8 depend on.
            GameObject* sea = slab("sea", {0, -10, 0}, {400, 10, 400}, true);
            water = sea->addComponent<DrowInWater>();
            sound = sea->addComponent<AudioSource>();
            sound->clip = std::make_shared<AudioClip>();
            sound->clip->lengthSeconds = 2.0f;
            water->audi = sound;
            water->ops = "splash";
            water->pause = menu;
            water->cam = vcam;
            water->camPlayer = onFoot;
            water->AllUI = allUI;
            water->DrownUI = waterScreen;
            water->nitro = boost;

            menu->controlsUI = controlsUI;
            menu->UnWater = waterScreen;
            menu->allUI = allUI;
            menu->allUI2 = allUI2;
            menu->drowWwater = water;
            menu->waterPoints = shore;
            menu->camera = vcam;
            // waterWait is the running count and maxWaterWait the value it goes back to after a
            // recovery. Setting both makes the first wait as long as the later ones.
            menu->maxWaterWait = menu->waterWait = 1.0f;
        });
    }
    // The point has to be a child of the shore object, because the search goes through its
    // children. Its yaw is the heading a recovered body takes.
    void point(Vec3 at, float yaw) {
        GameObject* p = GameObject::create("shore");
        p->transform().setPositionAndRotation(at, Quat::euler(0, yaw, 0));
        p->transform().setParent(&shore->transform());
    }
    /// The player's car, dropped from `height` above the sea.
    Rigidbody* dropCar(const std::string& name, float height) {
        Rigidbody* car = carBody(name, {5, height, 0});
        // The menu brings carRigid ashore, so it has to be the body that falls in.
        menu->carRigid = car;
        return car;
    }
    // Counts over the whole world, so the number adds up over the drownings of one test.
    int splashes() {
        const auto objects = world().objects();
        return static_cast<int>(
            std::count_if(objects.begin(), objects.end(), [](GameObject* go) { return go->name() == "Splash"; }));
    }
    /// Runs the drowning wait; the frames it took, checking that nothing is recovered early.
    int runWait(int limit = 300) {
        // Read on entry, so a request made at any time during the wait shows up as a difference.
        const int adverts = Ads::interstitialRequests();
        return framesUntil(
            [&] {
                // Leaves before the checks on the frame that ends the wait, since the recovery has
                // by then requested its advert and cleared Drowned.
                if (!menu->waterLoading) return true;
                EXPECT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
                EXPECT_EQ(Ads::interstitialRequests(), adverts);
                EXPECT_TRUE(water->Drowned);
                return false;
            },
            limit);
    }

    pauseMenu* menu = nullptr;
    GameObject *controlsUI = nullptr, *allUI = nullptr, *allUI2 = nullptr, *waterScreen = nullptr;
    WaterPoints* shore = nullptr;
    VehicleCamera* vcam = nullptr;
    OrbitCamera* onFoot = nullptr;
    nitro* boost = nullptr;
    DrowInWater* water = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(WaterRecoveryTest, ACarInTheWaterDrownsThenWaitsAndComesBackOnTheNearestShore) {
    Rigidbody* car = dropCar("car", 10);
    // Switched on first, so that the drowning has a boost to stop.
    boost->GO = true;
    ASSERT_GT(framesUntil([&] { return water->Drowned; }, 300), 0);
    EXPECT_TRUE(logged("in water car"));
    EXPECT_TRUE(menu->waterLoading);
    EXPECT_FALSE(allUI->activeSelf());
    EXPECT_TRUE(waterScreen->activeSelf());
    EXPECT_TRUE(sound->isPlaying());
    // The product of the two volumes from SetUp(), 0.4 * 0.5 = 0.2. It has to be worked out before
    // the waiting screen mutes the sound, as both settings are 0 by the end of the same drowning.
    EXPECT_FLOAT_EQ(sound->volume, 0.4f * 0.5f);
    EXPECT_EQ(vcam->mode, VehicleCamera::Mode::TopDown);
    EXPECT_EQ(splashes(), 1);
    EXPECT_LT(Vec3::distance(GameObject::find("Splash")->transform().position(), car->position()), 1.0f);
    EXPECT_FALSE(boost->GO);
    EXPECT_TRUE(stoptime::returnStop);
    EXPECT_EQ(Config::volume, 0.0f);
    EXPECT_EQ(Config::musicVolume, 0.0f);

    // Cleared so that the check after the wait can only pass if the recovery sets it again.
    stoptime::returnStop = false;
    allUI2->setActive(false);  // as other screens leave it
    // The end of the wait may add exactly one request to this count, and the second of play after
    // it none.
    const int adverts = Ads::interstitialRequests();
    // One second of wait at the play time scale of 1.25 is 48 frames of 1/60 s.
    EXPECT_NEAR(runWait(), 49, 2);
    EXPECT_EQ(Ads::interstitialRequests(), adverts + 1);
    EXPECT_EQ(car->transform().position(), nearShore);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 0.01f);
    // The speed of the fall must not survive the move, or the car would carry it on from the shore
    // point. The body is also left asleep where it was placed.
    EXPECT_EQ(car->velocity(), Vec3::zero());
    EXPECT_TRUE(car->isSleeping());
    EXPECT_FALSE(waterScreen->activeSelf());
    EXPECT_TRUE(allUI->activeSelf());
    EXPECT_TRUE(allUI2->activeSelf());
    EXPECT_TRUE(controlsUI->activeSelf());
    EXPECT_FALSE(pauseMenu::isPause);
    EXPECT_EQ(menu->waterWait, menu->maxWaterWait);
    EXPECT_FALSE(water->Drowned);
    EXPECT_FALSE(menu->intShowed);
    EXPECT_TRUE(stoptime::returnStop);
    EXPECT_EQ(vcam->mode, VehicleCamera::Mode::ThirdPerson);
    EXPECT_EQ(Config::volume, 0.5f);
    EXPECT_EQ(Config::musicVolume, 0.4f);

    // Long enough for another wait of one second to run out, so a drowning that started again by
    // itself would show as a second advert.
    seconds(1);
    EXPECT_EQ(Ads::interstitialRequests(), adverts + 1);
}

TEST_F(WaterRecoveryTest, WhatFallsInDuringADrowningIsIgnoredAndTheNextDrowningStartsAfresh) {
    // Four seconds at a time scale of 1.25 take about 192 frames. That keeps the first drowning
    // running while the others fall in, and still fits the 300 frames that runWait() allows.
    menu->maxWaterWait = menu->waterWait = 4.0f;
    dropCar("first", 0);
    ASSERT_GT(framesUntil([&] { return water->Drowned; }, 300), 0);
    Rigidbody* second = carBody("second", {-5, 0, 0});
    Rigidbody* walker = carBody("walker", {0, 0, 8}, Quat::identity(), "playersingle");
    // Both must be well under the surface first; otherwise the missing log line and splash would
    // only mean that they had not arrived yet.
    ASSERT_GT(framesUntil([&] { return second->position().y < -8 && walker->position().y < -8; }, 300), 0);
    EXPECT_FALSE(logged("in water second"));
    EXPECT_FALSE(water->playerInWater);
    EXPECT_TRUE(onFoot->enabled());
    EXPECT_EQ(splashes(), 1);

    ASSERT_GT(runWait(), 0);
    menu->carRigid = dropCar("third", 0);
    ASSERT_GT(framesUntil([&] { return water->Drowned; }, 300), 0);
    EXPECT_TRUE(logged("in water third"));
    // One splash for each drowning that counted, the first and the third car; the second car and
    // the walker added none.
    EXPECT_EQ(splashes(), 2);
}

TEST_F(WaterRecoveryTest, InANetworkedGameOnlyTheLocalPlayersCarDrowns) {
    Config::multiplayer = true;
    enum class Owner { Remote, Unknown, Local };
    // The local car comes last because its drowning leaves Drowned set, and the water ignores what
    // falls in after that.
    for (const Owner owner : {Owner::Remote, Owner::Unknown, Owner::Local}) {
        const int n = static_cast<int>(owner);
        SCOPED_TRACE(n);
        // The collider sits two levels below the networked car component, as on network cars.
        GameObject* root = GameObject::create("net car");
        // Puts the cars at x = 0, 40 and 80, so that one does not land on another.
        root->transform().setPosition({40.0f * n, 0, 0});
        root->addComponent<Rigidbody>()->setMass(1200);
        // The unknown owner gets no networked component at all, and the water must treat it like a
        // remote car.
        if (owner != Owner::Unknown) root->addComponent<FakeNetworkedCar>()->local = owner == Owner::Local;
        GameObject* chassis = GameObject::create("Chassis");
        chassis->transform().setParent(&root->transform(), false);
        GameObject* body = GameObject::create("body" + std::to_string(n));
        body->setTag("Player");
        body->transform().setParent(&chassis->transform(), false);
        body->addComponent<BoxCollider>()->setSize({1.8f, 1.2f, 4.0f});
        ASSERT_GT(framesUntil([&] { return root->transform().position().y < -8; }, 300), 0);
        const bool drowns = owner == Owner::Local;
        // The message appears for remote and unknown cars too. It proves that the water noticed
        // the car, so the checks below test the ownership rule and not a missed contact.
        EXPECT_TRUE(logged("in water body" + std::to_string(n)));
        EXPECT_EQ(water->Drowned, drowns);
        EXPECT_EQ(menu->waterLoading, drowns);
        EXPECT_EQ(splashes(), drowns ? 1 : 0);
        EXPECT_EQ(vcam->mode, drowns ? VehicleCamera::Mode::TopDown : VehicleCamera::Mode::ThirdPerson);
    }
}

TEST_F(WaterRecoveryTest, AWalkerInTheWaterIsPutAshoreWithTheOwnCarBesideIt) {
    Rigidbody* ownCar = carBody("own car", {80, 0, 80});
    // Without gravity the car hangs where it is, so it cannot fall in and start a drowning of its
    // own before the walker does.
    ownCar->setUseGravity(false);
    // The starting yaw of 200 differs from the shore point's 90, which makes the turn on recovery
    // visible.
    Rigidbody* walker = carBody("walker", {5, 0, 0}, Quat::euler(0, 200, 0), "playersingle");
    SelectCar* loader = nullptr;
    world().build([&] { loader = GameObject::create("MoveOn")->addComponent<SelectCar>(); });
    loader->firstCar = &ownCar->gameObject();
    loader->car = ownCar;
    loader->playerSingle = &walker->gameObject();
    loader->inCar = false;
    water->moveon = loader;
    menu->moveon = loader;
    menu->carRigid = ownCar;

    ASSERT_GT(framesUntil([&] { return water->Drowned; }, 300), 0);
    EXPECT_TRUE(water->playerInWater);
    EXPECT_EQ(water->playersingle.get(), &walker->gameObject());
    EXPECT_FALSE(onFoot->enabled());
    EXPECT_EQ(splashes(), 1);
    // The vehicle camera goes to TopDown only for a drowning car; for a walker the on-foot camera
    // is switched off instead.
    EXPECT_EQ(vcam->mode, VehicleCamera::Mode::ThirdPerson);

    stoptime::returnStop = false;
    ASSERT_GT(runWait(), 0);
    EXPECT_EQ(walker->transform().position(), nearShore);
    EXPECT_NEAR(walker->transform().eulerAngles().y, 90.0f, 0.01f);
    // The car is brought to the same shore point but beside the walker, hence a distance and not
    // an equal position.
    EXPECT_LT(Vec3::distance(ownCar->transform().position(), nearShore), 2.0f);
    EXPECT_TRUE(onFoot->enabled());
    EXPECT_FALSE(water->Drowned);
    // Unlike the recovery of a car, that of a walker leaves this flag as the test set it.
    EXPECT_FALSE(stoptime::returnStop);
    EXPECT_EQ(Config::volume, 0.5f);
    EXPECT_EQ(Config::musicVolume, 0.4f);
}

TEST_F(WaterRecoveryTest, WithoutShorePointsTheDrowningStillEnds) {
    // With no children left, ClosePoint() returns null and the recovery has nowhere to put the
    // car.
    for (Transform* p : shore->transform().children()) GameObject::destroy(&p->gameObject());
    Rigidbody* car = dropCar("car", 0);
    ASSERT_GT(framesUntil([&] { return water->Drowned; }, 300), 0);
    const Vec3 sunk = car->transform().position();
    ASSERT_GT(runWait(), 0);
    EXPECT_TRUE(logged("no shore point under WaterPoints"));
    // The car was not moved and has sunk further during the wait, yet the state, the screens and
    // the volume below must still come back.
    EXPECT_LT(car->transform().position().y, sunk.y);
    EXPECT_FALSE(water->Drowned);
    EXPECT_TRUE(allUI->activeSelf());
    EXPECT_EQ(Config::volume, 0.5f);
}

}  // namespace
}  // namespace skid
