// SPDX-License-Identifier: MIT
// The aquarium's object editor window, driven with real input in a private X
// server; what it saves is read back by the aquarium's own reader.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <cmath>
#include <filesystem>
#include <string>

#include "fish_pref.h"
#include "gui_driver.h"
#include "lumora_test.h"
#include "object_editor.h"
#include "settings_app.h"

namespace {
using namespace aquarium;

// Holds what the editor tests share: starting and stopping the toolkit, making a picture,
// answering the file chooser and counting the files in the objects folder. The driver pointer is
// set in start() and stays null in a skipped test, which TearDown() relies on.
class ObjectEditorTest : public ::testing::Test {
protected:
    bool start(GuiDriver* driver) {
        gui = driver;
        std::string error, glError;
        EXPECT_TRUE(startSettingsToolkit(&error, &glError)) << error;
        return error.empty();
    }
    void TearDown() override {
        if (gui) {
            // Handles what the closed windows left in the queue before the toolkit stops.
            gui->pump();
            stopSettingsToolkit();
        }
    }
    // A small opaque picture the decoder reads.
    std::string picture(const std::string& name) {
        std::string path = pictures.file(name);
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
        // The colour is given as red, green, blue and alpha bytes, here an orange; the pixbuf has
        // no alpha channel, so the last byte has no effect.
        gdk_pixbuf_fill(pixbuf, 0xff8000ff);
        // The first null declines an error report, the second ends the list of options.
        EXPECT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr));
        g_object_unref(pixbuf);
        return path;
    }
    // Answers the next file chooser with `path`.
    guint choose(const std::string& path) {
        // Selecting a file in another folder makes the chooser load that
        // folder first, which takes a while on a slow (sanitizer) build;
        // selecting again before it is done starts the load over. So select
        // once per chooser, and again only after a second without result.
        struct Selection {
            GtkWidget* chooser = nullptr;
            std::chrono::steady_clock::time_point when;
        };
        // The callback may be copied when it is stored, and the copies must agree on what was
        // selected and when.
        auto selection = std::make_shared<Selection>();
        return gui->answer([this, path, selection]() -> GtkWidget* {
            GtkWidget* chooser = GuiDriver::shownWindowOfType(GTK_TYPE_FILE_CHOOSER_DIALOG);
            GtkWidget* open = chooser ? gui->find("Open", chooser) : nullptr;
            if (!open) return nullptr;
            const auto now = std::chrono::steady_clock::now();
            // A chooser not seen before is served at once. For the same one, a selection at 0 s is
            // followed by checks on each tick, and is repeated only after more than 1 s without
            // the button being pressed.
            if (selection->chooser != chooser || now - selection->when > std::chrono::seconds(1)) {
                gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser), path.c_str());
                selection->chooser = chooser;
                selection->when = now;
            }
            // Null while nothing is selected yet. The string belongs to the caller and is freed
            // below, after the comparison.
            gchar* selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
            bool ready = selected && path == selected;
            g_free(selected);
            // Open is handed over once the chooser itself reports the wanted path; pressed
            // earlier, it could act on no file or on another one.
            return ready ? open : nullptr;
        });
    }
    // Counts the direct entries of the folder. A folder that does not exist sets the error code
    // and gives 0, so the result is the same for a missing folder and an empty one.
    size_t copiesKept() {
        size_t n = 0;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(objectsFolder(), ec);
             !ec && it != std::filesystem::directory_iterator(); ++it)
            ++n;
        return n;
    }

    GuiDriver* gui = nullptr;
    ScratchSettings settings;
    ScratchDir pictures;
};

TEST_F(ObjectEditorTest, SaveWritesTheChangesForTheAquariumToRead) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    std::string png = picture("starfish.png");
    ObjectEditor editor;
    std::string error;
    ASSERT_TRUE(editor.open(&error)) << error;
    editor.show();
    ASSERT_TRUE(gui->waitFor([&] { return editor.preview().framesDrawn() >= 2; })) << "the tank does not run";
    EXPECT_EQ(editor.preview().moduleName(), "aquarium");

    gui->click(gui->waitForWidget("fogCreatures"));
    ASSERT_TRUE(gui->waitFor([&] { return editor.pref().fog(FogSwitch::Creatures) == 1; }));
    EXPECT_TRUE(editor.hasUnsavedChanges());

    // The water colour comes from the colour chooser.
    guint picking = gui->answer([&]() -> GtkWidget* {
        GtkWidget* dialog = GuiDriver::shownWindowOfType(GTK_TYPE_COLOR_CHOOSER_DIALOG);
        GtkWidget* select = dialog ? gui->find("Select", dialog) : nullptr;
        if (!select) return nullptr;
        GdkRGBA colour{0.25, 0.5, 0.75, 1};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &colour);
        return select;
    });
    gui->click(gui->waitForWidget("water"));
    ASSERT_TRUE(gui->waitFor([&] { return std::fabs(editor.pref().red() - 0.25f) < 1e-3; }));
    GuiDriver::cancel(picking);
    EXPECT_NEAR(editor.pref().blue(), 0.75f, 1e-3);

    // A picture added from the file chooser takes the first picture record, selected.
    guint choosing = choose(png);
    gui->click(gui->waitForWidget("addPicture"));
    ASSERT_TRUE(gui->waitFor([&] { return editor.pref().record(4).inUse == 1; }));
    GuiDriver::cancel(choosing);
    GtkWidget* x = gui->waitForWidget("pictureX");
    ASSERT_TRUE(gui->waitFor([&] { return gtk_widget_get_sensitive(x); }));
    gui->click(x, 0.95, 0.5);  // its "+"
    ASSERT_TRUE(gui->waitFor([&] { return std::fabs(editor.pref().record(4).x - 0.1f) < 1e-4; }))
        << editor.pref().record(4).x;

    const long showingsBefore = editor.preview().showings();
    gui->click(gui->waitForWidget("save"));
    ASSERT_TRUE(gui->waitFor([&] { return !editor.hasUnsavedChanges(); }));
    // The tank starts afresh from the saved file (counted, not judged by the
    // frames drawn since, which depend on how busy the machine is).
    EXPECT_EQ(editor.preview().showings(), showingsBefore + 1);

    FishPref saved;
    std::string why;
    ASSERT_EQ(readFishPref(fishPrefPath(), &saved, &why), FishPrefRead::Read) << why;
    EXPECT_EQ(saved.bytes, editor.pref().bytes);
    ProgramResult listed = runLumora({"objects", "list"}, {"DISPLAY="});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("fog creatures on"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("water 0.25 0.5 0.75"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("4 picture x=0.1 y=0 z=-1 size=0.5 obj-"), std::string::npos) << listed.out;
}

// Adding a picture puts a copy in the objects folder before anything is saved. The test makes one
// such copy and checks that giving up the changes removes it again.
TEST_F(ObjectEditorTest, ClosingWithoutSavingKeepsTheFileAndDropsTheNewCopies) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    std::string png = picture("shell.png");
    ObjectEditor editor;
    std::string error;
    ASSERT_TRUE(editor.open(&error)) << error;
    bool closed = false;
    // Set before the window is shown, so that the closing cannot be missed.
    editor.onClosed = [&] { closed = true; };
    editor.show();
    guint choosing = choose(png);
    gui->click(gui->waitForWidget("addPicture"));
    ASSERT_TRUE(gui->waitFor([&] { return editor.pref().record(4).inUse == 1; }));
    GuiDriver::cancel(choosing);
    // Makes sure that a copy was there, since the count of 0 at the end would otherwise hold
    // without any clean-up.
    EXPECT_EQ(copiesKept(), 1u);

    // Closing asks first; "Don't Save" leaves no file and no copy behind.
    guint answering = gui->answer([&]() -> GtkWidget* {
        GtkWidget* alert = gui->find("alert");
        // The button is searched inside the alert, so a widget of the same name elsewhere is not
        // pressed.
        return alert ? gui->find("Don't Save", alert) : nullptr;
    });
    gui->click(gui->waitForWidget("close"));
    ASSERT_TRUE(gui->waitFor([&] { return closed; }));
    GuiDriver::cancel(answering);
    // No file existed before this test saved nothing, so its absence shows that closing did not
    // write one.
    EXPECT_FALSE(std::filesystem::exists(fishPrefPath()));
    EXPECT_EQ(copiesKept(), 0u);
}

// Another program changes the file while the window is open: Save applies
// the window's changes to the file as it is then, and loses neither.
TEST_F(ObjectEditorTest, SaveKeepsWhatAnotherProgramChangedMeanwhile) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    ObjectEditor editor;
    std::string error;
    ASSERT_TRUE(editor.open(&error)) << error;
    editor.show();
    const ProgramResult added = runLumora({"objects", "add", picture("reef.png"), "--x", "1"}, {"DISPLAY="});
    ASSERT_EQ(added.status, 0) << added.err;
    gui->click(gui->waitForWidget("fogTank"));
    ASSERT_TRUE(gui->waitFor([&] { return editor.hasUnsavedChanges(); }));
    gui->click(gui->waitForWidget("save"));
    ASSERT_TRUE(gui->waitFor([&] { return !editor.hasUnsavedChanges(); }));

    const ProgramResult listed = runLumora({"objects", "list"}, {"DISPLAY="});
    EXPECT_NE(listed.out.find("fog tank on"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("4 picture x=1 y=0 z=-1 size=0.5 obj-"), std::string::npos) << listed.out;
    EXPECT_EQ(editor.pref().record(4).inUse, 1) << "the window shows what was saved";
}

// A file that cannot be read as a tank must make open() fail with a reason; no window is shown and
// no input is needed.
TEST_F(ObjectEditorTest, AFileTheTankRefusesIsNotOpenedForEditing) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    // fopen() creates the file but not its folder.
    std::filesystem::create_directories(std::filesystem::path(fishPrefPath()).parent_path());
    FILE* f = std::fopen(fishPrefPath().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("too short to be a tank", f);
    // Closing flushes the text, so the editor finds the complete file when it opens it.
    std::fclose(f);
    ObjectEditor editor;
    std::string error;
    EXPECT_FALSE(editor.open(&error));
    EXPECT_FALSE(error.empty());
}
}  // namespace
