/*
 * Turns what a player sees and does into beats: paths and captions are resolved to shown objects,
 * and clicks and key taps go to the current World's input. The finders keep nothing between calls,
 * so they run inside the beats, against the screen as it is at that moment. Waiting beats ask
 * again on each run until their condition holds. The helpers return short lists of beats, which
 * the steps join with `sequence`.
 */
#include "app/demo/demo_hands.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/world.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid::app::demo {

namespace {

// Pauses between a watcher's clicks: long enough to see each screen come up.
constexpr float kAfterClickSeconds = 0.5f;
constexpr float kAfterKeySeconds = 0.4f;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first, as std::equal would otherwise read past a shorter text. An
    // empty prefix matches everything.
    if (text.size() < prefix.size()) return false;
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // can hold for bytes outside ASCII.
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

Button* captionedUnder(Transform& root, std::string_view caption) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.child(i);
        // A hidden child is skipped with all that lies below it.
        if (!child->gameObject().activeInHierarchy()) continue;
        if (auto* button = child->gameObject().getComponent<Button>())
            if (button->isInteractable() && startsWithNoCase(captionOf(*button), caption)) return button;
        // A button whose caption does not match is still searched inside, before its next sibling
        // is looked at.
        if (Button* found = captionedUnder(*child, caption)) return found;
    }
    return nullptr;
}

/// The first shown object named `name` below `root`, at any depth: screens nest their buttons
/// in panels that a path need not name.
GameObject* shownDescendant(Transform& root, std::string_view name) {
    // Goes depth first and never tests `root` itself. A match deep inside the first child
    // therefore wins over a direct child that comes later.
    for (int i = 0; i < root.childCount(); ++i) {
        GameObject& child = root.child(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        if (child.name() == name) return &child;
        if (GameObject* found = shownDescendant(child.transform(), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* shownObject(std::string_view path) {
    // "PauseUI/Garage" has its slash at 7: PauseUI is looked up first, then the rest from 8.
    // Without a further slash the length runs past the end, and substr clips it. Each name settles
    // on its first match with no going back, so a repeated name can hide a later branch.
    std::size_t slash = path.find('/');
    GameObject* found = GameObject::find(path.substr(0, slash));
    while (found && slash != std::string_view::npos) {
        const std::size_t from = slash + 1;
        slash = path.find('/', from);
        found = shownDescendant(found->transform(), path.substr(from, slash - from));
    }
    return found;
}

Button* clickableButton(std::string_view path) {
    GameObject* object = shownObject(path);
    auto* button = object ? object->getComponent<Button>() : nullptr;
    return button && button->isInteractable() ? button : nullptr;
}

Button* buttonCaptioned(std::string_view root, std::string_view caption) {
    GameObject* top = shownObject(root);
    return top ? captionedUnder(top->transform(), caption) : nullptr;
}

std::string captionOf(const Button& button) {
    const Text* label = button.gameObject().getComponentInChildren<Text>();
    return label ? label->text : std::string();
}

std::string shownText(std::string_view path) {
    GameObject* object = shownObject(path);
    const Text* label = object ? object->getComponent<Text>() : nullptr;
    return label ? label->text : std::string();
}

Vec2 middleOf(const Button& button) {
    const auto* rect = button.gameObject().getComponent<RectTransform>();
    return rect ? rect->screenRect().center() : Vec2{};
}

void pointer(Vec2 at, bool held) {
    // Without a current World the call is dropped silently.
    if (World* world = World::current()) world->input().setPointer(at, held);
}

std::vector<Beat> click(std::string what, std::function<Button*()> find) {
    // Shared by both beats, so the release lands where the press did even if the button has moved
    // or gone by then.
    auto spot = std::make_shared<Vec2>();
    Beat down{"the " + what + " button to click", [find, spot](Cue&) {
                  // Looked up afresh on each try and not kept, so no pointer to a button outlives
                  // the beat's run.
                  Button* button = find();
                  if (!button) return Progress::Waiting;
                  *spot = middleOf(*button);
                  pointer(*spot, true);
                  return Progress::Done;
              }};
    // Kept as a beat of its own so that press and release do not fall into one and the same input
    // state.
    Beat up{"releasing the " + what + " button", [spot](Cue&) {
                pointer(*spot, false);
                return Progress::Done;
            }};
    return sequence({{down, up}, dwell(kAfterClickSeconds)});
}

std::vector<Beat> click(const std::string& path) {
    // The path is captured by copy, since the beat runs after the caller's string may be gone.
    return click(path, [path] { return clickableButton(path); });
}

std::vector<Beat> clickCaption(const std::string& root, const std::string& caption) {
    return click("\"" + caption + "\"", [root, caption] { return buttonCaptioned(root, caption); });
}

std::vector<Beat> press(Key key) {
    Beat tap{"a key tap", [key](Cue&) {
                 if (World* world = World::current()) world->input().tapKey(key);
                 return Progress::Done;
             }};
    return sequence({{tap}, dwell(kAfterKeySeconds)});
}

std::vector<Beat> dwell(float seconds) {
    // The limit stays a second above the pause, 1.5 for a pause of 0.5, so that the pause ends
    // before its own timeout.
    return {Beat{"a pause", [seconds](Cue& cue) { return cue.elapsed >= seconds ? Progress::Done : Progress::Waiting; },
                 seconds + 1.0f}};
}

std::vector<Beat> waitFor(std::string what, std::function<bool()> done, float timeoutSeconds) {
    return {Beat{std::move(what), [done](Cue&) { return done() ? Progress::Done : Progress::Waiting; }, timeoutSeconds}};
}

std::vector<Beat> waitShown(const std::string& path, float timeoutSeconds) {
    return waitFor(path + " to show", [path] { return shownObject(path) != nullptr; }, timeoutSeconds);
}

std::vector<Beat> waitScene(int index, const std::string& name, float timeoutSeconds) {
    // Only the index is compared; `name` just makes the message readable. Having no World counts
    // as not loaded yet.
    return waitFor("scene " + std::to_string(index) + " " + name + " to load", [index] {
        const World* world = World::current();
        return world && world->activeSceneIndex() == index;
    }, timeoutSeconds);
}

std::vector<Beat> act(std::string what, std::function<void()> action) {
    return {Beat{std::move(what), [action](Cue&) {
                     action();
                     return Progress::Done;
                 }}};
}

}  // namespace skid::app::demo
