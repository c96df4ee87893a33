// SPDX-License-Identifier: MIT
#pragma once
// X window ids given on the command line (--window-id, -window-id) or by a
// screen saver daemon (XSCREENSAVER_WINDOW).

#include <optional>
#include <string>

// The id in text: decimal digits, or 0x and hexadecimal digits, naming a
// window the X protocol can have (not 0, the top three of 32 bits clear).
// nullopt for anything else: a sign, blanks, other characters, a number too
// large (which strtoul would wrap or saturate into another window's id).
std::optional<unsigned long> parseWindowId(const std::string& text);
