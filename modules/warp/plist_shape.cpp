// SPDX-License-Identifier: MIT
#include "plist_shape.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace warp {

namespace {

// The bytes of strings and data the library would copy, counting a shared one
// once per reference: four times the largest list file.
constexpr std::uint64_t kMaxExpandedBytes = 16u << 20;

// With the header this sets the smallest size check accepts, 32 + 8 = 40 bytes, which keeps its
// trailer reads in bounds.
constexpr std::size_t kTrailerBytes = 32;
constexpr std::size_t kHeaderBytes = 8;

// The bytes 0x01 0x2C give 300. Callers keep n at 8 or less, the width of the result, and check
// the bounds themselves.
std::uint64_t bigEndian(const unsigned char* p, std::size_t n) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < n; ++i) value = (value << 8) | p[i];
    return value;
}

// Always returns false, so a check can give its reason and leave in one statement.
bool fail(std::string* why, const std::string& reason) {
    *why = reason;
    return false;
}

// One binary property list, read only as far as its shape goes.
class BinaryShape {
public:
    // Copies neither argument: the bytes and the list must outlive this object.
    BinaryShape(const std::string& bytes, std::vector<std::size_t>* nulStrings)
        : b_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()), nulStrings_(nulStrings) {}

    // The order matters, as each step relies on the one before: file size, field widths, object
    // count, table position, then every offset. Once the loop is through, each offset lies at 8 or
    // above and below table_, and the other methods read marker bytes relying on that.
    bool check(std::string* why) {
        if (size_ < kHeaderBytes + kTrailerBytes) return fail(why, "a binary property list cut short");
        const unsigned char* trailer = b_ + size_ - kTrailerBytes;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        const std::uint64_t objects = bigEndian(trailer + 8, 8);
        const std::uint64_t top = bigEndian(trailer + 16, 8);
        const std::uint64_t tableAt = bigEndian(trailer + 24, 8);
        // A width above 8 would not fit bigEndian's result, and a width of 0 would become a
        // division by zero below.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return fail(why, "a binary property list with a damaged trailer");
        if (objects == 0 || objects > kMaxPlistObjects)
            return fail(why, "a binary property list of " + std::to_string(objects) + " objects (at most " +
                                 std::to_string(kMaxPlistObjects) + " are read)");
        const std::uint64_t tableEnd = size_ - kTrailerBytes;
        // Dividing the room by the entry size avoids a product that could overflow: 100 bytes of
        // 2-byte entries hold 50 objects, so 51 fail. The test against tableEnd comes first to
        // keep the subtraction from wrapping.
        if (top >= objects || tableAt < kHeaderBytes || tableAt > tableEnd ||
            (tableEnd - tableAt) / offsetSize_ < objects)
            return fail(why, "a binary property list with a damaged offset table");
        objects_ = static_cast<std::size_t>(objects);
        table_ = static_cast<std::size_t>(tableAt);
        offsets_.resize(objects_);
        for (std::size_t i = 0; i < objects_; ++i) {
            offsets_[i] = bigEndian(b_ + table_ + i * offsetSize_, offsetSize_);
            if (offsets_[i] < kHeaderBytes || offsets_[i] >= table_)
                return fail(why, "a binary property list with an object outside the file");
        }
        return walk(static_cast<std::size_t>(top), why);
    }

private:
    static constexpr std::size_t kNoEntry = SIZE_MAX;
    // A container that was found but not yet opened. The root has depth 1.
    struct Pending {
        std::size_t object;
        std::size_t depth;
        std::size_t entry;  // the root array's entry it lies in, or kNoEntry
    };

    // The upper half of the marker is the type: 0xA an array, 0xC a set, 0xD a dictionary. These
    // hold references that walk must follow.
    bool isContainer(std::size_t object) const {
        const unsigned type = b_[offsets_[object]] >> 4;
        return type == 0xA || type == 0xC || type == 0xD;
    }

    // The count an object's marker gives (inline, or as an integer object
    // after it), and where its contents start. False when it runs past the
    // objects.
    bool countOf(std::size_t object, std::uint64_t* count, std::size_t* contents) const {
        const std::size_t at = static_cast<std::size_t>(offsets_[object]);
        const unsigned info = b_[at] & 0xF;
        // A lower half of 0 to 14 is the count itself: 0x53 is an ASCII string of three characters
        // starting at the next byte.
        if (info != 0xF) {
            *count = info;
            *contents = at + 1;
            return true;
        }
        if (at + 2 > table_ || (b_[at + 1] >> 4) != 0x1 || (b_[at + 1] & 0xF) > 3) return false;
        // The integer's lower half is the power of two of its width, 1 to 8 bytes. For 5F 10 14
        // the width is 1, the count 20, and the contents start three bytes after the marker.
        const std::size_t width = std::size_t{1} << (b_[at + 1] & 0xF);
        if (at + 2 + width > table_) return false;
        *count = bigEndian(b_ + at + 2, width);
        *contents = at + 2 + width;
        return true;
    }

    // The bytes a leaf object stands for, as far as its copy costs memory.
    bool leafBytes(std::size_t object, std::uint64_t* bytes) const {
        const unsigned type = b_[offsets_[object]] >> 4;
        *bytes = 0;
        // Only data and strings are measured; other leaves count as 0 bytes.
        if (type != 0x4 && type != 0x5 && type != 0x6 && type != 0x7) return true;
        std::uint64_t count = 0;
        std::size_t contents = 0;
        if (!countOf(object, &count, &contents)) return false;
        *bytes = type == 0x6 ? count * 2 : count;
        // count is tested on its own because doubling a huge UTF-16 count can wrap to a small
        // number. countOf leaves contents at or below table_, so the subtraction cannot wrap.
        return count <= table_ && *bytes <= table_ - contents;
    }

    // Whether a string object (ASCII or UTF-16) holds a NUL character. Its
    // bounds were checked by leafBytes.
    bool holdsNul(std::size_t object) const {
        const unsigned type = b_[offsets_[object]] >> 4;
        if (type != 0x5 && type != 0x6) return false;
        std::uint64_t count = 0;
        std::size_t contents = 0;
        if (!countOf(object, &count, &contents)) return false;
        const std::size_t width = type == 0x6 ? 2 : 1;
        for (std::uint64_t i = 0; i < count; ++i) {
            const unsigned char* unit = b_ + contents + i * width;
            // A UTF-16 unit is NUL only when both bytes are 0; 00 41 is the letter A.
            if (unit[0] == 0 && (width == 1 || unit[1] == 0)) return true;
        }
        return false;
    }

    // Visits the containers with a stack of its own, so nesting in the file does not deepen the
    // call stack. Containers are opened once, while leaves are measured again at each reference.
    bool walk(std::size_t top, std::string* why) {
        std::vector<bool> seen(objects_, false);
        std::vector<Pending> pending;
        std::size_t references = 1;
        std::uint64_t expanded = 0;
        // A root that is a leaf has no entries, so only its bounds are checked and nulStrings
        // stays empty.
        if (!isContainer(top)) {
            std::uint64_t bytes = 0;
            return leafBytes(top, &bytes) ? true : fail(why, "a binary property list with an object cut short");
        }
        seen[top] = true;
        const bool rootIsArray = (b_[offsets_[top]] >> 4) == 0xA;
        pending.push_back({top, 1, kNoEntry});
        while (!pending.empty()) {
            const Pending container = pending.back();
            pending.pop_back();
            std::uint64_t count = 0;
            std::size_t refsAt = 0;
            if (!countOf(container.object, &count, &refsAt))
                return fail(why, "a binary property list with an object cut short");
            if ((b_[offsets_[container.object]] >> 4) == 0xD) {
                // A dictionary stores one reference per key and one per value, so 3 pairs mean 6.
                // The count is bounded first so that the doubling cannot overflow.
                if (count > table_) return fail(why, "a binary property list with an object cut short");
                count *= 2;
            }
            if (count > (table_ - refsAt) / refSize_)
                return fail(why, "a binary property list with an object cut short");
            // Counts references, not distinct objects: a string used ten times adds ten. The count
            // starts at 1 for the root.
            references += static_cast<std::size_t>(count);
            if (references > kMaxPlistObjects)
                return fail(why, "a binary property list of more than " + std::to_string(kMaxPlistObjects) +
                                     " objects once shared ones are counted");
            for (std::uint64_t i = 0; i < count; ++i) {
                const std::uint64_t ref = bigEndian(b_ + refsAt + i * refSize_, refSize_);
                if (ref >= objects_) return fail(why, "a binary property list with a reference to no object");
                const std::size_t child = static_cast<std::size_t>(ref);
                // Children of a root array start an entry of their own, and anything deeper
                // inherits it. A NUL string inside a dictionary at index 3 of the root is thus
                // noted as entry 3.
                const std::size_t entry =
                    container.object == top ? (rootIsArray ? static_cast<std::size_t>(i) : kNoEntry) : container.entry;
                if (!isContainer(child)) {
                    std::uint64_t bytes = 0;
                    if (!leafBytes(child, &bytes))
                        return fail(why, "a binary property list with an object cut short");
                    // The limit is tested after each addition, and one addend is at most table_,
                    // so the sum cannot wrap.
                    expanded += bytes;
                    if (entry != kNoEntry && holdsNul(child)) nulStrings_->push_back(entry);
                    if (expanded > kMaxExpandedBytes)
                        return fail(why, "a binary property list whose shared strings stand for too many bytes");
                    continue;
                }
                // A child container needs a higher number than its parent: from object 5, both 5
                // and 3 are refused. This rules out cycles, so the walk ends.
                if (child <= container.object)
                    return fail(why, "a binary property list with a reference back to an earlier container");
                // Two parents may both have lower numbers than the child, so the test above does
                // not catch sharing. Without this one, containers that each refer twice to the
                // next would double the work at every level.
                if (seen[child]) return fail(why, "a binary property list with a container shared by references");
                if (container.depth + 1 > kMaxPlistDepth)
                    return fail(why, "a property list nested deeper than " + std::to_string(kMaxPlistDepth) +
                                         " levels");
                seen[child] = true;
                pending.push_back({child, container.depth + 1, entry});
            }
        }
        // The stack takes the last container first and one entry can hold several NUL strings, so
        // the indices arrive unordered and repeated. They are sorted and unique only when the walk
        // succeeds.
        std::sort(nulStrings_->begin(), nulStrings_->end());
        nulStrings_->erase(std::unique(nulStrings_->begin(), nulStrings_->end()), nulStrings_->end());
        return true;
    }

    const unsigned char* b_;
    std::size_t size_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::size_t objects_ = 0;
    std::size_t table_ = 0;
    std::vector<std::uint64_t> offsets_;
    std::vector<std::size_t>* nulStrings_;
};

// Where the text from `at` on first holds `what`, or npos.
std::size_t findFrom(const std::string& text, std::size_t at, const char* what) { return text.find(what, at); }

// The end of a start or end tag that opens at `at` ('<'), stepping over
// quoted attribute values; npos when it never closes.
std::size_t tagEnd(const std::string& text, std::size_t at) {
    // Holds the quote character that is open, or 0. Until the same character returns, a '>' or the
    // other kind of quote is plain text.
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// The lead byte tells the length and each later byte carries six bits: 0xE9 becomes C3 A9. The
// caller passes no surrogates, which are not tested here.
void appendUtf8(std::string* out, std::uint32_t code) {
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (code >> 6)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (code >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (code >> 18)));
        out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool utf16ToUtf8(const std::string& bytes, std::size_t from, bool bigEndianOrder, std::string* utf8,
                 std::string* why) {
    if ((bytes.size() - from) % 2 != 0) return fail(why, "UTF-16 text of an odd number of bytes");
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // Reads the two bytes at i and i + 1; the even length checked above keeps the second one in
    // bounds.
    auto unit = [&](std::size_t i) -> std::uint32_t {
        return bigEndianOrder ? (std::uint32_t{b[i]} << 8) | b[i + 1] : (std::uint32_t{b[i + 1]} << 8) | b[i];
    };
    utf8->clear();
    // Exact for ASCII text, one byte per unit; other text makes the string grow.
    utf8->reserve((bytes.size() - from) / 2);
    for (std::size_t i = from; i < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        // A low surrogate is valid only after a high one, and the branch below consumes it there,
        // so one met here has no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) return fail(why, "UTF-16 text with a lone surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 4 > bytes.size()) return fail(why, "UTF-16 text with a lone surrogate");
            const std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return fail(why, "UTF-16 text with a lone surrogate");
            // Each half supplies ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i then skips the low half.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(utf8, code);
    }
    return true;
}

}  // namespace

// Clears the list first, so indices from an earlier call never mix in. After a false result it may
// hold some entries, unsorted, and is not to be used.
bool checkBinaryPlist(const std::string& bytes, std::string* why, std::vector<std::size_t>* nulStrings) {
    nulStrings->clear();
    return BinaryShape(bytes, nulStrings).check(why);
}

// Counts open elements by scanning tags, without matching names; whether the text is well formed
// is left to the parser.
bool checkXmlPlistDepth(const std::string& text, std::string* why) {
    std::size_t depth = 0;
    std::size_t at = text.find('<');
    while (at != std::string::npos) {
        std::size_t end;
        // Comments and CDATA are tested before the general '<!' case, whose prefix they share.
        // Their text is skipped whole, so tags written inside them do not count.
        if (text.compare(at, 4, "<!--") == 0) {
            end = findFrom(text, at + 4, "-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            end = findFrom(text, at + 9, "]]>");
        } else if (text.compare(at, 2, "<!") == 0 || text.compare(at, 2, "<?") == 0) {
            // A document type may hold an internal subset in brackets.
            end = tagEnd(text, at);
            // With an internal subset, the first '>' belongs to a declaration inside the brackets.
            // A '[' before that point shows this case, and the search moves on to the closing
            // pair.
            const std::size_t bracket = text.find('[', at);
            if (bracket != std::string::npos && bracket < end) end = findFrom(text, bracket, "]>");
        } else if (text.compare(at, 2, "</") == 0) {
            end = tagEnd(text, at);
            // The depth is unsigned: a stray end tag at 0 would wrap it to a huge value and fail
            // the next start tag.
            if (depth > 0) --depth;
        } else {
            // Only a start tag without a closing slash raises the depth, so an empty element
            // written as one tag adds nothing.
            end = tagEnd(text, at);
            // The document's <plist> element and the innermost value's own
            // element (a <string>, a <key>) open as tags too: a list the
            // binary check lets through, written as XML, must read again.
            if (end != std::string::npos && text[end - 1] != '/' && ++depth > kMaxPlistDepth + 2)
                return fail(why, "a property list nested deeper than " + std::to_string(kMaxPlistDepth) + " levels");
        }
        // What never closes is left to the parser, which refuses it.
        if (end == std::string::npos) return true;
        at = text.find('<', end);
    }
    return true;
}

bool xmlAsUtf8(const std::string& bytes, std::string* utf8, std::string* why) {
    // The length is passed explicitly because some patterns contain zero bytes, which would end an
    // ordinary C string early.
    auto startsWith = [&](const char* magic, std::size_t n) { return bytes.size() >= n && bytes.compare(0, n, magic, n) == 0; };
    if (startsWith("\xEF\xBB\xBF", 3)) {
        *utf8 = bytes.substr(3);
        return true;
    }
    // A byte order mark settles the order and is skipped by starting at 2.
    if (startsWith("\xFF\xFE", 2)) return utf16ToUtf8(bytes, 2, false, utf8, why);
    if (startsWith("\xFE\xFF", 2)) return utf16ToUtf8(bytes, 2, true, utf8, why);
    // Without a mark, the opening '<?' shows the order by where its zero bytes fall. Nothing is
    // skipped, since these bytes are part of the text.
    if (startsWith("<\0?\0", 4)) return utf16ToUtf8(bytes, 0, false, utf8, why);
    if (startsWith("\0<\0?", 4)) return utf16ToUtf8(bytes, 0, true, utf8, why);
    *utf8 = bytes;
    return true;
}

}  // namespace warp
