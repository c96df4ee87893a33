// SPDX-License-Identifier: MIT
#include "hanabi_trace.h"

#include <algorithm>

#include <lumora/trace.h>

#include "hanabi_engine.h"
#include "hanabi_settings.h"
#include "harbour_scene.h"

namespace fireworks {

namespace {

// Writes the engine's and scene's global state out as named trace tables, reading it without
// changing it. kTrace hands over the table list and write(), which sends shells, stars and globals
// in that order. The names listed here are the ones the writers pass to line() and writeColumns(),
// so a renamed table must change in both places.
const TraceTableInfo kTables[] = {
    {"Hanabi", "the shells: \"i\" the shell 0-9, \"j\" its entries in use (0 the head)"},
    {"stars", "the 100 sky stars of the harbour view, \"i\" 0-99"},
    {"globals", "camera angle, camera, water phase, star and sound flags, settings"},
};

void writeShells(TraceOutput& out, long long frame) {
    // Walks the whole table, including shells that gHanabi keeps out of play.
    for (int i = 0; i < kShells; ++i) {
        // sparkCount is 0 until a shell's first set-up, and the clamp still prints its head then.
        // A grid burst has 1 + 18 * 11 = 199 entries, so j runs from 0 to 198; sparks left beyond
        // that by an earlier, larger burst are omitted.
        const int entries = std::clamp(Hanabi[i][0].sparkCount, 1, kSparksPerShell);
        for (int j = 0; j < entries; ++j) {
            const HanabiSpark& s = Hanabi[i][j];
            out.line(frame, "Hanabi")
                .field("i", i)
                .field("j", j)
                .field("state", s.state)
                .field("kind", s.kind)
                .field("x", s.x)
                .field("y", s.y)
                .field("z", s.z)
                .field("prevX", s.prevX)
                .field("prevY", s.prevY)
                .field("prevZ", s.prevZ)
                .field("azimuth", s.azimuth)
                .field("elevation", s.elevation)
                .field("speed", s.speed)
                .field("red", s.red)
                .field("green", s.green)
                .field("blue", s.blue)
                .field("life", s.life)
                .field("counter", s.counter)
                .field("sparkCount", s.sparkCount)
                .field("burstSound", s.burstSound);
        }
    }
}

void writeStars(TraceOutput& out, long long frame) {
    // Six parallel arrays: the same index in each belongs to the same star.
    writeColumns(out, frame, "stars", kStars,
                 {{"starX", starX},
                  {"starY", starY},
                  {"starZ", starZ},
                  {"starColorR", starColorR},
                  {"starColorG", starColorG},
                  {"starColorB", starColorB}});
}

void writeGlobals(TraceOutput& out, long long frame) {
    out.line(frame, "globals")
        .field("rot", rot)
        .field("camx", camx)
        .field("camy", camy)
        .field("camz", camz)
        .field("camdx", camdx)
        .field("camdy", camdy)
        .field("camdz", camdz)
        .field("upvx", upvx)
        .field("upvy", upvy)
        .field("upvz", upvz)
        .field("suimenDeg", suimenDeg)
        .field("starFirst", starFirst)
        .field("starRedraw", starRedraw)
        .field("SoundInit", SoundInit)
        .field("nowPlay", nowPlay)
        .field("gSpeed", gSpeed)
        .field("gHanabi", gHanabi)
        .field("gView", gView)
        .field("gPreview", gPreview);
}

void write(TraceOutput& out, long long frame) {
    if (out.wants("Hanabi")) writeShells(out, frame);
    writeStars(out, frame);
    if (out.wants("globals")) writeGlobals(out, frame);
}

}  // namespace

// The count follows from the array's size, so a new row in kTables is included without a change
// here, but write() needs its own call for it.
const ModuleTrace kTrace = {kTables, sizeof kTables / sizeof kTables[0], nullptr, 0, write};

}  // namespace fireworks
