// SPDX-License-Identifier: MIT
// A character is one code point of well-formed UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "message_text.h"

using message::characterCount;
using message::decodeUtf8;
using message::isValidUtf8;

TEST(MessageText, CountsCodePointsNotBytesOrUtf16Units) {
    struct Case {
        const char* text;
        size_t characters;
    } cases[] = {
        {"", 0},
        {"Hello, world", 12},
        {"メッセージを設定してください。", 15},
        {"\xF0\x9F\x98\x80", 1},            // an emoji outside the Basic Multilingual Plane
        {"a\xF0\xA0\xAE\xB7" "b", 3},        // a rare CJK character between two letters
        {"e\xCC\x81", 2},                   // a combining accent is a character of its own
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(isValidUtf8(c.text)) << c.text;
        EXPECT_EQ(characterCount(c.text), c.characters) << c.text;
        EXPECT_EQ(decodeUtf8(c.text).size(), c.characters) << c.text;
    }
    EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), std::u32string(1, U'\U0001F600'));
    EXPECT_EQ(characterCount(std::string(250, 'x'), 201), 201u);
}

TEST(MessageText, RefusesEveryIllFormedSequence) {
    const char* bad[] = {
        "\xFF",                  // never a UTF-8 byte
        "ab\xC3",                // a sequence cut short at the end
        "\xE3\x81",              // cut short in the middle of a three-byte form
        "\x80",                  // a continuation byte without a lead
        "\xC0\xAF",              // overlong "/"
        "\xE0\x80\xAF",          // overlong, three bytes
        "\xED\xA0\x80",          // a UTF-16 surrogate
        "\xF4\x90\x80\x80",      // above U+10FFFF
        "\xE3\x81" "a",          // a lead followed by a plain byte
    };
    for (const char* text : bad) EXPECT_FALSE(isValidUtf8(text)) << testing::PrintToString(text);
    // Decoding never drops text: each byte that fits nowhere stands for one replacement.
    EXPECT_EQ(decodeUtf8("a\xFF" "b"), U"a\uFFFDb");
}
