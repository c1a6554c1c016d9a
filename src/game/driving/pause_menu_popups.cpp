// The pause menu's garage pop-ups during play: a new car within reach of the player's level, and
// enough coins for something new. Each one shows once per player, stored under its flag.
#include <algorithm>

#include "game/driving/pause_menu.h"
#include "game/state/keys.h"
#include "game/state/level_line.h"
#include "game/state/wallet.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {

namespace {
// Flag turns an index into its stored key. The list is rebuilt to exactly count entries, so old
// contents never linger.
template <class Flag>
void loadFlags(std::vector<bool>& shown, std::size_t count, Flag flag) {
    shown.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) shown[i] = flag(static_cast<int>(i)).isSet();
}
}  // namespace

void pauseMenu::loadPopupFlags() {
    loadFlags(unlockedCarShow, showAtLevel.size(), keys::unlockCarShow);
    loadFlags(manyCreditsShow, showAtCredits.size(), keys::manyCreditsShow);
}

// Tests levels first, then coins. While a pop-up is open it returns before counting time, so
// gameplayTime stands still until popUpGarage::no clears hasPopup.
void pauseMenu::popupCheck() {
    if (hasPopup) return;
    gameplayTime += Time::deltaTime();

    const float level = LevelLine::levelN;
    const std::size_t cars = std::min(unlockedCarShow.size(), showAtLevel.size());
    for (std::size_t i = 0; i < cars; ++i) {
        // With thresholds 3, 5 and 8, the first already shown and a level of 5, index 1 fires and
        // index 2 is passed over because 8 > 5.
        if (unlockedCarShow[i] || showAtLevel[i] > level) continue;
        unlockedCarShow[i] = true;
        spawnPopup(unlockCarPop);
        keys::unlockCarShow(static_cast<int>(i)).set();
        hasPopup = true;
    }

    // The comparison includes the limit, so exactly 65 seconds still waits. After a coins pop-up,
    // showedThisPlay blocks later passes.
    if (gameplayTime <= kCoinsPopupAfterSeconds || showedThisPlay) return;
    const float coins = static_cast<float>(wallet::coins());
    const std::size_t offers = std::min(manyCreditsShow.size(), showAtCredits.size());
    for (std::size_t i = 0; i < offers; ++i) {
        if (manyCreditsShow[i] || showAtCredits[i] > coins) continue;
        manyCreditsShow[i] = true;
        spawnPopup(creditsPop);
        keys::manyCreditsShow(static_cast<int>(i)).set();
        hasPopup = true;
        gameplayTime = 0.0f;
        showedThisPlay = true;
    }
}

void pauseMenu::spawnPopup(const std::string& templateName) {
    GameObject* popup = Resources::instantiate(templateName);
    if (!popup || !posPop) return;
    // The parent comes first, so the local position copied next is measured from the same parent
    // as posPop's.
    popup->transform().setParent(posPop->parent(), false);
    popup->transform().setLocalPosition(posPop->localPosition());
}

}  // namespace skid
