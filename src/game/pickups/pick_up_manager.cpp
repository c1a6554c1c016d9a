/*
 * Shows a short pickup message by cloning a template and fitting the clone to a placeholder text.
 * The last clone is remembered, so a repeat of the same message can restart it.
 */
#include "game/pickups/pick_up_manager.h"

#include "game/pickups/add_score.h"
#include "platform/resources.h"

namespace skid {

std::string_view PickUpManager::pickMessage(int id) {
    switch (id) {
        case 0: return "Pick Up Ammo";
        case 1: return "Pick Up Health";
        case 2: return "Pick Up Coin";
        default: return {};
    }
}

void PickUpManager::showPick(int id) {
    const std::string_view message = pickMessage(id);
    if (message.empty() || !textPick) return;
    // A copy already due for destruction cannot be restarted, so it is replaced like a missing
    // one. The remembered view stays valid because the messages are string literals.
    if (shown_ && !shown_->destroyPending() && message == shownMessage_)
        if (auto* floating = shown_->getComponent<addScore>()) {
            floating->Restart();
            return;
        }
    Transform& anchor = textPick->transform();
    GameObject* copy = Resources::instantiate(textPickTemplate, anchor.position(), anchor.rotation());
    if (!copy) return;
    copy->transform().setParent(anchor.parent(), true);
    copy->transform().setLocalScale(anchor.localScale());
    if (Text* text = copy->getComponentInChildren<Text>(true)) {
        text->fontSize = textPick->fontSize;
        text->text = std::string(message);
    }
    copy->setActive(true);
    shown_ = copy;
    shownMessage_ = message;
}

}  // namespace skid
