/*
 * Makes a repeating noise picture on the CPU and uploads it as a mipmapped texture. Each pixel's
 * red, green and blue come from fractal(), which sums octaves of valueNoise(), which in turn
 * blends hashed values from lattice(). Because every layer wraps after a whole number of cells,
 * the picture tiles without a seam. Fixed seeds and plain integer hashing take the place of a
 * random generator.
 */
#include "engine/render/gl/gl_detail.h"

#include <cmath>
#include <cstdint>

#include "engine/render/gl/gl_resources.h"

namespace skid::gl {

namespace {

// Hashes a grid point to 0..1. Wrapping comes first, so x = period gives the value of x = 0, which
// is what closes the seam; the added period handles negatives, as -1 with period 32 becomes 31.
// The unsigned products overflow on purpose and wrap predictably.
float lattice(int x, int y, int period, std::uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smoothly interpolated lattice noise that wraps every `period` cells across the picture.
float valueNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases the blend so the slope is zero at cell borders and the grid does not show. With u =
    // 0.28125 and period 8, x is 2.25, so fx is 0.25 and sx is 0.15625.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = lattice(x0, y0, period, seed) + (lattice(x0 + 1, y0, period, seed) - lattice(x0, y0, period, seed)) * sx;
    const float bottom =
        lattice(x0, y0 + 1, period, seed) + (lattice(x0 + 1, y0 + 1, period, seed) - lattice(x0, y0 + 1, period, seed)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves from `period` cells up, each half as strong: 0..1 around 0.5.
float fractal(float u, float v, int period, int octaves, std::uint32_t seed) {
    // Dividing by the summed weights keeps the result in 0..1: three octaves weigh 0.5, 0.25 and
    // 0.125, in total 0.875. At least one octave is needed, or this divides zero by zero.
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i, period *= 2, weight *= 0.5f) {
        // A seed of its own for each octave stops the layers from sharing lattice values.
        sum += valueNoise(u, v, period, seed + static_cast<std::uint32_t>(i)) * weight;
        total += weight;
    }
    return sum / total;
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

}  // namespace

Image surfaceGrainImage(int size) {
    Image image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // u stops one pixel short of 1, so the last column is a neighbour of the first, not a
            // copy of it.
            const float u = static_cast<float>(x) / static_cast<float>(size), v = static_cast<float>(y) / static_cast<float>(size);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
            // Averaged octaves crowd around 0.5, so the contrast is stretched about that middle:
            // 0.6 becomes 0.72 and is stored as 184, while 0.8 becomes 1.16 and is clamped to 255.
            p[0] = byte(0.5f + (fractal(u, v, 32, 3, 11u) - 0.5f) * 2.2f);
            p[1] = byte(0.5f + (fractal(u, v, 8, 4, 23u) - 0.5f) * 2.0f);
            p[2] = byte(0.5f + (fractal(u, v, 4, 3, 37u) - 0.5f) * 1.8f);
            p[3] = 255;
        }
    return image;
}

SurfaceGrain::~SurfaceGrain() {
    if (texture_) gl_.DeleteTextures(1, &texture_);
}

void SurfaceGrain::build(int size) {
    gl_.GenTextures(1, &texture_);
    uploadImage(gl_, texture_, surfaceGrainImage(size));
    // This and the parameters below act on whatever is bound to GL_TEXTURE_2D, so they rely on
    // uploadImage() leaving texture_ bound.
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    // The nearest level, not a blend of two: half the texel reads on nearly every pixel of the
    // ground, and noise shows no seam where the level changes.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace skid::gl
