// SPDX-License-Identifier: MIT
#include "sound_list_editing.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>


namespace warp {

namespace {
// Negative rows are ruled out before the cast to an unsigned type. An empty list has no valid row.
bool validRow(const std::vector<std::string>& list, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.size();
}
}  // namespace

std::string absoluteSoundPath(const std::string& path) {
    std::string expanded = path;
    // Only "~" alone or "~/..." is expanded; "~name/x" is treated as a relative path. Without an
    // absolute HOME the "~" stays too, and ends up below the current folder.
    if (!path.empty() && path[0] == '~' && (path.size() == 1 || path[1] == '/')) {
        const char* home = std::getenv("HOME");
        if (home && home[0] == '/') expanded = std::string(home) + path.substr(1);
    }
    // An absolute path is returned untouched, with any ".." still in it; only relative paths are
    // normalized below.
    if (!expanded.empty() && expanded[0] == '/') return expanded;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(expanded, error);
    return error ? expanded : absolute.lexically_normal().string();
}

bool storablePath(const std::string& path) {
    if (path.empty()) return false;
    const auto* s = reinterpret_cast<const unsigned char*>(path.data());
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x20 || c == 0x7F) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A UTF-8 sequence: its length from the lead byte, then continuation
        // bytes, shortest form, no surrogates, nothing above U+10FFFF.
        std::size_t length;
        unsigned long code;
        // C0 and C1 are left out because they could only start an overlong form of an ASCII
        // character.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which would otherwise read past the end when the last
        // sequence is cut short.
        if (i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Two-byte sequences need no check for shortest form, since a lead byte of C2 or more
        // already gives at least 0x80.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::size_t appendToSoundList(std::vector<std::string>& list, const std::vector<std::string>& paths) {
    std::size_t added = 0;
    for (const std::string& path : paths) {
        // Tested before each append, so a list one short of the limit given three paths takes the
        // first and returns 1.
        if (list.size() >= kMaxSoundListEntries) break;
        list.push_back(path);
        ++added;
    }
    return added;
}

bool moveSoundListEntryUp(std::vector<std::string>& list, int row) {
    if (!validRow(list, row) || row == 0) return false;
    std::swap(list[static_cast<std::size_t>(row)], list[static_cast<std::size_t>(row) - 1]);
    return true;
}

bool moveSoundListEntryDown(std::vector<std::string>& list, int row) {
    if (!validRow(list, row) || static_cast<std::size_t>(row) + 1 == list.size()) return false;
    std::swap(list[static_cast<std::size_t>(row)], list[static_cast<std::size_t>(row) + 1]);
    return true;
}

bool deleteSoundListEntry(std::vector<std::string>& list, int row, KeptEntries* kept) {
    if (!validRow(list, row)) return false;
    list.erase(list.begin() + row);
    // beforePath counts the paths ahead of a kept entry, so only entries behind the deleted row
    // shift. Deleting row 1 turns a beforePath of 2 into 1 but leaves 1 alone, as that entry stood
    // ahead of the row. The count cannot drop below zero, and the entries keep their ascending
    // order, which serializeSoundList() relies on.
    if (kept)
        for (KeptEntry& entry : *kept)
            if (entry.beforePath > static_cast<std::size_t>(row)) --entry.beforePath;
    return true;
}

}  // namespace warp
