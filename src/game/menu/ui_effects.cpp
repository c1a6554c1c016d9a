/*
 * Drives the effects by frame time, pointer calls and one awake; the loading picture's turn is
 * kept in Config, so the next IconsChange carries on from it.
 */
#include "game/menu/ui_effects.h"

#include "game/state/config.h"
#include "platform/time.h"

namespace skid {

void UIRotation::update() {
    rot += Time::deltaTime() * speed;
    if (img) img->transform().setLocalEulerAngles({0.0f, 0.0f, rot});
}

void imageFlicker::update() {
    repiat -= Time::deltaTime();
    if (repiat > 0.0f) return;
    // Starts again from the full period, so a very long frame causes one switch, not several.
    repiat = repiatMax;
    if (img) img->setActive(!img->activeSelf());
}

void press::presso() {
    if (im) im->color = pressColor;
}

void press::unpresso() {
    if (im) im->color = unpressColor;
}

void IconsChange::awake() {
    if (img.empty()) return;
    // A count kept from a loading screen with more pictures starts the turn again.
    if (Config::loadingIcon < 0 || Config::loadingIcon >= static_cast<int>(img.size())) Config::loadingIcon = 0;
    const auto shown = static_cast<std::size_t>(Config::loadingIcon);
    for (std::size_t i = 0; i < img.size(); ++i)
        if (img[i]) img[i]->setActive(i == shown);
    // Wraps at the end: three pictures go 0, 1, 2, then 0.
    Config::loadingIcon = shown + 1 < img.size() ? Config::loadingIcon + 1 : 0;
}

}  // namespace skid
