// The advertising manager as the game uses it. Every request returns at once; nobody waits on
// an advert.
#pragma once

#include <functional>

namespace skid {

class Ads {
public:
    /// Shows a full-screen advert between two screens, optionally behind its wait screen.
    static void showInterstitial(bool withWaitScreen = false);
    /// Shows a rewarded advert; `onRewarded` runs once if the player earns the reward.
    static void showRewarded(std::function<void()> onRewarded);
    static void showBanner(bool force = false);
    static void hideBanner(bool overlay = false);
    /// Interstitials requested since start (for tests and the autoplay summary).
    static int interstitialRequests();
    /// Counts from 0 again, as at start.
    static void resetRequestCount();
};

}  // namespace skid
