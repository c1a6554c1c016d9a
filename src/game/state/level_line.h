// Experience and the player level, with their on-screen read-outs.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

/// Something in the scene that announces a gained level (banner and sound).
class LevelUpAnnouncer : public Behaviour {
public:
    virtual void showLevelUp() = 0;
};

/// Holds the process-wide level state; each frame works off at most one level.
class LevelLine : public Behaviour {
public:
    static inline float levelN = 1;          // player level, a whole number
    static inline float expTolvlUP = 2500;   // experience needed for the next level
    static inline float nowExp = 0;          // experience towards the next level
    static inline float additionEXP = 0;     // working value of the level-up step
    static inline Handle<LevelUpAnnouncer> emulator;  // announcer of the current scene
    static inline float gainedExp = 0;       // all experience added in this process, for run reports

    /// Coins paid for every level gained.
    static constexpr int kLevelBonusCoins = 500;
    /// From level L (L >= 2) the next level needs L times this.
    static constexpr float kExpPerLevel = 5000;

    /// Adds the points of a finished drift or a scored stunt.
    static void addExp(float exp) {
        nowExp += exp;
        gainedExp += exp;
    }
    /// The level-up step: one level at most per call.
    static void levelUpStep();

    void awake() override;
    void update() override { levelUpStep(); }
};

/// Shows the level number and fills a bar with the progress towards the next level.
class levelLineUI : public Behaviour {
public:
    Handle<Text> lvlN;
    Handle<UiImage> img;

    void update() override;
};

/// A level as plain number text ("3", or "2.5" should a fraction ever be stored).
std::string levelText(float level);

}  // namespace skid
