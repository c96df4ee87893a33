// SPDX-License-Identifier: MIT
#pragma once
// A GLSL fragment program over the fixed-function vertex stage, made the
// first time it is used in a context. A driver without it reports false
// once and is not asked again, so the caller draws its own way instead.

class FragmentProgram {
public:
    explicit FragmentProgram(const char* source) : source_(source) {}
    // Makes the program current (false when it cannot be made).
    bool use();
    // A uniform's location in the program (-1 when it has none); valid
    // after use() returned true.
    int uniform(const char* name) const;
    // Back to fixed-function drawing.
    static void finish();
    // Frees the program; the context that made it must be current.
    void release();

private:
    bool ensureProgram();

    const char* source_;
    unsigned program_ = 0;
    unsigned long generation_ = 0;
    bool failed_ = false;
};
