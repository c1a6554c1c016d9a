// The settings store on disk: one SQLite table that outside tools can read.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/store/sqlite_open.h"
#include "engine/store/store_value.h"
#include "platform/store.h"

struct sqlite3_stmt;

namespace skid {

/// How the store is opened.
struct StoreOpenSettings {
    /// How long to wait for another program that holds the database locked at start-up, before
    /// giving up and keeping the settings in memory.
    std::chrono::milliseconds lockWait{3000};
};

/// Table prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) with type 0 int, 1 float,
/// 2 string. Each set is one committed statement in WAL mode, so it survives a killed process.
/// The rows are read once when opening; edits by other programs while it is open go unseen.
class SqliteStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.sqlite";

    /// Opens `<dataFolder>/settings.sqlite`, creating the folder (owner-only) and database as
    /// needed. Whatever cannot be opened as our store is moved aside (never deleted) and replaced
    /// by a fresh one, and a log with a damaged header is kept aside first; only when the folder
    /// cannot be written, or another program holds the database past `settings.lockWait`, is the
    /// result an in-memory store. Each problem becomes one line of plain text appended to
    /// `report` (logged at once, as errors, when `report` is null). Never returns null.
    static std::unique_ptr<SettingsStore> open(const std::string& dataFolder, std::string* report = nullptr,
                                               const StoreOpenSettings& settings = {});
    /// False for the in-memory store that `open` falls back on.
    static bool isOnDisk(const SettingsStore& store);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key, int defaultValue) const override;
    float getFloat(const std::string& key, float defaultValue) const override;
    std::string getString(const std::string& key, const std::string& defaultValue) const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    /// Retries unsaved changes and checkpoints the WAL into the database file, synced to disk;
    /// false, with the reason logged, when some change is still not there.
    bool flush() override;

private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteStore(SqliteHandle db, std::string path);
    bool prepareStatements(std::string& problem);
    bool loadAll(std::string& problem);
    void loadRow(sqlite3_stmt* row);

    const StoredValue* find(const std::string& key) const;
    void set(const std::string& key, StoredValue value);
    void save(const std::string& key);
    bool write(const std::string& key);
    bool retryUnsaved();
    void logError(const std::string& message) const;

    SqliteHandle db_;
    std::string path_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    // Every row, read once at open: reads stay off the disk and out of the frame budget.
    std::unordered_map<std::string, StoredValue> values_;
    // Keys whose last change the database refused (locked by another process, disk full);
    // written again on the next change or flush.
    std::unordered_set<std::string> unsaved_;
    // How many a failed flush last reported, so closing does not say the same again.
    std::size_t unsavedReported_ = 0;
};

}  // namespace skid
