// The running engine: objects, the frame loop, clocks, scenes, resources, input and log.
// Tests and the executable drive it with step(); game code reaches it only through the
// platform statics, which talk to World::current().
#pragma once

#include <array>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/moved_transforms.h"
#include "engine/core/random_source.h"
#include "engine/input/input_state.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace skid {

class AudioSource;
class PhysicsWorld;
class UiSystem;

/// Graphics tier and memory of the device; tests install fixed values.
class SystemInfoSource {
public:
    virtual ~SystemInfoSource() = default;
    virtual int graphicsTier() const = 0;
    virtual int systemMemoryMB() const = 0;
};
std::unique_ptr<SystemInfoSource> makeLinuxSystemInfo();
std::unique_ptr<SystemInfoSource> makeFixedSystemInfo(int graphicsTier, int systemMemoryMB);

/// Steps the physics world; the engine's physics module implements it.
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    /// One fixed step of `seconds`; contacts are dispatched by the stepper after it.
    virtual void step(float seconds) = 0;
    /// After the frame's fixed steps: how far (0..1) the clock is into the next step.
    virtual void interpolate(float stepFraction) = 0;
};

/// Draws a frame; the null renderer of headless runs does nothing.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void render() = 0;
};

using SceneBuilder = std::function<void()>;

struct WorldOptions {
    unsigned long long seed = 1;
    bool headless = true;
    /// Also print log lines to this stream.
    std::FILE* echoLog = nullptr;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world the platform statics talk to: the most recently created one still alive.
    static World* current() { return current_; }

    // --- frame loop ---
    /// One frame of `unscaledSeconds` of real time; see the order in world.cpp.
    void step(float unscaledSeconds);
    void stepFrames(int frames, float unscaledSeconds = 1.0f / 60.0f);
    /// Steps frames of `frameSeconds` until `seconds` of real time have passed.
    void stepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

    // --- objects ---
    GameObject* createObject(std::string name);
    /// Where new objects go; none puts them at the root (see CreationRoot).
    Handle<Transform> creationRoot;
    /// Runs `build` with lifecycle calls held back, then awakes and enables everything it
    /// created in creation order, so that scene values set after addComponent are seen by awake.
    void build(const std::function<void()>& build);
    bool building() const { return buildDepth_ > 0; }
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Every live object in creation order.
    std::vector<GameObject*> objects() const;
    std::size_t objectCount() const { return objects_.size() - goneObjects_; }
    void requestDestroy(GameObject* object, float delaySeconds);
    void requestDestroy(Component* component);

    // --- lifecycle hooks used by GameObject/Behaviour ---
    void onComponentAttached(GameObject& owner, Component& component);
    void onActiveChanged(GameObject& root);
    void onBehaviourEnabledChanged(Behaviour& behaviour);
    /// Changes whenever a component comes or goes or an object's or behaviour's activity
    /// changes, and never repeats across worlds: lists kept by it are still right while it holds.
    std::uint64_t componentsVersion() const { return componentsVersion_; }
    /// Every behaviour in the order it was added; a destroyed one leaves a null.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    /// Changes whenever an object moves to another parent or among its siblings, and never
    /// repeats across worlds.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void onHierarchyChanged();

    // --- scenes ---
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    /// Loads at once (outside a frame), for tests and start-up.
    void loadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;
    int buildIndexOf(const std::string& name) const;

    // --- clocks ---
    struct Clock {
        float deltaTime = 0, unscaledDeltaTime = 0;
        double time = 0, unscaledTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;  // bounds the physics catch-up after a stall
        long long frameCount = 0;  // frames begun
        bool inFixedStep = false;
    };
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    struct AppSettings {
        int targetFrameRate = -1;
        ThreadPriority backgroundLoadingPriority = ThreadPriority::BelowNormal;
        bool screenNeverSleeps = false;
        ShadowQuality shadows = ShadowQuality::ShadowMap;
        bool quitRequested = false;
        std::string persistentDataPath;
    };
    AppSettings& app() { return app_; }
    bool headless() const { return options_.headless; }

    // --- services ---
    Log& log() { return log_; }
    RandomSource& random() { return random_; }
    InputState& input() { return input_; }
    const SystemInfoSource& systemInfo() const { return *systemInfo_; }
    void setSystemInfo(std::unique_ptr<SystemInfoSource> info) { systemInfo_ = std::move(info); }
    /// This world's physics, created with it.
    PhysicsWorld& physics() { return *physicsWorld_; }
    /// Transforms moved since physics last took them in.
    MovedTransforms& movedTransforms() { return movedTransforms_; }
    /// Steps `physics` instead of the world's own (null steps nothing).
    void setPhysics(PhysicsStepper* physics) { physics_ = physics; }
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    /// Canvases, pointer events and focus of this world's UI.
    UiSystem& ui() { return *ui_; }
    const UiSystem& ui() const { return *ui_; }

    // --- screen ---
    /// The window's size in pixels, the units of the pointer; the UI lays out for it. The app
    /// sets it (and again on resize); 1280x720 until then. Sizes below one pixel are ignored.
    void setScreenSize(int widthPx, int heightPx);
    Vec2 screenSize() const { return screenSize_; }

    // --- audio registry ---
    void registerAudioSource(AudioSource& source);
    bool audioPaused = false;
    float audioVolume = 1.0f;

    // --- application events, sent to every active behaviour ---
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    void sendApplicationQuit();

    // --- resources ---
    void registerTemplate(const std::string& name, Resources::Factory factory);
    bool hasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    /// Builds template `name`, placed at the pose (if given) before its components awake.
    GameObject* instantiate(const std::string& name, const Vec3* position = nullptr, const Quat* rotation = nullptr);
    void registerAsset(std::type_index type, const std::string& name, std::shared_ptr<void> asset);
    std::shared_ptr<void> loadAsset(std::type_index type, const std::string& name);

    /// Lists a behaviour that has started a sequence, once, for the frame to tick.
    void listSequenced(Behaviour& behaviour);

private:
    struct Entry {
        std::unique_ptr<GameObject> object;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        double atGameTime;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;
    };

    void runFixedSteps();
    void runStarts();
    /// Calls `call` on every started, enabled behaviour on an active object that does not
    /// leave phase `idle` (a Behaviour::Idle bit) to the default.
    void forEachBehaviour(std::uint8_t idle, void (*call)(Behaviour&));
    void tickSequences();
    /// Lists a new behaviour for every frame phase.
    void listBehaviour(Behaviour& behaviour);
    /// Drops gone and idle behaviours from the frame lists; with `renumber` (old slot to new,
    /// kNoSlot for a gone one) also moves the rest to the slots compaction gives them.
    void pruneFrameLists(const std::vector<std::uint32_t>* renumber);
    void advanceAudio();
    void endOfFrame();
    void awakeAndEnable(Behaviour& behaviour);
    void applyActive(GameObject& object, bool parentActive);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void performLoad(int buildIndex);
    void destroyRoots(bool includePersistent);
    void compact();

    static inline World* current_ = nullptr;  // asked on nearly every platform call
    WorldOptions options_;
    World* previous_ = nullptr;
    MovedTransforms movedTransforms_;  // outlives every object
    Log log_;
    RandomSource random_;
    InputState input_;
    Clock clock_;
    AppSettings app_;
    std::unique_ptr<SystemInfoSource> systemInfo_;
    std::unique_ptr<PhysicsWorld> physicsWorld_;
    PhysicsStepper* physics_ = nullptr;
    FrameRenderer* renderer_ = nullptr;
    std::unique_ptr<UiSystem> ui_;
    Vec2 screenSize_{1280.0f, 720.0f};
    double fixedAccumulator_ = 0;

    std::vector<Entry> objects_;            // creation order
    std::vector<Behaviour*> behaviours_;    // creation order; null slots compacted at frame end
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    // Slots of `behaviours_`, ascending: per frame phase (fixed update, update, late update)
    // those not yet seen to leave it to the default, and those with running sequences. The
    // frame walks these instead of every behaviour, most of which have nothing to do.
    std::array<std::vector<std::uint32_t>, 3> phaseSlots_;
    std::vector<std::uint32_t> sequencedSlots_;
    // Per slot of `behaviours_`: started, enabled and on an active object. The walks read this
    // dense copy rather than each listed behaviour and its object, many of which they skip.
    std::vector<std::uint8_t> callable_;
    void noteCallable(const Behaviour& behaviour);
    bool frameListsStale_ = false;  // a behaviour was seen idle in a phase it is listed for
    std::vector<Handle<Behaviour>> pendingStart_;
    std::vector<Handle<Behaviour>> heldBack_;  // created inside build(), awaiting awake
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<Handle<AudioSource>> audioSources_;
    int buildDepth_ = 0;
    // Destroyed objects and behaviours leave nulls; squeezed out once they are a good share.
    std::size_t goneObjects_ = 0;
    std::size_t goneBehaviours_ = 0;
    bool compactDue() const { return goneObjects_ * 4 > objects_.size() || goneBehaviours_ * 4 > behaviours_.size(); }
    std::uint64_t componentsVersion_ = 0;
    void componentsChanged();
    std::uint64_t hierarchyVersion_ = 0;

    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    PendingLoad pendingLoad_;
    std::vector<PendingLoad> asyncLoads_;

    std::map<std::string, Resources::Factory> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

}  // namespace skid
