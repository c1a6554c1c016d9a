// Every car template builds the tree the game and the vehicle code find their parts in.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/cars/body_uv_layout.h"
#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/content.h"
#include "content/mesh_checks.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

using content::carProfile;
using testing::signedVolume;
using testing::uvCoverage;
using testing::uvInUnitSquare;
using testing::windingMismatches;

// The order matters: the first two are the front wheels and even indices are on the left. The axle
// test works out each wheel's side from its index.
constexpr const char* kWheels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// Each test here runs once for every car id; GetParam() is the id.
class CarTreeTest : public testing::WorldTest, public ::testing::WithParamInterface<int> {
protected:
    CarTreeTest() { content::registerContent(); }

    /// The bare model, before the player's template makes it drivable.
    GameObject* car() {
        // Built on first use and then kept, so all lookups within a test see the same tree. The
        // tests assert car() first, because part() goes straight through the pointer.
        if (!car_) world().build([&] { car_ = content::buildCar(GetParam()); });
        return car_;
    }
    // Paths start below the car's root. A part that is not there gives null, which the spoiler and
    // cage checks rely on.
    Transform* part(const char* path) { return car()->transform().find(path); }
    // Passes null along for a missing part, a part without a filter or a filter without a mesh, so
    // callers need a single check.
    static const Mesh* meshOf(const Transform* t) {
        auto* filter = t ? t->gameObject().getComponent<MeshFilter>() : nullptr;
        return filter ? filter->mesh.get() : nullptr;
    }
    static const MeshRenderer* rendererOf(const Transform* t) {
        return t ? t->gameObject().getComponent<MeshRenderer>() : nullptr;
    }

private:
    GameObject* car_ = nullptr;
};

TEST_P(CarTreeTest, HasTheNamedPartsTheGameLooksFor) {
    ASSERT_NE(car(), nullptr);
    EXPECT_EQ(car()->name(), "car" + std::to_string(GetParam()));
    // The bare model carries no special tag.
    EXPECT_EQ(car()->tag(), "Untagged");
    for (const char* path : {"Chassis", "Chassis/body", "Chassis/Nitro/nitro1", "Chassis/Nitro/nitro2",
                             "CAR_WHEELS", "Wheel Colliders"})
        EXPECT_NE(part(path), nullptr) << path;
    // Regular ids come first in the table, and only those cars have a SPOILER part; the comparison
    // below fails both when one is lacking and when one is there without need.
    const bool regular = GetParam() < content::kRegularCarCount;
    Transform* spoiler = part("SPOILER");
    EXPECT_EQ(spoiler != nullptr, regular);
    if (spoiler) {
        ASSERT_NE(meshOf(spoiler), nullptr);
        EXPECT_TRUE(meshOf(spoiler)->valid());
        EXPECT_GT(meshOf(spoiler)->triangleCount(), 0u);
        EXPECT_NE(rendererOf(spoiler)->material(), nullptr);
        // The wing stands on the rear of the body, not in the air or inside it.
        const content::BodySize& size = carProfile(GetParam()).body;
        const Vec3 foot = spoiler->localPosition();
        // The nose points towards positive z, so the foot has to be more than 30% of the car's
        // length behind the origin.
        EXPECT_LT(foot.z, -0.3f * size.lengthM);
        EXPECT_LE(foot.y, size.heightM);
        // The foot must be in the upper 70% of the body. With a height of 1.4 m and a clearance of
        // 0.2 m that means above 0.2 + 0.3 * 1.2 = 0.56 m.
        EXPECT_GT(foot.y, size.groundClearanceM + 0.3f * (size.heightM - size.groundClearanceM));
    }

    // Every mesh in the tree is well formed and drawn with at least one material.
    for (MeshFilter* f : car()->getComponentsInChildren<MeshFilter>()) {
        // Stops here on a missing mesh, as the next checks dereference it. The part's name is
        // printed to show which one failed.
        ASSERT_NE(f->mesh, nullptr) << f->name();
        EXPECT_TRUE(f->mesh->valid()) << f->name();
        EXPECT_TRUE(uvInUnitSquare(*f->mesh)) << f->name();
        EXPECT_EQ(windingMismatches(*f->mesh), 0) << f->name();
        const MeshRenderer* r = f->getComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr) << f->name();
        EXPECT_NE(r->material(), nullptr) << f->name();
    }
}

// Compares the shell with the sizes in the car's profile, so a changed profile and a mesh that
// ignores it are caught here.
TEST_P(CarTreeTest, BodyIsAClosedLowPolyShellUnwrappedOverTheSkin) {
    ASSERT_NE(car(), nullptr);
    const Transform* body = part("Chassis/body");
    const Mesh* mesh = meshOf(body);
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->valid());
    // The bounds keep the body low-poly yet more than a plain box, which needs only 12 triangles.
    EXPECT_GE(mesh->triangleCount(), 24u);
    EXPECT_LE(mesh->triangleCount(), 400u);
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
    // Fatal, unlike the two above, because the UV checks that follow depend on one coordinate for
    // each vertex.
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    EXPECT_TRUE(uvInUnitSquare(*mesh));
    // The unwrap has to use more than half of the skin, so that little of the painted texture goes
    // unseen.
    EXPECT_GT(uvCoverage(*mesh), 0.5f);

    const content::BodySize& size = carProfile(GetParam()).body;
    const Bounds b = mesh->bounds();
    EXPECT_NEAR(b.size().z, size.lengthM, 1e-3f);
    EXPECT_NEAR(b.size().x, size.widthM, 1e-3f);
    EXPECT_LE(b.max().y, size.heightM + 1e-3f);
    // The roof, or on the buggy the roll cage over it, is the top of the car.
    const Mesh* cage = meshOf(part("Chassis/Cage"));
    // With a cage the body itself may stay lower, and the higher of the two has to meet the
    // profile's height. Without one the body alone must.
    EXPECT_NEAR(cage ? std::max(b.max().y, cage->bounds().max().y) : b.max().y, size.heightM, 1e-3f);
    EXPECT_NEAR(b.min().y, size.groundClearanceM, 1e-3f);
    // Outward winding everywhere makes the enclosed volume positive and a good part of the box.
    const float box = size.lengthM * size.widthM * (size.heightM - size.groundClearanceM);
    // A car 4.4 m long, 1.8 m wide and 1.2 m from floor to roof has a box of about 9.5 cubic
    // metres, so its shell must enclose more than 2.85 of them.
    EXPECT_GT(signedVolume(*mesh), 0.3f * box);
    EXPECT_LT(signedVolume(*mesh), box);

    const MeshRenderer* r = rendererOf(body);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->material(), nullptr);
    // The body must come with a skin of the same size as the presets, since both are laid out to
    // the same unwrap.
    auto skin = r->material()->mainTexture();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->width(), 256);
    EXPECT_EQ(skin->height(), 256);
}

// Finds the foremost and rearmost vertex of each side and compares their horizontal texture
// coordinates.
TEST_P(CarTreeTest, SidePanelsReadTheRightWayRound) {
    ASSERT_NE(car(), nullptr);
    const Mesh* mesh = meshOf(part("Chassis/body"));
    ASSERT_NE(mesh, nullptr);
    // On both sides the skin is seen from outside: nose to the right on the right side, to the
    // left on the left side, so numbers painted upright are not mirrored on either.
    struct Extremes {
        // The z values start beyond any car's size, so the first side vertex replaces both.
        float noseU = 0, tailU = 0, noseZ = -1e9f, tailZ = 1e9f;
    } right, left;
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec3 n = mesh->normals[i], p = mesh->vertices[i];
        // Only faces turned nearly straight sideways count, within about 26 degrees of the x axis;
        // roof, nose and tail are mapped to other panels.
        if (std::fabs(n.x) < 0.9f) continue;
        Extremes& side = n.x > 0 ? right : left;
        const content::UvRect& rect = n.x > 0 ? content::body_uv::kRightSide : content::body_uv::kLeftSide;
        EXPECT_TRUE(rect.contains(mesh->uv[i].x, mesh->uv[i].y)) << "vertex " << i;
        // The position and its texture coordinate are updated together, so noseU belongs to the
        // vertex that set noseZ.
        if (p.z > side.noseZ) side.noseZ = p.z, side.noseU = mesh->uv[i].x;
        if (p.z < side.tailZ) side.tailZ = p.z, side.tailU = mesh->uv[i].x;
    }
    // The strict comparison also fails when a side had no vertices at all, as both values would
    // still be 0.
    EXPECT_GT(right.noseU, right.tailU);
    EXPECT_LT(left.noseU, left.tailU);
}

// Wheels and colliders are matched by index, so both groups need four children in the order of
// kWheels.
TEST_P(CarTreeTest, WheelsSitOnTheAxlesWithDiscsAndCollidersAtTheirCentres) {
    ASSERT_NE(car(), nullptr);
    const content::CarProfile& profile = carProfile(GetParam());
    Transform* wheels = part("CAR_WHEELS");
    Transform* colliders = part("Wheel Colliders");
    ASSERT_NE(wheels, nullptr);
    ASSERT_NE(colliders, nullptr);
    ASSERT_EQ(wheels->childCount(), 4);
    ASSERT_EQ(colliders->childCount(), 4);
    std::set<const Material*> discMaterials;
    for (int i = 0; i < 4; ++i) {
        const Transform* wheel = wheels->child(i);
        const Transform* collider = colliders->child(i);
        EXPECT_EQ(wheel->gameObject().name(), kWheels[i]);
        EXPECT_EQ(collider->gameObject().name(), kWheels[i]);
        EXPECT_EQ(collider->childCount(), 0);
        // World positions are compared because the two have different parents; a collider away
        // from its wheel would make the car ride on a spot the player does not see.
        EXPECT_LT(Vec3::distance(wheel->position(), collider->position()), 1e-4f) << kWheels[i];

        // Index 0 is front left, 1 front right, 2 rear left and 3 rear right.
        const bool front = i < 2, left = i % 2 == 0;
        const Vec3 p = wheel->localPosition();
        EXPECT_EQ(p.x < 0, left) << kWheels[i];
        EXPECT_EQ(p.z > 0, front) << kWheels[i];
        // The centre is one radius up, so the tyre just touches the ground at the car's origin
        // height.
        EXPECT_NEAR(p.y, profile.wheels.radiusM, 1e-5f);
        // Track runs from wheel to wheel, so a wheel sits at half of it to the side; doubling x
        // gets back the profile's number.
        EXPECT_NEAR(std::fabs(p.x) * 2, front ? profile.wheels.trackFrontM : profile.wheels.trackRearM, 1e-5f);
        const Mesh* tyre = meshOf(wheel);
        ASSERT_NE(tyre, nullptr);
        EXPECT_NEAR(tyre->bounds().extents.y, profile.wheels.radiusM, 1e-3f);

        ASSERT_GE(wheel->childCount(), 1);
        // The disc has to be the first child, because other code here reaches it by index as well.
        const Transform* disc = wheel->child(0);
        EXPECT_EQ(disc->gameObject().name(), "Disc");
        ASSERT_NE(meshOf(disc), nullptr);
        ASSERT_NE(rendererOf(disc), nullptr);
        // Materials are gathered by address, so four equal but separate ones would count as four.
        discMaterials.insert(rendererOf(disc)->material());
        // The disc faces away from the car on both sides.
        EXPECT_GT(Vec3::dot(disc->right(), Vec3{p.x, 0, 0}), 0.0f) << kWheels[i];
        // The disc's centre lies further out than the wheel's, towards the outer face of the tyre.
        EXPECT_GT(std::fabs(disc->position().x), std::fabs(wheel->position().x));
    }
    // The garage colours a car's four discs together: one material draws them in one batch.
    EXPECT_EQ(discMaterials.size(), 1u);
}

// The emitters must be ready but silent, so that switching emitting on is enough to show a flame.
TEST_P(CarTreeTest, NitroExhaustsWaitAtTheTailPointingBack) {
    ASSERT_NE(car(), nullptr);
    for (const char* path : {"Chassis/Nitro/nitro1", "Chassis/Nitro/nitro2"}) {
        Transform* pipe = part(path);
        ASSERT_NE(pipe, nullptr) << path;
        auto* flame = pipe->gameObject().getComponent<ParticleEmitter>();
        ASSERT_NE(flame, nullptr) << path;
        EXPECT_FALSE(flame->emitting) << path;
        // A rate of zero would leave the flame invisible even when it is switched on.
        EXPECT_GT(flame->ratePerSecond, 0.0f);
        // More than 40% of the car's length behind the origin, close to the rear bumper.
        EXPECT_LT(pipe->position().z, -0.4f * carProfile(GetParam()).body.lengthM) << path;
        // The dot product of two unit vectors is the cosine of their angle, so 0.99 allows about 8
        // degrees off straight back.
        EXPECT_GT(Vec3::dot(pipe->forward(), Vec3::back()), 0.99f) << path;
    }
}

// The end of Range is left out, so the ids run from 0 to kCarCount - 1 and a car added to the
// table is tested without a change here.
INSTANTIATE_TEST_SUITE_P(AllCars, CarTreeTest, ::testing::Range(0, content::kCarCount));

class CarTemplateTest : public testing::WorldTest {
protected:
    CarTemplateTest() { content::registerContent(); }
};

// The ids are written out, so a car added after 18 makes this fail until the numbers are moved on.
// An unknown template gives null when instantiated.
TEST_F(CarTemplateTest, OnlyIdsInTheTableHaveTemplates) {
    EXPECT_TRUE(Resources::hasTemplate("car0"));
    EXPECT_TRUE(Resources::hasTemplate("car18"));
    EXPECT_FALSE(Resources::hasTemplate("car19"));
    EXPECT_EQ(Resources::instantiate("car19"), nullptr);
}

// Two cars are made from one template, and changes to the first must show nowhere else. The
// template could easily share its texture or material between instances, and then painting one car
// would paint them all.
TEST_F(CarTemplateTest, EachInstanceOwnsItsSkinAndDiscColours) {
    GameObject* a = Resources::instantiate("car2");
    GameObject* b = Resources::instantiate("car2");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Goes through the material to the texture, so the pixel painted below is in the image the car
    // is drawn with.
    auto skinOf = [](GameObject* car) {
        const Transform* body = car->transform().find("Chassis/body");
        return body->gameObject().getComponent<MeshRenderer>()->material()->mainTexture();
    };
    // Painting one car must leave the other and the preset alone.
    skinOf(a)->setPixel(10, 10, Color::green());
    EXPECT_NE(skinOf(b)->getPixel(10, 10), Color::green());
    // The preset is checked on its own, because both cars could have separate copies and the paint
    // still have reached the shared original.
    EXPECT_NE(Resources::load<Texture2D>("scar2")->getPixel(10, 10), Color::green());
    // The wheel's first child is its disc. Leaving the wheel out picks the front left one.
    auto discOf = [](GameObject* car, const char* wheel = "WheelFL") {
        const std::string path = std::string("CAR_WHEELS/") + wheel;
        return car->transform().find(path)->child(0)->gameObject().getComponent<MeshRenderer>()->material();
    };
    // Only the front left disc is coloured. All four discs of this car must turn red, as they
    // share a material, and none of the other car's.
    discOf(a)->setColor(Color::red());
    for (const char* wheel : kWheels) {
        EXPECT_EQ(discOf(a, wheel)->color(), Color::red()) << wheel;
        EXPECT_NE(discOf(b, wheel)->color(), Color::red()) << wheel;
    }
}

}  // namespace
}  // namespace skid
