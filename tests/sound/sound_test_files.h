// SPDX-License-Identifier: MIT
#pragma once
// Small sound files and helpers for the sound tests.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A mono 16-bit WAV holding a soft tone of the given length.
void writeToneWav(const std::string& path, double seconds);
void writeTextFile(const std::string& path, const std::string& text);

// Calls poll every few milliseconds until it returns true or the limit passes
// (the limit only keeps a broken build from hanging). Returns poll's last answer.
bool pollUntil(const std::function<bool()>& poll, std::chrono::seconds limit = std::chrono::seconds(20));

// Runs a program with an argument vector and waits; its exit status, or -1.
int runProgram(const std::vector<std::string>& argv);

// Seconds from a start.
double secondsSince(std::chrono::steady_clock::time_point start);

// The process's resident memory in bytes.
long long residentBytes();

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();

private:
    std::string name_, previous_;
    bool had_ = false;
};
