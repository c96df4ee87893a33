// SPDX-License-Identifier: MIT
#include "object_editing.h"

#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <saverkit/image.h>

#include "lumora/module_support.h"
#include "object_pictures.h"

namespace aquarium {

namespace {

// Applies edits to a FishPref in memory and manages the picture files that its records name.
// Operations that can fail check their input before changing the FishPref, and report the reason
// through *error with a false result. An edit session loads a base, changes a copy through the
// place, move and remove functions, and can merge it with a newer state of the file. Picture
// copies are deleted separately, after a check that no record in use still names them.
constexpr const char* kSampleBackdropResource = "sea_floor";
constexpr const char* kSampleBackdropName = "sample-sea-floor.png";
constexpr float kSampleWater[3] = {0.06f, 0.34f, 0.42f};

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Only records in use count; a name left in a switched-off record does not keep its file.
bool referenced(const FishPref& pref, const std::string& name) {
    for (int i = 0; i < kObjectRecordCount; ++i) {
        const ObjectRecord r = pref.record(i);
        if (r.inUse != 0 && r.file == name) return true;
    }
    return false;
}

bool pictureRecord(int record) { return record >= kFirstPictureRecord && record < kObjectRecordCount; }

// Writes the module's sea-floor picture into the objects folder as a PNG.
bool writeSampleBackdrop(const std::string& folder, int* width, int* height, std::string* error) {
    const std::optional<std::string> resource = bundleForClass().pathForResource(kSampleBackdropResource, "cmp");
    if (!resource) {
        *error = "the sample backdrop is not installed (" + std::string(kSampleBackdropResource) + ".cmp)";
        return false;
    }
    int components = 0;
    // The reader's buffer is released with free on every return path.
    std::unique_ptr<unsigned char, decltype(&std::free)> rgba(
        saverkit::ftc_read_texture_cmp(resource->c_str(), width, height, &components), std::free);
    if (!rgba) {
        *error = "the sample backdrop " + *resource + " cannot be read";
        return false;
    }
    // The sea floor fills the top three quarters of its square canvas, the
    // tank's own 4:3 shape; the transparent rest is left out.
    const int canvasHeight = *height;
    *height = std::min(canvasHeight, *width * 3 / 4);
    // The picture file's rows run from the bottom up; a PNG's from the top.
    const std::size_t stride = static_cast<std::size_t>(*width) * 4;
    // Only the kept rows are copied, in reverse order. For a 1024 x 1024 canvas the height becomes
    // 768: PNG row 0 comes from source row 1023 and row 767 from source row 256, so source rows 0
    // to 255 are dropped.
    std::vector<guchar> upright(stride * static_cast<std::size_t>(*height));
    for (int y = 0; y < *height; ++y)
        std::memcpy(&upright[stride * static_cast<std::size_t>(y)],
                    rgba.get() + stride * static_cast<std::size_t>(canvasHeight - 1 - y), stride);
    // The pixbuf borrows these pixels without copying them, so upright must outlive it; no destroy
    // callback is given because the vector keeps ownership.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(upright.data(), GDK_COLORSPACE_RGB, TRUE, 8, *width, *height,
                                                 static_cast<int>(stride), nullptr, nullptr);
    const std::string target = folder + "/" + kSampleBackdropName;
    // The PNG is written under a temporary name and renamed when complete, so a failed save does
    // not damage an existing backdrop. Both names share a folder, which keeps the rename within
    // one file system.
    const std::string temporary = target + ".part";
    GError* gerror = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf, temporary.c_str(), "png", &gerror, nullptr) != FALSE;
    g_object_unref(pixbuf);
    if (!saved) {
        *error = "cannot write " + temporary + ": " + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
        ::unlink(temporary.c_str());
        return false;
    }
    // On failure the error text is built before unlink, which could overwrite errno.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        *error = errnoText("cannot write " + target);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool validPlacement(const ObjectPlacement& p, std::string* error) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.size)) {
        *error = "a place needs finite numbers";
        return false;
    }
    // Written as a negated comparison, so zero and negative sizes are both refused.
    if (!(p.size > 0.0f)) {
        *error = "a size must be more than 0";
        return false;
    }
    return true;
}

std::optional<int> recordNumber(const std::string& text) {
    // Two characters at most keep atoi far from overflow. "04" gives 4 and "00" gives 0, while
    // "-1" fails the digit test and "2" passes it but names neither the backdrop nor a picture
    // record.
    if (text.empty() || text.size() > 2) return std::nullopt;
    for (char c : text) {
        // The cast matters because isdigit is undefined for negative char values other than EOF.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const int n = std::atoi(text.c_str());
    if (n == kBackdropRecord || pictureRecord(n)) return n;
    return std::nullopt;
}

bool loadFishPrefForEditing(const std::string& path, FishPref* pref, std::string* error,
                            std::vector<std::string>* dropped) {
    // Read into a local, so a refused file leaves the caller's *pref untouched.
    FishPref read;
    std::string why;
    switch (readFishPref(path, &read, &why, dropped)) {
        case FishPrefRead::Read:
            *pref = read;
            return true;
        case FishPrefRead::Missing:
            *pref = FishPref{};
            return true;
        case FishPrefRead::Refused:
            break;
    }
    *error = why + " (left as it is)";
    return false;
}

// A three-way merge that starts from current and copies over the units the editor changed. Where
// both sides changed a unit, the editor wins, unless both put different pictures into the same
// picture record. In that case the other program's picture stays and the editor's is moved.
FishPref mergeFishPrefEdits(const FishPref& base, const FishPref& edited, const FishPref& current, int* lost) {
    // The units an edit changes as a whole: the water colour, each fog
    // switch, the bytes around them, and each record.
    struct Unit {
        std::size_t offset, size;
    };
    // These seven entries come before the records, and the 7 used below to turn a unit's position
    // into a record number depends on that count. Unit 7 is record 0 and unit 11 is record 4.
    std::vector<Unit> units = {{0, 4}, {4, 12}, {16, 4}, {20, 4}, {24, 4}, {28, 4}, {32, 4}};
    for (int i = 0; i < kObjectRecordCount; ++i)
        units.push_back({kObjectRecordsOffset + kObjectRecordSize * static_cast<std::size_t>(i), kObjectRecordSize});
    auto same = [](const FishPref& a, const FishPref& b, const Unit& u) {
        // Compares raw bytes, so any difference inside a record marks the whole record as changed.
        return std::memcmp(&a.bytes[u.offset], &b.bytes[u.offset], u.size) == 0;
    };
    FishPref merged = current;
    std::vector<int> displaced;  // picture records the editor filled where the other program did too
    for (std::size_t k = 0; k < units.size(); ++k) {
        const Unit& u = units[k];
        if (same(edited, base, u)) continue;  // the editor left it: the file's own stands
        const int record = k < 7 ? -1 : static_cast<int>(k - 7);
        // The backdrop is excluded, so the editor's version of it wins a conflict. An editor's
        // removal also wins, since its record is no longer in use, and so does a new placement
        // when both sides name the same file.
        if (!same(current, base, u) && pictureRecord(record) && edited.record(record).inUse != 0 &&
            current.record(record).inUse != 0 && edited.record(record).file != current.record(record).file) {
            displaced.push_back(record);
            continue;
        }
        std::memcpy(&merged.bytes[u.offset], &edited.bytes[u.offset], u.size);
    }
    int dropped = 0;
    // Displaced pictures wait until all units are merged, so the search for a free record sees the
    // final occupancy. If both sides filled record 4, the editor's picture goes to record 5 if
    // that is the first one free.
    for (int record : displaced) {
        const int free = merged.firstFreePictureRecord();
        if (free == -1) {
            ++dropped;
            continue;
        }
        // The copied bytes include the in-use flag, so the next search passes over this record.
        std::memcpy(&merged.bytes[kObjectRecordsOffset + kObjectRecordSize * static_cast<std::size_t>(free)],
                    &edited.bytes[kObjectRecordsOffset + kObjectRecordSize * static_cast<std::size_t>(record)],
                    kObjectRecordSize);
    }
    if (lost) *lost = dropped;
    return merged;
}

// An explicit record is overwritten even when it is in use; only -1 looks for a free one. Both
// *pref and *used are left alone on failure.
bool placeObjectPicture(FishPref* pref, const std::string& storedName, const ObjectPlacement& placement,
                        int record, int* used, std::string* error) {
    if (!validPlacement(placement, error)) return false;
    if (storedName.empty() || storedName.size() > kObjectPathMaxBytes) {
        *error = "a picture's name must take 1 to 69 bytes";
        return false;
    }
    if (record == -1) {
        record = pref->firstFreePictureRecord();
        if (record == -1) {
            *error = "all 28 picture records (4-31) are in use; remove one first";
            return false;
        }
    } else if (!pictureRecord(record)) {
        *error = "pictures go into records 4 to 31";
        return false;
    }
    ObjectRecord r;
    r.inUse = 1;
    r.x = placement.x;
    r.y = placement.y;
    r.z = placement.z;
    r.size = placement.size;
    r.file = storedName;
    pref->setRecord(record, r);
    *used = record;
    return true;
}

void placeBackdropPicture(FishPref* pref, const std::string& storedName, int width, int height) {
    ObjectRecord r;
    r.inUse = 1;
    r.z = -1.0f;
    // Wider than high gives 2.5; square or upright gives 2.0. A 1024 x 768 picture therefore gets
    // 2.5.
    r.size = height < width ? 2.5f : 2.0f;
    r.file = storedName;
    pref->setRecord(kBackdropRecord, r);
    // Records 1 to 3 are switched off so that record 0 is the only one in use below the picture
    // records.
    for (int i = 1; i < kFirstPictureRecord; ++i) pref->setRecordInUse(i, 0);
}

bool moveObject(FishPref* pref, int record, const ObjectPlacement& placement, std::string* error) {
    if (!pictureRecord(record)) {
        *error = "only records 4 to 31 can be moved; the backdrop fills the tank";
        return false;
    }
    if (pref->record(record).inUse == 0) {
        *error = "record " + std::to_string(record) + " holds no picture";
        return false;
    }
    if (!validPlacement(placement, error)) return false;
    pref->setRecordPlace(record, placement.x, placement.y, placement.z, placement.size);
    return true;
}

// The former name is handed back so the caller can pass it to forgetObjectCopy. That must happen
// with the changed FishPref, as the old one would still name the file.
bool removeObject(FishPref* pref, int record, std::string* formerFile, std::string* error) {
    if (record != kBackdropRecord && !pictureRecord(record)) {
        *error = "records 0 and 4 to 31 hold pictures";
        return false;
    }
    const ObjectRecord r = pref->record(record);
    if (r.inUse == 0) {
        *error = "record " + std::to_string(record) + " holds no picture";
        return false;
    }
    *formerFile = r.file;
    pref->clearRecord(record);
    return true;
}

void forgetObjectCopy(const FishPref& pref, const std::string& name) {
    // Only the short names this editor gives its copies, directly in the folder.
    if (name.empty() || name.find('/') != std::string::npos || name.rfind("obj-", 0) != 0) return;
    if (referenced(pref, name)) return;
    const std::string folder = objectsFolder();
    if (!folder.empty()) ::unlink((folder + "/" + name).c_str());
}

// The folder and the PNG come first, so a failure there returns before anything in *pref changes.
bool makeSampleTank(FishPref* pref, std::string* error) {
    const std::string folder = objectsFolder();
    if (folder.empty()) {
        *error = "there is no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) {
        *error = errnoText("cannot make the folder " + folder);
        return false;
    }
    int width = 0, height = 0;
    if (!writeSampleBackdrop(folder, &width, &height, error)) return false;
    pref->setWaterColour(kSampleWater[0], kSampleWater[1], kSampleWater[2]);
    for (FogSwitch which : kFogSwitches) pref->setFog(which, 1);
    // Width and height are those of the cropped PNG, not of the square canvas, and they decide the
    // backdrop's size.
    placeBackdropPicture(pref, kSampleBackdropName, width, height);
    return true;
}

}  // namespace aquarium
