#include "game/menu/game_holder.h"

#include "game/driving/pause_menu.h"
#include "game/stunts/stunt_preview.h"
#include "platform/debug.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {

void GameHolder::awake() { game = game1; }

void GameHolder::playExample(int /*unused*/) {
    if (replaying_) return;
    // Checked first: a game hidden for a tutorial that cannot be built would never come back.
    if (!Resources::hasTemplate(kTutorialResource)) {
        Debug::logWarning("no tutorial to replay in this map");
        return;
    }
    if (pause) pause->resume();
    timeScale = Time::timeScale();
    if (game) game->setActive(false);
    tutorial = Resources::instantiate(kTutorialResource);
    if (!tutorial) {
        if (game) game->setActive(true);
        return;
    }
    if (auto* stunt = tutorial->getComponentInChildren<StuntPreview>(true)) stunt->testCheck = true;
    replaying_ = true;
    Time::setTimeScale(1.0f);
}

void GameHolder::update() {
    if (!replaying_ || tutorial) return;
    replaying_ = false;
    // The tutorial stopped the clock as it ended.
    if (pause)
        pause->pause();
    else
        Time::setTimeScale(timeScale);
}

}  // namespace skid
