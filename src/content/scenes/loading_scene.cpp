// Build index 1: the loading screen that brings up the menu and garage.
#include "content/content.h"
#include "game/state/scene_chain.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace skid::content {

namespace {
struct LoadingValues {
    const char* firstScene = "Garages";
    float minimumShowSeconds = 1.0f;  // real seconds the screen stays up at least
    Color barColor = Color::fromBytes(255, 170, 0);
};

void buildLoading() {
    const LoadingValues values;
    GameObject* screen = GameObject::create("LoadingScreen");
    auto* loader = screen->addComponent<SceneLoader>();
    loader->minimumShowSeconds = values.minimumShowSeconds;

    GameObject* bar = GameObject::create("ProgressBar");
    bar->transform().setParent(&screen->transform());
    auto* fill = bar->addComponent<UiImage>();
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->color = values.barColor;
    fill->setFillAmount(0.0f);
    loader->progressBar = fill;

    GameObject* label = GameObject::create("ProgressLabel");
    label->transform().setParent(&screen->transform());
    auto* text = label->addComponent<Text>();
    text->text = "Loading";
    loader->progressLabel = text;

    auto* init = GameObject::create("Init")->addComponent<loadinInit>();
    init->LevelName = values.firstScene;
    init->loader = loader;
}
}  // namespace

void registerLoadingScene() { SceneManager::registerScene(kLoadingScene, "Loading", buildLoading); }

}  // namespace skid::content
