/*
 * Turns the positions of the audio sources into voices for the mixer by comparing each source with
 * the track kept from the last frame. collect walks the world's objects; follow takes one source,
 * adds the stretches it moved through to the voices and returns its track for the next frame. The
 * stretches join up because each starts where the last one ended.
 */
#include "engine/audio/voice_tracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"

namespace skid {

namespace {

// A stretch begun this frame starts where the clip was when the frame began, never before 0.
double startOfNew(float nowSeconds, double movedSeconds) { return std::max(0.0, nowSeconds - movedSeconds); }

}  // namespace

std::vector<MixVoice> VoiceTracker::collect(World& world) {
    const double frameSeconds = world.clock().unscaledDeltaTime;
    const float master = std::clamp(world.audioVolume, 0.0f, 1.0f);
    std::vector<MixVoice> voices;
    std::unordered_map<std::uint64_t, Track> next;
    for (GameObject* object : world.objects()) {
        for (AudioSource* source : object->getComponents<AudioSource>()) {
            // A skipped source gets no track in the new map, so once switched on again it counts
            // as new.
            if (!source->isActiveAndEnabled()) continue;
            // The world's advance holds sources through a listener pause; so does the mix.
            const bool held = world.audioPaused && !source->ignoreListenerPause;
            // Clip seconds covered in this frame: 0.02 s at pitch -1.5 gives 0.03, as
            // AudioSource::advance also uses the size of the pitch.
            const double moved = held ? 0.0 : frameSeconds * std::fabs(source->pitch);
            const auto found = tracks_.find(source->instanceId());
            const Track before = found != tracks_.end() ? std::move(found->second) : Track{};
            next.emplace(source->instanceId(), follow(*source, before, moved, master, voices));
        }
    }
    tracks_ = std::move(next);
    return voices;
}

VoiceTracker::Track VoiceTracker::follow(const AudioSource& source, const Track& before, double moved, float master,
                                         std::vector<MixVoice>& voices) const {
    const float gain = std::clamp(source.volume, 0.0f, 1.0f) * master;
    const auto emit = [&](const std::shared_ptr<const AudioClip>& clip, double from, double to, bool loop, float scale) {
        if (!source.mute && to > from) voices.push_back({clip, from, to, loop, gain * std::max(0.0f, scale)});
    };

    Track now;
    // Calling play again on the same clip raises the play count, so the old position is not
    // carried over to the restarted sound.
    const bool same = before.sounding && before.main.id == source.playCount() && before.main.clip == source.clip;
    if (source.isPlaying() && source.clip) {
        source.clip->prepare();
        const double length = source.clip->lengthSeconds;
        const double from = same ? before.main.lastSeconds : startOfNew(source.time(), moved);
        double to = source.time();
        // A loop that wrapped has a time below its last one: from 1.9 s to 0.1 s of a 2 s clip
        // becomes 1.9 to 2.1, which the mixer folds back.
        if (source.loop && length > 0.0)
            while (to < from) to += length;
        emit(source.clip, from, to, source.loop, 1.0f);
        now.sounding = true;
        now.main = {source.playCount(), source.clip, source.time(), 1.0f};
    } else if (source.isPaused() && same) {
        now.sounding = true;
        // Keeps the old position and gives no voice, so that unpausing goes on from there.
        now.main = before.main;
    } else if (same && !source.loop && before.main.lastSeconds + moved >= before.main.clip->lengthSeconds) {
        // Ended in this frame: its last stretch still sounds, up to the clip's end.
        emit(before.main.clip, before.main.lastSeconds, before.main.lastSeconds + moved, false, 1.0f);
    }

    for (const AudioSource::OneShot& shot : source.oneShots()) {
        if (shot.clip) shot.clip->prepare();
        const auto last = std::find_if(before.oneShots.begin(), before.oneShots.end(),
                                       [&](const Sound& s) { return s.id == shot.id; });
        const double from = last != before.oneShots.end() ? last->lastSeconds : startOfNew(shot.time, moved);
        emit(shot.clip, from, shot.time, false, shot.volumeScale);
        now.oneShots.push_back({shot.id, shot.clip, shot.time, shot.volumeScale});
    }
    // AudioSource::advance erases a finished one-shot, so its last stretch has to come from the
    // old track; the mixer cuts it at the clip's end.
    for (const Sound& last : before.oneShots) {
        const bool gone = std::none_of(source.oneShots().begin(), source.oneShots().end(),
                                       [&](const AudioSource::OneShot& s) { return s.id == last.id; });
        // Vanished by reaching its end: the rest of it still sounds in this frame.
        if (gone && last.lastSeconds + moved >= last.clip->lengthSeconds)
            emit(last.clip, last.lastSeconds, last.lastSeconds + moved, false, last.scale);
    }
    return now;
}

}  // namespace skid
