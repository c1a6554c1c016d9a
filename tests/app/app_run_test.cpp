// The skidora executable run as a player's script would: exit codes, and which lines go to
// stdout and which to stderr.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "engine/store/raw_database.h"
#include "engine/store/temp_folder.h"
#include "game_run.h"

namespace skid {
namespace {

namespace fs = std::filesystem;
using test::RawDatabase;
using test::TempFolder;

/// The data folder of a store that another program is about to hold.
fs::path savedStoreIn(const TempFolder& folder) {
    const fs::path data = folder.path() / "data";
    // The returned store is discarded at once. The call is made for the database it leaves on
    // disk, whose prefs table the INSERT statements of the lock tests need.
    SqliteStore::open(data.string());
    return data;
}

/// The value of `key=` in a summary line, or "" when it has none.
std::string field(const std::string& line, const std::string& key) {
    // The leading space makes the key match from its first letter, so "time" is not found inside a
    // longer key that ends in it. In " coins=12 place=1/4" the key "coins" gives at = 0 and from =
    // 0 + 5 + 2 = 7, and the value runs up to the space at 9: "12".
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const std::size_t from = at + key.size() + 2;
    // For the last field no space follows, so find gives npos. The count is then far larger than
    // what is left, and substr cuts it at the end of the line.
    return line.substr(from, line.find(' ', from) - from);
}

// Cuts the first "autoplay: " line out of the whole output, without its newline, so that field()
// cannot pick up a key from another line. Without such a line the result is "", and every field of
// it is "" too.
std::string autoplayLine(const std::string& out) {
    const std::size_t at = out.find("autoplay: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

TEST(AppRun, TheAutopilotFinishesEveryLevelAndItsLineMatchesWhatWasStored) {
    struct Case {
        int scene;
        const char* mode;
    };
    for (const Case c : {Case{3, "race"}, Case{5, "race"}, Case{6, "drift"}, Case{7, "time"}, Case{8, "race"}}) {
        // A new folder for each case keeps the stores apart. The coins of one run would otherwise
        // count in the total that the next case compares with its own line.
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        const RunResult run = runGame(folder, {"--headless", "--autoplay", "150", "--scene", std::to_string(c.scene),
                                               "--data-dir", data.string()});
        // A failed ASSERT leaves the whole test, so the cases after this one do not run either.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string line = autoplayLine(run.out);
        SCOPED_TRACE(line);
        EXPECT_EQ(field(line, "mode"), c.mode);
        EXPECT_EQ(field(line, "finished"), "1");
        const auto store = SqliteStore::open(data.string());
        const std::string scene = std::to_string(c.scene);
        EXPECT_EQ(store->getInt("coins"), std::stoi(field(line, "coins")));
        if (std::string(c.mode) == "race") {
            // The key must exist exactly when the race was won, so a lost race that stored it
            // fails as well. Looking for "1/" at position 0 accepts "1/4" but not "11/12", whose
            // second character is another digit.
            EXPECT_EQ(store->hasKey("levelN" + scene), field(line, "place").rfind("1/", 0) == 0);
        } else if (std::string(c.mode) == "drift") {
            EXPECT_EQ(store->getInt("drift" + scene), std::stoi(field(line, "score")));
        } else {
            // The line holds the time as text, which may carry fewer digits than the stored float.
            // A printed 61.2 against a stored 61.23 differs by 0.03 and passes.
            EXPECT_NEAR(store->getFloat("time" + scene), std::stof(field(line, "time")), 0.05f);
            EXPECT_TRUE(store->hasKey("levelN" + scene));
        }
    }
}

TEST(AppRun, WarningsGoToStderrAndTheDevelopmentLogToStdout) {
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    // SQLite recognises its files by a fixed header, which this text lacks, so the file exists but
    // cannot be read as a database. The run must still end with 0.
    test::writeFile(data / SqliteStore::kFileName, "not a database, not at all, not even close");
    const RunResult run = runGame(folder, {"--headless", "--frames", "10", "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(has(run.err, "settings: " + (data / SqliteStore::kFileName).string())) << run.err;
    EXPECT_TRUE(has(run.err, "moved it aside")) << run.err;
    EXPECT_TRUE(has(run.out, "scene loaded: 0 Boot")) << run.out;
    // The two negative checks matter as much as the positive ones: a warning written to both
    // streams would pass everything above.
    EXPECT_FALSE(has(run.out, "settings:")) << run.out;
    EXPECT_FALSE(has(run.out, "error:")) << run.out;
}

TEST(AppRun, ProgressThatCouldNotBeSavedEndsWithExitOneAndItsReason) {
    TempFolder folder;
    const fs::path data = savedStoreIn(folder);
    // Another writer holds the lock for the whole run: every change of the run stays unsaved.
    RawDatabase other(data / SqliteStore::kFileName);
    // BEGIN IMMEDIATE takes the write lock right away, where a plain BEGIN would wait for the
    // first write. Other connections can still read, so the game gets as far as loading the store
    // and fails only when it saves.
    other.exec("BEGIN IMMEDIATE");
    other.exec("INSERT INTO prefs VALUES ('other', 0, 1)");
    const RunResult run = runGame(folder, {"--headless", "--frames", "10", "--data-dir", data.string()});
    // The lock is released only once runGame has returned with the exit code, so no late save of
    // the game can slip in.
    other.exec("COMMIT");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(lastLine(run.err), "skidora: the progress of this run was not saved (see the errors above)") << run.err;
    EXPECT_TRUE(has(run.err, "changes could not be saved")) << run.err;
}

TEST(AppRun, AFolderThatCannotBeWrittenRunsInMemoryAndSaysSo) {
    TempFolder folder;
    // A plain file stands where a parent folder is needed, so creating "plain/data" fails with
    // "Not a directory". Unlike removed write permissions, this also stops a run as root.
    test::writeFile(folder.path() / "plain", "x");
    const std::string data = (folder.path() / "plain" / "data").string();
    const RunResult run = runGame(folder, {"--headless", "--frames", "10", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(has(run.err, "cannot create the data folder " + data + ": Not a directory")) << run.err;
    EXPECT_TRUE(has(run.err, "memory only")) << run.err;
    EXPECT_EQ(lastLine(run.err), "skidora: the progress of this run was not saved: cannot use " + data);
}

TEST(AppRun, ALockHeldAtStartIsWaitedForWithAMessageThenTheRunIsInMemory) {
    TempFolder folder;
    const fs::path data = savedStoreIn(folder);
    RawDatabase other(data / SqliteStore::kFileName);
    // In WAL mode BEGIN EXCLUSIVE alone would still let other connections read. The exclusive
    // locking mode shuts them out too, so the game is already blocked when it opens the store, not
    // just when it saves.
    other.exec("PRAGMA locking_mode=EXCLUSIVE");
    other.exec("BEGIN EXCLUSIVE");
    other.exec("INSERT INTO prefs VALUES ('other', 0, 1)");
    const auto start = std::chrono::steady_clock::now();
    const RunResult run = runGame(folder, {"--headless", "--frames", "2", "--data-dir", data.string()});
    // Only a lower bound is checked, since starting the process adds time of its own. The steady
    // clock keeps a change of the system time from upsetting the measurement.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(has(run.err, "is locked by another program; waiting up to")) << run.err;
    EXPECT_TRUE(has(run.err, "memory only")) << run.err;
}

TEST(AppRun, WrongFlagsExitTwoWithTheRange) {
    TempFolder folder;
    // One more than the largest accepted value, 100000000, so the test pins the upper end of the
    // range.
    const RunResult run = runGame(folder, {"--frames", "100000001"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(has(run.err, "--frames needs a whole number from 1 to 100000000")) << run.err;
    EXPECT_TRUE(has(run.err, "usage: skidora")) << run.err;
    EXPECT_EQ(run.out, "");
}

#ifdef SKIDORA_EXE_HAS_WINDOW
TEST(AppRun, AScreenshotPathThatCannotBeWrittenIsReportedBeforeAnyFrame) {
    TempFolder folder;
    const std::string shot = (folder.path() / "missing" / "shot.png").string();
    const RunResult run = runGame(folder, {"--frames", "5", "--screenshot", shot, "--data-dir",
                                           (folder.path() / "data").string()});
    EXPECT_EQ(run.exitCode, 1);
    // The whole of stderr is compared, so any further warning or error would fail the test.
    EXPECT_EQ(run.err, "skidora: cannot write the screenshot to " + shot + ": No such file or directory\n");
    EXPECT_EQ(run.out, "") << "nothing ran";
}
#endif

}  // namespace
}  // namespace skid
