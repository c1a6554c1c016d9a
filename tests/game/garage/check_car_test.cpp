// The catalogue: ownership from purchases and levels, the offers beside a touched car, and
// purchases with coins and gems at, above and below the balance.
#include <tuple>

#include "garage_fixture.h"

namespace skid {
namespace {

using testing::GarageTest;

// Touches display cars and checks what the garage catalogue then shows, sells and stores.
// Purchases, balances and the level are set before build() where a test needs them.
// contactBegins() makes the touched car Config::car and fills in its buttons or its offer, and
// unlockCar() and unlockCarGems() then buy that car. Names count from 1 and ids from 0, so "Car4"
// is id 3 and its purchase is stored under keys::unlockCar(3).
class CheckCarTest : public GarageTest {
protected:
    CheckCarTest() { withMenu = false; }
};

TEST_F(CheckCarTest, OwnershipComesFromStoredPurchasesAndTheLevelReached) {
    keys::unlockCar(3).set();
    // Car 2 needs level 5, so 4.9 must not be rounded up. Car 3 is owned through its stored key at
    // either level, and car 1 through neither.
    for (float level : {4.9f, 5.0f}) {
        LevelLine::levelN = level;
        build();
        EXPECT_TRUE(check->owned(0)) << "car 0 is unlocked at level 1";
        EXPECT_EQ(check->owned(2), level >= 5.0f) << level;
        EXPECT_TRUE(check->owned(3));
        EXPECT_FALSE(check->owned(1));
        EXPECT_FALSE(check->owned(kCars)) << "an id the catalogue does not know";
        EXPECT_EQ(logged("Unlock Car by Level 5"), level >= 5.0f) << level;
    }
    EXPECT_FALSE(keys::unlockCar(2).isSet()) << "nothing is stored for a level unlock";
}

TEST_F(CheckCarTest, TouchingACarShowsItsButtonsAndLeavingHidesThemButKeepsTheCar) {
    LevelLine::levelN = 1;
    // Level 1 does not give this car, so the buttons below depend on the stored purchase.
    keys::unlockCar(1).set();
    build();
    check->contactBegins(displayCar("Car2"));
    EXPECT_EQ(Config::car, 1);
    EXPECT_TRUE(shown(check->enter) && shown(check->paint) && shown(check->upgrade));
    EXPECT_FALSE(shown(check->unlockBlock));
    check->contactEnds(displayCar("Car2"));
    EXPECT_FALSE(shown(check->enter) || shown(check->paint) || shown(check->upgrade));
    EXPECT_EQ(Config::car, 1);

    check->contactBegins(displayCar("Car3"));  // level 5 needed
    EXPECT_TRUE(shown(check->unlockLevel));
    EXPECT_EQ(check->requireLevel->text, "5");
    EXPECT_FALSE(shown(check->unlockBlock) || shown(check->enter));
    check->contactEnds(displayCar("Car3"));

    check->contactBegins(displayCar("Car4"));  // for sale
    EXPECT_FALSE(shown(check->unlockLevel));
    EXPECT_TRUE(shown(check->unlockBlock) && shown(check->priceObj) && shown(check->unlockObj) &&
                shown(check->priceObjGems) && shown(check->unlockObjGems));
    EXPECT_EQ(check->priceText->text, "800");
    EXPECT_EQ(check->priceTextGems->text, "10");
    check->contactEnds(displayCar("Car4"));
    // Leaving has to hide the level notice as well as the sale parts, whichever of them the car
    // had shown.
    for (const Handle<GameObject>* part : {&check->unlockBlock, &check->priceObj, &check->unlockObj, &check->priceObjGems,
                                           &check->unlockObjGems, &check->unlockLevel})
        EXPECT_FALSE(shown(*part));
}

TEST_F(CheckCarTest, OnlyCarsTaggedCarCountAndOtherNamesKeepTheCurrentCar) {
    build();
    // An id that none of the names below would give if it were wrongly accepted, so a change would
    // be noticed.
    Config::car = 3;
    check->contactBegins(displayCar("Car2", "Untagged"));
    EXPECT_EQ(Config::car, 3);
    EXPECT_FALSE(shown(check->unlockBlock));
    // Car17 is one past Car16, the highest name accepted below, and Car0 would give id -1. The
    // others have a leading zero, no number, another prefix or text after the number.
    for (const char* name : {"Car17", "Car0", "Car01", "Car", "Truck2", "Car2b"}) {
        check->contactBegins(displayCar(name));
        EXPECT_EQ(Config::car, 3) << name;
    }
    // Car4 itself was not touched in this test. Its price is there because an unknown name leaves
    // id 3 current and the offer is filled in for that.
    EXPECT_EQ(check->priceText->text, "800") << "the offer of the previous car";
    EXPECT_EQ(displayCarId("Car16"), 15);
    EXPECT_EQ(displayCarId("Car1"), 0);
}

// coins, gems, price in coins, price in gems, bought with gems, then what is stored
using Purchase = std::tuple<int, int, bool, bool, int, int>;
// Runs the purchase test once for each row of balances, each time with a new fixture object.
class PurchaseTest : public CheckCarTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, BuysAtOrAboveTheBalanceAndWritesNothingBelowIt) {
    const auto [coins, gems, withGems, bought, coinsAfter, gemsAfter] = GetParam();
    keys::coins().set(coins);
    keys::gems().set(gems);
    build();
    check->contactBegins(displayCar("Car4"));  // 800 coins or 10 gems
    EXPECT_EQ(withGems ? check->unlockCarGems() : check->unlockCar(), bought);
    EXPECT_EQ(check->owned(3), bought);
    EXPECT_EQ(keys::unlockCar(3).isSet(), bought);
    // Both balances are compared, so a purchase that also touched the other currency would fail:
    // 500 coins and 20 gems spent with gems must leave 500 and 10.
    EXPECT_EQ(keys::coins().get(), coinsAfter);
    EXPECT_EQ(keys::gems().get(), gemsAfter);
    EXPECT_EQ(lastSound(), bought ? "unlock" : "block");
    EXPECT_EQ(shown(check->enter), bought);
    EXPECT_EQ(shown(check->unlockObj), !bought) << "the offer stays up after a refusal";
}

INSTANTIATE_TEST_SUITE_P(Balances, PurchaseTest,
                         ::testing::Values(Purchase{800, 0, false, true, 0, 0},      // exactly the price
                                           Purchase{900, 0, false, true, 100, 0},
                                           Purchase{799, 0, false, false, 799, 0},   // one coin short
                                           Purchase{500, 20, false, false, 500, 20}, // short of coins...
                                           Purchase{500, 20, true, true, 500, 10},   // ...but gems will do
                                           Purchase{0, 10, true, true, 0, 0},
                                           Purchase{0, 9, true, false, 0, 9}));

TEST_F(CheckCarTest, APurchaseFromAWalletNeverWrittenDoesNothing) {
    // The refused rows above have a stored balance and play "block". Here no gems key exists, so
    // the call returns false without a sound, and looking at the balance must not create the key.
    build();
    check->contactBegins(displayCar("Car4"));
    EXPECT_FALSE(check->unlockCarGems());
    EXPECT_FALSE(keys::gems().exists());
    EXPECT_FALSE(check->owned(3));
    EXPECT_EQ(lastSound(), "") << "not even the refusal sound";
}

TEST_F(CheckCarTest, MakeMainSwapsTheCarWithTheOneOnTheMainSpotAndStoresIt) {
    Transform *a = nullptr, *b = nullptr;
    world().build([&] {
        a = &GameObject::create("Car1")->transform();
        b = &GameObject::create("Car2")->transform();
    });
    // Car 0 stands on the main spot. The other car differs in position and heading, so the swap
    // can be checked in both directions.
    a->setPosition({0, 0, 2});
    b->setPosition({5, 0, 12});
    b->setEulerAngles({0, 180, 0});
    build();
    // The index in this list is the car id, so Config::car = 1 picks b.
    check->cars = {a, b};
    Config::car = 1;
    check->makeMain();
    EXPECT_NEAR(b->position().z, 2.0f, 1e-5f);
    EXPECT_NEAR(a->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(a->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(check->mainCar, 1);
    EXPECT_EQ(keys::mainCar().get(), 1);

    // preMake() goes back to the stored main car, which is 1 after makeMain().
    Config::car = 0;
    check->preMake();
    EXPECT_EQ(Config::car, 1);
    // 99 is no index into the two cars, so it must not end up in Config::car.
    keys::mainCar().set(99);  // from a save with more cars
    check->preMake();
    EXPECT_EQ(Config::car, 1);
}

}  // namespace
}  // namespace skid
