// Display helpers and shore points of the map scenes.
#include "game/driving/view_helpers.h"
#include "game/driving/water_points.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Exercises small scene components on bare objects: mirrored and hidden labels, a panel's opacity,
// a marker with fixed world angles and the search for the nearest shore point. The label and
// marker components do their work during a frame, so those tests change the input, run one frame
// and then look. The button's toggle and ClosePoint() are checked straight after the call, with no
// frame in between.
class ViewHelpersTest : public testing::WorldTest {};

TEST_F(ViewHelpersTest, LabelsAreMirroredAndHiddenWhenEmpty) {
    auto* source = GameObject::create("src")->addComponent<Text>();
    auto* copy = GameObject::create("dst")->addComponent<Text>();
    auto* copier = GameObject::create("copier")->addComponent<CopyText>();
    copier->Copy = source;
    copier->cur = copy;
    auto* hint = GameObject::create("hint")->addComponent<Text>();
    auto* gate = GameObject::create("gate")->addComponent<checkTextEmpty>();
    // The gate watches the source but switches a third label, so hiding the hint leaves the source
    // and its copy enabled.
    gate->target = source;
    gate->thistext = hint;

    source->text = "DRIFT";
    frames(1);
    EXPECT_EQ(copy->text, "DRIFT");
    EXPECT_TRUE(hint->enabled());
    source->text.clear();
    frames(1);
    EXPECT_FALSE(hint->enabled());
}

TEST_F(ViewHelpersTest, PanelButtonTogglesOpacity) {
    auto* group = GameObject::create("panel")->addComponent<CanvasGroup>();
    auto* button = GameObject::create("btn")->addComponent<Button>();
    auto* toggler = GameObject::create("toggle")->addComponent<onOffPresso>();
    toggler->button = button;
    toggler->group = group;
    toggler->alphao = 0.25f;
    frames(1);
    // No frame runs between a click and its check, so the opacity has to change within click()
    // itself. The second click must return to 1, not to some stored value below it.
    button->click();
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    button->click();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(ViewHelpersTest, MarkerKeepsItsWorldAnglesUnderATiltingParent) {
    GameObject* car = GameObject::create("car");
    auto* marker = GameObject::create("marker")->addComponent<AlwaysDown>();
    marker->transform().setParent(&car->transform());
    marker->angle = {90, 0, 0};
    // The marker's pitch of 90 points its forward axis straight down, y = -1. If it inherited the
    // parent's roll of 45 degrees, y would be about -0.71.
    car->transform().setRotation(Quat::euler(0, 30, 45));
    frames(1);
    const Vec3 forward = marker->transform().forward();
    EXPECT_NEAR(forward.y, -1.0f, 1e-4f);
}

TEST_F(ViewHelpersTest, NearestShorePointFirstWinsTies) {
    auto* shore = GameObject::create("WaterPoints")->addComponent<WaterPoints>();
    GameObject* target = GameObject::create("car");
    EXPECT_EQ(shore->ClosePoint(target->transform()), nullptr) << "no shore points, no target";
    const Vec3 points[] = {{10, 0, 0}, {-10, 0, 0}, {0, 0, 3}};
    for (Vec3 p : points) {
        GameObject* point = GameObject::create("p");
        point->transform().setParent(&shore->transform());
        point->transform().setPosition(p);
    }
    // From the origin the points are 10, 10 and 3 away, so the last child wins although it was
    // added last.
    EXPECT_EQ(shore->ClosePoint(target->transform()), shore->transform().child(2));
    // From here the first two points are both about 100.5 away and the third 103, which leaves a
    // tie for the child order to settle.
    target->transform().setPosition({0, 0, -100});
    EXPECT_EQ(shore->ClosePoint(target->transform()), shore->transform().child(0)) << "equal distances: first child";
}

}  // namespace
}  // namespace skid
