#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

#include "platform/image.h"

namespace skid {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty()) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4u;
    if (image.rgba.size() / rowBytes != static_cast<std::size_t>(image.height) ||
        image.rgba.size() % rowBytes != 0) {
        return {};
    }
    // stb sizes its buffers with int arithmetic (a filter byte per row).
    if ((rowBytes + 1) * static_cast<std::size_t>(image.height) > INT_MAX) return {};
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                               static_cast<int>(rowBytes)) == 0) {
        return {};
    }
    return png;
}

std::optional<Image> decodePng(const std::vector<std::uint8_t>& png, const ImageLimits& limits) {
    if (png.size() < sizeof kPngSignature || png.size() > limits.maxBytes || png.size() > INT_MAX) {
        return std::nullopt;
    }
    // stb reads other formats too; only PNG is expected here.
    if (std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0) return std::nullopt;
    const int size = static_cast<int>(png.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so an oversized image is refused before anything is allocated.
    if (stbi_info_from_memory(png.data(), size, &width, &height, &channels) == 0) return std::nullopt;
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
        return std::nullopt;
    }

    stbi_uc* pixels = stbi_load_from_memory(png.data(), size, &width, &height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(pixels);
    return image;
}

}  // namespace skid
