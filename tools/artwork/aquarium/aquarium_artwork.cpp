// SPDX-License-Identifier: MIT
#include "aquarium_artwork.h"

#include <array>

#include "aquarium_runs.h"
#include "creature_art.h"
#include "fish_looks.h"

namespace lumora_art {

namespace aquarium {

namespace {

constexpr std::array kCreatures = {Creature::A, Creature::B, Creature::C, Creature::D, Creature::E,
                                   Creature::F, Creature::G, Creature::H, Creature::SeaHorse,
                                   Creature::Shark, Creature::Manta, Creature::Bubble, Creature::Toaster};

constexpr int kFrameIndices = 1500;

// Names live as long as the program, so the pictures can point at them.
const std::vector<std::string>& resourceNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out(kFrameIndices);
        for (int f = 0; f < kFrameIndices; ++f) out[f] = aquariumResourceName(f);
        return out;
    }();
    return names;
}

int bubbleVariant(const Run& run) {
    const std::string name = run.name;
    if (name == "patBublle02") return 0;
    if (name == "patBublle03") return 1;
    if (name == "patBublle04") return 2;
    return 3;
}

}  // namespace

int spriteSize(Creature creature) {
    switch (creature) {
        // Shown at most half size, so half the texels give the same sharpness.
        case Creature::C: return 256;
        // Bubbles are drawn at 0.15 of a fish's size.
        case Creature::Bubble: return 128;
        default: return 512;
    }
}

const char* groupName(Creature creature) {
    switch (creature) {
        case Creature::A: return "fish_a";
        case Creature::B: return "fish_b";
        case Creature::C: return "fish_c";
        case Creature::D: return "fish_d";
        case Creature::E: return "fish_e";
        case Creature::F: return "fish_f";
        case Creature::G: return "fish_g";
        case Creature::H: return "fish_h";
        case Creature::SeaHorse: return "sea_horse";
        case Creature::Shark: return "shark";
        case Creature::Manta: return "manta";
        case Creature::Bubble: return "bubble";
        case Creature::Toaster: return "toaster";
    }
    return "";
}

void drawAquariumFrame(cairo_t* cr, int width, int, int frameIndex) {
    const RunPosition at = runOf(frameIndex);
    if (!at.run) return;
    const Pose pose = poseAt(*at.run, at.position);
    switch (at.run->creature) {
        // How much of its sprite each creature fills sets the sizes they
        // have against each other in the tank: a sprite is a third of the
        // tank's width, so a small fish fills half of it and the shark most.
        case Creature::A: drawFish(cr, width, lookA(), pose, 0.5); break;
        case Creature::B: drawFish(cr, width, lookB(), pose, 0.62); break;
        case Creature::C: drawFish(cr, width, lookC(), pose, 0.8); break;
        case Creature::D: drawFish(cr, width, lookD(), pose, 0.48); break;
        case Creature::E: drawFish(cr, width, lookE(), pose, 0.6); break;
        case Creature::F: drawFish(cr, width, lookF(), pose, 0.56); break;
        case Creature::G: drawFish(cr, width, lookG(), pose, 0.6); break;
        case Creature::H: drawFish(cr, width, lookH(), pose, 0.66); break;
        case Creature::Shark: drawFish(cr, width, lookShark(), pose, 0.9); break;
        case Creature::SeaHorse: drawSeaHorse(cr, width, pose); break;
        case Creature::Manta: drawManta(cr, width, pose); break;
        case Creature::Bubble: drawBubbles(cr, width, pose, bubbleVariant(*at.run)); break;
        case Creature::Toaster: drawToaster(cr, width, pose); break;
    }
}

}  // namespace aquarium

std::vector<std::string> aquariumArtworkGroups() {
    std::vector<std::string> groups;
    for (aquarium::Creature c : aquarium::kCreatures) groups.emplace_back(aquarium::groupName(c));
    return groups;
}

std::vector<ArtworkPicture> aquariumArtwork(const std::string& group) {
    std::vector<ArtworkPicture> pictures;
    const auto& names = aquarium::resourceNames();
    for (int f = 0; f < aquarium::kFrameIndices; ++f) {
        const aquarium::RunPosition at = aquarium::runOf(f);
        if (!at.run || group != aquarium::groupName(at.run->creature)) continue;
        const int size = aquarium::spriteSize(at.run->creature);
        // Drawn with alpha blending in the tank, so colour is stored as it is.
        pictures.push_back({"aquarium", names[f].c_str(), size, size, AlphaStorage::Straight, f,
                            aquarium::drawAquariumFrame});
    }
    return pictures;
}

}  // namespace lumora_art
