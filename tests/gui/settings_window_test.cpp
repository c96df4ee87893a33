// SPDX-License-Identifier: MIT
// The settings window and the modules' own sheets, with the built modules,
// driven with real input in a private X server.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "config_window.h"
#include "gui_driver.h"
#include "lumora/screensaver_view.h"
#include "lumora/workspace.h"
#include "lumora_test.h"
#include "settings_app.h"

namespace {
// Programs the window starts, recorded instead of run.
std::vector<std::vector<std::string>> launched;
// Keeps the whole argument vector, program name first, and returns true so that the caller takes
// the program for started. The tests read launched[0], which is the first launch since SetUp
// cleared the list.
bool recordLaunch(const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
}

class SettingsWindowTest : public ::testing::Test {
protected:
    // Both messages must stay empty for a true result. The expectations record the failure but do
    // not end the test, so each caller returns on false. The driver is stored before the toolkit
    // starts, so TearDown also stops the toolkit after a failed start.
    bool start(GuiDriver* driver) {
        gui = driver;
        std::string error, glError;
        EXPECT_TRUE(startSettingsToolkit(&error, &glError)) << error;
        EXPECT_EQ(glError, "");
        return error.empty() && glError.empty();
    }
    void SetUp() override {
        launched.clear();
        setProgramLauncher(&recordLaunch);
    }
    // The launcher is taken out first, so nothing is recorded once the test is over. gui is still
    // null when a test ended before start(), and then there is no toolkit to stop. Otherwise
    // pending events are handled while the toolkit is still up.
    void TearDown() override {
        setProgramLauncher(nullptr);
        if (gui) {
            gui->pump();
            stopSettingsToolkit();
        }
    }
    GuiDriver* gui = nullptr;
};

std::vector<std::string> listedModules() {
    ProgramResult listed = runLumora({"list"});
    std::vector<std::string> names;
    std::istringstream lines(listed.out);
    // The name is the text before the first space. On a line with no space, find() gives npos and
    // substr() keeps the whole line.
    std::string line;
    while (std::getline(lines, line)) names.push_back(line.substr(0, line.find(' ')));
    return names;
}

// Some pixel of the last frame is not black.
bool previewShowsSomething(GtkWidget*, PreviewPane& preview) {
    ScreenSaverView* view = preview.view();
    if (!view || !view->glView()) return false;
    // A byte counts only when it lies strictly between 0 and 255, so a frame made of those two
    // values alone, such as opaque black, gives false.
    for (uint8_t v : view->glView()->readPixels()) {
        if (v != 0 && v != 255) return true;
    }
    return false;
}

TEST_F(SettingsWindowTest, CirclesSheetRunsThePreviewAndOKStoresTheSpeedShown) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    DirectSheet direct;
    std::string error;
    ASSERT_TRUE(direct.open("circles", &error)) << error;
    PreviewPane& preview = direct.preview();
    ASSERT_NE(preview.view(), nullptr);
    EXPECT_TRUE(preview.view()->isPreview());
    ASSERT_TRUE(gui->waitFor([&] { return preview.framesDrawn() >= 3; })) << "the preview draws no frames";
    EXPECT_TRUE(previewShowsSomething(preview.widget(), preview));

    // The preview runs the very view whose sheet is open, at its interval.
    GtkWidget* slider = gui->waitForWidget("pSpeed");
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(preview.view()->animationTimeInterval(), 0.1, 1e-6);
    // 0.7 and 0.5 are fractions of the widget's width and height: a click right of the middle,
    // which must bring the value above 0.11.
    gui->click(slider, 0.7, 0.5);
    double shown = 0;
    ASSERT_TRUE(gui->waitFor([&] {
        shown = gtk_range_get_value(GTK_RANGE(slider));
        return shown > 0.11;
    })) << shown;
    // The slider shows a speed, which runs against the interval: interval = 0.2 - speed. A slider
    // at 0.14 gives 0.06 seconds between frames, and the starting interval of 0.1 matches a speed
    // of 0.1. The sum is done in float, hence the tolerance.
    EXPECT_NEAR(preview.view()->animationTimeInterval(), 0.2f - static_cast<float>(shown), 1e-6);

    // The home-page button opens the browser.
    gui->click(gui->waitForWidget("pHomepageButton"));
    ASSERT_TRUE(gui->waitFor([&] { return !launched.empty(); }));
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_EQ(launched[0][0], "xdg-open");
    // rfind with position 0 can match only at the start, so this is a prefix test that takes both
    // http and https.
    EXPECT_EQ(launched[0][1].rfind("http", 0), 0u) << launched[0][1];

    gui->click(gui->waitForWidget("okButton"));
    ASSERT_TRUE(gui->waitFor([&] { return direct.closed(); }));
    EXPECT_EQ(preview.view(), nullptr) << "the preview stops with the sheet";
    // A separate program reads the value back, so it must have left this process and reached the
    // stored settings.
    ProgramResult stored = runLumora({"prefs", "circles", "get", "speed"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    EXPECT_NEAR(std::stod(stored.out), shown, 1e-6);
}

TEST_F(SettingsWindowTest, TheWindowListsEveryInstalledModuleAndPreviewsTheOneChosen) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    ConfigWindow window(installedModuleEntries());
    window.show();
    std::vector<std::string> names = listedModules();
    ASSERT_FALSE(names.empty());
    GtkWidget* list = gui->waitForWidget("modules");
    ASSERT_NE(list, nullptr);
    for (const std::string& name : names) EXPECT_NE(gui->find(name, list), nullptr) << name;
    EXPECT_EQ(window.modules().size(), names.size());

    // The first module runs until another is chosen by a click on its row.
    ASSERT_TRUE(gui->waitFor([&] { return window.preview().framesDrawn() >= 2; }));
    EXPECT_EQ(window.preview().moduleName(), names.front());
    gui->click(gui->find("lineart", list));
    ASSERT_TRUE(gui->waitFor([&] { return window.preview().moduleName() == "lineart"; }));
    ASSERT_TRUE(gui->waitFor([&] { return window.preview().framesDrawn() >= 2; }));
    // Fetched only after the switch, so the size and owner checks below are about lineart's view
    // and not the first module's.
    ScreenSaverView* view = window.preview().view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isPreview());

    // Its size is the pane's size, and follows it.
    GtkWidget* pane = window.preview().widget();
    // GTK allocations are in logical pixels and the view's frame is in device pixels: a pane 300
    // wide at scale factor 2 needs a frame 600 wide.
    auto sizeMatches = [&] {
        int scale = gtk_widget_get_scale_factor(pane);
        return view->frame().width == gtk_widget_get_allocated_width(pane) * scale &&
               view->frame().height == gtk_widget_get_allocated_height(pane) * scale;
    };
    EXPECT_TRUE(gui->waitFor(sizeMatches));
    double before = view->frame().width;
    gtk_window_resize(window.window(), 960, 560);
    // sizeMatches() already held before the resize, so on its own it could pass before the new
    // size arrives; the growth in width rules that out.
    ASSERT_TRUE(gui->waitFor([&] { return view->frame().width > before && sizeMatches(); }))
        << view->frame().width << " after " << before;

    // "Preview full screen" runs the chosen module full screen in a program of its own.
    gui->click(gui->waitForWidget("fullScreen"));
    ASSERT_TRUE(gui->waitFor([&] { return !launched.empty(); }));
    // The comparison starts at the second element, so it holds whatever name or path the program
    // itself is started by.
    EXPECT_EQ(std::vector<std::string>(launched[0].begin() + 1, launched[0].end()),
              (std::vector<std::string>{"run", "lineart", "--fullscreen"}));

    // Settings… opens the sheet of that same view over the window.
    gui->click(gui->waitForWidget("settingsButton"));
    ASSERT_TRUE(gui->waitFor([&] { return window.sheet() != nullptr; }));
    EXPECT_EQ(window.sheet()->model()->owner(), static_cast<NibOwner*>(view));
    ASSERT_NE(gui->waitForWidget("propLines"), nullptr);
    EXPECT_TRUE(gtk_window_get_modal(window.sheet()->window()));
    EXPECT_EQ(gtk_window_get_transient_for(window.sheet()->window()), window.window());
}

TEST(ConfigCommand, NeedsADisplayAndAKnownModule) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"config"}, 1, "lumora config: no display to open a window on (DISPLAY is not set)\n"},
        {{"config", "nosuch"}, 2, "lumora config: unknown module \"nosuch\" (see lumora list)\n"},
        {{"config", "circles", "lineart"}, 2, "lumora config: unexpected argument lineart\n"},
        {{"config", "--fast"}, 2, "lumora config: unknown option --fast\n"},
    };
    for (const Case& c : cases) {
        // Both display variables are emptied for every case. The last three still report their
        // argument errors with status 2, so arguments are judged before a display is looked for.
        ProgramResult r = runLumora(c.args, {"DISPLAY=", "WAYLAND_DISPLAY="});
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.err, c.message);
    }
}
}  // namespace
