// SPDX-License-Identifier: MIT
#include "frame_registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lumora/module_support.h"

namespace aquarium {

// Maps frame indices to resource names through a table of runs, and resolves those names to file
// paths held in this array. RegisterGraphicsFilename walks the table, asks the module's bundle for
// each name and stores what it finds through REGISTNAME. The array owns its strings, which come
// from malloc, so entries must be replaced or released through the functions here.
char* filename[kFrameIndices];

namespace {

// A run of consecutive frame indices shown by consecutively numbered resources.
struct FrameRun {
    const char* prefix;
    // Minimum width of the number, padded with zeros on the left.
    int digits;
    int firstIndex;
    // Inclusive, so a run covers lastIndex - firstIndex + 1 frames.
    int lastIndex;
    int firstNumber;
};

// Runs are in ascending order and must not overlap, because a lookup takes the first match.
// Indices between runs, such as 340 to 372, have no resource. Resource numbers may jump where
// indices do not: index 9 shows number 10, while index 10 shows number 15. Every lastIndex must
// stay below kFrameIndices, as it is used to index filename.
constexpr FrameRun kFrameRuns[] = {
    {"Fish_A_X PICT", 4, 0, 9, 1},
    {"Fish_A_X PICT", 4, 10, 19, 15},
    {"Fish_A_X PICT", 4, 20, 29, 29},
    {"Fish_A_X PICT", 4, 30, 51, 41},
    {"Fish_A_X PICT", 4, 52, 73, 66},
    {"Fish_A_X PICT", 4, 74, 82, 90},
    {"Fish_A_X PICT", 4, 83, 93, 101},
    {"Fish_A_X PICT", 4, 94, 115, 114},
    {"Fish_A_X PICT", 4, 116, 125, 139},
    {"Fish_A_X PICT", 4, 126, 135, 155},

    {"Fish_B_X PICT", 4, 136, 145, 1},
    {"Fish_B_X PICT", 4, 146, 166, 14},
    {"Fish_B_X PICT", 4, 167, 176, 39},
    {"Fish_B_X PICT", 4, 177, 197, 52},

    {"Fish_C_X PICT", 4, 198, 210, 1},
    {"Fish_C_X PICT", 4, 211, 224, 16},
    {"Fish_C_X PICT", 4, 225, 237, 33},
    {"Fish_C_X PICT", 4, 238, 244, 48},
    {"Fish_C_X PICT", 4, 245, 250, 56},
    {"Fish_C_X PICT", 4, 251, 276, 64},
    {"Fish_C_X PICT", 4, 277, 285, 92},
    {"Fish_C_X PICT", 4, 286, 315, 104},
    {"Fish_C_X PICT", 4, 316, 328, 136},

    {"Fish_D_X PICT", 4, 329, 339, 1},
    {"Fish_D_X PICT", 4, 373, 384, 62},
    {"Fish_D_X PICT", 4, 385, 393, 77},
    {"Fish_D_X PICT", 4, 421, 443, 125},
    {"Fish_D_X PICT", 4, 444, 453, 150},

    {"Fish_E_X PICT", 4, 469, 478, 1},
    {"Fish_E_X PICT", 4, 479, 488, 14},
    {"Fish_E_X PICT", 4, 489, 498, 26},
    {"Fish_E_X PICT", 4, 499, 508, 38},
    {"Fish_E_X PICT", 4, 509, 524, 50},
    {"Fish_E_X PICT", 4, 525, 535, 68},
    {"Fish_E_X PICT", 4, 536, 541, 82},
    {"Fish_E_X PICT", 4, 542, 577, 95},
    {"Fish_E_X PICT", 4, 588, 598, 150},

    {"Fish_F_X PICT", 4, 599, 608, 1},
    {"Fish_F_X PICT", 4, 609, 618, 13},
    {"Fish_F_X PICT", 4, 619, 628, 25},
    {"Fish_F_X PICT", 4, 629, 652, 38},
    {"Fish_F_X PICT", 4, 653, 672, 66},
    {"Fish_F_X PICT", 4, 673, 682, 94},
    {"Fish_F_X PICT", 4, 683, 703, 107},
    {"Fish_F_X PICT", 4, 704, 713, 131},
    {"Fish_F_X PICT", 4, 714, 725, 144},
    {"Fish_F_X PICT", 4, 726, 745, 159},
    {"Fish_F_X PICT", 4, 756, 765, 198},

    {"Fish_G_X PICT", 4, 766, 775, 1},
    {"Fish_G_X PICT", 4, 776, 785, 13},
    {"Fish_G_X PICT", 4, 786, 796, 25},
    {"Fish_G_X PICT", 4, 797, 808, 40},
    {"Fish_G_X PICT", 4, 822, 836, 71},
    {"Fish_G_X PICT", 4, 847, 856, 103},

    {"Fish_H_X PICT", 4, 857, 867, 1},
    {"Fish_H_X PICT", 4, 868, 888, 15},
    {"Fish_H_X PICT", 4, 910, 921, 61},
    {"Fish_H_X PICT", 4, 922, 933, 75},
    {"Fish_H_X PICT", 4, 934, 965, 89},
    {"Fish_H_X PICT", 4, 977, 987, 140},

    {"tatunootosigo_X PICT", 4, 988, 1008, 1},
    {"tatunootosigo_X PICT", 4, 1009, 1029, 24},
    {"tatunootosigo_X PICT", 4, 1030, 1051, 50},
    {"tatunootosigo_X PICT", 4, 1052, 1071, 75},
    {"tatunootosigo_X PICT", 4, 1072, 1092, 98},
    {"tatunootosigo_X PICT", 4, 1093, 1113, 122},

    {"Toaster_X PICT", 4, 1114, 1125, 1},

    {"Bublle_", 6, 1126, 1138, 10001},
    {"Bublle_", 6, 1139, 1178, 20014},
    {"Bublle_", 6, 1179, 1220, 30054},
    {"Bublle_", 6, 1221, 1229, 40096},
    {"Bublle_", 6, 1300, 1327, 40105},

    {"manta_01_", 2, 1328, 1337, 1},
    {"manta_02_", 2, 1338, 1357, 1},
    {"manta_03_", 2, 1368, 1387, 1},
    {"manta_05_", 2, 1398, 1407, 1},

    {"shark_01_", 2, 1408, 1417, 1},
    {"shark_02_", 2, 1418, 1437, 1},
    {"shark_03_", 2, 1448, 1457, 1},
    {"shark_04_", 2, 1458, 1477, 1},
};

}  // namespace

std::optional<std::string> frameResourceName(int index) {
    for (const FrameRun& run : kFrameRuns) {
        if (index < run.firstIndex || index > run.lastIndex) continue;
        char number[16];
        // The offset into the run is added to its first number. Index 12 lies in the run 10 to 19
        // that starts at 15, giving 15 + 12 - 10 = 17 and "Fish_A_X PICT0017"; index 1126 gives
        // "Bublle_010001".
        std::snprintf(number, sizeof number, "%0*d", run.digits, run.firstNumber + index - run.firstIndex);
        return std::string(run.prefix) + number;
    }
    return std::nullopt;
}

// The index is not checked, so callers must pass 0 to kFrameIndices - 1, and name must not be
// null. The copy is made before the old string is freed: a failed allocation keeps the earlier
// path, and name may even point at the entry being replaced.
void REGISTNAME(const char* name, int index) {
    const std::size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy == nullptr) return;
    std::memcpy(copy, name, size);
    std::free(filename[index]);
    filename[index] = copy;
}

void FreeGraphicsFilename() {
    for (char*& entry : filename) {
        std::free(entry);
        // Resetting to null lets this run again, or REGISTNAME free the entry later, without a
        // double free.
        entry = nullptr;
    }
}

void RegisterGraphicsFilename() {
    // Clearing first leaves null, not a stale path, for a resource that is no longer found.
    FreeGraphicsFilename();
    const Bundle bundle = bundleForClass();
    for (const FrameRun& run : kFrameRuns) {
        for (int index = run.firstIndex; index <= run.lastIndex; ++index) {
            // The dereference relies on index coming from a run of the same table, so a name
            // exists.
            const std::optional<std::string> path = bundle.pathForResource(*frameResourceName(index), "cmp");
            if (path) REGISTNAME(path->c_str(), index);
        }
    }
}

}  // namespace aquarium
