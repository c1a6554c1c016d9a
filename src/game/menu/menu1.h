// A swipe menu of plain cards: the level list's layout, sliding and records, without levels,
// locks or buttons; the card nearest the centre is the highlighted one.
#pragma once

#include "game/menu/swipe_menu.h"

namespace skid {

class Menu1 : public SwipeMenu {
public:
    /// The first card list created, kept while it lives.
    static Menu1* instance();

    void awake() override;
    void update() override;
    void onDestroy() override;

protected:
    SwipeMenu* driven() override { return instance(); }

private:
    void tintByClosest();
};

}  // namespace skid
