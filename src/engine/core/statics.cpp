// The platform statics that game code calls, forwarded to the current world.
#include <algorithm>

#include "engine/core/world.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/system_info.h"

namespace skid {

namespace {
// Null when there is no world. Each forwarder tests for that: getters then return a fixed fallback
// and setters do nothing.
World* w() { return World::current(); }
}  // namespace

// --- Time ---
float Time::deltaTime() { return w() ? w()->clock().deltaTime : 0.0f; }
// Neither capped nor scaled, unlike deltaTime(). After a 2 second stall at time scale 0.5 and the
// default cap of 1/3, this gives 2 while deltaTime() gives about 0.167. Fixed steps swap
// deltaTime() for the fixed step but leave this value alone.
float Time::unscaledDeltaTime() { return w() ? w()->clock().unscaledDeltaTime : 0.0f; }
// Sum of the capped, scaled frame deltas, so it stands still at time scale 0. It is advanced once
// per frame before the fixed steps, which therefore all see the same time.
double Time::time() { return w() ? w()->clock().time : 0.0; }
double Time::unscaledTime() { return w() ? w()->clock().unscaledTime : 0.0; }
float Time::timeScale() { return w() ? w()->clock().timeScale : 1.0f; }
// A negative scale becomes 0, so game time cannot run backwards. World::step() reads the scale
// when a frame begins, so a change made during a frame shows in the next delta.
void Time::setTimeScale(float scale) {
    if (w()) w()->clock().timeScale = std::max(0.0f, scale);
}
// The fallback equals the default in World::Clock.
float Time::fixedDeltaTime() { return w() ? w()->clock().fixedDeltaTime : 0.02f; }
// Zero and negative steps are ignored and the old one stays, because runFixedSteps() runs no steps
// at all without a positive length. It copies the length once per frame, so a change made in
// fixedUpdate applies from the next frame.
void Time::setFixedDeltaTime(float seconds) {
    if (w() && seconds > 0.0f) w()->clock().fixedDeltaTime = seconds;
}
// Raised at the start of World::step(): 0 before the first frame, 1 during it.
long long Time::frameCount() { return w() ? w()->clock().frameCount : 0; }

// --- Application ---
int Application::targetFrameRate() { return w() ? w()->app().targetFrameRate : -1; }
void Application::setTargetFrameRate(int fps) {
    if (w()) w()->app().targetFrameRate = fps;
}
ThreadPriority Application::backgroundLoadingPriority() {
    return w() ? w()->app().backgroundLoadingPriority : ThreadPriority::BelowNormal;
}
void Application::setBackgroundLoadingPriority(ThreadPriority priority) {
    if (w()) w()->app().backgroundLoadingPriority = priority;
}
bool Application::screenNeverSleeps() { return w() && w()->app().screenNeverSleeps; }
void Application::setScreenNeverSleeps(bool neverSleep) {
    if (w()) w()->app().screenNeverSleeps = neverSleep;
}
// Only raises a flag that World::step() does not read, so the current frame still runs to its end.
void Application::quit() {
    if (w()) w()->app().quitRequested = true;
}
std::string Application::persistentDataPath() { return w() ? w()->app().persistentDataPath : std::string(); }
void Application::setPersistentDataPath(std::string folder) {
    if (w()) w()->app().persistentDataPath = std::move(folder);
}

// --- QualitySettings ---
ShadowQuality QualitySettings::shadows() { return w() ? w()->app().shadows : ShadowQuality::ShadowMap; }
void QualitySettings::setShadows(ShadowQuality quality) {
    if (w()) w()->app().shadows = quality;
}

// --- SceneManager ---
void SceneManager::registerScene(int buildIndex, const std::string& name, std::function<void()> builder) {
    if (w()) w()->registerScene(buildIndex, name, std::move(builder));
}
void SceneManager::loadScene(int buildIndex) {
    if (w()) w()->loadScene(buildIndex);
}
// An unknown name gives a negative index; it is logged and the active scene stays.
void SceneManager::loadScene(const std::string& name) {
    if (!w()) return;
    const int index = w()->buildIndexOf(name);
    if (index < 0)
        w()->log().write(LogLevel::Error, "cannot load scene \"" + name + "\": no such scene");
    else
        w()->loadScene(index);
}
// Null without a world, so callers must test the result. For a pending load, World::endOfFrame()
// holds the operation's progress at 0.9 while allowSceneActivation is false, and marks it done
// only after the scene has been loaded.
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    return w() ? w()->loadSceneAsync(buildIndex) : nullptr;
}
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    if (!w()) return nullptr;
    const int index = w()->buildIndexOf(name);
    if (index < 0) w()->log().write(LogLevel::Error, "cannot load scene \"" + name + "\": no such scene");
    return w()->loadSceneAsync(index);
}
// Also -1 in a world that has not loaded a scene yet.
int SceneManager::activeSceneIndex() { return w() ? w()->activeSceneIndex() : -1; }
std::string SceneManager::activeSceneName() { return w() ? w()->activeSceneName() : std::string(); }
int SceneManager::buildIndexOf(const std::string& name) { return w() ? w()->buildIndexOf(name) : -1; }

// --- Resources ---
void Resources::registerTemplate(const std::string& name, Factory factory) {
    if (w()) w()->registerTemplate(name, std::move(factory));
}
bool Resources::hasTemplate(const std::string& name) { return w() && w()->hasTemplate(name); }
GameObject* Resources::instantiate(const std::string& name) { return w() ? w()->instantiate(name) : nullptr; }
// The pose goes on as pointers to this call's own copies, so they must not be kept after it
// returns.
GameObject* Resources::instantiate(const std::string& name, Vec3 position, Quat rotation) {
    return w() ? w()->instantiate(name, &position, &rotation) : nullptr;
}
// Assets are stored under type and name together, so one name can serve several types. The
// shared_ptr<void> still carries the deleter of the original type.
void Resources::registerAssetErased(std::type_index type, const std::string& name, std::shared_ptr<void> asset) {
    if (w()) w()->registerAsset(type, name, std::move(asset));
}
// The caller casts the result back, so it must ask with the same type the asset was registered
// under.
std::shared_ptr<void> Resources::loadErased(std::type_index type, const std::string& name) {
    return w() ? w()->loadAsset(type, name) : nullptr;
}

// --- Input ---
bool Input::getKey(Key key) { return w() && w()->input().key(key); }
bool Input::getKeyDown(Key key) { return w() && w()->input().keyDown(key); }
bool Input::getKeyUp(Key key) { return w() && w()->input().keyUp(key); }
Vec2 Input::pointerPosition() { return w() ? w()->input().pointer() : Vec2(); }
bool Input::pointerHeld() { return w() && w()->input().pointerHeld(); }
float Input::scrollDelta() { return w() ? w()->input().scroll() : 0.0f; }
bool Input::pointerDown() { return w() && w()->input().pointerDown(); }
bool Input::pointerUp() { return w() && w()->input().pointerUp(); }
bool Input::touchScreen() { return w() && w()->input().touchScreen(); }
float Input::getAxis(const std::string& name) { return w() ? w()->input().axis(name) : 0.0f; }
bool Input::getButton(const std::string& name) { return w() && w()->input().button(name); }
bool Input::getButtonDown(const std::string& name) { return w() && w()->input().buttonDown(name); }
void Input::removeAxis(const std::string& name) {
    if (w()) w()->input().removeAxis(name);
}
void Input::removeButton(const std::string& name) {
    if (w()) w()->input().removeButton(name);
}

// --- SystemInfo ---
int SystemInfo::graphicsTier() { return w() ? w()->systemInfo().graphicsTier() : 2; }
int SystemInfo::systemMemoryMB() { return w() ? w()->systemInfo().systemMemoryMB() : 0; }

}  // namespace skid
