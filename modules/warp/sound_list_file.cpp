/*
 * Converts the sound list to a property list file and back. readSoundListFile() collects a limited
 * number of bytes and parseSoundList() checks them; writeSoundListFile() takes the text from
 * serializeSoundList() and swaps it in through a temporary file. Reading keeps an empty list apart
 * from no list at all: a missing file gives an empty vector, a damaged one gives nullopt, and
 * callers use that difference to avoid overwriting a file they could not understand.
 */
#include "sound_list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <plist/plist.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <lumora/defaults.h>

namespace warp {

namespace {

// 200 paths of the longest Linux length fit well inside this; anything larger
// is not our list and is not read into memory.
constexpr std::size_t kMaxListFileBytes = 4u << 20;

// plist_free releases a node together with its children, so owning the root is enough.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::string errnoText(int error) { return std::strerror(error); }

// Makes each level in turn: "/a/b" tries "/a", then "/a/b". EEXIST is accepted on the way, but it
// also occurs when a plain file has the name, so the stat at the end confirms that the result is a
// folder.
bool makeFolders(const std::string& dir) {
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        const std::string partial = dir.substr(0, pos);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write() may take only part of the bytes, so the loop goes on from where it stopped and retries
// after a signal.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Blanks and line ends after the closing tag are ignored; an empty text fails.
bool endsWithPlistClose(const std::string& text) {
    std::size_t end = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (end > 0 && blank(text[end - 1])) --end;
    static const std::string close = "</plist>";
    return end >= close.size() && text.compare(end - close.size(), close.size(), close) == 0;
}

}  // namespace

// An empty result means there is no folder: reading then gives an empty list, and writing reports
// an error.
std::string soundListPath() {
    const std::string dir = ScreenSaverDefaults::storeDirectory();
    return dir.empty() ? std::string() : dir + "/" + kSoundListFileName;
}

SoundListRead parseSoundList(const std::string& bytes) {
    SoundListRead result;
    result.fileExisted = true;
    // The XML reader takes a document whose array has closed as whole even
    // when the lines after it are missing; a cut file is no list wherever the
    // cut falls.
    if (bytes.rfind("bplist", 0) != 0 && !endsWithPlistClose(bytes)) {
        // A file of zero bytes ends up here as well, so it is no list, whereas a missing file is
        // an empty one. Binary lists skip this test because they have no closing tag.
        result.problem = "not a whole property list";
        return result;
    }
    plist_t root = nullptr;
    // The size limit is checked before the length is narrowed to 32 bits. Oversized input leaves
    // root null and is reported like unparsable input.
    if (!bytes.empty() && bytes.size() <= kMaxListFileBytes)
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    PlistPtr owner(root);
    if (!root) {
        result.problem = "not a property list";
        return result;
    }
    if (plist_get_node_type(root) != PLIST_ARRAY) {
        result.problem = "its root is not an array";
        return result;
    }
    std::vector<std::string> entries;
    std::size_t notStrings = 0, overLimit = 0;
    const uint32_t count = plist_array_get_size(root);
    for (uint32_t i = 0; i < count; ++i) {
        plist_t item = plist_array_get_item(root, i);
        // A string holding a NUL byte is no path (and the library's copy of
        // such a string stops the program): it is skipped like a non-string.
        uint64_t length = 0;
        // The pointer refers to text inside the node and stays valid while owner holds the tree;
        // emplace_back below makes the copy that outlives it.
        const char* text = item && plist_get_node_type(item) == PLIST_STRING ? plist_get_string_ptr(item, &length)
                                                                                : nullptr;
        if (!text || std::memchr(text, '\0', length) != nullptr) {
            ++notStrings;
            continue;
        }
        // Skipped items do not use up the limit. Three numbers and 201 strings give 200 entries
        // and the text "3 entries that are not paths were skipped; 1 entry past the first 200 left
        // out".
        if (entries.size() == kMaxSoundListEntries) {
            ++overLimit;
            continue;
        }
        entries.emplace_back(text, static_cast<size_t>(length));
    }
    if (notStrings) result.problem = plural(notStrings, "entry that is not a path was", "entries that are not paths were") + " skipped";
    if (overLimit) {
        if (!result.problem.empty()) result.problem += "; ";
        result.problem += plural(overLimit, "entry", "entries") + " past the first " +
                          std::to_string(kMaxSoundListEntries) + " left out";
    }
    result.entries = std::move(entries);
    return result;
}

SoundListRead readSoundListFile(const std::string& path) {
    SoundListRead result;
    if (path.empty()) {
        result.entries.emplace();
        return result;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file yet is an empty list; a file that is there but cannot be
        // opened is no list.
        if (errno == ENOENT) {
            result.entries.emplace();
        } else {
            result.fileExisted = true;
            result.problem = errnoText(errno);
        }
        return result;
    }
    std::string bytes;
    struct stat info {};
    // Opening a folder for reading succeeds, so the S_ISREG test is what refuses it. The size is
    // checked here to avoid reading a huge file, and again in the loop because the file may grow
    // meanwhile.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<unsigned long long>(info.st_size) <= kMaxListFileBytes;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        // Both the end of the file and an error leave the loop here; only the error has cleared
        // ok.
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxListFileBytes) ok = false;
    }
    ::close(fd);
    if (!ok) {
        result.fileExisted = true;
        result.problem = "not a sound list file";
        return result;
    }
    return parseSoundList(bytes);
}

std::string serializeSoundList(const std::vector<std::string>& entries) {
    PlistPtr root(plist_new_array());
    // The array takes ownership of each new string node, so freeing the root frees them too.
    for (const std::string& entry : entries) plist_array_append_item(static_cast<plist_t>(root.get()), plist_new_string(entry.c_str()));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    // The text is copied out before the library's buffer is released; an empty string tells the
    // caller that the conversion failed.
    std::string text = xml ? std::string(xml, length) : std::string();
    if (xml) plist_to_xml_free(xml);
    return text;
}

bool writeSoundListFile(const std::string& path, const std::vector<std::string>& entries, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    const std::size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos) {
        *error = "there is no settings folder to keep the sound list in";
        return false;
    }
    // For a file directly under the root, such as "/x.plist", the part before the slash is empty,
    // so the folder is named explicitly.
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    if (!makeFolders(dir)) {
        *error = "cannot make the folder " + dir + ": " + errnoText(errno);
        return false;
    }
    const std::string text = serializeSoundList(entries);
    if (text.empty()) {
        *error = "cannot put the sound list into a property list";
        return false;
    }
    // "/c/x.plist" gives "/c/.x.plist.XXXXXX". Staying in the same folder keeps the rename within
    // one file system, which it needs to be atomic. mkstemp fills in the X's in place and creates
    // the file for its owner alone, hence the fchmod after it.
    std::string tmpl = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        *error = "cannot write in " + dir + ": " + errnoText(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    // The data must be on disk before the rename; otherwise a crash could leave the list's name on
    // an incomplete file.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once because close and unlink may change errno; it is used only when a step has
    // failed.
    int savedErrno = errno;
    // A write error may surface only at close, so that counts as a failure too, unless an earlier
    // one is already recorded.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        *error = "cannot write " + path + ": " + errnoText(savedErrno);
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new list is already in place here, so a folder that cannot be opened or flushed does not
    // turn success into failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace warp
