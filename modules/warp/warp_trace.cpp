// SPDX-License-Identifier: MIT
#include "warp_trace.h"

#include <algorithm>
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
    // The whole text must be the number: "12x" stops short of end, an empty value or one beyond
    // int sets ec, and "-1" parses but is refused by the last test.
    if (result.ec != std::errc() || result.ptr != end || n < 0) {
        *error = std::string("--stars needs a whole number of 0 or more, not \"") + value + "\"";
        return false;
    }
    // Reached only by an accepted value, so a refused one leaves the limit as it was.
    starLimit = n;
    return true;
}

void writeStars(TraceOutput& out, long long frame) {
    // With 5000 stars flying and a limit of 10, ten are printed; without the option starCount()
    // decides, and its clamp to kMaxStars keeps the count within the arrays.
    writeColumns(out, frame, "star", std::min(starCount(), starLimit),
                 {{"gx", gx},
                  {"gy", gy},
                  {"gz", gz},
                  {"gred", gred},
                  {"ggreen", ggreen},
                  {"gblue", gblue},
                  {"tex", tex},
                  {"texmv", texmv}});
}

void writeGlobals(TraceOutput& out, long long frame) {
    TraceLine line = out.line(frame, "globals");
    lookAtFields(line, camx, camy, camz, atx, aty, atz, upx, upy, upz)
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
    writeStars(out, frame);
    writeColumn(out, frame, "ftc_texture", ftc_texture, kTextureCount);
    // The list can be absent, so the pointer is tested before its entries are read; the count is
    // that of the entries played, not the vector's size.
    if (fileList) writeColumn(out, frame, "fileList", fileList->data(), static_cast<long long>(playedSoundListEntries(*fileList)));
    // Asked first, so no line is started and no field gathered when this table is not wanted.
    if (out.wants("globals")) writeGlobals(out, frame);
}

// Each name repeats the string its writer passes above, so a table is renamed in both places.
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

// The counts come from the arrays themselves, so a new table or option needs no change here.
const ModuleTrace kWarpTrace = {
    kTables, sizeof(kTables) / sizeof(kTables[0]), kOptions, sizeof(kOptions) / sizeof(kOptions[0]), write,
};

}  // namespace warp
