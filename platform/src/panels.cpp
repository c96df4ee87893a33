// SPDX-License-Identifier: MIT
#include "lumora/panels.h"

#include <atomic>
#include <cstdio>

namespace {
// Passes alerts, beeps and open panels to the handlers set by setPanelHandlers, and has a fallback
// for each one not set. An alert is then printed to stderr and answered with the default button,
// and an open panel reports false with nothing chosen. Beeps are counted either way.
PanelHandlers handlers;
std::atomic<int> beeps{0};
}  // namespace

void setPanelHandlers(const PanelHandlers& h) { handlers = h; }

int runAlertPanel(const std::string& title, const std::string& text, const std::string& defaultButton,
                  const std::string& alternateButton, const std::string& otherButton) {
    if (handlers.alert) {
        std::vector<std::string> buttons;
        // Empty titles are dropped, so positions can shift: without an alternate button, the other
        // button is at index 1.
        for (const std::string* b : {&defaultButton, &alternateButton, &otherButton})
            if (!b->empty()) buttons.push_back(*b);
        return handlers.alert(title, text, buttons);
    }
    std::fprintf(stderr, "lumora: warning: %s %s\n", title.c_str(), text.c_str());
    return kAlertDefaultReturn;
}

void beep() {
    ++beeps;
    if (handlers.beep) handlers.beep();
}

int beepCount() { return beeps.load(); }

bool runOpenPanel(const std::string& directory, const std::vector<std::string>& types, bool multipleSelection,
                  std::vector<std::string>* chosen) {
    chosen->clear();
    if (handlers.openPanel) return handlers.openPanel(directory, types, multipleSelection, chosen);
    return false;
}
