// The pause screen's tutorial replay: the map run steps aside for the stunt tutorial and
// comes back paused when it is over.
#pragma once

#include "platform/object.h"

namespace skid {

class pauseMenu;

/// On an object of the game tree that is active whenever the game is.
class GameHolder : public Behaviour {
public:
    static constexpr const char* kTutorialResource = "Tutorial";

    /// The game object tree of the map run.
    Handle<GameObject> game1;
    /// `game1` of the holder created last.
    static inline Handle<GameObject> game;
    Handle<pauseMenu> pause;
    /// The replay running, gone once it has handed the game back.
    Handle<GameObject> tutorial;
    /// The time scale of play before the replay, put back at its end when there is no pause screen.
    float timeScale = 1.0f;

    void awake() override;
    /// The TUTORIAL button (its argument is not used): resumes, hides the game and plays the tutorial.
    void playExample(int unused);
    /// Once the replay is over: back on the pause screen, where the player asked for it.
    void update() override;

private:
    bool replaying_ = false;
};

}  // namespace skid
