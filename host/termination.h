// SPDX-License-Identifier: MIT
#pragma once
// How a run ends on SIGTERM or SIGINT: within moments, by that signal (a shell
// sees status 143 or 130), with no temporary file left behind. The program's
// own handler is installed before anything else starts, so that no library
// (the sound library installs handlers of its own that turn the signal into
// a quit event nobody may read) keeps the signal from ending the run.

// Installs the handler; main calls it first.
void installTerminationHandling();

// A loop that must undo something before the process ends (a full-screen run
// restores the screen's gamma) asks, while it runs, for the signal only to be
// noted; it then sees terminationSignal(), returns, and main ends the process
// by the signal (endIfTerminated). A second signal ends it at once.
void windDownOnTermination(bool windDown);
// The signal noted, or 0.
int terminationSignal();

// When a signal was noted, ends the process by it (no return); otherwise
// returns.
void endIfTerminated();
