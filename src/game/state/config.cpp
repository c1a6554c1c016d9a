/*
 * Start-up settles the graphics profile from three sources: the scene's flag, the engine tier and
 * the memory size. Each of them can only switch lowTier on, and the shadow mode is chosen after
 * the last. The coin, item and star values go through the key functions.
 */
#include "game/state/config.h"

#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/debug.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/system_info.h"
#include "platform/time.h"

namespace skid {

void Config::awake() {
    Application::setTargetFrameRate(60);
    if (lowQuality) lowTier = true;

    deviceGraphicsTier_ = SystemInfo::graphicsTier();
    switch (deviceGraphicsTier_) {
        case 0:
            lowTier = true;
            Debug::log("TIER 1");
            break;
        case 1: Debug::log("TIER 2"); break;
        case 2: Debug::log("TIER 3"); break;
        default: break;
    }

    car = 0;
    if (!keys::coins().exists()) keys::coins().set(0);

    Application::setBackgroundLoadingPriority(ThreadPriority::Low);
    Application::setScreenNeverSleeps(true);

    if (SystemInfo::systemMemoryMB() <= kLowMemoryMB) lowTier = true;
    QualitySettings::setShadows(lowTier ? ShadowQuality::Blobs : ShadowQuality::ShadowMap);

    // Read before the optional wipe below, since afterwards the keys would be gone and each count
    // would fall back to its default.
    w1count = keys::weaponCount(1).get();
    w2count = keys::weaponCount(2).get();
    w3count = keys::weaponCount(3).get();

    // The counts just read stay in memory even though their keys go.
    if (deletePrefs) prefs().deleteAll();

    loadStars();
}

void Config::save() {
    wallet::addCoins(credits);
    credits = 0;
}

// The argument only supplies the fallback for a missing key; the entry name does not depend on it.
void Config::saveStars() { keys::stars(stars).set(stars); }

void Config::loadStars() {
    const auto key = keys::stars(stars);
    if (key.exists()) stars = key.get();
}

}  // namespace skid
