/*
 * Turns the command line's words into an options record or one error message, and holds the help
 * text and the key names that go with it. The parser walks the words once, left to right, and each
 * number passes a shared range check before it is stored. The first bad word ends the walk;
 * combinations that contradict each other are judged only after it. The key lookup serves twice:
 * here to reject unknown keys, and in the key script to find the key to tap.
 */
#include "app/options.h"

#include <cctype>
#include <charconv>
#include <string>

#include "platform/input.h"

namespace skid::app {

namespace {
constexpr int kMaxFrames = 100000000;
constexpr int kMaxTraffic = 500;  // the lane traffic's cap

// Accepts the text only if all of it is one number in min to max, both included. `out` keeps its
// old value on failure. T is deduced from `out` and both bounds, so the three must have the same
// type.
template <class T>
bool parseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text and numbers too big for T set `ec`; trailing characters leave `end` short of the
    // text's end, so "12x" is refused although 12 was read.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}
struct NamedKey {
    const char* name;
    Key key;
};
constexpr NamedKey kNamedKeys[] = {
    {"escape", Key::Escape}, {"return", Key::Return}, {"space", Key::Space}, {"shift", Key::LeftShift},
    {"tab", Key::Tab},       {"up", Key::Up},         {"down", Key::Down},   {"left", Key::Left},
    {"right", Key::Right},
};
}  // namespace

// Matches lower case only, so callers fold the name first. A letter is found by its distance from
// 'a': "d" gives Key::A + 3, which needs the letter keys of Key to be consecutive and in order.
std::optional<int> scriptedKeyIndex(const std::string& name) {
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return static_cast<int>(k.key);
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<int>(Key::A) + (name[0] - 'a');
    return std::nullopt;
}

// The ranges and defaults are written out by hand here, so a changed limit such as kMaxTraffic has
// to be changed in this text too.
std::string usage() {
    return "usage: skidora [options]\n"
           "  --headless        run without a window or sound\n"
           "  --frames N        frames to run (headless default 600, 60 per second;\n"
           "                    a window runs until closed unless given)\n"
           "  --width N         window width in pixels (default 1280)\n"
           "  --height N        window height in pixels (default 720)\n"
           "  --fullscreen      fill the screen instead of opening a window\n"
           "  --screenshot FILE save the window as PNG after --frames frames, then exit\n"
           "  --press KEY@N     tap KEY at frame N (escape, space, shift, return, tab, up,\n"
           "                    down, left, right or a letter); may be repeated\n"
           "  --autoplay S      an autopilot drives for S seconds and reports: a free ride,\n"
           "                    or with --scene 3, 5, 6, 7 or 8 that level's race\n"
           "  --demo            a scripted new player plays the whole game through its\n"
           "                    menus and buttons, one line per step (in a window: at play\n"
           "                    speed, to watch)\n"
           "  --scene N         start at build index N instead of the boot scene\n"
           "  --seed N          seed of the random numbers (default 1)\n"
           "  --traffic N       traffic cars on the free ride's roads (0 to 500) instead of\n"
           "                    the graphics profile's\n"
           "  --data-dir DIR    folder of the saved progress (default $SKIDORA_DATA_DIR,\n"
           "                    else $XDG_DATA_HOME/skidora, else ~/.local/share/skidora)\n"
           "  --help            show this help\n"
           "  --version         show the version\n";
}

// The caller must look at `error` before using the options, as those read before the bad word are
// already filled in. A repeated option overwrites its earlier value, except --press, which adds
// up.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following word as the option's value and moves `i` onto it, so the loop goes
        // on after it. The word is taken even if it starts with dashes. With no word left it sets
        // the error and gives null, and the branches return at once.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help and version don't stop the walk, so a bad word after them is still reported as
            // an error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return result;
            if (!parseNumber(*v, o.frames, 1, kMaxFrames))
                result.error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not \"" + *v + "\"";
            // Kept apart from the number, because the run treats a count that was asked for
            // differently from the default: it limits a window or a demo that would otherwise go
            // on.
            o.framesGiven = true;
        } else if (arg == "--width" || arg == "--height") {
            const std::string* v = value("a number of pixels");
            if (!v) return result;
            // One branch serves both sizes; the option's name picks the field that is written.
            if (!parseNumber(*v, arg == "--width" ? o.width : o.height, 16, 16384))
                result.error = arg + " needs whole pixels from 16 to 16384, not \"" + *v + "\"";
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return result;
            if (v->empty()) result.error = "--screenshot needs a file name";
            o.screenshot = *v;
        } else if (arg == "--press") {
            const std::string* v = value("KEY@FRAME");
            if (!v) return result;
            // Splits at the first '@': "A@30" becomes key "a" and frame 30. Without an '@' the key
            // stays empty, and the check below stops before it reads a frame.
            const std::size_t at = v->find('@');
            ScriptedPress press;
            if (at != std::string::npos) press.key = v->substr(0, at);
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values, which a plain char can hold.
            for (char& c : press.key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (at == std::string::npos || !scriptedKeyIndex(press.key) ||
                !parseNumber(v->substr(at + 1), press.frame, 1, kMaxFrames))
                result.error = "--press needs KEY@FRAME with a known key and a frame from 1 to " +
                               std::to_string(kMaxFrames) + ", not \"" + *v + "\"";
            o.presses.push_back(press);
        } else if (arg == "--autoplay") {
            const std::string* v = value("a number of seconds");
            if (!v) return result;
            // The upper limit is a day. The run multiplies the seconds by 60 to get frames, and
            // 86400 * 60 = 5184000 fits an int easily.
            if (!parseNumber(*v, o.autoplaySeconds, 1, 86400))
                result.error = "--autoplay needs whole seconds from 1 to 86400, not \"" + *v + "\"";
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--scene") {
            const std::string* v = value("a build index");
            if (!v) return result;
            if (!parseNumber(*v, o.scene, 0, 8)) result.error = "--scene needs a build index from 0 to 8, not \"" + *v + "\"";
        } else if (arg == "--traffic") {
            const std::string* v = value("a number of cars");
            if (!v) return result;
            if (!parseNumber(*v, o.traffic, 0, kMaxTraffic))
                result.error = "--traffic needs a whole number of cars from 0 to " + std::to_string(kMaxTraffic) +
                               ", not \"" + *v + "\"";
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            if (!v) return result;
            // The bounds span the whole unsigned range, so only text that doesn't parse is
            // refused, a minus sign included.
            if (!parseNumber(*v, o.seed, 0ull, ~0ull))
                result.error = "--seed needs a whole number from 0 to " + std::to_string(~0ull) + ", not \"" + *v + "\"";
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return result;
            if (v->empty()) result.error = "--data-dir needs a folder";
            o.dataDir = *v;
        } else {
            result.error = "unknown option \"" + arg + "\"";
        }
        // Checked after each word, so a later one can't replace the first error.
        if (!result.error.empty()) return result;
    }
    // These checks wait for the end of the walk so that the order of the options doesn't matter.
    // The demo check goes by values: --demo with --scene 0 passes, since 0 is the boot scene.
    if (o.headless && !o.screenshot.empty()) result.error = "--screenshot needs a window; drop --headless";
    // The demo starts where a player starts and drives itself.
    if (o.demo && (o.autoplaySeconds > 0 || o.scene != 0))
        result.error = "--demo starts at the boot scene and drives itself; drop --autoplay and --scene";
    return result;
}

}  // namespace skid::app
