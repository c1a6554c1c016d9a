// Shows the banner advert while its screen is up.
#pragma once

#include "platform/object.h"

namespace skid {

class BannerShow : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace skid
