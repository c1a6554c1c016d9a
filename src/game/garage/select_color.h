// The body colour a repaint would use: the body colour picker colours `cubion`, and this keeps
// its colour in a static the painter reads; `repaintColor` shows it on a swatch.
#pragma once

#include "platform/render.h"
#include "platform/ui.h"

namespace skid {

class SelectColor : public Behaviour {
public:
    /// The renderer the body colour picker colours.
    Handle<MeshRenderer> cubion;

    static inline Handle<MeshRenderer> cubio;  // `cubion` of the scene's selector
    static inline Color col{1, 1, 1, 1};       // the current body colour

    void awake() override { cubio = cubion; }
    void update() override;
};

/// A swatch that always shows the body colour a repaint would use.
class repaintColor : public Behaviour {
public:
    Handle<UiImage> img;

    void update() override {
        if (img) img->color = SelectColor::col;
    }
};

}  // namespace skid
