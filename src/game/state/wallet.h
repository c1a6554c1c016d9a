// The coin and gem wallets. Every change reads the stored balance, changes it and writes it back
// at once, so earnings from different places in one run never overwrite each other.
#pragma once

namespace skid::wallet {

int coins();
int gems();
/// Adds `amount` (>= 0) to the stored coins; the balance saturates instead of overflowing.
void addCoins(int amount);
void addGems(int amount);
/// Takes `price` from the stored coins if they cover it; otherwise changes nothing.
bool spendCoins(int price);
bool spendGems(int price);

/// Coins a watched rewarded advert pays in the main menu.
inline constexpr int kRewardedAdCoins = 5000;
/// The main menu's rewarded-advert completion: stages the reward in `Config::credits` and banks it.
void finsihRewardedAd();

}  // namespace skid::wallet
