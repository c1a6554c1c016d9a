// The shape of a level's course: a smooth centre line through a designer's control points, the
// land around it (levelled under the road, blending into the map's own hills beyond), and the
// meshes of the land and the road.
#pragma once

#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid::content {

/// The course as a designer lays it: control points with their heights, the road's width.
struct CourseShape {
    std::vector<Vec3> control;  // x, road height, z
    bool closed = true;         // a circuit: the last point joins the first
    float widthM = 12.0f;
    float sampleM = 6.0f;       // spacing of the smoothed centre line
};

/// The smoothed centre line, samples about `sampleM` apart along it.
struct CourseLine {
    std::vector<Vec3> points;
    bool closed = true;
    float widthM = 12.0f;

    int count() const { return static_cast<int>(points.size()); }
    /// Sample `i`, wrapping round on a circuit and clamped to the ends otherwise.
    Vec3 at(int i) const;
    /// Horizontal unit direction of travel at sample `i`.
    Vec3 direction(int i) const;
    /// Horizontal unit vector to the right of the direction of travel at sample `i`.
    Vec3 right(int i) const;
    /// Length along the line, m.
    float lengthM() const;
};

/// Catmull-Rom through the control points, resampled evenly.
CourseLine smoothCourse(const CourseShape& shape);

/// Horizontal distance from (x, z) to the nearest point of the centre line, m.
float distanceToLine(const CourseLine& line, float x, float z);

/// The land of a map: its own hills, levelled to the road near the course.
struct LandShape {
    std::function<float(float x, float z)> hills = [](float, float) { return 0.0f; };
    float sizeM = 800.0f;     // side of the square of land, centred on the origin
    int cells = 100;          // grid cells per side
    float shoulderM = 18.0f;  // beyond the road's edge the land blends back to its hills over this
};

/// The land lies this far below the road under and beside it: the road's own surface is what
/// cars drive on there, and land between the grid's corners must not poke through it.
inline constexpr float kLandBelowRoadM = 0.8f;

/// Height of the road's surface at the point of the centre line nearest (x, z).
float roadHeight(const CourseLine& line, float x, float z);

/// Height of the land at (x, z): just under the road's height under and beside the road, the
/// hills far from it, a smooth blend between.
float landHeight(const LandShape& land, const CourseLine& line, float x, float z);

/// The land's surface, shaded by height and slope between the two grass colours and `rock`.
Mesh landMesh(const LandShape& land, const CourseLine& line, Color grassA, Color grassB, Color rock);

/// Colours and markings of the course's road.
struct CourseLook {
    Color asphalt, line, kerbA, kerbB;
    float kerbWidthM = 1.0f;
    float lineWidthM = 0.3f;
    float dashEvery = 2;  // samples per dash and gap of the centre line
    bool kerbs = true;
};

/// The road along the line: asphalt, edge lines, dashed centre line and kerbs, with a skirt down
/// to the land on each side.
Mesh courseRoadMesh(const CourseLine& line, const CourseLook& look);

/// What cars drive on: one flat band per leg over the road and its kerbs, without the paint.
Mesh courseSurfaceMesh(const CourseLine& line, const CourseLook& look);

/// A chequered band across the road at sample `i`, `depthM` deep: the start and finish line.
Mesh finishLineMesh(const CourseLine& line, int i, float depthM);

}  // namespace skid::content
