// Object creation, the lifecycle calls, activation and destruction.
#include <algorithm>
#include <cstdio>

#include "engine/core/world.h"

namespace skid {

GameObject* World::createObject(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    // The slot is the index this object is about to take in objects_, so it is read before the
    // push; destroyNow uses it to find the owning entry.
    raw->slot_ = objects_.size();
    objects_.push_back({std::move(object)});
    if (creationRoot) raw->transform().setParent(creationRoot.get());
    return raw;
}

// Behaviours attached while the callback runs are held back by onComponentAttached. Only the
// outermost call releases them, so with nested builds nothing awakes until the whole structure
// stands.
void World::build(const std::function<void()>& build) {
    ++buildDepth_;
    build();
    if (--buildDepth_ > 0) return;
    std::vector<Handle<Behaviour>> held;
    // Swapped out first, so that a build started from an awake below fills a fresh heldBack_
    // instead of growing the vector being walked.
    held.swap(heldBack_);
    for (auto& h : held) {
        if (!h) continue;
        h->heldBack_ = false;
    }
    // A second pass, because an awake may activate or use another behaviour of the same build:
    // with every flag already cleared, awakeAndEnable no longer turns that one away. The handle is
    // tested again since an earlier awake may have destroyed it.
    for (auto& h : held)
        if (h) awakeAndEnable(*h);
}

void World::componentsChanged() {
    // Static, so all worlds draw from one counter and two worlds never carry the same version; the
    // first value handed out is 1.
    static std::uint64_t versions = 0;
    componentsVersion_ = ++versions;
}

void World::onHierarchyChanged() {
    static std::uint64_t versions = 0;
    hierarchyVersion_ = ++versions;
}

void World::onComponentAttached(GameObject& owner, Component& component) {
    (void)owner;
    componentsChanged();
    auto* behaviour = component.asBehaviour();
    if (!behaviour) return;
    // behaviours_ and callable_ grow together, so one slot indexes both. listBehaviour reads slot_
    // and therefore has to come after this assignment.
    behaviour->slot_ = behaviours_.size();
    behaviours_.push_back(behaviour);
    callable_.push_back(0);
    listBehaviour(*behaviour);
    if (building()) {
        behaviour->heldBack_ = true;
        heldBack_.emplace_back(behaviour);
    } else {
        awakeAndEnable(*behaviour);
    }
}

// May be called any number of times: awoken_ lets awake run once, and enableCalled_ keeps onEnable
// and onDisable strictly alternating.
void World::awakeAndEnable(Behaviour& b) {
    if (b.heldBack_ || !b.gameObject().activeInHierarchy_ || b.gameObject().destroyPending_) return;
    Handle<Behaviour> alive(&b);
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
        pendingStart_.push_back(alive);
    }
    // awake may have disabled it or deactivated its object.
    if (alive && b.enabled_ && b.gameObject().activeInHierarchy_ && !b.enableCalled_) {
        // Set before the callback, so that an onEnable which switches its own behaviour off gets
        // the matching onDisable.
        b.enableCalled_ = true;
        b.onEnable();
    }
}

void World::onBehaviourEnabledChanged(Behaviour& b) {
    componentsChanged();
    // Refreshed ahead of the early return, since the flag must be right even for behaviours that
    // have not awoken. Those get no callback here; awakeAndEnable delivers their onEnable later.
    noteCallable(b);
    if (!b.awoken_ || b.heldBack_) return;
    if (b.enabled_ && b.gameObject().activeInHierarchy_ && !b.enableCalled_) {
        b.enableCalled_ = true;
        b.onEnable();
    } else if (!b.enabled_ && b.enableCalled_) {
        b.enableCalled_ = false;
        b.onDisable();
    }
}

void World::onActiveChanged(GameObject& object) {
    Transform* parent = object.transform().parent();
    applyActive(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::applyActive(GameObject& object, bool parentActive) {
    // An object counts as active only if it and its whole parent chain are: under an inactive
    // parent, activeSelf_ true still gives false.
    const bool active = parentActive && object.activeSelf_;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        componentsChanged();
        // By index, as the callbacks may attach components to this object and move the vector's
        // storage.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            auto* b = object.components_[i]->asBehaviour();
            if (!b) continue;
            noteCallable(*b);
            if (active) {
                awakeAndEnable(*b);
            } else {
                b->stopAllSequences();
                if (b->enableCalled_) {
                    b->enableCalled_ = false;
                    b->onDisable();
                }
            }
        }
    }
    for (Transform* child : std::vector<Transform*>(object.transform().children()))
        applyActive(child->gameObject(), active);
}

GameObject* World::find(std::string_view name) const {
    for (auto& e : objects_)
        if (e.object && e.object->activeInHierarchy_ && e.object->name_ == name)
            return e.object.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& e : objects_)
        if (e.object && e.object->activeInHierarchy_ && e.object->tag_ == tag)
            return e.object.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& e : objects_)
        if (e.object && e.object->activeInHierarchy_ && e.object->tag_ == tag)
            out.push_back(e.object.get());
    return out;
}

// Unlike the find functions, this includes inactive objects.
std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& e : objects_)
        if (e.object) out.push_back(e.object.get());
    return out;
}

void World::requestDestroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyPending_) return;
    if (delaySeconds > 0.0f) {
        // destroyPending_ stays unset, so an immediate request can still overtake this one. At
        // time 10 a delay of 2.5 is stored as the deadline 12.5.
        delayedDestroy_.push_back({Handle<GameObject>(object), clock_.time + delaySeconds});
        return;
    }
    // Children go with their parent, so only the topmost pending object is queued.
    object->destroyPending_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::requestDestroy(Component* component) {
    if (!component) return;
    // Components are not marked as pending the way objects are, so the queue itself is searched to
    // keep duplicates out.
    for (auto& pending : pendingComponentDestroy_)
        if (pending.get() == component) return;
    pendingComponentDestroy_.emplace_back(component);
}

// The order matters: the object's own callbacks run while its children and parent link are still
// intact, then the children go, then it is unlinked and freed. The reference is dangling once this
// returns.
void World::destroyNow(GameObject& object) {
    // Marked first, so callbacks running during the teardown can tell this object is going.
    object.destroyPending_ = true;
    componentsChanged();
    // By index: an onDestroy may add a component to its own object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = object.components_[i]->asBehaviour();
        if (!b) continue;
        b->sequences_.clear();
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->onDisable();
        }
        if (b->awoken_) b->onDestroy();
    }
    // Walks a copy, because each child's teardown erases it from this object's children_.
    for (Transform* child : std::vector<Transform*>(object.transform().children())) destroyNow(child->gameObject());
    if (Transform* parent = object.transform().parent()) {
        auto& siblings = parent->children_;
        std::erase(siblings, &object.transform());
        if (const auto left = object.transform_.subtreeFollowers_) parent->countSubtreeFollowers(-static_cast<int>(left));
        object.transform_.parent_ = nullptr;
    }
    for (auto& c : object.components_)
        if (auto* b = c->asBehaviour()) {
            // Emptied rather than erased, so the slots of the other behaviours stay valid until
            // compact. This has to precede the reset below, which frees the components.
            behaviours_[b->slot_] = nullptr;
            callable_[b->slot_] = 0;
            ++goneBehaviours_;
        }
    objects_[object.slot_].object.reset();
    ++goneObjects_;
}

void World::destroyComponentNow(Component& component) {
    GameObject& owner = *component.owner_;
    componentsChanged();
    if (auto* b = component.asBehaviour()) {
        b->sequences_.clear();
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->onDisable();
        }
        if (b->awoken_) b->onDestroy();
        behaviours_[b->slot_] = nullptr;
        callable_[b->slot_] = 0;
        ++goneBehaviours_;
    }
    // Last, because it frees the component that the steps above still use.
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

}  // namespace skid
