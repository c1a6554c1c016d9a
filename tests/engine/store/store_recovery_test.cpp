// What the store does when its file is out of reach: unreadable, locked by another program,
// with a damaged log, or holding values too long to load.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/world.h"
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

// Each test puts a real database file into one bad state and then opens the store on it. The state
// comes from file permissions, a second raw connection, or a child process that exits without
// closing. Most tests first save a value through a temporary store, whose destruction closes the
// file before the trouble starts. They then check the report text, whether the store is on disk,
// and which files were moved aside. Several also reopen the store, or read values back, to show
// what survived.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

/// Runs `body` in a child process that ends without closing anything, as a killed game would.
template <class Body>
void inAChildThatDies(Body body) {
    // The child works on a copy of this process's memory, so only what `body` writes to disk
    // reaches the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        // `_exit` skips static destructors and exit handlers, but locals inside `body` are still
        // destroyed when it returns. A body that wants its store left open must therefore release
        // it.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(SqliteStoreRecovery, AnUnreadableFileIsMovedAsideAndAFreshStoreSaves) {
    TempFolder folder;
    const fs::path path = folder.path() / SqliteStore::kFileName;
    SqliteStore::open(folder.str())->setInt("coins", 3);
    // Mode 0 blocks opening the file but not renaming it, because a rename needs write permission
    // on the folder instead.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Root reads any file, so the check runs as an ordinary user.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (chown(folder.path().c_str(), 65534, 65534) != 0 ||
                                   chown(path.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 ||
                                   setuid(65534) != 0)) {
                // Exit codes 10 to 13 tell which step failed. The group is changed before the
                // user, since a process that has given up root may no longer change its group.
                _exit(10);
            }
            std::string report;
            auto store = SqliteStore::open(folder.str(), &report);
            if (!SqliteStore::isOnDisk(*store) || movedAside(folder.path()).size() != 1) _exit(11);
            if (!contains(report, "moved it aside")) _exit(12);
            store->setInt("coins", 4);
            store.reset();
            report.clear();
            if (SqliteStore::open(folder.str(), &report)->getInt("coins") != 4 || !report.empty()) _exit(13);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Another program's exclusive hold: WAL readers pass a plain write lock, not this one.
class HeldLock {
public:
    explicit HeldLock(const fs::path& path) : raw_(std::make_unique<RawDatabase>(path)) {
        // Set before the transaction begins, so that its locks are taken in exclusive mode.
        raw_->exec("PRAGMA locking_mode=EXCLUSIVE");
        raw_->exec("BEGIN EXCLUSIVE");
        // The second column is the kind of value: a row with 0 is read back through `getInt`, one
        // with 2 through `getString`.
        raw_->exec("INSERT INTO prefs VALUES ('held', 0, 1)");
    }
    /// Commits and closes, as the other program ending would.
    void release() {
        raw_->exec("COMMIT");
        // Committing is not enough, because in exclusive locking mode SQLite keeps the file locked
        // until the connection closes.
        raw_.reset();
    }

private:
    std::unique_ptr<RawDatabase> raw_;
};

TEST(SqliteStoreRecovery, ALockHeldAtStartIsWaitedForThenTheSessionRunsInMemory) {
    TempFolder folder;
    SqliteStore::open(folder.str())->setInt("coins", 7);
    HeldLock lock(folder.path() / SqliteStore::kFileName);

    std::string report;
    const auto start = std::chrono::steady_clock::now();
    auto store = SqliteStore::open(folder.str(), &report, {.lockWait = std::chrono::milliseconds(400)});
    // Only the lower bound is checked, as a busy machine may take longer than the wait itself.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_FALSE(SqliteStore::isOnDisk(*store));
    EXPECT_TRUE(contains(report, "locked by another program; waiting up to 400 ms")) << report;
    EXPECT_TRUE(contains(report, "memory only")) << report;
    EXPECT_TRUE(movedAside(folder.path()).empty()) << "a locked database is not damaged";
}

TEST(SqliteStoreRecovery, ALockReleasedWhileWaitingGivesTheStoreOnDisk) {
    TempFolder folder;
    SqliteStore::open(folder.str())->setInt("coins", 7);
    HeldLock lock(folder.path() / SqliteStore::kFileName);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lock.release();
    });
    std::string report;
    auto store = SqliteStore::open(folder.str(), &report, {.lockWait = std::chrono::milliseconds(5000)});
    // Joined before the first ASSERT: an early return with the thread still joinable would end the
    // whole test program.
    releaser.join();
    ASSERT_TRUE(SqliteStore::isOnDisk(*store)) << report;
    // Shows that the open really met the lock and did not simply start after its release.
    EXPECT_TRUE(contains(report, "waiting")) << report;
    EXPECT_EQ(store->getInt("coins"), 7);
    EXPECT_EQ(store->getInt("held"), 1);
}

TEST(SqliteStoreRecovery, ALogWithADamagedHeaderIsKeptWithItsDatabaseBeforeOpening) {
    TempFolder folder;
    const fs::path path = folder.path() / SqliteStore::kFileName;
    const std::string wal = path.string() + "-wal";
    SqliteStore::open(folder.str())->setInt("checkpointed", 1);
    inAChildThatDies([&] {
        // Releasing the pointer keeps the store from being destroyed with the lambda. A normal
        // close of the last connection would copy the log into the database and delete it.
        auto store = SqliteStore::open(folder.str()).release();
        for (int i = 0; i < 20; ++i) store->setInt("logged" + std::to_string(i), i);
    });
    std::string log = readFile(wal);
    // A write-ahead log starts with a 32-byte header, so a longer file holds logged data too.
    ASSERT_GT(log.size(), 32u);
    std::string healthy;
    EXPECT_EQ(SqliteStore::open(folder.str(), &healthy)->getInt("logged19"), 19) << "the log is sound at first";
    EXPECT_EQ(healthy, "");
    // The open above checkpointed it; damage the next session's log instead.
    inAChildThatDies([&] {
        auto store = SqliteStore::open(folder.str()).release();
        store->setInt("logged20", 20);
    });
    log = readFile(wal);
    ASSERT_GT(log.size(), 32u);
    // The salts start at byte 16 and the checksum covers them. Flipping one bit with XOR
    // guarantees that the byte changes.
    log[17] = static_cast<char>(log[17] ^ 0x40);  // a salt byte: the header checksum fails
    writeFile(wal, log);
    // Taken before the store opens, so the copy set aside can be compared byte for byte.
    const std::string database = readFile(path);

    std::string report;
    auto store = SqliteStore::open(folder.str(), &report);
    const std::vector<fs::path> aside = movedAside(folder.path());
    ASSERT_EQ(aside.size(), 1u) << report;
    EXPECT_TRUE(contains(report, "fails its header checksum")) << report;
    EXPECT_TRUE(contains(report, aside[0].string() + "-wal")) << report;
    EXPECT_EQ(readFile(aside[0].string() + "-wal"), log);
    EXPECT_EQ(readFile(aside[0]), database);
    // This value had already reached the database file, so losing the log does not lose it;
    // `logged20` was written only to the damaged log.
    EXPECT_EQ(store->getInt("logged19"), 19);
    store->setInt("coins", 5);
    store.reset();
    report.clear();
    EXPECT_EQ(SqliteStore::open(folder.str(), &report)->getInt("coins"), 5);
    EXPECT_EQ(report, "");
}

TEST(SqliteStoreRecovery, ValuesOverTheLimitAreSkippedOnReadWithoutLoadingThem) {
    TempFolder folder;
    SqliteStore::open(folder.str())->setInt("coins", 9);
    constexpr std::size_t kHugeBytes = 64u << 20;
    // Written by another process, so this one's peak memory is only what reading costs.
    inAChildThatDies([&] {
        RawDatabase raw(folder.path() / SqliteStore::kFileName);
        // The rows cover a string far over the limit, one exactly on it, and a huge text stored
        // under the integer kind, which must be skipped as well.
        raw.exec("INSERT INTO prefs VALUES ('car3', 2, CAST(zeroblob(" + std::to_string(kHugeBytes) +
                 ") AS TEXT)), ('at_limit', 2, CAST(zeroblob(" + std::to_string(kMaxStoredValueBytes) +
                 ") AS TEXT)), ('as_int', 0, CAST(zeroblob(" + std::to_string(kHugeBytes) + ") AS TEXT))");
    });
    World world;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    auto store = SqliteStore::open(folder.str());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The bound is 32 MB, half of one huge value.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024) << "kilobytes more at the peak";
    EXPECT_FALSE(store->hasKey("car3"));
    EXPECT_FALSE(store->hasKey("as_int"));
    // The limit is inclusive: a value of exactly this size still loads.
    EXPECT_EQ(store->getString("at_limit").size(), kMaxStoredValueBytes);
    EXPECT_EQ(store->getInt("coins"), 9);
    EXPECT_EQ(world.log().matching("skipped key \"car3\"").size(), 1u);
}

TEST(SqliteStoreRecovery, ValuesOverTheLimitAreRefusedOnWrite) {
    TempFolder folder;
    World world;
    std::vector<std::unique_ptr<SettingsStore>> stores;
    stores.push_back(SqliteStore::open(folder.str()));
    stores.push_back(makeMemoryStore());
    for (auto& store : stores) {
        store->setString("car3", "old skin");
        // One byte over the limit is enough for a refusal, and the earlier value must stay.
        store->setString("car3", std::string(kMaxStoredValueBytes + 1, 'A'));
        EXPECT_EQ(store->getString("car3"), "old skin");
    }
    EXPECT_EQ(world.log().matching("refused \"car3\"").size(), 2u);
}

}  // namespace
}  // namespace skid
