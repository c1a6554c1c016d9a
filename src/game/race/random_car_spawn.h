// One of a map's parked cars, shown at random.
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid {

/// At start, shows one of `cars`, drawn at random (the others stay as the scene left them).
class RandomCarSpawn : public Behaviour {
public:
    std::vector<Handle<GameObject>> cars;

    void start() override;
};

}  // namespace skid
