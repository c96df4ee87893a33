// SPDX-License-Identifier: MIT
// The warp's sound list file: any bytes (XML in UTF-8 or UTF-16, or a binary
// property list, with shared references and nesting of any depth) give a list
// or "no list" without crashing, and a list written back, with the entries
// that are not paths kept in their places, reads again the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sound_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    warp::SoundListRead read = warp::parseSoundList(bytes);
    if (!read.entries) return 0;
    const std::string written = warp::serializeSoundList(*read.entries, read.kept);
    warp::SoundListRead again = warp::parseSoundList(written);
    if (!again.entries || *again.entries != *read.entries || again.kept.size() != read.kept.size()) std::abort();
    for (std::size_t i = 0; i < read.kept.size(); ++i)
        if (again.kept[i].beforePath != read.kept[i].beforePath) std::abort();
    return 0;
}
