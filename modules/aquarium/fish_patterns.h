// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

// Animation patterns: runs of frame indices closed by a terminator, one
// entry shown per tick.
namespace aquarium {

// Builds the animation tables at compile time and hands them to the behaviours in one common form.
// Each table comes from frameRuns, which expands inclusive index runs and closes them with a
// terminator. Pattern then wraps a table as a pointer and a length, so that tables of different
// sizes share one type. Playback starts over when it reads the terminator, so that value must not
// be used as a frame index.
constexpr int kPatternEnd = 9999;

// A pattern of `Frames` entries built from inclusive index runs, plus the
// terminator. Fails to compile when the runs do not add up to `Frames`.
template <std::size_t Frames>
constexpr std::array<int, Frames + 1> frameRuns(std::initializer_list<std::pair<int, int>> runs) {
    std::array<int, Frames + 1> table{};
    std::size_t n = 0;
    for (const auto& [first, last] : runs) {
        for (int f = first; f <= last; ++f) {
            // A throw reached while a constant is being computed is a compile error, and
            // AQUARIUM_PATTERN makes each table constexpr. The test comes before the write, so the
            // last element stays free for the terminator.
            if (n == Frames) throw "pattern has more frames than declared";
            table[n++] = f;
        }
    }
    if (n != Frames) throw "pattern has fewer frames than declared";
    table[Frames] = kPatternEnd;
    return table;
}

// A pattern as the behaviours see it: its entries and how many there are.
struct Pattern {
    const int* frames;  // `length` frame indices, then kPatternEnd
    int length;

    // N counts the terminator too: patA01 has 11 elements, so its length is 10. Only a pointer
    // into the table is kept, so the table must outlive the Pattern; the ones below have static
    // storage.
    template <std::size_t N>
    constexpr Pattern(const std::array<int, N>& table)  // NOLINT: implicit on purpose
        : frames(table.data()), length(static_cast<int>(N) - 1) {}
};

// The variadic tail lets the commas inside the braced runs pass through the preprocessor, and
// inline gives the header's tables one definition across the program.
#define AQUARIUM_PATTERN(name, frames, ...) \
    inline constexpr auto name = frameRuns<frames>({__VA_ARGS__})

AQUARIUM_PATTERN(patA01, 10, {0, 9});
AQUARIUM_PATTERN(patA02, 10, {10, 19});
AQUARIUM_PATTERN(patA03, 10, {20, 29});
AQUARIUM_PATTERN(patA04, 22, {30, 51});
AQUARIUM_PATTERN(patA05, 22, {52, 73});
AQUARIUM_PATTERN(patA06, 9, {74, 82});
AQUARIUM_PATTERN(patA07, 11, {83, 93});
AQUARIUM_PATTERN(patA08, 22, {94, 115});
AQUARIUM_PATTERN(patA10, 10, {126, 135});

AQUARIUM_PATTERN(patB01, 10, {136, 145});
AQUARIUM_PATTERN(patB02, 21, {146, 166});
AQUARIUM_PATTERN(patB04, 21, {177, 197});

AQUARIUM_PATTERN(patC01, 13, {198, 210});
AQUARIUM_PATTERN(patC02, 14, {211, 224});
// Two runs leave out frame 233: 8 entries from the first and 4 from the second make the declared
// 12.
AQUARIUM_PATTERN(patC03, 12, {225, 232}, {234, 237});
AQUARIUM_PATTERN(patC04, 13, {238, 250});
AQUARIUM_PATTERN(patC05, 26, {251, 276});
AQUARIUM_PATTERN(patC06, 9, {277, 285});
AQUARIUM_PATTERN(patC07, 30, {286, 315});

AQUARIUM_PATTERN(patD01, 11, {329, 339});
AQUARIUM_PATTERN(patD05, 11, {373, 383});
AQUARIUM_PATTERN(patD06, 10, {384, 393});
AQUARIUM_PATTERN(patD10, 23, {421, 443});
AQUARIUM_PATTERN(patD11, 10, {444, 453});

AQUARIUM_PATTERN(patE01, 10, {469, 478});
AQUARIUM_PATTERN(patE02, 10, {479, 488});
AQUARIUM_PATTERN(patE03, 10, {489, 498});
AQUARIUM_PATTERN(patE04, 10, {499, 508});
AQUARIUM_PATTERN(patE05, 16, {509, 524});
AQUARIUM_PATTERN(patE06, 11, {525, 535});
AQUARIUM_PATTERN(patE07, 6, {536, 541});
AQUARIUM_PATTERN(patE08, 36, {542, 577});

AQUARIUM_PATTERN(patF01, 10, {599, 608});
AQUARIUM_PATTERN(patF02, 10, {609, 618});
AQUARIUM_PATTERN(patF03, 10, {619, 628});
AQUARIUM_PATTERN(patF04, 24, {629, 652});
AQUARIUM_PATTERN(patF05, 20, {653, 672});
AQUARIUM_PATTERN(patF06, 10, {673, 682});
AQUARIUM_PATTERN(patF07, 21, {683, 703});
AQUARIUM_PATTERN(patF08, 10, {704, 713});
AQUARIUM_PATTERN(patF09, 12, {714, 725});
// Frame 733 is left out: 7 + 12 entries make 19.
AQUARIUM_PATTERN(patF10, 19, {726, 732}, {734, 745});

AQUARIUM_PATTERN(patG01, 10, {766, 775});
AQUARIUM_PATTERN(patG02, 10, {776, 785});
AQUARIUM_PATTERN(patG03, 11, {786, 796});
AQUARIUM_PATTERN(patG04, 11, {797, 807});
AQUARIUM_PATTERN(patG06, 15, {822, 836});
AQUARIUM_PATTERN(patG08, 10, {847, 856});

AQUARIUM_PATTERN(patH01, 11, {857, 867});
AQUARIUM_PATTERN(patH02, 21, {868, 888});
AQUARIUM_PATTERN(patH04, 12, {910, 921});
AQUARIUM_PATTERN(patH05, 12, {922, 933});
AQUARIUM_PATTERN(patH06, 32, {934, 965});

AQUARIUM_PATTERN(patX01, 21, {988, 1008});
AQUARIUM_PATTERN(patX02, 21, {1009, 1029});
AQUARIUM_PATTERN(patX03, 22, {1030, 1051});
AQUARIUM_PATTERN(patX04, 20, {1052, 1071});
AQUARIUM_PATTERN(patX06, 21, {1093, 1113});

AQUARIUM_PATTERN(patShark01, 10, {1408, 1417});
AQUARIUM_PATTERN(patShark02, 20, {1418, 1437});
AQUARIUM_PATTERN(patShark03, 10, {1448, 1457});
AQUARIUM_PATTERN(patShark04, 20, {1458, 1477});

AQUARIUM_PATTERN(patManta01, 10, {1328, 1337});
AQUARIUM_PATTERN(patManta02, 20, {1338, 1357});
AQUARIUM_PATTERN(patManta03, 20, {1368, 1387});
AQUARIUM_PATTERN(patManta05, 10, {1398, 1407});

AQUARIUM_PATTERN(patBublle02, 40, {1139, 1178});
AQUARIUM_PATTERN(patBublle03, 42, {1179, 1220});
// The runs need not be adjacent: 9 entries up to 1229 and 28 from 1300 make 37.
AQUARIUM_PATTERN(patBublle04, 37, {1221, 1229}, {1300, 1327});

AQUARIUM_PATTERN(patTOASTER01, 12, {1114, 1125});

#undef AQUARIUM_PATTERN

}  // namespace aquarium
