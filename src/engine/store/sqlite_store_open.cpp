// Finding a usable database for the store: the data folder, damaged files, held locks.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "engine/store/wal_header.h"
#include "platform/debug.h"

namespace skid {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInMemory = "; settings are kept in memory only for this session";

class Reporter {
public:
    explicit Reporter(std::string* report) : report_(report) {}
    void line(const std::string& text) const {
        if (report_ == nullptr) {
            Debug::logError("settings: " + text);
            return;
        }
        if (!report_->empty()) *report_ += '\n';
        *report_ += text;
    }

private:
    std::string* report_;
};

/// Creates the missing folders of `folder` owner-only, as the XDG convention asks of a data
/// folder; an existing one keeps its mode. Empty, or why the folder cannot be written.
std::string makePrivateFolder(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, ec)); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot create the data folder " + folder.string() + ": " + std::strerror(errno);
        }
    }
    if (!fs::is_directory(folder, ec)) return "the data folder " + folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write to the data folder " + folder.string() + ": " + std::strerror(errno);
    }
    return "";
}

/// Keeps a log whose header does not check out, with a copy of the database it belongs to,
/// before SQLite ignores it and the next commit overwrites it. The aside name, when one was made.
std::optional<fs::path> keepDamagedLog(const fs::path& path, const Reporter& reporter, bool& failed) {
    const fs::path wal = path.string() + "-wal";
    const std::string problem = walHeaderProblem(wal);
    if (problem.empty()) return std::nullopt;
    std::string why;
    std::optional<fs::path> aside = freeAsideName(path, why);
    std::error_code ec;
    if (aside && fs::is_regular_file(path, ec)) {
        fs::copy_file(path, *aside, ec);
        if (ec) why = "cannot copy the database: " + ec.message();
    }
    if (aside && !ec) {
        fs::rename(wal, aside->string() + "-wal", ec);
        if (ec) why = "cannot move the log: " + ec.message();
    }
    if (!aside || ec) {
        failed = true;
        reporter.line(wal.string() + " " + problem + " and " + why + kInMemory);
        return std::nullopt;
    }
    reporter.line(wal.string() + " " + problem + "; kept it as " + aside->string() +
                  "-wal, with a copy of the database beside it, and opened the database without it");
    return aside;
}

/// Opens the database, waiting for a lock another program holds for up to `lockWait`.
OpenedDatabase openWaitingForLocks(const fs::path& path, std::chrono::milliseconds lockWait,
                                   const Reporter& reporter) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + lockWait;
    OpenedDatabase opened = openSettingsDatabase(path);
    if (opened.fault != OpenFault::locked) return opened;
    reporter.line(path.string() + " is locked by another program; waiting up to " +
                  std::to_string(lockWait.count()) + " ms for it");
    constexpr std::chrono::milliseconds kPause{50};
    while (opened.fault == OpenFault::locked && Clock::now() < giveUp) {
        std::this_thread::sleep_for(kPause);
        opened = openSettingsDatabase(path);
    }
    return opened;
}

}  // namespace

std::unique_ptr<SettingsStore> SqliteStore::open(const std::string& dataFolder, std::string* report,
                                                 const StoreOpenSettings& settings) {
    const Reporter reporter(report);
    if (std::string problem = makePrivateFolder(dataFolder); !problem.empty()) {
        reporter.line(problem + kInMemory);
        return makeMemoryStore();
    }
    const fs::path path = fs::path(dataFolder) / kFileName;
    bool failed = false;
    std::optional<fs::path> aside = keepDamagedLog(path, reporter, failed);
    if (failed) return makeMemoryStore();

    OpenedDatabase opened = openWaitingForLocks(path, settings.lockWait, reporter);
    if (opened.fault == OpenFault::damaged) {
        std::string moveProblem;
        if (!aside) aside = freeAsideName(path, moveProblem);
        // A copy taken with the damaged log is the same bytes: the original replaces it.
        if (!aside || !moveDatabaseAside(path, *aside, moveProblem)) {
            reporter.line(path.string() + " " + opened.problem + " and " + moveProblem + kInMemory);
            return makeMemoryStore();
        }
        reporter.line(path.string() + " " + opened.problem + "; moved it aside to " + aside->string() +
                      " and started a fresh one");
        opened = openSettingsDatabase(path);
    }
    if (opened.fault != OpenFault::none) {
        reporter.line(path.string() + " " + opened.problem + kInMemory);
        return makeMemoryStore();
    }
    if (!opened.problem.empty()) reporter.line(path.string() + ": " + opened.problem);

    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(opened.db), path.string()));
    std::string problem;
    if (!store->prepareStatements(problem) || !store->loadAll(problem)) {
        reporter.line(path.string() + " " + problem + kInMemory);
        return makeMemoryStore();
    }
    return store;
}

bool SqliteStore::isOnDisk(const SettingsStore& store) {
    return dynamic_cast<const SqliteStore*>(&store) != nullptr;
}

}  // namespace skid
