// SPDX-License-Identifier: MIT
#pragma once
// Temporary files named after the process that writes them:
// FOLDER/PREFIX + process id + separator + six unique characters. A file left
// by a process that was killed while writing is recognised by its name and
// removed by the next writer of the same kind, while the files of writers
// still running are left alone.

#include <string>

namespace lumora {

// Makes such a file for this process, new (O_EXCL, so a planted file or
// symbolic link is never opened) and closed on exec, and remembered for
// removal on a signal from before it exists (see temporary_files.h).
// Returns its descriptor, *path and the id for forgetTemporaryFile in *id,
// or -1 with errno set.
int createProcessTemporaryFile(const std::string& folder, const std::string& prefix, char separator,
                               std::string* path, int* id);

// Removes the files in folder named PREFIX + process id + separator + ...
// whose process no longer runs. This process's own files are kept.
void removeAbandonedProcessFiles(const std::string& folder, const std::string& prefix, char separator);

}  // namespace lumora
