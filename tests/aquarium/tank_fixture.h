// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fish_records.h"

// An emptied tank with the default settings, a scripted random() and a frame
// cache that only records what it would load and release.
class TankTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The values random() returns next, in order. Running past the end fails
    // the test.
    void script(std::vector<long> values);
    // A random() that always returns `value` (for draws whose outcome does not matter).
    void scriptForever(long value);
    std::size_t drawsMade() const;
    std::size_t drawsLeft() const;

    // A creature as FISH_start would leave it, in `state` with `step`.
    aquarium::fishrec& place(int slot, int kind, int state, float x, float y, float angle, int step = 0);

    // Runs `ticks` calls of a behaviour on slot 0 and returns the frames shown.
    std::vector<int> run(void (*behaviour)(int), int ticks);

public:
    // Frames the cache loaded and released, in order.
    static std::vector<int> loads;
    static std::vector<int> releases;
};

// Frames first..last inclusive.
std::vector<int> framesFrom(int first, int last);
// Each frame of `frames` repeated `times` times.
std::vector<int> repeated(const std::vector<int>& frames, int times);
