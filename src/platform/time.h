// Frame time, time scale and application-wide settings, read by game code as statics.
#pragma once

#include <string>

namespace skid {

/// Clocks of the running world. Inside fixedUpdate, deltaTime() is the fixed step.
class Time {
public:
    /// Scaled seconds of this frame (the fixed step during physics steps).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since the world started.
    static double time();
    static double unscaledTime();
    static float timeScale();
    /// Negative values are clamped to 0.
    static void setTimeScale(float scale);
    /// Physics step in scaled seconds, 0.02 by default.
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    /// Number of the current frame (frames begun since the world started).
    static long long frameCount();
};

enum class ThreadPriority { Low, BelowNormal, Normal, High };

/// Process settings the game asks for; the windowed backend honours them.
class Application {
public:
    /// Frames per second the main loop aims at; -1 is the platform default.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static ThreadPriority backgroundLoadingPriority();
    static void setBackgroundLoadingPriority(ThreadPriority priority);
    /// Keep the screen on while the game runs.
    static bool screenNeverSleeps();
    static void setScreenNeverSleeps(bool neverSleep);
    /// Asks the main loop to end after this frame.
    static void quit();
    /// The folder the game keeps its files in (the saved progress's folder); empty when the
    /// progress lives in memory only.
    static std::string persistentDataPath();
    static void setPersistentDataPath(std::string folder);
};

}  // namespace skid
