#include "engine/core/world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/physics_world.h"
#include "engine/render/sprite_canvas.h"
#include "engine/ui/ui_system.h"
#include "platform/audio.h"

namespace skid {

World::World(WorldOptions options)
    : options_(options), random_(options.seed), systemInfo_(makeLinuxSystemInfo()), ui_(std::make_unique<UiSystem>(*this)) {
    log_.setEcho(options.echoLog);
    previous_ = current_;
    current_ = this;
    physicsWorld_ = std::make_unique<PhysicsWorld>(movedTransforms_);
    physics_ = physicsWorld_.get();
    componentsChanged();
}

World::~World() {
    // Tear down like a scene unload so onDisable/onDestroy see a consistent world. The physics
    // world goes after the objects, whose colliders and bodies leave it as they are destroyed.
    destroyRoots(true);
    objects_.clear();
    // Worlds nest (a test may run a second one); the outer one becomes current again.
    if (current_ == this) current_ = previous_;
}

// ---------------------------------------------------------------------------------------------
// The frame. Input sources write the live input state between frames; each frame reads a snapshot.
void World::step(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    // Counted at the start, so a frame sees its own number and a wait of one frame set between
    // frames ends in the next one.
    ++clock_.frameCount;
    input_.beginFrame();
    clock_.unscaledDeltaTime = unscaledSeconds;
    clock_.deltaTime = std::min(unscaledSeconds, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.unscaledTime += unscaledSeconds;
    clock_.time += clock_.deltaTime;

    // Physics first so that updates see this frame's contacts and positions.
    runFixedSteps();
    // Components created last frame start before their first update.
    runStarts();
    // The pointer reaches the UI before the updates, so they see this frame's clicks and the
    // "pointer over UI" test, and a click's listener sees its owner started.
    ui_->process(input_);
    forEachBehaviour(Behaviour::kIdleUpdate, [](Behaviour& b) { b.update(); });
    // Sequences resume after updates, so a wait started in update ends in a later frame.
    tickSequences();
    // Cameras and followers run after everything has moved.
    forEachBehaviour(Behaviour::kIdleLateUpdate, [](Behaviour& b) { b.lateUpdate(); });
    advanceAudio();
    // Canvases drawn on the CPU first, headless too: the renderer shows their pictures.
    render::drawSpriteCanvases(*this);
    if (renderer_) renderer_->render();
    // Destroys and scene loads take effect only now, so no callback sees a half-gone scene.
    endOfFrame();
}

void World::setScreenSize(int widthPx, int heightPx) {
    if (widthPx < 1 || heightPx < 1) return;  // a minimised window keeps the last layout
    screenSize_ = {static_cast<float>(widthPx), static_cast<float>(heightPx)};
}

void World::stepFrames(int frames, float unscaledSeconds) {
    for (int i = 0; i < frames; ++i) step(unscaledSeconds);
}

void World::stepSeconds(float seconds, float frameSeconds) {
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    stepFrames(frames, frameSeconds);
}

void World::runFixedSteps() {
    fixedAccumulator_ += clock_.deltaTime;
    const float fixed = clock_.fixedDeltaTime;
    if (fixed <= 0) return;
    const float frameDelta = clock_.deltaTime;
    clock_.inFixedStep = true;
    clock_.deltaTime = fixed;
    while (fixedAccumulator_ >= fixed - 1e-9) {
        fixedAccumulator_ -= fixed;
        forEachBehaviour(Behaviour::kIdleFixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
        if (physics_) physics_->step(fixed);
    }
    if (physics_) physics_->interpolate(static_cast<float>(fixedAccumulator_ / fixed));
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDelta;
}

void World::runStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Handle<Behaviour>> waiting;
    std::vector<Handle<Behaviour>> batch;
    batch.swap(pendingStart_);
    for (auto& h : batch) {
        Behaviour* b = h.get();
        if (!b || b->started_) continue;
        if (b->isActiveAndEnabled()) {
            b->started_ = true;
            noteCallable(*b);
            b->start();
        } else {
            waiting.push_back(h);
        }
    }
    pendingStart_.insert(pendingStart_.end(), waiting.begin(), waiting.end());
}

void World::advanceAudio() {
    std::erase_if(audioSources_, [](const Handle<AudioSource>& h) { return !h; });
    for (auto& h : audioSources_) {
        AudioSource& s = *h;
        if (!s.isActiveAndEnabled()) continue;
        const bool held = audioPaused && !s.ignoreListenerPause;
        s.advance(held ? 0.0f : clock_.unscaledDeltaTime);
    }
}

void World::registerAudioSource(AudioSource& source) { audioSources_.emplace_back(&source); }

void World::endOfFrame() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (!it->object) {
            it = delayedDestroy_.erase(it);
        } else if (clock_.time >= it->atGameTime) {
            requestDestroy(it->object.get(), 0.0f);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // onDestroy may destroy more; keep going until nothing is pending.
    for (int guard = 0; guard < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
        std::vector<Handle<Component>> components;
        components.swap(pendingComponentDestroy_);
        for (auto& c : components)
            if (c) destroyComponentNow(*c);
        std::vector<Handle<GameObject>> batch;
        batch.swap(pendingDestroy_);
        for (auto& o : batch)
            if (o) destroyNow(*o);
    }
    if (pendingLoad_.buildIndex >= 0) {
        auto& op = pendingLoad_.operation;
        if (op && !op->allowSceneActivation) {
            op->progress_ = 0.9f;
        } else {
            PendingLoad load = pendingLoad_;
            pendingLoad_ = {};
            performLoad(load.buildIndex);
            if (load.operation) {
                load.operation->progress_ = 1.0f;
                load.operation->done_ = true;
            }
        }
    }
    if (compactDue()) compact();
    else if (frameListsStale_) pruneFrameLists(nullptr);
}

void World::compact() {
    std::erase_if(objects_, [](const Entry& e) { return !e.object; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i].object->slot_ = i;
    std::vector<std::uint32_t> renumber(behaviours_.size(), kNoSlot);
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]) renumber[i] = next++;
    pruneFrameLists(&renumber);
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (renumber[i] != kNoSlot) callable_[renumber[i]] = callable_[i];
    callable_.resize(next);
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    goneObjects_ = goneBehaviours_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Application events
void World::sendApplicationPause(bool paused) {
    for (Behaviour* b : std::vector<Behaviour*>(behaviours_))
        if (b && b->isActiveAndEnabled()) b->onApplicationPause(paused);
}

void World::sendApplicationFocus(bool focused) {
    for (Behaviour* b : std::vector<Behaviour*>(behaviours_))
        if (b && b->isActiveAndEnabled()) b->onApplicationFocus(focused);
}

void World::sendApplicationQuit() {
    for (Behaviour* b : std::vector<Behaviour*>(behaviours_))
        if (b && b->isActiveAndEnabled()) b->onApplicationQuit();
    app_.quitRequested = true;
}

}  // namespace skid
