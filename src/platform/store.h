// The settings store: typed key-value entries that hold all of the player's progress.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace skid {

/// Key-value store of ints, floats and strings. A key holds one type at a time: reading it as
/// another type returns the reader's default. Strings over kMaxStoredValueBytes are refused. Every set is durable once it returns (a crash of
/// the process loses nothing that was set). All calls happen on the main thread.
/// The longest string a store keeps (a stored skin is well under it).
inline constexpr std::size_t kMaxStoredValueBytes = 4u * 1024u * 1024u;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool hasKey(const std::string& key) const = 0;
    virtual int getInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float getFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    /// Forces what was set onto the disk (sets are already safe from a process crash); false when
    /// something set did not reach it (a store kept in memory never does).
    virtual bool flush() = 0;
};

/// A store kept in memory only, for tests and as the fallback when no database can be opened.
std::unique_ptr<SettingsStore> makeMemoryStore();

/// The process's current store, used by game code (the player-prefs model). Never null: before
/// anything is installed it is an in-memory store.
SettingsStore& prefs();
/// Installs `store` as the current store and returns the previous one.
std::unique_ptr<SettingsStore> setPrefs(std::unique_ptr<SettingsStore> store);

}  // namespace skid
