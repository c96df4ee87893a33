#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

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

    // Writes the store (temporary file, flushed, renamed over the old one).
    // Returns false and logs when it cannot.
    bool synchronize();

    const std::string& moduleName() const { return moduleName_; }
    const std::string& path() const { return path_; }

    // Reading and writing the file format; exposed for tests and tools.
    static std::string serialize(const std::map<std::string, DefaultsValue>& values);
    static bool parse(const std::string& text, std::map<std::string, DefaultsValue>* out,
                      std::string* error);

private:
    ScreenSaverDefaults(std::string moduleName, std::string path);
    void load();

    std::string moduleName_;
    std::string path_;
    std::map<std::string, DefaultsValue> values_;
};

// Shortest decimal text that reads back to the same float ("0.15", "12").
std::string formatFloat(float value);
// Parses a whole string as a float; nullopt when it is not one.
std::optional<float> parseFloat(const std::string& text);
