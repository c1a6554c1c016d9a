// The player's start drawn from several points of a map.
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid {

/// At creation, when `RandomSpawn` is set, moves `player` to the pose of one of `spawnPoints`
/// drawn at random.
class SpawnSet : public Behaviour {
public:
    bool RandomSpawn = false;
    Handle<Transform> player;
    std::vector<Handle<Transform>> spawnPoints;

    void awake() override;
};

}  // namespace skid
