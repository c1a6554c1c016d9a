// Every saved-progress key with its type and default. All readers and writers go through these,
// so a key's spelling, type and default live in one place.
#pragma once

#include <string>

namespace skid::keys {

/// An int entry; `fallback` is what a missing key reads as.
struct IntKey {
    std::string name;
    int fallback = 0;

    bool exists() const;
    int get() const;
    int get(int defaultValue) const;
    void set(int value) const;
    void erase() const;
};

struct FloatKey {
    std::string name;
    float fallback = 0.0f;

    bool exists() const;
    float get() const;
    float get(float defaultValue) const;
    void set(float value) const;
    void erase() const;
};

struct StringKey {
    std::string name;
    std::string fallback;

    bool exists() const;
    std::string get() const;
    void set(const std::string& value) const;
    void erase() const;
};

/// A flag: set means the key exists. Most flags are written as int 1, two families as float 1.0.
struct FlagKey {
    std::string name;
    bool storedAsFloat = false;

    bool isSet() const;
    void set() const;
    void erase() const;
};

// --- wallet and experience ---
IntKey coins();                 // coin wallet
IntKey gems();                  // gem wallet
/// Item currency; a missing key keeps `current` (the in-memory count).
IntKey stars(int current);
FloatKey exp();                 // experience towards the next level
FloatKey expUP();               // experience needed for the next level, 2500 when missing
FloatKey levelN();              // player level, a whole number stored as float, 1 when missing
FloatKey additionExp();         // working value of the level-up step, always stored as 0
IntKey playerCoins();           // coin counter of the daily-reward screen, 1000 when missing

// --- cars and their looks ---
IntKey playerCarSelect();               // car chosen for driving
IntKey mainCar();                       // car on the showroom's main spot
FlagKey unlockCar(int car);             // "unlockcar" + N
FlagKey unlockCarShow(int popup);       // "unlockcarshow" + i, float flag
FlagKey manyCreditsShow(int popup);     // "manycreditsshow" + i, float flag
IntKey stats(int statistic, int car);   // "stats" + i + "car" + N, 0 when missing
/// Upgrade level of a statistic: a stored 0 or a missing key is level 1.
int upgradeLevel(int statistic, int car);
StringKey carSkin(int car);             // "car" + N: Base64 PNG of the painted skin
FlagKey carSkinSaved(int car);          // "car" + N + "save"
FlagKey discOpen(int disc);             // "discOpen" + i
FloatKey discColor(int car, char channel);  // "discColor" + N + "r" / "g" / "b"
IntKey playerCarDiscs(int car);         // wheel disc fitted to car N
FlagKey spoilerOpen(int spoiler);       // "spoilerOpen" + i
IntKey playerCarSpoilers(int car);      // spoiler fitted to car N
FlagKey update1();                      // save-format marker

// --- maps, levels and records ---
FlagKey mapOpen(int map);               // "mapn" + K
FlagKey levelOpen(int level);           // "levelN" + K (int flags; not the float "levelN")
IntKey driftRecord(int scene);          // "drift" + S
FloatKey timeRecord(int scene);         // "time" + S, seconds, lower is better
FloatKey highscore();

// --- items ---
IntKey weaponSlot(int slot);            // "w1", "w2", "w3"
IntKey randomEquip();                   // 1 means a random loadout
IntKey weaponCount(int slot);           // "w1count".. "w3count", 1 when missing
FlagKey weaponBought(int slot, int item);  // "w1buy" + i ..

// --- first run and onboarding ---
FlagKey finishTutorial();
FlagKey skip();
FlagKey tutorial();                     // tested for existence only, never written
IntKey story();
FlagKey nameFirst();
StringKey playerName();
StringKey person();                     // "1" or "0"
FlagKey writeClick();

// --- daily rewards ---
StringKey rewardTakenTime();
/// Day of the five-day calendar; days of 5 or more are stored as 0.
struct DayKey : IntKey {
    void set(int day) const;
};
DayKey currDay();

// --- driving controls ---
IntKey controls();                      // 0 buttons, 1 tilt, 2 steering wheel

}  // namespace skid::keys
