// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "fish_pref.h"

// Editing the tank's objects: what the command line editor and the settings
// window do to Fish.pref. Each operation changes a FishPref in memory; the
// caller writes it with writeFishPref and, once that has worked, lets go of
// picture copies no record uses any more (forgetObjectCopy).
namespace aquarium {

// Where and how large a picture shows: centre, depth (negative behind the
// creatures, 0 in front, positive both) and half its edge.
struct ObjectPlacement {
    float x = 0.0f, y = 0.0f, z = -1.0f;
    float size = 0.5f;
};

// The file as it stands for editing: a missing file gives an empty tank
// (black water, fog off, no pictures); a refused one gives false. Records
// naming a path outside the objects folder are left out, so writing the
// result repairs the file; *dropped says which, one line each.
bool loadFishPrefForEditing(const std::string& path, FishPref* pref, std::string* error,
                            std::vector<std::string>* dropped = nullptr);

// The changes an editor made to `base` (the file as it read it) in `edited`,
// applied to `current` (the file as it is now, which another program may have
// changed meanwhile): the water colour, each fog switch and each record are
// taken from `edited` where it changed them and from `current` elsewhere. A
// picture the editor added to a record that the other program filled too
// moves to a free record (it is dropped only when none is left; *lost then
// counts it). Records are compared whole.
FishPref mergeFishPrefEdits(const FishPref& base, const FishPref& edited, const FishPref& current,
                            int* lost = nullptr);

// Puts a stored picture into record `record` (4-31), or the first free one
// when `record` is -1. *used is the record taken.
bool placeObjectPicture(FishPref* pref, const std::string& storedName, const ObjectPlacement& placement,
                        int record, int* used, std::string* error);

// Makes a stored picture of width x height the backdrop (record 0), placed
// as the tank places it.
void placeBackdropPicture(FishPref* pref, const std::string& storedName, int width, int height);

// Changes a picture record's placement; false for a record 4-31 not in use.
bool moveObject(FishPref* pref, int record, const ObjectPlacement& placement, std::string* error);

// Empties record 0 or 4-31; *formerFile is the name it held.
bool removeObject(FishPref* pref, int record, std::string* formerFile, std::string* error);

// Deletes a picture copy in the objects folder that no record of `pref`
// names any more. Absolute paths and names outside the folder are never
// touched.
void forgetObjectCopy(const FishPref& pref, const std::string& name);

// The sample tank: blue-green water, fog on creatures and pictures, and the
// module's generated sea-floor backdrop as record 0. The user's own pictures
// (records 4-31) stay.
bool makeSampleTank(FishPref* pref, std::string* error);

// A placement value is a finite number; a size is more than 0.
bool validPlacement(const ObjectPlacement& placement, std::string* error);

// The record number of a picture record (4-31) or the backdrop (0) given as
// text; nullopt when it is not one.
std::optional<int> recordNumber(const std::string& text);

}  // namespace aquarium
