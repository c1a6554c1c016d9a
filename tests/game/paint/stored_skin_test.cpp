// The stored skin format, read back by an independent reader (Python's base64, zlib and struct
// on the settings database itself), and the stored texts that must read as no skin.
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/store/sqlite_store.h"
#include "engine/store/temp_folder.h"
#include "game/state/keys.h"
#include "game/state/stored_skin.h"
#include "platform/image.h"
#include "platform/render.h"
#include "platform/store.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

/// The output of the independent reader on `key` of the database in `folder`, pixels asked
/// as "x,y" from the top left; "" when it failed.
std::string readWithPython(const std::string& folder, const std::string& key, const std::string& spots) {
    const std::string command = std::string(SKID_PYTHON) + " " SKID_SKIN_READER " '" + folder + "/" +
                                SqliteStore::kFileName + "' " + key + " " + spots + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    return pclose(pipe) == 0 ? out : "FAILED: " + out;
}

class StoredSkinTest : public testing::WorldTest {};

TEST_F(StoredSkinTest, AStoredSkinIsBase64OfA24BitPngThatAStandardReaderDecodes) {
    if (std::string(SKID_PYTHON).empty()) GTEST_SKIP() << "no Python interpreter";
    test::TempFolder folder;
    setPrefs(SqliteStore::open(folder.str()));
    Texture2D skin(1024, 1024, Color::fromBytes(10, 20, 30));
    skin.setPixel(0, 1023, Color::fromBytes(255, 0, 0));     // top left
    skin.setPixel(700, 300, Color::fromBytes(0, 255, 128));  // texture y runs from the bottom
    ASSERT_TRUE(storeSkin(0, skin));
    EXPECT_TRUE(keys::carSkinSaved(0).isSet());
    EXPECT_EQ(prefs().getInt("car0save"), 1);
    setPrefs(makeMemoryStore());  // closes the database, as a quitting game does

    const std::string out = readWithPython(folder.str(), "car0", "0,0 700,723 5,5");
    EXPECT_EQ(out,
              "size 1024 1024 colortype 2\n"
              "pixel 0 0 255 0 0\n"
              "pixel 700 723 0 255 128\n"
              "pixel 5 5 10 20 30\n");
}

TEST_F(StoredSkinTest, WhatWasStoredReadsBackPixelForPixel) {
    Texture2D skin(64, 32, Color::white());
    for (int x = 0; x < 64; ++x) skin.setPixel(x, x / 2, Color::fromBytes(static_cast<std::uint8_t>(x * 4), 90, 200));
    ASSERT_TRUE(storeSkin(5, skin));
    const auto read = readStoredSkin("car5");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->image().rgba, skin.image().rgba);
}

/// A PNG that claims to be 100000 x 100000 pixels.
std::string hugeClaim() {
    std::vector<std::uint8_t> png = encodePng(Image{1, 1, {1, 2, 3, 255}});
    png[16] = 0, png[17] = 0x01, png[18] = 0x86, png[19] = 0xa0;  // width
    png[20] = 0, png[21] = 0x01, png[22] = 0x86, png[23] = 0xa0;  // height
    return base64Encode(png);
}

TEST_F(StoredSkinTest, TextsThatAreNotASkinReadAsNone) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"not Base64 at all!", "is not Base64"},
        {"QUJD=", "is not Base64"},
        {base64Encode({'h', 'e', 'l', 'l', 'o'}), "is not a readable image"},
        {hugeClaim(), "is not a readable image"},
    };
    for (const auto& [text, complaint] : cases) {
        keys::carSkin(3).set(text);
        EXPECT_FALSE(readStoredSkin("car3")) << text.substr(0, 40);
        if (!complaint.empty()) {
            EXPECT_TRUE(logged(complaint)) << complaint;
        }
    }
}

TEST_F(StoredSkinTest, ASkinOverTheStoresLimitIsRefusedAndTheOldOneStays) {
    Texture2D small(4, 4, Color::white());
    ASSERT_TRUE(storeSkin(1, small));
    const std::string before = keys::carSkin(1).get();
    // Noise does not compress: as Base64, 1200 x 1024 x 3 bytes is well over the 4 MiB a string may take.
    Image noise{1200, 1024, std::vector<std::uint8_t>(1200u * 1024u * 4u)};
    std::uint32_t state = 1;
    for (auto& byte : noise.rgba) byte = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    EXPECT_FALSE(storeSkin(1, Texture2D(noise)));
    EXPECT_TRUE(logged("over the store's limit"));
    EXPECT_EQ(keys::carSkin(1).get(), before);
}

}  // namespace
}  // namespace skid
