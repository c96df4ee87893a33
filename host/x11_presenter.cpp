// SPDX-License-Identifier: MIT
#include "x11_presenter.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

#include "lumora/gl_view.h"

#ifndef GL_PACK_INVERT_MESA
#define GL_PACK_INVERT_MESA 0x8758
#endif

struct X11Presenter::State {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
    int lastWindowWidth = -1, lastWindowHeight = -1;
    bool packInvert = false, checkedExtensions = false;
    std::string caption;
    XFontStruct* font = nullptr;
};

namespace {
// An X error while attaching the segment (a remote server) must not end the
// program: it only means this way of presenting is not available.
bool attachFailed = false;
int noteAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}
}  // namespace

std::unique_ptr<X11Presenter> X11Presenter::create(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    if (!XShmQueryExtension(display)) return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return nullptr;
    Visual* visual = attributes.visual;
    // The picture is read as B, G, R, A bytes: the layout of a little-endian
    // 24/32-bit pixel with red in the high byte. A direct-colour window (what
    // SDL picks for GL on some servers) shows those pixels through its
    // colormap, exactly as a GL buffer swap into it would.
    const bool colourPerChannel = visual->c_class == TrueColor || visual->c_class == DirectColor;
    if ((attributes.depth != 24 && attributes.depth != 32) || !colourPerChannel ||
        visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff ||
        ImageByteOrder(display) != LSBFirst)
        return nullptr;
    std::unique_ptr<X11Presenter> presenter(new X11Presenter());
    presenter->state_ = std::make_unique<State>();
    State& s = *presenter->state_;
    s.display = display;
    s.window = info.info.x11.window;
    s.visual = visual;
    s.depth = attributes.depth;
    s.gc = XCreateGC(display, s.window, 0, nullptr);
    if (!s.gc) return nullptr;
    // Find out now, with a small image, whether the server can attach our memory.
    if (!presenter->ensureImage(16, 16)) return nullptr;
    return presenter;
}

X11Presenter::~X11Presenter() {
    if (!state_) return;
    releaseImage();
    if (state_->font) XFreeFont(state_->display, state_->font);
    if (state_->gc) XFreeGC(state_->display, state_->gc);
}

void X11Presenter::releaseImage() {
    State& s = *state_;
    if (!s.image) return;
    if (s.attached) {
        XShmDetach(s.display, &s.shm);
        XSync(s.display, False);
    }
    s.image->data = nullptr;
    XDestroyImage(s.image);
    if (s.shm.shmaddr && s.shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(s.shm.shmaddr);
    s.image = nullptr;
    s.shm = XShmSegmentInfo{};
    s.attached = false;
}

bool X11Presenter::ensureImage(int width, int height) {
    State& s = *state_;
    if (s.image && s.image->width == width && s.image->height == height) return true;
    releaseImage();
    s.image = XShmCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, nullptr, &s.shm,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!s.image || s.image->bits_per_pixel != 32 || s.image->bytes_per_line != width * 4) {
        releaseImage();
        return false;
    }
    s.shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(s.image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (s.shm.shmid < 0) {
        releaseImage();
        return false;
    }
    s.shm.shmaddr = s.image->data = static_cast<char*>(shmat(s.shm.shmid, nullptr, 0));
    // Marked for removal at once: it goes away when both sides have detached,
    // even if this program is killed.
    shmctl(s.shm.shmid, IPC_RMID, nullptr);
    if (s.shm.shmaddr == reinterpret_cast<char*>(-1)) {
        s.shm.shmaddr = nullptr;
        releaseImage();
        return false;
    }
    s.shm.readOnly = True;
    XSync(s.display, False);
    attachFailed = false;
    auto previous = XSetErrorHandler(noteAttachError);
    s.attached = XShmAttach(s.display, &s.shm) != 0;
    XSync(s.display, False);
    XSetErrorHandler(previous);
    if (!s.attached || attachFailed) {
        s.attached = false;
        releaseImage();
        return false;
    }
    return true;
}

void X11Presenter::setCaption(const std::string& text) { state_->caption = text; }
int X11Presenter::windowWidth() const { return state_->lastWindowWidth; }
int X11Presenter::windowHeight() const { return state_->lastWindowHeight; }

// White text on black in the picture's lower left corner, in the server's
// standard fixed font.
void X11Presenter::drawCaption(int x, int y) {
    State& s = *state_;
    if (!s.font) s.font = XLoadQueryFont(s.display, "fixed");
    if (!s.font) return;
    const int screen = DefaultScreen(s.display);
    XSetFont(s.display, s.gc, s.font->fid);
    XSetForeground(s.display, s.gc, WhitePixel(s.display, screen));
    XSetBackground(s.display, s.gc, BlackPixel(s.display, screen));
    const int bottom = y + (s.image ? s.image->height : 0);
    XDrawImageString(s.display, s.window, s.gc, x + 8, bottom - 8 - s.font->descent, s.caption.c_str(),
                     static_cast<int>(s.caption.size()));
}

bool X11Presenter::present(OpenGLView& view, double brightness) {
    State& s = *state_;
    if (!view.framebuffer()) return false;
    if (!s.checkedExtensions) {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        s.packInvert = extensions && std::strstr(extensions, "GL_MESA_pack_invert");
        s.checkedExtensions = true;
    }
    const int width = view.pixelWidth(), height = view.pixelHeight();
    if (width <= 0 || height <= 0 || !ensureImage(width, height)) return false;

    GLint previousFramebuffer = 0, packAlignment = 4, packRowLength = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &packRowLength);
    auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    bindFramebuffer(GL_READ_FRAMEBUFFER, view.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (s.packInvert) glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, s.image->data);
    if (s.packInvert) {
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    } else {
        // GL's rows run bottom up, X's top down.
        const size_t row = static_cast<size_t>(width) * 4;
        char* data = s.image->data;
        std::unique_ptr<char[]> swap(new char[row]);
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            std::memcpy(swap.get(), data + row * top, row);
            std::memcpy(data + row * top, data + row * bottom, row);
            std::memcpy(data + row * bottom, swap.get(), row);
        }
    }
    if (brightness < 1.0) {
        const int scale = static_cast<int>(std::max(0.0, brightness) * 256);
        unsigned char* p = reinterpret_cast<unsigned char*>(s.image->data);
        for (size_t i = 0, n = static_cast<size_t>(width) * height * 4; i < n; ++i)
            p[i] = static_cast<unsigned char>((p[i] * scale) >> 8);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, packRowLength);
    bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));

    // The view sits in the window with its origin at the lower left.
    XWindowAttributes attributes;
    XGetWindowAttributes(s.display, s.window, &attributes);
    const double scale = view.backingScaleFactor();
    const int x = static_cast<int>(view.frame().x * scale);
    const int y = attributes.height - static_cast<int>(view.frame().y * scale) - height;
    if (attributes.width != s.lastWindowWidth || attributes.height != s.lastWindowHeight) {
        // A new window size: paint once what the picture does not cover.
        XSetForeground(s.display, s.gc, BlackPixel(s.display, DefaultScreen(s.display)));
        XFillRectangle(s.display, s.window, s.gc, 0, 0, static_cast<unsigned>(attributes.width),
                       static_cast<unsigned>(attributes.height));
        s.lastWindowWidth = attributes.width;
        s.lastWindowHeight = attributes.height;
    }
    XShmPutImage(s.display, s.window, s.gc, s.image, 0, 0, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    if (!s.caption.empty()) drawCaption(x, y);
    // The next frame writes into the same memory: wait until the server has copied it.
    XSync(s.display, False);
    return true;
}

unsigned long rootWindowOf(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (!display) return 0;
    unsigned long root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}
