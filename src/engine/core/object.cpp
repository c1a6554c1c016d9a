// Objects, components and behaviours: the parts that are not the frame loop.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/world.h"

namespace skid {

namespace {
// Starts at 1, so the first ids never include 0; atomic, so objects made on different threads
// still get different ids.
std::atomic<std::uint64_t> gNextId{1};

// Aborts rather than returning null, so callers can use the world without a check.
World& requireWorld() {
    World* w = World::current();
    if (!w) {
        std::fprintf(stderr, "skidora: scene object used with no running world\n");
        std::abort();
    }
    return *w;
}
}  // namespace

Object::Object() : id_(gNextId++), alive_(std::make_shared<int>(0)) {}
Object::~Object() = default;

// The old root is saved before it is replaced, so nested scopes restore each other as they end in
// reverse order.
CreationRoot::CreationRoot(Transform& parent) : previous_(requireWorld().creationRoot) {
    requireWorld().creationRoot = &parent;
}
CreationRoot::~CreationRoot() {
    // Not requireWorld, which would abort if the world has gone before this scope ends.
    if (World* w = World::current()) w->creationRoot = previous_;
}

// --- GameObject ---------------------------------------------------------------------------------
GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) { return requireWorld().createObject(std::move(name)); }
GameObject* GameObject::find(std::string_view name) { return requireWorld().find(name); }
GameObject* GameObject::findWithTag(std::string_view tag) { return requireWorld().findWithTag(tag); }
std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return requireWorld().findAllWithTag(tag);
}
void GameObject::destroy(GameObject* object, float delaySeconds) { requireWorld().requestDestroy(object, delaySeconds); }
void GameObject::destroy(Component* component) { requireWorld().requestDestroy(component); }

void GameObject::setLayer(int layer) {
    // Layers run from 0 to 31, matching the 32 names below; any other number is logged and the old
    // layer kept.
    if (layer < 0 || layer > 31) {
        requireWorld().log().write(LogLevel::Warning, "layer " + std::to_string(layer) + " out of range on " + name_);
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    requireWorld().onActiveChanged(*this);
}

void GameObject::dontDestroyOnLoad() {
    // Only whole roots survive, as a child cannot outlive its parent.
    if (transform_.parent()) transform_.setParent(nullptr);
    persistent_ = true;
}

// Only the topmost object's flag counts, so a child stays or goes with its root, whatever its own
// flag says.
bool GameObject::survivesSceneLoad() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Taken before the move below leaves the pointer empty. The owner is set first too, so the
    // component already knows its object when the world is told of it.
    Component& ref = *component;
    components_.push_back(std::move(component));
    requireWorld().onComponentAttached(*this, ref);
}

// --- Component / Behaviour ----------------------------------------------------------------------
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::compareTag(std::string_view tag) const { return owner_->compareTag(tag); }

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    requireWorld().onBehaviourEnabledChanged(*this);
}

void Behaviour::startSequence(Sequence sequence) {
    if (!sequence.valid()) return;
    if (!gameObject().activeInHierarchy()) {
        requireWorld().log().write(LogLevel::Warning,
                                   "sequence not started: " + gameObject().name() + " is inactive");
        return;
    }
    // The sequence is not in the list while begin runs, so a stopAllSequences called during it
    // could not clear it; the changed epoch shows that this happened, and the sequence is dropped
    // instead of stored.
    const unsigned epoch = sequenceEpoch_;
    sequence.begin();
    if (sequenceEpoch_ == epoch && !sequence.done()) {
        sequences_.push_back(std::move(sequence));
        requireWorld().listSequenced(*this);
    }
}

void Behaviour::stopAllSequences() {
    ++sequenceEpoch_;
    sequences_.clear();
}

int Behaviour::runningSequenceCount() const { return static_cast<int>(sequences_.size()); }

// --- layers -------------------------------------------------------------------------------------
namespace layers {
namespace {
constexpr std::string_view kNames[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}
int nameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot, 3.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (kNames[i] == name) return i;
    return -1;
}
std::string_view layerToName(int layer) { return layer >= 0 && layer < 32 ? kNames[layer] : std::string_view(); }
}  // namespace layers

}  // namespace skid
