// SPDX-License-Identifier: MIT
#include "imagefiles/contact_sheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "lumora/atomic_file.h"
#include "saverkit/image.h"

namespace imagefiles {

namespace {

// Draws decoded RGBA pictures into a grid of labelled cells on one cairo surface and writes that
// as a PNG. The calls go begin, then add for each picture, then write; begin creates the surface
// and context that the other two work on. Cell positions are not stored: layoutFor derives them
// from the picture count, so begin and add agree as long as the count stays the same. Each picture
// is copied to a temporary cairo surface, scaled into its box over a checkerboard, and let go
// before the next.
constexpr int kMargin = 16;
// Room for two lines of text, whose baselines drawEntry sets 18 and 34 pixels below the box.
constexpr int kLabelHeight = 40;
constexpr int kColumns = 4;
// Cairo's image surfaces are at most this many pixels on a side.
constexpr int kMaxSheetSide = 32767;

// Where the cells go. A few pictures sit four to a row in 256-pixel boxes; a
// folder of hundreds (the aquarium's frames) gets smaller boxes in a roughly
// square grid, so the sheet stays within what an image surface can hold.
struct SheetLayout {
    int thumb;  // the box a thumbnail is fitted into
    int columns, rows;
    int cellW, cellH;
    int width, height;
};

// Ten pictures give 4 columns and 3 rows of 272 by 312 cells, a sheet of 1104 by 952. A hundred
// give 128-pixel boxes in 10 by 10, a sheet of 1456 by 1856.
SheetLayout layoutFor(int count) {
    SheetLayout layout{};
    layout.thumb = count <= 64 ? 256 : 128;
    const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Up to 16 pictures the four-column rule decides; from 17 on the rounded-up square root is
    // larger. The 1 keeps a count of zero from dividing by zero in the next line and yields a
    // sheet with one empty cell.
    layout.columns = std::max({1, std::min(kColumns, count), square});
    layout.rows = std::max(1, (count + layout.columns - 1) / layout.columns);
    layout.cellW = layout.thumb + kMargin;
    layout.cellH = layout.thumb + kLabelHeight + kMargin;
    layout.width = kMargin + layout.columns * layout.cellW;
    layout.height = kMargin + layout.rows * layout.cellH;
    return layout;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo keeps colour premultiplied by alpha.
Surface toSurface(const SheetEntry& entry) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height),
                    cairo_surface_destroy);
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may go on using stale contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < entry.height; ++y) {
        // Rows are found through the stride, which cairo chooses and which may exceed width * 4.
        // The source rows are packed, so entry.rgba must hold width * height * 4 bytes.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
        const unsigned char* src = entry.rgba.data() + static_cast<size_t>(entry.width) * 4 * y;
        for (int x = 0; x < entry.width; ++x, src += 4) {
            const uint32_t a = src[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25727 / 255 = 100. Alpha
            // 255 leaves a colour as it is, alpha 0 makes it 0.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(src[0]) << 16) | (pre(src[1]) << 8) | pre(src[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void drawCheckerboard(cairo_t* cr, double x, double y, double w, double h) {
    const double cell = 8;
    cairo_save(cr);
    // The clip trims the squares that stick out at the right and bottom: a width of 100 takes 13
    // squares, 104 pixels. The restore at the end lifts it again.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * cell < h; ++j) {
        for (int i = 0; i * cell < w; ++i) {
            const double shade = (i + j) % 2 ? 0.30 : 0.22;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void drawEntry(cairo_t* cr, const SheetEntry& entry, int thumb, double cellX, double cellY) {
    // The smaller ratio makes the whole picture fit: 512 x 256 in a 256 box scales by 0.5 to 256 x
    // 128 and sits 64 pixels down. Small pictures are enlarged. Width and height are divisors here
    // and must be above zero.
    const double scale = std::min(1.0 * thumb / entry.width, 1.0 * thumb / entry.height);
    const double w = entry.width * scale, h = entry.height * scale;
    const double x = cellX + (thumb - w) / 2, y = cellY + (thumb - h) / 2;
    // Drawn before the scaling is set, so the squares have the same size on the sheet whatever the
    // picture's scale.
    drawCheckerboard(cr, x, y, w, h);

    Surface picture = toSurface(entry);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    // The filter belongs to the pattern that cairo_set_source_surface just made, so it has to be
    // set after that call. Enlarged pictures keep hard pixel edges; reduced ones are smoothed.
    cairo_pattern_set_filter(cairo_get_source(cr), scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);

    // Labels stay inside their own column.
    cairo_save(cr);
    // The strip ends half a margin past the box, which leaves 8 pixels free before the next column
    // however long the file name is.
    cairo_rectangle(cr, cellX, cellY + thumb, thumb + kMargin / 2, kLabelHeight);
    cairo_clip(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_move_to(cr, cellX, cellY + thumb + 18);
    cairo_show_text(cr, entry.label.c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_move_to(cr, cellX, cellY + thumb + 34);
    cairo_show_text(cr, entry.details.c_str());
    cairo_restore(cr);
}

}  // namespace

ContactSheet::ContactSheet(int count) : count_(count) {}

// Both pointers are still null when begin was not called or refused the count.
ContactSheet::~ContactSheet() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

bool ContactSheet::begin(std::string* error) {
    const SheetLayout layout = layoutFor(count_);
    // The sheet itself is held like any picture, so the same memory limit holds.
    const uint64_t bytes = uint64_t(layout.width) * uint64_t(layout.height) * 4;
    // The product is formed in 64 bits, as a sheet near the side limit would overflow an int.
    // Height runs out before width because cells are taller than wide: with 128-pixel boxes, 178
    // rows need 16 + 178 * 184 = 32768, one too many.
    if (layout.width > kMaxSheetSide || layout.height > kMaxSheetSide || bytes > saverkit::kMaxDecodedBytes) {
        *error = std::to_string(count_) + " pictures are too many for one sheet";
        return false;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height);
    cr_ = cairo_create(surface_);
    // cairo_create hands on the error of a surface that could not be made, so this one check
    // covers both calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        *error = cairo_status_to_string(cairo_status(cr_));
        return false;
    }
    cairo_set_source_rgb(cr_, 0.12, 0.12, 0.14);
    cairo_paint(cr_);
    return true;
}

// Fills the cells from left to right, then downwards. With four columns the sixth picture (added_
// is 5) goes to column 1, row 1, at x 288 and y 328. Returns false before begin and once count_
// pictures are in.
bool ContactSheet::add(const SheetEntry& entry) {
    if (!cr_ || added_ >= count_) return false;
    const SheetLayout layout = layoutFor(count_);
    drawEntry(cr_, entry, layout.thumb, kMargin + (added_ % layout.columns) * layout.cellW,
              kMargin + (added_ / layout.columns) * layout.cellH);
    ++added_;
    return true;
}

namespace {
// Cairo calls this for each piece of the encoded PNG. A short write is turned into a cairo error,
// which ends the encoding and comes back as the status that write checks.
cairo_status_t writeToStream(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}
}  // namespace

bool ContactSheet::write(const std::string& outPath, std::string* error) {
    if (!surface_) {
        *error = outPath + ": no sheet was drawn";
        return false;
    }
    lumora::AtomicOutput output;
    std::string reason;
    if (!output.open(outPath, &reason)) {
        *error = outPath + ": " + reason;
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, writeToStream, output.stream());
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = outPath + ": " + cairo_status_to_string(status);
        return false;
    }
    // Reached only when the complete PNG went into the stream. The commit can fail on its own, so
    // its result decides too.
    if (!output.commit(&reason)) {
        *error = outPath + ": " + reason;
        return false;
    }
    return true;
}

bool writeContactSheet(const std::vector<SheetEntry>& entries, const std::string& outPath, std::string* error) {
    ContactSheet sheet(static_cast<int>(entries.size()));
    // begin does not know the output path, so it is put before the reason here; write adds it to
    // its own messages.
    if (!sheet.begin(error)) {
        *error = outPath + ": " + *error;
        return false;
    }
    // The results can be ignored: begin succeeded and the sheet was laid out for exactly this many
    // entries, so add has no ground to refuse.
    for (const SheetEntry& entry : entries) sheet.add(entry);
    return sheet.write(outPath, error);
}

void releaseFontCaches() {
    // Cairo goes first because its font caches hold fontconfig objects that FcFini would otherwise
    // find in use. Cairo also requires that no surface or context is alive by then, so any
    // ContactSheet must be destroyed before.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace imagefiles
