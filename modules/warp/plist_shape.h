// SPDX-License-Identifier: MIT
#pragma once
// Checks made on a property list's bytes before the library parses them. The
// library expands an object that several containers share into one copy per
// reference (a few kilobytes can stand for gigabytes), and it recurses once
// per level of nesting (deep nesting overflows the stack). A sound list is one
// array of strings, so a file that needs either is refused here instead.
// Also brings XML in other encodings the library does not take (a UTF-8 file
// that starts with a byte-order mark, UTF-16) to plain UTF-8.

#include <cstddef>
#include <string>
#include <vector>

namespace warp {

// Deeper nesting than this is refused: the list's array sits at level 1, and
// an entry that is not a string may hold a few levels of its own.
constexpr std::size_t kMaxPlistDepth = 32;
// More objects than this (counting every reference to a shared string or
// number once more) is refused; 100 000 leaves room for lists far longer than
// the 200 entries that are played.
constexpr std::size_t kMaxPlistObjects = 100000;

// Whether a binary property list ("bplist00...") can be handed to the
// library: its trailer and offset table lie inside the file, every object
// lies inside the file, no array, set or dictionary is referenced twice or by
// an object after it, nesting stays within kMaxPlistDepth and objects within
// kMaxPlistObjects. False with the reason. *nulStrings gets the positions in
// the root array of the entries that are, or hold, a string with a NUL byte
// (which the library reports only up to that byte, and cannot copy).
bool checkBinaryPlist(const std::string& bytes, std::string* why, std::vector<std::size_t>* nulStrings);

// Whether the elements of an XML document nest at most kMaxPlistDepth deep.
// False with the reason.
bool checkXmlPlistDepth(const std::string& text, std::string* why);

// The XML text in UTF-8 without a byte-order mark: a UTF-8 mark is dropped,
// UTF-16 (told by its mark, or by "<?" in either byte order) is converted.
// False with the reason when UTF-16 text is not well formed.
bool xmlAsUtf8(const std::string& bytes, std::string* utf8, std::string* why);

}  // namespace warp
