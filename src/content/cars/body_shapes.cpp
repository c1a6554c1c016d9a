// The side profiles of the body styles. Columns: z, bottom, belt, top, then half widths at the
// bottom, belt and top, then which faces up to the next station are glass.
#include "content/cars/body_shape.h"

namespace skid::content {

namespace {
constexpr Glazing kNone = Glazing::None;
constexpr Glazing kSides = Glazing::Sides;
// A sloping windscreen or rear window is the loft's top face, so glazing it needs the top as well
// as the sides; kSides leaves a painted roof between glass flanks.
constexpr Glazing kScreen = Glazing::SidesAndTop;

BodyShape hatchback() {
    // Rows must keep z rising, because sectionAt divides by the gap between neighbours. Heights
    // run from 0 at the ground clearance to 1 at the full height. The last row only closes the
    // loft, so its glass value is not read.
    return {{{-0.50f, 0.08f, 0.48f, 0.52f, 0.90f, 0.95f, 0.88f, kNone},
             {-0.46f, 0.00f, 0.52f, 0.60f, 0.95f, 1.00f, 0.90f, kScreen},  // tailgate glass
             {-0.38f, 0.00f, 0.55f, 1.00f, 0.96f, 1.00f, 0.74f, kSides},
             {0.02f, 0.00f, 0.55f, 1.00f, 0.96f, 1.00f, 0.74f, kScreen},
             {0.18f, 0.00f, 0.55f, 0.62f, 0.96f, 1.00f, 0.92f, kNone},
             {0.42f, 0.02f, 0.50f, 0.56f, 0.94f, 0.98f, 0.90f, kNone},
             {0.50f, 0.12f, 0.42f, 0.46f, 0.86f, 0.90f, 0.82f, kNone}},
            -0.40f, 0.04f, 0.20f, true};  // a lip over the tailgate
}

// The nearly level stretch from -0.44 to -0.30 is the painted boot lid; the rear window then
// climbs from 0.64 to the full height at -0.16.
BodyShape sedan() {
    return {{{-0.50f, 0.12f, 0.50f, 0.54f, 0.90f, 0.94f, 0.88f, kNone},
             {-0.44f, 0.00f, 0.56f, 0.62f, 0.96f, 1.00f, 0.92f, kNone},
             {-0.30f, 0.00f, 0.57f, 0.64f, 0.96f, 1.00f, 0.90f, kScreen},
             {-0.16f, 0.00f, 0.58f, 1.00f, 0.96f, 1.00f, 0.72f, kSides},
             {0.06f, 0.00f, 0.58f, 1.00f, 0.96f, 1.00f, 0.72f, kScreen},
             {0.22f, 0.00f, 0.57f, 0.64f, 0.96f, 1.00f, 0.92f, kNone},
             {0.44f, 0.02f, 0.52f, 0.57f, 0.94f, 0.98f, 0.90f, kNone},
             {0.50f, 0.14f, 0.44f, 0.48f, 0.86f, 0.90f, 0.82f, kNone}},
            -0.44f, 0.12f, 0.24f, true};
}

// The wing at -0.46 lies two thirds of the way from the first station to the second, so it stands
// on a top of about 0.61 of the body height.
BodyShape coupe() {
    return {{{-0.50f, 0.14f, 0.52f, 0.56f, 0.88f, 0.92f, 0.86f, kNone},
             {-0.44f, 0.00f, 0.58f, 0.64f, 0.96f, 1.00f, 0.90f, kScreen},  // long fastback glass
             {-0.12f, 0.00f, 0.60f, 1.00f, 0.96f, 1.00f, 0.70f, kSides},
             {0.02f, 0.00f, 0.60f, 1.00f, 0.96f, 1.00f, 0.70f, kScreen},
             {0.20f, 0.00f, 0.58f, 0.64f, 0.96f, 1.00f, 0.92f, kNone},
             {0.46f, 0.04f, 0.46f, 0.52f, 0.92f, 0.96f, 0.88f, kNone},
             {0.50f, 0.14f, 0.38f, 0.42f, 0.84f, 0.88f, 0.80f, kNone}},
            -0.46f, 0.16f, 0.26f, true};
}

// The belt at 0.62 leaves 0.38 of the body height for the side windows, against 0.42 on the sedan.
BodyShape muscle() {
    return {{{-0.50f, 0.10f, 0.58f, 0.62f, 0.94f, 0.98f, 0.92f, kNone},
             {-0.40f, 0.00f, 0.60f, 0.66f, 0.97f, 1.00f, 0.94f, kScreen},
             {-0.26f, 0.00f, 0.62f, 1.00f, 0.97f, 1.00f, 0.76f, kSides},
             {-0.04f, 0.00f, 0.62f, 1.00f, 0.97f, 1.00f, 0.76f, kScreen},
             {0.10f, 0.00f, 0.62f, 0.68f, 0.97f, 1.00f, 0.94f, kNone},  // long flat hood
             {0.46f, 0.02f, 0.60f, 0.66f, 0.96f, 1.00f, 0.94f, kNone},
             {0.50f, 0.10f, 0.54f, 0.58f, 0.94f, 0.98f, 0.92f, kNone}},
            -0.46f, 0.08f, 0.22f, true};  // a short ducktail
}

// The rise from -0.40 to the roof at -0.18 is painted, so there is no rear window. The nose is a
// single straight stretch: halfway, at 0.35, the top is 0.44.
BodyShape supercar() {
    return {{{-0.50f, 0.16f, 0.60f, 0.64f, 0.92f, 0.96f, 0.90f, kNone},
             {-0.40f, 0.00f, 0.62f, 0.68f, 0.98f, 1.00f, 0.92f, kNone},  // engine cover
             {-0.18f, 0.00f, 0.62f, 1.00f, 0.98f, 1.00f, 0.66f, kSides},
             {-0.02f, 0.00f, 0.60f, 1.00f, 0.98f, 1.00f, 0.66f, kScreen},
             {0.20f, 0.00f, 0.52f, 0.58f, 0.98f, 1.00f, 0.90f, kNone},
             {0.50f, 0.06f, 0.26f, 0.30f, 0.86f, 0.90f, 0.82f, kNone}},  // wedge nose
            -0.44f, 0.30f, 0.34f, true};
}

// The cab's back wall takes 0.02 of the length to rise from 0.54 to 1.00, as two stations at one z
// would leave no gap to interpolate over. The zeros fill the wing's position, height and depth.
BodyShape monsterTruck() {
    return {{{-0.50f, 0.00f, 0.50f, 0.54f, 0.96f, 1.00f, 0.96f, kNone},  // open bed, flat deck
             {-0.08f, 0.00f, 0.50f, 0.54f, 0.96f, 1.00f, 0.96f, kNone},
             {-0.06f, 0.00f, 0.52f, 1.00f, 0.96f, 1.00f, 0.86f, kSides},  // cab back wall
             {0.14f, 0.00f, 0.52f, 1.00f, 0.96f, 1.00f, 0.86f, kScreen},
             {0.24f, 0.00f, 0.52f, 0.60f, 0.96f, 1.00f, 0.94f, kNone},
             {0.48f, 0.02f, 0.50f, 0.56f, 0.96f, 1.00f, 0.94f, kNone},
             {0.50f, 0.10f, 0.46f, 0.50f, 0.94f, 0.98f, 0.92f, kNone}},
            0.0f, 0.0f, 0.0f, true};
}

// The tub's own top peaks at 0.55, and the builder adds the cage as a separate mesh. With the last
// value false, sections() adds no arch cuts and the underside follows these rows alone.
BodyShape buggy() {
    // A tub with side pods; the roll cage above it reaches the full height.
    return {{{-0.50f, 0.10f, 0.35f, 0.45f, 0.70f, 0.80f, 0.60f, kNone},  // engine
             {-0.30f, 0.00f, 0.40f, 0.55f, 0.85f, 0.95f, 0.75f, kNone},
             {-0.10f, 0.00f, 0.40f, 0.48f, 0.90f, 1.00f, 0.85f, kNone},  // cockpit
             {0.20f, 0.00f, 0.38f, 0.44f, 0.90f, 1.00f, 0.85f, kNone},
             {0.50f, 0.20f, 0.30f, 0.34f, 0.60f, 0.70f, 0.55f, kNone}},
            0.0f, 0.0f, 0.0f, false};
}

// Only one station reaches full height, so the seat back is a ridge that slopes away on both sides
// rather than a flat roof. The widths pinch in behind the bumpers to leave room beside the wheels.
BodyShape kart() {
    return {{{-0.50f, 0.00f, 0.35f, 0.45f, 0.90f, 1.00f, 0.85f, kNone},  // rear bumper
             {-0.34f, 0.00f, 0.40f, 1.00f, 0.60f, 0.70f, 0.45f, kNone},  // seat back
             {-0.16f, 0.00f, 0.40f, 0.55f, 0.70f, 0.80f, 0.60f, kNone},
             {0.30f, 0.00f, 0.35f, 0.45f, 0.70f, 0.80f, 0.60f, kNone},
             {0.50f, 0.05f, 0.25f, 0.32f, 0.90f, 1.00f, 0.85f, kNone}},  // front bumper
            0.0f, 0.0f, 0.0f, false};
}
}  // namespace

// Builds a fresh shape on each call, in fractions of the car's size, so cars of one style share
// proportions and differ through their BodySize.
BodyShape bodyShape(BodyStyle style) {
    switch (style) {
        case BodyStyle::Hatchback: return hatchback();
        case BodyStyle::Sedan: return sedan();
        case BodyStyle::Coupe: return coupe();
        case BodyStyle::Muscle: return muscle();
        case BodyStyle::Supercar: return supercar();
        case BodyStyle::MonsterTruck: return monsterTruck();
        case BodyStyle::Buggy: return buggy();
        case BodyStyle::Kart: return kart();
    }
    // Reached only by a value outside the cases above, such as a cast integer; it then gets a
    // usable loft instead of running off the end of the function.
    return sedan();
}

}  // namespace skid::content
