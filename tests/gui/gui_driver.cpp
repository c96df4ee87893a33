// SPDX-License-Identifier: MIT
#include "gui_driver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

// Starts a private Xvfb server, opens GTK on it and plays pointer and keyboard input into it, so a
// test can work real windows from inside their own process. Input goes out on a separate X
// connection and comes back to GTK as ordinary events, so a press has an effect only once GTK's
// loop has run. Tests therefore pair input with a wait that syncs that connection and pumps the
// loop. Dialogs that run a nested loop are handled from a timer set up before the click that opens
// them. One driver serves the whole program and stops the server at exit.
extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// Depth-first over a widget and every child, internal ones included.
GtkWidget* findIn(GtkWidget* widget, const std::string& name) {
    // An unmapped widget hides its whole subtree from the search, so a named button on a page not
    // shown is not found.
    if (!gtk_widget_get_mapped(widget)) return nullptr;
    if (AtkObject* accessible = gtk_widget_get_accessible(widget)) {
        const char* n = atk_object_get_name(accessible);
        if (n && name == n) return widget;
    }
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    struct Search {
        const std::string* name;
        GtkWidget* found;
    } search{&name, nullptr};
    // gtk_container_forall cannot be stopped early. Once a match is stored the remaining children
    // are passed over, so the first match in depth-first order wins.
    gtk_container_forall(
        GTK_CONTAINER(widget),
        +[](GtkWidget* child, gpointer data) {
            auto* s = static_cast<Search*>(data);
            if (!s->found) s->found = findIn(child, *s->name);
        },
        &search);
    return search.found;
}
}  // namespace

// The start is tried once per program. A failure is kept in a static, so later tests get the same
// reason at once instead of waiting for the server again. whyNot is written only when null is
// returned.
GuiDriver* GuiDriver::get(std::string* whyNot) {
    static GuiDriver* driver = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto* d = new GuiDriver;
        if (d->start(&failure)) {
            driver = d;
            // The X server goes when the program ends.
            std::atexit(+[] {
                if (driver) delete driver;
            });
        } else {
            // Deleting a driver that started halfway also ends a server it had already launched,
            // since the destructor goes by serverPid_.
            delete d;
        }
    }
    if (!driver) *whyNot = failure;
    return driver;
}

// The order matters: the server must report its display number before DISPLAY can be set, and the
// environment must be complete before GTK is initialised. On failure whatever was opened stays in
// the members for the destructor to release.
bool GuiDriver::start(std::string* whyNot) {
    int fds[2];
    if (pipe(fds) != 0) {
        *whyNot = "no pipe";
        return false;
    }
    // Only the read end is closed on exec. The write end must survive into Xvfb, which is told its
    // number through -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // Xvfb picks a free display number and writes it to the pipe when it is ready.
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    // execvp wants writable pointers ended by a null. They point into the strings of args, which
    // must stay unchanged until the child has used them. Both lists are built before the fork, so
    // the child has no memory to allocate.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server must not outlive this program, however the program ends
    // (a failed assertion that aborts, a timeout's kill): it gets SIGKILL
    // when its parent goes.
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between fork and prctl, no death signal would come any more. A
        // changed parent id reveals that case, and the child leaves by itself.
        if (getppid() != parent) _exit(127);
        int null = open("/dev/null", O_WRONLY);
        // The server's own output would mix with the test results. The display number is not
        // affected, as it travels through the pipe's descriptor.
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    // The parent must drop its copy of the write end. Otherwise a child that exits would not give
    // end of file, and the loop below would wait out its full deadline.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        *whyNot = "no process for Xvfb could be made";
        return false;
    }
    serverPid_ = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = Clock::now() + std::chrono::seconds(20);
    // The number may arrive in pieces, so reading goes on until the newline: "9" and then "9\n"
    // make display 99. Each poll waits at most 100 ms so that the 20 second deadline is noticed.
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[32];
        ssize_t n = read(fds[0], buf, sizeof buf);
        // End of file here means the child has gone, or at least closed the pipe, before reporting
        // a complete number.
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        // A child that could not run Xvfb has ended with 127, closing the pipe unread.
        int status = 0;
        bool missing = waitpid(pid, &status, WNOHANG) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 127;
        // The child has just been reaped, so its id may be reused by the system. Forgetting it
        // keeps the destructor from signalling or waiting for a process that is not ours.
        if (missing) serverPid_ = -1;
        *whyNot = missing ? "Xvfb cannot be started (install the package xvfb)" : "Xvfb did not start";
        return false;
    }
    number.resize(number.find('\n'));
    std::string display = ":" + number;
    // These variables change this process itself, so they must be set before gtk_init_check, and
    // child processes that inherit the environment see them too.
    setenv("DISPLAY", display.c_str(), 1);
    // No accessibility bus here: GTK's own accessible objects are enough. No
    // session bus either: one started for this X server would end with it and
    // take the program down with a SIGTERM. Files and settings stay local.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumora-test-bus", 1);
    setenv("GIO_USE_VFS", "local", 1);
    setenv("GIO_USE_VOLUME_MONITOR", "unix", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GTK_THEME", "Adwaita", 1);
    // GTK opens a connection of its own below. This one carries the synthetic input, which is why
    // waitFor has to sync it separately.
    xdisplay_ = XOpenDisplay(display.c_str());
    int eventBase, errorBase, major, minor;
    if (!xdisplay_ ||
        !XTestQueryExtension(static_cast<Display*>(xdisplay_), &eventBase, &errorBase, &major, &minor)) {
        *whyNot = "the X server " + display + " offers no XTest";
        return false;
    }
    // A GTK critical is a fault in how the windows use GTK: the test fails.
    g_log_set_default_handler(
        +[](const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
            // The level is a set of flags that can carry others beside the critical bit, hence the
            // mask. ADD_FAILURE marks the test as failed but lets it run on, and the message is
            // still printed as usual.
            if (level & G_LOG_LEVEL_CRITICAL) ADD_FAILURE() << (domain ? domain : "") << " critical: " << message;
            g_log_default_handler(domain, level, message, nullptr);
        },
        nullptr);
    // Unlike gtk_init, the checking form returns false when the display cannot be opened, so the
    // tests can be skipped instead of the program ending.
    if (!gtk_init_check(nullptr, nullptr)) {
        *whyNot = "GTK cannot open " + display;
        return false;
    }
    return true;
}

// The connection is closed while the server still lives, because Xlib ends the program on an I/O
// error with a lost server. The waitpid then reaps the child, so no zombie remains.
GuiDriver::~GuiDriver() {
    if (xdisplay_) XCloseDisplay(static_cast<Display*>(xdisplay_));
    if (serverPid_ > 0) {
        kill(serverPid_, SIGTERM);
        int status = 0;
        waitpid(serverPid_, &status, 0);
    }
}

void GuiDriver::pump() {
    // GDK buffers its requests. Without the flush, the server might not yet know of a window whose
    // events are awaited.
    gdk_display_flush(gdk_display_get_default());
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The condition is tested at least once, even with a timeout of zero. It is tested again right
// after pumping, so a change made by the events just handled returns without the 2 ms sleep.
bool GuiDriver::waitFor(const std::function<bool()>& condition, double timeoutSeconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        // Makes the server process the input sent on the driver's own connection before GTK is
        // asked for events.
        XSync(static_cast<Display*>(xdisplay_), False);
        pump();
        if (condition()) return true;
        g_usleep(2000);
    }
    return true;
}

// The step runs from a timer on the default main context, about every 10 ms, so it also runs
// inside a modal dialog's nested loop. The source owns Pending and deletes it when the step
// returns true or is cancelled.
guint GuiDriver::whenReady(std::function<bool()> step) {
    struct Pending {
        std::function<bool()> step;
        Clock::time_point deadline;
        bool failed = false;
    };
    // A sanitizer build on a busy machine can take many seconds to show a
    // panel: the deadline is generous, and counts from when the step is set.
    auto* pending = new Pending{std::move(step), Clock::now() + std::chrono::seconds(120)};
    return g_timeout_add_full(
        G_PRIORITY_DEFAULT, 10,
        +[](gpointer data) -> gboolean {
            auto* p = static_cast<Pending*>(data);
            if (!p->failed && p->step()) return G_SOURCE_REMOVE;
            if (Clock::now() < p->deadline) return G_SOURCE_CONTINUE;
            // Never leave a test hanging in a panel's loop: from now until the
            // test cancels the step, every dialog shown is dismissed.
            if (!p->failed) ADD_FAILURE() << "a step waiting for a panel never came to pass";
            // Set after the first report, so the failure is recorded once and the step is not
            // called again, even if it would now succeed.
            p->failed = true;
            GList* windows = gtk_window_list_toplevels();
            for (GList* l = windows; l; l = l->next) {
                if (GTK_IS_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
                    gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_DELETE_EVENT);
            }
            g_list_free(windows);
            return G_SOURCE_CONTINUE;
        },
        pending, +[](gpointer data) { delete static_cast<Pending*>(data); });
}

guint GuiDriver::answer(std::function<GtkWidget*()> ready) {
    struct State {
        bool pressed = false;
        Clock::time_point last;
        // The window of the button pressed, cleared when it is destroyed.
        GtkWidget* window = nullptr;
        ~State() {
            if (window) g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
        }
    };
    // The std::function holding the step may be copied, but the weak pointer registers the address
    // of one particular field. Sharing a single State keeps that address valid in each copy.
    auto state = std::make_shared<State>();
    return whenReady([this, ready = std::move(ready), state] {
        GtkWidget* button = ready();
        if (!button) {
            // Done once the pressed button's window has gone; a press lost on
            // a slow machine leaves it up, and the step waits on (its deadline
            // still dismisses it).
            return state->pressed && (!state->window || !gtk_widget_get_mapped(state->window));
        }
        GdkWindow* window = gtk_widget_get_window(button);
        if (!window || !gdk_window_is_viewable(window)) return false;
        // The step comes round every 10 ms, but a press is repeated only after more than 500 ms.
        // With a press at 0 ms, the calls at 10, 20 and so on just wait, giving the dialog time to
        // close.
        if (!state->pressed || Clock::now() - state->last > std::chrono::milliseconds(500)) {
            click(button);
            state->pressed = true;
            state->last = Clock::now();
            GtkWidget* top = gtk_widget_get_toplevel(button);
            // A later press may land in a different window, so the watch moves along: the old weak
            // pointer is removed before the field is overwritten.
            if (top != state->window) {
                if (state->window)
                    g_object_remove_weak_pointer(G_OBJECT(state->window), reinterpret_cast<gpointer*>(&state->window));
                state->window = top;
                g_object_add_weak_pointer(G_OBJECT(top), reinterpret_cast<gpointer*>(&state->window));
            }
        }
        return false;
    });
}

void GuiDriver::cancel(guint id) {
    // A step that has finished has already removed its source. Looking it up first makes
    // cancelling it harmless, where g_source_remove would log a critical for an unknown id, which
    // the handler set in start() turns into a test failure.
    if (GSource* source = g_main_context_find_source_by_id(nullptr, id)) g_source_destroy(source);
}

GtkWidget* GuiDriver::find(const std::string& name, GtkWidget* within) const {
    if (within) return findIn(within, name);
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* l = windows; l && !found; l = l->next) found = findIn(GTK_WIDGET(l->data), name);
    // The list belongs to the caller, but the windows in it do not, so just the list is freed.
    g_list_free(windows);
    return found;
}

GtkWidget* GuiDriver::shownWindowOfType(GType type) {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    // The loop does not stop at a match, so with several shown windows of the type the last one in
    // GTK's list is returned.
    for (GList* l = windows; l; l = l->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(l->data, type) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    g_list_free(windows);
    return found;
}

GtkWidget* GuiDriver::waitForWidget(const std::string& name, GtkWidget* within, double timeoutSeconds) {
    GtkWidget* found = nullptr;
    waitFor(
        [&] {
            found = find(name, within);
            if (!found) return false;
            GdkWindow* w = gtk_widget_get_window(found);
            // A widget can be mapped before it has been laid out, and GTK gives such a widget a 1
            // pixel allocation. Clicking it then would miss, so a real width is awaited.
            return w && gdk_window_is_viewable(w) && gtk_widget_get_allocated_width(found) > 1;
        },
        timeoutSeconds);
    return found;
}

void GuiDriver::clickAt(int x, int y) {
    auto* dpy = static_cast<Display*>(xdisplay_);
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    // The move is delivered and handled before the button goes down, so GTK has seen the pointer
    // enter the widget when the press arrives.
    XSync(dpy, False);
    pump();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

// Adds the window's origin on the screen, the widget's place in that window and a fraction of its
// size. For a widget 100 pixels wide, 0.95 gives an offset of 95. A fraction of 1 would fall just
// past the last pixel, 99. The widget's toplevel must be realized.
void GuiDriver::click(GtkWidget* widget, double fx, double fy) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int ox = 0, oy = 0, wx = 0, wy = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    gtk_widget_translate_coordinates(widget, top, 0, 0, &wx, &wy);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    clickAt(ox + wx + static_cast<int>(a.width * fx), oy + wy + static_cast<int>(a.height * fy));
}

void GuiDriver::pressKey(unsigned keysym) {
    auto* dpy = static_cast<Display*>(xdisplay_);
    KeyCode code = XKeysymToKeycode(dpy, keysym);
    bool shift = false;
    // A key's level 0 is its plain symbol and level 1 the shifted one. For 'G' the key gives 'g'
    // at level 0 and 'G' at level 1, so Shift is held; for 'g' level 0 already matches.
    if (code && XkbKeycodeToKeysym(dpy, code, 0, 0) != keysym && XkbKeycodeToKeysym(dpy, code, 0, 1) == keysym)
        shift = true;
    KeyCode shiftCode = XKeysymToKeycode(dpy, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(dpy, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(dpy, shiftCode, False, CurrentTime);
    XSync(dpy, False);
}

void GuiDriver::pressControlKey(unsigned keysym) {
    auto* dpy = static_cast<Display*>(xdisplay_);
    KeyCode control = XKeysymToKeycode(dpy, XK_Control_L);
    XTestFakeKeyEvent(dpy, control, True, CurrentTime);
    XSync(dpy, False);
    // pressKey syncs before it returns, so the key has gone down and up while Control is still
    // held.
    pressKey(keysym);
    XTestFakeKeyEvent(dpy, control, False, CurrentTime);
    XSync(dpy, False);
}

void GuiDriver::type(const std::string& ascii) {
    for (char ch : ascii) {
        // Printable ASCII characters have keysyms equal to their codes, so they pass straight
        // through. A newline has to become the Return key.
        unsigned keysym = ch == ' ' ? XK_space : ch == '\n' ? XK_Return : static_cast<unsigned char>(ch);
        pressKey(keysym);
        pump();
    }
}
