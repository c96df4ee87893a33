// SPDX-License-Identifier: MIT
// The frame pictures the build ships: every one there and readable, cut out
// cleanly, and moving: the pictures of a run differ, and a loop comes back
// round to where it started.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aquarium_runs.h"
#include "imagefiles/picture_file.h"

namespace {

using lumora_art::aquarium::aquariumResourceName;
using lumora_art::aquarium::Play;
using ArtRun = lumora_art::aquarium::Run;

constexpr int kThumb = 32;

// What the tests keep of a picture: a hash of all its pixels and a small
// thumbnail (alpha-weighted colour) to measure how far two poses are apart.
struct Picture {
    int width = 0, height = 0;
    size_t hash = 0;
    std::vector<double> thumb;
};

std::string resourcePath(int frame) {
    return std::string(LUMORA_TEST_MODULE_ROOT) + "/aquarium/Resources/" + aquariumResourceName(frame) + ".cmp";
}

double distance(const Picture& a, const Picture& b) {
    double d = 0;
    for (size_t i = 0; i < a.thumb.size() && i < b.thumb.size(); ++i) d += std::abs(a.thumb[i] - b.thumb[i]);
    return d;
}

struct Shipped {
    std::map<int, Picture> pictures;
    std::vector<std::string> problems;
};

// Decodes every picture once, checking each as it goes: decoding all of them
// is the slow part, so the checks below share one pass.
Shipped decodeAll() {
    Shipped shipped;
    for (int f = 0; f < 1500; ++f) {
        if (aquariumResourceName(f).empty()) continue;
        const std::string name = aquariumResourceName(f);
        imagefiles::PictureInfo info;
        std::vector<uint8_t> rgba;
        if (!imagefiles::readPictureUpright(resourcePath(f), &info, &rgba)) {
            shipped.problems.push_back(name + ": missing or unreadable");
            continue;
        }
        if (info.channels != 4) shipped.problems.push_back(name + ": no alpha channel");
        const int w = info.width, h = info.height;
        auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
        bool border = true;
        for (int i = 0; i < w; ++i) border &= alpha(i, 0) == 0 && alpha(i, h - 1) == 0;
        for (int i = 0; i < h; ++i) border &= alpha(0, i) == 0 && alpha(w - 1, i) == 0;
        if (!border) shipped.problems.push_back(name + ": the outline touches the border");
        int opaque = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] >= 250;
        // A body, not a haze: at least a two-hundredth of the sprite fully opaque.
        if (opaque < w * h / 200) shipped.problems.push_back(name + ": no opaque body");

        Picture p;
        p.width = w;
        p.height = h;
        p.hash = std::hash<std::string>{}(std::string(rgba.begin(), rgba.end()));
        p.thumb.assign(kThumb * kThumb * 3, 0.0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                const size_t t = (static_cast<size_t>(y * kThumb / h) * kThumb + x * kThumb / w) * 3;
                for (int c = 0; c < 3; ++c) p.thumb[t + c] += px[c] * px[3] / 255.0;
            }
        shipped.pictures[f] = std::move(p);
    }
    return shipped;
}

TEST(ShippedAquariumPictures, EveryOneIsThereCutOutAndMoving) {
    const Shipped shipped = decodeAll();
    const auto& pictures = shipped.pictures;
    {
        SCOPED_TRACE("every name there, readable, with a transparent outline and an opaque body");
        EXPECT_EQ(pictures.size(), 1228u);
        for (const std::string& problem : shipped.problems) ADD_FAILURE() << problem;
    }
    for (const ArtRun& run : lumora_art::aquarium::aquariumRuns()) {
        SCOPED_TRACE(run.name);
        const std::vector<int> frames = lumora_art::aquarium::runFrames(run);
        if (!std::all_of(frames.begin(), frames.end(), [&](int f) { return pictures.count(f) > 0; })) continue;
        // A creature keeps one sprite size, so it never jumps in size between pictures.
        const int size = lumora_art::aquarium::spriteSize(run.creature);
        std::map<size_t, int> seen;
        for (int f : frames) {
            EXPECT_EQ(pictures.at(f).width, size) << "frame " << f;
            EXPECT_EQ(pictures.at(f).height, size) << "frame " << f;
            const auto [it, fresh] = seen.emplace(pictures.at(f).hash, f);
            EXPECT_TRUE(fresh) << "frames " << it->second << " and " << f << " are the same picture";
        }
        // A loop's last picture shown leads back into its first.
        const int shown = run.shownInLoop ? run.shownInLoop : static_cast<int>(frames.size());
        if (run.play == Play::Loop && shown >= 4) {
            const Picture& first = pictures.at(frames[0]);
            const Picture& middle = pictures.at(frames[shown / 2]);
            const Picture& last = pictures.at(frames[shown - 1]);
            EXPECT_LT(distance(last, first), distance(last, middle)) << "the loop does not close";
        }
    }
}

}  // namespace
