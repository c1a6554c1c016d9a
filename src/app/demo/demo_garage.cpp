// The demo in the garage: buying the cheapest car the wallet affords in the car window, and
// fitting a wheel disc on it.
#include <charconv>
#include <limits>
#include <memory>

#include "app/demo/demo_hands.h"
#include "app/demo/demo_steps.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/object.h"

namespace skid::app::demo {

namespace {

// Returned in place of a number, so callers must test for it before comparing prices: -1 would
// otherwise pass as cheaper than any wallet.
constexpr int kUnreadable = -1;
// Designs looked at before giving up on finding one to fit.
constexpr int kDiscsToTry = 12;

// The whole text must be digits, with an optional minus: "250" gives 250, while "", "1,250" and
// "250 " give kUnreadable. A number too large for an int ends there too, through `ec`.
int number(const std::string& text) {
    int value = kUnreadable;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : kUnreadable;
}

// A hidden label reads as empty text and so comes back as kUnreadable, not as an empty wallet.
int coinsShown() { return number(shownText("TopBar/CoinsText")); }
int gemsShown() { return number(shownText("TopBar/GemsText")); }

/// What browsing the car window found: the price at each step from the first car (-1 owned).
struct CarSurvey {
    // The coins before buying, kept as the base the purchase is checked against.
    int wallet = 0;
    // Index k is also the count of Next clicks that lead from the first car to that one.
    std::vector<int> prices;
};

Beat readCarPrice(std::shared_ptr<CarSurvey> survey) {
    return {"the car window's price", [survey](Cue& cue) {
                // A car without a shown unlock button counts as owned. It still gets an entry,
                // since skipping it would shift the index of each later car.
                if (!shownObject("SelectCarUI/UnlockCar")) {
                    survey->prices.push_back(-1);
                    return Progress::Done;
                }
                const int price = number(shownText("SelectCarUI/PriceCar/Amount"));
                if (price == kUnreadable) {
                    cue.why = "the car window shows no readable price";
                    return Progress::Failed;
                }
                survey->prices.push_back(price);
                return Progress::Done;
            }};
}

/// Browses every car once round, noting the prices.
Beat surveyCars(std::shared_ptr<CarSurvey> survey) {
    return {"the wallet and the car strip", [survey](Cue& cue) {
                GameObject* strip = shownObject("SelectCarUI/CarStrip");
                survey->wallet = coinsShown();
                // The strip and the coin label may come up at different moments, so both are read
                // again on each try until both are there.
                if (!strip || survey->wallet == kUnreadable) return Progress::Waiting;
                // One price read and one Next click are queued per car, so three cars give read,
                // Next three times over. The last click is meant to bring the window round to the
                // first car again, which is where buyCheapest starts counting.
                const int cars = strip->transform().childCount();
                for (int k = 0; k < cars; ++k)
                    cue.next = sequence({cue.next, {readCarPrice(survey)}, click("SelectCarUI/Next")});
                return Progress::Done;
            }};
}

Beat buyCheapest(std::shared_ptr<CarSurvey> survey, Notes& notes) {
    // `notes` is held by reference and written when the purchase beats run, so it must outlive
    // them. The survey is shared, so it lives as long as a beat holds it.
    return {"a car to buy", [survey, &notes](Cue& cue) {
                int best = -1, cheapest = std::numeric_limits<int>::max();
                for (int k = 0; k < static_cast<int>(survey->prices.size()); ++k) {
                    const int price = survey->prices[k];
                    if (price < 0) continue;
                    cheapest = std::min(cheapest, price);
                    // The strict comparison keeps the earlier of two equal prices. With 500 coins
                    // and prices -1, 800, 300, 300, `best` ends at 2, two Next clicks away.
                    // `cheapest` ignores the wallet and serves only the failure message.
                    if (price <= survey->wallet && (best < 0 || price < survey->prices[best])) best = k;
                }
                if (best < 0) {
                    cue.why = "the wallet's " + std::to_string(survey->wallet) + " coins buy no car (the cheapest costs " +
                              std::to_string(cheapest) + ")";
                    return Progress::Failed;
                }
                for (int k = 0; k < best; ++k) cue.next = sequence({cue.next, click("SelectCarUI/Next")});
                const int price = survey->prices[best];
                // The coin label must fall by exactly the price, 500 to 200 for a car at 300,
                // before Config::car is noted. Noting it right after the click could record the
                // car that was current before the purchase.
                cue.next = sequence({
                    cue.next,
                    click("SelectCarUI/UnlockCar"),
                    waitFor("the car window to take " + std::to_string(price) + " coins",
                            [survey, price] { return coinsShown() == survey->wallet - price; }, 5.0f),
                    act("the bought car noted", [&notes] { notes.boughtCar = Config::car; }),
                    click("SelectCarUI/Close"),
                    waitShown("GaragePanel"),
                });
                return Progress::Done;
            }};
}

constexpr const char* kWheelPanel = "WheelsUI/Panel";

std::string wheelPart(const char* part) { return std::string(kWheelPanel) + "/" + part; }

/// The offer of the design shown: fits it when it is open, buys it when the wallet affords it,
/// otherwise looks at the next one.
Beat judgeDisc(int tried) {
    // Each call judges one design. The beat for the next one is made only when this one runs, so
    // the recursion unrolls a design at a time and `tried` carries the count along.
    return {"the wheel screen's offer", [tried](Cue& cue) {
                const bool forCoins = clickableButton(wheelPart("BuyCoins")) != nullptr;
                const bool forGems = clickableButton(wheelPart("BuyGems")) != nullptr;
                const bool byLevel = shownObject(wheelPart("Level")) != nullptr;
                const std::string ok = wheelPart("Ok");
                // With no clickable purchase and no level label, the design is taken as open and
                // Ok fits it.
                if (!forCoins && !forGems && !byLevel) {
                    cue.next = click(ok);
                    return Progress::Done;
                }
                const int coinPrice = number(shownText(wheelPart("Price/Amount")));
                const int gemPrice = number(shownText(wheelPart("GemPrice/Amount")));
                // Coins are tried before gems, and the tests for 0 or more keep an unreadable
                // price from counting as affordable. At 500 coins or 5 gems, a wallet of 300 coins
                // and 8 gems picks BuyGems.
                const char* buy = forCoins && coinPrice >= 0 && coinPrice <= coinsShown() ? "BuyCoins"
                                  : forGems && gemPrice >= 0 && gemPrice <= gemsShown() ? "BuyGems"
                                                                                        : nullptr;
                if (buy) {
                    const std::string button = wheelPart(buy);
                    // The buy button going away is the sign that the purchase went through; Ok is
                    // pressed only after that.
                    cue.next = sequence({click(button),
                                         waitFor("the disc to be bought", [button] { return !shownObject(button); }, 5.0f),
                                         click(ok)});
                    return Progress::Done;
                }
                // Counting starts at 1, so the twelfth design is still judged and may be bought,
                // and only then does the search give up, after eleven Next clicks made here.
                if (tried >= kDiscsToTry) {
                    cue.why = "no disc design is open or affordable with " + std::to_string(coinsShown()) + " coins and " +
                              std::to_string(gemsShown()) + " gems";
                    return Progress::Failed;
                }
                cue.next = sequence({click(wheelPart("Next")), {judgeDisc(tried + 1)}});
                return Progress::Done;
            }};
}

}  // namespace

Step buyStep(Notes& notes) {
    // One survey is shared by both beats: surveyCars fills it and buyCheapest reads it, so their
    // order matters.
    auto survey = std::make_shared<CarSurvey>();
    return {"buy", sequence({waitShown("SelectCarUI"), {surveyCars(survey)}, {buyCheapest(survey, notes)}})};
}

Step discStep(const Notes& notes) {
    // Holds the disc fitted before the visit, for the last beat to compare with. `notes.boughtCar`
    // is read when the beats run, not when the step is built, so buyStep must have played by then.
    auto before = std::make_shared<int>(0);
    return {"disc", sequence({
                        waitShown("GaragePanel"),
                        act("the fitted disc noted", [before, &notes] {
                            *before = keys::playerCarDiscs(notes.boughtCar).get();
                        }),
                        press(Key::K),
                        waitShown("CustomiseUI"),
                        click("CustomiseUI/Wheels"),
                        waitShown("WheelsUI"),
                        click(wheelPart("Next")),
                        {judgeDisc(1)},
                        waitShown("CustomiseUI"),
                        {Beat{"another disc on the car", [before, &notes](Cue& cue) {
                                  // The stored disc decides, not the clicks: ending on the design
                                  // the car already had leaves the value equal and fails the step.
                                  if (keys::playerCarDiscs(notes.boughtCar).get() != *before) return Progress::Done;
                                  cue.why = "the car kept its disc: no other design is open or affordable with " +
                                            std::to_string(coinsShown()) + " coins and " + std::to_string(gemsShown()) +
                                            " gems";
                                  return Progress::Failed;
                              }}},
                    })};
}

}  // namespace skid::app::demo
