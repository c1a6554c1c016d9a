// The menu music tracks "ost1" to "ost3".
#include <memory>
#include <string>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/resources.h"

namespace skid::content {

void registerMusic() {
    // Track lengths in seconds; the samples are made by the audio backend when a window is open.
    const float lengths[] = {96.0f, 112.0f, 104.0f};
    for (int i = 0; i < 3; ++i) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "ost" + std::to_string(i + 1);
        clip->lengthSeconds = lengths[i];
        Resources::registerAsset<AudioClip>(clip->name, clip);
    }
}

}  // namespace skid::content
