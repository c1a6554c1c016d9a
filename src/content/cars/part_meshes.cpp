// The rear wing, the lamps and the buggy's roll cage.
#include "content/cars/car_meshes.h"
#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
struct LampLook {
    Color head = Color::fromBytes(255, 247, 220);
    Color tail = Color::fromBytes(215, 16, 16);
    /// Share of the belt-line half width where the lamp centres sit.
    float spread = 0.6f;
    /// Share of the car's half width one lamp takes.
    float halfWidth = 0.12f;
    float halfHeightM = 0.035f;
    float halfDepthM = 0.03f;
};

struct WingLook {
    float thicknessM = 0.04f;
    float standSpread = 0.35f;  // of the wing's width, each side
    float standThicknessM = 0.025f;
    float endPlateHeightM = 0.1f;
};

/// One wing design: its plane's height and depth as shares of the reference ones, how tall its
/// end plates are, whether a second, lower plane sits ahead of it and a lip stands on its
/// trailing edge.
struct WingDesign {
    float height;
    float chord;
    float endPlates;
    bool stands;
    bool secondDeck;
    bool gurney;
};

WingDesign wingDesign(SpoilerDesign design) {
    switch (design) {
        case SpoilerDesign::Ducktail: return {0.25f, 0.8f, 0.0f, false, false, true};
        case SpoilerDesign::GtWing: return {1.8f, 1.3f, 2.0f, true, false, true};
        case SpoilerDesign::TwinDeck: return {1.2f, 0.9f, 1.4f, true, true, true};
        case SpoilerDesign::Wing: break;
    }
    return {1.0f, 1.0f, 1.0f, true, false, false};
}
struct CageLook {
    float barM = 0.05f;
    /// Hoops' distance from the middle, as shares of the length and of half the width.
    float frontHoopZ = 0.12f;
    float rearHoopZ = -0.22f;
    float tailBraceZ = -0.45f;
    float postX = 0.76f;
    /// Height of the tub rim the cage stands on, as a share of the body height.
    float footHeight = 0.45f;
};
}  // namespace

Mesh makeSpoilerMesh(SpoilerDesign design) {
    const WingLook look;
    const WingDesign d = wingDesign(design);
    MeshBuilder b;
    const float halfW = 0.5f, heightM = kSpoilerReferenceHeightM * d.height;
    const float chordM = kSpoilerReferenceChordM * d.chord, wingY = heightM + look.thicknessM * 0.5f;
    const float halfChord = chordM * 0.5f, plateHalf = look.endPlateHeightM * 0.5f * d.endPlates;
    b.box({0, wingY, 0}, {halfW, 0, 0}, {0, look.thicknessM * 0.5f, 0}, {0, 0, halfChord}, Color::white());
    if (d.secondDeck)
        b.box({0, wingY * 0.55f, halfChord * 0.9f}, {halfW * 0.9f, 0, 0}, {0, look.thicknessM * 0.4f, 0},
              {0, 0, halfChord * 0.7f}, Color::white());
    if (d.gurney)
        b.box({0, wingY + look.thicknessM, -halfChord}, {halfW, 0, 0}, {0, look.thicknessM * 0.6f, 0}, {0, 0, 0.01f},
              Color::white());
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * halfW * look.standSpread * 2.0f;
        if (d.stands) b.bar({x, 0, 0}, {x, heightM, 0}, look.standThicknessM, Color::white());
        if (plateHalf > 0.0f)
            b.box({side * halfW, wingY, 0}, {0.01f, 0, 0}, {0, plateHalf, 0}, {0, 0, halfChord}, Color::white());
    }
    return b.build("spoiler");
}

Mesh makeLightsMesh(const BodyShape& shape, const BodySize& size) {
    const LampLook look;
    MeshBuilder b;
    const float h = size.heightM - size.groundClearanceM, halfWidth = size.widthM * 0.5f;
    for (const bool nose : {false, true}) {
        const BodyStation& s = nose ? shape.stations.back() : shape.stations.front();
        const float y = size.groundClearanceM + (s.bottom + (s.belt - s.bottom) * 0.75f) * h;
        const float z = s.z * size.lengthM;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * s.halfWidthBelt * halfWidth * look.spread;
            b.box({x, y, z}, {look.halfWidth * halfWidth, 0, 0}, {0, look.halfHeightM, 0}, {0, 0, look.halfDepthM},
                  nose ? look.head : look.tail);
        }
    }
    return b.build("lights");
}

Mesh makeRollCageMesh(const BodySize& size) {
    const CageLook look;
    MeshBuilder b;
    const Color steel = Color::fromBytes(60, 60, 64);
    const float foot = size.groundClearanceM + look.footHeight * (size.heightM - size.groundClearanceM);
    const float roof = size.heightM - look.barM * 0.5f, x = look.postX * size.widthM * 0.5f;
    const float hoops[2] = {look.frontHoopZ * size.lengthM, look.rearHoopZ * size.lengthM};
    for (float z : hoops) {
        b.bar({-x, foot, z}, {-x, roof, z}, look.barM, steel);
        b.bar({x, foot, z}, {x, roof, z}, look.barM, steel);
        b.bar({-x, roof, z}, {x, roof, z}, look.barM, steel);
    }
    for (float side : {-x, x}) {
        b.bar({side, roof, hoops[1]}, {side, roof, hoops[0]}, look.barM, steel);
        b.bar({side, roof, hoops[1]}, {side, foot, look.tailBraceZ * size.lengthM}, look.barM, steel);
    }
    return b.build("roll cage");
}

}  // namespace skid::content
