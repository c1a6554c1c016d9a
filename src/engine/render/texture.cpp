/*
 * Stores a texture as four bytes per pixel and counts its changes in a revision, which lets users
 * such as the sprite canvas notice that the pixels are no longer the ones they left. A texture can
 * start as just a size and a paint function; realize runs that function once and drops it. Calls
 * that replace the whole picture discard a pending paint unrun, while edits to part of it need the
 * painted pixels first. Constructors given unusable input leave the image empty.
 */
#include <algorithm>
#include <cmath>

#include "platform/render.h"

namespace skid {

namespace {
std::uint8_t toByte(float channel) {
    // Clamping first keeps the result within a byte; rounding is to the nearest, so 0.5 becomes
    // 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color fill) {
    if (width <= 0 || height <= 0) return;
    image_.width = width;
    image_.height = height;
    const std::uint8_t pixel[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    image_.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image_.rgba.size(); ++i) image_.rgba[i] = pixel[i % 4];
}

Texture2D::Texture2D(Image image) {
    // The byte count must match the size, because pixel access computes offsets from width and
    // height alone.
    const bool consistent = !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.width) *
                                                                   static_cast<std::size_t>(image.height) * 4;
    if (consistent) image_ = std::move(image);
}

Texture2D::Texture2D(int width, int height, std::function<Image()> paint) : paint_(std::move(paint)) {
    if (width <= 0 || height <= 0 || !paint_) {
        paint_ = nullptr;
        return;
    }
    // The size is known before anything is painted, and realize holds the painted image to it.
    image_.width = width;
    image_.height = height;
}

// Needs a pending paint_, since calling an empty std::function throws. A picture of the wrong size
// is dropped for an empty image.
void Texture2D::realize() const {
    Image painted = paint_();
    paint_ = nullptr;
    const bool fits = painted.width == image_.width && painted.height == image_.height &&
                      painted.rgba.size() == static_cast<std::size_t>(painted.width) * painted.height * 4;
    image_ = fits ? std::move(painted) : Image{};
}

bool Texture2D::loadImage(const std::vector<std::uint8_t>& fileBytes) {
    // Decoding comes first, so a failure leaves the old pixels, a pending paint and the revision
    // untouched. Success may change the texture's size.
    std::optional<Image> decoded = decodePng(fileBytes);
    if (!decoded) return false;
    paint_ = nullptr;
    image_ = std::move(*decoded);
    ++revision_;
    return true;
}

Color Texture2D::getPixel(int x, int y) const {
    if (image().empty()) return Color::clear();
    // Coordinates outside the image read the nearest edge pixel, whereas setPixel ignores them. In
    // an 8 by 4 image, (2, 0) is in stored row 3, at byte (3 * 8 + 2) * 4 = 104.
    x = std::clamp(x, 0, image_.width - 1);
    y = std::clamp(y, 0, image_.height - 1);
    // Stored rows run from the top; texture y runs from the bottom.
    const std::size_t at = (static_cast<std::size_t>(image_.height - 1 - y) * image_.width + x) * 4;
    const std::uint8_t* p = &image_.rgba[at];
    return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::setPixel(int x, int y, Color color) {
    // Called for its effect: a paint still pending after this write would replace image_ and lose
    // the pixel.
    image();
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    const std::size_t at = (static_cast<std::size_t>(image_.height - 1 - y) * image_.width + x) * 4;
    std::uint8_t* p = &image_.rgba[at];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
    ++revision_;
}

bool Texture2D::setPixels(Image image) {
    // The size cannot change here. The comparison also works before painting, as the lazy
    // constructor has already set width and height.
    if (image.width != image_.width || image.height != image_.height ||
        image.rgba.size() != static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4)
        return false;
    paint_ = nullptr;  // every pixel is replaced
    image_ = std::move(image);
    ++revision_;
    return true;
}

Image& Texture2D::editPixels() {
    image();
    // Counted when the reference is handed out, so later writes through a kept reference do not
    // raise the revision again.
    ++revision_;
    return image_;
}

Texture2D Texture2D::opaqueCopy() const {
    Image copy = image();
    for (std::size_t i = 3; i < copy.rgba.size(); i += 4) copy.rgba[i] = 255;
    Texture2D out(std::move(copy));
    out.name = name;
    return out;
}

std::vector<std::uint8_t> Texture2D::encodeToPng() const { return encodePng(image()); }

}  // namespace skid
