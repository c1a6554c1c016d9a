// Keeps the walking figure inside the garage hall.
#pragma once

#include "platform/object.h"

namespace skid {

/// After the figure has moved each frame, holds its object inside a floor rectangle.
class StayInHall : public Behaviour {
public:
    Vec2 minXZ{-10.0f, -10.0f};  ///< world x and z of the near left corner, m
    Vec2 maxXZ{10.0f, 10.0f};    ///< and of the far right corner

    void lateUpdate() override;
};

}  // namespace skid
