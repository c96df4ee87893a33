// SPDX-License-Identifier: MIT
// The message and warp modules' own sheets in the settings window, driven with
// real input in a private X server: the alert over 200 characters, and the
// sound list's buttons at its ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui_driver.h"
#include "lumora/defaults.h"
#include "lumora/panels.h"
#include "lumora_test.h"
#include "settings_app.h"

namespace {
// Opens the settings sheets of single modules, works them with real clicks and keys, and checks
// what OK stores by running the program's own commands afterwards. Each test asks for the display,
// starts the toolkit, opens a sheet and waits for its widgets, then waits for the sheet to close
// before reading the settings back. The driver pointer is set only after the display check, so a
// skipped test leaves it null and the teardown does not stop a toolkit that was never started.
// Pending events are handled before the toolkit is stopped.
class ModuleSheetTest : public ::testing::Test {
protected:
    bool start(GuiDriver* driver) {
        gui = driver;
        std::string error, glError;
        EXPECT_TRUE(startSettingsToolkit(&error, &glError)) << error;
        return error.empty();
    }
    void TearDown() override {
        if (gui) {
            gui->pump();
            stopSettingsToolkit();
        }
    }
    GuiDriver* gui = nullptr;
    ScratchSettings settings;
};

// A string of n characters, each several bytes long in UTF-8.
std::string characters(int n) {
    // This character takes three bytes, so 200 of them make 600 bytes. A limit counted in bytes
    // would already raise the alert at the length that must pass.
    std::string s;
    for (int i = 0; i < n; ++i) s += "あ";
    return s;
}

// Tries both sides of the limit: 200 characters must close without an alert, 201 must raise it,
// and in both cases the full text must be stored.
TEST_F(ModuleSheetTest, MessageOverTwoHundredCharactersRaisesTheAlertOnOKAndIsStoredWhole) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    for (int length : {200, 201}) {
        SCOPED_TRACE(length);
        ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Message");
        ASSERT_NE(store, nullptr);
        // The long text is put into the settings before the sheet opens, which spares typing it:
        // the driver's type() handles ASCII only.
        store->setObject(characters(length), "message");
        store->synchronize();

        DirectSheet direct;
        std::string error;
        ASSERT_TRUE(direct.open("message", &error)) << error;
        ASSERT_NE(gui->waitForWidget("pMessage"), nullptr);
        // Fresh for each length and filled only when the alert is found, so an empty title at the
        // end means that no alert was answered.
        std::string title;
        // Set up before OK is clicked, because an alert with a loop of its own would keep the test
        // from reaching any later line.
        guint answering = gui->answer([&]() -> GtkWidget* {
            GtkWidget* alert = gui->find("alert");
            GtkWidget* ok = alert ? gui->find("OK", alert) : nullptr;
            if (!ok) return nullptr;
            title = gtk_window_get_title(GTK_WINDOW(alert));
            return ok;
        });
        gui->click(gui->waitForWidget("okButton"));
        ASSERT_TRUE(gui->waitFor([&] { return direct.closed(); }));
        // With 200 characters no alert is found and the step would go on running. It refers to
        // title, so it has to be stopped before this round's variables go.
        GuiDriver::cancel(answering);
        EXPECT_EQ(title, length > 200 ? "文字数がオーバーしました。" : "");
        ProgramResult stored = runLumora({"prefs", "message", "get", "message"});
        ASSERT_EQ(stored.status, 0) << stored.err;
        // The command ends its output with a newline, which is not part of the stored message.
        EXPECT_EQ(stored.out, characters(length) + "\n");
    }
}

TEST_F(ModuleSheetTest, APickedPopUpItemAndATypedMessageAreWhatOKStores) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    {
        // The block ends the first sheet's life before the second one is opened.
        DirectSheet direct;
        std::string error;
        ASSERT_TRUE(direct.open("mandelbrot", &error)) << error;
        gui->click(gui->waitForWidget("pFractal"));
        // The menu opens in a window of its own, so the item is searched for by name in all shown
        // windows, not within the pop-up button.
        GtkWidget* julia = gui->waitForWidget("Julia set");
        ASSERT_NE(julia, nullptr) << "the pop-up menu never opened";
        gui->click(julia);
        GtkWidget* fractal = gui->waitForWidget("pFractal");
        // Item 1 has to be the active one before OK is clicked; the same index is what the
        // settings show as "1" at the end.
        ASSERT_TRUE(gui->waitFor([&] { return gtk_combo_box_get_active(GTK_COMBO_BOX(fractal)) == 1; }));
        gui->click(gui->waitForWidget("okButton"));
        ASSERT_TRUE(gui->waitFor([&] { return direct.closed(); }));
    }
    {
        DirectSheet direct;
        std::string error;
        ASSERT_TRUE(direct.open("message", &error)) << error;
        gui->click(gui->waitForWidget("pMessage"));
        // Selects whatever text the box already holds, so that the typing replaces it rather than
        // adding to it.
        gui->pressControlKey('a');
        gui->type("Good night");
        GtkWidget* box = gui->waitForWidget("pMessage");
        // Keys reach the text box through GTK's loop. Waiting for the complete text makes sure
        // that OK does not store half of it.
        ASSERT_TRUE(gui->waitFor([&] {
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(box));
            GtkTextIter start, end;
            gtk_text_buffer_get_bounds(buffer, &start, &end);
            // GTK returns a newly allocated copy, freed below once it has been compared.
            gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
            bool typed = std::string(text) == "Good night";
            g_free(text);
            return typed;
        }));
        gui->click(gui->waitForWidget("okButton"));
        ASSERT_TRUE(gui->waitFor([&] { return direct.closed(); }));
    }
    EXPECT_EQ(runLumora({"prefs", "mandelbrot", "get", "Fractal"}).out, "1\n");
    EXPECT_EQ(runLumora({"prefs", "message", "get", "message"}).out, "Good night\n");
}

// Up has nowhere to move the first row. The test checks that the press gives one beep, leaves the
// shown order alone, and that OK then writes the same three sounds.
TEST_F(ModuleSheetTest, WarpUpOnTheFirstRowOnlyBeepsAndOKKeepsTheList) {
    LUMORA_REQUIRE_DISPLAY(driver);
    if (!start(driver)) return;
    const std::vector<std::string> sounds = {"/music/one.mp3", "/music/two.wav", "/music/three.aiff"};
    std::string listFile = ScreenSaverDefaults::storeDirectory() + "/Lumora_Warp_SoundList.plist";
    // The list file is written directly, so its folder has to be made first.
    std::filesystem::create_directories(ScreenSaverDefaults::storeDirectory());
    {
        // The inner block closes the stream, so the whole file is on disk before the sheet is
        // opened.
        std::ofstream out(listFile);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
        for (const auto& s : sounds) out << "\t<string>" << s << "</string>\n";
        out << "</array>\n</plist>\n";
    }
    DirectSheet direct;
    std::string error;
    ASSERT_TRUE(direct.open("warp", &error)) << error;
    GtkWidget* list = gui->waitForWidget("listBox");
    ASSERT_NE(list, nullptr);
    GtkTreeModel* rows = gtk_tree_view_get_model(GTK_TREE_VIEW(list));
    // Three rows show that the sheet read the prepared file; without that, an unchanged list would
    // prove nothing.
    ASSERT_EQ(gtk_tree_model_iter_n_children(rows, nullptr), 3);

    // Reads the rows from the model in their present order. Column 0 comes back as a copy that
    // must be freed, and a null text counts as an empty string.
    auto shownRows = [&] {
        std::vector<std::string> shown;
        GtkTreeIter iter;
        for (bool more = gtk_tree_model_get_iter_first(rows, &iter); more; more = gtk_tree_model_iter_next(rows, &iter)) {
            gchar* text = nullptr;
            gtk_tree_model_get(rows, &iter, 0, &text, -1);
            shown.emplace_back(text ? text : "");
            g_free(text);
        }
        return shown;
    };
    // The first row, then Up: a beep, and the list as it was.
    GdkRectangle cell;
    GtkTreePath* first = gtk_tree_path_new_first();
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(list), first, nullptr, &cell);
    gtk_tree_path_free(first);
    int height = gtk_widget_get_allocated_height(list);
    // click() takes fractions of the widget's size, so the middle of the cell is divided by the
    // list's height. A cell at 0 that is 20 high in a list 200 high gives 0.05, which click()
    // turns back into pixel 10.
    gui->click(list, 0.5, (cell.y + cell.height / 2.0) / height);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(list));
    // The row must be selected before Up is pressed, since the beep is expected for a selected
    // first row.
    ASSERT_TRUE(gui->waitFor([&] { return gtk_tree_selection_count_selected_rows(selection) == 1; }));
    // The count is taken just before the press, so beeps from earlier steps do not matter and
    // exactly one more is awaited.
    int beeps = beepCount();
    gui->click(gui->waitForWidget("upButton"));
    ASSERT_TRUE(gui->waitFor([&] { return beepCount() == beeps + 1; }));
    EXPECT_EQ(shownRows(), sounds);

    gui->click(gui->waitForWidget("okButton"));
    ASSERT_TRUE(gui->waitFor([&] { return direct.closed(); }));
    // The stored list is read back by the command rather than from the sheet, with row numbers
    // from 1 that confirm the order.
    ProgramResult listed = runLumora({"soundlist", "warp", "list"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "1\t/music/one.mp3\n2\t/music/two.wav\n3\t/music/three.aiff\n");
}
}  // namespace
