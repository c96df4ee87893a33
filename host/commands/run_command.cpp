// lumora run: shows a module in a window, full screen, or inside a window
// someone else made (a screen saver daemon's), at the module's frame interval.
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>

#include "command_registry.h"
#include "exit_status.h"
#include "lumora/clock.h"
#include "lumora/failure.h"
#include "lumora/pointer.h"
#include "lumora/screensaver_view.h"
#include "module_loader.h"
#include "options.h"
#include "sdl_gl_driver.h"
#include "view_session.h"

namespace {
constexpr Size kDefaultSize{800, 600};
constexpr Size kDefaultPreviewSize{296, 184};
// Pointer motion right after a full-screen start is the window appearing, not a person.
constexpr Uint32 kIgnoreMotionMs = 500;

int usage(const std::string& message) { return reportUsage("run", message); }
int fail(const std::string& message) { return reportFailure("run", message); }

Point sdlPointer() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return Point{static_cast<short>(y), static_cast<short>(x)};
}

// Copies the view's picture to the window's back buffer and shows it. This
// runs in the view's own context, so every piece of GL state it changes is
// put back for the engine's next frame.
void present(SDL_Window* window, OpenGLView* gl, PFNGLBINDFRAMEBUFFERPROC bind, PFNGLBLITFRAMEBUFFERPROC blit) {
    if (gl && gl->openGLContext()->makeCurrentContext() && gl->framebuffer()) {
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        bind(GL_READ_FRAMEBUFFER, gl->framebuffer());
        bind(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The GL view may be smaller than the area and placed inside it.
        int x = static_cast<int>(gl->frame().x), y = static_cast<int>(gl->frame().y);
        blit(0, 0, gl->pixelWidth(), gl->pixelHeight(), x, y, x + gl->pixelWidth(), y + gl->pixelHeight(),
             GL_COLOR_BUFFER_BIT, GL_NEAREST);
        bind(GL_FRAMEBUFFER, gl->framebuffer());
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    SDL_GL_SwapWindow(window);
}

// When no display server answers, SDL falls back to drivers that draw off
// screen; a run there would go on for ever with no window. Only a driver that
// shows windows counts, or the one SDL_VIDEODRIVER names on purpose.
bool windowingDriverInUse() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && strcasecmp(asked, driver) == 0;
}

// "DISPLAY=:1" or "WAYLAND_DISPLAY=wayland-0", for messages.
std::string displayNamed(const char* x11, const char* wayland) {
    if (wayland && *wayland) return "WAYLAND_DISPLAY=" + std::string(wayland);
    return "DISPLAY=" + std::string(x11 ? x11 : "");
}

int runCommand(int argc, char** argv) {
    ArgumentReader reader(argc, argv, 1);
    CommonRunOptions options;
    bool fullscreen = false;
    std::optional<unsigned long> foreignWindow;
    std::string error;
    while (!reader.done()) {
        std::string arg = reader.take();
        int taken = takeCommonOption(arg, reader, &options, &error);
        if (taken == kExitUsage) return usage(error);
        if (taken == 0) continue;
        if (arg == "--fullscreen") {
            fullscreen = true;
        } else if (arg == "--window-id") {
            auto v = reader.value();
            char* end = nullptr;
            unsigned long id = v ? std::strtoul(v->c_str(), &end, 0) : 0;
            if (!v || v->empty() || *end != '\0' || id == 0) return usage("--window-id needs an X window id");
            foreignWindow = id;
        } else if (arg == "--root") {
            // A screen saver daemon names the window to draw in through the environment.
            const char* env = std::getenv("XSCREENSAVER_WINDOW");
            char* end = nullptr;
            unsigned long id = env ? std::strtoul(env, &end, 0) : 0;
            if (!env || *end != '\0' || id == 0) return usage("--root needs XSCREENSAVER_WINDOW to name a window");
            foreignWindow = id;
        } else if (takeModuleName(arg, &options, &error) != 0) {
            return usage(error);
        }
    }
    if (options.module.empty()) return usage("which module? (see lumora list)");
    {
        // An unknown module is a usage error whether or not there is a display.
        LoadedModule module;
        if (!loadModule(options.module, &module, &error)) return usage(error);
    }

    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        return fail("no display to open a window on (DISPLAY is not set); lumora render draws without one");
    }
    // The drivers for the display the environment names, and no others (SDL
    // reads the choice from its environment variable when it starts video).
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen) setenv("SDL_VIDEODRIVER", wayland && *wayland ? "wayland,x11" : "x11", 1);
    const int initialised = SDL_Init(SDL_INIT_VIDEO);
    if (!driverChosen) unsetenv("SDL_VIDEODRIVER");
    if (initialised != 0) {
        return fail("no display to open a window on (" + displayNamed(x11, wayland) + " cannot be reached: " +
                    SDL_GetError() + "); lumora render draws without one");
    }
    if (!windowingDriverInUse()) {
        SDL_Quit();
        return fail("no display to open a window on (" + displayNamed(x11, wayland) +
                    " cannot be reached); lumora render draws without one");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Size size = options.size.value_or(options.preview ? kDefaultPreviewSize : kDefaultSize);
    SDL_Window* window = nullptr;
    if (foreignWindow) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
        window = SDL_CreateWindowFrom(reinterpret_cast<void*>(*foreignWindow));
    } else {
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        std::string title = "Lumora: " + options.module;
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(size.width), static_cast<int>(size.height), flags);
    }
    if (!window) {
        std::string reason = SDL_GetError();
        SDL_Quit();
        return fail("cannot open a window: " + reason);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return fail("no OpenGL for the window: " + reason);
    }
    SDL_GL_SetSwapInterval(0);  // the module's own interval paces the frames
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
    SDLGLDriver driver(window, context);
    setGLDriver(&driver);
    setPointerSource(&sdlPointer);
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto blit = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBlitFramebuffer"));

    if (options.seed) useSimulatedClock(static_cast<double>(*options.seed));
    applySeed(options);

    int status = kExitOk;
    {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        ViewSession session;
        bool isUsage = false;
        if (!session.open(options.module, Size{double(w), double(h)}, options.preview, &error, &isUsage)) {
            status = isUsage ? usage(error) : fail(error);
        } else if (bool missingSheet = false;
                   !applySettingOverrides(session.view(), session.module(), options.overrides, &error, &missingSheet)) {
            status = missingSheet ? fail(error) : usage(error);
        } else {
            const Uint32 started = SDL_GetTicks();
            Uint64 next = SDL_GetPerformanceCounter();
            const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
            bool running = true;
            while (running) {
                // Sleep in the event wait until the next frame is due: no busy loop.
                Uint64 now = SDL_GetPerformanceCounter();
                int waitMs = now >= next ? 0 : static_cast<int>((next - now) * 1000.0 / ticksPerSecond);
                SDL_Event event;
                bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event);
                while (got) {
                    switch (event.type) {
                        case SDL_QUIT:
                            running = false;
                            break;
                        case SDL_KEYDOWN:
                            if (fullscreen || event.key.keysym.sym == SDLK_ESCAPE) running = false;
                            break;
                        case SDL_MOUSEBUTTONDOWN:
                            if (fullscreen) running = false;
                            break;
                        case SDL_MOUSEMOTION:
                            if (fullscreen && SDL_GetTicks() - started > kIgnoreMotionMs) running = false;
                            break;
                        case SDL_WINDOWEVENT:
                            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                                SDL_GL_GetDrawableSize(window, &w, &h);
                                session.resize(Size{double(w), double(h)});
                            }
                            break;
                        default:
                            break;
                    }
                    got = SDL_PollEvent(&event);
                }
                if (!running) break;
                if (SDL_GetPerformanceCounter() < next) continue;
                double interval = session.view()->animationTimeInterval();
                if (!(interval > 0)) interval = 1.0 / 30.0;
                next += static_cast<Uint64>(interval * ticksPerSecond);
                if (next < SDL_GetPerformanceCounter()) next = SDL_GetPerformanceCounter();
                session.view()->animateOneFrame();
                if (clockIsSimulated()) advanceSimulatedClock(interval);
                if (auto failure = pendingModuleFailure()) {
                    status = fail(*failure);
                    break;
                }
                present(window, session.view()->glView(), bind, blit);
            }
        }
        session.close();
    }
    setPointerSource(nullptr);
    setGLDriver(nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
}  // namespace

LUMORA_HOST_COMMAND("run",
                    "run MODULE [--fullscreen | --window-id ID | --root] [--size WxH] [--preview] "
                    "[--set KEY=VALUE]... [--seed N]",
                    runCommand);
