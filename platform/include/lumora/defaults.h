// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "lumora/update_lock.h"

// One stored setting: a float, or a string.
using DefaultsValue = std::variant<float, std::string>;

// The settings store of one module: one human-readable file per module under
// $XDG_CONFIG_HOME/lumora/ (~/.config/lumora/ when unset). Values written with
// setFloat/setObject stay in memory until synchronize() writes the whole store
// atomically.
class ScreenSaverDefaults {
public:
    // The process-wide store of a module, or nullptr when no store can be had
    // (neither $XDG_CONFIG_HOME nor $HOME is usable).
    static ScreenSaverDefaults* defaultsForModuleWithName(const std::string& moduleName);
    // Forgets every cached store, so the next lookup reads the files afresh.
    static void resetCache();
    // From now on the process's stores start empty and are never written: it
    // runs on the modules' defaults and on what it is told, whatever the
    // files hold. A screen saver daemon's hack runs this way, so that the
    // daemon's dialog shows exactly what runs. Forgets the cached stores.
    static void useDefaultsOnly();
    // The folder the stores live in ("" when there is none).
    static std::string storeDirectory();

    std::optional<DefaultsValue> objectForKey(const std::string& key) const;
    // 0 for a missing key or a string that is not a number.
    float floatForKey(const std::string& key) const;
    // nullopt for a missing key; a float is given in its shortest form.
    std::optional<std::string> stringForKey(const std::string& key) const;
    void setFloat(float value, const std::string& key);
    void setObject(const std::string& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    const std::map<std::string, DefaultsValue>& values() const { return values_; }

    // Writes the store (temporary file, flushed, renamed over the old one),
    // holding the store's update lock. A file it replaces that has lines
    // which do not parse is first kept beside it as NAME.conf.bad. Returns
    // false and logs when it cannot.
    bool synchronize();
    // What the last synchronize did.
    enum class SynchronizeResult { NotRun, Stored, Failed };
    SynchronizeResult lastSynchronize() const { return lastSynchronize_; }
    // Forgets the values in memory and reads the file again.
    void reload();

    // The update lock of a store: an exclusive flock on NAME.conf.lock beside
    // it. A program that reads, changes and writes a store holds it from the
    // read to the write, so that updates from several programs at once are
    // applied one after another. Readers never take it (the file is replaced
    // atomically). Waits up to 10 s for another writer; held() tells whether
    // it was had. Nested locks in one process are counted, not waited on.
    class UpdateLock {
    public:
        explicit UpdateLock(const std::string& moduleName);
        ~UpdateLock();
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;
        bool held() const { return lock_.held(); }
        const std::string& error() const { return lock_.error(); }

    private:
        lumora::UpdateLock lock_;
    };
    // The lock file of a module's store ("" when there is no store folder).
    static std::string lockPathFor(const std::string& moduleName);

    const std::string& moduleName() const { return moduleName_; }
    const std::string& path() const { return path_; }

    // Reading and writing the file format; exposed for tests and tools. parse
    // keeps every line that parses; it returns false, naming the first bad
    // line in *error, when any line does not.
    static std::string serialize(const std::map<std::string, DefaultsValue>& values);
    static bool parse(const std::string& text, std::map<std::string, DefaultsValue>* out,
                      std::string* error);

private:
    ScreenSaverDefaults(std::string moduleName, std::string path);
    void load();

    std::string moduleName_;
    std::string path_;
    std::map<std::string, DefaultsValue> values_;
    SynchronizeResult lastSynchronize_ = SynchronizeResult::NotRun;
    bool warned_ = false;  // a file that cannot be read or parsed is reported once
};

// Shortest decimal text that reads back to the same float ("0.15", "12").
std::string formatFloat(float value);
// Parses a whole string as a float; nullopt when it is not one. NaN, the
// infinities and values too large for a float are not numbers here; a value
// too small for one reads as the nearest float.
std::optional<float> parseFloat(const std::string& text);
