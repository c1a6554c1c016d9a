/*
 * Switches the covered group's interactable flag off while the notice is enabled and on again
 * afterwards.
 */
#include "game/menu/notice_hold.h"

#include "platform/ui.h"

namespace skid {

void NoticeHold::hold(bool held) {
    if (behind) behind->interactable = !held;
}

}  // namespace skid
