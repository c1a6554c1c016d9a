/*
 * Draws two white shapes into 128 by 128 textures, a ring and a disc, and wraps each in a sprite.
 * Both work pixel by pixel from the distance to the centre and put the shape in the alpha alone,
 * so the user of the sprite can tint it freely. Each call makes a new texture.
 */
#include "content/scenes/hud_sprites.h"

#include <cmath>

#include "platform/render.h"

namespace skid::content {

std::shared_ptr<Sprite> gaugeRingSprite() {
    constexpr int kSize = 128;
    constexpr float kOuter = 0.5f, kInner = 0.36f;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, Color::clear());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The half pixel measures from pixel centres, so columns 0 and 127 give about -0.496
            // and 0.496 and the shape is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A pixel of soft edge on both sides.
            const float edge = 1.0f / kSize;
            // At r = 0.43 both factors clamp to 1; at r = 0.364 the inner one is 0.004 * 128,
            // about 0.5.
            const float alpha = mathf::clamp01((kOuter - r) / edge) * mathf::clamp01((r - kInner) / edge);
            texture->setPixel(x, y, Color{1.0f, 1.0f, 1.0f, alpha});
        }
    texture->name = "GaugeRing";
    return Sprite::create(texture);
}

std::shared_ptr<Sprite> dialFaceSprite() {
    constexpr int kSize = 128;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, Color::clear());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            const float alpha = mathf::clamp01((0.5f - std::sqrt(dx * dx + dy * dy)) * kSize);
            texture->setPixel(x, y, Color{1.0f, 1.0f, 1.0f, alpha});
        }
    texture->name = "DialFace";
    return Sprite::create(texture);
}

}  // namespace skid::content
