// SPDX-License-Identifier: MIT
#pragma once
// Temporary files that must not outlive a run ended by a signal. A writer
// names its temporary file here while the file exists under that name; the
// program's handler for SIGTERM and SIGINT removes every file named here
// before the process ends. (Files of a process killed outright are removed by
// the next write of the same destination instead.)

#include <string>

namespace lumora {

// Remembers path until forgetTemporaryFile(id). -1 when the table is full:
// the file is then not removed on a signal.
int rememberTemporaryFile(const std::string& path);
void forgetTemporaryFile(int id);

// Creates a new file stem + six random letters or digits (mode 0600,
// close-on-exec, never one that exists), remembered from before it exists,
// so that a signal at any moment leaves no file behind. Returns its
// descriptor, its name in *path and its id for forgetTemporaryFile in *id;
// -1 with errno set when no file could be made.
int createTemporaryFile(const std::string& stem, std::string* path, int* id);

// Removes every remembered file. Uses only async-signal-safe calls, for a
// signal handler.
void removeTemporaryFilesNow();

}  // namespace lumora
