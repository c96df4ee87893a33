// SPDX-License-Identifier: MIT
#include "lumora/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "lumora/display_text.h"

namespace {
// The sink is made on first use, so logging works even from another file's static initialiser.
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }

void SysLogLine(std::string_view module, std::string_view text) {
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Line ends at the tail are already gone, and those inside become spaces, so one call gives
    // one line: "a\nb\n" is logged as "a b".
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    // Names in a message often come from files; a control character in one
    // is shown, not obeyed.
    line = lumora::printableText(line);
    if (sink()) {
        sink()(module, line);
        return;
    }
    // A string_view need not end in a null, so its length is passed along.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(module.size()), module.data(), line.c_str());
    std::fflush(stderr);
}

void SysLog(const char* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatting uses up a va_list, and the text is formatted twice: once to measure, once to
    // write.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // One more byte for the terminating null, which vsnprintf counts in the size but not in n.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    SysLogLine(module ? module : "lumora", text);
}
