// A keyframe animation player: named clips of an object's local pose, played one at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// The local pose an animated object has at `seconds` into its clip.
struct AnimationKey {
    float seconds = 0.0f;
    Vec3 localPosition;
    Quat localRotation = Quat::identity();
};

/// Keys in time order; between two keys the pose is interpolated (position straight, rotation
/// along the shorter arc). A clip's length is the time of its last key.
struct AnimationClip {
    std::string name;
    std::vector<AnimationKey> keys;

    float length() const { return keys.empty() ? 0.0f : keys.back().seconds; }
    /// The pose at `seconds`, held at the first and last keys outside the clip.
    AnimationKey sample(float seconds) const;
};

/// Plays its clips on its own object on game time, so slow motion slows them too.
class Animation : public Behaviour {
public:
    std::vector<AnimationClip> clips;

    /// Starts `name` from its beginning and poses the object at its first key; an unknown
    /// name is logged and leaves the player as it was.
    bool play(const std::string& name);
    void stop() { playing_ = false; }
    /// A clip is running; false again in the frame its last key is reached.
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }

    void update() override;

private:
    const AnimationClip* find(const std::string& name) const;
    void pose(const AnimationKey& key);

    std::string current_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace skid
