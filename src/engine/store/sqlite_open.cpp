#include "engine/store/sqlite_open.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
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

OpenFault faultOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFault::locked;
        // The machine, not the file: moving a good database aside would hide the player's progress.
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            return OpenFault::unusable;
        default:
            return OpenFault::damaged;
    }
}

OpenedDatabase failure(sqlite3* db, int rc, const std::string& step) {
    return {nullptr, faultOf(rc), step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

/// Why whatever stands at `path` is not a database file we may open; empty when it is one or
/// nothing is there. A FIFO would block the open, and a link to nowhere would make SQLite create
/// its target wherever it points.
std::string notAFileProblem(const fs::path& path) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    if (!fs::exists(own)) return "";
    const fs::file_status target = fs::status(path, ec);
    if (!fs::exists(target)) return "is a symbolic link to nothing";
    if (fs::is_directory(target)) return "is a directory, not a database file";
    if (!fs::is_regular_file(target)) return "is not a regular file";
    return "";
}

/// Creates an empty database file readable by the owner only; SQLite gives its -wal and -shm
/// files the same mode.
void createPrivateFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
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

/// The names of schema objects that are neither our table nor SQLite's own, joined for the log.
int foreignObjects(sqlite3* db, std::string& found) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                                " AND NOT (type = 'table' AND name = 'prefs' COLLATE NOCASE) ORDER BY name",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    found.clear();
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (!found.empty()) found += ", ";
        found += std::string(type ? type : "?") + " " + (name ? name : "?");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

OpenedDatabase openSettingsDatabase(const fs::path& path) {
    if (std::string problem = notAFileProblem(path); !problem.empty()) {
        return {nullptr, OpenFault::damaged, problem};
    }
    createPrivateFile(path);
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteHandle db(raw);
    if (openRc != SQLITE_OK) return failure(db.get(), openRc, "cannot open");
    // Closing must not checkpoint into a file we may still move aside as evidence.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {nullptr, OpenFault::damaged, "cannot be written (" + std::string(std::strerror(EACCES)) + ")"};
    }

    std::string check;
    if (int rc = firstRowText(db.get(), "PRAGMA quick_check", check); rc != SQLITE_OK) {
        return failure(db.get(), rc, "cannot read");
    }
    if (check != "ok") return {nullptr, OpenFault::damaged, "failed its integrity check: " + oneLine(check)};

    std::string foreign;
    if (int rc = foreignObjects(db.get(), foreign); rc != SQLITE_OK) {
        return failure(db.get(), rc, "cannot read the schema");
    }
    // A trigger or view of someone else's runs on our writes: one that deleted rows on update
    // once wiped a player's progress.
    if (!foreign.empty()) return {nullptr, OpenFault::damaged, "holds objects that are not ours (" + foreign + ")"};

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
    // The rows are read by row id, which a WITHOUT ROWID table lacks.
    if (int rc = sqlite3_exec(db.get(), "SELECT rowid FROM prefs LIMIT 0", nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
        return failure(db.get(), rc, "has a prefs table that cannot be read by row");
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

std::optional<fs::path> freeAsideName(const fs::path& path, std::string& problem) {
    const std::string stem = path.string() + ".corrupt-" + timestampNow();
    constexpr int kMaxAttempts = 1000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::string candidate = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        if (!anyExists(candidate)) return fs::path(candidate);
    }
    problem = "no free name to move it aside under " + stem;
    return std::nullopt;
}

bool moveDatabaseAside(const fs::path& path, const fs::path& target, std::string& problem) {
    // Side files go first: a stale WAL left beside a fresh database would be replayed into it.
    std::error_code ec;
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = path.string() + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, target.string() + suffix, ec);
        if (ec) {
            problem = "cannot move " + side.string() + " aside: " + ec.message();
            return false;
        }
    }
    fs::rename(path, target, ec);
    if (ec) {
        problem = "cannot move it aside: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace skid
