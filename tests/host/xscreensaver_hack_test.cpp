// SPDX-License-Identifier: MIT
// The modules as XScreenSaver hacks: the settings dialog descriptions the
// build makes, and a hack drawing into the window the daemon names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lumora_test.h"
#include "virtual_display.h"

namespace {
const std::string kConfigDir = LUMORA_TEST_BINARY_DIR "/share/xscreensaver/config";

// What the dialog needs of each element, gathered while parsing.
struct DialogCheck {
    std::string screensaverName;
    bool command = false, description = false, gl = false, showFps = false;
    std::string descriptionText;
    // Every argument list the dialog can pass, a value standing for each %.
    std::vector<std::vector<std::string>> args;
    std::vector<std::string> problems;
    std::set<std::string> ids;
    // selectOptions and defaultOptions belong to the <select> being read: startElement sets them
    // back to 0 at each opening tag and endElement judges them.
    int openSelects = 0, selectOptions = 0, defaultOptions = 0;
};

// GLib hands over two parallel arrays; names ends with a null pointer and values has the matching
// entry at the same index. A name given twice keeps its last value.
std::map<std::string, std::string> attributesOf(const gchar** names, const gchar** values) {
    std::map<std::string, std::string> out;
    for (int i = 0; names[i]; ++i) out[names[i]] = values[i];
    return out;
}

void startElement(GMarkupParseContext*, const gchar* element, const gchar** names, const gchar** values,
                  gpointer data, GError**) {
    auto& check = *static_cast<DialogCheck*>(data);
    auto a = attributesOf(names, values);
    const std::string e = element;
    auto problem = [&](const std::string& what) { check.problems.push_back("<" + e + "> " + what); };
    auto needId = [&] {
        if (a["id"].empty()) problem("without an id");
        else if (!check.ids.insert(a["id"]).second) problem("id " + a["id"] + " twice");
    };
    auto passes = [&](const std::string& arg, const std::string& value) {
        std::vector<std::string> words;
        std::istringstream in(arg);
        for (std::string w; in >> w;) words.push_back(w == "%" ? value : w);
        check.args.push_back(words);
    };
    if (e == "screensaver") {
        check.screensaverName = a["name"];
        check.gl = a["gl"] == "yes";
        if (a["_label"].rfind("Lumora: ", 0) != 0) problem("without a label \"Lumora: Title\"");
    } else if (e == "hgroup" || e == "vgroup") {
    } else if (e == "command") {
        check.command = a["arg"] == "-root";
    } else if (e == "number") {
        needId();
        if (a["type"] != "slider" && a["type"] != "spinbutton") problem("of type " + a["type"]);
        if (a["arg"].find(" %") == std::string::npos) problem("whose arg has no % for the value");
        const double low = std::stod(a["low"]), high = std::stod(a["high"]), fallback = std::stod(a["default"]);
        if (!(low <= fallback && fallback <= high)) problem(a["id"] + " with its default outside its range");
        if (a["type"] == "slider" && (a["_low-label"].empty() || a["_high-label"].empty()))
            problem(a["id"] + " without labels at its ends");
        passes(a["arg"], a["default"]);
    } else if (e == "boolean") {
        needId();
        if (a.count("arg-set") == a.count("arg-unset")) problem(a["id"] + " needs exactly one of arg-set, arg-unset");
        passes(a.count("arg-set") ? a["arg-set"] : a["arg-unset"], "");
        check.showFps = check.showFps || (a["_label"] == "Show frame rate" && a["arg-set"] == "-fps");
    } else if (e == "select") {
        needId();
        ++check.openSelects;
        check.selectOptions = check.defaultOptions = 0;
    } else if (e == "option") {
        needId();
        ++check.selectOptions;
        if (!a.count("arg-set")) ++check.defaultOptions;
        else passes(a["arg-set"], "");
        if (a["_label"].find(": ") == std::string::npos) problem(a["id"] + " without its pop-up's caption");
    } else if (e == "string" || e == "file") {
        needId();
        if (a["arg"].find(" %") == std::string::npos) problem("whose arg has no % for the value");
        passes(a["arg"], "text");
    } else if (e == "_description") {
        check.description = true;
    } else {
        problem("is not an element the dialog knows");
    }
}

// Only <select> is judged at its closing tag, because its options are not counted until then. The
// other elements are judged in startElement from their attributes alone.
void endElement(GMarkupParseContext*, const gchar* element, gpointer data, GError**) {
    auto& check = *static_cast<DialogCheck*>(data);
    if (std::string(element) != "select") return;
    --check.openSelects;
    // The option without an argument is what the hack gets when nothing is chosen.
    if (check.selectOptions < 2) check.problems.push_back("<select> with fewer than two options");
    if (check.defaultOptions != 1) check.problems.push_back("<select> needs exactly one option without arg-set");
}

DialogCheck checkDialog(const std::string& text) {
    DialogCheck check;
    auto onText = [](GMarkupParseContext* context, const gchar* chars, gsize length, gpointer data, GError**) {
        if (std::string(g_markup_parse_context_get_element(context)) == "_description")
            static_cast<DialogCheck*>(data)->descriptionText.append(chars, length);
    };
    GMarkupParser parser{startElement, endElement, onText, nullptr, nullptr};
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, G_MARKUP_TREAT_CDATA_AS_TEXT, &check, nullptr);
    GError* error = nullptr;
    if (!g_markup_parse_context_parse(context, text.data(), static_cast<gssize>(text.size()), &error) ||
        !g_markup_parse_context_end_parse(context, &error)) {
        check.problems.push_back(std::string("not well-formed: ") + (error ? error->message : "?"));
        if (error) g_error_free(error);
    }
    g_markup_parse_context_free(context);
    return check;
}

// Each line of "lumora list" starts with a module's name, and what follows the first space is
// dropped.
std::vector<std::string> moduleNames() {
    std::vector<std::string> names;
    // The braces hold a single string, the whole output, so this loop runs once and the inner one
    // splits it into lines.
    for (const std::string& line : {runLumora({"list"}).out}) {
        size_t start = 0;
        while (start < line.size()) {
            size_t end = line.find('\n', start);
            // A last line without a newline ends at the end of the text; start then becomes size +
            // 1 and the loop stops.
            if (end == std::string::npos) end = line.size();
            std::string row = line.substr(start, end - start);
            if (!row.empty()) names.push_back(row.substr(0, row.find(' ')));
            start = end + 1;
        }
    }
    return names;
}
}  // namespace

TEST(XScreenSaverDialog, EveryModuleWithAViewHasAWellFormedDescription) {
    const std::vector<std::string> modules = moduleNames();
    ASSERT_FALSE(modules.empty());
    for (const std::string& m : modules) {
        const std::string path = kConfigDir + "/lumora-" + m + ".xml";
        const std::string text = readFile(path);
        ASSERT_FALSE(text.empty()) << path << " was not made by the build";
        DialogCheck check = checkDialog(text);
        EXPECT_EQ(check.screensaverName, "lumora-" + m);
        EXPECT_TRUE(check.command) << m << ": the hack must be started on the daemon's window";
        EXPECT_TRUE(check.description) << m;
        EXPECT_TRUE(check.gl) << m << ": a GL hack says gl=\"yes\"";
        EXPECT_TRUE(check.showFps) << m << ": no \"Show frame rate\" box passing -fps";
        // The description tells of the picture, not of the program.
        EXPECT_NE(check.descriptionText.find("Written by the Lumora developers; 2026."), std::string::npos) << m;
        EXPECT_EQ(check.descriptionText.find("lumora "), std::string::npos) << m << check.descriptionText;
        for (const std::string& p : check.problems) ADD_FAILURE() << m << ": " << p;
        // The hack takes everything the dialog can pass: given all of it
        // before -help, it refuses none and lists its options.
        std::vector<std::string> argv = {"lumora-" + m};
        for (const auto& words : check.args) argv.insert(argv.end(), words.begin(), words.end());
        argv.push_back("-help");
        ProgramResult hack = runProgram(LUMORA_TEST_BINARY_DIR "/bin/lumora-" + m, argv);
        EXPECT_EQ(hack.status, 0) << m << ": " << hack.err;
        // And the validating parser the daemon's dialog is built on.
        ProgramResult lint = runProgram("/usr/bin/xmllint", {"xmllint", "--noout", path});
        EXPECT_EQ(lint.status, 0) << lint.err;
    }
}

TEST(XScreenSaverDialog, ControlsBecomeTheirWidgetsWithTheModuleDefaults) {
    const std::string text = readFile(kConfigDir + "/lumora-lineart.xml");
    EXPECT_NE(text.find(R"(<number id="lines" type="slider" arg="-lines %" _label="Lines" _low-label="1" _high-label="500" low="1" high="500" default="5"/>)"),
              std::string::npos) << text;
    EXPECT_NE(text.find(R"(<number id="shadows" type="spinbutton")"), std::string::npos);
    EXPECT_NE(text.find(R"(<boolean id="fill" _label="Fill the figure" arg-set="-fill 1"/>)"), std::string::npos);
    EXPECT_NE(text.find(R"(_label="Colour: Random every frame" arg-set="-colour-change 1"/>)"), std::string::npos)
        << text;
    // A popup is chosen by index, and its default passes nothing.
    const std::string mandelbrot = readFile(kConfigDir + "/lumora-mandelbrot.xml");
    EXPECT_NE(mandelbrot.find(R"(<option id="resolution-1" _label="Resolution: 64 x 64"/>)"), std::string::npos)
        << mandelbrot;
    EXPECT_NE(mandelbrot.find(R"(arg-set="-resolution 4")"), std::string::npos);
    // A single-letter setting is a word, not a flag: the aquarium's "H".
    const std::string aquarium = readFile(kConfigDir + "/lumora-aquarium.xml");
    EXPECT_NE(aquarium.find(R"(<boolean id="fish-h" _label="Fish H" arg-unset="-fish-h 0"/>)"), std::string::npos);
    EXPECT_NE(aquarium.find(R"(<boolean id="sound" _label="Play sounds" arg-set="-sound"/>)"), std::string::npos);
    // The warp's own sound setting also needs the hack's sound on.
    const std::string warp = readFile(kConfigDir + "/lumora-warp.xml");
    EXPECT_NE(warp.find(R"(arg-set="-sound -sound-files 1")"), std::string::npos) << warp;
}

TEST(XScreenSaverHack, HelpListsTheOptionsWithStatusZero) {
    for (const char* flag : {"-help", "--help", "-h"}) {
        ProgramResult r = runProgram(LUMORA_TEST_BINARY_DIR "/bin/lumora-aquarium", {"lumora-aquarium", flag});
        EXPECT_EQ(r.status, 0) << flag << r.err;
        EXPECT_EQ(r.out.rfind("usage: lumora-aquarium [OPTION...]\n", 0), 0u) << r.out;
        for (const char* option : {"-fish-h 0|1", "-shark 0|1", "-count N", "-volume N", "-sound ", "-verbose ", "-fps "})
            EXPECT_NE(r.out.find(option), std::string::npos) << option << " in " << r.out;
    }
    // -delay is not offered: the module keeps its own pace.
    EXPECT_EQ(runProgram(LUMORA_TEST_BINARY_DIR "/bin/lumora-circles", {"lumora-circles", "-delay", "20000"}).status, 2);
}

TEST(XScreenSaverHack, ManualPageAndDesktopEntryForEveryHack) {
    for (const std::string& m : moduleNames()) {
        const std::string page = LUMORA_TEST_BINARY_DIR "/share/man/man6/lumora-" + m + ".6.gz";
        ProgramResult man = runProgram("/bin/gzip", {"gzip", "-dc", page});
        ASSERT_EQ(man.status, 0) << page;
        EXPECT_EQ(man.out.rfind(".TH LUMORA\\-", 0), 0u) << man.out.substr(0, 80);
        EXPECT_NE(man.out.find(".SH SETTINGS"), std::string::npos) << m;
        const std::string entry =
            readFile(LUMORA_TEST_BINARY_DIR "/share/applications/screensavers/lumora-" + m + ".desktop");
        EXPECT_NE(entry.find("Exec=/"), std::string::npos) << m << entry;
        EXPECT_NE(entry.find("lumora-" + m + " -root\n"), std::string::npos) << m << entry;
        EXPECT_NE(entry.find("Name=Lumora: "), std::string::npos) << m << entry;
    }
}

TEST(XScreenSaverHack, RefusesAnOptionThatIsNeitherTheDaemonsNorASetting) {
    const std::string hack = LUMORA_TEST_BINARY_DIR "/bin/lumora-lineart";
    ScratchDir dir;
    ProgramResult r = runProgram(hack, {"lumora-lineart", "-lines", "7", "-bogus", "1"}, {"XDG_CONFIG_HOME=" + dir.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lumora-lineart: unknown option -bogus (lumora-lineart -help lists the options)\n");
    r = runProgram(hack, {"lumora-lineart", "-lines", "7", "-root"}, {"XDG_CONFIG_HOME=" + dir.path()});
    EXPECT_EQ(r.status, 1) << "no display: " << r.err;
    EXPECT_EQ(readFile(dir.file("lumora/Lumora_LineArt.conf")), "") << "a hack's options are never stored";
}

// The daemon makes a window and names it in XSCREENSAVER_WINDOW; the hack,
// started with -root, draws into it.
TEST(XScreenSaverHack, DrawsIntoTheWindowTheDaemonNames) {
    VirtualDisplay xvfb;
    if (!xvfb.ready()) GTEST_SKIP() << "Xvfb could not be started (Debian package xvfb), so no X server to test in";
    Display* display = XOpenDisplay(xvfb.name().c_str());
    ASSERT_NE(display, nullptr);
    const int screen = DefaultScreen(display);
    ::Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 160, 120, 0,
                                          WhitePixel(display, screen), WhitePixel(display, screen));
    XMapWindow(display, window);
    XSync(display, False);

    ScratchDir dir;
    BackgroundProgram hack(LUMORA_TEST_BINARY_DIR "/bin/lumora-circles", {"lumora-circles", "-root", "-speed", "0.19"},
                           {"DISPLAY=" + xvfb.name(), "XSCREENSAVER_WINDOW=" + std::to_string(window),
                            "XDG_CONFIG_HOME=" + dir.path(), "EGL_PLATFORM=x11"});
    ASSERT_TRUE(hack.started());
    // Circles paints black first, then discs; wait until the white is gone.
    bool drew = false;
    for (int i = 0; i < 600 && !drew && hack.running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XImage* image = XGetImage(display, window, 0, 0, 160, 120, AllPlanes, ZPixmap);
        if (!image) continue;
        int white = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) white += (XGetPixel(image, x, y) & 0xffffff) == 0xffffff;
        XDestroyImage(image);
        drew = white == 0;
    }
    EXPECT_TRUE(drew) << "the hack never drew over the whole window (exit status " << hack.exitStatus() << ")";

    // The daemon may resize its window: the picture follows, out to the new edges.
    XResizeWindow(display, window, 320, 240);
    XSync(display, False);
    bool followed = false;
    for (int i = 0; i < 600 && !followed && hack.running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XImage* image = XGetImage(display, window, 160, 0, 160, 120, AllPlanes, ZPixmap);
        if (!image) continue;
        int coloured = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) coloured += (XGetPixel(image, x, y) & 0xffffff) != 0;
        XDestroyImage(image);
        followed = coloured > 160 * 120 / 2;
    }
    EXPECT_TRUE(followed) << "the part the window grew by stayed empty";
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

namespace {
// The largest share of lit pixels the hack shows in a 160 x 120 window over
// the five seconds after it first draws (it may take a while to start on a
// busy machine).
// The caller keeps display open across runs: a server whose last client
// leaves resets, and refuses connections meanwhile.
double litShareOfHack(Display* display, const VirtualDisplay& xvfb, const std::vector<std::string>& argv,
                      const ScratchDir& settings) {
    const int screen = DefaultScreen(display);
    ::Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 160, 120, 0,
                                          BlackPixel(display, screen), BlackPixel(display, screen));
    XMapWindow(display, window);
    XSync(display, False);
    double most = 0;
    {
        BackgroundProgram hack(LUMORA_TEST_BINARY_DIR "/bin/" + argv[0], argv,
                               {"DISPLAY=" + xvfb.name(), "XSCREENSAVER_WINDOW=" + std::to_string(window),
                                "XDG_CONFIG_HOME=" + settings.path(), "EGL_PLATFORM=x11"});
        int samplesAfterFirstPicture = 0;
        for (int i = 0; i < 400 && samplesAfterFirstPicture < 50 && hack.running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (most > 0) ++samplesAfterFirstPicture;
            XImage* image = XGetImage(display, window, 0, 0, 160, 120, AllPlanes, ZPixmap);
            if (!image) continue;
            int lit = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    lit += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 3 * 13;
                }
            XDestroyImage(image);
            most = std::max(most, lit / (160.0 * 120.0));
        }
    }
    XDestroyWindow(display, window);
    XSync(display, False);
    return most;
}
}  // namespace

// The daemon's dialog shows the module's defaults, so that is what a hack
// started without an option runs on, whatever `lumora config` stored; the
// same value given as an option is what changes the picture. The line art's
// filled figure lights many times the pixels of its outline.
TEST(XScreenSaverHack, RunsOnItsOptionsAndTheDefaultsNotOnTheStore) {
    VirtualDisplay xvfb;
    if (!xvfb.ready()) GTEST_SKIP() << "Xvfb could not be started (Debian package xvfb), so no X server to test in";
    ScratchDir settings;
    ASSERT_EQ(runLumora({"prefs", "lineart", "set", "polygon", "1"}, {"XDG_CONFIG_HOME=" + settings.path()}).status, 0);
    Display* display = XOpenDisplay(xvfb.name().c_str());
    ASSERT_NE(display, nullptr);
    // In the classic look, whose outline lights only the pixels the lines
    // cross (the enhanced glow lights a wide soft band around them).
    const double stored = litShareOfHack(display, xvfb, {"lumora-lineart", "-root", "-look", "0"}, settings);
    const double given =
        litShareOfHack(display, xvfb, {"lumora-lineart", "-root", "-look", "0", "-fill", "1"}, settings);
    XCloseDisplay(display);
    EXPECT_GE(stored, 0.001) << "the hack drew nothing (" << stored << ")";
    // The figure moves at random: the outline's largest share stays far below
    // the filled figure's.
    EXPECT_LT(stored, 0.1) << "a stored setting changed what the hack draws (" << stored << " lit)";
    EXPECT_GT(given, 2.5 * stored) << "the option did not fill the figure (" << given << " lit against " << stored
                                   << ")";
}

// Under the daemon a hack says nothing: its log lines (the Mandelbrot's
// "pattern : ..." on every new path) only with -verbose, and the aquarium
// opens no sound device, so none of the sound library's complaints either.
TEST(XScreenSaverHack, IsQuietUnlessAskedAndSilentWithoutSound) {
    VirtualDisplay xvfb;
    if (!xvfb.ready()) GTEST_SKIP() << "Xvfb could not be started (Debian package xvfb), so no X server to test in";
    // A connection of its own keeps the server from resetting between the runs.
    Display* keep = XOpenDisplay(xvfb.name().c_str());
    ASSERT_NE(keep, nullptr);
    ScratchDir settings;
    const std::vector<std::string> env = {"DISPLAY=" + xvfb.name(), "XDG_CONFIG_HOME=" + settings.path(),
                                          "EGL_PLATFORM=x11", "SDL_AUDIODRIVER="};
    auto run = [&](const std::string& hack, std::vector<std::string> args) {
        args.insert(args.begin(), hack);
        return runProgram(LUMORA_TEST_BINARY_DIR "/bin/" + hack, args, env, 8);
    };
    ProgramResult quiet = run("lumora-mandelbrot", {"-window", "-geometry", "160x120"});
    EXPECT_TRUE(quiet.timedOut) << "the hack ended by itself: " << quiet.err;
    EXPECT_EQ(quiet.err, "");
    ProgramResult verbose = run("lumora-mandelbrot", {"-window", "-geometry", "160x120", "-verbose"});
    EXPECT_NE(verbose.err.find("pattern : "), std::string::npos) << verbose.err;
    ProgramResult aquarium = run("lumora-aquarium", {"-window", "-geometry", "160x120"});
    EXPECT_TRUE(aquarium.timedOut) << aquarium.err;
    EXPECT_EQ(aquarium.err, "");
    XCloseDisplay(keep);
}
