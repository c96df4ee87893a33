// SPDX-License-Identifier: MIT
#include "objects_command.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fish_pref.h"
#include "lumora/defaults.h"
#include "lumora/display_text.h"
#include "lumora/update_lock.h"
#include "object_editing.h"
#include "picture_copy.h"

namespace aquarium {

namespace {

// Shows and changes the tank's set-up file from the command line. objectsCommand picks a handler
// by the first argument. The handlers that change something check their arguments first, then give
// editFile an edit, which it runs on freshly read records; only an edit that returns kOk leads to
// a write. add and backdrop also take the update lock themselves, because they copy a picture
// between a first check and the edit. What a handler returns is the command's status: 0 for done,
// 1 for failed, 2 for wrong arguments.
constexpr int kOk = 0, kFailure = 1, kUsage = 2;

// Names from Fish.pref and the command line are shown with their control
// characters as escapes, so that none can move the cursor or change colours.
int usageError(const std::string& message) {
    std::fprintf(stderr, "lumora objects: %s\n", lumora::printableText(message).c_str());
    return kUsage;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "lumora objects: %s\n", lumora::printableText(message).c_str());
    return kFailure;
}

std::optional<float> number(const std::string& text) {
    const std::optional<float> value = parseFloat(text);
    // Infinity and NaN are refused here, so callers can compare ranges plainly: a NaN would slip
    // through water's test, as it is neither below 0 nor above 1.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Says once, for each record left out of the file as read, why.
void tellDropped(const std::vector<std::string>& dropped, bool repaired) {
    for (const std::string& line : dropped)
        std::fprintf(stderr, "lumora objects: Fish.pref: %s%s\n", lumora::printableText(line).c_str(),
                     repaired ? " (removed from the file)" : "");
}

int list(const std::string& path) {
    FishPref pref;
    std::string error;
    std::vector<std::string> dropped;
    // Read without the update lock, since nothing is written back; dropped records are reported
    // but stay in the file.
    if (!loadFishPrefForEditing(path, &pref, &error, &dropped)) return failure(error);
    tellDropped(dropped, false);
    std::printf("file %s\n", lumora::printableText(path).c_str());
    std::printf("water %s %s %s\n", formatFloat(pref.red()).c_str(), formatFloat(pref.green()).c_str(),
                formatFloat(pref.blue()).c_str());
    for (FogSwitch which : kFogSwitches)
        std::printf("fog %s %s\n", fogSwitchName(which), fogSwitchOn(which, pref.fog(which)) ? "on" : "off");
    for (int i = 0; i < kObjectRecordCount; ++i) {
        const ObjectRecord r = pref.record(i);
        // Skips free records, and 1-3 even when in use, because they are neither the backdrop nor
        // a picture record.
        if (r.inUse == 0 || (i > kBackdropRecord && i < kFirstPictureRecord)) continue;
        std::printf("%d %s x=%s y=%s z=%s size=%s %s\n", i, i == kBackdropRecord ? "backdrop" : "picture",
                    formatFloat(r.x).c_str(), formatFloat(r.y).c_str(), formatFloat(r.z).c_str(),
                    formatFloat(r.size).c_str(), lumora::printableText(r.file).c_str());
    }
    return kOk;
}

// Holds the file's update lock, reads the file, lets `edit` change it, and
// writes it back, so that commands run at once change it one after another
// and none is lost. On any failure the file stays as it was. `edit` returns
// a status and, on success, the names of picture copies that may have fallen
// out of use; `copy`, when given, is the picture copy the edit names, kept
// just before the file is written.
template <typename Edit>
int editFile(const std::string& path, Edit edit, PictureCopy* copy = nullptr) {
    // Held until the function returns, so the reading, the edit, the write and the clearing of old
    // copies count as one step for other commands.
    lumora::UpdateLock lock(fishPrefLockPath(path));
    if (!lock.held()) return failure(path + " cannot be changed: " + lock.error());
    FishPref pref;
    std::string error;
    std::vector<std::string> dropped;
    if (!loadFishPrefForEditing(path, &pref, &error, &dropped)) return failure(error);
    std::vector<std::string> formerFiles;
    const int status = edit(&pref, &formerFiles);
    // The edit worked on `pref` in memory, so leaving here drops its changes, even half-made ones.
    // The edit has already printed its own message.
    if (status != kOk) return status;
    // Kept before the write, so that the new file does not name a picture that could not be
    // stored.
    if (copy && !copy->keep(&error)) return failure(error);
    if (!writeFishPref(path, pref, &error)) {
        // The file still holds the old records, so nothing in it refers to the copy just kept.
        if (copy) copy->discard();
        return failure(error);
    }
    // Told only now, because "removed from the file" becomes true with the successful write.
    tellDropped(dropped, true);
    // Comes after the write: had a copy been dropped earlier and the write failed, the old file
    // would name a missing picture. The new records go along, since another of them may still use
    // the same name.
    for (const std::string& name : formerFiles) forgetObjectCopy(pref, name);
    return kOk;
}

int water(const std::string& path, int argc, char** argv) {
    if (argc != 3) return usageError("water needs three numbers: R G B, each 0 to 1");
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> v = number(argv[i]);
        // Both ends count as valid. All three values are checked before the file is touched, so a
        // bad third number does not leave a half-changed colour.
        if (!v || *v < 0.0f || *v > 1.0f)
            return usageError("water needs three numbers from 0 to 1, not \"" + std::string(argv[i]) + "\"");
        rgb[i] = *v;
    }
    return editFile(path, [&](FishPref* pref, std::vector<std::string>*) {
        pref->setWaterColour(rgb[0], rgb[1], rgb[2]);
        return kOk;
    });
}

int fog(const std::string& path, int argc, char** argv) {
    if (argc != 2) return usageError("fog needs a switch (tank, creatures, pictures, backdrop) and on or off");
    const std::optional<FogSwitch> which = fogSwitchNamed(argv[0]);
    if (!which) return usageError("no fog switch \"" + std::string(argv[0]) + "\" (tank, creatures, pictures, backdrop)");
    const std::string state = argv[1];
    if (state != "on" && state != "off") return usageError("fog " + std::string(argv[0]) + " takes on or off");
    return editFile(path, [&](FishPref* pref, std::vector<std::string>*) {
        // Stores 1 or 0; list does not print that value directly but asks fogSwitchOn what it
        // means for the switch.
        pref->setFog(*which, state == "on" ? 1 : 0);
        return kOk;
    });
}

int add(const std::string& path, int argc, char** argv) {
    if (argc < 1) return usageError("add needs a picture file");
    const std::string picture = argv[0];
    ObjectPlacement placement;
    // -1 means that no record was asked for and a free one is to be used.
    int record = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Each option takes the next argument as its value, so one standing last is refused before
        // its name is even looked at. With "--x 1 --x 2" the later value wins.
        if (i + 1 >= argc) return usageError(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--record") {
            const std::optional<int> n = recordNumber(value);
            // recordNumber also accepts the backdrop's number, which has a command of its own, so
            // it is ruled out separately.
            if (!n || *n == kBackdropRecord)
                return usageError("--record takes a picture record from 4 to 31, not \"" + value + "\"");
            record = *n;
            continue;
        }
        float* target = flag == "--x" ? &placement.x
                        : flag == "--y" ? &placement.y
                        : flag == "--z" ? &placement.z
                        : flag == "--size" ? &placement.size
                                           : nullptr;
        if (!target) return usageError("unknown option \"" + flag + "\"");
        const std::optional<float> v = number(value);
        if (!v) return usageError(flag + " needs a number, not \"" + value + "\"");
        *target = *v;
    }
    std::string error;
    if (!validPlacement(placement, &error)) return usageError(error);

    // The lock is held from the check of the file to its writing, the copy
    // made in between: adds run at once each get a record of their own.
    lumora::UpdateLock lock(fishPrefLockPath(path));
    if (!lock.held()) return failure(path + " cannot be changed: " + lock.error());
    FishPref check;
    // This first reading only serves to refuse early, before a picture is copied. Records left out
    // are not reported here, because editFile reads the file again and tells them once.
    if (!loadFishPrefForEditing(path, &check, &error)) return failure(error);
    // Matters only when no record was named: a named one may be in use, and its picture is then
    // replaced.
    if (record == -1 && check.firstFreePictureRecord() == -1)
        return failure("all 28 picture records (4-31) are in use; remove one first");
    PictureCopy copy;
    if (!copy.make(picture, &error)) return failure(error);
    int used = -1;
    const int status = editFile(
        path,
        [&](FishPref* pref, std::vector<std::string>* former) {
            // The old name has to be noted before placeObjectPicture overwrites the record.
            // editFile then lets that copy go if the write succeeds.
            if (record != -1 && pref->record(record).inUse != 0) former->push_back(pref->record(record).file);
            // Puts the record it chose into `used`, which is still -1 until then and is printed
            // only after the file is written.
            if (!placeObjectPicture(pref, copy.storedName(), placement, record, &used, &error)) return failure(error);
            return kOk;
        },
        &copy);
    if (status != kOk) return status;
    std::printf("record %d: %s\n", used, copy.storedName().c_str());
    return kOk;
}

int backdrop(const std::string& path, int argc, char** argv) {
    if (argc != 1) return usageError("backdrop needs one picture file");
    // editFile takes the same lock again while this one is held, here as in add, so both rely on
    // UpdateLock allowing a second hold within one process.
    lumora::UpdateLock lock(fishPrefLockPath(path));
    if (!lock.held()) return failure(path + " cannot be changed: " + lock.error());
    FishPref check;
    std::string error;
    if (!loadFishPrefForEditing(path, &check, &error)) return failure(error);
    PictureCopy copy;
    if (!copy.make(argv[0], &error)) return failure(error);
    return editFile(
        path,
        [&](FishPref* pref, std::vector<std::string>* former) {
            // Noted before the new picture takes the record's place, as the old name cannot be
            // read from it afterwards.
            former->push_back(pref->record(kBackdropRecord).file);
            placeBackdropPicture(pref, copy.storedName(), copy.width(), copy.height());
            return kOk;
        },
        &copy);
}

int set(const std::string& path, int argc, char** argv) {
    if (argc < 2) return usageError("set needs a record and at least one of x=, y=, z=, size=");
    const std::optional<int> record = recordNumber(argv[0]);
    if (!record || *record == kBackdropRecord)
        return usageError("set takes a picture record from 4 to 31, not \"" + std::string(argv[0]) + "\"");
    struct Change {
        std::string key;
        float value;
    };
    // Gathered first and applied inside the edit, so they meet the record as it stands under the
    // lock. Repeated keys apply in order: "x=1 x=2" ends with 2.
    std::vector<Change> changes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t eq = arg.find('=');
        // "z=-0.5" splits into key "z" and text "-0.5". A bare "z" still passes the key test, so
        // that the message below can say it needs a number.
        const std::string key = eq == std::string::npos ? arg : arg.substr(0, eq);
        if (key != "x" && key != "y" && key != "z" && key != "size")
            return usageError("set changes x=, y=, z= and size=, not \"" + arg + "\"");
        const std::optional<float> v = eq == std::string::npos ? std::nullopt : number(arg.substr(eq + 1));
        if (!v) return usageError(key + "= needs a number, not \"" + arg + "\"");
        changes.push_back({key, *v});
    }
    return editFile(path, [&](FishPref* pref, std::vector<std::string>*) {
        const ObjectRecord r = pref->record(*record);
        // Starts from the record's present values, so "set 5 x=1" leaves y, z and size of record 5
        // alone.
        ObjectPlacement p{r.x, r.y, r.z, r.size};
        for (const Change& c : changes) {
            (c.key == "x" ? p.x : c.key == "y" ? p.y : c.key == "z" ? p.z : p.size) = c.value;
        }
        std::string error;
        if (r.inUse == 0) return failure("record " + std::to_string(*record) + " holds no picture");
        // Checks the merged placement rather than the single changes. A refusal gives status 2,
        // and like any status but kOk it keeps editFile from writing.
        if (!validPlacement(p, &error)) return usageError(error);
        if (!moveObject(pref, *record, p, &error)) return failure(error);
        return kOk;
    });
}

int remove(const std::string& path, int argc, char** argv) {
    if (argc != 1) return usageError("remove needs one record number");
    const std::optional<int> record = recordNumber(argv[0]);
    // Unlike set, this also takes record 0, since the backdrop can be removed though not moved.
    if (!record) return usageError("remove takes record 0 (the backdrop) or 4 to 31, not \"" + std::string(argv[0]) + "\"");
    return editFile(path, [&](FishPref* pref, std::vector<std::string>* former) {
        std::string name, error;
        if (!removeObject(pref, *record, &name, &error)) return failure(error);
        // removeObject hands back the name the record held, so that editFile can let the copy go
        // once the file no longer lists it.
        former->push_back(name);
        return kOk;
    });
}

int sample(const std::string& path, int argc) {
    if (argc != 0) return usageError("sample takes no arguments");
    return editFile(path, [&](FishPref* pref, std::vector<std::string>* former) {
        // Noted before makeSampleTank changes the records, so that the former backdrop's copy can
        // be let go after the write.
        former->push_back(pref->record(kBackdropRecord).file);
        std::string error;
        if (!makeSampleTank(pref, &error)) return failure(error);
        return kOk;
    });
}

}  // namespace

int objectsCommand(int argc, char** argv) {
    const std::string path = fishPrefPath();
    if (path.empty()) return failure("there is no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)");
    // Without an action the records are listed, which changes nothing; this also means argv[0]
    // exists in the lines below.
    if (argc == 0) return list(path);
    const std::string action = argv[0];
    if (action == "--help" || action == "-h" || action == "help") {
        std::printf("usage: lumora %s\n", kObjectsUsage);
        return kOk;
    }
    if (action == "list") return argc == 1 ? list(path) : usageError("list takes no arguments");
    // Handlers get the arguments after the action's name, so their argv[0] is the first value: in
    // "water 0 0.2 0.5" it is "0" and argc is 3.
    if (action == "water") return water(path, argc - 1, argv + 1);
    if (action == "fog") return fog(path, argc - 1, argv + 1);
    if (action == "add") return add(path, argc - 1, argv + 1);
    if (action == "backdrop") return backdrop(path, argc - 1, argv + 1);
    if (action == "set") return set(path, argc - 1, argv + 1);
    if (action == "remove") return remove(path, argc - 1, argv + 1);
    if (action == "sample") return sample(path, argc - 1);
    return usageError("unknown action \"" + action + "\" (lumora objects --help lists them)");
}

}  // namespace aquarium
