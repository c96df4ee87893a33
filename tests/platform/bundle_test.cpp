// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "lumora/bundle.h"
#include "lumora/sheet.h"

namespace {
// Checks how a module's folder is found by name, how resources and sheet layouts are loaded from
// it, and how a colon-separated list becomes the module search path. The two owners differ only in
// the module they name, so loading the same sheet through each shows that the owner decides which
// folder is searched.
struct CirclesOwner : NibOwner {
    std::string nibModuleName() const override { return "circles"; }
};
struct MissingOwner : NibOwner {
    std::string nibModuleName() const override { return "no-such-module"; }
};
}  // namespace

TEST(Bundle, FindsAModulesResourcesByNameAndType) {
    Bundle circles = Bundle::named("circles");
    ASSERT_FALSE(circles.bundlePath().empty());
    auto sheet = circles.pathForResource("circles", "sheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(*sheet, circles.resourcePath() + "/circles.sheet");
    // Missing resources, and names that would leave the folder, are null.
    const char* absent[][2] = {{"circles", "cmp"}, {"../circles", "so"}, {"..", ""}, {"", "sheet"}, {"a/b", "sheet"}};
    for (const auto& r : absent) EXPECT_FALSE(circles.pathForResource(r[0], r[1])) << r[0] << "." << r[1];
    // An unknown module still yields a Bundle; its empty path is what marks it as not found.
    EXPECT_TRUE(Bundle::named("no-such-module").bundlePath().empty());
    EXPECT_TRUE(Bundle::named("../modules").bundlePath().empty());
}

TEST(Bundle, LoadsASheetLayoutFromTheOwnersModule) {
    CirclesOwner owner;
    EXPECT_TRUE(loadNibNamed("circles", &owner));
    EXPECT_EQ(owner.loadedWindows().size(), 1u);
    MissingOwner missing;
    EXPECT_FALSE(loadNibNamed("circles", &missing));
    EXPECT_FALSE(loadNibNamed("NoSuchSheet", &owner));
    // Neither failed load adds a window, so the count stays at the 1 from the first load.
    EXPECT_EQ(owner.loadedWindows().size(), 1u);
}

TEST(Bundle, ModuleSearchPathIsAbsoluteAndStartsWithTheInstalledFolder) {
    struct Case {
        const char* list;
        std::vector<std::string> path, refused;
    } cases[] = {
        {nullptr, {"/inst"}, {}},
        {"", {"/inst"}, {}},
        {"/dev/mods", {"/inst", "/dev/mods"}, {}},
        {"/a:/b", {"/inst", "/a", "/b"}, {}},
        {"/dev/mods:", {"/dev/mods", "/inst"}, {}},
        {":/dev/mods", {"/inst", "/dev/mods"}, {}},
        {"/a::/b", {"/a", "/inst", "/b"}, {}},
        {"evil", {"/inst"}, {"evil"}},
        {"./evil:/ok:..", {"/inst", "/ok"}, {"./evil", ".."}},
    };
    // An empty entry marks the installed folder's place: "/a::/b" gives /a, /inst, /b. Without
    // one, /inst goes first. Entries that are not absolute go to the refused list, and the rest of
    // the list still counts.
    for (const Case& c : cases) {
        std::vector<std::string> refused;
        EXPECT_EQ(Bundle::searchPathFrom(c.list, "/inst", &refused), c.path) << (c.list ? c.list : "(unset)");
        EXPECT_EQ(refused, c.refused) << (c.list ? c.list : "(unset)");
    }
}
