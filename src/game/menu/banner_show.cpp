/*
 * Ties the banner's visibility to this component being enabled or disabled.
 */
#include "game/menu/banner_show.h"

#include "platform/ads.h"

namespace skid {

void BannerShow::onEnable() { Ads::showBanner(false); }

void BannerShow::onDisable() { Ads::hideBanner(false); }

}  // namespace skid
