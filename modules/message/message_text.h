// SPDX-License-Identifier: MIT
#pragma once
// The message as the module counts it: one character is one Unicode code
// point of the UTF-8 text, so a character outside the Basic Multilingual Plane
// (an emoji, a rare CJK character) is one picture, not two halves.

#include <cstddef>
#include <string>
#include <string_view>

namespace message {

// The most characters the module shows; longer messages are kept whole but
// only their first kMaxCharacters characters take part.
constexpr int kMaxCharacters = 200;

// True when text is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The code points of valid UTF-8 text (an ill-formed sequence gives U+FFFD).
std::u32string decodeUtf8(std::string_view text);

// How many characters (code points) the text holds, counting no further
// than limit.
std::size_t characterCount(std::string_view text, std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace message
