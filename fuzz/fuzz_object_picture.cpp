// SPDX-License-Identifier: MIT
// The aquarium's object pictures: any bytes, as a picture file a record
// names, are read from their header and decoded, or refused, without a crash
// and without decoding more than the decoded-size limit allows.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "object_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/lumora-fuzz-picture-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    aquarium::ObjectPicture picture;
    std::string why;
    if (aquarium::decodeObjectPicture(path, &picture, &why) &&
        picture.rgba.size() != std::size_t{aquarium::kObjectTextureSide} * aquarium::kObjectTextureSide * 4) {
        std::fprintf(stderr, "a decoded picture is not a whole texture\n");
        std::abort();
    }
    return 0;
}
