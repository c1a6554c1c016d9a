/*
 * Keeps settings in a hash map that lasts as long as the store object, and holds the one store
 * that prefs() hands out. If none is installed, prefs() makes an empty memory store on demand;
 * setPrefs swaps in another and gives back the previous one.
 */
#include <unordered_map>
#include <utility>

#include "engine/store/store_value.h"
#include "platform/debug.h"
#include "platform/store.h"

namespace skid {
namespace {

class MemoryStore final : public SettingsStore {
public:
    bool hasKey(const std::string& key) const override { return find(key) != nullptr; }
    int getInt(const std::string& key, int defaultValue) const override {
        return valueOr(find(key), defaultValue);
    }
    float getFloat(const std::string& key, float defaultValue) const override {
        return valueOr(find(key), defaultValue);
    }
    std::string getString(const std::string& key, const std::string& defaultValue) const override {
        return valueOr(find(key), defaultValue);
    }
    // Replaces whatever the key held, even a value of another type, so a key has one value at a
    // time.
    void setInt(const std::string& key, int value) override { entries_.insert_or_assign(key, value); }
    void setFloat(const std::string& key, float value) override { entries_.insert_or_assign(key, value); }
    void setString(const std::string& key, const std::string& value) override {
        // The limit counts bytes, not characters, and a value exactly at it is accepted. A refused
        // value leaves the key's earlier one in place.
        if (value.size() > kMaxStoredValueBytes) {
            Debug::logError("settings: refused \"" + key + "\": " + std::to_string(value.size()) +
                            " bytes is over the limit of " + std::to_string(kMaxStoredValueBytes));
            return;
        }
        entries_.insert_or_assign(key, value);
    }
    void deleteKey(const std::string& key) override { entries_.erase(key); }
    void deleteAll() override { entries_.clear(); }
    // Nothing here ever reaches a disk.
    bool flush() override { return false; }

private:
    // The pointer leads into the map, so it must not be used after its entry is erased.
    const StoredValue* find(const std::string& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }

    std::unordered_map<std::string, StoredValue> entries_;
};

std::unique_ptr<SettingsStore>& currentPrefs() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::unique_ptr<SettingsStore> current;
    return current;
}

}  // namespace

std::unique_ptr<SettingsStore> makeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

// Don't hold on to the reference across setPrefs: the store it names then belongs to that call's
// caller and may be destroyed.
SettingsStore& prefs() {
    std::unique_ptr<SettingsStore>& current = currentPrefs();
    if (!current) current = makeMemoryStore();
    return *current;
}

// Returns null if no store was installed yet. Passing null makes the next prefs() call start with
// an empty memory store.
std::unique_ptr<SettingsStore> setPrefs(std::unique_ptr<SettingsStore> store) {
    return std::exchange(currentPrefs(), std::move(store));
}

}  // namespace skid
