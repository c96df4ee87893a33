// SPDX-License-Identifier: MIT
#include "sound_list_file.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <lumora/atomic_file.h>
#include <lumora/defaults.h>
#include <lumora/regular_file.h>
#include <lumora/update_lock.h>

#include "plist_shape.h"

namespace warp {

namespace {

// Lists far longer than the 200 entries played fit well inside this; anything
// larger is not our list and is not read into memory.
constexpr std::size_t kMaxListFileBytes = 4u << 20;

// plist_free releases a node together with its children, so owning the root is enough.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void addProblem(std::string* problem, const std::string& text) {
    if (!problem->empty()) *problem += "; ";
    *problem += text;
}

// Blanks and line ends after the closing tag are ignored; an empty text fails.
bool endsWithPlistClose(const std::string& text) {
    std::size_t end = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (end > 0 && blank(text[end - 1])) --end;
    static const std::string close = "</plist>";
    return end >= close.size() && text.compare(end - close.size(), close.size(), close) == 0;
}

// The bytes the library may be given, or "" with *why.
std::string checkedForParsing(const std::string& bytes, std::vector<std::size_t>* nulStrings, std::string* why) {
    if (bytes.empty()) {
        *why = "not a property list";
        return {};
    }
    if (bytes.size() > kMaxListFileBytes) {
        *why = "larger than any sound list";
        return {};
    }
    if (bytes.rfind("bplist", 0) == 0) return checkBinaryPlist(bytes, why, nulStrings) ? bytes : std::string();
    std::string text;
    if (!xmlAsUtf8(bytes, &text, why)) return {};
    // The XML reader takes a document whose array has closed as whole even
    // when the lines after it are missing; a cut file is no list wherever the
    // cut falls.
    if (!endsWithPlistClose(text)) {
        *why = "not a whole property list";
        return {};
    }
    if (!checkXmlPlistDepth(text, why)) return {};
    return text;
}

// Whether a node is, or holds, a string with a NUL byte: the library's copy of
// such a string is shorter than the length it keeps, and writing the copy
// reads past its end. Nesting was bounded before parsing.
bool holdsNulString(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return text && std::memchr(text, '\0', length) != nullptr;
        }
        case PLIST_ARRAY: {
            const uint32_t count = plist_array_get_size(node);
            for (uint32_t i = 0; i < count; ++i)
                if (holdsNulString(plist_array_get_item(node, i))) return true;
            return false;
        }
        case PLIST_DICT: {
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            bool found = false;
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, iter, &key, &value);
                std::free(key);
                if (!value) break;
                if (holdsNulString(value)) found = true;
            }
            std::free(iter);
            return found;
        }
        default:
            return false;
    }
}

}  // namespace

// An empty result means there is no folder: reading then gives an empty list, and writing reports
// an error.
std::string soundListPath() {
    const std::string dir = ScreenSaverDefaults::storeDirectory();
    return dir.empty() ? std::string() : dir + "/" + kSoundListFileName;
}

std::string soundListLockPath(const std::string& path) { return path + ".lock"; }

SoundListRead parseSoundList(const std::string& bytes) {
    SoundListRead result;
    result.fileExisted = true;
    std::vector<std::size_t> nulStrings;
    const std::string text = checkedForParsing(bytes, &nulStrings, &result.problem);
    if (text.empty()) return result;
    plist_t root = nullptr;
    plist_from_memory(text.data(), static_cast<uint32_t>(text.size()), &root);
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
    std::size_t withNul = 0;
    std::size_t nextNul = 0;
    const uint32_t count = plist_array_get_size(root);
    for (uint32_t i = 0; i < count; ++i) {
        plist_t item = plist_array_get_item(root, i);
        // The library reports a binary string holding a NUL byte only up to
        // that byte; the shape check found where those are.
        const bool nulInBinary = nextNul < nulStrings.size() && nulStrings[nextNul] == i;
        if (nulInBinary) ++nextNul;
        if (!item || nulInBinary || holdsNulString(item)) {
            // No path, and no XML can hold it (and the library cannot copy
            // it, so it is not kept either).
            ++withNul;
            continue;
        }
        uint64_t length = 0;
        const char* text = plist_get_node_type(item) == PLIST_STRING ? plist_get_string_ptr(item, &length) : nullptr;
        if (!text) {
            result.kept.push_back({entries.size(), std::shared_ptr<void>(plist_copy(item), PlistFree())});
            continue;
        }
        entries.emplace_back(text, static_cast<size_t>(length));
    }
    if (!result.kept.empty())
        addProblem(&result.problem,
                   plural(result.kept.size(), "entry that is not a path is", "entries that are not paths are") +
                       " kept but not played");
    if (withNul)
        addProblem(&result.problem, plural(withNul, "entry holding a NUL byte is", "entries holding a NUL byte are") +
                                        " not played, and left out when the list is next written");
    if (entries.size() > kMaxSoundListEntries)
        addProblem(&result.problem, plural(entries.size() - kMaxSoundListEntries, "entry", "entries") +
                                        " past the first " + std::to_string(kMaxSoundListEntries) +
                                        " not played");
    result.entries = std::move(entries);
    return result;
}

SoundListRead readSoundListFile(const std::string& path) {
    SoundListRead result;
    if (path.empty()) {
        result.entries.emplace();
        return result;
    }
    std::string bytes, error;
    if (!lumora::readRegularFile(path, &bytes, &error, kMaxListFileBytes)) {
        // No file yet is an empty list; a file that is there but cannot be
        // read is no list.
        if (errno == ENOENT) {
            result.entries.emplace();
        } else {
            result.fileExisted = true;
            result.problem = errno == EFBIG ? "larger than any sound list" : error;
        }
        return result;
    }
    return parseSoundList(bytes);
}

std::string serializeSoundList(const std::vector<std::string>& entries, const KeptEntries& kept) {
    PlistPtr owner(plist_new_array());
    auto* root = static_cast<plist_t>(owner.get());
    std::size_t nextKept = 0;
    auto keptBefore = [&](std::size_t path) {
        for (; nextKept < kept.size() && kept[nextKept].beforePath <= path; ++nextKept)
            plist_array_append_item(root, plist_copy(static_cast<plist_t>(kept[nextKept].node.get())));
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        keptBefore(i);
        plist_array_append_item(root, plist_new_string(entries[i].c_str()));
    }
    keptBefore(SIZE_MAX);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text = xml ? std::string(xml, length) : std::string();
    if (xml) plist_to_xml_free(xml);
    return text;
}

bool writeSoundListFile(const std::string& path, const std::vector<std::string>& entries, std::string* error,
                        const KeptEntries& kept) {
    std::string ignored;
    if (!error) error = &ignored;
    const std::size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos) {
        *error = "there is no settings folder to keep the sound list in";
        return false;
    }
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    if (!lumora::makeFolders(dir)) {
        *error = "cannot make the folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = serializeSoundList(entries, kept);
    if (text.empty()) {
        *error = "cannot put the sound list into a property list";
        return false;
    }
    std::string why;
    if (!lumora::writeFileAtomically(path, text, &why)) {
        *error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace warp
