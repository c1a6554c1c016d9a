// A player's livery from the garage to the road: paint car 0 with strokes and a decal, leave
// paint mode, drive a free ride, and the car's body shows the same pixels; after a restart on
// the same data folder the garage and the road show them still.
#include <memory>
#include <vector>

#include "content/process_state.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/temp_folder.h"
#include "game/driving/select_car.h"
#include "game/paint/paint_garage_fixture.h"
#include "game/state/config.h"
#include "platform/scene.h"

namespace skid {
namespace {

class PaintScenarioTest : public testing::PaintGarageTest {
protected:
    PaintScenarioTest() {
        setPrefs(SqliteStore::open(folder.str()));
        keys::finishTutorial().set();
    }

    /// What the free ride's car wears on its body, after driving off from the garage hall.
    std::vector<std::uint8_t> freeRideSkin() {
        tap(Key::F);
        const int took = framesUntil([] { return SceneManager::activeSceneIndex() == content::kFreeRideScene; }, 600);
        EXPECT_GE(took, 0) << "no free ride";
        frames(2);
        GameObject* moveOn = GameObject::find("MoveOn");
        auto* loader = moveOn ? moveOn->getComponent<SelectCar>() : nullptr;
        if (!loader || !loader->currentBody) return {};
        const auto skin = loader->currentBody->getComponent<MeshRenderer>()->material(0)->mainTexture();
        return skin ? skin->image().rgba : std::vector<std::uint8_t>{};
    }
    /// A new run of the game on the same data folder.
    void restart() {
        world_.reset();
        resetProcessState();
        setPrefs(makeMemoryStore());  // closes the database first
        setPrefs(SqliteStore::open(folder.str()));
        world_ = std::make_unique<World>();
        content::registerContent();
    }

    test::TempFolder folder;
};

TEST_F(PaintScenarioTest, APaintedCarDrivesOffInItsLiveryAndKeepsItAfterARestart) {
    enterGarage();
    enterPaintMode();
    const std::vector<Vec2> onBody = bodyPoints(8);

    tap(Key::Tab);  // DECAL -> PAINT
    ASSERT_EQ(painter->mode, Painter_BrushMode::PAINT);
    world().input().setPointer(onBody[0], true);
    for (std::size_t i = 1; i < onBody.size(); i += 2) {
        world().input().setPointer(onBody[i], true);
        frames(1);
    }
    world().input().setPointer(onBody.back(), false);
    frames(1);
    tap(Key::Tab);
    tap(Key::Tab);  // on to DECAL
    tap(Key::Right);
    press(onBody[onBody.size() / 2]);
    ASSERT_EQ(painter->actions, (std::vector<std::string>{"paint", "decal"}));

    tap(Key::Escape);  // done: bake, store, back to the customisation screen
    ASSERT_FALSE(saver->allPaint->activeSelf());
    const std::vector<std::uint8_t> livery = saver->loadText[0]->image().rgba;
    ASSERT_EQ(saver->loadText[0]->width(), 1024);
    ASSERT_NE(livery, Texture2D(1024, 1024, Color::white()).image().rgba);
    tap(Key::Escape);  // back to the hall
    EXPECT_EQ(freeRideSkin(), livery) << "the road shows the garage's livery";

    restart();
    enterGarage();
    ASSERT_TRUE(saver->loadText[0]);
    EXPECT_EQ(saver->loadText[0]->image().rgba, livery);
    EXPECT_EQ(body(0).mainTexture(), saver->loadText[0]);
    EXPECT_EQ(freeRideSkin(), livery) << "and still after a restart";
}

}  // namespace
}  // namespace skid
