/*
 * Both currencies share two helpers and differ only in the stored key. Adding caps the balance,
 * and spending refuses a price it can't cover.
 */
#include "game/state/wallet.h"

#include <climits>

#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/debug.h"

namespace skid::wallet {

namespace {

void add(const keys::IntKey& key, int amount) {
    if (amount < 0) {
        Debug::logError("refused to add " + std::to_string(amount) + " to " + key.name + "; spending goes through a purchase");
        return;
    }
    // Summed in 64 bits so the cap is tested before anything overflows: 2147483000 plus 5000 is
    // stored as 2147483647.
    const long long sum = static_cast<long long>(key.get()) + amount;
    key.set(sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

bool spend(const keys::IntKey& key, int price) {
    // A negative price would pass the balance check and raise the balance.
    if (price < 0) return false;
    const int balance = key.get();
    if (balance < price) return false;
    key.set(balance - price);
    return true;
}

}  // namespace

int coins() { return keys::coins().get(); }
int gems() { return keys::gems().get(); }
void addCoins(int amount) { add(keys::coins(), amount); }
void addGems(int amount) { add(keys::gems(), amount); }
bool spendCoins(int price) { return spend(keys::coins(), price); }
bool spendGems(int price) { return spend(keys::gems(), price); }

void finsihRewardedAd() {
    Config::credits += kRewardedAdCoins;
    Config::save();
}

}  // namespace skid::wallet
