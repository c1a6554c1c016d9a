// The skin keeper in the garage: loading stored skins at start, entering and leaving paint mode,
// repaint, restore default and the undo of all six actions, and storing the baked skin.
#include <filesystem>
#include <functional>

#include "engine/store/temp_folder.h"
#include "game/garage/select_color.h"
#include "game/state/config.h"
#include "game/state/stored_skin.h"
#include "game/paint/paint_garage_fixture.h"
#include "platform/image.h"
#include "platform/time.h"

namespace skid {
namespace {

// Plays whole visits to the paint screen: skins load as the garage starts, strokes, decals,
// repaints and restores go on the painter's action list, clean() takes the last one back, and
// leaving bakes and stores the result. Stored skins must be in place before enterGarage(), and
// painting needs enterPaintMode() or GoPaint() first. The quad's texture and colour show the skin
// being worked on, while the car's body shows the live canvas. Textures are mostly compared by
// pointer, so the very same object has to come back.
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

class ImageSaverTest : public testing::PaintGarageTest {
protected:
    /// One stroke of a few stamps and one decal, as the player lays them.
    void strokeAndDecal() {
        // The stroke goes to the first body point and the decal to the middle one of the list,
        // each in its own brush mode. The result is one action of each kind, stroke first.
        const std::vector<Vec2> at = bodyPoints();
        modeBar().paintMode();
        press(at[0], 4);
        modeBar().decalMode();
        press(at[at.size() / 2]);
        ASSERT_EQ(painter->actions, (std::vector<std::string>{"paint", "decal"}));
    }
    // The colour is passed through the static SelectColor::col, so it must be set before
    // RepaintCar() runs.
    void repaint(Color colour) {
        SelectColor::col = colour;
        saver->RepaintCar();
    }
    // A destroyed group counts as not shown.
    static bool shown(const Handle<GameObject>& group) { return group && group->activeSelf(); }
    // With no groups at all this is true for either argument, so it tells something only after
    // strokeAndDecal().
    bool allGroupsShown(bool expected) const {
        for (const auto* groups : {&painter->paintGroups, &painter->decalGroups})
            for (const Handle<GameObject>& g : *groups)
                if (shown(g) != expected) return false;
        return true;
    }
};

TEST_F(ImageSaverTest, AFreshInstallMarksTheStoreAndShowsEveryDefaultSkin) {
    enterGarage();
    EXPECT_EQ(prefs().getInt("update1"), 1);
    for (int car = 0; car < 16; ++car) {
        EXPECT_FALSE(keys::carSkin(car).exists()) << car;
        // Checked first, since two null textures would also compare equal on the next line.
        ASSERT_TRUE(saver->clearimg[static_cast<std::size_t>(car)]);
        EXPECT_EQ(body(car).mainTexture(), saver->clearimg[static_cast<std::size_t>(car)]) << car;
    }
}

TEST_F(ImageSaverTest, StoredSkinsLoadAtStartAndABadOneLeavesOnlyItsCarBare) {
    storeSkin(1, Texture2D(32, 32, kBlue));
    // Cars 0, 2 and 3 each break a different step: text that is not Base64, valid Base64 whose
    // bytes are no PNG, and a good PNG without its saved flag.
    keys::carSkin(0).set("%%% not Base64 %%%");
    keys::carSkinSaved(0).set();
    keys::carSkin(2).set(base64Encode({'G', 'I', 'F', '8', '9', 'a'}));
    keys::carSkinSaved(2).set();
    keys::carSkin(3).set(base64Encode(encodePng(Texture2D(8, 8, kRed).image())));  // no flag: not read
    enterGarage();
    // A flagged skin that cannot be read leaves the car with no texture, whereas car 3, without
    // the flag, gets its default skin.
    EXPECT_EQ(body(0).mainTexture(), nullptr);
    EXPECT_EQ(saver->loadText[0], nullptr);
    ASSERT_TRUE(body(1).mainTexture());
    EXPECT_EQ(body(1).mainTexture()->getPixel(5, 5), kBlue);
    EXPECT_EQ(body(2).mainTexture(), nullptr);
    EXPECT_EQ(body(3).mainTexture(), saver->clearimg[3]);
    EXPECT_EQ(body(4).mainTexture(), saver->clearimg[4]);
}

TEST_F(ImageSaverTest, PaintModeShowsTheLiveCanvasOnTheCarAndSwapsScreensAndCameras) {
    enterGarage();
    enterPaintMode();
    ASSERT_TRUE(saver->allPaint->activeSelf());
    EXPECT_EQ(saver->carN, 0);
    // The body shows the canvas and the quad the skin underneath, so stamps laid over the quad
    // appear on the car.
    EXPECT_EQ(body(0).mainTexture(), saver->drawTexture);
    EXPECT_EQ(quad().mainTexture(), saver->clearimg[0]);
    EXPECT_FALSE(saver->castomizationWindow->activeSelf());
    EXPECT_FALSE(saver->thirdPerson->activeSelf());
    EXPECT_FALSE(saver->colChecks[0]->activeSelf()) << "the car's trigger is out of the touches' way";
    EXPECT_TRUE(saver->colChecks[1]->activeSelf());
    EXPECT_FALSE(saver->playerCam->enabled());
    EXPECT_TRUE(saver->paintCam->enabled());
    // The list of actions is still empty, so there is nothing to undo.
    EXPECT_FALSE(undoButton().activeSelf());

    tap(Key::Escape);
    EXPECT_FALSE(saver->allPaint->activeSelf());
    EXPECT_TRUE(saver->castomizationWindow->activeSelf());
    EXPECT_TRUE(saver->thirdPerson->activeSelf());
    EXPECT_TRUE(saver->colChecks[0]->activeSelf());
    EXPECT_TRUE(saver->playerCam->enabled());
    EXPECT_FALSE(saver->paintCam->enabled());
    // Back outside, the body no longer shows the canvas but the car's own loaded texture.
    EXPECT_EQ(body(0).mainTexture(), saver->loadText[0]);
}

TEST_F(ImageSaverTest, TheHallsPaintButtonEntersThroughTheCustomisationScreen) {
    enterGarage();
    Transform& stand = GameObject::find("Car1")->transform();
    // Puts the player 3.2 units in front of the car, along the way it faces; the height is set to
    // the floor in the next line.
    const Vec3 front = stand.position() + stand.forward() * 3.2f;
    GameObject::find("Player")->transform().setPosition({front.x, 0.0f, front.z});
    // The hall needs some frames to notice the player before P can work.
    frames(3);
    tap(Key::P);
    ASSERT_TRUE(saver->allPaint->activeSelf());
    EXPECT_FALSE(GameObject::find("GaragePanel")) << "the hall's panel is not left over the paint screen";
    tap(Key::Escape);
    EXPECT_TRUE(saver->castomizationWindow->activeSelf()) << "leaving lands on the customisation screen";
}

TEST_F(ImageSaverTest, TheLiveCanvasShowsTheSkinOfTheCarBeingPainted) {
    enterGarage();
    // Car 0 comes twice, so a canvas that still held car 5, or a car 0 spoiled by its first visit,
    // would be caught.
    for (int car : {0, 5, 0}) {
        Config::car = car;
        saver->GoPaint(car);
        frames(2);
        const Texture2D& skin = *saver->clearimg[static_cast<std::size_t>(car)];
        const Texture2D& canvas = *saver->drawTexture;
        // The points are fractions of the texture, scaled by each one's own size, so skin and
        // canvas need not be equally large. On a width of 1024, u = 0.3 is pixel 307.
        for (auto [u, v] : {std::pair{0.3f, 0.1f}, {0.6f, 0.5f}, {0.5f, 0.8f}}) {
            const Color want = skin.getPixel(static_cast<int>(u * skin.width()), static_cast<int>(v * skin.height()));
            const Color got = canvas.getPixel(static_cast<int>(u * canvas.width()), static_cast<int>(v * canvas.height()));
            // A small tolerance, because the canvas is a drawn copy of the skin and not the same
            // pixels.
            EXPECT_NEAR(got.r, want.r, 0.05f) << "car " << car << " at " << u << "," << v;
            EXPECT_NEAR(got.g, want.g, 0.05f) << "car " << car << " at " << u << "," << v;
            EXPECT_NEAR(got.b, want.b, 0.05f) << "car " << car << " at " << u << "," << v;
        }
        saver->savePaint();
        frames(1);
    }
}

TEST_F(ImageSaverTest, UniqueVehiclesNeverEnterPaintMode) {
    enterGarage();
    // Painted cars are numbered 0 to 15, so 16 is the first one beyond them.
    Config::car = 16;
    saver->GoPaint(16);
    EXPECT_FALSE(saver->allPaint->activeSelf());
}

TEST_F(ImageSaverTest, UndoTakesBackTheDecalThenTheStrokeAndHidesItsButton) {
    enterGarage();
    enterPaintMode();
    strokeAndDecal();
    // The four stamps of one press form a single group, so one undo removes the whole stroke.
    ASSERT_EQ(painter->paintGroups.size(), 1u);
    ASSERT_EQ(painter->decalGroups.size(), 1u);
    EXPECT_TRUE(undoButton().activeSelf());
    // The handles are copied out because undo takes the entries off both lists; the copies then
    // show that the objects themselves are gone.
    Handle<GameObject> stroke = painter->paintGroups[0], decal = painter->decalGroups[0];

    tap(Key::Z);
    EXPECT_FALSE(decal);
    EXPECT_TRUE(stroke);
    EXPECT_TRUE(undoButton().activeSelf());
    tap(Key::Z);
    EXPECT_FALSE(stroke);
    EXPECT_TRUE(painter->actions.empty());
    EXPECT_TRUE(painter->paintGroups.empty() && painter->decalGroups.empty());
    EXPECT_FALSE(undoButton().activeSelf());
    // The log gives the order, last action first.
    EXPECT_EQ(world().log().matching("UNDO "), (std::vector<std::string>{"UNDO decal", "UNDO paint"}));
}

TEST_F(ImageSaverTest, RepaintsUndoColourByColourAndThenGiveBackTheSkinAndItsStamps) {
    enterGarage();
    enterPaintMode();
    strokeAndDecal();
    const auto skin = quad().mainTexture();
    repaint(kRed);
    repaint(kBlue);
    // A repaint hides the stamps and does not destroy them, which is what lets a later undo show
    // them again.
    EXPECT_TRUE(allGroupsShown(false));
    EXPECT_EQ(quad().mainTexture(), nullptr);
    EXPECT_EQ(quad().color(), kBlue);
    // Undoing blue gives red and not the skin: each repaint has its own step, and the stamps stay
    // hidden until the last one is undone.
    saver->clean();
    EXPECT_EQ(quad().color(), kRed);
    EXPECT_TRUE(allGroupsShown(false));
    saver->clean();
    EXPECT_EQ(quad().mainTexture(), skin);
    EXPECT_EQ(quad().color(), Color::white());
    EXPECT_TRUE(allGroupsShown(true));
    // Only the two repaint entries have left the list; the stroke and the decal can still be
    // undone.
    EXPECT_EQ(painter->actions, (std::vector<std::string>{"paint", "decal"}));
}

TEST_F(ImageSaverTest, RestoreAfterARepaintShowsTheDefaultAndUndoBringsTheColourAndStampsBack) {
    enterGarage();
    enterPaintMode();
    strokeAndDecal();
    repaint(kRed);
    saver->RestoreDefeault();
    EXPECT_EQ(quad().mainTexture(), saver->clearimg[0]);
    EXPECT_EQ(quad().color(), Color::white());
    // The entry is named for what the restore replaced, here a plain colour.
    EXPECT_EQ(painter->actions.back(), "restoreColor");
    saver->clean();
    EXPECT_EQ(quad().mainTexture(), nullptr);
    EXPECT_EQ(quad().color(), kRed);
    // This undo shows the stamp groups again while the quad goes back to plain red.
    EXPECT_TRUE(allGroupsShown(true));
}

TEST_F(ImageSaverTest, RestoreOnANeverPaintedCarDoesNothing) {
    enterGarage();
    enterPaintMode();
    tap(Key::X);
    // The default skin was already on the car, so the key adds no entry and the undo button stays
    // hidden.
    EXPECT_TRUE(painter->actions.empty());
    EXPECT_FALSE(undoButton().activeSelf());
}

// Each step of a mixed history goes back to exactly the look before it, also where a repaint
// follows a restore (the default skin comes back, not a bare colour) and where two restores
// share one visit.
TEST_F(ImageSaverTest, EveryUndoOfAMixedHistoryReturnsTheLookBeforeIt) {
    // A stored skin unlike the default gives the first restore something to replace.
    Texture2D stored(16, 16, Color::fromBytes(0, 200, 0));
    storeSkin(0, stored);
    enterGarage();
    enterPaintMode();
    struct Look {
        std::shared_ptr<Texture2D> texture;
        Color color;
    };
    std::vector<Look> before;
    // Records the look just before each action, so before and the action list grow in step and can
    // be taken down together from the back.
    const auto act = [&](const std::function<void()>& action) {
        before.push_back({quad().mainTexture(), quad().color()});
        action();
    };
    act([&] { saver->RestoreDefeault(); });  // stored skin -> default: restoreTexture
    act([&] { repaint(kRed); });             // repaint
    act([&] { saver->RestoreDefeault(); });  // colour -> default: restoreColor
    act([&] { repaint(kBlue); });            // repaintColor over the default skin
    act([&] { saver->RestoreDefeault(); });  // restoreColor again
    ASSERT_EQ(painter->actions,
              (std::vector<std::string>{"restoreTexture", "repaint", "restoreColor", "repaintColor", "restoreColor"}));
    while (!before.empty()) {
        // The name is read before clean(), which removes the entry.
        const std::string undone = painter->actions.back();
        saver->clean();
        // Compares pointers: undo has to bring back the same texture, or null where a plain colour
        // was showing.
        EXPECT_EQ(quad().mainTexture(), before.back().texture) << "after undoing " << undone;
        EXPECT_EQ(quad().color(), before.back().color) << "after undoing " << undone;
        before.pop_back();
    }
    EXPECT_TRUE(painter->actions.empty());
    EXPECT_FALSE(undoButton().activeSelf());
}

TEST_F(ImageSaverTest, AnUnknownActionIsLeftOnTheList) {
    enterGarage();
    enterPaintMode();
    painter->AddAction("smudge");
    saver->clean();
    // clean() finds no way to undo this name and keeps the entry, so a loop that cleans until the
    // list is empty would not end on it.
    EXPECT_EQ(painter->actions, std::vector<std::string>{"smudge"});
}

TEST_F(ImageSaverTest, LeavingPaintModeBakesStoresAndClearsTheHistory) {
    enterGarage();
    enterPaintMode();
    strokeAndDecal();
    // A repaint and its undo come first, so the bake has to include stamps that were hidden and
    // shown again.
    repaint(kRed);
    saver->clean();
    tap(Key::Escape);
    EXPECT_TRUE(painter->actions.empty());
    EXPECT_TRUE(painter->paintGroups.empty() && painter->decalGroups.empty());
    EXPECT_EQ(saver->prevTexture, nullptr);
    EXPECT_EQ(painter->brushContainer->childCount(), 0);
    const auto baked = saver->loadText[0];
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->width(), 1024);
    EXPECT_EQ(body(0).mainTexture(), baked);
    EXPECT_TRUE(keys::carSkinSaved(0).isSet());
    const auto stored = readStoredSkin("car0");
    ASSERT_TRUE(stored);
    // PNG loses nothing, so the stored skin must match the baked one byte for byte.
    EXPECT_EQ(stored->image().rgba, baked->image().rgba);
    EXPECT_NE(baked->image().rgba, Texture2D(1024, 1024, Color::white()).image().rgba) << "the stamps were baked in";

    // The next visit starts from the stored skin with an empty history.
    enterPaintMode();
    // The quad holds the very texture made by the bake, so the second visit paints on top of the
    // first.
    EXPECT_EQ(quad().mainTexture(), baked);
    EXPECT_FALSE(undoButton().activeSelf());
}

TEST_F(ImageSaverTest, WithTheFileExportOnABakeGoesToTheFileOnly) {
    // Declared first so that the folder outlives the bake; the data path must point there before
    // anything is saved.
    test::TempFolder folder;
    Application::setPersistentDataPath(folder.str());
    enterGarage();
    enterPaintMode();
    // Set once paint mode is up and before leaving, since leaving is what bakes.
    painter->saveToPC = true;
    strokeAndDecal();
    tap(Key::Escape);
    // Gives the export some frames to finish before the file is looked for.
    frames(2);
    // With the export on, neither the skin nor its flag is stored, so the next start would find
    // nothing saved for this car.
    EXPECT_FALSE(keys::carSkin(0).exists());
    EXPECT_FALSE(keys::carSkinSaved(0).isSet());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "UserCanvas" / "SAVEDPAINT.png"));
}

}  // namespace
}  // namespace skid
