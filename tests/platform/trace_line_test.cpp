// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lumora/trace.h"

TEST(TraceLine, WritesFrameTableThenFieldsInOrder) {
    std::string out;
    {
        // The inner braces matter: the line gets its closing brace and newline when the object is
        // destroyed, so out is complete only after them.
        TraceLine line(out, 12, "Hanabi");
        // Each call returns the line for chaining, and fields appear in call order. A bool is
        // written as 1, not as true.
        line.field("i", 3).field("j", 399).field("life", -1).field("flag", true);
    }
    EXPECT_EQ(out, "{\"frame\":12,\"table\":\"Hanabi\",\"i\":3,\"j\":399,\"life\":-1,\"flag\":1}\n");
}

TEST(TraceLine, RealsInTheirShortestFormThatReadsBack) {
    struct Case {
        double asDouble;
        float asFloat;
        const char* doubleText;
        const char* floatText;
    };
    // A float must be formatted as a float. Widened to double first, 0.1f would print as
    // 0.10000000149011612, and a third would get digits the float never held.
    const Case cases[] = {
        {0.1, 0.1f, "0.1", "0.1"},
        {1.0 / 3.0, 1.0f / 3.0f, "0.3333333333333333", "0.33333334"},
        {-2.5, -2.5f, "-2.5", "-2.5"},
        {1e-50, 1e-30f, "1e-50", "1e-30"},
    };
    for (const Case& c : cases) {
        std::string out;
        { TraceLine(out, 1, "globals").field("d", c.asDouble).field("f", c.asFloat); }
        EXPECT_EQ(out, std::string("{\"frame\":1,\"table\":\"globals\",\"d\":") + c.doubleText + ",\"f\":" +
                           c.floatText + "}\n");
    }
}

TEST(TraceLine, NonFiniteNumbersAndControlCharactersStayValidJson) {
    std::string out;
    {
        TraceLine(out, 1, "globals")
            .field("n", std::nanf(""))
            .field("inf", std::numeric_limits<double>::infinity())
            .field("text", "say \"hi\"\n\\\x01");
    }
    EXPECT_EQ(out, "{\"frame\":1,\"table\":\"globals\",\"n\":null,\"inf\":null,\"text\":\"say \\\"hi\\\"\\n\\\\\\u0001\"}\n");
}

TEST(TraceOutput, NamedTablesOnlyOrEveryTable) {
    std::string buffer;
    // An empty list of names means every table, not none.
    TraceOutput all(buffer, {});
    EXPECT_TRUE(all.wants("stars"));
    TraceOutput some(buffer, {"globals", "stars"});
    EXPECT_TRUE(some.wants("globals"));
    EXPECT_FALSE(some.wants("Hanabi"));
}

TEST(TraceColumns, OneLineARowWithItsIndexThenEachColumnOnlyWhenWanted) {
    const float x[] = {0.5f, -1};
    const int tex[] = {3, 4};
    const std::string name[] = {"a.mp3", "b\"c"};
    struct Case {
        std::vector<std::string> wanted;
        long long rows;
        const char* expected;
    };
    // An unwanted table, zero rows and a negative row count all write nothing at all, not even an
    // empty line.
    const Case cases[] = {
        {{}, 2,
         "{\"frame\":7,\"table\":\"star\",\"i\":0,\"gx\":0.5,\"tex\":3,\"name\":\"a.mp3\"}\n"
         "{\"frame\":7,\"table\":\"star\",\"i\":1,\"gx\":-1,\"tex\":4,\"name\":\"b\\\"c\"}\n"},
        {{"globals"}, 2, ""},
        {{}, 0, ""},
        {{}, -3, ""},
    };
    for (const Case& c : cases) {
        std::string buffer;
        TraceOutput out(buffer, c.wanted);
        // Columns are plain arrays and the row count is passed separately, so every array must
        // hold at least that many elements. Mixed types share a row: float, int and string.
        writeColumns(out, 7, "star", c.rows, {{"gx", x}, {"tex", tex}, {"name", name}});
        EXPECT_EQ(buffer, c.expected) << c.rows;
    }
    std::string buffer;
    TraceOutput out(buffer, {});
    // The one name serves as both table and field. The count of 1 takes only the first of the two
    // elements.
    writeColumn(out, 2, "drawNo", tex, 1);
    EXPECT_EQ(buffer, "{\"frame\":2,\"table\":\"drawNo\",\"i\":0,\"drawNo\":3}\n");
}
