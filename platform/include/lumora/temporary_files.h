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

// Removes every remembered file. Uses only async-signal-safe calls, for a
// signal handler.
void removeTemporaryFilesNow();

}  // namespace lumora
