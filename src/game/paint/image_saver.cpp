/*
 * Moves each car's skin between storage, loadText, the car's body material and the canvas quad. On
 * awake, loadText takes the defaults and then the stored skins; GoPaint puts the car's skin on the
 * quad and the live canvas on the body; savePaint bakes the result back into loadText and returns
 * the body to it. In between, each repaint or restore keeps the old look and adds a name to
 * painter->actions. The undo in clean reads the last name to pick what to put back, so names and
 * kept looks must stay in step.
 */
#include "game/paint/image_saver.h"

#include <string>

#include "game/garage/select_color.h"
#include "game/paint/texture_painter.h"
#include "game/race/car_id.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/stored_skin.h"
#include "platform/debug.h"
#include "platform/orbit_camera.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void enable(const Handle<Camera>& camera, bool on) {
    if (camera) camera->setEnabled(on);
}

template <class T> bool inside(const std::vector<T>& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); }
}  // namespace

void ImageSaver::awake() {
    if (!keys::update1().isSet()) keys::update1().set();
    if (Material* q = quad()) q->setColor(Color::white());
    // The size of loadText is what knows() tests, so it must cover every default before any skin
    // is loaded.
    if (loadText.size() < clearimg.size()) loadText.resize(clearimg.size());
    for (std::size_t i = 0; i < loadText.size() && i < clearimg.size(); ++i) loadText[i] = clearimg[i];
    LoadAllTextures();
}

void ImageSaver::LoadAllTextures() {
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        if (!knows(i)) continue;
        // Without the saved flag the car keeps the default copied in by awake.
        if (keys::carSkinSaved(i).isSet()) loadText[static_cast<std::size_t>(i)] = readStoredSkin(keys::carSkin(i).name);
        setBodyTexture(i, loadText[static_cast<std::size_t>(i)]);
    }
}

void ImageSaver::setBodyTexture(int car, std::shared_ptr<Texture2D> texture) {
    if (!inside(cars, car) || !cars[static_cast<std::size_t>(car)]) return;
    // A car without an entry in ids uses material 0.
    const int index = inside(ids, car) ? ids[static_cast<std::size_t>(car)] : 0;
    if (Material* body = cars[static_cast<std::size_t>(car)]->material(index)) body->setMainTexture(std::move(texture));
}

Material* ImageSaver::quad() const { return mesho ? mesho->material(0) : nullptr; }

void ImageSaver::GoPaint(int car) {
    // Refuses before anything changes, so carN and the screens stay as they were.
    if (Config::car >= kFirstUniqueVehicle || !knows(car)) return;
    carN = car;
    if (Material* q = quad()) q->setMainTexture(loadText[static_cast<std::size_t>(car)]);
    setBodyTexture(car, drawTexture);
    show(castomizationWindow, false);
    show(thirdPerson, false);
    show(allPaint, true);
    if (inside(colChecks, car)) show(colChecks[static_cast<std::size_t>(car)], false);
    enable(playerCam, false);
    enable(paintCam, true);
    // The paint-view camera orbits the car being painted, wherever it stands.
    if (paintCam && inside(cars, car) && cars[static_cast<std::size_t>(car)])
        if (auto* orbit = paintCam->getComponent<OrbitCamera>())
            orbit->target = &cars[static_cast<std::size_t>(car)]->transform().root().gameObject();
}

void ImageSaver::savePaint() {
    // The kept looks and the action names are emptied together, because clean pairs them; nothing
    // from this visit can be undone in the next.
    prevTexture = nullptr;
    repainted_ = false;
    prevColor.clear();
    prevRestore.clear();
    if (painter) {
        painter->decalGroups.clear();
        painter->paintGroups.clear();
        painter->actions.clear();
    }
    // Comes before the body texture is set: it puts the new bake into loadText, and the body would
    // otherwise get the skin from before this visit.
    saveTexturo(carN);
    if (knows(carN)) setBodyTexture(carN, loadText[static_cast<std::size_t>(carN)]);
    show(allPaint, false);
    show(thirdPerson, true);
    show(castomizationWindow, true);
    if (inside(colChecks, carN)) show(colChecks[static_cast<std::size_t>(carN)], true);
    enable(playerCam, true);
    enable(paintCam, false);
    if (Material* q = quad()) q->setColor(Color::white());
    disablReset();
}

void ImageSaver::saveTexturo(int car) {
    if (!painter || !knows(car)) return;
    painter->saveTexture2D();
    Material* q = quad();
    // The bake is read back from the quad, so saveTexture2D has to run first.
    const std::shared_ptr<Texture2D> baked = q ? q->mainTexture() : nullptr;
    loadText[static_cast<std::size_t>(car)] = baked;
    // With the file export on, the bake went to its file only.
    if (baked && !painter->saveToPC) storeSkin(car, *baked);
}

void ImageSaver::showGroups(bool shown) {
    if (!painter) return;
    for (const auto* groups : {&painter->paintGroups, &painter->decalGroups})
        for (const Handle<GameObject>& group : *groups) show(group, shown);
}

void ImageSaver::RepaintCar() {
    Material* q = quad();
    if (!painter || !q) return;
    showGroups(false);
    // The first repaint keeps its texture in prevTexture, later ones push onto prevColor. Two in a
    // row record "repaint" then "repaintColor", with one prevColor entry: no texture and the first
    // repaint's colour.
    if (repainted_) {
        prevColor.push_back({q->mainTexture(), q->color()});
        painter->AddAction("repaintColor");
    } else {
        painter->AddAction("repaint");
        prevTexture = q->mainTexture();
        repainted_ = true;
    }
    q->setMainTexture(nullptr);
    q->setColor(SelectColor::col);
    enablReset();
}

void ImageSaver::RestoreDefeault() {
    Material* q = quad();
    if (!painter || !q || !knows(carN)) return;
    const std::shared_ptr<Texture2D> defaultSkin = inside(clearimg, carN) ? clearimg[static_cast<std::size_t>(carN)] : nullptr;
    // With the default already on the quad nothing is recorded, so undo gets no empty step.
    if (q->mainTexture() == defaultSkin) return;
    prevRestore.push_back({q->mainTexture(), q->color()});
    // Taken before the texture is replaced, since both the colour reset and the action name depend
    // on the old look.
    const bool hadTexture = q->mainTexture() != nullptr;
    q->setMainTexture(defaultSkin);
    // A plain colour left on the quad would tint the default skin.
    if (!hadTexture) q->setColor(Color::white());
    painter->AddAction(hadTexture ? "restoreTexture" : "restoreColor");
    showGroups(false);
    enablReset();
}

void ImageSaver::clean() {
    if (!painter) return;
    std::vector<std::string>& actions = painter->actions;
    // This undo takes the last action, so the button goes away with it.
    if (actions.size() == 1) disablReset();
    if (actions.empty()) return;
    const std::string last = actions.back();
    Debug::log("UNDO " + last);
    Material* q = quad();
    const auto dropLast = [](std::vector<Handle<GameObject>>& groups) {
        if (groups.empty()) return;
        // Destroyed before the pop, while the list still holds the handle.
        if (groups.back()) GameObject::destroy(groups.back().get());
        groups.pop_back();
    };
    const auto putBack = [q](std::vector<QuadLook>& looks) {
        if (looks.empty() || !q) return;
        q->setMainTexture(looks.back().texture);
        q->setColor(looks.back().color);
        looks.pop_back();
    };
    if (last == "paint") {
        dropLast(painter->paintGroups);
    } else if (last == "decal") {
        dropLast(painter->decalGroups);
    } else if (last == "repaintColor") {
        putBack(prevColor);
    } else if (last == "repaint") {
        showGroups(true);
        if (q) {
            q->setMainTexture(prevTexture);
            // White is enough, with no kept colour: awake, savePaint and a restore from a plain
            // colour all leave the quad white before a first repaint.
            q->setColor(Color::white());
        }
        prevTexture = nullptr;
        // Makes the next repaint count as the first again, so it refills prevTexture.
        repainted_ = false;
    } else if (last == "restoreTexture" || last == "restoreColor") {
        showGroups(true);
        // Both restore names undo alike, as the kept entry holds texture and colour together.
        putBack(prevRestore);
    } else {
        return;
    }
    // Removes one name per call, after its look or group has been dealt with.
    painter->RemAction();
}

void ImageSaver::enablReset() { show(resetButton, true); }

void ImageSaver::disablReset() { show(resetButton, false); }

}  // namespace skid
