// A screen label that stays under a card of a 3D carousel and fades as the card leaves the
// centre, so only the cards in front read clearly.
#pragma once

#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid {

class CardCaption : public Behaviour {
public:
    Handle<Transform> card;
    Handle<Camera> camera;
    /// The point of the card the caption hangs from, in the card's space.
    Vec3 anchor;
    /// Fully shown up to this distance of the card from the centre (menu units), gone at the second.
    float clearWithin = 0.4f, goneBeyond = 1.2f;

    void lateUpdate() override;
};

/// Shows and hides objects outside a screen together with it (a screen's 3D set and camera).
class ShowAlong : public Behaviour {
public:
    std::vector<Handle<GameObject>> objects;

    void onEnable() override { showAll(true); }
    void onDisable() override { showAll(false); }

private:
    void showAll(bool shown);
};

}  // namespace skid
