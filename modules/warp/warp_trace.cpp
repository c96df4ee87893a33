// SPDX-License-Identifier: MIT
#include "warp_trace.h"

#include <charconv>
#include <cstring>
#include <string>

#include <lumora/trace.h>

#include "sound_list.h"
#include "warp_flight.h"
#include "warp_settings.h"

namespace warp {

namespace {

// --stars N: only stars 0 .. N - 1 are printed (all drawn stars by default).
int starLimit = kMaxStars;

bool setStarLimit(const char* value, std::string* error) {
    int n = 0;
    const char* end = value + std::strlen(value);
    const auto result = std::from_chars(value, end, n);
    if (result.ec != std::errc() || result.ptr != end || n < 0) {
        *error = std::string("--stars needs a whole number of 0 or more, not \"") + value + "\"";
        return false;
    }
    starLimit = n;
    return true;
}

void writeStars(TraceOutput& out, long long frame) {
    const int n = std::min(starCount(), starLimit);
    for (int i = 0; i < n; ++i) {
        out.line(frame, "star")
            .field("i", i)
            .field("gx", gx[i])
            .field("gy", gy[i])
            .field("gz", gz[i])
            .field("gred", gred[i])
            .field("ggreen", ggreen[i])
            .field("gblue", gblue[i])
            .field("tex", tex[i])
            .field("texmv", texmv[i]);
    }
}

void writeGlobals(TraceOutput& out, long long frame) {
    out.line(frame, "globals")
        .field("camx", camx)
        .field("camy", camy)
        .field("camz", camz)
        .field("atx", atx)
        .field("aty", aty)
        .field("atz", atz)
        .field("upx", upx)
        .field("upy", upy)
        .field("upz", upz)
        .field("rot", rot)
        .field("startTime", static_cast<long long>(startTime))
        .field("PlayNo", PlayNo)
        .field("playList", playList)
        .field("gStar", gStar)
        .field("gColor", gColor)
        .field("gSpeed", gSpeed)
        .field("gMove", gMove)
        .field("gTurn", gTurn)
        .field("gUra", gUra)
        .field("gSound", gSound)
        .field("gVolume", gVolume)
        .field("gPreview", gPreview);
}

void write(TraceOutput& out, long long frame) {
    if (out.wants("star")) writeStars(out, frame);
    if (out.wants("ftc_texture"))
        for (int t = 0; t < kTextureCount; ++t) out.line(frame, "ftc_texture").field("i", t).field("ftc_texture", ftc_texture[t]);
    if (out.wants("fileList") && fileList)
        for (std::size_t k = 0; k < playedSoundListEntries(*fileList); ++k)
            out.line(frame, "fileList").field("i", k).field("fileList", (*fileList)[k]);
    if (out.wants("globals")) writeGlobals(out, frame);
}

const TraceTableInfo kTables[] = {
    {"star", "every star drawn: position gx gy gz, base colour gred ggreen gblue, picture tex, step texmv"},
    {"ftc_texture", "the texture names: 0 the meteor, 1-4 the UFO frames"},
    {"fileList", "the sound list in play order, while the module holds one"},
    {"globals", "camera, roll angle rot, startTime of the UFO hour, PlayNo, playList and the settings"},
};

const TraceOptionInfo kOptions[] = {
    {"--stars", "N", "print only stars 0 ... N-1", setStarLimit},
};

}  // namespace

const ModuleTrace kWarpTrace = {
    kTables, sizeof(kTables) / sizeof(kTables[0]), kOptions, sizeof(kOptions) / sizeof(kOptions[0]), write,
};

}  // namespace warp
