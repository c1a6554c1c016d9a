// The story pages that lead into the free-ride world: one page at a time, and the last one's
// NEXT starts the game.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class sfxPlay;

class story : public Behaviour {
public:
    /// The free-ride world the last page leads into.
    static constexpr int kGameScene = 2;

    /// The pages in reading order; only the current one is shown.
    std::vector<Handle<GameObject>> text;
    int currentPage = 0;
    /// The story panel, hidden as the game loads, and the loading screen shown instead.
    Handle<GameObject> Story, loading;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> click;

    /// The NEXT button: the next page, or after the last one "story" = 0 and the game.
    void NextPage();
    /// Starts a free ride in the world's first area behind the loading screen.
    void loadGame();
};

}  // namespace skid
