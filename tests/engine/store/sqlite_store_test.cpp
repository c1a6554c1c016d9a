// The SQLite store against the file itself: its schema, damaged files, and places it cannot write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "raw_database.h"
#include "temp_folder.h"

namespace skid {
namespace {

namespace fs = std::filesystem;
using test::movedAside;
using test::RawDatabase;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Checks the store from outside, through a second SQLite connection and the raw files in a
// temporary folder. Most tests put something in the folder, open the store on it, and then compare
// the store's answers, its report and what lies on disk. A database the store does not accept is
// expected to be moved aside unchanged and replaced, while a folder that cannot be written gives a
// store in memory. Stores are closed by reset or at the end of a statement or scope wherever the
// next open has to read from disk.
TEST(SqliteStore, SchemaAndRowsAreReadableByOutsideTools) {
    TempFolder folder;
    auto store = SqliteStore::open(folder.str());
    store->setInt("coins", 1200);
    store->setFloat("volume", 0.25f);
    store->setString("name", "Ünal");

    // The store is still open and has not been flushed, so the rows below also show that a set is
    // visible to other connections once it returns.
    RawDatabase raw(folder.path() / SqliteStore::kFileName);
    // SQLite keeps the text of the CREATE statement, so this pins the schema to the letter,
    // spacing included.
    EXPECT_EQ(
        raw.rows("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
        std::vector<std::string>{"CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"});
    // Write-ahead logging is recorded in the file, which is why a new connection reports it
    // without setting it.
    EXPECT_EQ(raw.rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // The type column holds 0 for int, 1 for float and 2 for string. 0.25 is exact in binary, so
    // it prints without rounding digits.
    EXPECT_EQ(raw.rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|0|integer|1200", "name|2|text|Ünal", "volume|1|real|0.25"}));
}

TEST(SqliteStore, ReadsRowsWrittenByOutsideTools) {
    TempFolder folder;
    // The temporary store creates the table and is closed at the end of this statement, before the
    // outside connection writes.
    SqliteStore::open(folder.str());
    {
        RawDatabase raw(folder.path() / SqliteStore::kFileName);
        raw.exec(
            "INSERT INTO prefs VALUES ('laps', 0, 3), ('top_speed', 1, 61.5), ('name', 2, 'Ada'),"
            " ('lap_time', 1, 42), ('future', 7, 'x')");
    }
    auto store = SqliteStore::open(folder.str());
    EXPECT_EQ(store->getInt("laps"), 3);
    EXPECT_EQ(store->getFloat("top_speed"), 61.5f);
    EXPECT_EQ(store->getString("name"), "Ada");
    EXPECT_EQ(store->getFloat("lap_time"), 42.0f);  // a float a tool wrote as a whole number
    // Type 7 is none of the three the store writes. Such a row is treated as absent, but it does
    // not make the whole database count as damaged.
    EXPECT_FALSE(store->hasKey("future"));
    // The unreadable row still occupies the primary key, so the set has to replace it. Reopening
    // shows that the new value reached the file.
    store->setInt("future", 1);
    store.reset();
    EXPECT_EQ(SqliteStore::open(folder.str())->getInt("future"), 1);
}

struct DamagedCase {
    const char* name;
    // Leaves a damaged settings database in the folder.
    std::function<void(const fs::path& folder)> damage;
};

// A fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(rng());
    return bytes;
}

class DamagedDatabaseTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedDatabaseTest, IsMovedAsideIntactAndReplacedByAFreshStore) {
    TempFolder folder;
    const fs::path path = folder.path() / SqliteStore::kFileName;
    GetParam().damage(folder.path());
    // Whatever stands there is kept as it was: its kind, and a file's bytes.
    const fs::file_type kind = fs::symlink_status(path).type();
    // Only a regular file is read: a directory has no bytes to read, and opening a FIFO would wait
    // for a writer.
    const std::string damagedBytes = kind == fs::file_type::regular ? readFile(path) : "";
    const bool hadWal = fs::exists(path.string() + "-wal");
    const std::string walBytes = hadWal ? readFile(path.string() + "-wal") : "";

    std::string report;
    auto store = SqliteStore::open(folder.str(), &report);
    const std::vector<fs::path> aside = movedAside(folder.path());
    // Fatal, because the lines below index the first entry.
    ASSERT_EQ(aside.size(), 1u) << report;
    EXPECT_NE(report.find(path.string()), std::string::npos) << report;
    EXPECT_NE(report.find(aside[0].string()), std::string::npos) << report;
    // The kind must survive, so a link is still a link after the move and not a copy of what it
    // names.
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), kind);
    if (kind == fs::file_type::regular) {
        EXPECT_EQ(readFile(aside[0]), damagedBytes);
    }
    if (hadWal) {
        // The log has to follow its database under the matching name. Left behind, it would sit
        // beside the fresh database that takes over the old path.
        EXPECT_EQ(readFile(aside[0].string() + "-wal"), walBytes);
    }

    store->setInt("coins", 5);
    store.reset();
    // Emptied so that only the second open can put text here. A silent open shows that the
    // replacement is itself accepted and not moved aside again.
    report.clear();
    store = SqliteStore::open(folder.str(), &report);
    EXPECT_EQ(report, "");
    EXPECT_EQ(store->getInt("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabaseTest,
    ::testing::Values(DamagedCase{"Garbage",
                                  [](const fs::path& folder) {
                                      // The file does not begin with SQLite's header, and a log of
                                      // random bytes lies next to it, so this case also covers
                                      // moving a side file.
                                      writeFile(folder / SqliteStore::kFileName,
                                                "not a database\n" + randomBytes(4096, 1));
                                      writeFile(folder / "settings.sqlite-wal", randomBytes(1000, 2));
                                  }},
                      DamagedCase{"OverwrittenPages",
                                  [](const fs::path& folder) {
                                      {
                                          auto store = SqliteStore::open(folder.string());
                                          for (int i = 0; i < 400; ++i)
                                              store->setString("k" + std::to_string(i),
                                                               std::string(100, 'x'));
                                          // The block closes the store after this, so the file is
                                          // not open in a connection while its bytes are rewritten
                                          // below.
                                          store->flush();
                                      }
                                      const fs::path path = folder / SqliteStore::kFileName;
                                      std::string bytes = readFile(path);
                                      // 400 values of 100 characters are at least 40,000 bytes,
                                      // well over the 16,384 asked for here, so the replaced range
                                      // lies inside the file.
                                      ASSERT_GT(bytes.size(), 4u * 4096u);
                                      // Bytes 4096 to 12287 are overwritten and the first 4096 are
                                      // kept. The file still starts with a proper header, so the
                                      // damage shows only when later pages are read.
                                      bytes.replace(4096, 2 * 4096, randomBytes(2 * 4096, 3));
                                      writeFile(path, bytes);
                                  }},
                      DamagedCase{"OtherColumns",
                                  [](const fs::path& folder) {
                                      RawDatabase raw(folder / SqliteStore::kFileName);
                                      // A sound database with a table of the right name but no
                                      // type column, so finding prefs is not enough to accept it.
                                      raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)");
                                      raw.exec("INSERT INTO prefs VALUES ('coins', '10')");
                                  }},
                      DamagedCase{"Directory",
                                  [](const fs::path& folder) {
                                      // The directory is not empty, so it could not simply be
                                      // removed or replaced by a file; it has to be renamed.
                                      fs::create_directories(folder / SqliteStore::kFileName / "inside");
                                  }},
                      DamagedCase{"DanglingSymlink",
                                  [](const fs::path& folder) {
                                      // The target's folder does not exist either, so opening
                                      // through the link cannot create a database there.
                                      fs::create_symlink(folder / "gone" / "settings.sqlite",
                                                         folder / SqliteStore::kFileName);
                                  }},
                      DamagedCase{"Fifo",
                                  [](const fs::path& folder) {
                                      // Opening a FIFO for reading normally blocks until a writer
                                      // appears, so the store has to look at the kind of entry
                                      // before reading it.
                                      ASSERT_EQ(mkfifo((folder / SqliteStore::kFileName).c_str(), 0600), 0);
                                  }},
                      DamagedCase{"TriggerThatWipesOnUpdate",
                                  [](const fs::path& folder) {
                                      SqliteStore::open(folder.string())->setInt("coins", 192);
                                      RawDatabase raw(folder / SqliteStore::kFileName);
                                      // The table and its row are valid, but the first update of
                                      // any key would delete every row. Reading alone would not
                                      // reveal this.
                                      raw.exec("CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END");
                                  }},
                      DamagedCase{"ViewAndTableOfItsOwn",
                                  [](const fs::path& folder) {
                                      SqliteStore::open(folder.string())->setInt("coins", 192);
                                      RawDatabase raw(folder / SqliteStore::kFileName);
                                      // prefs itself is untouched here, so acceptance depends on
                                      // everything the database defines and not on that table
                                      // alone.
                                      raw.exec("CREATE TABLE extra (x); CREATE VIEW rich AS SELECT * FROM prefs");
                                  }},
                      DamagedCase{"WithoutRowIds",
                                  [](const fs::path& folder) {
                                      RawDatabase raw(folder / SqliteStore::kFileName);
                                      // The columns match the store's own exactly; only the table
                                      // option differs. A comparison of column names and types
                                      // would let it through.
                                      raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                                               "value) WITHOUT ROWID");
                                  }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(SqliteStore, RepeatedDamageNeverOverwritesAnEarlierMovedAsideFile) {
    TempFolder folder;
    const fs::path path = folder.path() / SqliteStore::kFileName;
    const std::vector<std::string> payloads = {randomBytes(3000, 7), randomBytes(3000, 8),
                                               randomBytes(3000, 9)};
    for (const std::string& payload : payloads) {
        // Overwrites the fresh database that the previous round's open left at the same path, so
        // every round starts from new damage.
        writeFile(path, payload);
        std::string report;
        SqliteStore::open(folder.str(), &report);
        EXPECT_NE(report, "");
    }
    std::vector<std::string> kept;
    for (const fs::path& file : movedAside(folder.path())) kept.push_back(readFile(file));
    // Both lists are sorted because the names of the moved files need not follow the order of the
    // rounds.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = payloads;
    std::sort(expected.begin(), expected.end());
    // Compared as one truth value, so a failure does not print thousands of random bytes.
    EXPECT_TRUE(kept == expected);
}

TEST(SqliteStore, FallsBackToMemoryOnlyWhereTheFolderCannotBeWritten) {
    TempFolder folder;
    writeFile(folder.path() / "plain_file", "x");
    // The path runs through a regular file, so the folder cannot be created even by a user who may
    // ignore permissions.
    const std::string dataFolder = (folder.path() / "plain_file" / "data").string();
    std::string report;
    auto store = SqliteStore::open(dataFolder, &report);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(SqliteStore::isOnDisk(*store));
    EXPECT_NE(report.find(dataFolder), std::string::npos) << report;
    EXPECT_NE(report.find("memory"), std::string::npos) << report;
    store->setInt("coins", 8);
    EXPECT_EQ(store->getInt("coins"), 8);
    // The store keeps working for the session, but flush says no because nothing has reached a
    // disk.
    EXPECT_FALSE(store->flush());
}

TEST(SqliteStore, CreatesTheFolderAndDatabaseForTheOwnerOnly) {
    TempFolder folder;
    // Neither level exists, so the store has to create both, and both are checked.
    const fs::path data = folder.path() / "share" / "skidora";
    auto store = SqliteStore::open(data.string());
    store->setInt("coins", 1);
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(folder.path() / "share"), fs::perms::owner_all);
    EXPECT_EQ(mode(data), fs::perms::owner_all);
    EXPECT_EQ(mode(data / SqliteStore::kFileName), fs::perms::owner_read | fs::perms::owner_write);
    // Read while the store is open, since SQLite normally removes the log when the last connection
    // closes. It holds the same settings, so it needs the same narrow permissions.
    EXPECT_EQ(mode(data.string() + "/settings.sqlite-wal"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SqliteStore, ChangesMadeWhileAnotherWriterHoldsTheLockAreKeptAndSavedLater) {
    TempFolder folder;
    const fs::path path = folder.path() / SqliteStore::kFileName;
    auto store = SqliteStore::open(folder.str());
    store->setInt("old_record", 1);
    RawDatabase other(path);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write
    // and leave the store unhindered.
    other.exec("BEGIN IMMEDIATE");

    store->setInt("coins", 50);
    store->deleteKey("old_record");
    EXPECT_EQ(store->getInt("coins"), 50);
    EXPECT_FALSE(store->hasKey("old_record"));
    // The count is 0 while the store already answers 50: the change is held by the store and has
    // not reached the file.
    EXPECT_EQ(other.rows("SELECT count(*) FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"0"});

    // With the lock still held, flush reports failure but must not drop the pending changes. The
    // same call succeeds once the other writer commits.
    EXPECT_FALSE(store->flush());
    other.exec("COMMIT");
    EXPECT_TRUE(store->flush());
    // One row proves both changes: the set has arrived and the deleted key is gone.
    EXPECT_EQ(other.rows("SELECT key, value FROM prefs ORDER BY key"), std::vector<std::string>{"coins|50"});
}

}  // namespace
}  // namespace skid
