// SPDX-License-Identifier: MIT
#include "message_trace.h"

#include <lumora/trace.h>

#include "message_engine.h"
#include "message_settings.h"
#include "motions.h"
#include "word_textures.h"

namespace message {

namespace {

// Prints the engine's state for one frame as named tables. write goes through the motions'
// character records, the texture names and the scalars in a fixed order, and kTrace hands it out
// together with this list of table names and descriptions. Everything is read straight from the
// engine's globals and nothing is changed. The names here and those passed in write are separate
// literals, so a renamed or added table has to be changed in both places.
const TraceTableInfo kTables[] = {
    {"type1.pt", "stream: the characters' positions (entries below n)"},
    {"type1.content", "stream: the 50 places of the trail, place 0 farthest"},
    {"type2.pt", "snake: the characters, the head first"},
    {"type3.pt", "cloud: the characters"},
    {"type4.pt", "spiral: the characters, the head first"},
    {"type5.pt", "tiles: the characters"},
    {"wordTexture", "the texture name of each character's picture"},
    {"globals", "settings, n, firstRun, random play and each motion's own state"},
};

// Writes the whole record whichever motion owns it, so some fields mean nothing in some tables:
// the stream sets charIndex in its trail, for example, while the tiles use the spin fields.
void writeCharacter(TraceLine& line, const MesChar& c) {
    line.field("x", c.x).field("y", c.y).field("z", c.z);
    line.field("angleX", c.angleX).field("angleY", c.angleY).field("angleZ", c.angleZ);
    line.field("spinX", c.spinX).field("spinY", c.spinY).field("spinZ", c.spinZ);
    line.field("velX", c.velX).field("velY", c.velY).field("velZ", c.velZ);
    line.field("red", c.red).field("green", c.green).field("blue", c.blue);
    line.field("charIndex", static_cast<int>(c.charIndex)).field("variant", static_cast<int>(c.variant));
}

// Writes one line per record, with its index first. An unwanted table is turned away before any
// record is read. The caller must keep count within the array.
void writeTable(TraceOutput& out, long long frame, const char* table, const MesChar* records, int count) {
    if (!out.wants(table)) return;
    for (int i = 0; i < count; ++i) {
        TraceLine line = out.line(frame, table);
        line.field("i", i);
        writeCharacter(line, records[i]);
    }
}

void writeGlobals(TraceOutput& out, long long frame) {
    if (!out.wants("globals")) return;
    TraceLine line = out.line(frame, "globals");
    line.field("gType", gType).field("gFont", gFont).field("gMessage", gMessage).field("gSpeed", gSpeed);
    line.field("n", n).field("firstRun", firstRun);
    line.field("atFirst", atFirst).field("randomPlay", randomPlay).field("randomBeforePlay", randomBeforePlay);
    line.field("randomStartTime", randomStartTime).field("randomNowTime", randomNowTime);
    // The motion's name is part of the field name because several motions use the same variable
    // names, such as mode and count.
    line.field("type1.zz", type1::zz).field("type1.index1", type1::index1).field("type1.type", type1::type);
    line.field("type1.rr", type1::rr).field("type1.gg", type1::gg).field("type1.bb", type1::bb);
    line.field("type2.turning", type2::turning).field("type2.turnStep", type2::turnStep);
    line.field("type3.mode", type3::mode).field("type3.count", type3::count);
    line.field("type3.calcTime", static_cast<long long>(type3::calcTime));
    line.field("type4.mode", type4::mode).field("type4.reset", type4::reset);
    line.field("type5.count", type5::count).field("type5.xx", type5::xx).field("type5.yy", type5::yy);
    line.field("type5.sizeX", type5::sizeX).field("type5.sizeY", type5::sizeY);
}

void write(TraceOutput& out, long long frame) {
    // The motions share one n, so each table is cut to the current character count, even for a
    // motion that is not running. The trail has a fixed number of places instead.
    writeTable(out, frame, "type1.pt", type1::pt, n);
    writeTable(out, frame, "type1.content", type1::content, type1::kPlaces);
    writeTable(out, frame, "type2.pt", type2::pt, n);
    writeTable(out, frame, "type3.pt", type3::pt, n);
    writeTable(out, frame, "type4.pt", type4::pt, n);
    writeTable(out, frame, "type5.pt", type5::pt, n);
    writeColumn(out, frame, "wordTexture", wordTexture, wordTextureCount);
    writeGlobals(out, frame);
}

}  // namespace

// The count comes from the array itself, so a new row in kTables is included without further
// change.
const ModuleTrace kTrace = {kTables, sizeof(kTables) / sizeof(kTables[0]), nullptr, 0, write};

}  // namespace message
