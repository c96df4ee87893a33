// SPDX-License-Identifier: MIT
// lumora image: look into, unpack, pack and review the modules' pictures.
//   info FILE                  width, height, channels and storage of a container or SGI file
//                              (size and bit depth for a container holding a PNG)
//   unpack IN OUT.png          the picture upright as an RGBA PNG (a container holding a
//                              one-bit PNG gives that PNG as it is)
//   pack IN.png OUT.cmp [--plain]  a container holding an SGI image (run-length unless --plain)
//   sheet DIR OUT.png          a contact sheet of every picture in DIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_registry.h"
#include "imagefiles/contact_sheet.h"
#include "exit_status.h"
#include "imagefiles/picture_file.h"
#include "imagefiles/png_io.h"
#include "saverkit/image.h"
#include "saverkit/image_writer.h"

namespace {

using imagefiles::PictureFileKind;
using imagefiles::PictureInfo;

const char* const kUsage =
    "image info FILE | unpack IN OUT.png | pack IN.png OUT.cmp [--plain] | sheet DIR OUT.png";

int usageError(const char* why) {
    std::fprintf(stderr, "lumora image: %s\nusage: lumora %s\n", why, kUsage);
    return kExitUsage;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "lumora image: %s\n", message.c_str());
    return kExitFailure;
}

std::string describe(const PictureInfo& info) {
    char text[160];
    std::snprintf(text, sizeof text, "%d x %d, %d channel%s, %s", info.width, info.height, info.channels,
                  info.channels == 1 ? "" : "s", info.runLength ? "run-length" : "plain");
    return text;
}

int infoCommand(const std::string& path) {
    // A PNG in a container: its size and bit depth from the PNG's header.
    if (const auto png = imagefiles::containedPng(path); png && png->size() >= 26) {
        auto word = [&](size_t at) {
            return uint32_t{(*png)[at]} << 24 | uint32_t{(*png)[at + 1]} << 16 | uint32_t{(*png)[at + 2]} << 8 |
                   uint32_t{(*png)[at + 3]};
        };
        std::printf("%s: container, PNG, %u x %u, %d bit%s per sample\n", path.c_str(), word(16), word(20),
                    (*png)[24], (*png)[24] == 1 ? "" : "s");
        return kExitOk;
    }
    PictureInfo info;
    if (!imagefiles::describePicture(path, &info)) return kExitFailure;
    std::printf("%s: %s, %s, %d byte%s per sample\n", path.c_str(),
                info.kind == PictureFileKind::Container ? "container" : "SGI file", describe(info).c_str(),
                info.bytesPerSample, info.bytesPerSample == 1 ? "" : "s");
    return kExitOk;
}

int unpackCommand(const std::string& in, const std::string& out) {
    std::string error;
    if (const auto png = imagefiles::containedPng(in))
        return saverkit::writeFileAtomically(out, *png, &error) ? kExitOk : fail(error);
    PictureInfo info;
    std::vector<uint8_t> rgba;
    if (!imagefiles::readPictureUpright(in, &info, &rgba)) return kExitFailure;
    if (!imagefiles::writeRgbaPng(out, info.width, info.height, rgba, &error)) return fail(error);
    return kExitOk;
}

int packCommand(const std::string& in, const std::string& out, bool plain) {
    imagefiles::PngPicture png;
    std::string error;
    if (!imagefiles::readPng(in, &png, &error, static_cast<int>(saverkit::kMaxImageSide))) return fail(error);

    // PNG rows run top first; SGI row 0 is the bottom of the picture.
    saverkit::SgiPicture sgi{png.width, png.height, png.channels, {}};
    const size_t rowBytes = static_cast<size_t>(png.width) * png.channels;
    sgi.samples.resize(png.samples.size());
    for (int y = 0; y < png.height; ++y)
        std::memcpy(sgi.samples.data() + rowBytes * y, png.samples.data() + rowBytes * (png.height - 1 - y), rowBytes);
    const std::vector<uint8_t> image =
        saverkit::encodeSgi(sgi, plain ? saverkit::SgiStorage::Plain : saverkit::SgiStorage::RunLength);
    const std::vector<uint8_t> container = saverkit::packContainer(image);
    if (image.empty() || container.empty()) return fail(in + ": cannot be stored as an SGI image");
    if (!saverkit::writeFileAtomically(out, container, &error)) return fail(error);
    return kExitOk;
}

// A file is taken for a picture when it is a container (".cmp") or starts
// like an SGI file; anything else in the folder (sheets, sounds) is passed over.
bool looksLikePicture(const std::filesystem::path& path) {
    return path.extension() == ".cmp" || imagefiles::pictureFileKind(path.string()) == PictureFileKind::PlainSgi;
}

// The regular files of dir, sorted. Every filesystem call takes an error code:
// an entry that cannot be looked at (a symbolic-link loop, a file removed
// meanwhile) is reported on its own line and skipped.
bool listPictures(const std::string& dir, std::vector<std::filesystem::path>* files) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        std::fprintf(stderr, "lumora image: %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code entryError;
        const bool regular = it->is_regular_file(entryError);
        if (entryError) {
            std::fprintf(stderr, "lumora image: %s: %s; skipped\n", it->path().c_str(),
                         entryError.message().c_str());
            continue;
        }
        if (regular && looksLikePicture(it->path())) files->push_back(it->path());
    }
    if (ec) {
        std::fprintf(stderr, "lumora image: %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    std::sort(files->begin(), files->end());
    return true;
}

int sheetCommand(const std::string& dir, const std::string& out) {
    std::vector<std::filesystem::path> files;
    if (!listPictures(dir, &files)) return kExitFailure;
    if (files.empty()) return fail(dir + ": no readable pictures");

    // One picture is decoded at a time and drawn into its cell at once.
    imagefiles::ContactSheet sheet(static_cast<int>(files.size()));
    std::string error;
    if (!sheet.begin(&error)) return fail(out + ": " + error);
    int added = 0;
    for (const auto& file : files) {
        PictureInfo info;
        std::vector<uint8_t> rgba;
        if (!imagefiles::readPictureUpright(file.string(), &info, &rgba)) continue;  // the reader said why
        const imagefiles::SheetEntry entry{file.filename().string(), describe(info), info.width, info.height,
                                           std::move(rgba)};
        if (sheet.add(entry)) ++added;
    }
    if (added == 0) return fail(dir + ": no readable pictures");
    const bool written = sheet.write(out, &error);
    imagefiles::releaseFontCaches();
    return written ? kExitOk : fail(error);
}

int imageCommand(int argc, char** argv) {
    if (argc < 2) return usageError("which image command?");
    const std::string sub = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (sub == "info") {
        if (args.size() != 1) return usageError("info takes one file");
        return infoCommand(args[0]);
    }
    if (sub == "unpack") {
        if (args.size() != 2) return usageError("unpack takes an input and an output file");
        return unpackCommand(args[0], args[1]);
    }
    if (sub == "pack") {
        const bool plain = std::erase(args, "--plain") > 0;
        if (args.size() != 2) return usageError("pack takes an input PNG, an output file and optionally --plain");
        return packCommand(args[0], args[1], plain);
    }
    if (sub == "sheet") {
        if (args.size() != 2) return usageError("sheet takes a folder and an output file");
        return sheetCommand(args[0], args[1]);
    }
    return usageError(("unknown image command \"" + sub + "\"").c_str());
}

}  // namespace

LUMORA_HOST_COMMAND("image", kUsage, imageCommand);
