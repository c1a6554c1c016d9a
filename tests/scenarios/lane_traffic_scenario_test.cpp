// The lane traffic of the real free-ride world: it fills the roads around the player and keeps
// to them as the player moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/cars/car_profile.h"
#include "platform/lane_traffic.h"
#include "platform/physics.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

// Watches the free-ride map's traffic manager at work: how soon it fills the roads, how it follows
// the player and what its cars draw. The helpers collect the live traffic cars afresh from the
// scene, so the manager's own count can be compared with what is really there. Distances are
// measured from the player's current position, which lets a test move the player and then ask
// which cars are now too far away.
class LaneTrafficScenarioTest : public testing::FreeRideWorldTest {
protected:
    LaneTrafficScenarioTest() { traffic = GameObject::find("Traffic")->getComponent<LaneTrafficManager>(); }
    static std::vector<GameObject*> laneCars() {
        std::vector<GameObject*> out;
        // Traffic cars carry the default tag, so the component check is what picks them out. The
        // pointers are for use at once; cars can be removed when frames run.
        for (GameObject* go : GameObject::findGameObjectsWithTag("Untagged"))
            if (go->getComponent<PlainTrafficCar>() && !go->destroyPending()) out.push_back(go);
        return out;
    }
    Vec3 player() const { return loader->car->transform().position(); }
    float farthest() const {
        // Without cars the result is 0, so an upper limit on it passes on an empty road; the tests
        // check the car count separately.
        float most = 0.0f;
        for (GameObject* car : laneCars()) most = std::max(most, Vec3::distance(car->transform().position(), player()));
        return most;
    }

    LaneTrafficManager* traffic = nullptr;
};

TEST_F(LaneTrafficScenarioTest, TrafficAppearsAroundThePlayerWithinTenSecondsAndStaysWithinTheCap) {
    int firstSecond = -1;
    for (int s = 1; s <= 20; ++s) {
        seconds(1.0f);
        // Keeps the first second with a car out; -1 means none came, and the assertion after the
        // loop catches that.
        if (firstSecond < 0 && traffic->liveVehicles() > 0) firstSecond = s;
        EXPECT_LE(traffic->liveVehicles(), loader->AiCount) << "at " << s << " s";
        EXPECT_EQ(traffic->liveVehicles(), static_cast<int>(laneCars().size()));
        EXPECT_LT(farthest(), traffic->settings.despawnRadiusM + 20.0f);
    }
    ASSERT_GT(firstSecond, 0);
    EXPECT_LE(firstSecond, 10);
    EXPECT_EQ(traffic->liveVehicles(), loader->AiCount) << "all the cars asked for are out";
}

TEST_F(LaneTrafficScenarioTest, CarsFarBehindAreRemovedAndTheTrafficFollowsThePlayer) {
    seconds(3.0f);
    ASSERT_EQ(traffic->liveVehicles(), loader->AiCount);
    // The player turns up at the far corner of the outer ring.
    Rigidbody& body = *loader->car;
    // Moving the body does not stop it, so its speed is cleared first; otherwise it would drive on
    // from the new place.
    body.setVelocity(Vec3::zero());
    body.transform().setPositionAndRotation({-290.0f, 0.6f, 230.0f}, Quat::euler(0, 180, 0));
    // Handles, not raw pointers: a car may be destroyed in the two seconds that follow, and a
    // handle can then be tested before use.
    std::vector<Handle<GameObject>> leftBehind;
    for (GameObject* car : laneCars())
        if (Vec3::distance(car->transform().position(), player()) > traffic->settings.despawnRadiusM + 20.0f)
            leftBehind.emplace_back(car);
    // Without a car out of range the loop below would check nothing and still pass.
    ASSERT_FALSE(leftBehind.empty());
    seconds(2.0f);
    // Gone, or put back on the road near the player (the manager keeps the cars it has built).
    for (auto& car : leftBehind) {
        if (!car || !car->activeInHierarchy()) continue;
        EXPECT_LT(Vec3::distance(car->transform().position(), player()), traffic->settings.despawnRadiusM);
    }
    EXPECT_EQ(traffic->liveVehicles(), loader->AiCount) << "replaced around the player";
    EXPECT_LT(farthest(), traffic->settings.despawnRadiusM + 20.0f);
}

TEST_F(LaneTrafficScenarioTest, EachCarDrawsItsPaintedBodyAndOneTrimThatEveryModelShares) {
    seconds(3.0f);
    ASSERT_FALSE(laneCars().empty());
    std::set<const Material*> trims;
    std::map<const Mesh*, const Mesh*> trimOfBody;
    for (GameObject* car : laneCars()) {
        const Mesh* body = nullptr;
        const Mesh* trim = nullptr;
        const auto renderers = car->getComponentsInChildren<MeshRenderer>();
        ASSERT_EQ(renderers.size(), 2u) << "a body and a trim, not a renderer per wheel, disc and light";
        for (MeshRenderer* r : renderers) {
            ASSERT_NE(r->material(), nullptr);
            const Mesh* mesh = r->getComponent<MeshFilter>()->mesh.get();
            // The texture tells the two renderers apart: the painted body has one, the trim does
            // not.
            if (r->material()->mainTexture()) {
                body = mesh;
                continue;
            }
            trim = mesh;
            trims.insert(r->material());
            EXPECT_EQ(r->material()->color(), Color::white()) << "the parts' colours are in the trim's vertices";
        }
        ASSERT_NE(body, nullptr);
        ASSERT_NE(trim, nullptr);
        // Cars of one model draw the very same meshes, so the renderer instances them.
        const auto [known, fresh] = trimOfBody.emplace(body, trim);
        // emplace keeps the first trim seen for a body, so a second car with that body must bring
        // the same mesh pointer, not just an equal-looking mesh.
        EXPECT_EQ(known->second, trim);
    }
    EXPECT_EQ(trims.size(), 1u);
    EXPECT_LE(trimOfBody.size(), 8u);

    // The baked trim keeps what the parts looked like: black tyres and the catalogue's disc colours.
    std::set<std::uint32_t> discColours;
    const auto key = [](Color c) {
        // Rounds each channel to a byte and packs them, so tiny float differences do not matter:
        // (1, 0.5, 0) gives 255, 128 and 0, or 0xFF8000. Channels must lie within 0 to 1, or they
        // spill into their neighbours.
        return (static_cast<std::uint32_t>(c.r * 255.0f + 0.5f) << 16) | (static_cast<std::uint32_t>(c.g * 255.0f + 0.5f) << 8) |
               static_cast<std::uint32_t>(c.b * 255.0f + 0.5f);
    };
    for (int id = 0; id < content::kRegularCarCount; ++id) discColours.insert(key(content::carProfile(id).look.discColor));
    for (const auto& [body, trim] : trimOfBody) {
        bool dark = false, disc = false;
        for (const Color& c : trim->colors) {
            dark = dark || (c.r < 0.2f && c.g < 0.2f && c.b < 0.2f);
            disc = disc || discColours.contains(key(c));
        }
        EXPECT_TRUE(dark) << "tyres";
        EXPECT_TRUE(disc) << "discs";
    }
}

}  // namespace
}  // namespace skid
