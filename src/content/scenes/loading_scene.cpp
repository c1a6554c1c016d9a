// Build index 1: the loading screen that brings up the menu and garage: the game's title, a
// picture of the game with a hint for the road (the next pair on each load), a bar that follows
// the load and a spinning wheel.
#include <array>

#include "content/content.h"
#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "content/menu/loading_pictures.h"
#include "game/menu/ui_effects.h"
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
    Vec2 pictureSize{544, 306};
    Color pictureFrame = Color::fromBytes(255, 170, 0);
    float wheelDegreesPerSecond = -240.0f;  // clockwise, as a wheel rolling to the right
    /// The hint of each loading picture (road, jump, drift, garage); one pair a visit, in turn.
    std::array<const char*, 4> hints{
        "Nitro fills up again while the car is on the ground.",
        "Swipe in the air to flip the car; land on its wheels to be paid for the stunt.",
        "Hold a slide to fill the drift gauge: the longer the drift, the higher the multiplier.",
        "Walk up to a car in the garage to see its price or the level it needs.",
    };
};

/// The pictures with their hints under `root`, one shown per load.
void buildPictures(Transform& root, const LoadingValues& values) {
    auto* icons = root.gameObject().addComponent<IconsChange>();
    const auto pictures = loadingPictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        GameObject* slide = child("LoadingPicture" + std::to_string(i), root);
        slide->addComponent<RectTransform>()->stretch();
        panel("Frame", slide->transform(), kCentre, {0, 40}, values.pictureSize + Vec2{8, 8}, values.pictureFrame);
        auto* image = panel("Picture", slide->transform(), kCentre, {0, 40}, values.pictureSize, Color::white())
                          ->getComponent<UiImage>();
        image->sprite = pictures[i];
        label("Hint", slide->transform(), kBottom, {0, 40}, {1100, 40}, values.hints[i % values.hints.size()], 24,
              TextAnchor::MiddleCenter, values.hintColor);
        icons->img.emplace_back(slide);
    }
}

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

    Text* title = label("Title", root, kTop, {0, -20}, {900, 80}, "SKIDORA", 72, TextAnchor::MiddleCenter,
                        values.titleColor);
    title->bold = true;
    label("Subtitle", root, kTop, {0, -92}, {900, 32}, "DRIFT  ·  STUNTS  ·  GARAGE", 24, TextAnchor::MiddleCenter,
          values.barColor);
    buildPictures(root, values);

    panel("ProgressBack", root, kCentre, {0, -160}, values.barSize, values.barBack);
    auto* fill = panel("ProgressBar", root, kCentre, {0, -160}, values.barSize, values.barColor)->getComponent<UiImage>();
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->setFillAmount(0.0f);
    loader->progressBar = fill;
    loader->progressLabel = label("ProgressLabel", root, kCentre, {0, -195}, {400, 36}, "Loading", 24);

    GameObject* wheel = panel("LoadingWheel", root, kCentre, {values.barSize.x * 0.5f + 40, -160}, {56, 56}, Color::white());
    wheel->getComponent<UiImage>()->sprite = loadingWheelSprite();
    auto* spin = wheel->addComponent<UIRotation>();
    spin->img = wheel->getComponent<RectTransform>();
    spin->speed = values.wheelDegreesPerSecond;

    auto* init = GameObject::create("Init")->addComponent<loadinInit>();
    init->LevelName = values.firstScene;
    init->loader = loader;
}
}  // namespace

void registerLoadingScene() { SceneManager::registerScene(kLoadingScene, "Loading", buildLoading); }

}  // namespace skid::content
