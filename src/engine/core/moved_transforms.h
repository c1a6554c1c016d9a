// The transforms whose pose changed since physics last took them in, each listed once in the
// order it first moved, so a sync costs what moved and nothing for what stood still.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace skid {

class MovedTransforms {
public:
    MovedTransforms() = default;
    ~MovedTransforms();
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;

    void add(Transform& transform);
    /// A listed transform going away: its slot is left empty.
    void remove(Transform& transform);
    bool empty() const { return listed_.empty(); }

    /// Calls `each` with every listed transform still alive, in the order they moved, and empties
    /// the list; one moved during the calls is taken too.
    template <class Each> void take(Each&& each) {
        for (std::size_t i = 0; i < listed_.size(); ++i) {
            Transform* t = listed_[i];
            if (!t) continue;
            t->movedIn_ = nullptr;
            listed_[i] = nullptr;
            each(*t);
        }
        listed_.clear();
    }

private:
    std::vector<Transform*> listed_;
};

}  // namespace skid
