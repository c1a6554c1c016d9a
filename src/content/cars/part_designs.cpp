/*
 * Keeps one shared set of meshes for full-detail discs, far discs and wings, and works out the
 * scale that fits them to a given car. A set is built whole the first time one of its designs is
 * asked for and then kept, so later lookups hand out pointers to the same meshes. Lookups by
 * number go through a bounds check that turns an unknown design into null. The meshes are
 * unit-sized, so they only look right under a holder scaled by the matching scale function.
 */
#include "content/cars/part_designs.h"

#include "content/cars/car_meshes.h"
#include "content/cars/wheel_meshes.h"

namespace skid::content {

namespace {
/// Share of the car's width the wing spans.
constexpr float kSpoilerWidthShare = 0.86f;

// The cached list belongs to the template instantiation, not to the arguments. Each lambda has its
// own type, so each caller gets its own list; two callers passing the same type, such as plain
// function pointers of one signature, would share whichever list was built first.
template <class Make>
const std::vector<std::shared_ptr<Mesh>>& designs(int count, Make make) {
    // Runs on the first call only; after that `count` and `make` are ignored. Capturing by
    // reference is fine because the lambda is called at once, while both still exist.
    static const std::vector<std::shared_ptr<Mesh>> meshes = [&] {
        std::vector<std::shared_ptr<Mesh>> out;
        for (int i = 0; i < count; ++i) out.push_back(std::make_shared<Mesh>(make(i)));
        return out;
    }();
    return meshes;
}

const std::vector<std::shared_ptr<Mesh>>& discs() {
    // The cast needs the design values to run from 0 without gaps up to the count. Radius and
    // width are 1 so that discHolderScale can use a car's sizes directly as factors.
    return designs(kDiscDesignCount, [](int i) { return makeDiscMesh(static_cast<DiscDesign>(i), 1.0f, 1.0f); });
}

const std::vector<std::shared_ptr<Mesh>>& farDiscs() {
    // A separate lambda, and so a separate list from discs(), though the designs and their order
    // are the same.
    return designs(kDiscDesignCount,
                   [](int i) { return makeDiscMesh(static_cast<DiscDesign>(i), 1.0f, 1.0f, WheelDetail::Far); });
}

const std::vector<std::shared_ptr<Mesh>>& spoilers() {
    return designs(kSpoilerDesignCount, [](int i) { return makeSpoilerMesh(static_cast<SpoilerDesign>(i)); });
}

std::shared_ptr<Mesh> at(const std::vector<std::shared_ptr<Mesh>>& list, int index) {
    // The sign is tested before indexing. With the four wings, 3 is the last valid index, and -1
    // or 4 gives null.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

std::shared_ptr<Mesh> discDesignMesh(int design, WheelDetail detail) {
    // Only the chosen list is touched, so asking for far discs does not build the full-detail
    // ones.
    return at(detail == WheelDetail::Far ? farDiscs() : discs(), design);
}
// The vector is copied but its pointers still lead to the shared meshes, so changing a mesh
// through it changes it for every holder.
std::vector<std::shared_ptr<Mesh>> discDesignMeshes() { return discs(); }
// Sizes in metres serve as factors on the unit disc: "Pebble" gives {0.19, 0.30, 0.30}.
Vec3 discHolderScale(const WheelSetup& wheels) { return {wheels.widthM, wheels.radiusM, wheels.radiusM}; }

std::shared_ptr<Mesh> spoilerDesignMesh(int design) { return at(spoilers(), design); }
std::vector<std::shared_ptr<Mesh>> spoilerDesignMeshes() { return spoilers(); }
Vec3 spoilerHolderScale(const BodyShape& shape, const BodySize& size) {
    // The wing mesh is 1 m across, so x is the span itself: a body 2.00 m wide gets 1.72 m. Height
    // and depth are ratios to the stock wing, so a spoilerHeightM of 0.18 gives 1.5, and designs
    // keep their differences from one another.
    return {size.widthM * kSpoilerWidthShare, shape.spoilerHeightM / kSpoilerReferenceHeightM,
            shape.spoilerChordM / kSpoilerReferenceChordM};
}

}  // namespace skid::content
