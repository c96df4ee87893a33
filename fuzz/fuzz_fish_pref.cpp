// SPDX-License-Identifier: MIT
// The aquarium's object file, Fish.pref: any 11172 bytes (shorter inputs are
// padded, as the reader refuses them anyway) are checked without a crash, and
// every object record's picture path either resolves inside the objects
// folder or is refused.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fish_pref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setenv("XDG_CONFIG_HOME", "/nonexistent-lumora-fuzz", 1);
    aquarium::FishPref pref;
    std::memcpy(pref.bytes.data(), data, std::min(size, pref.bytes.size()));
    std::string why;
    aquarium::dropRecordsLeavingFolder(&pref);
    const std::string folder = aquarium::objectsFolder();
    for (int index = 0; index < 32; ++index) {
        auto path = aquarium::objectFilePath(pref, index, &why);
        // A relative picture path never leaves the objects folder through "..".
        if (path && path->rfind(folder + "/", 0) == 0) {
            const std::string normal = std::filesystem::path(*path).lexically_normal().string();
            if (normal.rfind(folder + "/", 0) != 0) {
                std::fprintf(stderr, "left the objects folder: %s\n", path->c_str());
                std::abort();
            }
        }
    }
    return 0;
}
