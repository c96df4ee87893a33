// SPDX-License-Identifier: MIT
#include "command_help.h"

#include <cstring>
#include <sstream>

#include "command_registry.h"
#include "roff_text.h"

namespace {
// Holds the descriptive text for the program's commands and turns it into terminal help for one
// command, a listing of them all, and a roff manual page. The printers take the commands and their
// usage lines from hostCommands() and look up the matching entry here by name, so an entry whose
// name matches no registered command appears in neither the listing nor the manual page. A
// registered command without an entry still appears, with its usage line or name alone. Summaries
// are stored without a final full stop, because the listing prints them bare and the other two
// printers add one.
const CommandHelp kHelp[] = {
    {"list", "list the installed modules",
     "Prints one line per installed module: its name, then what it shows."},
    {"run", "show a module in a window, full screen, or in another program's window",
     "Shows the module at its own frame interval until the window is closed or Escape is pressed. With "
     "--fullscreen it covers the screen and any key, click or pointer movement ends it. --window-id ID draws "
     "inside an existing X window (decimal or 0x hexadecimal); --root draws in the window a screen saver daemon "
     "names in XSCREENSAVER_WINDOW, or on the root window when none is named. --fps draws the frame rate over the "
     "picture. In the enhanced look a module with an enhanced drawing is drawn at the display's refresh, at most "
     "60 pictures a second, or at --rate HZ, while its engine keeps its own interval.\n\n"
     "--size WxH sets the drawing area (default 800x600, 296x184 with --preview); --preview tells the module it "
     "runs in a small preview pane; --set KEY=VALUE changes a setting for this run only, as moving its control "
     "on the module's settings sheet would; --seed N seeds rand() and random() and starts a simulated clock at N "
     "seconds.\n\n"
     "Started under the name lumora-MODULE (the links in XScreenSaver's hack folder), the program runs that "
     "module as a hack: it takes -root, -window-id ID, -window, -fps, -geometry WxH, -sound, -verbose, accepts "
     "-install and -visual, and one option per setting (lumora-MODULE -help lists them). A hack runs on its "
     "options and the module's defaults, not on the stored settings."},
    {"render", "draw frames headless and write them as PNG files",
     "Draws without an X server (EGL with Mesa), as fast as frames can be drawn, with a simulated clock that "
     "advances by the module's interval each frame. Writes the last frame to FILE.png (default MODULE.png), or "
     "every K-th frame to DIR/NNNNNN.png, and prints where it wrote. With --rate HZ each frame is 1/HZ simulated "
     "seconds after the last (HZ frames per simulated second, the engine keeping its own interval). The shared "
     "flags are those of run."},
    {"prefs", "read and change a module's stored settings",
     "list prints every setting, stored or default; get KEY prints one value; set KEY VALUE stores it as the "
     "sheet's OK button does (the value is checked first; nothing is written when it does not fit); reset "
     "forgets the stored settings. Settings live in $XDG_CONFIG_HOME/lumora/STORE.conf."},
    {"image", "inspect, convert and review picture files",
     "info prints a picture's width, height, channels and storage; unpack writes a container or SGI picture as "
     "an upright PNG; pack turns a PNG into the compressed container (run-length rows unless --plain); sheet "
     "writes a contact sheet of every picture in a folder, with names."},
    {"sound", "play sound files as the modules play them",
     "Plays each file to its end and prints its name and duration. --volume V sets the volume, 0 to 256 (256 "
     "full). A file that cannot be played gets a line and the next one plays; the status is then 1."},
    {"trace", "print a module's engine state after each frame as JSON lines",
     "Runs the module headless exactly as render does and, after every K-th frame (--every, default 1), prints "
     "one JSON object per element of each state table, then one object of the module's globals. --tables "
     "NAME,... limits the output; `lumora trace MODULE --help` lists the module's tables. Two runs with the same "
     "arguments print the same bytes. The aquarium's creatures have a tick trace of their own."},
    {"bench", "measure what a module's frames cost",
     "Draws frames headless on the render path and prints wall time per frame (mean, median, 95th and 99th "
     "percentile), the CPU time of the whole process, peak resident memory and the time from start to the first "
     "finished frame. --warmup N frames come first and are not counted; --rate HZ counts pictures as render "
     "--rate does; --json prints one JSON object."},
    {"objects", "edit the aquarium's water, fog and pictures",
     "Edits $XDG_CONFIG_HOME/lumora/Fish.pref, which the aquarium reads each time it sets its tank up, and "
     "replaces it atomically (made when missing). list (also with no action) prints the water colour, the four "
     "fog switches and every picture record. water R G B sets the water colour, each 0 to 1; fog SWITCH on|off "
     "switches fog for the tank as a whole, the creatures, the pictures or the backdrop. add PICTURE copies a "
     "picture into aquarium-objects/ under a short name and places it in the first free record 4-31 (or "
     "--record N) at --x, --y, --z (below 0 behind the creatures, 0 in front, above 0 both) with half its edge "
     "--size; backdrop PICTURE makes it record 0, behind everything; set N x=... y=... z=... size=... moves a "
     "picture; remove N empties a record; sample writes a sample tank with a sea-floor backdrop.\n\n"
     "Bad input gives one line and status 2 (a malformed command) or 1 (a file that cannot be read or "
     "written), and Fish.pref is left as it was."},
    {"config", "choose a module, preview it and change its settings in a window",
     "Opens the settings window: the installed modules on the left, a live preview of the chosen one and its "
     "settings sheet. Given a MODULE, opens that module's sheet alone. OK stores the settings where lumora run, "
     "render and prefs read them. XScreenSaver's hacks do not read them: a hack runs on its options and, for the "
     "rest, the module's defaults, as XScreenSaver's dialog shows; lumora xscreensaver-install writes the stored "
     "values into a hack's line as options, and the button Add to XScreenSaver does the same. Settings kept in "
     "files of their own (the aquarium's objects, the warp's sound list) are read by every host. Needs a "
     "display."},
    {"xscreensaver-install", "list the modules in XScreenSaver, or take them out",
     "Adds one line per module (every installed module, or those named) to the programs: list of "
     "~/.xscreensaver, in XScreenSaver's own form: GL: \"Lumora: Aquarium\" lumora-aquarium --root. Run it as "
     "the user whose screen saver it is; it works whether or not the daemon runs, and a running daemon is told "
     "to read the file again (xscreensaver-command -restart). The file is replaced atomically and the old one "
     "kept as ~/.xscreensaver.bak; without one, the list starts from the daemon's defaults, so the stock hacks "
     "stay listed. A module already listed keeps its line as it is, options and all, so running it again "
     "changes nothing. A new line carries the values lumora config stored that differ from the defaults, as "
     "the hack's options. --remove takes out the modules' lines and nothing else."},
    {"xscreensaver-config", "describe a module's hack for XScreenSaver's dialog, man and the desktop",
     "Writes what is said about the hack lumora-MODULE, made from its options: with --format xml (the default) "
     "the settings dialog XScreenSaver reads, with --format man its manual page lumora-MODULE(6), with --format "
     "desktop its entry for applications/screensavers/. The build makes each of them for every module."},
};

// Wraps a paragraph at 78 columns after an indent.
void printWrapped(FILE* to, const std::string& text, int indent) {
    // Extraction splits on whitespace of every kind, so runs of spaces and single newlines in the
    // text come out as one space between words.
    std::istringstream words(text);
    std::string word, line;
    for (; words >> word;) {
        // The 1 is the space that would join the word to the line. With an indent of 2 and 70
        // characters collected, a word of 5 makes 78 and still fits, while a word of 6 makes 79
        // and starts a new line. The test for an empty line lets a word wider than the page stand
        // on a line of its own without a blank one before it.
        if (!line.empty() && line.size() + 1 + word.size() + static_cast<size_t>(indent) > 78) {
            // "%*s" takes its width from indent and pads the empty string to it, which yields the
            // leading spaces without building a string for them.
            std::fprintf(to, "%*s%s\n", indent, "", line.c_str());
            line.clear();
        }
        // The parentheses choose the separator first; the word is then joined to it as a
        // std::string, so a line never begins with a space.
        line += (line.empty() ? "" : " ") + word;
    }
    // The loop prints a line only when the next word overflows it, so the last one is still
    // pending here. A text without words prints nothing.
    if (!line.empty()) std::fprintf(to, "%*s%s\n", indent, "", line.c_str());
}

// Calls each once per paragraph, in order. The callback is a plain function pointer, so a lambda
// passed here cannot capture anything; that is why the output stream travels through as an
// argument of its own.
void forEachParagraph(const char* details, void (*each)(FILE*, const std::string&), FILE* to) {
    std::string text = details;
    size_t start = 0;
    // For "ab\n\ncd" (6 characters) the first pass finds the break at 2, hands over "ab" and moves
    // start to 4; the second finds none, takes end as 6, hands over "cd" and moves start to 8,
    // which ends the loop. Because the test is <= and not <, an empty text gives one empty
    // paragraph, and so does a blank line at the very end.
    while (start <= text.size()) {
        size_t end = text.find("\n\n", start);
        if (end == std::string::npos) end = text.size();
        each(to, text.substr(start, end - start));
        // Skips the two newlines of the break. After the last paragraph it carries start past the
        // end of the text, which is what stops the loop.
        start = end + 2;
    }
}

// Finds a registered command by its exact name, comparing characters and not pointers. The result
// points into the registry's vector, so it must not be kept across a later registerHostCommand,
// which may move the elements.
const HostCommand* hostCommand(const std::string& name) {
    for (const HostCommand& c : hostCommands())
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace

// The match is exact and case-sensitive. The result points into the constant table, which lives as
// long as the program, so callers may keep it and must not free it.
const CommandHelp* commandHelp(const std::string& name) {
    for (const CommandHelp& h : kHelp)
        if (name == h.name) return &h;
    return nullptr;
}

// The two lookups are independent: a name may be registered without a description, or the other
// way round, and each null is handled on its own.
void printCommandHelp(FILE* to, const std::string& name) {
    const HostCommand* command = hostCommand(name);
    // A name that is not registered is echoed in place of the usage line, so asking about "foo"
    // prints "usage: lumora foo" and, without a description either, nothing more.
    std::fprintf(to, "usage: lumora %s\n", command ? command->usage : name.c_str());
    const CommandHelp* help = commandHelp(name);
    if (!help) return;
    std::fprintf(to, "\n");
    printWrapped(to, std::string(help->summary) + ".", 2);
    // The callback prints the blank line before its paragraph, not after it, so the summary is set
    // apart from the first paragraph and the help does not end in an empty line.
    forEachParagraph(help->details, [](FILE* out, const std::string& p) {
        std::fprintf(out, "\n");
        printWrapped(out, p, 2);
    }, to);
}

// The commands come in registration order. They register from static objects in separate source
// files, and the language does not fix the order between those, so nothing should rely on the
// order of this list.
void printProgramHelp(FILE* to) {
    std::fprintf(to, "usage: lumora COMMAND ...   (lumora COMMAND --help tells more)\n\n");
    for (const HostCommand& c : hostCommands()) {
        const CommandHelp* help = commandHelp(c.name);
        // Names are padded to 20 columns to line the summaries up. The longest name in the table,
        // xscreensaver-install, is exactly 20 characters; a longer one would not be cut but would
        // push its own summary to the right.
        std::fprintf(to, "  %-20s %s\n", c.name, help ? help->summary : "");
    }
    std::fprintf(to, "\n  lumora COMMAND MODULE ...  a module's own command (such as trace aquarium)\n");
    std::fprintf(to, "  lumora --version           the program's version\n");
}

// Text from the registry and the table passes through roffText before it is written, while the
// fixed strings carry their roff escapes already, such as \\- for a hyphen that must stay a minus
// sign. New fixed text needs the same care, and a line of it that begins with a dot is read as a
// request.
void printManualPage(FILE* to) {
    // The title macro has to come before the sections. Its arguments are the page's name, section,
    // date, source and manual title, quoted because some contain spaces.
    std::fprintf(to, ".TH LUMORA 1 \"%s\" \"Lumora %s\" \"User Commands\"\n", LUMORA_RELEASE_DATE, LUMORA_VERSION);
    std::fprintf(to, ".SH NAME\nlumora \\- animated OpenGL screen savers for the Linux desktop\n");
    std::fprintf(to, ".SH SYNOPSIS\n");
    // The request .br ends the output line after each usage; without it roff would fill the usages
    // together into one paragraph.
    for (const HostCommand& c : hostCommands()) std::fprintf(to, ".B lumora\n%s\n.br\n", roffText(c.usage).c_str());
    // The version flag is not a registered command, so the loop above cannot supply it.
    std::fprintf(to, ".B lumora\n\\-\\-version\n");
    std::fprintf(to, ".SH DESCRIPTION\nLumora is a suite of screen saver modules. The lumora program shows them "
                     "in a window or full screen, inside a screen saver daemon's window, renders them headless to "
                     "PNG files, and keeps each module's settings.\n");
    std::fprintf(to, ".SH COMMANDS\n");
    for (const HostCommand& c : hostCommands()) {
        // After .TP the next line becomes the tag and the text after it the indented body, so the
        // name must directly follow the macro.
        std::fprintf(to, ".TP\n.B %s\n", roffText(c.name).c_str());
        const CommandHelp* help = commandHelp(c.name);
        // Leaves a command without a description in the page as a bare tag.
        if (!help) continue;
        std::fprintf(to, "%s\n", roffText(std::string(help->summary) + ".").c_str());
        // A .IP without a tag starts a new paragraph at the indent of the .TP body, which keeps
        // the details under their command; a plain paragraph macro would return to the left
        // margin.
        forEachParagraph(help->details, [](FILE* out, const std::string& p) {
            std::fprintf(out, ".IP\n%s\n", roffText(p).c_str());
        }, to);
    }
    // This string and the ones below are the format argument itself, so a percent sign added to
    // them has to be doubled.
    std::fprintf(to, ".SH EXIT STATUS\n0 success; 2 a usage error (unknown module, command, option or setting, a "
                     "malformed value); 1 a failure at run time (no display, no GL, an output that cannot be "
                     "written, a module that cannot go on).\n");
    std::fprintf(to, ".SH FILES\n.TP\n.I $XDG_CONFIG_HOME/lumora/\nEach module's settings, one file per module "
                     "(~/.config/lumora/ when XDG_CONFIG_HOME is unset).\n");
    std::fprintf(to, ".SH ENVIRONMENT\n.TP\n.B XSCREENSAVER_WINDOW\nThe window run \\-\\-root draws in.\n"
                     ".TP\n.B LUMORA_MODULE_PATH\nFolders searched for modules.\n");
}
