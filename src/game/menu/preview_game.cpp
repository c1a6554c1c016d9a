#include "game/menu/preview_game.h"

#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {

void PreviewGame::Skip() {
    // A click and its key in the same frame skip once: a second tutorial would run beside the first.
    if (skipped_) return;
    skipped_ = true;
    if (preview) preview->setActive(false);
    GameObject::destroy(firstPreview.get());
    GameObject::destroy(nextPreview.get());
    keys::skip().set();
    Config::wasPreview = true;
    if (keys::tutorial().isSet()) {
        if (game) game->setActive(true);
    } else {
        tutorial = Resources::instantiate(kTutorialResource);
        // Without its tutorial the game is all that is left to show.
        if (!tutorial && game) game->setActive(true);
    }
    Time::setTimeScale(1.0f);
    GameObject::destroy(this);
}

void PreviewGame::selectMan() {
    Config::isMan = true;
    Skip();
}

void PreviewGame::selectGirl() {
    Config::isMan = false;
    Skip();
}

}  // namespace skid
