// SPDX-License-Identifier: MIT
// Sheet layouts: any text either builds windows and controls or is refused
// with a reason, and a refused layout leaves the owner as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lumora/log.h"
#include "lumora/sheet.h"

namespace {
struct Owner : NibOwner {
    Owner() {
        registerOutlet("pSpeed", &speed);
        registerWindowOutlet("configSheet", &sheet);
        registerAction("changeSheet:", [](Control*) {});
    }
    std::string nibModuleName() const override { return "fuzz"; }
    Control* speed = nullptr;
    Window* sheet = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setLogSink([](std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Owner owner;
    std::string error;
    const bool loaded = loadNibFromText(std::string(reinterpret_cast<const char*>(data), size), &owner, &error);
    if (!loaded && (!owner.loadedWindows().empty() || error.empty())) std::abort();
    for (const auto& window : owner.loadedWindows())
        for (const auto& control : window->controls()) control->sendAction();
    return 0;
}
