// The exit screen: the back key brings it up over the main menu and takes it down again.
#pragma once

#include <string>

#include "platform/object.h"

namespace skid {

class PromoBanners;

class PreCloseScreen : public Behaviour {
public:
    std::string rateUrl;
    Handle<GameObject> PreClose;  // the exit confirmation panel
    Handle<GameObject> menu;      // the panel it replaces; the back key is heard only while it is up
    /// While this is up, closing with the back key leaves `isPreclose` set.
    Handle<GameObject> menObj;
    bool psCheck = false;  // leave the time scale alone on the way back
    Handle<PromoBanners> promoBanners;
    /// The menu has been up since the frame before, so a back key that brought it up (closing
    /// the screen over it) does not also open this one.
    bool menuWasUp = false;

    static constexpr int kPromoFeed = 0, kMenuSlot = 1, kExitSlot = 2;
    static inline bool isPreclose = false;  // the exit screen is up
    static inline bool isWaitAd = false;    // the back key is ignored

    void start() override;
    void update() override;
    /// What the back key does over the menu; also the menu's EXIT button.
    void open();
    void Resume();
    void Quito();
    void rateClick();

private:
    void refresh(int slot);
    void closeByBackKey();
};

}  // namespace skid
