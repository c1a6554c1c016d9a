// The figure on foot: a character of limbs that walk, in two looks a flag picks.
#include "content/world/figure.h"

#include "content/scene_parts.h"
#include "game/driving/walk_cycle.h"
#include "platform/render.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class FigureTest : public testing::WorldTest {};

// Takes the higher of the body's and the left leg's tops, each being the part's local y plus its
// mesh's top: a body at 1.0 with a mesh reaching 0.8 gives 1.8. Rotation and scale are not
// considered.
float heightOf(Transform& look) {
    float top = 0.0f;
    for (const char* part : {"Body", "LegL"}) {
        Transform* t = look.find(part);
        const Bounds b = t->gameObject().getComponent<MeshFilter>()->mesh->bounds();
        top = std::max(top, t->localPosition().y + b.max().y);
    }
    return top;
}

TEST_F(FigureTest, AWalkerShowsOneOfTwoLooksWithItsOwnLimbsAndTheFlagSwapsThem) {
    GameObject* walker = content::walkingFigure("Player", content::FigureKind::Woman);
    // Both looks exist under "Figure" at once and the active flag alone decides which shows, so
    // the hidden one must be reachable by path too.
    Transform* man = walker->transform().find("Figure/Man");
    Transform* woman = walker->transform().find("Figure/Woman");
    ASSERT_TRUE(man && woman);
    EXPECT_FALSE(man->gameObject().activeSelf());
    EXPECT_TRUE(woman->gameObject().activeSelf());
    // The hidden look is checked as well, since showFigure can switch to it at any time and it
    // needs its own complete set of limbs.
    for (Transform* look : {man, woman}) {
        auto* cycle = look->gameObject().getComponent<WalkCycle>();
        ASSERT_TRUE(cycle);
        EXPECT_TRUE(cycle->leftLeg && cycle->rightLeg && cycle->leftArm && cycle->rightArm && cycle->body);
        EXPECT_EQ(cycle->leftArm->parent(), cycle->body.get()) << "arms ride on the bobbing body";
    }
    EXPECT_GT(heightOf(*man), 1.75f);
    EXPECT_LT(heightOf(*woman), heightOf(*man) - 0.05f) << "the looks differ in build, not only colour";

    EXPECT_TRUE(content::showFigure(*walker, content::FigureKind::Man));
    EXPECT_TRUE(man->gameObject().activeSelf());
    EXPECT_FALSE(woman->gameObject().activeSelf());
    // An object without a figure is answered with false, so callers can tell that nothing was
    // switched.
    GameObject* bare = GameObject::create("NoFigure");
    EXPECT_FALSE(content::showFigure(*bare, content::FigureKind::Man));
}

}  // namespace
}  // namespace skid
