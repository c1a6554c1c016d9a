// Web links: only whole http and https addresses reach the opener; the rate buttons remember the
// visit and open the store page that is set.
#include <string>
#include <vector>

#include "game/menu/open_browser.h"
#include "game/menu/rate_btn.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/url_opener.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Replaces the URL opener with one that records each address, so the tests see exactly what
// OpenBrowser and RateBTN would open without starting a browser. The opener captures the fixture
// and must not be called after it is gone.
class OpenBrowserTest : public testing::WorldTest {
protected:
    OpenBrowserTest() {
        UrlOpener::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(OpenBrowserTest, OnlyWebAddressesAreOpened) {
    auto* browser = GameObject::create("Links")->addComponent<OpenBrowser>();
    // The entries break different rules: another scheme, no host, a space or line break after a
    // good start, or text before the scheme.
    const std::vector<std::string> refused{
        "file:///etc/passwd",      "; rm -rf ~",          "https://x.example/; rm -rf ~", "javascript:alert(1)",
        "",                        "http://",             "https:///path",               "ftp://x.example/",
        "https://x.example/\nrm",  "xdg-open https://x.example", "-https://x.example",
    };
    for (const std::string& url : refused) browser->OpenHTML(url);
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(opened.empty()) << opened.front();
    browser->OpenHTML("https://store.example/app?id=1&ref=menu");
    // The scheme is matched whatever its case, and the address is passed on unchanged.
    browser->OpenHTML("HTTP://games.example/");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app?id=1&ref=menu", "HTTP://games.example/"}));
}

TEST_F(OpenBrowserTest, RatingRemembersTheVisitAndOpensTheStorePageSet) {
    // Set before rate() runs, which opens whatever link is configured.
    Config::rateLink = "https://store.example/skidora";
    GameObject::create("Rate")->addComponent<RateBTN>()->rate();
    EXPECT_TRUE(keys::writeClick().isSet());
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/skidora"});
}

}  // namespace
}  // namespace skid
