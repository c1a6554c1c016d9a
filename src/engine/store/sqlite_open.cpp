#include "engine/store/sqlite_open.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <system_error>
#include <vector>

namespace skid {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 100;
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

struct ColumnShape {
    std::string name;
    std::string type;
    int notNull;
    int primaryKey;

    bool operator==(const ColumnShape&) const = default;
};

const std::array<ColumnShape, 3> kExpectedColumns = {{
    {"key", "TEXT", 0, 1},
    {"type", "INTEGER", 1, 0},
    {"value", "", 0, 0},
}};

OpenedDatabase failure(sqlite3* db, int rc, const std::string& step) {
    const int primary = rc & 0xff;
    const OpenFault fault =
        (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? OpenFault::damaged : OpenFault::unusable;
    return {nullptr, fault, step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

/// Runs `sql` and keeps the first column of its first row in `text` (empty without rows).
int firstRowText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    text.clear();
    if (rc == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (value != nullptr) text = value;
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string describe(const std::vector<ColumnShape>& columns) {
    std::string text;
    for (const ColumnShape& column : columns) {
        if (!text.empty()) text += ", ";
        text += column.name;
        if (!column.type.empty()) text += " " + column.type;
    }
    return text;
}

/// SQLITE_OK with the table's columns (none when there is no prefs table), or an error code.
int readPrefsColumns(sqlite3* db, std::vector<ColumnShape>& columns) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
        &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        columns.push_back(
            {name ? name : "", type ? type : "", sqlite3_column_int(stmt, 2), sqlite3_column_int(stmt, 3)});
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The check lists every bad page; the log needs one line and the first few.
std::string oneLine(const std::string& text) {
    constexpr std::size_t kMaxChars = 200;
    std::string line;
    for (char c : text) {
        if (line.size() >= kMaxChars) return line + "...";
        if (c == '\n') {
            line += "; ";
        } else {
            line += c;
        }
    }
    return line;
}

std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool anyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kSideFileSuffixes) {
        if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    }
    return false;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

OpenedDatabase openSettingsDatabase(const fs::path& path) {
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteHandle db(raw);
    if (openRc != SQLITE_OK) return failure(db.get(), openRc, "cannot open");
    // Closing must not checkpoint into a file we may still move aside as evidence.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {nullptr, OpenFault::unusable, "the file is read-only"};
    }

    std::string check;
    if (int rc = firstRowText(db.get(), "PRAGMA quick_check", check); rc != SQLITE_OK) {
        return failure(db.get(), rc, "cannot read");
    }
    if (check != "ok") return {nullptr, OpenFault::damaged, "failed its integrity check: " + oneLine(check)};

    std::vector<ColumnShape> columns;
    if (int rc = readPrefsColumns(db.get(), columns); rc != SQLITE_OK) {
        return failure(db.get(), rc, "cannot read the schema");
    }
    if (columns.empty()) {
        if (int rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            return failure(db.get(), rc, "cannot create the prefs table");
        }
    } else if (!std::equal(columns.begin(), columns.end(), kExpectedColumns.begin(),
                           kExpectedColumns.end())) {
        return {nullptr, OpenFault::damaged,
                "has a prefs table with other columns (" + describe(columns) + ")"};
    }

    std::string mode;
    if (int rc = firstRowText(db.get(), "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) {
        return failure(db.get(), rc, "cannot set the journal mode");
    }
    // Still durable in the rollback journal, only slower: better than keeping nothing.
    std::string note = mode == "wal" ? "" : "cannot use WAL journaling here, runs in " + mode + " mode";
    if (int rc = sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
        return failure(db.get(), rc, "cannot set synchronous mode");
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(db), OpenFault::none, std::move(note)};
}

std::optional<fs::path> moveDatabaseAside(const fs::path& path, std::string& problem) {
    const std::string stem = path.string() + ".corrupt-" + timestampNow();
    constexpr int kMaxAttempts = 1000;
    std::string target;
    for (int attempt = 1; attempt <= kMaxAttempts && target.empty(); ++attempt) {
        const std::string candidate = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        if (!anyExists(candidate)) target = candidate;
    }
    if (target.empty()) {
        problem = "no free name to move it aside under " + stem;
        return std::nullopt;
    }
    // Side files go first: a stale WAL left beside a fresh database would be replayed into it.
    std::error_code ec;
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = path.string() + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) {
            problem = "cannot move " + side.string() + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    fs::rename(path, target, ec);
    if (ec) {
        problem = "cannot move it aside: " + ec.message();
        return std::nullopt;
    }
    return fs::path(target);
}

}  // namespace skid
