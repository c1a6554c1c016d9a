/*
 * Starts the next numbered clip whenever none is playing, and swaps the preview for the game when
 * the clips run out.
 */
#include "game/menu/preview_manager.h"

#include <string>

#include "game/stunts/time_preview.h"

namespace skid {

void PreviewManager::update() {
    if (anim && anim->isPlaying()) return;
    // Checked before counting up: with `countAnims` 3, clips 1, 2 and 3 start in turn, and the
    // swap waits until clip 3 has stopped.
    if (curAnim >= countAnims) {
        if (Game) Game->setActive(true);
        if (preview) preview->setActive(false);
        return;
    }
    ++curAnim;
    if (anim) anim->play("Preview " + std::to_string(curAnim));
}

void GamePreview::start() {
    if (!cam) return;
    if (auto* pulse = cam->getComponent<TimePREVIEW>()) pulse->setEnabled(true);
}

}  // namespace skid
