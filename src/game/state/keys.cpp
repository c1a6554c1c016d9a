/*
 * Builds the name and default of every saved entry and passes reads and writes on to the settings
 * store. The functions in the lower half return small key objects by value, and nothing touches
 * the store until a method such as get, set or exists is called on one. Numbered entries get their
 * names from a shared helper, so changing a prefix orphans the values players have already saved.
 */
#include "game/state/keys.h"

#include "platform/store.h"

namespace skid::keys {

namespace {
// Appends the number with no separator or padding, so ("stats", 2) gives "stats2".
std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace

bool IntKey::exists() const { return prefs().hasKey(name); }
int IntKey::get() const { return prefs().getInt(name, fallback); }
// The caller's default replaces the key's own fallback for this read only; nothing is stored.
int IntKey::get(int defaultValue) const { return prefs().getInt(name, defaultValue); }
void IntKey::set(int value) const { prefs().setInt(name, value); }
void IntKey::erase() const { prefs().deleteKey(name); }

bool FloatKey::exists() const { return prefs().hasKey(name); }
float FloatKey::get() const { return prefs().getFloat(name, fallback); }
float FloatKey::get(float defaultValue) const { return prefs().getFloat(name, defaultValue); }
void FloatKey::set(float value) const { prefs().setFloat(name, value); }
void FloatKey::erase() const { prefs().deleteKey(name); }

bool StringKey::exists() const { return prefs().hasKey(name); }
std::string StringKey::get() const { return prefs().getString(name, fallback); }
void StringKey::set(const std::string& value) const { prefs().setString(name, value); }
void StringKey::erase() const { prefs().deleteKey(name); }

// Only existence counts and the stored value is never read, so a flag is cleared by erasing it,
// not by writing 0.
bool FlagKey::isSet() const { return prefs().hasKey(name); }
void FlagKey::set() const {
    if (storedAsFloat)
        prefs().setFloat(name, 1.0f);
    else
        prefs().setInt(name, 1);
}
void FlagKey::erase() const { prefs().deleteKey(name); }

// Day 4 is stored as 4, while day 5 wraps to 0. This hides the base setter rather than overriding
// it, so a call through an IntKey reference skips the wrap.
void DayKey::set(int day) const { IntKey::set(day >= 5 ? 0 : day); }

IntKey coins() { return {"coins", 0}; }
IntKey gems() { return {"gems", 0}; }
// The caller's count becomes the fallback, so reading a missing entry gives that same count back.
IntKey stars(int current) { return {"stars", current}; }
FloatKey exp() { return {"exp", 0.0f}; }
FloatKey expUP() { return {"expUP", 2500.0f}; }
FloatKey levelN() { return {"levelN", 1.0f}; }
FloatKey additionExp() { return {"additionExp", 0.0f}; }
IntKey playerCoins() { return {"PLAYER_COINS", 1000}; }

IntKey playerCarSelect() { return {"PLAYERCARSELECT", 0}; }
IntKey mainCar() { return {"mainCar", 0}; }
FlagKey unlockCar(int car) { return {numbered("unlockcar", car)}; }
// The second value selects float storage; flags built without it are written as ints.
FlagKey unlockCarShow(int popup) { return {numbered("unlockcarshow", popup), true}; }
FlagKey manyCreditsShow(int popup) { return {numbered("manycreditsshow", popup), true}; }
// Both numbers go into the name: statistic 2 of car 7 is "stats2car7".
IntKey stats(int statistic, int car) { return {numbered("stats", statistic) + numbered("car", car), 0}; }
int upgradeLevel(int statistic, int car) {
    // The raw entry falls back to 0, and anything below 1 is lifted to 1 here, so callers can rely
    // on a level of at least 1. The store itself is left unchanged.
    const int level = stats(statistic, car).get();
    return level < 1 ? 1 : level;
}
StringKey carSkin(int car) { return {numbered("car", car), ""}; }
// Shares its prefix with the skin entry: car 3 uses "car3" for the picture and "car3save" for this
// flag.
FlagKey carSkinSaved(int car) { return {numbered("car", car) + "save"}; }
FlagKey discOpen(int disc) { return {numbered("discOpen", disc)}; }
// The channel is appended as a character, so car 4 with 'r' gives "discColor4r".
FloatKey discColor(int car, char channel) { return {numbered("discColor", car) + channel, 0.0f}; }
IntKey playerCarDiscs(int car) { return {numbered("playerCarDiscs", car), 0}; }
FlagKey spoilerOpen(int spoiler) { return {numbered("spoilerOpen", spoiler)}; }
IntKey playerCarSpoilers(int car) { return {numbered("playerCarSpoilers", car), 0}; }
FlagKey update1() { return {"update1"}; }

FlagKey mapOpen(int map) { return {numbered("mapn", map)}; }
FlagKey levelOpen(int level) { return {numbered("levelN", level)}; }
IntKey driftRecord(int scene) { return {numbered("drift", scene), 0}; }
FloatKey timeRecord(int scene) { return {numbered("time", scene), 0.0f}; }
FloatKey highscore() { return {"highscore", 0.0f}; }

IntKey weaponSlot(int slot) { return {numbered("w", slot), 0}; }
IntKey randomEquip() { return {"randomEquip", 0}; }
// Slot 2 gives "w2count", separate from the loadout entry "w2". The fallback of 1 means a store
// without these entries starts with one item per slot.
IntKey weaponCount(int slot) { return {numbered("w", slot) + "count", 1}; }
// Slot 2 with item 13 gives "w2buy13".
FlagKey weaponBought(int slot, int item) { return {numbered("w", slot) + numbered("buy", item)}; }

FlagKey finishTutorial() { return {"finishTutorial"}; }
FlagKey skip() { return {"skip"}; }
FlagKey tutorial() { return {"Tutorial"}; }
IntKey story() { return {"story", 0}; }
FlagKey nameFirst() { return {"nameFirst"}; }
StringKey playerName() { return {"playername", ""}; }
StringKey person() { return {"person", ""}; }
FlagKey writeClick() { return {"WriteClick"}; }

StringKey rewardTakenTime() { return {"REWARDTAKENTIME", ""}; }
DayKey currDay() { return {{"CURR_DAY", 0}}; }

IntKey controls() { return {"Controls", 0}; }

}  // namespace skid::keys
