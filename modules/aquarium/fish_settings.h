// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <string>

// The aquarium's settings: module-level floats read from the store "Fish".
namespace aquarium {

extern float gScreen;  // picture size: 0 full, 1 70 %, 2 50 %
extern float gA, gB, gC, gD, gE, gF, gG, gH, gX, gSHARK, gMANTA;  // kinds in play (0 = off)
extern float gCount;   // creature slots in use, 0 ... 24
extern float gVolume;  // sound volume, 256 = full

constexpr const char* kFishPreferenceName = "Fish";

struct FishSetting {
    const char* key;
    float* variable;
    float defaultValue;
};

// In the store's key order: "Screen" first.
extern const FishSetting kFishSettings[];
extern const std::size_t kFishSettingCount;

// Reads every setting. Without a stored "Screen" all take their defaults;
// with one, every key is read as stored and a missing key reads 0; the count
// is held within the tank. A stored "Screen" outside 0-2 is kept: the view
// then keeps its picture's size and place, and the sheet shows size 0 (and
// stores it on OK), while applyFishSetting refuses such a size.
void readFishSettings();

// Sets one setting the way its sheet control would: whole numbers only, the
// count held within the tank's slots, the size one of its three choices.
// False with a reason for an unknown key or a value no control can show.
bool applyFishSetting(const std::string& key, float value, std::string* error);

// Number of tank slots in use: the slots i with i < gCount.
int activeSlotCount();

// Whether the setting of a fish, shark or manta kind (0 ... 10) is on.
bool kindEnabled(int kind);
bool anyKindEnabled();

}  // namespace aquarium
