// SPDX-License-Identifier: MIT
// The engine's state as trace lines: the star ring, the lit window slots with
// their depths and grey levels, the warning lights, then every scalar of the
// engine and the settings in one "globals" line. The window candidates
// (cashPoint, up to 307 200 of them) are summed up by pointCount alone.
#include "starrynight_trace.h"

#include <lumora/trace.h>

#include "night_city.h"
#include "starry_settings.h"

namespace starrynight {

namespace {

// Writes the night city's state after a frame as named trace tables, without changing it. kTrace
// hands the table list and write to the tracer; write then goes through the tables in the order
// listed here and leaves the scalars to writeGlobals. The names here are repeated as literals in
// the calls to wants, line and writeColumn, so a renamed table has to change in both places.
const TraceTableInfo kTables[] = {
    {"starLight", "star positions x, y, slots below maxStarCount"},
    {"starColor", "star colours r, g, b, slots below maxStarCount"},
    {"drawNo", "the window (index into the window list) of each slot below maxDrawCount"},
    {"zLevelPoint", "depth of each window slot below maxDrawCount, i the level, j the slot"},
    {"color", "grey level of each depth level"},
    {"redLight", "warning-light positions x, y, the first redPointCount"},
    {"globals", "counts, blink phase, camera, shooting star and settings"},
};

// Puts all scalars on one line. scene and gScene are both written because they can differ: gScene
// is the setting, scene the engine's own number, which follows on a later frame.
void writeGlobals(TraceOutput& out, long long frame) {
    TraceLine line = out.line(frame, "globals");
    line.field("pointCount", pointCount)
        .field("redPointCount", redPointCount)
        .field("starCount", starCount)
        .field("maxStarCount", maxStarCount)
        .field("drawCount", drawCount)
        .field("maxDrawCount", maxDrawCount)
        .field("redMode", redMode)
        .field("redCount", redCount)
        .field("starryX", starryX)
        .field("starryY", starryY)
        .field("starryZ", starryZ)
        .field("oldStarryX", oldStarryX)
        .field("oldStarryY", oldStarryY)
        .field("oldStarryZ", oldStarryZ)
        .field("starryMoveX", starryMoveX)
        .field("starryMoveY", starryMoveY)
        .field("starryMoveZ", starryMoveZ)
        .field("starryCount", starryCount);
    // The chain breaks here because lookAtFields takes the line as an argument; it returns it, so
    // the remaining fields go on the same line.
    lookAtFields(line, camx, camy, camz, atx, aty, atz, upx, upy, upz)
        .field("rot", rot)
        .field("mv", mv)
        .field("type", type)
        .field("zVolume", zVolume)
        .field("scene", scene)
        .field("gSpeed", gSpeed)
        .field("gScene", gScene)
        .field("gOption", gOption);
}

// The wants tests stand outside the loops, so a table nobody asked for costs no iteration.
void write(TraceOutput& out, long long frame) {
    if (out.wants("starLight"))
        for (int i = 0; i < maxStarCount; ++i)
            out.line(frame, "starLight").field("i", i).field("x", starLight[i].x).field("y", starLight[i].y);
    if (out.wants("starColor"))
        for (int i = 0; i < maxStarCount; ++i)
            out.line(frame, "starColor")
                .field("i", i)
                .field("r", starColor[i].r)
                .field("g", starColor[i].g)
                .field("b", starColor[i].b);
    writeColumn(out, frame, "drawNo", drawNo, maxDrawCount);
    // One line for each pair of level and slot, so this table grows to kDepthLevels * maxDrawCount
    // lines a frame.
    if (out.wants("zLevelPoint"))
        for (int l = 0; l < kDepthLevels; ++l)
            for (int j = 0; j < maxDrawCount; ++j)
                out.line(frame, "zLevelPoint").field("i", l).field("j", j).field("zLevelPoint", zLevelPoint[l][j]);
    writeColumn(out, frame, "color", color, kDepthLevels);
    // Stops at redPointCount, since later entries may be left from an earlier scene.
    if (out.wants("redLight"))
        for (int i = 0; i < redPointCount; ++i)
            out.line(frame, "redLight").field("i", i).field("x", redLight[i].x).field("y", redLight[i].y);
    if (out.wants("globals")) writeGlobals(out, frame);
}

}  // namespace

// The sizeof division counts the tables, so a new entry in kTables needs no change here.
const ModuleTrace kTrace = {kTables, sizeof kTables / sizeof kTables[0], nullptr, 0, write};

}  // namespace starrynight
