// What the car catalogue and the menu need of the garage's other screens, so each can be built
// on its own: the wheel and spoiler selectors' designs and the paint mode's entry.
#pragma once

#include <memory>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

struct Mesh;

/// The wheel selector as the car window and the free-ride start see it.
class WheelDesigns : public Behaviour {
public:
    /// The mesh of disc design `design`; null when there is no such design.
    virtual std::shared_ptr<Mesh> discMesh(int design) const = 0;
    /// The disc colour fitted to regular car `car`.
    virtual Color discColor(int car) const = 0;
};

/// The spoiler selector as the free-ride start sees it.
class SpoilerDesigns : public Behaviour {
public:
    /// The mesh of spoiler design `design`; null when there is no such design.
    virtual std::shared_ptr<Mesh> spoilerMesh(int design) const = 0;
};

/// The paint mode of the garage.
class CarPainter : public Behaviour {
public:
    /// Enters paint mode on regular car `car`.
    virtual void GoPaint(int car) = 0;
};

}  // namespace skid
