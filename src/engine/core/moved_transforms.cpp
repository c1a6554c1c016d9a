/*
 * Links each listed transform to its list and slot, so removal blanks one entry without a search.
 */
#include "engine/core/moved_transforms.h"

namespace skid {

MovedTransforms::~MovedTransforms() {
    for (Transform* t : listed_)
        if (t) t->movedIn_ = nullptr;
}

void MovedTransforms::add(Transform& t) {
    t.movedIn_ = this;
    t.movedSlot_ = static_cast<std::uint32_t>(listed_.size());
    listed_.push_back(&t);
}

void MovedTransforms::remove(Transform& t) {
    if (t.movedIn_ != this) return;
    // Blanked, not erased, as erasing would shift the later slots.
    listed_[t.movedSlot_] = nullptr;
    t.movedIn_ = nullptr;
}

}  // namespace skid
