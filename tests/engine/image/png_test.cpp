/*
 * Checks that encodePng and decodePng keep pixels exact, and that unreadable, oversized or
 * inconsistent files give no image. Good input comes from pattern(), and the stb writer supplies a
 * grey PNG and a BMP through appendTo. Files with a false size or length are put together byte by
 * byte: appendChunk frames a payload using appendBigEndian and crc32, and other helpers build on
 * it or patch an encoded file. The last test also reads the log of a World, because there each
 * refusal has to give its reason.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/image.h"

namespace skid {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Values wrap at 256, so wide images still vary. Pixel (1, 2), for example, is 37, 182, 39 with
// alpha 0, because x + y divides by 3; a codec that multiplied colour by alpha would turn it
// black.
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

// Callback for the stb writers, with the Bytes to fill as context. It appends because a writer may
// deliver one file in several calls.
void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // When the low bit is set, 0u - 1u is a mask of all ones and the constant is mixed in;
        // otherwise the mask is 0 and the step is a plain shift.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the highest byte first: 64 becomes 0, 0, 0, 64.
void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(Bytes& out, const char* type, const Bytes& payload) {
    appendBigEndian(out, static_cast<std::uint32_t>(payload.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and payload but not
    // its length. The type must have at least four characters.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), payload.begin(), payload.end());
    appendBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// A well-formed header for an image far too big to decode, with no pixel data behind it.
Bytes hugeImageHeader(std::uint32_t width, std::uint32_t height) {
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, payload 13, CRC 4), so
    // the header ends at offset 33, a number the tests below rely on. The 12-byte IEND brings the
    // file to 45.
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
    // One byte per pixel and a stride of 3. The decoder has to widen this to four channels: grey
    // 128 becomes 128, 128, 128, 255.
    ASSERT_NE(stbi_write_png_to_func(appendTo, &png, 3, 1, 1, grey, 3), 0);
    const std::optional<Image> decoded = decodePng(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->rgba, (Bytes{0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}));
}

TEST(Png, MalformedImagesAreNotEncoded) {
    // A 2 x 2 image needs exactly 16 bytes, so 15 and 17 are both refused. With -2 x -2 the
    // product still comes to 16 and matches the buffer, so the signs have to be checked on their
    // own.
    EXPECT_TRUE(encodePng(Image{}).empty());
    EXPECT_TRUE(encodePng(Image{2, 2, Bytes(15, 0)}).empty());
    EXPECT_TRUE(encodePng(Image{2, 2, Bytes(17, 0)}).empty());
    EXPECT_TRUE(encodePng(Image{-2, -2, Bytes(16, 0)}).empty());
}

TEST(Png, UnreadableInputIsNoImage) {
    const Bytes valid = encodePng(pattern(40, 30));
    Bytes bmp;
    const Image small = pattern(4, 4);
    // A well-formed image in another format, which must be refused although an image library might
    // read it.
    ASSERT_NE(stbi_write_bmp_to_func(appendTo, &bmp, 4, 4, 4, small.rgba.data()), 0);
    // Flipping whole bytes is certain to change them, while the file keeps its length and chunk
    // layout, unlike the cut files below.
    Bytes flipped = valid;
    flipped[valid.size() / 2] ^= 0xff;
    flipped[valid.size() / 2 + 1] ^= 0xff;

    // The cuts follow the chunk layout: 8 bytes are the signature, 33 reach the end of IHDR, and
    // dropping 13 removes the 12-byte IEND and one byte of the chunk before it.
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
    // The same file passes once maxWidth is 5000, so it is the default width limit that refuses it
    // here.
    EXPECT_FALSE(decodePng(wide).has_value());
    EXPECT_TRUE(decodePng(wide, {.maxWidth = 5000}).has_value());

    const Bytes tall = encodePng(pattern(1, 20));
    EXPECT_FALSE(decodePng(tall, {.maxHeight = 19}).has_value());
    EXPECT_TRUE(decodePng(tall, {.maxHeight = 20}).has_value());
    // maxBytes is compared with the size of the encoded file, not of the pixels: one byte less
    // than the file is refused, its exact size accepted.
    EXPECT_FALSE(decodePng(tall, {.maxBytes = tall.size() - 1}).has_value());
    EXPECT_TRUE(decodePng(tall, {.maxBytes = tall.size()}).has_value());
}

}  // namespace
}  // namespace skid

namespace skid {
namespace {

// The file with its IHDR chunk's width and height set to others, CRC mended: its pixel data
// no longer fits the size it claims.
Bytes withClaimedSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // The first 16 bytes are signature, chunk length and type. The old width and height at 16 to
    // 23 are replaced, the five format bytes at 24 to 28 are kept, and the old CRC at 29 to 32 is
    // dropped. The new CRC covers 17 bytes from offset 12: type 4 plus payload 13.
    Bytes patched(png.begin(), png.begin() + 16);
    appendBigEndian(patched, width);
    appendBigEndian(patched, height);
    patched.insert(patched.end(), png.begin() + 24, png.begin() + 29);
    appendBigEndian(patched, crc32(patched.data() + 12, 17));
    patched.insert(patched.end(), png.begin() + 33, png.end());
    return patched;
}

TEST(Png, HostileFilesAreRefusedFromTheirChunkLayoutWithAReason) {
    const Bytes valid = encodePng(pattern(64, 64));
    // Larger than header and IEND together, so the bytes read at 33 to 40 below exist.
    ASSERT_GT(valid.size(), 33u + 12u);
    // Signature, a 1 x 1 header, then an IDAT chunk that claims 2 GiB and holds nothing.
    Bytes claims2GiB = hugeImageHeader(1, 1);
    // Drops the IEND and keeps signature and IHDR. Four bytes of length and four of type then make
    // 41, with 0 left for the payload.
    claims2GiB.resize(33);
    appendBigEndian(claims2GiB, 0x7fffffffu);
    claims2GiB.insert(claims2GiB.end(), {'I', 'D', 'A', 'T'});
    ASSERT_EQ(claims2GiB.size(), 41u);
    Bytes pastTheEnd = valid;
    // The first byte is widened to unsigned before the shift by 24, since a value of 0x80 or more
    // would otherwise run into the sign bit of an int.
    const std::uint32_t idatLength = static_cast<std::uint32_t>(valid[33]) << 24 | valid[34] << 16 | valid[35] << 8 | valid[36];
    ASSERT_EQ(std::string(valid.begin() + 37, valid.begin() + 41), "IDAT");
    pastTheEnd[33] = 0x01;  // the length of the IDAT chunk, now about 16 MB
    // 16 MiB of zeros, which pack into a small file. Under a claimed 4 x 4 the rows should unpack
    // to 4 * (1 + 16) = 68 bytes, filter bytes included, but the stream holds far more.
    const Bytes flatImage = encodePng(Image{2048, 2048, Bytes(2048u * 2048u * 4u, 0)});

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // Reasons are matched as parts of a log line, so some give just the fixed start of the message
    // and leave out numbers that depend on the encoder.
    const std::vector<Case> cases = {
        {"41 bytes claiming 2 GiB", claims2GiB, "chunk IDAT declares 2147483647 bytes but 0 are left"},
        {"declared length past the end", pastTheEnd, "chunk IDAT declares"},
        {"huge dimensions", hugeImageHeader(100000, 100000), "100000 x 100000 is empty or over the limit"},
        {"truncated IDAT", Bytes(valid.begin(), valid.begin() + 41 + idatLength / 2), "chunk IDAT declares"},
        {"no end", Bytes(valid.begin(), valid.end() - 12), "ends before its IEND"},
        {"pixels past the claimed size", withClaimedSize(flatImage, 4, 4), "unpacks to more than"},
        {"not a png", Bytes(64, 'x'), "no PNG signature"},
    };
    World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count of 1 belongs to this file and a line left by an
        // earlier one cannot satisfy it.
        world.log().clear();
        EXPECT_FALSE(decodePng(c.bytes).has_value());
        EXPECT_EQ(world.log().matching(c.reason).size(), 1u);
    }
    world.log().clear();
    // The counterpart to the 4 x 4 case: with its true size the same data decodes and logs
    // nothing, so it was the mismatch that got the other refused.
    ASSERT_TRUE(decodePng(flatImage).has_value()) << "the same pixels at their own size are fine";
    EXPECT_TRUE(world.log().entries().empty());
}

}  // namespace
}  // namespace skid
