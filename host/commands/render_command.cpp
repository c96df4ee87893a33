// SPDX-License-Identifier: MIT
// lumora render: draws frames headless (EGL, no X server) with a simulated
// clock and writes them as PNG files.
#include <GL/gl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command_registry.h"
#include "lumora/atomic_file.h"
#include "exit_status.h"
#include "lumora/screensaver_view.h"
#include "command_line.h"
#include "options.h"
#include "png_writer.h"
#include "headless_run.h"

namespace {
int usage(const std::string& message) { return reportUsage("render", message); }
int fail(const std::string& message) { return reportFailure("render", message); }

// stat follows symbolic links, so a link to a folder counts. A path that cannot be looked at gives
// false, which leaves it to mkdir in renderCommand to report the reason.
bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The GL errors the last frame left behind ("" when none), as
// "GL error 0x0500 (invalid enum)", several joined by commas.
std::string glErrorsOfFrame() {
    std::string errors;
    // glGetError reports one flag per call; a broken context can keep
    // returning errors, so a frame reports at most a handful.
    for (int i = 0; i < 8; ++i) {
        // Reading a flag also clears it, so an error collected for one frame is not reported again
        // for the next.
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR) break;
        const char* name = code == GL_INVALID_ENUM        ? " (invalid enum)"
                           : code == GL_INVALID_VALUE     ? " (invalid value)"
                           : code == GL_INVALID_OPERATION ? " (invalid operation)"
                           : code == GL_STACK_OVERFLOW    ? " (stack overflow)"
                           : code == GL_STACK_UNDERFLOW   ? " (stack underflow)"
                           : code == GL_OUT_OF_MEMORY     ? " (out of memory)"
                                                          : "";
        char text[64];
        std::snprintf(text, sizeof text, "%sGL error 0x%04x%s", errors.empty() ? "" : ", ",
                      static_cast<unsigned>(code), name);
        errors += text;
    }
    return errors;
}

std::string frameFileName(const std::string& dir, long long frame) {
    char name[32];
    // Zero padding keeps the files in frame order when sorted by name: frame 50 becomes
    // /000050.png. Numbers above 999999 just grow longer, and the largest that --frames allows has
    // nine digits, which still fits the buffer.
    std::snprintf(name, sizeof name, "/%06lld.png", frame);
    return dir + name;
}

// Checks run from cheap to costly: option values, then the output place, then opening the module,
// so a mistake shows before any drawing. From the loop on, a failure sets status and breaks
// instead of returning, so that run.close() is reached.
int renderCommand(int argc, char** argv) {
    CommandLine line("render");
    CommonRunFlags common;
    CommonRunOptions options;
    std::optional<std::string> framesText, everyText, outText;
    declareCommonRunOptions(line, &common, &options.module);
    declareRateOption(line, &common);
    line.text("--frames", &framesText, "a whole number of at least 1");
    line.text("--every", &everyText, "a whole number of at least 1");
    line.text("--out", &outText, "a file or folder");
    bool checkGL = false;
    line.flag("--check-gl", &checkGL);
    if (int status = line.parse(argc, argv)) return status;
    if (int status = takeCommonRunOptions(line, common, &options)) return status;
    long long frames = 100;
    std::optional<long long> every;
    if (framesText) {
        auto n = parseInteger(*framesText, 1, 100000000);
        if (!n) return line.refuse("--frames");
        frames = *n;
    }
    if (everyText) {
        // The lower bound of 1 also keeps the remainder taken in the frame loop from dividing by
        // zero.
        every = parseInteger(*everyText, 1, 100000000);
        if (!every) return line.refuse("--every");
    }
    if (outText && outText->empty()) return line.refuse("--out");
    std::string out = outText.value_or("");
    std::string error;
    if (options.module.empty()) return usage("which module? (see lumora list)");
    // Compares with the default of 100 when --frames is not given, so --every 200 alone is
    // refused. Equal values pass and give one picture, the last frame.
    if (every && *every > frames) {
        return usage("--every " + std::to_string(*every) + " is more than --frames " + std::to_string(frames) +
                     ": no frame would be written");
    }
    if (out.empty()) out = every ? options.module + "-frames" : options.module + ".png";
    if (every) {
        // An existing folder is used as it is. mkdir makes one level only, so a missing parent
        // folder is a failure.
        if (!isDirectory(out) && mkdir(out.c_str(), 0755) != 0) {
            return fail("cannot make the folder " + out + ": " + std::strerror(errno));
        }
    } else {
        // Fail before drawing anything if the picture cannot be written;
        // nothing is created or changed at the path until the picture is done.
        std::string reason;
        if (!lumora::checkOutputPath(out, &reason)) return fail("cannot write " + out + ": " + reason);
    }

    HeadlessRun run;
    int status = run.open("render", options);
    if (status != kExitOk) return status;
    for (long long frame = 1; frame <= frames; ++frame) {
        // Frames that are not written are stepped too, since --every and --frames choose which
        // pictures are kept, not how far the module runs.
        status = run.step();
        if (status != kExitOk) break;
        // Checked for each frame, written or not, and ahead of readPixels, so this frame's own
        // read-back cannot add to the errors reported for it. A frame with errors is not written.
        if (checkGL) {
            if (std::string errors = glErrorsOfFrame(); !errors.empty()) {
                status = fail("frame " + std::to_string(frame) + ": " + errors);
                break;
            }
        }
        OpenGLView* gl = run.view()->glView();
        // With --frames 100 --every 30 this picks 30, 60 and 90; frame 100 is not added as a last
        // picture. Without --every only the final frame is written.
        bool write = every ? frame % *every == 0 : frame == frames;
        if (!write) continue;
        // Asked only when a picture is due, so a module without a GL view still runs up to that
        // frame before it fails.
        if (!gl) {
            status = fail("module " + options.module + " draws nothing");
            break;
        }
        std::vector<uint8_t> pixels = gl->readPixels();
        std::string path = every ? frameFileName(out, frame) : out;
        if (!writePNG(path, gl->pixelWidth(), gl->pixelHeight(), pixels, &error)) {
            status = fail(error);
            break;
        }
    }
    run.close();
    // Names the result on success only: the folder with --every, otherwise the file. Frames
    // written before a failure stay on disk.
    if (status == kExitOk && out != "-") std::printf("%s\n", out.c_str());
    return status;
}
}  // namespace

LUMORA_HOST_COMMAND("render",
                    "render MODULE [--frames N] [--rate HZ] [--size WxH] [--preview] [--set KEY=VALUE]... [--seed N] "
                    "[--out FILE.png | --out DIR --every K] [--check-gl]",
                    renderCommand);
