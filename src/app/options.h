// Command-line options of the skidora executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace skid::app {

/// A key tapped by the command line at a frame, for screenshots of what a press shows.
struct ScriptedPress {
    std::string key;  // "escape", "space", "shift", "return", "tab", "up"... or a letter
    int frame = 0;
};

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    int frames = 600;          // frames to run headless, at 60 per second
    bool framesGiven = false;  // --frames was passed: a window closes after that many too
    int autoplaySeconds = 0;   // > 0: an autopilot drives a free ride (or the level of --scene) this long
    bool demo = false;         // a scripted new player plays the game through its menus
    int scene = 0;             // build index to start from
    unsigned long long seed = 1;
    int traffic = -1;          // >= 0: traffic cars instead of the graphics profile's
    std::string dataDir;       // empty: the default data folder
    int width = 1280;          // window size in pixels
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;    // non-empty: save the last frame here as PNG and exit
    std::vector<ScriptedPress> presses;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();
/// The key a scripted press names, if it is one the game reads.
std::optional<int> scriptedKeyIndex(const std::string& name);

}  // namespace skid::app
