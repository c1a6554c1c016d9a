/*
 * Stores the click before opening the link, so the flag records the visit and not an actual
 * rating.
 */
#include "game/menu/rate_btn.h"

#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/url_opener.h"

namespace skid {

void RateBTN::rate() {
    keys::writeClick().set();
    UrlOpener::open(Config::rateLink);
}

}  // namespace skid
