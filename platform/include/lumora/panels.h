// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

// Modal panels and the bell, as a module asks for them from its sheet. The
// program that shows windows installs the toolkit's versions; until it does
// (headless commands, tests), an alert goes to standard error as one warning
// and answers with its default button, the bell only counts, and an open
// panel answers as if cancelled.

// The button an alert returns: its default (first) button, or the others.
constexpr int kAlertDefaultReturn = 1;
constexpr int kAlertAlternateReturn = 0;
constexpr int kAlertOtherReturn = -1;

// Shows an alert with a title, a text and up to three buttons (empty: none)
// and waits for one; returns which.
int runAlertPanel(const std::string& title, const std::string& text, const std::string& defaultButton,
                  const std::string& alternateButton = "", const std::string& otherButton = "");

// Rings the display's bell.
void beep();
// How often beep() was called in this process (for tests).
int beepCount();

// Lets the person pick existing files, starting in `directory`, showing only
// files whose extension is one of `types` (all files when empty). Returns
// false when cancelled; *chosen holds absolute paths.
bool runOpenPanel(const std::string& directory, const std::vector<std::string>& types, bool multipleSelection,
                  std::vector<std::string>* chosen);

// The toolkit's versions; a null member keeps the fallback.
struct PanelHandlers {
    int (*alert)(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) =
        nullptr;
    void (*beep)() = nullptr;
    bool (*openPanel)(const std::string& directory, const std::vector<std::string>& types, bool multiple,
                      std::vector<std::string>* chosen) = nullptr;
};
void setPanelHandlers(const PanelHandlers& handlers);
