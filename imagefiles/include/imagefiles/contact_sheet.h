#pragma once
// A contact sheet: every picture of a folder as a thumbnail with its name, on
// a checkerboard so that transparent parts show, for reviewing artwork.

#include <string>
#include <vector>

namespace imagefiles {

struct SheetEntry {
    std::string label;    // the file name
    std::string details;  // "512 x 512, 4 channels, run-length"
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first
};

// Lays the entries out in a grid and writes the sheet as a PNG.
bool writeContactSheet(const std::vector<SheetEntry>& entries, const std::string& outPath, std::string* error);

// Frees the font caches that drawing the labels filled. For a program that is
// done with text; nothing may draw text afterwards.
void releaseFontCaches();

}  // namespace imagefiles
