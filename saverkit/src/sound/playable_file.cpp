// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "playable_file.h"
#include "lumora/regular_file.h"
#include "saverkit/sound.h"
#include "saverkit/sound_header.h"

namespace saverkit::sound {

// Vets a sound file before the mixer library sees it: the path, the kind of file, then its header.
// OpenPlayableFile does the checks and returns either a stream with code 0, or null with a nonzero
// code and a problem text. The path check, the FSSpec filler and the SDL stream opener all go
// through it, so they accept the same files. LibraryVolume separately maps volumes onto the
// mixer's scale.
std::FILE* OpenPlayableFile(const std::string& path, int* code, std::string* problem) {
    *code = 0;
    if (path.empty()) {
        *code = ENOENT;
    } else if (path.find('\0') != std::string::npos) {
        *code = EINVAL;
    }
    if (*code != 0) {
        *problem = std::strerror(*code);
        return nullptr;
    }
    // Opened without blocking and checked on the open descriptor: a FIFO or
    // device never reaches the library.
    std::FILE* file = lumora::openRegularFileStream(path, problem);
    // EIO stands in when errno is 0, so a failed open cannot be taken for success.
    if (!file) {
        *code = errno != 0 ? errno : EIO;
        return nullptr;
    }
    struct stat info {};
    const uint64_t size = ::fstat(::fileno(file), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    const ReadAt readAt = [file](uint64_t offset, void* out, std::size_t count) {
        return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, count, file) == count;
    };
    if (!checkSoundHeader(readAt, size, problem)) {
        std::fclose(file);
        *code = EINVAL;
        return nullptr;
    }
    // The header check moved the read position, and the caller expects to start at byte 0.
    std::rewind(file);
    return file;
}

int CheckPlayableFile(const std::string& path, std::string* problem) {
    int code = 0;
    if (std::FILE* file = OpenPlayableFile(path, &code, problem)) std::fclose(file);
    return code;
}

int FilePathToFSSpec(const std::string& path, FSSpec* spec) {
    std::string problem;
    const int result = CheckPlayableFile(path, &problem);
    if (result == 0 && spec != nullptr) spec->path = path;
    return result;
}

SDL_RWops* OpenPlayableStream(const std::string& path) {
    int code = 0;
    std::string problem;
    std::FILE* file = OpenPlayableFile(path, &code, &problem);
    if (!file) {
        // Leaves the reason where SoundErrorText will find it.
        Mix_SetError("%s", problem.c_str());
        return nullptr;
    }
    // SDL_TRUE makes closing the SDL stream close the file too; if no stream is made, the file is
    // still ours to close.
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) std::fclose(file);
    return stream;
}

int LibraryVolume(int volume) {
    if (volume <= 0) return 0;
    if (volume >= kFullVolume) return MIX_MAX_VOLUME;
    return volume * MIX_MAX_VOLUME / kFullVolume;
}

const char* SoundErrorText() { return Mix_GetError(); }

}  // namespace saverkit::sound
