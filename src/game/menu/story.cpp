#include "game/menu/story.h"

#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/sfx_play.h"
#include "platform/scene.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}
}  // namespace

void story::NextPage() {
    if (sfx && click) sfx->play(click);
    const int last = static_cast<int>(text.size()) - 1;
    if (currentPage < last) {
        show(text[static_cast<std::size_t>(currentPage)], false);
        ++currentPage;
        show(text[static_cast<std::size_t>(currentPage)], true);
        return;
    }
    keys::story().set(0);
    loadGame();
}

void story::loadGame() {
    show(Story, false);
    show(loading, true);
    // A free ride like the menu's own: a level or story map played before in this process must
    // not leave its mode, its networked car or its spawn area behind.
    Config::SelectedMap = kGameScene;
    Config::freeRide = true;
    Config::multiplayer = false;
    Config::isOld = false;
    Config::mapMode = 0;
    Config::mapNumber = 0;
    SceneManager::loadScene(kGameScene);
}

}  // namespace skid
