#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <type_traits>

#include "platform/debug.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

// The type column holds the variant index, which outside tools rely on.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kTypeInt, StoredValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeFloat, StoredValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kTypeString, StoredValue>, std::string>);

void reportLine(std::string* report, const std::string& line) {
    if (report == nullptr) {
        Debug::logError("settings: " + line);
        return;
    }
    if (!report->empty()) *report += '\n';
    *report += line;
}

// Resets on scope exit: the statement is ready for the next call and holds no lock meanwhile.
class Use {
public:
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

std::unique_ptr<SettingsStore> SqliteStore::open(const std::string& dataFolder, std::string* report) {
    const std::string inMemory = "; settings are kept in memory only for this session";
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    if (ec) {
        reportLine(report, "cannot create the data folder " + dataFolder + ": " + ec.message() + inMemory);
        return makeMemoryStore();
    }
    const fs::path path = fs::path(dataFolder) / kFileName;
    OpenedDatabase opened = openSettingsDatabase(path);
    if (opened.fault == OpenFault::damaged) {
        std::string moveProblem;
        const std::optional<fs::path> aside = moveDatabaseAside(path, moveProblem);
        if (!aside) {
            reportLine(report, path.string() + " " + opened.problem + " and " + moveProblem + inMemory);
            return makeMemoryStore();
        }
        reportLine(report, path.string() + " " + opened.problem + "; moved it aside to " + aside->string() +
                               " and started a fresh one");
        opened = openSettingsDatabase(path);
    }
    if (opened.fault != OpenFault::none) {
        reportLine(report, path.string() + " " + opened.problem + inMemory);
        return makeMemoryStore();
    }
    if (!opened.problem.empty()) reportLine(report, path.string() + ": " + opened.problem);

    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(opened.db), path.string()));
    std::string problem;
    if (!store->prepareStatements(problem) || !store->loadAll(problem)) {
        reportLine(report, path.string() + " " + problem + inMemory);
        return makeMemoryStore();
    }
    return store;
}

SqliteStore::SqliteStore(SqliteHandle db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    if (!retryUnsaved()) {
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
    return prepare(upsert_,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(delete_, "DELETE FROM prefs WHERE key = ?1") && prepare(deleteAll_, "DELETE FROM prefs");
}

bool SqliteStore::loadAll(std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    const Statement stmt(raw);
    while (raw != nullptr && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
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
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(raw, 2));
                values_.emplace(std::move(key), text ? std::string(text, size) : std::string());
                break;
            }
            default:
                Debug::logWarning("settings: " + path_ + ": key \"" + key + "\" has unknown type " +
                                  std::to_string(sqlite3_column_int(raw, 1)) + "; reading defaults");
        }
    }
    if (rc == SQLITE_DONE) return true;
    problem = std::string("cannot read the settings: ") + sqlite3_errmsg(db_.get());
    return false;
}

const StoredValue* SqliteStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SqliteStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

int SqliteStore::getInt(const std::string& key, int defaultValue) const {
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
    set(key, value);
}

void SqliteStore::deleteKey(const std::string& key) {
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

void SqliteStore::flush() {
    if (!retryUnsaved()) {
        logError(std::to_string(unsaved_.size()) + " changes still unsaved");
    }
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
        SQLITE_OK) {
        logError(std::string("checkpoint failed: ") + sqlite3_errmsg(db_.get()));
    }
}

void SqliteStore::set(const std::string& key, StoredValue value) {
    values_.insert_or_assign(key, std::move(value));
    save(key);
}

void SqliteStore::save(const std::string& key) {
    // While older changes are stuck the database is most likely still locked: queue behind them.
    if (retryUnsaved() && write(key)) {
        unsaved_.erase(key);
    } else {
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
            sqlite3_bind_double(stmt, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    logError(std::string(value ? "cannot save \"" : "cannot delete \"") + key +
             "\": " + sqlite3_errmsg(db_.get()));
    return false;
}

bool SqliteStore::retryUnsaved() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!write(*it)) return false;
        it = unsaved_.erase(it);
    }
    return true;
}

void SqliteStore::logError(const std::string& message) const {
    Debug::logError("settings: " + path_ + ": " + message);
}

}  // namespace skid
