// The contract every settings store keeps, run against the SQLite store and the memory store.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "platform/store.h"
#include "temp_folder.h"

namespace skid {
namespace {

// Runs one set of tests against two kinds of store, each described by a struct with a static open
// and reopen. The fixture opens a store before each test, and reopen stands for the end of one
// session and the start of the next. For SQLite it destroys the store and reads the folder again,
// for memory it does nothing, so a test has to fetch the store anew after calling it. The last
// test stands apart and swaps the process-wide store.
struct MemoryStoreKind {
    static std::unique_ptr<SettingsStore> open(const std::string&) { return makeMemoryStore(); }
    // Memory has nothing to reopen: the same store stands for the next session.
    static void reopen(std::unique_ptr<SettingsStore>&, const std::string&) {}
};

struct SqliteStoreKind {
    static std::unique_ptr<SettingsStore> open(const std::string& folder) {
        std::string report;
        auto store = SqliteStore::open(folder, &report);
        // A healthy folder gives no report, on the first open and on every reopen, so silent
        // recovery from damage cannot pass as success.
        EXPECT_EQ(report, "");
        return store;
    }
    static void reopen(std::unique_ptr<SettingsStore>& store, const std::string& folder) {
        // Closed before the folder is opened again, so the values have to come from disk and not
        // from a store that is still alive.
        store.reset();
        store = open(folder);
    }
};

template <class Kind>
class StoreBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override { store = Kind::open(folder.str()); }
    void reopen() { Kind::reopen(store, folder.str()); }

    // Declared before the store, so it is destroyed after it and the folder outlives the open
    // database.
    test::TempFolder folder;
    std::unique_ptr<SettingsStore> store;
};

using StoreKinds = ::testing::Types<SqliteStoreKind, MemoryStoreKind>;
// Every TYPED_TEST below is compiled and run once for each kind. The base class depends on the
// kind, hence the this-> in front of inherited members.
TYPED_TEST_SUITE(StoreBehaviourTest, StoreKinds);

TYPED_TEST(StoreBehaviourTest, MissingKeysReadTheCallersDefault) {
    SettingsStore& store = *this->store;
    EXPECT_FALSE(store.hasKey("best_lap"));
    EXPECT_EQ(store.getInt("best_lap", 42), 42);
    EXPECT_EQ(store.getFloat("best_lap", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("best_lap", "none"), "none");
    // Without a default the getters fall back to 0 and the empty string.
    EXPECT_EQ(store.getInt("best_lap"), 0);
    EXPECT_EQ(store.getString("best_lap"), "");
}

TYPED_TEST(StoreBehaviourTest, ValuesComeBackExactlyAfterReopen) {
    using Value = std::variant<int, float, std::string>;
    std::string bigText;
    // Each step adds 16 characters, so the loop ends at exactly 3 MiB after 196,608 steps.
    for (int i = 0; bigText.size() < 3u * 1024u * 1024u; ++i) {
        bigText += "QUJDRGVmZ2hpams" + std::to_string(i % 10);
    }
    const std::vector<std::pair<std::string, Value>> cases = {
        {"int_min", std::numeric_limits<int>::min()},
        {"int_max", std::numeric_limits<int>::max()},
        {"zero", 0},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negative_zero", -0.0f},
        {"smallest_denormal", std::numeric_limits<float>::denorm_min()},
        {"float_max", std::numeric_limits<float>::max()},
        {"float_lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus_infinity", -std::numeric_limits<float>::infinity()},
        {"not_a_number", std::numeric_limits<float>::quiet_NaN()},
        {"empty_text", std::string()},
        {"utf8", std::string("Fahrer Ünal – 速い車 🏎️")},
        {"k'); DROP TABLE prefs; --", std::string("a ' quote \" and ; semicolon")},
        {"", std::string("an empty key is still a key")},
        {"snapshot_base64", bigText},
    };
    SettingsStore* store = this->store.get();
    for (const auto& [key, value] : cases) {
        // A variant holds exactly one alternative, so just one of the three setters runs for each
        // case.
        if (const int* i = std::get_if<int>(&value)) store->setInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) store->setFloat(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) store->setString(key, *s);
    }
    this->reopen();
    // For SQLite the old pointer now refers to a destroyed store.
    store = this->store.get();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->hasKey(key));
        if (const int* i = std::get_if<int>(&value)) {
            // No case stores -7, so a lost value or one of the wrong type cannot pass as the
            // default.
            EXPECT_EQ(store->getInt(key, -7), *i);
        }
        if (const float* f = std::get_if<float>(&value)) {
            const float back = store->getFloat(key, -7.0f);
            // NaN is unequal even to itself, and only its being NaN is required, not its exact
            // bits.
            if (std::isnan(*f)) {
                EXPECT_TRUE(std::isnan(back));
            } else {
                // Comparing bits tells -0.0f from 0.0f, which == treats as equal, and catches a
                // denormal flushed to zero.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(*f)) << back;
            }
        }
        if (const std::string* s = std::get_if<std::string>(&value)) {
            // Not EXPECT_EQ, which would print the 3 MiB text on failure.
            EXPECT_TRUE(store->getString(key, "-") == *s);
        }
    }
}

TYPED_TEST(StoreBehaviourTest, AKeyHoldsOneTypeAndOtherReadersGetTheirDefault) {
    SettingsStore& store = *this->store;
    store.setInt("car", 3);
    // An int is not converted for a float reader: 3 stays hidden behind the default of 2.5.
    EXPECT_EQ(store.getFloat("car", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("car", "none"), "none");

    // Setting another type replaces the value under the key, so the old int must be gone after
    // reopening, not kept beside the text.
    store.setString("car", "roadster");
    this->reopen();
    SettingsStore& again = *this->store;
    EXPECT_EQ(again.getInt("car", -1), -1);
    EXPECT_EQ(again.getString("car"), "roadster");

    again.setFloat("car", 0.75f);
    EXPECT_EQ(again.getString("car", "none"), "none");
    EXPECT_EQ(again.getFloat("car"), 0.75f);
}

TYPED_TEST(StoreBehaviourTest, LatestSetWins) {
    for (int coins = 0; coins <= 50; coins += 10) this->store->setInt("coins", coins);
    this->reopen();
    EXPECT_EQ(this->store->getInt("coins"), 50);
}

TYPED_TEST(StoreBehaviourTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    SettingsStore& store = *this->store;
    store.setInt("a", 1);
    store.setFloat("b", 2.0f);
    store.setString("c", "3");
    store.deleteKey("b");
    // Deleting a key that was never set is allowed and leaves the others alone.
    store.deleteKey("never_set");
    this->reopen();
    SettingsStore& second = *this->store;
    EXPECT_TRUE(second.hasKey("a"));
    EXPECT_FALSE(second.hasKey("b"));
    EXPECT_EQ(second.getFloat("b", 9.0f), 9.0f);
    EXPECT_EQ(second.getString("c"), "3");

    second.deleteAll();
    this->reopen();
    SettingsStore& third = *this->store;
    EXPECT_FALSE(third.hasKey("a"));
    EXPECT_FALSE(third.hasKey("c"));
    // The store must still accept values after being emptied.
    third.setInt("a", 5);
    EXPECT_EQ(third.getInt("a"), 5);
}

TEST(Prefs, StartsAsAWorkingMemoryStoreAndSwapsOnSet) {
    prefs().setInt("volume", 7);
    auto replacement = makeMemoryStore();
    // Taken before the move, which leaves replacement empty, so the address can be compared below.
    SettingsStore* installed = replacement.get();
    // setPrefs takes ownership of the new store and hands back the old one, with its values
    // intact.
    std::unique_ptr<SettingsStore> previous = setPrefs(std::move(replacement));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->getInt("volume"), 7);
    EXPECT_EQ(&prefs(), installed);
    EXPECT_FALSE(prefs().hasKey("volume"));

    // Clearing it must not leave game code with a dangling store.
    setPrefs(nullptr);
    prefs().setInt("volume", 3);
    EXPECT_EQ(prefs().getInt("volume"), 3);
    // Puts the first store back, so tests that run later in this process do not get the one made
    // here.
    setPrefs(std::move(previous));
    EXPECT_EQ(prefs().getInt("volume"), 7);
}

}  // namespace
}  // namespace skid
