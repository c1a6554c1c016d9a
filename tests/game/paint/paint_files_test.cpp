// The PNG exports of painted textures: every file lands inside its folder under the data folder,
// whatever name it is given, and replaces the one before.
#include <algorithm>
#include <filesystem>

#include "engine/store/temp_folder.h"
#include "game/paint/save_combined_textures.h"
#include "game/paint/texture_export.h"
#include "platform/render.h"
#include "platform/time.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temp folder and points the persistent data path at it, so an export can
// be checked by listing that folder. The list shows only what is under the folder, so a file that
// escaped would appear as a missing entry.
class PaintFilesTest : public testing::WorldTest {
protected:
    // The constructor body runs after the members are initialised, so folder already exists here
    // although it is declared further down.
    PaintFilesTest() { Application::setPersistentDataPath(folder.str()); }

    /// Every file under the temp folder, as paths relative to it.
    std::vector<std::string> filesWritten() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder.path()).string());
        // Directory iteration has no fixed order. The tests compare against literal lists, which
        // must therefore be written in sorted order.
        std::sort(files.begin(), files.end());
        return files;
    }

    test::TempFolder folder;
    Texture2D red{4, 3, Color{1, 0, 0, 1}};
};

TEST(SafeFileNameTest, KeepsOnlyAPlainNameInsideTheFolder) {
    // Both slash styles separate, and only the part after the last one counts. "dir/" leaves
    // nothing and becomes "unnamed". A name that is exactly "." or ".." is refused, while
    // "..hidden" is an ordinary name and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"SAVEDPAINT.png", "SAVEDPAINT.png"}, {"../../etc/passwd", "passwd"},  {"..\\..\\boot.ini", "boot.ini"},
        {"/abs/path.png", "path.png"},       {"dir/", "unnamed"},             {"..", "unnamed"},
        {".", "unnamed"},                    {"", "unnamed"},                 {"body\nlight.png", "bodylight.png"},
        {"..hidden", "..hidden"},            {"SAVED COMBINED TEXTURES", "SAVED COMBINED TEXTURES"},
    };
    for (const auto& [given, safe] : cases) EXPECT_EQ(safeFileName(given), safe) << given;
}

TEST_F(PaintFilesTest, TheBakeCopyIsA24BitPngInUserCanvasAndReplacesTheLastOne) {
    // This first bake is 8 pixels wide and the second is 4, so the width byte checked below tells
    // which of them the file holds.
    ASSERT_TRUE(saveBakeToFile(Texture2D(8, 8, Color{0, 0, 1, 1})));
    ASSERT_TRUE(saveBakeToFile(red));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"UserCanvas/SAVEDPAINT.png"});
    const std::string png = test::readFile(folder.path() / "UserCanvas" / "SAVEDPAINT.png");
    // A PNG starts with an 8-byte signature and an 8-byte chunk header, so the big-endian width
    // fills bytes 16 to 19 and the colour type is byte 25. The size check guards that indexing.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(static_cast<unsigned char>(png[16 + 3]), 4) << "width";
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 2) << "colour type: RGB, no alpha";
    EXPECT_TRUE(logged("<color=orange>Saved Successfully!</color>" + (folder.path() / "UserCanvas").string() +
                       "/SAVEDPAINT.png"));
}

TEST_F(PaintFilesTest, HostileNamesStayInsideTheirFolder) {
    for (const char* name : {"../outside.png", "../../outside.png", "sub/inner.png", "..\\win.png", ".."})
        EXPECT_FALSE(writeDataFile(kCombinedTexturesFolder, name, {1, 2, 3}).empty()) << name;
    // The folder argument is confined as well: "../up" ends as "up" under the data folder.
    EXPECT_FALSE(writeDataFile("../up", "x.png", {1}).empty());
    // Six writes leave five files, because both outside.png names reduce to the same one and the
    // second write replaces the first.
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"SAVED COMBINED TEXTURES/inner.png", "SAVED COMBINED TEXTURES/outside.png",
                                                        "SAVED COMBINED TEXTURES/unnamed", "SAVED COMBINED TEXTURES/win.png",
                                                        "up/x.png"}));
}

TEST_F(PaintFilesTest, SaveToDesktopWritesSavecarInTheDataFolder) {
    ASSERT_TRUE(saveToDesktop(red));
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"savecar"});
}

TEST_F(PaintFilesTest, NothingIsWrittenWithoutADataFolderOrPixels) {
    // The data folder is still set here, so the missing pixels alone cause the refusal. The next
    // attempt has pixels but no folder.
    EXPECT_FALSE(saveBakeToFile(Texture2D()));
    Application::setPersistentDataPath("");
    EXPECT_FALSE(saveBakeToFile(red));
    EXPECT_TRUE(logged("no data folder"));
    EXPECT_TRUE(filesWritten().empty());
}

TEST_F(PaintFilesTest, CombinedTexturesAreWrittenPerTexturedChildUnderTheirNames) {
    world().build([] {
        GameObject* root = GameObject::create("Combined");
        for (const char* name : {"roof", "../../escape", "bare"}) {
            GameObject* part = GameObject::create(name);
            part->transform().setParent(&root->transform());
            auto material = std::make_shared<Material>();
            // "bare" gets a material without a texture and must be skipped without a file.
            if (std::string(name) != "bare") material->setMainTexture(std::make_shared<Texture2D>(2, 2, Color::white()));
            part->addComponent<MeshRenderer>()->materials.push_back(material);
        }
        root->addComponent<SaveCombinedTextures>();
    });
    // No frames are run after the build, so the files must be there by the time it returns.
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"SAVED COMBINED TEXTURES/escape.png", "SAVED COMBINED TEXTURES/roof.png"}));
}

}  // namespace
}  // namespace skid
