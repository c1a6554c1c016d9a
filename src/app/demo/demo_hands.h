// How the demo's player finds what is on screen and works it: buttons by their object names or
// captions, clicked with the pointer where they are drawn; keys tapped; waits for screens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/demo/demo_script.h"
#include "platform/input.h"
#include "platform/math.h"

namespace skid {
class Button;
class GameObject;
}  // namespace skid

namespace skid::app::demo {

/// A shown object by its path: the first name an active object anywhere, each further name a
/// shown object at any depth below the one before ("PauseUI/Garage"); null when not shown.
GameObject* shownObject(std::string_view path);
/// A shown button at `path` that takes clicks now.
Button* clickableButton(std::string_view path);
/// The first shown, clickable button under the shown object `root` whose caption begins with
/// `caption` (case ignored).
Button* buttonCaptioned(std::string_view root, std::string_view caption);
/// The caption drawn on a button: the first label under it.
std::string captionOf(const Button& button);
/// The text of the label at `path`, empty when it is not shown.
std::string shownText(std::string_view path);
/// The middle of a button in screen pixels, where the pointer presses it.
Vec2 middleOf(const Button& button);

/// The pointer moved to `at`, held or not, from the next frame on.
void pointer(Vec2 at, bool held);

/// The pointer pressed on the button `find` returns once there is one, released over it in the
/// next frame (the click), then a short pause for the eye.
std::vector<Beat> click(std::string what, std::function<Button*()> find);
/// click() on the button at `path`.
std::vector<Beat> click(const std::string& path);
/// click() on the button captioned `caption` under `root`.
std::vector<Beat> clickCaption(const std::string& root, const std::string& caption);
/// A tap of the key, then a short pause for the eye.
std::vector<Beat> press(Key key);
/// Nothing for `seconds` of unscaled time.
std::vector<Beat> dwell(float seconds);
/// Waits until `done` holds, failing with `what` after `timeoutSeconds`.
std::vector<Beat> waitFor(std::string what, std::function<bool()> done, float timeoutSeconds = 20.0f);
/// Waits until the object at `path` is shown.
std::vector<Beat> waitShown(const std::string& path, float timeoutSeconds = 20.0f);
/// Waits until scene `index` is the active one.
std::vector<Beat> waitScene(int index, const std::string& name, float timeoutSeconds = 30.0f);
/// A beat that runs `action` once and is done.
std::vector<Beat> act(std::string what, std::function<void()> action);

}  // namespace skid::app::demo
