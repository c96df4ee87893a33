// SPDX-License-Identifier: MIT
#include "lumora/trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
template <typename Number>
void appendNumber(std::string& out, Number value) {
    // The longest possible result is 24 characters, a double such as -2.2250738585072014e-308, so
    // the conversion cannot run out of room and result.ec needs no check.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename Real>
void appendReal(std::string& out, Real value) {
    // JSON has no NaN or infinity; to_chars would write "nan" or "inf" and make the whole line
    // unparsable.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    appendNumber(out, value);
}

void appendJsonString(std::string& out, const char* text) {
    out += '"';
    // Read as unsigned so that UTF-8 bytes from 0x80 up don't compare as negative, below 0x20, and
    // get escaped; they pass through unchanged.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        switch (*p) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (*p < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", *p);
                out += escape;
            } else {
                out += static_cast<char>(*p);
            }
        }
    }
    out += '"';
}
}  // namespace

// Opens the JSON object that the destructor closes, so the text in out is a complete line only
// once this object is gone. Finish one line before starting another on the same string, or their
// fields mix.
TraceLine::TraceLine(std::string& out, long long frame, const char* table) : out_(out) {
    out_ += "{\"frame\":";
    appendNumber(out_, frame);
    out_ += ",\"table\":";
    appendJsonString(out_, table);
}

TraceLine::~TraceLine() { out_ += "}\n"; }

void TraceLine::key(const char* name) {
    // The comma needs no first-field test, because the constructor has already written two
    // members.
    out_ += ',';
    appendJsonString(out_, name);
    out_ += ':';
}

TraceLine& TraceLine::field(const char* name, long long value) {
    key(name);
    appendNumber(out_, value);
    return *this;
}

TraceLine& TraceLine::fieldUnsigned(const char* name, unsigned long long value) {
    key(name);
    appendNumber(out_, value);
    return *this;
}

TraceLine& TraceLine::field(const char* name, float value) {
    key(name);
    // Stays a float so the shortest digits are chosen for that type: 0.1f gives 0.1, where
    // widening to double would give 0.10000000149011612.
    appendReal(out_, value);
    return *this;
}

TraceLine& TraceLine::field(const char* name, double value) {
    key(name);
    appendReal(out_, value);
    return *this;
}

TraceLine& TraceLine::field(const char* name, const char* text) {
    key(name);
    appendJsonString(out_, text ? text : "");
    return *this;
}

bool TraceOutput::wants(const char* table) const {
    // An empty list selects every table.
    return tables_.empty() || std::find(tables_.begin(), tables_.end(), table) != tables_.end();
}

void writeColumns(TraceOutput& out, long long frame, const char* table, long long rows,
                  std::initializer_list<TraceColumn> columns) {
    if (!out.wants(table)) return;
    for (long long row = 0; row < rows; ++row) {
        // Destroyed at the end of each pass, which ends that row's line before the next begins.
        TraceLine line = out.line(frame, table);
        line.field("i", row);
        for (const TraceColumn& column : columns) column.writeRow(line, row);
    }
}

TraceLine& lookAtFields(TraceLine& line, float camx, float camy, float camz, float atx, float aty, float atz,
                        float upx, float upy, float upz) {
    return line.field("camx", camx)
        .field("camy", camy)
        .field("camz", camz)
        .field("atx", atx)
        .field("aty", aty)
        .field("atz", atz)
        .field("upx", upx)
        .field("upy", upy)
        .field("upz", upz);
}
