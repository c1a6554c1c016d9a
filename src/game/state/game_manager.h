// The item loadout: which item each of the three slots carries.
#pragma once

#include "platform/object.h"

namespace skid {

class GameManager : public Behaviour {
public:
    static inline int prim = 0;  // item of slot 1
    static inline int sec = 0;   // item of slot 2
    static inline int mel = 0;   // item of slot 3
    static inline bool randomEquip = false;

    /// Writes the loadout under "w1", "w2", "w3" and "randomEquip".
    static void saveWeapons();
    /// Reads the loadout back, only when "w1" exists.
    static void loadWeapons();

    void awake() override { loadWeapons(); }
};

}  // namespace skid
