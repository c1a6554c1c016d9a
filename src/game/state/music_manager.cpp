/*
 * Runs a radio that is switched by two buttons, one per view, both calling the same toggle. While
 * it is on, the per-frame check starts the next track whenever the source falls silent, which also
 * makes the playlist loop. Only the current view's button is repainted, so a view change first
 * copies the picture across.
 */
#include "game/state/music_manager.h"

#include "platform/random.h"

namespace skid {

namespace {

// The result is null when there is no button or no picture, and callers check for that.
UiImage* pictureOf(Button* button) {
    if (!button) return nullptr;
    if (button->targetGraphic) return button->targetGraphic.get();
    return button->getComponent<UiImage>();
}

void copyPicture(Button* from, Button* to) {
    UiImage* source = pictureOf(from);
    UiImage* target = pictureOf(to);
    if (source && target) target->sprite = source->sprite;
}

void setShown(Button* button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

}  // namespace

void musicManager::awake() {
    if (!source) source = getComponent<AudioSource>();
}

void musicManager::start() {
    // The buttons may outlive the radio; a click after that must not reach it.
    Handle<musicManager> self(this);
    for (Button* button : {footButton.get(), carButton.get()})
        if (button) button->addListener([self] {
            if (self) self->toggle();
        });
    // The radio starts out off, so this first toggle switches it on, sets the picture and draws
    // the first track.
    toggle();
}

void musicManager::update() {
    if (on_ && source && !source->isPlaying()) playNextTrack();
}

void musicManager::onTriggerEnter(Collider& other) {
    if (other.compareTag(kRadioAreaTag)) setShown(currentButton(), true);
}

void musicManager::onTriggerExit(Collider& other) {
    if (other.compareTag(kRadioAreaTag)) setShown(currentButton(), false);
}

void musicManager::toggle() {
    // Flipped before anything else, so once switched off, the per-frame check does not restart the
    // source.
    on_ = !on_;
    if (on_) {
        showPicture(onSprite);
        playNextTrack();
    } else {
        showPicture(offSprite);
        if (source) source->stop();
    }
}

void musicManager::enterCar() {
    // Copied before the view flips, because the car button may still show the state from before
    // the last toggle on foot.
    copyPicture(footButton.get(), carButton.get());
    inCar_ = true;
}

void musicManager::exitCar() {
    copyPicture(carButton.get(), footButton.get());
    inCar_ = false;
}

void musicManager::playNextTrack() {
    // An empty playlist must stop here, as the modulo below would divide by zero.
    if (!source || clips.empty()) return;
    const int count = static_cast<int>(clips.size());
    // With 3 clips, track 2 is followed by (2 + 1) % 3 = 0.
    track_ = track_ < 0 ? Random::range(0, count) : (track_ + 1) % count;
    source->clip = clips[static_cast<std::size_t>(track_)];
    source->play();
}

void musicManager::showPicture(const std::shared_ptr<Sprite>& sprite) {
    if (UiImage* picture = pictureOf(currentButton())) picture->sprite = sprite;
}

Button* musicManager::currentButton() const { return inCar_ ? carButton.get() : footButton.get(); }

}  // namespace skid
