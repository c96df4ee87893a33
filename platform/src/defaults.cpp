#include "lumora/defaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "lumora/log.h"

namespace {
std::map<std::string, std::unique_ptr<ScreenSaverDefaults>>& cache() {
    static std::map<std::string, std::unique_ptr<ScreenSaverDefaults>> stores;
    return stores;
}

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
    return validKey(name) && name != "." && name != "..";
}

std::string quote(const std::string& s) {
    std::string out = "\"";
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
        if (++i + 1 > s.size() - 1) return false;
        switch (s[i]) {
            case '"': *out += '"'; break;
            case '\\': *out += '\\'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'x': {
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
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string formatFloat(float value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::optional<float> parseFloat(const std::string& text) {
    std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    const char* begin = t.c_str();
    if (*begin == '+') ++begin;
    float value = 0;
    auto result = std::from_chars(begin, t.c_str() + t.size(), value);
    if (result.ec != std::errc() || result.ptr != t.c_str() + t.size()) return std::nullopt;
    return value;
}

std::string ScreenSaverDefaults::storeDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/lumora";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/lumora";
    return {};
}

ScreenSaverDefaults* ScreenSaverDefaults::defaultsForModuleWithName(const std::string& moduleName) {
    auto it = cache().find(moduleName);
    if (it != cache().end()) return it->second.get();
    if (!validModuleName(moduleName)) return nullptr;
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
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        if (errno != ENOENT && errno != ENOTDIR) {
            SysLog("lumora", "settings file %s cannot be read (%s); %s runs on its defaults", path_.c_str(),
                   std::strerror(errno), moduleName_.c_str());
        }
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        SysLog("lumora", "settings file %s cannot be read; %s runs on its defaults", path_.c_str(),
               moduleName_.c_str());
        return;
    }
    std::map<std::string, DefaultsValue> parsed;
    std::string error;
    if (!parse(text.str(), &parsed, &error)) {
        SysLog("lumora", "settings file %s is damaged (%s); %s runs on its defaults until settings are stored",
               path_.c_str(), error.c_str(), moduleName_.c_str());
        return;
    }
    values_ = std::move(parsed);
}

std::string ScreenSaverDefaults::serialize(const std::map<std::string, DefaultsValue>& values) {
    std::string out = "# Lumora settings. Numbers are plain, text is in double quotes.\n";
    for (const auto& [key, value] : values) {
        out += key + " = ";
        if (const float* f = std::get_if<float>(&value)) {
            out += formatFloat(*f);
        } else {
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
    while (std::getline(lines, line)) {
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            *error = "line " + std::to_string(number) + " has no '='";
            return false;
        }
        std::string key = trim(t.substr(0, eq));
        std::string raw = trim(t.substr(eq + 1));
        if (!validKey(key)) {
            *error = "line " + std::to_string(number) + " has a bad key";
            return false;
        }
        if (!raw.empty() && raw[0] == '"') {
            std::string s;
            if (!unquote(raw, &s)) {
                *error = "line " + std::to_string(number) + " has a bad string";
                return false;
            }
            (*out)[key] = s;
        } else if (auto f = parseFloat(raw)) {
            (*out)[key] = *f;
        } else {
            *error = "line " + std::to_string(number) + " has a bad number";
            return false;
        }
    }
    return true;
}

std::optional<DefaultsValue> ScreenSaverDefaults::objectForKey(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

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

void ScreenSaverDefaults::setFloat(float value, const std::string& key) {
    if (validKey(key)) values_[key] = value;
}

void ScreenSaverDefaults::setObject(const std::string& value, const std::string& key) {
    if (validKey(key)) values_[key] = value;
}

void ScreenSaverDefaults::removeObjectForKey(const std::string& key) { values_.erase(key); }

void ScreenSaverDefaults::removeAllObjects() { values_.clear(); }

bool ScreenSaverDefaults::synchronize() {
    std::string dir = path_.substr(0, path_.rfind('/'));
    if (!makeDirectories(dir)) {
        SysLog("lumora", "settings of %s cannot be stored: folder %s cannot be made (%s)", moduleName_.c_str(),
               dir.c_str(), std::strerror(errno));
        return false;
    }
    std::string tmpl = dir + "/." + moduleName_ + ".conf.XXXXXX";
    std::vector<char> tmpPath(tmpl.begin(), tmpl.end());
    tmpPath.push_back('\0');
    int fd = mkstemp(tmpPath.data());
    if (fd < 0) {
        SysLog("lumora", "settings of %s cannot be stored in %s (%s)", moduleName_.c_str(), dir.c_str(),
               std::strerror(errno));
        return false;
    }
    fchmod(fd, 0644);
    bool ok = writeAll(fd, serialize(values_)) && fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(tmpPath.data(), path_.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmpPath.data());
        SysLog("lumora", "settings of %s cannot be stored in %s (%s); the old settings are kept",
               moduleName_.c_str(), path_.c_str(), std::strerror(savedErrno));
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
