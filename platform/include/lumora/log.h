// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>
#include <string_view>

// The system log: one line per message on standard error, "<module>: <text>".
// A trailing newline in the message is dropped; embedded ones become spaces.
void SysLog(const char* module, const char* format, ...) __attribute__((format(printf, 2, 3)));
void SysLogLine(std::string_view module, std::string_view text);

// Replaces the output (tests capture lines); nullptr restores standard error.
using LogSink = std::function<void(std::string_view module, std::string_view text)>;
void setLogSink(LogSink sink);
