// lumora render: draws frames headless (EGL, no X server) with a simulated
// clock and writes them as PNG files.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command_registry.h"
#include "exit_status.h"
#include "lumora/screensaver_view.h"
#include "command_line.h"
#include "options.h"
#include "png_writer.h"
#include "headless_run.h"

namespace {
int usage(const std::string& message) { return reportUsage("render", message); }
int fail(const std::string& message) { return reportFailure("render", message); }

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string frameFileName(const std::string& dir, long long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06lld.png", frame);
    return dir + name;
}

int renderCommand(int argc, char** argv) {
    CommandLine line("render");
    CommonRunFlags common;
    CommonRunOptions options;
    std::optional<std::string> framesText, everyText, outText;
    declareCommonRunOptions(line, &common, &options.module);
    line.text("--frames", &framesText, "a whole number of at least 1");
    line.text("--every", &everyText, "a whole number of at least 1");
    line.text("--out", &outText, "a file or folder");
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
        every = parseInteger(*everyText, 1, 100000000);
        if (!every) return line.refuse("--every");
    }
    if (outText && outText->empty()) return line.refuse("--out");
    std::string out = outText.value_or("");
    std::string error;
    if (options.module.empty()) return usage("which module? (see lumora list)");
    if (out.empty()) out = every ? options.module + "-frames" : options.module + ".png";
    if (every) {
        if (!isDirectory(out) && mkdir(out.c_str(), 0755) != 0) {
            return fail("cannot make the folder " + out + ": " + std::strerror(errno));
        }
    } else {
        // Fail before drawing anything if the picture cannot be written.
        struct stat st {};
        bool existed = stat(out.c_str(), &st) == 0;
        FILE* probe = std::fopen(out.c_str(), "ab");
        if (!probe) return fail("cannot write " + out + ": " + std::strerror(errno));
        std::fclose(probe);
        if (!existed) std::remove(out.c_str());
    }

    HeadlessRun run;
    int status = run.open("render", options);
    if (status != kExitOk) return status;
    for (long long frame = 1; frame <= frames; ++frame) {
        status = run.step();
        if (status != kExitOk) break;
        OpenGLView* gl = run.view()->glView();
        bool write = every ? frame % *every == 0 : frame == frames;
        if (!write) continue;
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
    if (status == kExitOk) std::printf("%s\n", out.c_str());
    return status;
}
}  // namespace

LUMORA_HOST_COMMAND("render",
                    "render MODULE [--frames N] [--size WxH] [--preview] [--set KEY=VALUE]... [--seed N] "
                    "[--out FILE.png | --out DIR --every K]",
                    renderCommand);
