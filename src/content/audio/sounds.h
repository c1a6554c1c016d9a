// The game's synthesized sound effects, registered as AudioClip assets by these names.
#pragma once

namespace skid::content {

/// Loops: each joins its end to its start without a seam.
inline constexpr const char* kEngineLoopClip = "engine_loop";  ///< the vehicle package raises its pitch with the revs
inline constexpr const char* kSkidClip = "skid";
inline constexpr const char* kNitroClip = "nitro";
/// One-shots: each starts and ends on silence.
inline constexpr const char* kCrashClip = "crash";
inline constexpr const char* kHornClip = "horn";
inline constexpr const char* kWhooshClip = "whoosh";
inline constexpr const char* kCoinClip = "coin";
inline constexpr const char* kLevelUpClip = "level_up";
inline constexpr const char* kButtonClickClip = "button_click";

/// Registers every clip above with the running world.
void registerSoundEffects();

}  // namespace skid::content
