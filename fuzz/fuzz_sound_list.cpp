// The warp's sound list file: any bytes (XML or binary property list) give a
// list of at most 200 strings or "no list", and a list written back reads
// again the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sound_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    warp::SoundListRead read = warp::parseSoundList(bytes);
    if (!read.entries) return 0;
    if (read.entries->size() > 200) std::abort();
    warp::SoundListRead again = warp::parseSoundList(warp::serializeSoundList(*read.entries));
    if (!again.entries || *again.entries != *read.entries) std::abort();
    return 0;
}
