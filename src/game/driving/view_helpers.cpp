/*
 * Small scene behaviours that copy or hide labels, fade a panel and hide terrain, each doing
 * nothing while a reference it needs is unset.
 */
#include "game/driving/view_helpers.h"

namespace skid {

void CopyText::update() {
    if (Copy && cur) cur->text = Copy->text;
}

void checkTextEmpty::update() {
    if (target && thistext) thistext->setEnabled(!target->text.empty());
}

void onOffPresso::start() {
    if (!button) return;
    // The listener holds a checked handle, because the button may outlive this behaviour.
    Handle<onOffPresso> self(this);
    button->addListener([self] {
        if (self) self->toggle();
    });
}

void onOffPresso::toggle() {
    if (!group) return;
    // Any alpha below 1 counts as faded: 0.3 goes to 1, then back to alphao.
    group->alpha = group->alpha < 1.0f ? 1.0f : alphao;
}

void FixTerrain::onTriggerEnter(Collider& other) {
    if (terrain && other.compareTag("Player")) terrain->setActive(false);
}

void FixTerrain::onTriggerExit(Collider& other) {
    if (terrain && other.compareTag("Player")) terrain->setActive(true);
}

}  // namespace skid
