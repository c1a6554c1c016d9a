// No advertising network on desktop: requests are logged so flows that ask for adverts can be
// followed, and a rewarded advert counts as watched so its reward path stays reachable.
#include "platform/ads.h"

#include "platform/debug.h"

namespace skid {

namespace {
int gInterstitials = 0;
}

void Ads::showInterstitial(bool withWaitScreen) {
    ++gInterstitials;
    Debug::log(withWaitScreen ? "ads: interstitial requested (with wait screen)" : "ads: interstitial requested");
}

void Ads::showRewarded(std::function<void()> onRewarded) {
    Debug::log("ads: rewarded advert requested");
    if (onRewarded) onRewarded();
}

void Ads::showBanner(bool force) { Debug::log(force ? "ads: banner shown (forced)" : "ads: banner shown"); }

void Ads::hideBanner(bool overlay) { Debug::log(overlay ? "ads: banner hidden (overlay)" : "ads: banner hidden"); }

int Ads::interstitialRequests() { return gInterstitials; }

void Ads::resetRequestCount() { gInterstitials = 0; }

}  // namespace skid
