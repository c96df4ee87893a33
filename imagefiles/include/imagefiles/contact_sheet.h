// SPDX-License-Identifier: MIT
#pragma once
// A contact sheet: every picture of a folder as a thumbnail with its name, on
// a checkerboard so that transparent parts show, for reviewing artwork.

#include <string>
#include <vector>

struct _cairo;
struct _cairo_surface;

namespace imagefiles {

struct SheetEntry {
    std::string label;    // the file name
    std::string details;  // "512 x 512, 4 channels, run-length"
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first
};

// A sheet drawn one picture at a time, so that only the picture being added
// needs to be held decoded.
class ContactSheet {
public:
    // A sheet laid out for up to count pictures.
    explicit ContactSheet(int count);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Makes the sheet's surface; false with the reason (too many pictures).
    bool begin(std::string* error);
    // Draws the next cell from entry; the entry may be dropped afterwards.
    bool add(const SheetEntry& entry);
    // Writes the sheet as a PNG, atomically ("-" is standard output).
    bool write(const std::string& outPath, std::string* error);

private:
    int count_;
    int added_ = 0;
    ::_cairo_surface* surface_ = nullptr;
    ::_cairo* cr_ = nullptr;
};

// Lays the entries out in a grid and writes the sheet as a PNG.
bool writeContactSheet(const std::vector<SheetEntry>& entries, const std::string& outPath, std::string* error);

// Frees the font caches that drawing the labels filled. For a program that is
// done with text; nothing may draw text afterwards.
void releaseFontCaches();

}  // namespace imagefiles
