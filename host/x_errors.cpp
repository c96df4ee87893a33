// SPDX-License-Identifier: MIT
#include "x_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "lumora/temporary_files.h"

namespace {

const char* gCommand = "run";

[[noreturn]] void end(const char* what) {
    std::fprintf(stderr, "lumora %s: %s\n", gCommand, what);
    std::fflush(stderr);
    lumora::removeTemporaryFilesNow();
    std::_Exit(1);
}

int onError(Display* display, XErrorEvent* event) {
    char text[160] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    // Any refusal ends the run as the X library's own handler would; the
    // usual one is a window destroyed by the program that made it.
    char line[320];
    std::snprintf(line, sizeof line, "the X server refused a request (%s); the window drawn in may be gone", text);
    end(line);
}

int onIoError(Display*) { end("the connection to the X server was lost"); }

}  // namespace

void endRunOnXErrors(const char* command) {
    gCommand = command;
    XSetErrorHandler(onError);
    XSetIOErrorHandler(onIoError);
}
