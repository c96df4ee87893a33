// SPDX-License-Identifier: MIT
#include "lumora/setting_values.h"

#include <cmath>

#include "lumora/defaults.h"

namespace {
// Reads settings from a store with their defaults, and checks and describes values given as text.
// readSetting returns text and whether it came from the store, while readSettingNumber takes
// stored floats directly and leaves the other cases to readSetting. The two repeat the same rules
// for missing keys and ranges, so a change to one belongs in the other. checkSettingValue turns
// input into the text to be stored, and builds its refusals from describeSettingValues.
const char* defaultFor(const SettingInfo& setting, const ScreenSaverDefaults* store) {
    return !store && setting.defaultWithoutStore ? setting.defaultWithoutStore : setting.defaultValue;
}

bool isChoice(const SettingInfo& setting) {
    return setting.control == SettingControl::Popup || setting.control == SettingControl::Radio;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

// Under FirstKeyDecides the presence of one key speaks for the whole table: without it each
// setting reads as its default, and with it a missing float reads as 0. A null firstKey falls back
// to judging each key by itself.
SettingReading readSetting(const SettingInfo& setting, MissingKeyRule rule, const SettingInfo* firstKey,
                           const ScreenSaverDefaults* store) {
    const bool firstKeyDecides = rule == MissingKeyRule::FirstKeyDecides && firstKey;
    if (!store || (firstKeyDecides && !store->objectForKey(firstKey->key))) return {defaultFor(setting, store), false};
    auto stored = store->objectForKey(setting.key);
    if (setting.kind == SettingKind::Float) {
        // A missing key under the first key's rule reads as the store's 0.
        if (!stored && !firstKeyDecides) return {setting.defaultValue, false};
        float value = store->floatForKey(setting.key);
        // The comparison is negated so that NaN also lands on the minimum. In a range of 1 to 10,
        // a missing key read as 0 gives 1, NaN gives 1 and 12 gives 10.
        if (setting.heldInRange) value = !(value >= setting.minValue) ? setting.minValue : std::fmin(value, setting.maxValue);
        return {formatFloat(value), stored.has_value()};
    }
    std::optional<std::string> text = store->stringForKey(setting.key);
    // Text that is not UTF-8 is refused where it is read, and the default used.
    if (!text || !isValidUtf8(*text)) return {setting.defaultValue, false};
    return {*text, true};
}

float readSettingNumber(const SettingInfo& setting, MissingKeyRule rule, const SettingInfo* firstKey,
                        const ScreenSaverDefaults* store) {
    const bool firstKeyDecides = rule == MissingKeyRule::FirstKeyDecides && firstKey;
    const bool readsStore = store && (!firstKeyDecides || store->objectForKey(firstKey->key));
    // A stored number is taken as the store holds it, not through its text.
    if (readsStore && setting.kind == SettingKind::Float && (firstKeyDecides || store->objectForKey(setting.key))) {
        const float value = store->floatForKey(setting.key);
        if (!setting.heldInRange) return value;
        return !(value >= setting.minValue) ? setting.minValue : std::fmin(value, setting.maxValue);
    }
    // Defaults and text settings end here. Text that doesn't parse as a number counts as 0.
    return parseFloat(readSetting(setting, rule, firstKey, store).text).value_or(0.0f);
}

// Empty entries are kept, so "A;;B" gives three choices. An entry's position is the number stored
// for it, so dropping one would shift the rest.
std::vector<std::string> settingChoices(const SettingInfo& setting) {
    std::vector<std::string> choices;
    if (!setting.choices) return choices;
    std::string rest = setting.choices;
    for (std::size_t start = 0;;) {
        std::size_t end = rest.find(';', start);
        choices.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return choices;
}

// The result is a phrase that checkSettingValue puts after "needs" or "takes", such as "a whole
// number from 1 to 10".
std::string describeSettingValues(const SettingInfo& setting) {
    if (setting.kind == SettingKind::String)
        return setting.control == SettingControl::FontMenu ? "the name of a font family" : "text";
    // A switch or a choice is a whole number too, but is named as the
    // number it is stored as.
    const bool saysWhole = setting.wholeNumber && !isChoice(setting) && setting.control != SettingControl::CheckBox;
    return std::string(saysWhole ? "a whole number" : "a number") + " from " + formatFloat(setting.minValue) +
           " to " + formatFloat(setting.maxValue);
}

// Returns the text to store, or nothing with the reason in *error, which must not be null.
std::optional<std::string> checkSettingValue(const SettingInfo& setting, const std::string& value,
                                             std::string* error) {
    const std::string key = setting.key;
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        *error = "setting " + key + " " + why;
        return std::nullopt;
    };
    if (setting.kind == SettingKind::String) {
        if (!isValidUtf8(value)) return refuse("needs text in UTF-8; the value given is not valid UTF-8");
        return value;
    }
    const std::string range = describeSettingValues(setting) + ", not " + quoted(value);
    // Titles are compared before numbers. For "Classic;Enhanced", the input "Enhanced" becomes
    // "1", and "1" matches no title and is parsed as a number below. With choices "10;20", the
    // input "20" therefore means index 1.
    if (isChoice(setting)) {
        const std::vector<std::string> choices = settingChoices(setting);
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == value) return std::to_string(i);
    }
    std::optional<float> number = parseFloat(value);
    if (!number) return refuse("needs " + range);
    float taken = *number;
    if (setting.wholeNumber && taken != std::trunc(taken)) {
        // A slider or stepper of whole numbers takes the whole part, as the
        // sheet's control does; a switch or a choice has no fractions.
        if (setting.control != SettingControl::Slider && setting.control != SettingControl::Stepper)
            return refuse("takes " + range);
        taken = std::trunc(taken);
    }
    // The range is tested on the number as given, not on its whole part: with a maximum of 10,
    // 10.5 is refused instead of becoming 10.
    if (*number < setting.minValue || *number > setting.maxValue) return refuse("takes " + range);
    return formatFloat(taken);
}

// Decodes each character and also checks its code point, because well-formed bit patterns can
// still be invalid: overlong forms, surrogates and values above 0x10FFFF. Empty text is valid.
bool isValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t need;
        if (lead < 0x80) {
            need = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            need = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            need = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            need = 3;
        } else {
            return false;
        }
        // i + need is the index of the character's last byte, so a character cut off by the end of
        // the text is refused before it is read.
        if (i + need >= text.size()) return false;
        // Keeps the lead byte's payload bits, and each following byte adds six. For C3 A9 the lead
        // gives 3, and 3 shifted by six with 0x29 added is 0xE9.
        unsigned long cp = need == 0 ? lead : need == 1 ? lead & 0x1Fu : need == 2 ? lead & 0x0Fu : lead & 0x07u;
        for (std::size_t k = 1; k <= need; ++k) {
            unsigned char b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // The smallest code point that needs each length, indexed by the number of following
        // bytes. C0 80 decodes to 0, which is below 0x80, so it is refused as overlong.
        static const unsigned long kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += need + 1;
    }
    return true;
}
