// SPDX-License-Identifier: MIT
// The files the skylines become: the mask as a run-length SGI image in a
// container, the window and light pictures as 1-bit PNGs in containers.

#include <string>

#include "starrynight_art.h"

namespace lumora_art {

namespace {
constexpr const char* kModule = "starrynight/";

enum class Kind { Mask, Windows, Lights };

std::string idOf(int scene, Kind kind) {
    static const char* const suffix[] = {"_m_a", "_a", "_l"};
    return std::string(kModule) + kSkylineSceneNames[scene] + suffix[static_cast<int>(kind)];
}

std::vector<uint8_t> fileBytes(int scene, Kind kind) {
    const SkylinePictures pictures = drawSkyline(scene);
    if (kind == Kind::Mask)
        return saverkit::packContainer(saverkit::encodeSgi(skylineMask(pictures), saverkit::SgiStorage::RunLength));
    // Window pictures are white with black windows; light pictures black with white lights.
    std::vector<uint8_t> white(pictures.windows.size());
    for (size_t i = 0; i < white.size(); ++i)
        white[i] = kind == Kind::Windows ? !pictures.windows[i] : pictures.lights[i];
    const std::vector<uint8_t> png = encodeOneBitPng(kSkylineWidth, kSkylineHeight, white);
    return png.empty() ? png : saverkit::packContainer(png);
}
}  // namespace

std::vector<std::string> skylineFileIds() {
    std::vector<std::string> ids;
    for (int scene = 0; scene < kSkylineScenes; ++scene) {
        ids.push_back(idOf(scene, Kind::Mask));
        ids.push_back(idOf(scene, Kind::Windows));
        if (scene < 3) ids.push_back(idOf(scene, Kind::Lights));  // the hill town has no warning lights
    }
    return ids;
}

SkylineFile drawSkylineFile(const std::string& id) {
    for (int scene = 0; scene < kSkylineScenes; ++scene)
        for (Kind kind : {Kind::Mask, Kind::Windows, Kind::Lights})
            if (id == idOf(scene, kind) && (kind != Kind::Lights || scene < 3)) return {id, fileBytes(scene, kind)};
    return {id, {}};
}

}  // namespace lumora_art
