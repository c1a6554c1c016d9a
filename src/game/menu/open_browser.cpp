/*
 * Hands the address unchanged to the platform's opener, which decides whether to open it.
 */
#include "game/menu/open_browser.h"

#include "platform/url_opener.h"

namespace skid {

void OpenBrowser::OpenHTML(const std::string& url) { UrlOpener::open(url); }

}  // namespace skid
