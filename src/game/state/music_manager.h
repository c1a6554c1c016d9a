// The radio of the map run: a button toggles a playlist, on foot and in the car.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace skid {

class musicManager : public Behaviour {
public:
    /// The playlist, played in order from a random first track.
    std::vector<std::shared_ptr<AudioClip>> clips;
    /// Radio source; an AudioSource on this object when unset.
    Handle<AudioSource> source;
    std::shared_ptr<Sprite> onSprite;
    std::shared_ptr<Sprite> offSprite;
    /// Radio buttons of the two views; their picture is the targetGraphic, else a UiImage
    /// on the button's object.
    Handle<Button> footButton;
    Handle<Button> carButton;

    /// Trigger tag of the areas where the radio button is offered.
    static constexpr const char* kRadioAreaTag = "checkMusic";

    void awake() override;
    /// Wires the buttons and switches the radio on.
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// On: next track (a random one the first time) with the "on" picture. Off: silence and
    /// the "off" picture. Only the current view's button changes.
    void toggle();
    bool isOn() const { return on_; }
    /// Switches to the car view, which takes over the on-foot picture.
    void enterCar();
    /// Back to the on-foot view, which takes over the car picture.
    void exitCar();

private:
    void playNextTrack();
    void showPicture(const std::shared_ptr<Sprite>& sprite);
    Button* currentButton() const;

    bool on_ = false;
    bool inCar_ = false;
    int track_ = -1;  // index into clips; -1 until the first track is drawn
};

}  // namespace skid
