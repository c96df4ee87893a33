// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// The engine trace: after a frame, a module writes its state tables as JSON
// lines, one object per table element and one "globals" object, so two runs
// can be compared byte for byte.

// One JSON object on one line: {"frame":F,"table":"NAME", ...fields}.
// Floats are written in the shortest form that reads back to the same float,
// doubles to the same double; NaN and infinities, which JSON lacks, as null.
class TraceLine {
public:
    TraceLine(std::string& out, long long frame, const char* table);
    ~TraceLine();
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    TraceLine& field(const char* name, int value) { return field(name, static_cast<long long>(value)); }
    TraceLine& field(const char* name, long value) { return field(name, static_cast<long long>(value)); }
    TraceLine& field(const char* name, unsigned value) { return field(name, static_cast<long long>(value)); }
    TraceLine& field(const char* name, unsigned long value) { return fieldUnsigned(name, value); }
    TraceLine& field(const char* name, unsigned long long value) { return fieldUnsigned(name, value); }
    TraceLine& field(const char* name, long long value);
    TraceLine& field(const char* name, bool value) { return field(name, value ? 1LL : 0LL); }
    TraceLine& field(const char* name, short value) { return field(name, static_cast<long long>(value)); }
    TraceLine& field(const char* name, unsigned char value) { return field(name, static_cast<long long>(value)); }
    TraceLine& field(const char* name, float value);
    TraceLine& field(const char* name, double value);
    TraceLine& field(const char* name, const char* text);
    TraceLine& field(const char* name, const std::string& text) { return field(name, text.c_str()); }

private:
    TraceLine& fieldUnsigned(const char* name, unsigned long long value);
    void key(const char* name);
    std::string& out_;
};

// Where a module's trace writes: knows which tables were asked for.
class TraceOutput {
public:
    TraceOutput(std::string& buffer, std::vector<std::string> tables) : buffer_(buffer), tables_(std::move(tables)) {}
    // True when the table was asked for (every table when none was named).
    bool wants(const char* table) const;
    // A line of this table for this frame; the caller adds its fields.
    TraceLine line(long long frame, const char* table) { return TraceLine(buffer_, frame, table); }

private:
    std::string& buffer_;
    std::vector<std::string> tables_;
};

// One column of a table whose rows are parallel arrays: the field's name and
// the array that row i is read from. The array may hold any type a field
// takes.
class TraceColumn {
public:
    template <typename Value>
    TraceColumn(const char* name, const Value* values)
        : name_(name), values_(values), write_([](TraceLine& line, const char* field, const void* array,
                                                  long long row) {
              line.field(field, static_cast<const Value*>(array)[row]);
          }) {}
    void writeRow(TraceLine& line, long long row) const { write_(line, name_, values_, row); }

private:
    const char* name_;
    const void* values_;
    void (*write_)(TraceLine& line, const char* field, const void* array, long long row);
};

// When the output wants the table, one line for each of rows 0 .. rows - 1
// (none when rows is 0 or less): "i", then each column's value in the
// columns' order.
void writeColumns(TraceOutput& out, long long frame, const char* table, long long rows,
                  std::initializer_list<TraceColumn> columns);

// A table of one column that bears the table's own name ("drawNo": i, drawNo).
template <typename Value>
void writeColumn(TraceOutput& out, long long frame, const char* table, const Value* values, long long rows) {
    writeColumns(out, frame, table, rows, {TraceColumn(table, values)});
}

// A look-at camera as nine fields: where it stands (camx camy camz), the point
// it looks at (atx aty atz) and which way is up (upx upy upz).
TraceLine& lookAtFields(TraceLine& line, float camx, float camy, float camz, float atx, float aty, float atz,
                        float upx, float upy, float upz);

// A table the trace can print, as `lumora trace MODULE --help` lists it.
struct TraceTableInfo {
    const char* name;         // "Hanabi", "globals"
    const char* description;  // one line
};

// A flag of one module's trace beyond the common ones ("--stars N").
struct TraceOptionInfo {
    const char* flag;         // "--stars"
    const char* valueName;    // "N"
    const char* description;  // one line
    // Takes the flag's value; false (with *error) when it does not fit.
    bool (*set)(const char* value, std::string* error);
};

// What a module offers to `lumora trace`.
struct ModuleTrace {
    const TraceTableInfo* tables;
    std::size_t tableCount;
    const TraceOptionInfo* options;  // may be null
    std::size_t optionCount;
    // Writes the tables the output wants, after the frame's animateOneFrame.
    void (*write)(TraceOutput& out, long long frame);
};
