/*
 * Sets up the garage walker's two figures and the panel that asks which one walks.
 * buildDriverChoice hides both figures, puts the SelectCharacter that refers to them on an object
 * of its own, and hands that object and the panel to a thirdSelect. Config::isGarage then decides
 * whether the object starts active.
 */
#include "content/menu/driver_choice.h"

#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "game/garage/hall_camera.h"
#include "game/menu/select_character.h"
#include "game/menu/third_select.h"
#include "game/state/config.h"

namespace skid::content {

namespace {

using namespace garage_ui;

struct DriverChoiceLook {
    Color panel{0.04f, 0.06f, 0.11f, 0.86f};
};

GameObject* choicePanel(GarageParts& garage, thirdSelect& select, const DriverChoiceLook& look) {
    const Look ui;
    GameObject* w = panel("DriverChoice", *garage.canvas, kCentre, {}, {640, 300}, look.panel);
    w->getComponent<UiImage>()->raycastTarget = true;
    Transform& t = w->transform();
    label("Title", t, kTop, {0, -30}, {600, 60}, "WHO WALKS THE GARAGE?", ui.titleSize, TextAnchor::MiddleCenter, ui.gold)
        ->bold = true;
    Button* man = button("Man", t, kBottom, {-150, 40}, {260, 64}, "MAN  [<-]", ui.button, select, &thirdSelect::man);
    Button* woman = button("Woman", t, kBottom, {150, 40}, {260, 64}, "WOMAN  [->]", ui.button, select, &thirdSelect::girl);
    shortcut(*w, Key::Left, "", {man});
    shortcut(*w, Key::Right, "", {woman});
    w->setActive(false);
    return w;
}

}  // namespace

void buildDriverChoice(GarageParts& garage) {
    const DriverChoiceLook look;
    Transform& walker = garage.walker->transform();
    Transform* man = walker.find("Figure/Man");
    Transform* woman = walker.find("Figure/Woman");
    // The return comes before the figures are hidden, so a walker that lacks either one keeps its
    // look and gets no panel.
    if (!man || !woman) return;
    man->gameObject().setActive(false);
    woman->gameObject().setActive(false);

    // Its own object, so that a pending choice holds it back until a figure is chosen.
    GameObject* setUp = GameObject::create("DriverSetUp");
    auto* character = setUp->addComponent<SelectCharacter>();
    character->Man = &man->gameObject();
    character->Girl = &woman->gameObject();
    // The detector and the hall camera are optional: without one, its field stays as the component
    // was constructed.
    if (Transform* detector = walker.find("CarDetector")) character->checkCar = detector;
    if (garage.hallCamera) character->cam = garage.hallCamera->getComponent<HallCamera>();

    // Made before the panel, whose two buttons are bound to this component's man and girl.
    auto* select = GameObject::create("ThirdSelect")->addComponent<thirdSelect>();
    select->menuUI = garage.menuUi;
    select->selectUI = choicePanel(garage, *select, look);
    select->third = setUp;
    // Coming back from a map the choice comes first, and the figure waits for it.
    setUp->setActive(!Config::isGarage);
}

}  // namespace skid::content
