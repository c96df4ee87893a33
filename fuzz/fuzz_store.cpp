// SPDX-License-Identifier: MIT
// The settings store's file format: any text parses without a crash, and what
// it keeps is written back and read again to exactly the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lumora/defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, DefaultsValue> values, again;
    std::string error;
    ScreenSaverDefaults::parse(text, &values, &error);
    if (!ScreenSaverDefaults::parse(ScreenSaverDefaults::serialize(values), &again, &error)) std::abort();
    // Floats compare by their bits' meaning; NaN never gets in.
    if (again != values) std::abort();
    return 0;
}
