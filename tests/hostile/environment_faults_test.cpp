// SPDX-License-Identifier: MIT
// What the machine lacks: an audio device, a GL driver, a file of a module's
// own. Each gives one line of ours, a run-time failure (status 1), and loses
// no stored setting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "hostile_fixtures.h"

namespace {

struct FaultCase {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    std::string saying;  // a line of standard error starts with it
};

bool hasLineStartingWith(const std::string& text, const std::string& start) {
    size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, start.size(), start) == 0) return true;
        at = text.find('\n', at);
        if (at == std::string::npos) break;
        ++at;
    }
    return false;
}

// Lines of ours (the GL driver may add its own).
int linesStartingWith(const std::string& text, const std::string& start) {
    int count = 0;
    for (size_t at = 0; at < text.size();) {
        count += text.compare(at, start.size(), start) == 0;
        at = text.find('\n', at);
        if (at == std::string::npos) break;
        ++at;
    }
    return count;
}

TEST(EnvironmentFaults, EachGivesOneLineAndTheRightStatus) {
    ScratchDir dir, config;
    hostile::writeFile(dir.file("tone.wav"), hostile::wavBytes(1, 22050, 2205));
    // A copy of the circles module without its sheet layout, searched before
    // the installed modules (the empty entry places the installed folder).
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("modules"));
    fs::copy(std::string(LUMORA_TEST_MODULE_ROOT) + "/circles", dir.file("modules/circles"), fs::copy_options::recursive);
    fs::remove(dir.file("modules/circles/Resources/circles.sheet"));
    const std::string brokenModules = "LUMORA_MODULE_PATH=" + dir.file("modules") + ":";
    const std::vector<std::string> noGL = {"MESA_LOADER_DRIVER_OVERRIDE=nosuch", "LIBGL_DRIVERS_PATH=/nonexistent"};

    const FaultCase cases[] = {
        {{"sound", "play", dir.file("tone.wav")}, {"SDL_AUDIODRIVER=nosuch"}, 1, "lumora sound: no audio device"},
        {{"render", "circles", "--frames", "1", "--out", dir.file("x.png")}, noGL, 1, "lumora render: no OpenGL to draw with"},
        {{"render", "circles", "--frames", "1", "--set", "speed=0.12", "--out", dir.file("x.png")}, {brokenModules}, 1,
         "lumora render: module circles has no settings sheet"},
    };
    for (const FaultCase& c : cases) {
        std::vector<std::string> env = c.env;
        env.push_back("XDG_CONFIG_HOME=" + config.path());
        const ProgramResult r = runLumora(c.args, env, 60);
        const std::string line = ::testing::PrintToString(c.args);
        ASSERT_FALSE(r.timedOut) << line;
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        EXPECT_TRUE(hasLineStartingWith(r.err, c.saying)) << line << "\n" << r.err;
        EXPECT_EQ(linesStartingWith(r.err, "lumora"), 1) << line << "\n" << r.err;
    }
    // Nothing was stored by any of them.
    struct stat info {};
    EXPECT_NE(stat((config.path() + "/lumora/Lumora_Zuve.conf").c_str(), &info), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
}

}  // namespace
