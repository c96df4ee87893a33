#include "view_session.h"

#include <cstdlib>

#include "exit_status.h"
#include "lumora/screensaver_view.h"
#include "options.h"

ViewSession::~ViewSession() { close(); }

bool ViewSession::open(const std::string& moduleName, Size size, bool preview, std::string* error, bool* usage,
                       double scale) {
    *usage = false;
    if (!loadModule(moduleName, &module_, error)) {
        *usage = error->rfind("unknown module", 0) == 0;
        return false;
    }
    if (!module_.descriptor->create) {
        *error = "module " + moduleName + " has no view to show yet";
        return false;
    }
    view_.reset(module_.descriptor->create());
    if (!view_ || !view_->initWithFrame(Rect{0, 0, size.width, size.height}, preview)) {
        view_.reset();
        *error = "module " + moduleName + " could not create its view";
        return false;
    }
    if (OpenGLView* gl = view_->glView()) gl->setBackingScaleFactor(scale);
    view_->setFrameSize(size);
    return true;
}

void ViewSession::resize(Size size) {
    if (view_) view_->setFrameSize(size);
}

void ViewSession::close() {
    if (!view_) return;
    // The engine's shutdown frees its GL objects in the view's own context.
    if (OpenGLView* gl = view_->glView()) gl->openGLContext()->makeCurrentContext();
    view_.reset();
}

int takeCommonOption(const std::string& flag, ArgumentReader& reader, CommonRunOptions* options,
                     std::string* error) {
    if (flag == "--preview") {
        options->preview = true;
        return 0;
    }
    if (flag == "--size") {
        auto v = reader.value();
        options->size = v ? parseSize(*v) : std::nullopt;
        if (!options->size) {
            *error = "--size needs WIDTHxHEIGHT (for example 800x600), each 1 to 16384";
            return kExitUsage;
        }
        return 0;
    }
    if (flag == "--set") {
        auto v = reader.value();
        auto kv = v ? parseAssignment(*v) : std::nullopt;
        if (!kv) {
            *error = "--set needs KEY=VALUE";
            return kExitUsage;
        }
        options->overrides.push_back({kv->first, kv->second});
        return 0;
    }
    if (flag == "--seed") {
        auto v = reader.value();
        auto n = v ? parseInteger(*v, 0, 4294967295LL) : std::nullopt;
        if (!n) {
            *error = "--seed needs a whole number from 0 to 4294967295";
            return kExitUsage;
        }
        options->seed = static_cast<unsigned>(*n);
        return 0;
    }
    return -1;
}

int takeModuleName(const std::string& arg, CommonRunOptions* options, std::string* error) {
    if (!arg.empty() && arg[0] == '-') {
        *error = "unknown option " + arg;
        return kExitUsage;
    }
    if (!options->module.empty()) {
        *error = "unexpected argument " + arg;
        return kExitUsage;
    }
    options->module = arg;
    return 0;
}

void applySeed(const CommonRunOptions& options) {
    if (!options.seed) return;
    std::srand(*options.seed);
    ::srandom(*options.seed);
}
