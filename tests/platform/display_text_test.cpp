// SPDX-License-Identifier: MIT
// Text from files shown in messages and lists: control characters and bytes
// that are not UTF-8 are escaped, everything else is kept.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lumora/display_text.h"
#include "lumora/log.h"

namespace {

// Feeds strings with control characters and broken UTF-8 to printableText and isValidUtf8, then
// sends one through SysLog to show that log lines are escaped the same way. The two functions
// answer separate questions: a tab is escaped although the text is valid UTF-8.
TEST(DisplayText, EscapesControlsAndBrokenUtf8) {
    struct Case {
        // A std::string with its length given can carry the NUL in the last case; a plain literal
        // would end there.
        std::string in, shown;
        bool utf8;
    };
    const Case cases[] = {
        {"/music/a.mp3", "/music/a.mp3", true},
        {"メッセージ é", "メッセージ é", true},
        {"a\x1b[31mred", "a\\x1b[31mred", true},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a", true},
        {"del\x7f", "del\\x7f", true},
        {"c1\xc2\x85", "c1\\u0085", true},
        {"latin-1 caf\xe9", "latin-1 caf\\xe9", false},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf", false},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80", false},
        {"cut \xe3\x83", "cut \\xe3\\x83", false},
        {std::string("nul\0x", 5), "nul\\x00x", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lumora::printableText(c.in), c.shown) << c.shown;
        EXPECT_EQ(lumora::isValidUtf8(c.in), c.utf8) << c.shown;
    }
}

TEST(DisplayText, LogLinesShowControlCharactersInsteadOfObeyingThem) {
    std::vector<std::string> lines;
    setLogSink([&lines](std::string_view, std::string_view text) { lines.emplace_back(text); });
    SysLog("warp", "cannot play %s", "/x\x1b]0;title\x07.mp3");
    // The sink refers to the local lines, so it is removed before the test returns.
    setLogSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"cannot play /x\\x1b]0;title\\x07.mp3"});
}

}  // namespace
