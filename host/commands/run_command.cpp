// SPDX-License-Identifier: MIT
// lumora run: shows a module in a window, full screen, or inside a window
// someone else made (a screen saver daemon's), at the module's frame interval.
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <strings.h>
#include <string>

#include "command_registry.h"
#include "exit_status.h"
#include "lumora/clock.h"
#include "lumora/failure.h"
#include "lumora/pointer.h"
#include "lumora/screensaver_view.h"
#include "command_line.h"
#include "frame_stepper.h"
#include "module_loader.h"
#include "options.h"
#include "screen_fade.h"
#include "termination.h"
#include "window_id.h"
#include "x_errors.h"
#include "sdl_gl_driver.h"
#include "x11_presenter.h"
#include "view_session.h"

namespace {
// Pointer motion right after a full-screen start is the window appearing, not a person.
constexpr Uint32 kIgnoreMotionMs = 500;

int usage(const std::string& message) { return reportUsage("run", message); }
int fail(const std::string& message) { return reportFailure("run", message); }

// Pixels per point of the display the window is on.
double gDisplayScale = 1;

// Pixels per point: what the window system scales the window by (Wayland),
// or, on X11, where programs draw in pixels, the scale the desktop sets in
// GDK_SCALE.
double displayScale(SDL_Window* window) {
    int pixelWidth = 0, pixelHeight = 0, width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window, &width, &height);
    if (width > 0 && pixelWidth > width) return static_cast<double>(pixelWidth) / width;
    if (const char* gdk = std::getenv("GDK_SCALE")) {
        const int scale = std::atoi(gdk);
        if (scale >= 1 && scale <= 8) return scale;
    }
    return 1;
}

// The window's drawing area in points.
Size pointSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return Size{static_cast<double>(static_cast<int>(w / gDisplayScale)),
                static_cast<double>(static_cast<int>(h / gDisplayScale))};
}

// The pointer in points, as the modules count it.
Point sdlPointer() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return Point{static_cast<short>(y / gDisplayScale), static_cast<short>(x / gDisplayScale)};
}

// Copies the view's picture to the window's back buffer and shows it. This
// runs in the view's own context, so every piece of GL state it changes is
// put back for the engine's next frame.
void present(SDL_Window* window, OpenGLView* gl, PFNGLBINDFRAMEBUFFERPROC bind, PFNGLBLITFRAMEBUFFERPROC blit,
             X11Presenter* x11) {
    if (gl && gl->openGLContext()->makeCurrentContext() && gl->framebuffer()) {
        if (x11 && x11->present(*gl)) return;
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        bind(GL_READ_FRAMEBUFFER, gl->framebuffer());
        bind(GL_DRAW_FRAMEBUFFER, 0);
        // The GL view may be smaller than the area and placed inside it; only
        // then is there a border to paint black.
        int x = static_cast<int>(gl->frame().x * gl->backingScaleFactor());
        int y = static_cast<int>(gl->frame().y * gl->backingScaleFactor());
        int windowWidth = 0, windowHeight = 0;
        SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
        if (x > 0 || y > 0 || x + gl->pixelWidth() < windowWidth || y + gl->pixelHeight() < windowHeight) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        blit(0, 0, gl->pixelWidth(), gl->pixelHeight(), x, y, x + gl->pixelWidth(), y + gl->pixelHeight(),
             GL_COLOR_BUFFER_BIT, GL_NEAREST);
        bind(GL_FRAMEBUFFER, gl->framebuffer());
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    SDL_GL_SwapWindow(window);
}

// Frames shown over the last second, as "12.3 fps".
class FpsCounter {
public:
    // Counts one frame; true when the figure changed.
    bool frame(Uint64 now, double ticksPerSecond) {
        ++frames_;
        if (start_ == 0) start_ = now;
        const double elapsed = static_cast<double>(now - start_) / ticksPerSecond;
        if (elapsed < 1.0) return false;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f fps", frames_ / elapsed);
        text_ = text;
        frames_ = 0;
        start_ = now;
        return true;
    }
    const std::string& text() const { return text_; }

private:
    Uint64 start_ = 0;
    int frames_ = 0;
    std::string text_;
};

// Mesa's software renderer starts a drawing thread per core. Unless the
// person chose a count, run draws on its own thread instead, at any size:
// with drawing threads, Mesa 22 frees a finished frame's fence while the
// thread that signalled it may still be unlocking it, a late write into freed
// memory that now and then corrupts the heap. For a screen saver's frames one
// thread also costs no more CPU, and up to 1080p no frames either. The
// renderer reads the count once, when the window library first loads GL,
// which it does while making the first GL window: so this runs before that.
void keepRendererOnThisThread() {
    setenv("LP_NUM_THREADS", "0", 0);
}

// Pictures a second for a view that draws at the display's rate: the
// display's refresh, at most the default rate (a window system that does not
// say draws at the default).
double displayRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return std::min<double>(mode.refresh_rate, kDefaultDisplayRate);
    return kDefaultDisplayRate;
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
    CommandLine line("run");
    CommonRunFlags common;
    CommonRunOptions options;
    bool fullscreen = false, root = false, showFps = false;
    std::optional<std::string> windowIdText;
    declareCommonRunOptions(line, &common, &options.module);
    declareRateOption(line, &common);
    line.flag("--fullscreen", &fullscreen);
    line.text("--window-id", &windowIdText, "an X window id");
    line.flag("--root", &root);
    line.flag("--fps", &showFps);
    if (int status = line.parse(argc, argv)) return status;
    if (int status = takeCommonRunOptions(line, common, &options)) return status;
    bool drawOnRoot = false;
    std::optional<unsigned long> foreignWindow;
    std::string error;
    if (!checkSettingOverrides(options.module, options.overrides, &error)) return usage(error);
    if (windowIdText) {
        foreignWindow = parseWindowId(*windowIdText);
        if (!foreignWindow) return line.refuse("--window-id");
    }
    if (root) {
        // A screen saver daemon names the window to draw in through the
        // environment; without it, the root window is the one.
        const char* env = std::getenv("XSCREENSAVER_WINDOW");
        if (env && *env) {
            foreignWindow = parseWindowId(env);
            if (!foreignWindow) return usage("XSCREENSAVER_WINDOW does not name a window: " + std::string(env));
        } else {
            drawOnRoot = true;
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
    Size size = options.size.value_or(defaultDrawingSize(options.preview));
    SDL_Window* window = nullptr;
    if (drawOnRoot) {
        unsigned long root = rootWindowOf(std::getenv("DISPLAY"));
        if (!root) {
            SDL_Quit();
            return fail("no root window to draw on (no X display)");
        }
        foreignWindow = root;
    }
    keepRendererOnThisThread();
    if (foreignWindow) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
        window = SDL_CreateWindowFrom(reinterpret_cast<void*>(*foreignWindow));
    } else {
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // Full screen, the window appears only once the screen has faded.
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN;
        std::string title = "Lumora: " + options.module;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        SDL_Rect screen;
        if (fullscreen && SDL_GetDisplayBounds(0, &screen) == 0) {
            // The screen's own size and place, so that the window covers it
            // even where no window manager makes it full screen.
            x = screen.x;
            y = screen.y;
            size = Size{static_cast<double>(screen.w), static_cast<double>(screen.h)};
        }
        window = SDL_CreateWindow(title.c_str(), x, y, static_cast<int>(size.width), static_cast<int>(size.height),
                                  flags);
    }
    if (!window) {
        std::string reason = SDL_GetError();
        SDL_Quit();
        return fail("cannot open a window: " + reason);
    }
    endRunOnXErrors("run");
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
    // LUMORA_PRESENT=gl keeps the GL copy and buffer swap (for comparing the two).
    const char* presentWay = std::getenv("LUMORA_PRESENT");
    std::unique_ptr<X11Presenter> presenter =
        presentWay && std::string(presentWay) == "gl" ? nullptr : X11Presenter::create(window);
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto blit = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBlitFramebuffer"));

    if (options.seed) useSimulatedClock(static_cast<double>(*options.seed));
    applySeed(options);

    int status = kExitOk;
    {
        gDisplayScale = displayScale(window);
        ViewSession session;
        bool isUsage = false;
        if (!session.open(options.module, pointSize(window), options.preview, &error, &isUsage, gDisplayScale)) {
            status = isUsage ? usage(error) : fail(error);
        } else if (bool missingSheet = false;
                   !applySettingOverrides(session.view(), session.module(), options.overrides, &error, &missingSheet)) {
            status = missingSheet ? fail(error) : usage(error);
        } else {
            // A module that asks for it fades the screen to black before its
            // first frame and after its last.
            const bool fade = fullscreen && session.view()->performGammaFade();
            std::unique_ptr<ScreenFade> screenFade;
            if (fade) screenFade = std::make_unique<ScreenFade>(window);
            if (screenFade) screenFade->toBlack();
            if (fullscreen) SDL_ShowWindow(window);
            bool firstFrame = true;
            const Uint32 started = SDL_GetTicks();
            FpsCounter fps;
            if (showFps && !presenter)
                std::fprintf(stderr, "lumora run: --fps draws over the picture only on an X display\n");
            const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
            auto seconds = [ticksPerSecond]() { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
            FrameStepper stepper(*session.view(), FrameStepper::Pace::RealTime,
                                 options.rate ? *options.rate : displayRate(window));
            bool running = true;
            // A signal ends the loop, so that the screen is put back first.
            windDownOnTermination(true);
            while (running && !terminationSignal()) {
                // Sleep in the event wait until the next frame is due: no busy
                // loop, not even for the last fraction of a millisecond.
                const int waitMs = millisecondsUntil(seconds(), stepper.nextDue());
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
                                session.resize(pointSize(window));
                            }
                            break;
                        default:
                            break;
                    }
                    got = SDL_PollEvent(&event);
                }
                if (!running || terminationSignal()) break;
                if (seconds() < stepper.nextDue()) continue;
                const FrameStepper::Step step = stepper.advanceTo(seconds());
                if (auto failure = pendingModuleFailure()) {
                    status = fail(*failure);
                    break;
                }
                if (!step.pictureChanged) continue;
                if (showFps && presenter && fps.frame(SDL_GetPerformanceCounter(), ticksPerSecond))
                    presenter->setCaption(fps.text());
                present(window, session.view()->glView(), bind, blit, presenter.get());
                // A daemon's window can change size behind the window library's back.
                if (foreignWindow && presenter && presenter->windowWidth() > 0) {
                    const Size now{static_cast<double>(static_cast<int>(presenter->windowWidth() / gDisplayScale)),
                                   static_cast<double>(static_cast<int>(presenter->windowHeight() / gDisplayScale))};
                    const Rect shown = session.view()->frame();
                    if (now.width != shown.width || now.height != shown.height) session.resize(now);
                }
                if (firstFrame && screenFade) screenFade->restore();
                firstFrame = false;
            }
            // Ended by a signal, the screen's ramps come back at once (the
            // fade's destructor) instead of after a fade.
            if (fade && !terminationSignal()) {
                if (screenFade && screenFade->available()) {
                    screenFade->toBlack();
                    SDL_HideWindow(window);
                    screenFade->fromBlack();
                } else if (presenter && session.view()->glView()) {
                    // No gamma ramps: the picture itself dims to black.
                    for (double level : fadeLevels(true)) {
                        session.view()->glView()->openGLContext()->makeCurrentContext();
                        presenter->present(*session.view()->glView(), level);
                        SDL_Delay(static_cast<Uint32>(ScreenFade::kSeconds * 1000 / 16));
                    }
                }
            }
        }
        session.close();
    }
    presenter.reset();
    setPointerSource(nullptr);
    setGLDriver(nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
}  // namespace

LUMORA_HOST_COMMAND("run",
                    "run MODULE [--fullscreen | --window-id ID | --root] [--fps] [--rate HZ] [--size WxH] [--preview] "
                    "[--set KEY=VALUE]... [--seed N]",
                    runCommand);
