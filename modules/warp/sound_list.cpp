// SPDX-License-Identifier: MIT
#include "sound_list.h"

#include <lumora/module_support.h>
#include <lumora/update_lock.h>
#include <saverkit/sound.h>

#include "sound_list_file.h"
#include "warp_settings.h"

namespace warp {

// State shared by the functions below: loadFileList() fills the list and its kept entries
// together, saveFileList() writes both back, and soundListStep() walks the list with PlayNo, which
// loading and releasing leave as it is.
std::optional<std::vector<std::string>> fileList;
KeptEntries fileListKept;
std::string playList;
short PlayNo = 0;

namespace {

namespace engine = saverkit::sound::single;

const SoundListPlayer kEnginePlayer = {
    [] { return engine::SoundPlay(); },
    [](const std::string& path, int volume) { return engine::SoundInitByNSString(path, volume); },
    [] { engine::SoundEnd(); },
};
const SoundListPlayer* player = &kEnginePlayer;

// The list file's text as the list was read, to tell whether it was edited.
std::string asRead;

}  // namespace

bool loadFileList() {
    playList = soundListPath();
    SoundListRead read = readSoundListFile(playList);
    if (read.entries && !read.problem.empty())
        MODULE_LOG("sound list %s: %s", playList.c_str(), read.problem.c_str());
    fileList = std::move(read.entries);
    fileListKept = std::move(read.kept);
    // Serialized again rather than kept as the file's own bytes, so that a file laid out
    // differently does not count as edited. This must follow the two moves above, because it reads
    // their targets.
    asRead = fileList ? serializeSoundList(*fileList, fileListKept) : std::string();
    return fileList.has_value();
}

void releaseFileList() {
    fileList.reset();
    fileListKept.clear();
    asRead.clear();
}

bool saveFileList() {
    if (!fileList) return true;
    if (playList.empty()) playList = soundListPath();
    // An unchanged list returns here, before the lock is taken or the file touched.
    if (serializeSoundList(*fileList, fileListKept) == asRead) return true;
    std::string error;
    // Held until the function returns, so it covers the whole write.
    lumora::UpdateLock lock(soundListLockPath(playList));
    if (!lock.held()) {
        MODULE_LOG("the sound list cannot be stored: %s", lock.error().c_str());
        return false;
    }
    if (writeSoundListFile(playList, *fileList, &error, fileListKept)) {
        // The text just written becomes the new baseline. After a failed write the old one stays,
        // so the next save tries again.
        asRead = serializeSoundList(*fileList, fileListKept);
        return true;
    }
    MODULE_LOG("the sound list cannot be stored: %s", error.c_str());
    return false;
}

void setSoundListPlayer(const SoundListPlayer* replacement) {
    player = replacement ? replacement : &kEnginePlayer;
}

void soundListStep() {
    if (gSound == 0.0f || gPreview) return;
    if (player->play() == 0) return;
    if (!fileList || fileList->empty()) return;
    const int count = static_cast<int>(playedSoundListEntries(*fileList));
    // The list may have become shorter since the last step; a position past its end starts again
    // at the top.
    if (PlayNo < 0 || PlayNo >= count) PlayNo = 0;
    player->end();
    player->load((*fileList)[static_cast<std::size_t>(PlayNo)], settingInt(gVolume));
    // Advances whether or not the load succeeded, which is how a bad file gets passed over. With a
    // count of 3, PlayNo runs 0, 1, 2, 0.
    PlayNo = PlayNo + 1 >= count ? 0 : static_cast<short>(PlayNo + 1);
}

}  // namespace warp
