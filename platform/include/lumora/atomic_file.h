// SPDX-License-Identifier: MIT
#pragma once
// Outputs that are written in full or not at all. The bytes go to a new
// temporary file in the destination's folder (made with O_EXCL, so a planted
// file or symbolic link is never opened), are flushed to disk, and the file is
// renamed over the destination; the folder is flushed too, so the rename
// survives a crash. Until the rename, whatever was at the destination stays as
// it was. A temporary file left by a process that was killed is removed by the
// next write of the same destination; one ended by SIGTERM or SIGINT removes
// its own (see temporary_files.h).
//
// Destinations: "-" is standard output; a symbolic link is followed to the file
// it names; a folder, device, FIFO or socket is refused.

#include <cstdio>
#include <string>
#include <string_view>

namespace lumora {

class AtomicOutput {
public:
    AtomicOutput() = default;
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // How much a commit promises. Durable: the bytes and the rename are on
    // disk when commit returns (for what must survive a crash: settings,
    // artwork). Atomic only: a reader still sees the old file or the whole
    // new one, but the disk is not waited for (frames written by the
    // thousand).
    enum class Sync { Durable, AtomicOnly };
    // Starts writing to path. False with the reason (no path in it).
    bool open(const std::string& path, std::string* error, Sync sync = Sync::Durable);
    // Where the bytes go until commit; null before open.
    std::FILE* stream() const { return stream_; }
    // Flushes, renames over the destination and flushes the folder. False with
    // the reason; the destination is then left as it was.
    bool commit(std::string* error);
    // Drops what was written; the destination stays as it was.
    void abandon();

private:
    std::FILE* stream_ = nullptr;
    bool toStandardOutput_ = false;
    Sync sync_ = Sync::Durable;
    std::string destination_;  // the resolved path the temporary file is renamed to
    std::string temporary_;
    int temporaryId_ = -1;  // in the table of files removed on a signal
};

// Whether path could be written, checked without writing anything; false with
// the reason that open would give.
bool checkOutputPath(const std::string& path, std::string* error);

// The whole of bytes, through an AtomicOutput. False with the reason.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace lumora
