/*
 * Serves settings from a map in memory and mirrors changes into the prefs table of a SQLite
 * database. Before the store is usable, the statements must be prepared and the rows loaded, in
 * that order; getters then read the map and run no SQL. Setting or deleting one key updates the
 * map first, and the write that follows looks the key up there to choose between an upsert and a
 * delete. A key whose write fails waits in unsaved_ and is tried again before the next single-key
 * write, in flush and on destruction.
 */
#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <type_traits>

#include "platform/debug.h"

namespace skid {
namespace {

// The type column holds the variant index, which outside tools rely on.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
// Reordering the variant's alternatives would change the meaning of rows already on disk, so it
// fails to compile here.
static_assert(std::is_same_v<std::variant_alternative_t<kTypeInt, StoredValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeFloat, StoredValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeString, StoredValue>, std::string>);

// Resets on scope exit: the statement is ready for the next call and holds no lock meanwhile.
class Use {
public:
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Use() {
        // Values are bound with SQLITE_STATIC, so the bindings point into the caller's strings;
        // clearing them leaves no pointer behind once those strings change or die.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace

// Runs before the connection closes, because db_ is declared ahead of the statements and members
// are destroyed in reverse order.
void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqliteStore::SqliteStore(SqliteHandle db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

// Makes a last attempt at the queued changes. If a failed flush reported 3 and 3 are still queued,
// the total is not logged again; if 5 are queued by now, it is.
SqliteStore::~SqliteStore() {
    if (!retryUnsaved() && unsaved_.size() != unsavedReported_) {
        logError(std::to_string(unsaved_.size()) + " changes could not be saved");
    }
}

bool SqliteStore::prepareStatements(std::string& problem) {
    const auto prepare = [&](Statement& target, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            problem = std::string("cannot prepare statements: ") + sqlite3_errmsg(db_.get());
            return false;
        }
        target.reset(stmt);
        return true;
    };
    // The upsert replaces the type along with the value, so a key can change from int to string.
    // The chain stops at the first failure, leaving its reason in `problem`.
    return prepare(upsert_,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(delete_, "DELETE FROM prefs WHERE key = ?1") && prepare(deleteAll_, "DELETE FROM prefs");
}

// Uses two statements so that a value's size can be checked between them: the first lists row ids
// and value types, the second fetches one row by its id.
bool SqliteStore::loadAll(std::string& problem) {
    sqlite3_stmt* rawList = nullptr;
    sqlite3_stmt* rawRow = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT rowid, typeof(value) FROM prefs", -1, &rawList, nullptr);
    const Statement list(rawList);
    // The value is read only when it is not over the limit: CASE evaluates the column lazily.
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db_.get(),
                                "SELECT key, type, CASE WHEN ?2 THEN NULL ELSE value END FROM prefs WHERE rowid = ?1",
                                -1, &rawRow, nullptr);
    }
    const Statement row(rawRow);
    while (rc == SQLITE_OK && (rc = sqlite3_step(rawList)) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(rawList, 0);
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(rawList, 1));
        const std::string valueType = kind ? kind : "";
        // Its size from the row's header alone: a huge value is never brought into memory.
        int valueBytes = 0;
        // sqlite3_blob_open fails on numbers and NULL, so those keep a size of 0 and count as
        // within the limit.
        if (valueType == "text" || valueType == "blob") {
            sqlite3_blob* blob = nullptr;
            if (sqlite3_blob_open(db_.get(), "main", "prefs", "value", rowid, 0, &blob) == SQLITE_OK) {
                valueBytes = sqlite3_blob_bytes(blob);
            }
            sqlite3_blob_close(blob);
        }
        const bool tooLong = static_cast<std::size_t>(valueBytes) > kMaxStoredValueBytes;
        // Declared inside the loop so that the statement is reset after each row, also on continue
        // and break; SQLite refuses to bind to a statement that has been stepped and not reset.
        Use use(rawRow);
        sqlite3_bind_int64(rawRow, 1, rowid);
        sqlite3_bind_int(rawRow, 2, tooLong ? 1 : 0);
        if ((rc = sqlite3_step(rawRow)) != SQLITE_ROW) break;
        // The loop condition goes on only from SQLITE_OK, and the step above left SQLITE_ROW.
        rc = SQLITE_OK;
        if (tooLong) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rawRow, 0));
            Debug::logWarning("settings: " + path_ + ": skipped key \"" + (key ? key : "") + "\": its value of " +
                              std::to_string(valueBytes) + " bytes is over the limit of " +
                              std::to_string(kMaxStoredValueBytes));
            // The row stays in the table; getters give their defaults for this key until it is set
            // again.
            continue;
        }
        loadRow(rawRow);
    }
    if (rc == SQLITE_DONE) return true;
    problem = std::string("cannot read the settings: ") + sqlite3_errmsg(db_.get());
    return false;
}

// Needs a statement standing on a row with key, type and value in that order. A NULL key reads as
// an empty one, and emplace keeps the first value if two rows yield the same key.
void SqliteStore::loadRow(sqlite3_stmt* raw) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    switch (sqlite3_column_int(raw, 1)) {
        case kTypeInt:
            values_.emplace(std::move(key), static_cast<int>(sqlite3_column_int64(raw, 2)));
            break;
        case kTypeFloat:
            // SQLite stores NaN as NULL.
            values_.emplace(std::move(key), sqlite3_column_type(raw, 2) == SQLITE_NULL
                                                ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(raw, 2)));
            break;
        case kTypeString: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            // The size is asked for after the text, since fetching the text may convert the value
            // and change its length. Passing it on keeps zero bytes inside the string.
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(raw, 2));
            values_.emplace(std::move(key), text ? std::string(text, size) : std::string());
            break;
        }
        default:
            Debug::logWarning("settings: " + path_ + ": key \"" + key + "\" has unknown type " +
                              std::to_string(sqlite3_column_int(raw, 1)) + "; reading defaults");
    }
}

// The pointer leads into values_ and is good only until that key is changed or erased.
const StoredValue* SqliteStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SqliteStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

int SqliteStore::getInt(const std::string& key, int defaultValue) const {
    // Types are not converted: a key holding the float 5.0 or the string "5" yields the default
    // here, although hasKey is true.
    return valueOr(find(key), defaultValue);
}

float SqliteStore::getFloat(const std::string& key, float defaultValue) const {
    return valueOr(find(key), defaultValue);
}

std::string SqliteStore::getString(const std::string& key, const std::string& defaultValue) const {
    return valueOr(find(key), defaultValue);
}

void SqliteStore::setInt(const std::string& key, int value) {
    set(key, value);
}

void SqliteStore::setFloat(const std::string& key, float value) {
    set(key, value);
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    // A refused value leaves the earlier one in place, in memory and on disk. A value of exactly
    // the limit passes here and in loadAll.
    if (value.size() > kMaxStoredValueBytes) {
        logError("refused \"" + key + "\": " + std::to_string(value.size()) + " bytes is over the limit of " +
                 std::to_string(kMaxStoredValueBytes));
        return;
    }
    set(key, value);
}

void SqliteStore::deleteKey(const std::string& key) {
    // Must come before save: write takes a key missing from the map as one to delete.
    values_.erase(key);
    save(key);
}

void SqliteStore::deleteAll() {
    values_.clear();
    unsaved_.clear();
    Use use(deleteAll_.get());
    if (sqlite3_step(deleteAll_.get()) != SQLITE_DONE) {
        logError(std::string("cannot delete all settings: ") + sqlite3_errmsg(db_.get()));
    }
}

bool SqliteStore::flush() {
    if (!retryUnsaved()) {
        logError(std::to_string(unsaved_.size()) + " changes could not be saved");
        unsavedReported_ = unsaved_.size();
        return false;
    }
    // Until the checkpoint the commits sit in a log that synchronous=NORMAL has not synced.
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
        SQLITE_OK) {
        // By now the changes themselves are committed to the log; what failed is copying them into
        // the database file, so nothing is queued again.
        logError(std::string("cannot write the log into the database: ") + sqlite3_errmsg(db_.get()));
        return false;
    }
    return true;
}

void SqliteStore::set(const std::string& key, StoredValue value) {
    // Done before saving because write takes the value from the map; readers see the new value
    // even if the database refuses it.
    values_.insert_or_assign(key, std::move(value));
    save(key);
}

void SqliteStore::save(const std::string& key) {
    // While older changes are stuck the database is most likely still locked: queue behind them.
    if (retryUnsaved() && write(key)) {
        unsaved_.erase(key);
    } else {
        // A key is queued once and without its value: set to 3 and then 5 while the database is
        // locked, it is later written once, as 5.
        unsaved_.insert(key);
    }
}

bool SqliteStore::write(const std::string& key) {
    const StoredValue* value = find(key);
    sqlite3_stmt* stmt = value ? upsert_.get() : delete_.get();
    Use use(stmt);
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
        if (const int* number = std::get_if<int>(value)) {
            sqlite3_bind_int(stmt, 3, *number);
        } else if (const float* real = std::get_if<float>(value)) {
            // Widening a float to double is exact, so loadRow's cast back gives the same float.
            sqlite3_bind_double(stmt, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    // No transaction is opened around the statement, so SQLITE_DONE also means the change is
    // committed.
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    logError(std::string(value ? "cannot save \"" : "cannot delete \"") + key +
             "\": " + sqlite3_errmsg(db_.get()));
    return false;
}

// Stops at the first failure and keeps the rest: with three keys queued and the second refused,
// two remain. The set's order doesn't matter, as each key has its own row.
bool SqliteStore::retryUnsaved() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!write(*it)) return false;
        // Erased only after write returns, since write holds a reference to this very string.
        it = unsaved_.erase(it);
    }
    return true;
}

void SqliteStore::logError(const std::string& message) const {
    Debug::logError("settings: " + path_ + ": " + message);
}

}  // namespace skid
