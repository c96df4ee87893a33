// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// Spreads every bit of h over the whole word, one to one, so that
// neighbouring inputs give unrelated outputs.
inline uint32_t mixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Steady variety for the enhanced looks: a number in [0, 1) from an
// element's index and a salt, the same on every run and every machine. The
// engines' random numbers belong to their state; a drawing never takes them.
inline float indexHash(uint32_t i, uint32_t salt) {
    return (mixBits(i * 0x9e3779b1u ^ (salt + 0x7f4a7c15u) * 0x85ebca6bu) & 0xffffffu) / 16777216.0f;
}
