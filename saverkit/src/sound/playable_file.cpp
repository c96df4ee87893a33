#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "saverkit/sound.h"

namespace saverkit::sound {

int FilePathToFSSpec(const std::string& path, FSSpec* spec) {
    if (path.empty()) return ENOENT;
    if (path.find('\0') != std::string::npos) return EINVAL;
    // Opening (rather than asking access()) proves the file can really be read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno != 0 ? errno : EIO;
    struct stat info {};
    int result = 0;
    if (::fstat(fd, &info) != 0)
        result = errno != 0 ? errno : EIO;
    else if (S_ISDIR(info.st_mode))
        result = EISDIR;
    else if (!S_ISREG(info.st_mode))
        result = EINVAL;
    ::close(fd);
    if (result == 0 && spec != nullptr) spec->path = path;
    return result;
}

int LibraryVolume(int volume) {
    if (volume <= 0) return 0;
    if (volume >= kFullVolume) return MIX_MAX_VOLUME;
    return volume * MIX_MAX_VOLUME / kFullVolume;
}

const char* SoundErrorText() { return Mix_GetError(); }

}  // namespace saverkit::sound
