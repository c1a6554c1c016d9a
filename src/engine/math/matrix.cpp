// Column-major 4x4 matrices, m[column][row] (see platform/math.h for the contracts).
#include "platform/math.h"

#include <cmath>

namespace skid {

namespace {

// A matrix whose |determinant| is below this fraction of the product of its column lengths
// (Hadamard's bound, reached by orthogonal matrices) has columns that float rounding cannot tell
// apart from dependent ones: it is treated as singular. The ratio ignores per-axis scale, so
// tiny or huge scales still invert.
constexpr float kSingularRatio = 1e-6f;

float columnLength3(const float c[4]) { return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]); }
float columnLength4(const float c[4]) {
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
}

// Catches results that overflowed although the singularity test passed; the inverses return
// identity for them.
bool allFinite(const Mat4& r) {
    for (const auto& col : r.m)
        for (float v : col)
            if (!std::isfinite(v)) return false;
    return true;
}

// The comparison is exact: the bottom row must be 0 0 0 1 to the bit, since inverseAffine never
// reads it.
bool isAffine(const Mat4& a) {
    return a.m[0][3] == 0.0f && a.m[1][3] == 0.0f && a.m[2][3] == 0.0f && a.m[3][3] == 1.0f;
}

// Inverse of [A t; 0 1] = [A^-1  -A^-1 t; 0 1]; the translation plays no part in singularity.
Mat4 inverseAffine(const Mat4& a) {
    const auto& m = a.m;
    // 3x3 cofactors (a<row><col> = m[col][row]).
    const float a00 = m[0][0], a01 = m[1][0], a02 = m[2][0];
    const float a10 = m[0][1], a11 = m[1][1], a12 = m[2][1];
    const float a20 = m[0][2], a21 = m[1][2], a22 = m[2][2];
    // Cofactors of the first row. They give the determinant here and, times 1/det, the first
    // column of the inverse below.
    const float c00 = a11 * a22 - a12 * a21;
    const float c01 = a12 * a20 - a10 * a22;
    const float c02 = a10 * a21 - a11 * a20;
    const float det = a00 * c00 + a01 * c01 + a02 * c02;
    const float bound = columnLength3(m[0]) * columnLength3(m[1]) * columnLength3(m[2]);
    // Written as a negated "greater than" so that a NaN determinant and a zero column (0 > 0) also
    // end in identity. A uniform scale of 0.001 passes: det and bound are both about 1e-9, a ratio
    // of 1.
    if (!(std::fabs(det) > kSingularRatio * bound)) return Mat4::identity();

    const float inv = 1.0f / det;
    Mat4 r;
    // r<row><col> = cofactor<col><row> / det, stored as r.m[col][row].
    r.m[0][0] = c00 * inv;
    r.m[0][1] = c01 * inv;
    r.m[0][2] = c02 * inv;
    r.m[1][0] = (a02 * a21 - a01 * a22) * inv;
    r.m[1][1] = (a00 * a22 - a02 * a20) * inv;
    r.m[1][2] = (a01 * a20 - a00 * a21) * inv;
    r.m[2][0] = (a01 * a12 - a02 * a11) * inv;
    r.m[2][1] = (a02 * a10 - a00 * a12) * inv;
    r.m[2][2] = (a00 * a11 - a01 * a10) * inv;
    const float tx = m[3][0], ty = m[3][1], tz = m[3][2];
    // Needs the 3x3 part of r to be filled in already. For a scale of 2 and tx = 6, r.m[0][0] is
    // 0.5 and the inverse translation is -3.
    for (int row = 0; row < 3; ++row)
        r.m[3][row] = -(r.m[0][row] * tx + r.m[1][row] * ty + r.m[2][row] * tz);
    r.m[0][3] = r.m[1][3] = r.m[2][3] = 0.0f;
    r.m[3][3] = 1.0f;
    // A scale of 1e-13 on each axis passes the ratio test, but 1/det would be about 1e39, beyond
    // float range, so the entries come out infinite or NaN.
    return allFinite(r) ? r : Mat4::identity();
}

// General inverse by cofactors (2x2 sub-determinants of the first and last two rows).
Mat4 inverseGeneral(const Mat4& a) {
    // e<row><col>
    auto e = [&](int row, int col) { return a.m[col][row]; };
    // s0 to s5 are the minors of rows 0 and 1 over the column pairs 01, 02, 03, 12, 13, 23. c0 to
    // c5 below are those of rows 2 and 3 over the same pairs in the same order.
    const float s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    const float s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    const float s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    const float s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    const float s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    const float s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    const float c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    const float c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    const float c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    const float c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    const float c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    const float c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    // Laplace expansion along the first two rows: each s meets the c of the two columns it leaves
    // out, so the indices add up to 5. s1 (columns 0 and 2) goes with c4 (columns 1 and 3), for
    // example.
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // All four columns count in full here, the last one included, unlike in inverseAffine.
    const float bound =
        columnLength4(a.m[0]) * columnLength4(a.m[1]) * columnLength4(a.m[2]) * columnLength4(a.m[3]);
    if (!(std::fabs(det) > kSingularRatio * bound)) return Mat4::identity();

    const float inv = 1.0f / det;
    float b[4][4];  // b<row><col>
    // Each entry is the signed 3x3 minor of the transposed position: b[0][1] leaves out row 1 and
    // column 0 of the source. Columns 0 and 1 of b reuse the c minors, columns 2 and 3 the s
    // minors.
    b[0][0] = (e(1, 1) * c5 - e(1, 2) * c4 + e(1, 3) * c3) * inv;
    b[0][1] = (-e(0, 1) * c5 + e(0, 2) * c4 - e(0, 3) * c3) * inv;
    b[0][2] = (e(3, 1) * s5 - e(3, 2) * s4 + e(3, 3) * s3) * inv;
    b[0][3] = (-e(2, 1) * s5 + e(2, 2) * s4 - e(2, 3) * s3) * inv;
    b[1][0] = (-e(1, 0) * c5 + e(1, 2) * c2 - e(1, 3) * c1) * inv;
    b[1][1] = (e(0, 0) * c5 - e(0, 2) * c2 + e(0, 3) * c1) * inv;
    b[1][2] = (-e(3, 0) * s5 + e(3, 2) * s2 - e(3, 3) * s1) * inv;
    b[1][3] = (e(2, 0) * s5 - e(2, 2) * s2 + e(2, 3) * s1) * inv;
    b[2][0] = (e(1, 0) * c4 - e(1, 1) * c2 + e(1, 3) * c0) * inv;
    b[2][1] = (-e(0, 0) * c4 + e(0, 1) * c2 - e(0, 3) * c0) * inv;
    b[2][2] = (e(3, 0) * s4 - e(3, 1) * s2 + e(3, 3) * s0) * inv;
    b[2][3] = (-e(2, 0) * s4 + e(2, 1) * s2 - e(2, 3) * s0) * inv;
    b[3][0] = (-e(1, 0) * c3 + e(1, 1) * c1 - e(1, 2) * c0) * inv;
    b[3][1] = (e(0, 0) * c3 - e(0, 1) * c1 + e(0, 2) * c0) * inv;
    b[3][2] = (-e(3, 0) * s3 + e(3, 1) * s1 - e(3, 2) * s0) * inv;
    b[3][3] = (e(2, 0) * s3 - e(2, 1) * s1 + e(2, 2) * s0) * inv;

    Mat4 r;
    // b is indexed row first and Mat4 column first, hence the swapped indices.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[col][row] = b[row][col];
    return allFinite(r) ? r : Mat4::identity();
}

}  // namespace

Mat4 Mat4::trs(Vec3 t, Quat rotation, Vec3 s) {
    // The rotation terms below hold for a unit quaternion only; any other length would leak into
    // the scale.
    const Quat q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // Column 0: rotated x axis times scale.x, and so on; column 3: translation.
    r.m[0][0] = (1.0f - 2.0f * (yy + zz)) * s.x;
    // For 90 degrees about y, yy and wy are both 0.5, so column 0 comes out as (0, 0, -1) times
    // s.x: the x axis turns to -z.
    r.m[0][1] = (2.0f * (xy + wz)) * s.x;
    r.m[0][2] = (2.0f * (xz - wy)) * s.x;
    r.m[0][3] = 0.0f;
    r.m[1][0] = (2.0f * (xy - wz)) * s.y;
    r.m[1][1] = (1.0f - 2.0f * (xx + zz)) * s.y;
    r.m[1][2] = (2.0f * (yz + wx)) * s.y;
    r.m[1][3] = 0.0f;
    r.m[2][0] = (2.0f * (xz + wy)) * s.z;
    r.m[2][1] = (2.0f * (yz - wx)) * s.z;
    r.m[2][2] = (1.0f - 2.0f * (xx + yy)) * s.z;
    r.m[2][3] = 0.0f;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    // With the zeros above, this makes the bottom row exactly 0 0 0 1, so inverse() takes the
    // affine path.
    r.m[3][3] = 1.0f;
    return r;
}

// The product applies `o` first and this matrix second. For finite affine inputs the bottom row
// stays exactly 0 0 0 1.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[col][k];
            r.m[col][row] = sum;
        }
    return r;
}

// A matrix that cannot be inverted yields identity with no other sign of failure, so callers that
// care must check for themselves.
Mat4 Mat4::inverse() const { return isAffine(*this) ? inverseAffine(*this) : inverseGeneral(*this); }

}  // namespace skid
