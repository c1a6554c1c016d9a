// Build index 1: the loading screen that brings up the menu and garage: the game's title, a bar
// that follows the load and a hint for the road.
#include <array>

#include "content/content.h"
#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "game/state/config.h"
#include "game/state/scene_chain.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace skid::content {

namespace {
using namespace garage_ui;

struct LoadingValues {
    const char* firstScene = "Garages";
    float minimumShowSeconds = 1.0f;  // real seconds the screen stays up at least
    Color backdrop = Color::fromBytes(14, 16, 24);
    Color barBack = Color::fromBytes(50, 54, 66);
    Color barColor = Color::fromBytes(255, 170, 0);
    Color titleColor = Color::white();
    Color hintColor = Color::fromBytes(170, 180, 200);
    Vec2 barSize{720, 18};
    /// One a visit, in turn.
    std::array<const char*, 5> hints{
        "Hold a slide to fill the drift gauge: the longer the drift, the higher the multiplier.",
        "Swipe in the air to flip the car; land on its wheels to be paid for the stunt.",
        "Walk up to a car in the garage to see its price or the level it needs.",
        "Nitro fills up again while the car is on the ground.",
        "Stuck on the roof? The car rights itself, or press R to reset it.",
    };
};

void buildLoading() {
    const LoadingValues values;
    GameObject* screen = GameObject::create("LoadingScreen");
    screen->addComponent<Canvas>()->sortingOrder = 100;  // over the scene it brings up
    auto* loader = screen->addComponent<SceneLoader>();
    loader->minimumShowSeconds = values.minimumShowSeconds;

    Transform& root = screen->transform();
    GameObject* backdrop = child("Backdrop", root);
    backdrop->addComponent<RectTransform>()->stretch();
    backdrop->addComponent<UiImage>()->color = values.backdrop;

    Text* title = label("Title", root, kCentre, {0, 110}, {900, 110}, "SKIDORA", 96, TextAnchor::MiddleCenter,
                        values.titleColor);
    title->bold = true;
    label("Subtitle", root, kCentre, {0, 40}, {900, 40}, "DRIFT  ·  STUNTS  ·  GARAGE", 26, TextAnchor::MiddleCenter,
          values.barColor);

    panel("ProgressBack", root, kCentre, {0, -60}, values.barSize, values.barBack);
    auto* fill = panel("ProgressBar", root, kCentre, {0, -60}, values.barSize, values.barColor)->getComponent<UiImage>();
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->setFillAmount(0.0f);
    loader->progressBar = fill;
    loader->progressLabel = label("ProgressLabel", root, kCentre, {0, -100}, {400, 36}, "Loading", 24);

    const int hint = Config::loadingIcon++ % static_cast<int>(values.hints.size());
    label("Hint", root, kBottom, {0, 60}, {1100, 40}, values.hints[static_cast<std::size_t>(hint)], 24,
          TextAnchor::MiddleCenter, values.hintColor);

    auto* init = GameObject::create("Init")->addComponent<loadinInit>();
    init->LevelName = values.firstScene;
    init->loader = loader;
}
}  // namespace

void registerLoadingScene() { SceneManager::registerScene(kLoadingScene, "Loading", buildLoading); }

}  // namespace skid::content
