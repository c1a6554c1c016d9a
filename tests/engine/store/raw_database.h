// Outside views of a settings database in tests: a raw connection and the moved-aside files.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace skid::test {

namespace fs = std::filesystem;

// A connection as an outside tool would hold it.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& path) {
        // The create flag lets a test build a database of its own where none exists yet. EXPECT is
        // used because a fatal ASSERT cannot return from a constructor.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    // SQLite can hand back a connection even when opening fails, so it is closed in either case;
    // closing null does nothing.
    ~RawDatabase() { sqlite3_close_v2(db_); }
    // A copy would close the same connection twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << error;
        // The message is allocated by SQLite and must be released by it. It stays null on success,
        // which sqlite3_free accepts.
        sqlite3_free(error);
    }
    /// Every row of `sql`, columns joined by '|'.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> result;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                // Copied at once, because SQLite's pointer lasts only until the statement moves
                // on. A row reads like "coins|0|integer|1200", and an SQL NULL becomes the text
                // NULL.
                row += (i ? "|" : "") + std::string(text ? text : "NULL");
            }
            result.push_back(row);
        }
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

inline bool endsWith(const std::string& text, const std::string& suffix) {
    // The size check comes first, since the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The moved-aside databases in `folder`, without their side files.
inline std::vector<fs::path> movedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind("settings.sqlite.corrupt-", 0) == 0 && !endsWith(name, "-wal") &&
            !endsWith(name, "-shm")) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace skid::test
