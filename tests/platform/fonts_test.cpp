#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "lumora/fonts.h"

// The font menu lists what fontconfig knows, each family once, sorted without regard to case.
TEST(Fonts, EveryInstalledFamilyOnceSortedWithoutRegardToCase) {
    std::vector<std::string> fonts = availableFonts();
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(std::set<std::string>(fonts.begin(), fonts.end()).size(), fonts.size());
    EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    // Every family fc-list names is offered.
    FILE* list = popen("fc-list : family 2>/dev/null", "r");
    ASSERT_NE(list, nullptr);
    char line[512];
    int checked = 0;
    while (fgets(line, sizeof line, list)) {
        std::string family(line);
        family = family.substr(0, family.find_first_of(",\n"));
        if (family.empty()) continue;
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), family), fonts.end()) << family;
        ++checked;
    }
    pclose(list);
    EXPECT_GT(checked, 0);
}
