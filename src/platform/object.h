// Scene objects, their transforms and components: the model every game behaviour lives in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/sequence.h"

namespace skid {

class GameObject;
class World;
class Transform;
class Behaviour;
class Collider;
struct Collision;
class MovedTransforms;
class PhysicsWorld;

/// Base of everything that lives in a scene. Carries a unique id and the token weak handles watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique within the process, increasing in creation order.
    std::uint64_t instanceId() const { return id_; }
    /// Expires when the object is destroyed (end of frame), which is when handles read empty.
    std::weak_ptr<const void> aliveToken() const { return alive_; }

private:
    friend class World;
    std::uint64_t id_;
    std::shared_ptr<const void> alive_;
};

std::weak_ptr<const void> transformAliveToken(const Transform& transform);

/// Weak reference to a scene object, component or transform: reads empty once the target is
/// destroyed.
/// "If X exists" in game code is `if (handle)`.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>)
            alive_ = static_cast<const Object*>(target)->aliveToken();
        else
            alive_ = transformAliveToken(*target);  // a transform lives as long as its object
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Handle(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

/// Position, rotation and scale of a game object relative to its parent; owner of the hierarchy.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    /// World-space pose, derived from the parents.
    Vec3 position() const;
    void setPosition(Vec3 worldPosition);
    Quat rotation() const;
    void setRotation(Quat worldRotation);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    /// World scale ignoring rotation skew.
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    /// Kept between changes to this transform or a parent, as are the world position, the
    /// world rotation and the inverse.
    const Mat4& localToWorldMatrix() const;
    const Mat4& worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorldMatrix().multiplyPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().multiplyPoint(world); }
    /// Rotation only (no scale).
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    enum class Space { Self, World };
    void translate(Vec3 delta, Space space = Space::Self);
    /// Rotates by Euler degrees in local or world axes.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 worldPoint, Vec3 axis, float degrees);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Re-parents; with `worldPositionStays` the world pose is kept, else the local pose is.
    /// Null makes it a root. Refuses (and logs) a parent inside its own subtree.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    /// Direct child by name; "a/b" walks down a path. Inactive children are found too.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }

private:
    friend class GameObject;
    friend class World;
    friend class MovedTransforms;
    friend class PhysicsWorld;
    /// After a change of the local pose or parent: forgets the kept world values of the subtree
    /// and lists this transform with the world's moved ones, once until they are taken in.
    void moved() {
        if (cached_ != 0) forgetWorld();
        if (!movedIn_) noteMoved();
    }
    void forgetWorld();
    void noteMoved();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    // World values kept until the next change here or above: a kept one has its bit in
    // `cached_`, and a transform with nothing kept has nothing kept below it either.
    enum Cached : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kPosition = 8 };
    mutable std::uint8_t cached_ = 0;
    mutable Mat4 world_;
    mutable Mat4 worldInverse_;
    mutable Quat worldRotation_;
    mutable Vec3 worldPosition_;
    // Engine bookkeeping: the list this transform is on while moved, and how many physics
    // objects take their pose from it and from its subtree (so a moved subtree is searched
    // only where they are).
    MovedTransforms* movedIn_ = nullptr;
    std::uint32_t movedSlot_ = 0;
    mutable std::uint32_t poseFollowers_ = 0;
    mutable std::uint32_t subtreeFollowers_ = 0;
    /// Adds `count` (or takes it away, when negative) to the subtree counts up from here.
    void countSubtreeFollowers(int count) const;
};

/// Something attached to a game object. Plain components have no lifecycle.
class Component : public Object {
public:
    /// This component as a Behaviour, else null: for walks over every component, far cheaper
    /// than a dynamic_cast.
    virtual Behaviour* asBehaviour() { return nullptr; }
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
};

/// A component the engine calls through the lifecycle, in creation order:
/// awake, onEnable, start (before the first update), fixedUpdate (each physics step),
/// update, lateUpdate, onDisable, onDestroy; contact and trigger callbacks after each physics
/// step; application events. Disabled behaviours get no update calls.
class Behaviour : public Component {
public:
    Behaviour* asBehaviour() final { return this; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() { idle_ |= kIdleFixedUpdate; }
    virtual void update() { idle_ |= kIdleUpdate; }
    virtual void lateUpdate() { idle_ |= kIdleLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

    /// Runs `sequence` at once up to its first wait; it then continues from the frame loop.
    /// Stopped when this behaviour is destroyed or its object is deactivated.
    void startSequence(Sequence sequence);
    void stopAllSequences();
    int runningSequenceCount() const;

private:
    friend class World;
    std::size_t slot_ = 0;  // index in the world's behaviour list
    unsigned sequenceEpoch_ = 0;  // bumped by stopAllSequences
    bool heldBack_ = false;  // created inside a build, awaiting awake
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable is still owed
    // Frame phases this behaviour leaves to the defaults above, seen at their first call: the
    // frame loop skips them, which matters with thousands of behaviours.
    enum Idle : std::uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };
    std::uint8_t idle_ = 0;
    bool sequenceListed_ = false;  // on the world's list of behaviours with sequences
    std::vector<Sequence> sequences_;
};

/// `dynamic_cast<T*>(component)`, learnt once per concrete type of component: a failed cast
/// walks the class tree comparing type names, and lookups by type run every frame. A T sits at
/// the same place in every object of one concrete type.
template <class T> T* componentAs(Component* component) {
    if (!component) return nullptr;
    using Plain = std::remove_cv_t<T>;
    constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::min();
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    char* const at = reinterpret_cast<char*>(component);
    const std::type_info* type = &typeid(*component);
    auto known = offsets.find(type);
    if (known == offsets.end()) {
        Plain* cast = dynamic_cast<Plain*>(component);
        known = offsets.emplace(type, cast ? reinterpret_cast<char*>(cast) - at : kNotOne).first;
    }
    return known->second == kNotOne ? nullptr : reinterpret_cast<Plain*>(at + known->second);
}

/// A named object in a scene, with a transform, tag, layer, active flag and components.
class GameObject final : public Object {
public:
    /// Creates an empty active object in the current scene.
    static GameObject* create(std::string name = "GameObject");
    /// First active object with this name, or null.
    static GameObject* find(std::string_view name);
    /// First active object with this tag, or null.
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    /// Destroys the object with its children and components at the end of the frame,
    /// or after `delaySeconds` of game time.
    static void destroy(GameObject* object, float delaySeconds = 0.0f);
    /// Destroys one component at the end of the frame.
    static void destroy(Component* component);

    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// Survives scene loads (the whole root it belongs to).
    void dontDestroyOnLoad();
    bool survivesSceneLoad() const;
    /// Destroy was requested and happens at the end of this frame.
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; skips inactive objects unless asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> component);

    std::size_t slot_ = 0;  // index in the world's object list
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

/// While one lives, objects created without a parent go under `parent` instead: how a scene
/// builder gathers a whole group (the game of a map, say) under one root it can switch.
class CreationRoot {
public:
    explicit CreationRoot(Transform& parent);
    ~CreationRoot();
    CreationRoot(const CreationRoot&) = delete;
    CreationRoot& operator=(const CreationRoot&) = delete;

private:
    Handle<Transform> previous_;
};

inline std::weak_ptr<const void> transformAliveToken(const Transform& transform) {
    return transform.gameObject().aliveToken();
}

inline bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return owner_->getComponentInParent<T>(); }

/// Layer names of the project, 0..31.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
/// Index of a named layer, or -1.
int nameToLayer(std::string_view name);
std::string_view layerToName(int layer);
}  // namespace layers

}  // namespace skid
