#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/image.h"

namespace skid {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(Base64, MatchesTheRfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(bytesOf(plain)), encoded);
        EXPECT_EQ(base64Decode(encoded), bytesOf(plain)) << encoded;
    }
}

TEST(Base64, BinaryRoundTripsAtEveryLengthModuloThree) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::mt19937 rng(99);
    Bytes big(3u * 1024u * 1024u + 1u);
    for (std::uint8_t& byte : big) byte = static_cast<std::uint8_t>(rng());
    for (const Bytes& bytes :
         {all, Bytes(all.begin(), all.end() - 1), Bytes(all.begin(), all.end() - 2), big}) {
        const std::string text = base64Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_TRUE(base64Decode(text) == bytes) << bytes.size() << " bytes";
    }
}

TEST(Base64, RejectsAnythingButCanonicalStandardText) {
    const std::vector<std::string> rejected = {
        "Zg=",         // length not a multiple of four
        "Zm9vY",       // length not a multiple of four
        "Zm9v\nYmFy",  // line break
        "Zm9 ",        // space
        "Zm9-",        // URL-safe alphabet
        "Zm9_",        // URL-safe alphabet
        "Zm\xc3\xa9",  // non-ASCII
        "Zg==Zg==",    // padding in the middle
        "Z=9v",        // padding in the middle
        "Zg=a",        // data after padding
        "Z===",        // too much padding
        "====",        // padding only
        "Zh==",        // nonzero bits under the padding
        "Zm9=",        // nonzero bits under the padding
    };
    for (const std::string& text : rejected) EXPECT_FALSE(base64Decode(text).has_value()) << text;
    EXPECT_FALSE(base64Decode(std::string_view("Zm\0v", 4)).has_value());
}

TEST(Base64, OutputLimitIsInclusive) {
    EXPECT_FALSE(base64Decode("Zm9vYmFy", 5).has_value());
    EXPECT_EQ(base64Decode("Zm9vYmFy", 6), bytesOf("foobar"));
    EXPECT_FALSE(base64Decode("Zm9vYg==", 3).has_value());
    EXPECT_EQ(base64Decode("Zm9vYg==", 4), bytesOf("foob"));
}

}  // namespace
}  // namespace skid
