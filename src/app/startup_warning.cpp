/*
 * Builds a canvas, a dark red band inside it and a line of text inside the band. Only the root is
 * marked to outlive scene loads; the other two hang below it and stay with it.
 */
#include "app/startup_warning.h"

#include "platform/object.h"
#include "platform/ui.h"

namespace skid::app {

namespace {
struct WarningLook {
    int sortingOrder = 1000;  // above the HUD and every screen
    int fontSize = 22;
    float height = 64.0f;    // reference units
    Color background{0.35f, 0.02f, 0.02f, 0.85f};
    Color textColor = Color::white();
};
}  // namespace

void showStartupWarning(const std::string& text) {
    const WarningLook look;
    GameObject* screen = GameObject::create(kStartupWarningName);
    screen->dontDestroyOnLoad();
    screen->addComponent<Canvas>()->sortingOrder = look.sortingOrder;

    GameObject* band = GameObject::create("Band");
    band->transform().setParent(&screen->transform());
    band->addComponent<RectTransform>()->place({0.5f, 0.0f}, {0.0f, 0.0f}, {1280.0f, look.height});
    auto* ground = band->addComponent<UiImage>();
    ground->color = look.background;
    // The band lies over the bottom of whatever screen is up, so it is kept out of pointer hit
    // tests.
    ground->raycastTarget = false;

    GameObject* label = GameObject::create("Text");
    label->transform().setParent(&band->transform());
    label->addComponent<RectTransform>()->stretch(8.0f);
    auto* line = label->addComponent<Text>();
    line->text = text;
    line->fontSize = look.fontSize;
    line->alignment = TextAnchor::MiddleCenter;
    line->color = look.textColor;
    // Shown as written: characters in the message that look like markup are not interpreted.
    line->richText = false;
}

}  // namespace skid::app
