// SPDX-License-Identifier: MIT
#include "sound_test_files.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace {
// Low byte first, as RIFF files store numbers: 0x1234 becomes 34 12.
void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
}  // namespace

void writeToneWav(const std::string& path, double seconds) {
    const unsigned rate = 22050;
    // The fraction of a frame is dropped. 0.2 s gives 4410 frames, which is 8820 bytes of samples.
    const auto frames = static_cast<unsigned>(seconds * rate);
    std::vector<unsigned char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus two per frame,
    // 8856 for 0.2 s.
    put32(out, 36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second, then bytes per frame and bits per sample. These must agree with the rate
    // and the mono 16-bit layout.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, frames * 2);
    for (unsigned i = 0; i < frames; ++i) {
        double s = 0.2 * std::sin(6.283185307179586 * 440.0 * i / rate);
        // Going through int16_t keeps the two's complement bits of negative samples: -1 is stored
        // as FF FF.
        put16(out, static_cast<unsigned>(static_cast<std::int16_t>(s * 32767)) & 0xFFFF);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                                static_cast<std::streamsize>(out.size()));
}

void writeTextFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool pollUntil(const std::function<bool()>& poll, std::chrono::seconds limit) {
    auto start = std::chrono::steady_clock::now();
    // poll runs before the clock is looked at, so it is called at least once even with a limit of
    // zero.
    while (!poll()) {
        if (std::chrono::steady_clock::now() - start > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long long residentBytes() {
    long long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second field of statm is the resident size in pages, hence the page size below. If
        // it can't be read the result is 0.
        if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. had_
    // tells a variable that was unset from one that was empty.
    if (const char* old = std::getenv(name)) {
        had_ = true;
        previous_ = old;
    }
    setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        setenv(name_.c_str(), previous_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

int runProgram(const std::vector<std::string>& argv) {
    // The argument array needs writable char pointers, so they point into copies that live until
    // the child has been waited for.
    std::vector<std::string> copies(argv);
    std::vector<char*> args;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // argv must hold at least the program's path. Passing environ lets the child see what a
    // ScopedEnv has set.
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and gives -1, like a failed start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
