#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace skid {
namespace {

using Bytes = std::vector<std::uint8_t>;

Image pattern(int width, int height) {
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Transparent pixels keep their colour: nothing may premultiply.
            const std::array<std::uint8_t, 4> pixel = {
                static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 91),
                static_cast<std::uint8_t>((x ^ y) * 13),
                static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 255 - x)};
            image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
        }
    }
    return image;
}

void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(Bytes& out, const char* type, const Bytes& payload) {
    appendBigEndian(out, static_cast<std::uint32_t>(payload.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), payload.begin(), payload.end());
    appendBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// A well-formed header for an image far too big to decode, with no pixel data behind it.
Bytes hugeImageHeader(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IEND", {});
    return png;
}

TEST(Png, RoundTripIsPixelExact) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {7, 5}, {300, 2}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Image original = pattern(width, height);
        const Bytes png = encodePng(original);
        ASSERT_FALSE(png.empty());
        const std::optional<Image> decoded = decodePng(png);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        EXPECT_TRUE(decoded->rgba == original.rgba);
    }
}

TEST(Png, GreyImagesDecodeToOpaqueRgba) {
    const std::uint8_t grey[] = {0, 128, 255};
    Bytes png;
    ASSERT_NE(stbi_write_png_to_func(appendTo, &png, 3, 1, 1, grey, 3), 0);
    const std::optional<Image> decoded = decodePng(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->rgba, (Bytes{0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}));
}

TEST(Png, MalformedImagesAreNotEncoded) {
    EXPECT_TRUE(encodePng(Image{}).empty());
    EXPECT_TRUE(encodePng(Image{2, 2, Bytes(15, 0)}).empty());
    EXPECT_TRUE(encodePng(Image{2, 2, Bytes(17, 0)}).empty());
    EXPECT_TRUE(encodePng(Image{-2, -2, Bytes(16, 0)}).empty());
}

TEST(Png, UnreadableInputIsNoImage) {
    const Bytes valid = encodePng(pattern(40, 30));
    Bytes bmp;
    const Image small = pattern(4, 4);
    ASSERT_NE(stbi_write_bmp_to_func(appendTo, &bmp, 4, 4, 4, small.rgba.data()), 0);
    Bytes flipped = valid;
    flipped[valid.size() / 2] ^= 0xff;
    flipped[valid.size() / 2 + 1] ^= 0xff;

    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"garbage", Bytes(200, 0x5a)},
        {"signature only", Bytes(valid.begin(), valid.begin() + 8)},
        {"header only", Bytes(valid.begin(), valid.begin() + 33)},
        {"cut in half", Bytes(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2))},
        {"last byte of data missing", Bytes(valid.begin(), valid.end() - 13)},
        {"pixel data damaged", flipped},
        {"not a png", bmp},
        {"zero width", hugeImageHeader(0, 10)},
        {"100000 x 100000", hugeImageHeader(100000, 100000)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(decodePng(bytes).has_value()) << name;
    }
}

TEST(Png, LimitsAreEnforcedAndInclusive) {
    const Bytes wide = encodePng(pattern(5000, 1));
    EXPECT_FALSE(decodePng(wide).has_value());
    EXPECT_TRUE(decodePng(wide, {.maxWidth = 5000}).has_value());

    const Bytes tall = encodePng(pattern(1, 20));
    EXPECT_FALSE(decodePng(tall, {.maxHeight = 19}).has_value());
    EXPECT_TRUE(decodePng(tall, {.maxHeight = 20}).has_value());
    EXPECT_FALSE(decodePng(tall, {.maxBytes = tall.size() - 1}).has_value());
    EXPECT_TRUE(decodePng(tall, {.maxBytes = tall.size()}).has_value());
}

}  // namespace
}  // namespace skid
