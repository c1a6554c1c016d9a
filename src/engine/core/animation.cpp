/*
 * Moves an object through a clip's keys: play looks the clip up by name and sets its pose at time
 * 0, and update adds the frame's time, sets the sampled pose and stops at the end. The clip is
 * looked up again on each update, so removing it in mid-play just ends the playing.
 */
#include "platform/animation.h"

#include <algorithm>

#include "platform/debug.h"
#include "platform/time.h"

namespace skid {

AnimationKey AnimationClip::sample(float seconds) const {
    if (keys.empty()) return {};
    if (seconds <= keys.front().seconds) return keys.front();
    if (seconds >= keys.back().seconds) return keys.back();
    // The checks above ensure a key on both sides, given keys sorted by time. With keys at 0, 1
    // and 3 s, 1.5 s falls between 1 and 3 and t is 0.25.
    const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                       [](float s, const AnimationKey& key) { return s < key.seconds; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.seconds - a.seconds;
    const float t = span > 0.0f ? (seconds - a.seconds) / span : 1.0f;
    return {seconds, Vec3::lerp(a.localPosition, b.localPosition, t), Quat::slerp(a.localRotation, b.localRotation, t)};
}

const AnimationClip* Animation::find(const std::string& name) const {
    for (const AnimationClip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void Animation::pose(const AnimationKey& key) {
    transform().setLocalPosition(key.localPosition);
    transform().setLocalRotation(key.localRotation);
}

bool Animation::play(const std::string& name) {
    const AnimationClip* clip = find(name);
    if (!clip) {
        Debug::logWarning("animation: no clip \"" + name + "\" on " + gameObject().name());
        return false;
    }
    current_ = name;
    elapsed_ = 0.0f;
    playing_ = true;
    pose(clip->sample(0.0f));
    return true;
}

void Animation::update() {
    if (!playing_) return;
    const AnimationClip* clip = find(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    elapsed_ += Time::deltaTime();
    // Posed before the end is tested, so a frame that oversteps the last key still leaves the
    // object in its pose.
    pose(clip->sample(elapsed_));
    if (elapsed_ >= clip->length()) playing_ = false;
}

}  // namespace skid
