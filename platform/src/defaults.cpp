// SPDX-License-Identifier: MIT
#include "lumora/defaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>

#include "lumora/atomic_file.h"
#include "lumora/display_text.h"
#include "lumora/log.h"
#include "lumora/regular_file.h"

namespace {
// Keeps the settings of modules as keys and values in memory, backed by one text file per module.
// defaultsForModuleWithName hands out one shared store per name from the cache and loads its file
// the first time. The setters change memory only; synchronize writes the whole map back while
// holding a lock. serialize and parse are the two directions of the file format, one "key = value"
// to a line. resetCache and useDefaultsOnly destroy the cached stores, so pointers handed out
// before them must not be used afterwards.
std::map<std::string, std::unique_ptr<ScreenSaverDefaults>>& cache() {
    static std::map<std::string, std::unique_ptr<ScreenSaverDefaults>> stores;
    return stores;
}

// Keys stand unquoted in the file and module names become file names, so '=', '#', '/', spaces and
// control characters must stay out.
bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool validModuleName(const std::string& name) {
    // Dots are allowed in keys, so these two folder names would pass validKey.
    return validKey(name) && name != "." && name != "..";
}

// Keeps a value on one line, which parse depends on because it reads line by line. Bytes from 0x80
// up pass unchanged, so UTF-8 text stays readable in the file.
std::string quote(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters
    // below 0x20.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[5];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes quote. On false, *out may already hold the part read so far.
bool unquote(const std::string& s, std::string* out) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    out->clear();
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return false;
        if (c != '\\') {
            *out += c;
            continue;
        }
        // Steps to the escaped character and fails if that is the closing quote, as in "abc\"
        // where the backslash has nothing to escape.
        if (++i + 1 > s.size() - 1) return false;
        switch (s[i]) {
            case '"': *out += '"'; break;
            case '\\': *out += '\\'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'x': {
                // Both digits must come before the closing quote. For "\x4" the size is 5 and i is
                // 2, so i + 2 reaches the quote at 4 and the text is refused.
                if (i + 2 >= s.size() - 1) return false;
                int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return false;
                *out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    // The carriage return is stripped at the end only, so a setting from a file with CRLF line
    // ends does not carry it in its value.
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips the leading slash: "/a/b" makes "/a" first, then "/a/b"
        // when no further slash is found.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST above is also what mkdir gives for a plain file of that name, so the final path is
    // checked to be a folder.
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string formatFloat(float value) {
    char buf[64];
    // Without a precision to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 0.1f gives "0.1".
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::optional<float> parseFloat(const std::string& text) {
    std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    const char* begin = t.c_str();
    // from_chars does not accept a leading plus sign.
    if (*begin == '+') ++begin;
    // Read as a double so that a value too small for a float ("1e-50") still
    // reads, as the nearest float; "nan", "inf" and values too large for a
    // float are not numbers a setting can take.
    double value = 0;
    auto result = std::from_chars(begin, t.c_str() + t.size(), value);
    // The whole text must be used up, so "1.5px" is refused and not read as 1.5.
    if (result.ptr != t.c_str() + t.size()) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars gives no value when out of range. The text was a number
        // in form; it is kept (as zero) only when it is too small, which its
        // mantissa and exponent tell: |mantissa| x 10^exponent below 1.
        const char* end = t.c_str() + t.size();
        const char* e = std::find_if(begin, end, [](char c) { return c == 'e' || c == 'E'; });
        double mantissa = 0;
        long exponent = 0;
        if (e == end || std::from_chars(begin, e, mantissa).ec != std::errc() ||
            std::from_chars(e + 1 + (e[1] == '+'), end, exponent).ec != std::errc())
            return std::nullopt;
        // The logarithm and exponent add up to the size in powers of ten. "1e-400" gives 0 - 400,
        // which is negative, so it becomes zero; "1e400" gives 400 and is refused.
        if (mantissa != 0 && std::log10(std::fabs(mantissa)) + static_cast<double>(exponent) >= 0)
            return std::nullopt;
        value = std::signbit(mantissa) ? -0.0 : 0.0;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    // from_chars reads "inf" and "nan" without an error, so they have to be caught here.
    if (!std::isfinite(value)) return std::nullopt;
    const float narrowed = static_cast<float>(value);
    // "1e39" fits a double but not a float, whose largest value is about 3.4e38.
    if (!std::isfinite(narrowed)) return std::nullopt;
    return narrowed;
}

// Only absolute paths count: a relative XDG_CONFIG_HOME is passed over in favour of HOME. With
// neither usable the result is empty, and callers take that as having no place for settings.
std::string ScreenSaverDefaults::storeDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/lumora";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/lumora";
    return {};
}

namespace {
bool& defaultsOnly() {
    static bool only = false;
    return only;
}
}  // namespace

// Clearing the cache makes later lookups build stores without a file, even for modules already
// loaded. resetCache does not lift this mode.
void ScreenSaverDefaults::useDefaultsOnly() {
    defaultsOnly() = true;
    cache().clear();
}

// The cache owns the result. A null return, for an invalid name or when there is no settings
// folder, is not cached, so a later call tries again.
ScreenSaverDefaults* ScreenSaverDefaults::defaultsForModuleWithName(const std::string& moduleName) {
    auto it = cache().find(moduleName);
    if (it != cache().end()) return it->second.get();
    if (!validModuleName(moduleName)) return nullptr;
    if (defaultsOnly()) {
        // No file behind it: nothing is read, synchronize writes nothing.
        std::unique_ptr<ScreenSaverDefaults> store(new ScreenSaverDefaults(moduleName, ""));
        return cache().emplace(moduleName, std::move(store)).first->second.get();
    }
    std::string dir = storeDirectory();
    if (dir.empty()) return nullptr;
    std::unique_ptr<ScreenSaverDefaults> store(new ScreenSaverDefaults(moduleName, dir + "/" + moduleName + ".conf"));
    store->load();
    return cache().emplace(moduleName, std::move(store)).first->second.get();
}

void ScreenSaverDefaults::resetCache() { cache().clear(); }

ScreenSaverDefaults::ScreenSaverDefaults(std::string moduleName, std::string path)
    : moduleName_(std::move(moduleName)), path_(std::move(path)) {}

void ScreenSaverDefaults::load() {
    if (path_.empty()) return;
    std::string text, why;
    if (!lumora::readRegularFile(path_, &text, &why)) {
        // A missing file or folder is normal before the first store and is not logged. warned_
        // also covers the parse message below, so repeated reloads of one store log only one of
        // the two, once.
        if (errno != ENOENT && errno != ENOTDIR && !warned_) {
            warned_ = true;
            SysLog("lumora", "settings file %s cannot be read (%s); %s runs on its defaults", path_.c_str(),
                   why.c_str(), moduleName_.c_str());
        }
        // values_ stays as it was. reload has emptied it by then, so a file that has vanished
        // leaves no settings.
        return;
    }
    std::map<std::string, DefaultsValue> parsed;
    std::string error;
    if (!parse(text, &parsed, &error) && !warned_) {
        warned_ = true;
        SysLog("lumora", "settings file %s: %s; the other settings are used, and the file is kept as %s.bad "
               "when settings are next stored",
               path_.c_str(), error.c_str(), path_.c_str());
    }
    // Taken even when parse returned false, because parsed then holds the lines that were good.
    values_ = std::move(parsed);
}

std::string ScreenSaverDefaults::serialize(const std::map<std::string, DefaultsValue>& values) {
    std::string out = "# Lumora settings. Numbers are plain, text is in double quotes.\n";
    // The map is ordered by key, so equal settings give equal text.
    for (const auto& [key, value] : values) {
        out += key + " = ";
        if (const float* f = std::get_if<float>(&value)) {
            out += formatFloat(*f);
        } else {
            // The quotes keep the type: the text 12 is written as "12" and read back as text,
            // while a bare 12 is read as a float.
            out += quote(std::get<std::string>(value));
        }
        out += "\n";
    }
    return out;
}

bool ScreenSaverDefaults::parse(const std::string& text, std::map<std::string, DefaultsValue>* out,
                                std::string* error) {
    out->clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int badLines = 0;
    std::string firstProblem;
    auto bad = [&](const std::string& what) {
        if (badLines++ == 0) firstProblem = "line " + std::to_string(number) + " " + what;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // The file is UTF-8 text; a line in another encoding (Latin-1 from an
        // editor) would give its value as bytes no module can show.
        if (!lumora::isValidUtf8(t)) {
            bad("is not UTF-8 text");
            continue;
        }
        // Splits at the first '='; a key cannot contain one, so later ones belong to the value, as
        // in title = "a=b".
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            bad("has no '='");
            continue;
        }
        std::string key = trim(t.substr(0, eq));
        std::string raw = trim(t.substr(eq + 1));
        if (!validKey(key)) {
            bad("has a bad key");
            continue;
        }
        if (!raw.empty() && raw[0] == '"') {
            std::string s;
            if (!unquote(raw, &s)) {
                bad("has a bad string");
                continue;
            }
            // Escapes can spell bytes that are no UTF-8 (\x83): no module
            // could show them, and written back raw they would make the
            // whole line unreadable.
            if (!lumora::isValidUtf8(s)) {
                bad("has a string that is not UTF-8 text");
                continue;
            }
            (*out)[key] = s;
        } else if (auto f = parseFloat(raw)) {
            (*out)[key] = *f;
        } else {
            // Text without quotes and an empty value end up here too, since parseFloat refuses
            // both.
            bad("has a bad number");
        }
    }
    if (badLines == 0) return true;
    *error = firstProblem;
    if (badLines > 1) *error += " (and " + std::to_string(badLines - 1) + " more bad lines)";
    return false;
}

std::optional<DefaultsValue> ScreenSaverDefaults::objectForKey(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Text that reads as a number is converted, so "2.5" gives 2.5. A missing key and unreadable text
// both give 0; objectForKey tells whether the key is there.
float ScreenSaverDefaults::floatForKey(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return parseFloat(std::get<std::string>(it->second)).value_or(0);
}

std::optional<std::string> ScreenSaverDefaults::stringForKey(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const float* f = std::get_if<float>(&it->second)) return formatFloat(*f);
    return std::get<std::string>(it->second);
}

// An invalid key is dropped without a sign to the caller, as parse would refuse its line when the
// file is read again.
void ScreenSaverDefaults::setFloat(float value, const std::string& key) {
    if (validKey(key)) values_[key] = value;
}

void ScreenSaverDefaults::setObject(const std::string& value, const std::string& key) {
    if (validKey(key)) values_[key] = value;
}

void ScreenSaverDefaults::removeObjectForKey(const std::string& key) { values_.erase(key); }

void ScreenSaverDefaults::removeAllObjects() { values_.clear(); }

// Without a file this reports success and leaves lastSynchronize_ untouched.
bool ScreenSaverDefaults::synchronize() {
    if (path_.empty()) return true;
    // Set before the work so that every early return below leaves the failure recorded.
    lastSynchronize_ = SynchronizeResult::Failed;
    std::string dir = path_.substr(0, path_.rfind('/'));
    if (!makeDirectories(dir)) {
        SysLog("lumora", "settings of %s cannot be stored: folder %s cannot be made (%s)", moduleName_.c_str(),
               dir.c_str(), std::strerror(errno));
        return false;
    }
    // The lock file lies in the settings folder, so the folder has to be made first. The lock
    // object lives until the function returns and so covers both the check of the old file and the
    // write.
    UpdateLock lock(moduleName_);
    if (!lock.held()) {
        SysLog("lumora", "settings of %s cannot be stored: %s", moduleName_.c_str(), lock.error().c_str());
        return false;
    }
    // A file with lines that do not parse is kept beside the new one, so
    // nothing the user wrote by hand is lost.
    std::string current, why;
    std::map<std::string, DefaultsValue> currentValues;
    std::string parseError;
    // Only parse's verdict on the old file matters; currentValues is thrown away.
    if (lumora::readRegularFile(path_, &current, &why) && !parse(current, &currentValues, &parseError)) {
        if (!lumora::writeFileAtomically(path_ + ".bad", current, &why)) {
            SysLog("lumora", "settings of %s are not stored: the damaged file %s cannot be kept as %s.bad (%s)",
                   moduleName_.c_str(), path_.c_str(), path_.c_str(), why.c_str());
            // Leaving before the write below keeps the damaged file in place when no copy could be
            // made.
            return false;
        }
    }
    std::string error;
    // The file becomes exactly what values_ holds: keys that are only in the old file are not
    // merged in.
    if (!lumora::writeFileAtomically(path_, serialize(values_), &error)) {
        SysLog("lumora", "settings of %s cannot be stored in %s (%s); the old settings are kept",
               moduleName_.c_str(), path_.c_str(), error.c_str());
        return false;
    }
    lastSynchronize_ = SynchronizeResult::Stored;
    return true;
}

// Changes not yet stored are lost, and a store without a file ends up empty.
void ScreenSaverDefaults::reload() {
    values_.clear();
    load();
}

// An empty result means there is no settings folder or the module name is invalid.
std::string ScreenSaverDefaults::lockPathFor(const std::string& moduleName) {
    const std::string dir = storeDirectory();
    if (dir.empty() || !validModuleName(moduleName)) return {};
    return dir + "/" + moduleName + ".conf.lock";
}

ScreenSaverDefaults::UpdateLock::UpdateLock(const std::string& moduleName) : lock_(lockPathFor(moduleName)) {}
ScreenSaverDefaults::UpdateLock::~UpdateLock() = default;
