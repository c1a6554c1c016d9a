// The frame's walks over behaviours: each phase walks only the behaviours that may act in it,
// in creation order, and sequences are ticked only where some run.
#include <algorithm>

#include "engine/core/world.h"

namespace skid {

void World::listBehaviour(Behaviour& behaviour) {
    for (auto& slots : phaseSlots_) slots.push_back(static_cast<std::uint32_t>(behaviour.slot_));
}

void World::listSequenced(Behaviour& behaviour) {
    if (behaviour.sequenceListed_) return;
    behaviour.sequenceListed_ = true;
    const auto slot = static_cast<std::uint32_t>(behaviour.slot_);
    sequencedSlots_.insert(std::lower_bound(sequencedSlots_.begin(), sequencedSlots_.end(), slot), slot);
}

void World::noteCallable(const Behaviour& b) {
    // A behaviour not (or no longer) in the list, say one switched on before it was added.
    if (b.slot_ >= behaviours_.size() || behaviours_[b.slot_] != &b) return;
    callable_[b.slot_] = b.started_ && b.enabled_ && b.gameObject().activeInHierarchy_;
}

void World::forEachBehaviour(std::uint8_t idle, void (*call)(Behaviour&)) {
    const std::size_t phase = idle == Behaviour::kIdleFixedUpdate ? 0 : idle == Behaviour::kIdleUpdate ? 1 : 2;
    const std::vector<std::uint32_t>& slots = phaseSlots_[phase];
    // Behaviours added during the loop are not started yet, so the original size is enough.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = slots[i];
        if (!callable_[slot]) continue;
        Behaviour* b = behaviours_[slot];
        if (b->idle_ & idle) continue;
        call(*b);
        // Left to the default: dropped from this phase's list at the end of the frame.
        if (slot < behaviours_.size() && behaviours_[slot] == b && (b->idle_ & idle)) frameListsStale_ = true;
    }
}

void World::tickSequences() {
    const std::size_t count = behaviours_.size();
    // By slot, not by position: a sequence may list another behaviour before or after this one.
    for (auto at = sequencedSlots_.begin(); at != sequencedSlots_.end() && *at < count;) {
        const std::uint32_t slot = *at;
        Behaviour* b = behaviours_[slot];
        if (b && !b->sequences_.empty() && b->gameObject().activeInHierarchy_) {
            // Take the list out: a sequence may start or stop sequences of its own behaviour.
            std::vector<Sequence> running;
            running.swap(b->sequences_);
            const unsigned epoch = b->sequenceEpoch_;
            std::vector<Sequence> kept;
            for (std::size_t k = 0; k < running.size(); ++k) {
                if (b->sequenceEpoch_ != epoch) break;
                if (running[k].tick()) kept.push_back(std::move(running[k]));
            }
            if (b->sequenceEpoch_ == epoch) {
                for (auto& s : b->sequences_) kept.push_back(std::move(s));
                b->sequences_.swap(kept);
            }
        }
        at = std::upper_bound(sequencedSlots_.begin(), sequencedSlots_.end(), slot);
    }
    std::erase_if(sequencedSlots_, [&](std::uint32_t slot) {
        Behaviour* b = slot < behaviours_.size() ? behaviours_[slot] : nullptr;
        if (b && !b->sequences_.empty()) return false;
        if (b) b->sequenceListed_ = false;
        return true;
    });
}

void World::pruneFrameLists(const std::vector<std::uint32_t>* renumber) {
    constexpr std::uint8_t kPhaseIdle[3] = {Behaviour::kIdleFixedUpdate, Behaviour::kIdleUpdate,
                                            Behaviour::kIdleLateUpdate};
    const auto gone = [&](std::uint32_t slot) { return !behaviours_[slot]; };
    for (std::size_t p = 0; p < phaseSlots_.size(); ++p)
        std::erase_if(phaseSlots_[p], [&](std::uint32_t slot) { return gone(slot) || (behaviours_[slot]->idle_ & kPhaseIdle[p]); });
    std::erase_if(sequencedSlots_, gone);
    if (renumber) {
        for (auto& slots : phaseSlots_)
            for (std::uint32_t& slot : slots) slot = (*renumber)[slot];
        for (std::uint32_t& slot : sequencedSlots_) slot = (*renumber)[slot];
    }
    frameListsStale_ = false;
}

}  // namespace skid
