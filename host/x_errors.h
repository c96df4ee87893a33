// SPDX-License-Identifier: MIT
#pragma once
// What a window run does when the X server refuses a request (the foreign
// window it draws in was destroyed, say) or goes away: one line on standard
// error and status 1, in place of the X library's dump of the failed request
// over several lines.

// Installs the handlers for the display connections of this process; the
// line starts "lumora COMMAND: ".
void endRunOnXErrors(const char* command);
