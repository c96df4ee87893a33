// Every command over the hostile folder: each case's exit status and the first
// words of what it says. Nothing may crash, hang or ask for more memory than a
// picture of the largest accepted size needs.
#include <gtest/gtest.h>

#include "hostile_fixtures.h"

namespace {

using hostile::HostileFolder;

struct CommandCase {
    std::vector<std::string> args;  // "{F}" stands for the hostile folder
    int status;
    std::string errStart;           // how standard error begins ("" for nothing at all)
    std::vector<std::string> env = {};
    std::string outHas = "";        // a piece standard output must hold
};

// Long enough for a slow sanitizer build, short enough that a hang fails fast.
constexpr double kTimeoutSeconds = 60;

void runCases(const HostileFolder& folder, const std::vector<CommandCase>& cases) {
    ScratchDir config;
    for (const CommandCase& c : cases) {
        std::vector<std::string> args, env;
        for (const auto& a : c.args) args.push_back(folder.expand(a));
        for (const auto& e : c.env) env.push_back(folder.expand(e));
        // The case's own variables win over these.
        for (const std::string& fallback : {"XDG_CONFIG_HOME=" + config.path(), std::string("SDL_AUDIODRIVER=dummy")}) {
            const std::string name = fallback.substr(0, fallback.find('=') + 1);
            bool given = false;
            for (const auto& e : env) given = given || e.rfind(name, 0) == 0;
            if (!given) env.push_back(fallback);
        }
        const std::string line = ::testing::PrintToString(c.args);
        const ProgramResult r = runLumora(args, env, kTimeoutSeconds);
        ASSERT_FALSE(r.timedOut) << line << " hung";
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        const std::string start = folder.expand(c.errStart);
        if (start.empty()) {
            EXPECT_EQ(r.err, "") << line;
        } else {
            EXPECT_EQ(r.err.substr(0, start.size()), start) << line << "\n" << r.err;
        }
        EXPECT_NE(r.out.find(c.outHas), std::string::npos) << line << "\n" << r.out;
    }
}

class HostileCommands : public ::testing::Test {
protected:
    HostileFolder folder;
};

TEST_F(HostileCommands, Image) {
    runCases(folder, {
        {{"image", "info", "{F}/fifo"}, 1, "{F}/fifo: is not a regular file"},
        {{"image", "info", "{F}/sheet"}, 1, "{F}/sheet: is a folder"},
        {{"image", "info", "{F}/sparse-tables.sgi"}, 1, "{F}/sparse-tables.sgi: run-length tables of 16384 rows"},
        {{"image", "unpack", "{F}/sparse-tables.sgi", "{F}/out.png"}, 1, "{F}/sparse-tables.sgi: run-length tables"},
        {{"image", "info", "{F}/claims-2GiB.cmp"}, 1, "{F}/claims-2GiB.cmp: container says its image has 2147483632 bytes, more than the 256 MiB limit"},
        {{"image", "unpack", "{F}/claims-2GiB.cmp", "{F}/out.png"}, 1, "{F}/claims-2GiB.cmp: container says"},
        {{"image", "info", "{F}/good.cmp"}, 0, "", {}, "container, 4 x 4, 4 channels, run-length"},
        {{"image", "unpack", "{F}/good.cmp", "/dev/null"}, 1, "lumora image: /dev/null: is a device, FIFO or socket"},
        {{"image", "unpack", "{F}/good.cmp", "{F}/fifo"}, 1, "lumora image: {F}/fifo: is a device, FIFO or socket"},
        {{"image", "unpack", "{F}/good.cmp", "{F}/dangling.png"}, 1, "lumora image: {F}/dangling.png: is a symbolic link to a file that does not exist"},
        {{"image", "pack", "{F}/fifo", "{F}/out.cmp"}, 1, "lumora image: {F}/fifo: is not a regular file"},
        {{"image", "sheet", "{F}/sheet", "{F}/sheet.png"}, 0, "lumora image: {F}/sheet/loop-"},
        {{"image", "sheet", "{F}/no-such-folder", "{F}/sheet.png"}, 1, "lumora image: {F}/no-such-folder: No such file"},
    });
}

TEST_F(HostileCommands, Sound) {
    runCases(folder, {
        {{"sound", "play", "{F}/zero-channels.aiff"}, 1, "lumora sound: cannot play {F}/zero-channels.aiff: the AIFF header says 0 channels"},
        {{"sound", "play", "{F}/rate-zero.aiff"}, 1, "lumora sound: cannot play {F}/rate-zero.aiff: the AIFF header says a sample rate of 0 Hz"},
        {{"sound", "play", "{F}/zero-channels.wav"}, 1, "lumora sound: cannot play {F}/zero-channels.wav: the WAV header says 0 channels"},
        {{"sound", "play", "{F}/rate-zero.wav"}, 1, "lumora sound: cannot play {F}/rate-zero.wav: the WAV header says a sample rate of 0 Hz"},
        {{"sound", "play", "{F}/fifo"}, 1, "lumora sound: cannot play {F}/fifo: is not a regular file"},
    });
}

TEST_F(HostileCommands, Prefs) {
    runCases(folder, {
        {{"prefs", "circles", "set", "speed", "nan"}, 2, "lumora prefs: setting speed needs a number"},
        {{"prefs", "circles", "set", "speed", "inf"}, 2, "lumora prefs: setting speed needs a number"},
        {{"prefs", "circles", "set", "speed", "-inf"}, 2, "lumora prefs: setting speed needs a number"},
        {{"prefs", "circles", "set", "speed", "1e-50"}, 0, ""},
        {{"prefs", "circles", "list"}, 0, "lumora: settings file {F}/store-fifo/lumora/Lumora_Zuve.conf cannot be read (is not a regular file", {"XDG_CONFIG_HOME={F}/store-fifo"}},
        {{"prefs", "circles", "list"}, 0, "lumora: settings file {F}/store-folder/lumora/Lumora_Zuve.conf cannot be read (is a folder)", {"XDG_CONFIG_HOME={F}/store-folder"}},
        {{"prefs", "circles", "list"}, 0, "lumora: settings file {F}/store-damaged/lumora/Lumora_Zuve.conf: line 2 has no '='", {"XDG_CONFIG_HOME={F}/store-damaged"}, "speed = 0.15\n"},
        {{"prefs", "lineart", "list"}, 0, "", {"XDG_CONFIG_HOME=", "HOME="}, "shadow = 5 (default)"},
        {{"prefs", "lineart", "get", "shadow"}, 0, "", {"XDG_CONFIG_HOME=", "HOME="}, "5\n"},
    });
}

TEST_F(HostileCommands, Render) {
    runCases(folder, {
        {{"render", "circles", "--frames", "1", "--out", "/dev/null"}, 1, "lumora render: cannot write /dev/null: is a device, FIFO or socket"},
        {{"render", "circles", "--frames", "1", "--out", "{F}/fifo"}, 1, "lumora render: cannot write {F}/fifo: is a device"},
        {{"render", "circles", "--frames", "5", "--every", "10", "--out", "{F}/frames"}, 2, "lumora render: --every 10 is more than --frames 5"},
        {{"render", "circles", "--frames", "1", "--set", "speed=nan"}, 2, "lumora render: setting speed needs a number"},
        {{"render", "circles", "--frames", "1", "--set", "speed=inf"}, 2, "lumora render: setting speed needs a number"},
    });
}

TEST_F(HostileCommands, Run) {
    runCases(folder, {
        {{"run", "nosuch"}, 2, "lumora run: unknown module \"nosuch\""},
        {{"run", "nosuch"}, 2, "lumora run: unknown module \"nosuch\"", {"DISPLAY=:1999"}},
        {{"run", "circles"}, 1, "lumora run: no display to open a window on (DISPLAY is not set)"},
        {{"run", "circles"}, 1, "lumora run: no display to open a window on (DISPLAY=:1999 cannot be reached", {"DISPLAY=:1999"}},
    });
}

}  // namespace
