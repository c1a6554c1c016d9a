// The music tracks "ost1" to "ost3": three short loops, each its own tempo, key and groove.
#include <memory>
#include <string>
#include <vector>

#include "content/audio/music_tracks.h"
#include "content/audio/synth.h"
#include "content/content.h"
#include "platform/resources.h"

namespace skid::content {

namespace {

// Driving: four on the floor in A minor, Am F C G.
TrackStyle drive() {
    TrackStyle s;
    s.seed = 101;
    s.bpm = 124.0f;
    s.rootMidi = 57;
    s.minor = true;
    s.progression = {0, 5, 2, 6};
    s.arrangement = "IMLBML";
    s.kick = 0x1111;
    s.snare = 0x1010;
    s.hat = 0x4444 | 0x1111;
    s.bass = 0x5555;
    return s;
}

// Cruising: a laid-back swung groove in D major, D Bm G A.
TrackStyle cruise() {
    TrackStyle s;
    s.seed = 202;
    s.bpm = 96.0f;
    s.rootMidi = 50;
    s.minor = false;
    s.progression = {0, 5, 3, 4};
    s.arrangement = "IMLL";
    s.kick = 0x0101 | 0x0020;
    s.snare = 0x1010;
    s.hat = 0x5555;
    s.bass = 0x0101 | 0x0404 | 0x0020;
    s.swing = 0.3f;
    return s;
}

// Chasing: fast broken beats and off-beat stabs in E minor, Em Am D C.
TrackStyle chase() {
    TrackStyle s;
    s.seed = 303;
    s.bpm = 150.0f;
    s.rootMidi = 52;
    s.minor = true;
    s.progression = {0, 3, 6, 5};
    s.arrangement = "IMMLBMLL";
    s.stabs = true;
    s.kick = 0x0001 | 0x0100 | 0x0400 | 0x0008;
    s.snare = 0x1010 | 0x8000;
    s.hat = 0xFFFF;
    s.bass = 0xFFFF;
    s.bassOctaves = true;
    return s;
}

}  // namespace

void registerMusic() {
    // Composed when first heard, once per process: every world (each test builds its own)
    // shares the same clips.
    static const std::vector<std::shared_ptr<AudioClip>> tracks = [] {
        const TrackStyle styles[] = {drive(), cruise(), chase()};
        std::vector<std::shared_ptr<AudioClip>> made;
        for (int i = 0; i < 3; ++i) {
            const std::string name = "ost" + std::to_string(i + 1);
            made.push_back(synth::makeLaterClip(name, trackSampleCount(styles[i]),
                                                [style = styles[i]] { return composeTrack(style); }));
        }
        return made;
    }();
    for (const auto& track : tracks) Resources::registerAsset<AudioClip>(track->name, track);
}

}  // namespace skid::content
