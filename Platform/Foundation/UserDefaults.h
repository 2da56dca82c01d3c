#pragma once

// The standard user defaults: typed settings that outlive the process.
//
// Domains. A read looks at the stored values first and then at the registration domain; registering never
// replaces a stored value, and removing a stored value brings the registered one back. The registration
// domain lives in memory only and is not persisted.
//
// Storage. The stored values are one JSON object in `<directory>/defaults.json`. The standard store's
// directory is NUVARO_CONFIG_DIR when that environment variable is set, else `$XDG_CONFIG_HOME/nuvaro`, else
// `$HOME/.config/nuvaro`; with none of them the store lives in memory only. Every change rewrites the whole
// file atomically (a temporary file in the same directory, flushed to disk, then renamed over the old one),
// so a crash leaves either the old settings or the new ones, never a mix. The file is read once, when the
// store is made or reset. A damaged file (not a JSON object, too large, unreadable bytes) is renamed to
// `defaults.json.damaged` (or `.damaged-N`), a message goes to standard error, and the store starts empty.
// A file that can be neither read nor moved aside is never written over: changes then stay in memory and
// every setter reports the failure.
//
// Notification. After every change (a set or a removal, whether or not the value differs) the store posts
// `didChangeNotification` on its notification centre, on the changing thread, with the store as sender.
//
// Values. Keys and strings must be valid UTF-8; a setter given anything else stores nothing and returns
// false. Typed reads convert as the platform does between booleans and numbers; a value of another type
// reads as false, 0 or nothing.
//
// Thread safety: every operation may be called from any thread.

#include <json/value.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"

namespace ns {

class UserDefaults {
  public:
    static constexpr const char *didChangeNotification = "UserDefaultsDidChangeNotification";
    static constexpr const char *kFileName = "defaults.json";

    // A store kept in memory only.
    explicit UserDefaults(NotificationCenter &center = NotificationCenter::defaultCenter());
    // A store persisted in `directory` (created when first written).
    explicit UserDefaults(std::filesystem::path directory,
                          NotificationCenter &center = NotificationCenter::defaultCenter());
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    static UserDefaults &standard();
    // The standard store, emptied and kept in memory only, for programs that must leave the user's settings
    // alone (the command-line tools, benchmarks): when this is the store's first use, the user's file is
    // never read, nor a damaged one moved aside.
    static UserDefaults &standardInMemory();
    // The standard store's directory from the environment, as described above; none when nothing is set.
    static std::optional<std::filesystem::path> standardDirectory();

    // Forgets every stored and registered value and starts again on `directory` (memory only when none):
    // an isolated store for a test.
    void reset(std::optional<std::filesystem::path> directory);
    std::optional<std::filesystem::path> filePath() const;

    // Merges the members of `values` (a JSON object) into the registration domain.
    void registerDefaults(const Json::Value &values);

    std::optional<Json::Value> objectForKey(const std::string &key) const;
    bool boolForKey(const std::string &key) const;
    std::int64_t integerForKey(const std::string &key) const;
    double doubleForKey(const std::string &key) const;
    std::optional<std::string> stringForKey(const std::string &key) const;
    // Only an array whose every element is a string.
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string &key) const;
    std::optional<Json::Value> dictionaryForKey(const std::string &key) const;

    // Each setter returns true when the value is stored and, for a persisted store, written to disk.
    bool setObject(const std::string &key, const Json::Value &value);
    bool setBool(const std::string &key, bool value);
    bool setInteger(const std::string &key, std::int64_t value);
    bool setDouble(const std::string &key, double value);
    bool setString(const std::string &key, const std::string &value);
    bool setStringArray(const std::string &key, const std::vector<std::string> &value);
    bool setDictionary(const std::string &key, const Json::Value &value);
    bool removeObject(const std::string &key);

    // Every change is written at once, so there is nothing to wait for: true when the stored values are on
    // disk (or the store lives in memory). After a failed write it tries to write them again.
    bool synchronize();

  private:
    void loadLocked();
    bool persistLocked();
    const Json::Value *lookupLocked(const std::string &key) const;
    void postChange();

    NotificationCenter &center_;
    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> directory_;
    Json::Value stored_{Json::objectValue};
    Json::Value registered_{Json::objectValue};
    // The file on disk could not be read nor moved aside: it must not be replaced.
    bool writeBlocked_ = false;
    // The last write failed: the file is behind the values in memory.
    bool unsaved_ = false;
};

}  // namespace ns
