// What the car catalogue needs of the paint mode, which comes with the painter.
#pragma once

#include "platform/object.h"

namespace skid {

/// The paint mode of the garage.
class CarPainter : public Behaviour {
public:
    /// Enters paint mode on regular car `car`.
    virtual void GoPaint(int car) = 0;
};

}  // namespace skid
