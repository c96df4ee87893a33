// SPDX-License-Identifier: MIT
#include "trace_json.h"

#include <charconv>
#include <cmath>

namespace aquarium {

namespace {

// Builds each JSON line by appending to the caller's string, with no JSON library. The line
// functions write the opening brace and the "tick" member by hand, and later members go through
// helpers that add their own comma. Numbers are formatted with std::to_chars, which ignores the
// locale, so the decimal point is a dot everywhere.
void appendInt(std::string& out, long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Starts with a comma, so it can't write an object's first member. The name is not escaped and
// must need no escaping.
void appendField(std::string& out, const char* name, long value) {
    out += ",\"";
    out += name;
    out += "\":";
    appendInt(out, value);
}

void appendField(std::string& out, const char* name, float value) {
    out += ",\"";
    out += name;
    out += "\":";
    appendJsonFloat(out, value);
}

void appendList(std::string& out, const std::vector<int>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) out += ',';
        appendInt(out, values[i]);
    }
    out += ']';
}

}  // namespace

void appendJsonFloat(std::string& out, float value) {
    // JSON has no infinities or NaN; the tank never produces them.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Without a format argument, to_chars picks the shorter of fixed and scientific notation: 0.1f
    // gives 0.1 and 100000 gives 1e+05, both valid JSON.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendSlotLine(std::string& out, long tick, int slot, const fishrec& fish) {
    out += "{\"tick\":";
    appendInt(out, tick);
    // The casts choose the long overload; a plain int would be ambiguous between long and float.
    appendField(out, "slot", static_cast<long>(slot));
    appendField(out, "flgUse", static_cast<long>(fish.flgUse));
    appendField(out, "flgStop", static_cast<long>(fish.flgStop));
    appendField(out, "x", fish.x);
    appendField(out, "y", fish.y);
    appendField(out, "z", fish.z);
    appendField(out, "offy", fish.offy);
    appendField(out, "angle", fish.angle);
    appendField(out, "speed", fish.speed);
    appendField(out, "kind", static_cast<long>(fish.kind));
    appendField(out, "state", static_cast<long>(fish.state));
    appendField(out, "step", static_cast<long>(fish.step));
    appendField(out, "subStep", static_cast<long>(fish.subStep));
    appendField(out, "frame", static_cast<long>(fish.frame));
    appendField(out, "timer", static_cast<long>(fish.timer));
    appendField(out, "phase", fish.phase);
    out += "}\n";
}

void appendCacheLine(std::string& out, long tick, const std::vector<int>& loaded,
                     const std::vector<int>& released) {
    out += "{\"tick\":";
    appendInt(out, tick);
    out += ",\"loaded\":";
    // An empty list gives [], so both members are present on every cache line.
    appendList(out, loaded);
    out += ",\"released\":";
    appendList(out, released);
    out += "}\n";
}

}  // namespace aquarium
