// SPDX-License-Identifier: MIT
// render --check-gl: a GL error after any frame is named with its frame and
// fails the run; without the flag the same run succeeds.
#include <gtest/gtest.h>

#include "lumora_test.h"

namespace {

TEST(GLCheck, AnErrorFailsTheRunAndNamesItsFrame) {
    ScratchDir dir;
    const std::vector<std::string> env{"LUMORA_MODULE_PATH=" HOSTILE_TEST_MODULE_ROOT};
    const std::vector<std::string> render{"render", "glfault", "--frames", "5", "--size", "16x16", "--out", dir.file("x.png")};
    std::vector<std::string> checked = render;
    checked.push_back("--check-gl");

    const ProgramResult r = runLumora(checked, env, 60);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "lumora render: frame 3: GL error 0x0500 (invalid enum)\n");

    const ProgramResult unchecked = runLumora(render, env, 60);
    EXPECT_EQ(unchecked.status, 0) << unchecked.err;
    const ProgramResult clean = runLumora({"render", "circles", "--frames", "20", "--size", "32x32", "--check-gl",
                                           "--out", dir.file("c.png")}, {}, 60);
    EXPECT_EQ(clean.status, 0) << clean.err;
}

}  // namespace
