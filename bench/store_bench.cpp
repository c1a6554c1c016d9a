// Cost of the settings store's calls as game code makes them on the main thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/store/sqlite_store.h"
#include "platform/store.h"

namespace {

// The store lives in a fresh folder under $TMPDIR (point it at the disk to measure).
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skid-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::unique_ptr<skid::SettingsStore> openSqlite(benchmark::State& state, const BenchFolder& folder) {
    std::string report;
    auto store = skid::SqliteStore::open(folder.path(), &report);
    if (folder.path().empty() || !report.empty()) state.SkipWithError(("no SQLite store: " + report).c_str());
    return store;
}

void BM_SqliteSetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = openSqlite(state, folder);
    int coins = 0;
    for (auto _ : state) store->setInt("coins", ++coins);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = openSqlite(state, folder);
    store->setInt("coins", 1200);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("coins"));
}
BENCHMARK(BM_SqliteGetInt);

// A flush with one fresh change behind it, as at the end of a race.
void BM_SqliteSetThenFlush(benchmark::State& state) {
    BenchFolder folder;
    auto store = openSqlite(state, folder);
    int coins = 0;
    for (auto _ : state) {
        store->setInt("coins", ++coins);
        store->flush();
    }
}
BENCHMARK(BM_SqliteSetThenFlush);

// Opening checks the file, its log, its schema and every value's size before reading the rows.
void BM_SqliteOpenWithProgress(benchmark::State& state) {
    BenchFolder folder;
    openSqlite(state, folder);
    {
        auto store = openSqlite(state, folder);
        for (int i = 0; i < 500; ++i) store->setInt("key" + std::to_string(i), i);
        store->setString("car3", std::string(300 * 1024, 'Q'));
    }
    for (auto _ : state) benchmark::DoNotOptimize(openSqlite(state, folder));
}
BENCHMARK(BM_SqliteOpenWithProgress)->Unit(benchmark::kMicrosecond);

void BM_MemorySetInt(benchmark::State& state) {
    auto store = skid::makeMemoryStore();
    int coins = 0;
    for (auto _ : state) store->setInt("coins", ++coins);
}
BENCHMARK(BM_MemorySetInt);

void BM_MemoryGetInt(benchmark::State& state) {
    auto store = skid::makeMemoryStore();
    store->setInt("coins", 1200);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("coins"));
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace
