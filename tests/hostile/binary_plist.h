// SPDX-License-Identifier: MIT
#pragma once
// Binary property lists built object by object, for inputs no ordinary writer
// makes: containers shared by many references, references back to an earlier
// container, nesting a hundred thousand deep, strings holding a NUL byte.
// Header only, so that the fuzz seeds are made the same way.

#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

class BinaryPlist {
public:
    // refBytes: the width of an object reference (1, 2 or 4).
    explicit BinaryPlist(int refBytes = 1) : refBytes_(refBytes) {}

    // Each adds one object and returns its number; object 0 is the root.
    std::size_t string(const std::string& ascii) { return add(marker(0x5, ascii.size()) + ascii); }
    // A UTF-16 string of the code units given.
    std::size_t utf16String(const std::vector<std::uint16_t>& units) {
        std::string bytes = marker(0x6, units.size());
        for (std::uint16_t unit : units) bytes += bigEndian(unit, 2);
        return add(bytes);
    }
    std::size_t integer(std::uint8_t value) { return add(std::string("\x10", 1) + static_cast<char>(value)); }
    std::size_t array(const std::vector<std::size_t>& refs) {
        std::string bytes = marker(0xA, refs.size());
        for (std::size_t ref : refs) bytes += bigEndian(ref, refBytes_);
        return add(bytes);
    }
    // An array whose references are filled in later (for a container that
    // refers to one made after it).
    std::size_t arrayOf(std::size_t count) { return array(std::vector<std::size_t>(count, 0)); }
    void setArray(std::size_t object, const std::vector<std::size_t>& refs) {
        std::string bytes = marker(0xA, refs.size());
        for (std::size_t ref : refs) bytes += bigEndian(ref, refBytes_);
        objects_[object] = bytes;
    }

    std::string bytes() const {
        std::string out = "bplist00";
        std::vector<std::size_t> offsets;
        for (const std::string& object : objects_) {
            offsets.push_back(out.size());
            out += object;
        }
        const std::size_t table = out.size();
        for (std::size_t offset : offsets) out += bigEndian(offset, 4);
        out += std::string(6, '\0');
        out += static_cast<char>(4);
        out += static_cast<char>(refBytes_);
        out += bigEndian(objects_.size(), 8) + bigEndian(0, 8) + bigEndian(table, 8);
        return out;
    }

private:
    static std::string bigEndian(std::uint64_t value, int bytes) {
        std::string out;
        for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    }
    static std::string marker(unsigned type, std::size_t count) {
        if (count < 15) return std::string(1, static_cast<char>((type << 4) | count));
        return std::string(1, static_cast<char>((type << 4) | 0xF)) + "\x12" + bigEndian(count, 4);
    }
    std::size_t add(const std::string& bytes) {
        objects_.push_back(bytes);
        return objects_.size() - 1;
    }

    int refBytes_;
    std::vector<std::string> objects_;
};

// 20 arrays, each holding 200 references to the next, the last one string:
// 4 KB that the library would expand into 200^20 strings.
inline std::string sharedReferencesPlist() {
    BinaryPlist plist(1);
    std::vector<std::size_t> arrays;
    for (int i = 0; i < 20; ++i) arrays.push_back(plist.arrayOf(200));
    const std::size_t leaf = plist.string("/a.wav");
    for (int i = 0; i < 20; ++i) plist.setArray(arrays[i], std::vector<std::size_t>(200, i + 1 < 20 ? arrays[i + 1] : leaf));
    return plist.bytes();
}

// An array holding an array holding the first: a cycle.
inline std::string backReferencePlist() {
    BinaryPlist plist(1);
    const std::size_t outer = plist.arrayOf(1);
    const std::size_t inner = plist.array({outer});
    plist.setArray(outer, {inner});
    return plist.bytes();
}

// Arrays nested `depth` deep, each holding the next.
inline std::string deepBinaryPlist(std::size_t depth) {
    BinaryPlist plist(4);
    for (std::size_t i = 0; i + 1 < depth; ++i) plist.array({i + 1});
    plist.array({});
    return plist.bytes();
}

// The same in XML.
inline std::string deepXmlPlist(std::size_t depth) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    out.reserve(depth * 15 + 64);
    for (std::size_t i = 0; i < depth; ++i) out += "<array>";
    for (std::size_t i = 0; i < depth; ++i) out += "</array>";
    return out + "</plist>\n";
}

}  // namespace hostile
