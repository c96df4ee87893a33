// SPDX-License-Identifier: MIT
#include "lumora/process_temporary_files.h"

#include "lumora/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace lumora {

// Puts the creating process's id into temporary file names, so that a later process can delete
// files whose creator is gone. Both functions need the same folder, prefix and separator, because
// the second parses the names the first builds.
int createProcessTemporaryFile(const std::string& folder, const std::string& prefix, char separator,
                               std::string* path, int* id) {
    return createTemporaryFile(folder + "/" + prefix + std::to_string(::getpid()) + separator, path, id);
}

void removeAbandonedProcessFiles(const std::string& folder, const std::string& prefix, char separator) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // Zero and negative ids are skipped because kill would take them as process groups. The
        // separator must follow the digits directly.
        if (pid <= 0 || *end != separator || pid == ::getpid()) continue;
        // Signal 0 only tests for the process. Other errors, such as EPERM for another user's
        // process, mean it may exist, so its file stays.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& file : stale) ::unlink(file.c_str());
}

}  // namespace lumora
