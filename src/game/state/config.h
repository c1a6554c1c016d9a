// The process-wide game state and its start-up step.
#pragma once

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

struct Mesh;
class stoptime;

/// Everything that must survive a scene change. All game state is static; the component's
/// start-up step (run when it is created) sets the quality profile and reads the item counts.
class Config : public Behaviour {
public:
    // --- static game state (start values as the game expects them) ---
    static inline bool lowTier = false;           // low graphics profile for this device
    static inline bool rewardShow = false;        // the menu has shown its reward window
    static inline std::shared_ptr<Mesh> discMesh;        // wheel disc of the current car
    static inline std::shared_ptr<Mesh> currentSpoiler;  // spoiler of the current car
    static inline Color currentDiscColor{0, 0, 0, 0};
    static inline bool wasPreview = false;        // intro preview skipped in this process
    static inline bool isSwipe = true;            // stunt input: swipes (true) or buttons
    static inline float volume = 1.0f;            // effect volume factor, 0 while muted
    static inline float musicVolume = 0.5f;       // music volume, 0 while muted
    static inline float saveVolume = 1.0f;        // `volume` kept while a screen mutes it
    static inline float saveMusic = 0.5f;         // `musicVolume` kept while a screen mutes it
    static inline int car = 0;                    // catalogue index of the player's car
    static inline int stars = 0;                  // item currency
    static inline int w1count = 0, w2count = 0, w3count = 0;  // items bought per slot
    static inline bool isWeapons = false;         // item menu opened on the way into the story
    static inline int loadingIcon = 0;            // loading picture to show next
    static inline bool isMan = false;             // on-foot figure: man (true) or woman
    static inline bool isGarage = false;          // the menu scene opens the garage
    static inline int SelectedMap = 0;            // build index of the next map run
    static inline int mapMode = 0;                // mode number of the chosen level
    static inline bool multiplayer = false;       // the map run takes the networked car
    static inline int mapNumber = 0;              // spawn area inside the loaded map
    static inline bool freeRide = false;          // set by every menu start of a map run
    static inline std::string rateLink = "https://skidora.example/store";  // store page of the game
    static inline int musicN = 0;                 // menu track last started (1-3)
    static inline Handle<stoptime> stopTime;      // slow-motion component of the map run
    static inline bool isOld = false;             // the map run uses the old map
    static inline bool personSkip = false;        // personalisation screen passed
    static inline int credits = 0;                // coins earned but not yet banked
    static inline bool dailyrewarded = false;     // daily-reward check ran in this process
    static inline int trafficOverride = -1;       // traffic cars asked for instead of the profile's; -1 none

    // --- scene values ---
    bool lowQuality = false;   // force the low graphics profile
    bool deletePrefs = false;  // wipe the whole settings store at start-up

    /// The engine's graphics tier recorded at start-up.
    int deviceGraphicsTier() const { return deviceGraphicsTier_; }

    /// Banks `credits`: stored "coins" + credits is written back and credits returns to 0.
    static void save();
    static void saveStars();
    /// Reads "stars" into `stars` when the key exists.
    static void loadStars();

    /// Memory at or below this many MB means the low profile.
    static constexpr int kLowMemoryMB = 1499;

    void awake() override;

private:
    int deviceGraphicsTier_ = 0;
};

}  // namespace skid
