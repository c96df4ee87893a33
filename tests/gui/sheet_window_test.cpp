// SPDX-License-Identifier: MIT
// The GTK sheet window over a layout of every control kind, driven with real
// pointer and keyboard input in a private X server.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gtk_panels.h"
#include "gui_driver.h"
#include "lumora/panels.h"
#include "lumora/sheet.h"
#include "lumora_test.h"
#include "sheet_window.h"

namespace {
// Names in brackets tie this text to Owner: window and control names match its outlets, and Action
// values match its registered actions. Only the two controls with Window=objectWindow belong to
// the second window. The tests depend on several values here: MaxLength=8 cuts the typed name,
// Items and Tags give "Random" both column 1 and tag 1, and Group puts the list and its buttons in
// one frame.
const char* kLayout = R"(
[window configSheet]
Title=Every control

[control pSpeed]
Kind=slider
Key=speed
Label=Speed
Min=0
Max=10
ShowValue=true
Tooltip=How fast it runs
Action=changeSheet:

[control pCount]
Kind=stepper
Key=count
Label=Count
Min=1
Max=24
Group=Creatures
Action=changeSheet:

[control pCountDisplay]
Kind=label
Group=Creatures

[control pType]
Kind=popup
Key=type
Label=Type
Items=One;Two;Three
Action=changeSheet:

[control pOn]
Kind=checkbox
Key=on
Label=Switch on
Action=changeSheet:

[control pMode]
Kind=radio
Key=mode
Label=Mode
Items=Smooth;Random
Tags=0;1
Action=changeSheet:

[control pTurn]
Kind=popup
Key=turn
Label=Turn
Items=Left;None;Right
Action=changeSheet:

[control pName]
Kind=textfield
Key=name
Label=Name
MaxLength=8
Action=changeSheet:

[control pMessage]
Kind=textview
Key=message
Label=Message
Action=changeMessage:

[control pFont]
Kind=fontmenu
Key=font
Label=Font
Action=changeSheet:

[control listBox]
Kind=filelist
Label=Sounds
Group=Sound list

[control addButton]
Kind=button
Label=Add…
Group=Sound list
Action=openDoc:

[control upButton]
Kind=button
Label=Up
Group=Sound list
Action=Up:

[control downButton]
Kind=button
Label=Down
Group=Sound list
Action=Down:

[control deleteButton]
Kind=button
Label=Delete
Group=Sound list
Action=Delete:

[control objectsButton]
Kind=button
Label=Objects…
Opens=objectWindow

[control pHomepageButton]
Kind=button
Label=Home page
Action=jumpHomepage:

[control okButton]
Kind=button
Label=OK
Action=closeSheet:

[window objectWindow]
Title=Objects

[control objectsNote]
Kind=label
Label=Pictures are placed in the object editor.
Window=objectWindow

[control closeObjects]
Kind=button
Label=Done
Window=objectWindow
Action=closeObjectWindow:
)";

// An owner that acts the way the modules' views do: changeSheet: reads the
// controls back, the list buttons edit the list or beep, OK warns about an
// over-long message and ends the sheet.
class Owner : public NibOwner {
public:
    // Everything is registered by name here, before open() loads the layout, so that the loader
    // can fill the outlets. The registrations hold the addresses of members and the actions
    // capture this, so an Owner has to stay where it was built; the fixture keeps it behind a
    // unique_ptr.
    Owner() {
        registerWindowOutlet("configSheet", &sheet);
        registerWindowOutlet("objectWindow", &objectWindow);
        // The first entry spells out std::pair because the element type is deduced from it; the
        // bare braces after it are then converted to that type.
        for (auto [name, slot] : {std::pair{"pSpeed", &speed}, {"pCount", &count}, {"pCountDisplay", &countDisplay},
                                  {"pType", &type}, {"pOn", &on}, {"pMode", &mode}, {"pTurn", &turn},
                                  {"pName", &name}, {"pMessage", &message}, {"pFont", &font}, {"listBox", &list}})
            registerOutlet(name, slot);
        // Shared by most controls of the sheet, so it does not look at its sender but brings all
        // dependent state up to date. Column 1 of pMode is "Random", the one choice that disables
        // pTurn.
        registerAction("changeSheet:", [this](Control*) {
            ++changes;
            countDisplay->setIntValue(count->intValue());
            turn->setEnabled(mode->selectedColumn() != 1);
        });
        registerAction("changeMessage:", [this](Control*) { messageSent = message->string(); });
        registerAction("Up:", [this](Control*) { move(-1); });
        registerAction("Down:", [this](Control*) { move(+1); });
        // The selection is cleared after the erase, since the old index would now mean the next
        // row or lie past the end. A second Delete therefore finds -1 and beeps.
        registerAction("Delete:", [this](Control*) {
            int r = list->selectedRow;
            if (r < 0) return beep();
            list->rows().erase(list->rows().begin() + r);
            list->selectedRow = -1;
        });
        // A false result from the panel leaves the list as it was. Chosen paths go after the rows
        // already there, which lets the test look for them from index 3 on.
        registerAction("openDoc:", [this](Control*) {
            std::vector<std::string> chosen;
            if (!runOpenPanel(openFolder, {"wav", "mp3"}, true, &chosen)) return;
            for (const auto& path : chosen) list->rows().push_back(path);
        });
        // g_utf8_strlen counts characters, not bytes, and -1 tells it to read up to the
        // terminating null. Exactly 200 characters pass and 201 raise the alert. The alert is
        // answered before endSheet runs, so the sheet stays up behind it and then ends whatever
        // the answer was.
        registerAction("closeSheet:", [this](Control*) {
            if (g_utf8_strlen(message->string().c_str(), -1) > 200)
                alertAnswer = runAlertPanel("Too long", "Only 200 characters are shown.", "OK");
            ++closes;
            App::endSheet(sheet);
        });
        // The 1 becomes the window's returnCode, which the test reads to tell that the window was
        // ended by this action.
        registerAction("closeObjectWindow:", [this](Control*) { App::endSheet(objectWindow, 1); });
    }
    std::string nibModuleName() const override { return "test"; }

    // Swaps the selected row with its neighbour, -1 being up and +1 down, and moves the selection
    // along with it. With three rows, row 0 moved by -1 gives -1 and row 2 moved by +1 gives 3;
    // both are outside 0 to 2, so they beep and change nothing. No selection (-1) beeps as well.
    void move(int by) {
        int r = list->selectedRow, n = static_cast<int>(list->rows().size());
        if (r < 0 || r + by < 0 || r + by >= n) return beep();
        std::swap(list->rows()[static_cast<size_t>(r)], list->rows()[static_cast<size_t>(r + by)]);
        list->selectedRow = r + by;
    }

    Window *sheet = nullptr, *objectWindow = nullptr;
    Control *speed = nullptr, *count = nullptr, *countDisplay = nullptr, *type = nullptr, *on = nullptr,
            *mode = nullptr, *turn = nullptr, *name = nullptr, *message = nullptr, *font = nullptr, *list = nullptr;
    // -99 stands for an alert that was never raised, so a test can tell "not asked" from an
    // answer.
    int changes = 0, closes = 0, alertAnswer = -99;
    std::string messageSent;  // the text when the text box last sent its action
    std::string openFolder = "/";
};

// Rows in the file chooser's list of files (0 until it has read its folder).
int filesListed(GtkWidget* widget) {
    // A tree view is counted and not searched further; other containers are walked and their
    // counts added up. Only top-level rows count, and a view with no model yet counts as 0.
    if (GTK_IS_TREE_VIEW(widget)) {
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
        return model ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
    }
    int rows = 0;
    if (GTK_IS_CONTAINER(widget)) {
        // forall also visits a container's internal children, which foreach would leave out; the
        // parts of a file chooser are such children. The plus sign turns the lambda into the plain
        // function pointer GTK takes, so the sum travels through the data pointer.
        gtk_container_forall(
            GTK_CONTAINER(widget), +[](GtkWidget* child, gpointer data) { *static_cast<int*>(data) += filesListed(child); },
            &rows);
    }
    return rows;
}

class SheetWindowTest : public ::testing::Test {
protected:
    // The values are set between loading the layout, which fills the outlets, and building the
    // SheetWindow, so the widgets start out with them. The font menu gets its items here because
    // the layout lists none. The method returns void because the ASSERT macros need that.
    void open(GuiDriver* driver) {
        gui = driver;
        installGtkPanels();
        std::string error;
        ASSERT_TRUE(loadNibFromText(kLayout, owner.get(), &error)) << error;
        owner->font->addItemsWithTitles({"Alpha", "Beta", "Gamma"});
        owner->font->selectItemWithTitle("Beta");
        owner->count->setIntValue(12);
        owner->list->rows() = {"/music/a.mp3", "/music/b.wav", "/music/c.mp3"};
        window = std::make_unique<SheetWindow>(owner->sheet, nullptr);
        window->show();
        ASSERT_TRUE(gui->waitForWidget("okButton", nullptr)) << "the sheet never showed";
    }
    // The window goes first, while the sheet it shows still exists, then the panel handlers, and
    // the last pump lets GTK finish what closing left over. gui is null if the test was skipped
    // before open().
    void TearDown() override {
        window.reset();
        setPanelHandlers(PanelHandlers{});
        if (gui) gui->pump();
    }
    // A missing widget is recorded as a failure but still returned as null, so the test goes on to
    // its next line.
    GtkWidget* widget(const std::string& name) {
        GtkWidget* w = gui->waitForWidget(name);
        EXPECT_NE(w, nullptr) << "no widget named " << name;
        return w;
    }

    GuiDriver* gui = nullptr;
    // Declared before window and so destroyed after it: the SheetWindow is built on a sheet
    // reached through this owner.
    std::unique_ptr<Owner> owner = std::make_unique<Owner>();
    std::unique_ptr<SheetWindow> window;
};

TEST_F(SheetWindowTest, EveryControlHasOneWidgetNamedAfterItsOutletAndShowsItsValue) {
    LUMORA_REQUIRE_DISPLAY(driver);
    open(driver);
    for (const auto& c : owner->sheet->controls()) EXPECT_NE(gui->find(c->name()), nullptr) << c->name();
    // Widgets of the second window appear only when it is opened.
    EXPECT_EQ(gui->find("closeObjects"), nullptr);

    GtkWidget* font = widget("pFont");
    EXPECT_STREQ(gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(font)), "Beta");
    EXPECT_EQ(gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(widget("pCount"))), 12);
    EXPECT_TRUE(gtk_scale_get_draw_value(GTK_SCALE(widget("pSpeed"))));
    EXPECT_STREQ(gtk_widget_get_tooltip_text(widget("pSpeed")), "How fast it runs");
    GtkTreeModel* rows = gtk_tree_view_get_model(GTK_TREE_VIEW(widget("listBox")));
    EXPECT_EQ(gtk_tree_model_iter_n_children(rows, nullptr), 3);
    // A group is a frame titled by its name around its controls.
    GtkWidget* frame = gtk_widget_get_ancestor(widget("listBox"), GTK_TYPE_FRAME);
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(frame)), "Sound list");
    // Comparing the frame pointers shows that list and button share one frame, which equal titles
    // alone would not.
    EXPECT_EQ(gtk_widget_get_ancestor(widget("upButton"), GTK_TYPE_FRAME), frame);
}

TEST_F(SheetWindowTest, MovingControlsWritesTheirValuesAndSendsTheirActions) {
    LUMORA_REQUIRE_DISPLAY(driver);
    open(driver);

    // A click on the slider's trough moves it there.
    gui->click(widget("pSpeed"), 0.6, 0.5);
    // A click at 0.6 of the width on a range of 0 to 10 should land near 6. The limits 3 and 9
    // leave room for the slider's margins and the width of its knob.
    ASSERT_TRUE(gui->waitFor([&] { return owner->speed->floatValue() > 3; })) << owner->speed->floatValue();
    EXPECT_LT(owner->speed->floatValue(), 9);
    EXPECT_GE(owner->changes, 1);

    // The stepper's + raises the count, and the owner's read-out follows.
    gui->click(widget("pCount"), 0.95, 0.5);
    ASSERT_TRUE(gui->waitFor([&] { return owner->count->intValue() == 13; })) << owner->count->intValue();
    GtkWidget* readOut = widget("pCountDisplay");
    // The number takes a longer way than the count itself: the click sends changeSheet:, the owner
    // writes pCountDisplay, and only then can the label show it.
    EXPECT_TRUE(gui->waitFor([&] { return std::string(gtk_label_get_text(GTK_LABEL(readOut))) == "13"; }));

    // A pop-up opens its menu; picking an item selects it.
    gui->click(widget("pType"));
    GtkWidget* three = gui->waitForWidget("Three");
    ASSERT_NE(three, nullptr) << "the pop-up menu never opened";
    gui->click(three);
    ASSERT_TRUE(gui->waitFor([&] { return owner->type->indexOfSelectedItem() == 2; }));

    gui->click(widget("pOn"));
    ASSERT_TRUE(gui->waitFor([&] { return owner->on->intValue() == 1; }));

    // Choosing "Random" turns the Turn pop-up off, as the owner decides.
    GtkWidget* turn = widget("pTurn");
    EXPECT_TRUE(gtk_widget_get_sensitive(turn));
    gui->click(gui->waitForWidget("Random", widget("pMode")));
    ASSERT_TRUE(gui->waitFor([&] { return owner->mode->selectedTag() == 1; }));
    EXPECT_TRUE(gui->waitFor([&] { return !gtk_widget_get_sensitive(turn); }));

    // Text follows the keys; a one-line field keeps at most its length.
    gui->click(widget("pName"));
    gui->type("Lumora saver");
    // "Lumora saver" has 12 characters, and MaxLength=8 keeps the first eight: "Lumora s", with
    // the space counted.
    ASSERT_TRUE(gui->waitFor([&] { return owner->name->string() == "Lumora s"; })) << owner->name->string();
    gui->click(widget("pMessage"));
    gui->type("Hello, night");
    ASSERT_TRUE(gui->waitFor([&] { return owner->message->string() == "Hello, night"; }))
        << owner->message->string();
    // The text box sends its action once its editing ends, not on every key.
    EXPECT_EQ(owner->messageSent, "");
    // Clicking another field takes the keyboard focus away from the text box, which ends its
    // editing.
    gui->click(widget("pName"));
    ASSERT_TRUE(gui->waitFor([&] { return owner->messageSent == "Hello, night"; })) << owner->messageSent;
}

TEST_F(SheetWindowTest, ListButtonsMoveTheSelectedRowAndBeepAtTheEnds) {
    LUMORA_REQUIRE_DISPLAY(driver);
    open(driver);
    // A copy, not a reference, because the buttons edit the owner's rows in place.
    const std::vector<std::string> before = owner->list->rows();
    GtkWidget* list = widget("listBox");
    GtkWidget* up = widget("upButton");
    GtkWidget* down = widget("downButton");

    // Up on the first row only beeps.
    gui->click(list, 0.5, 0.08);
    ASSERT_TRUE(gui->waitFor([&] { return owner->list->selectedRow == 0; })) << owner->list->selectedRow;
    // Beeps are compared with a count taken just before the click, so earlier ones do not matter.
    int beeps = beepCount();
    gui->click(up);
    ASSERT_TRUE(gui->waitFor([&] { return beepCount() == beeps + 1; }));
    EXPECT_EQ(owner->list->rows(), before);
    EXPECT_EQ(owner->list->selectedRow, 0);

    // Down moves it, and the table's selection follows the row.
    gui->click(down);
    // Moving row 0 down turns a, b, c into b, a, c, so the old first path is now at index 1.
    ASSERT_TRUE(gui->waitFor([&] { return owner->list->rows()[1] == before[0]; }));
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    ASSERT_TRUE(gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(list)), &model, &iter));
    gchar* shown = nullptr;
    // For a string column GTK hands out a copy, which the caller must free.
    gtk_tree_model_get(model, &iter, 0, &shown, -1);
    EXPECT_STREQ(shown, before[0].c_str());
    g_free(shown);

    gui->click(widget("deleteButton"));
    ASSERT_TRUE(gui->waitFor([&] { return owner->list->rows().size() == 2; }));
    EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(GTK_TREE_VIEW(list)), nullptr), 2);
    // Nothing selected now: Delete only beeps.
    beeps = beepCount();
    gui->click(widget("deleteButton"));
    ASSERT_TRUE(gui->waitFor([&] { return beepCount() == beeps + 1; }));
    EXPECT_EQ(owner->list->rows().size(), 2u);
}

TEST_F(SheetWindowTest, OKEndsTheSheetAndClosesTheWindow) {
    LUMORA_REQUIRE_DISPLAY(driver);
    open(driver);
    bool closed = false;
    window->onClosed = [&] { closed = true; };
    gui->click(widget("okButton"));
    ASSERT_TRUE(gui->waitFor([&] { return closed; }));
    EXPECT_EQ(owner->closes, 1);
    EXPECT_TRUE(owner->sheet->ended());
    EXPECT_EQ(gui->find("okButton"), nullptr);
    EXPECT_EQ(owner->alertAnswer, -99) << "a short message raises no alert";
}

TEST_F(SheetWindowTest, AMessageOverTwoHundredCharactersRaisesTheAlertOnOK) {
    LUMORA_REQUIRE_DISPLAY(driver);
    // 200 is the longest message that passes and 201 the shortest that does not, so the pair pins
    // down the limit.
    for (int length : {200, 201}) {
        SCOPED_TRACE(length);
        // The old window must go before its owner is replaced, because it was built on that
        // owner's sheet.
        window.reset();
        owner = std::make_unique<Owner>();
        open(driver);
        owner->message->setString(std::string(static_cast<size_t>(length), 'x'));
        // The text was put into the control after the window was built, so the widgets have to be
        // brought up to date before OK is clicked.
        window->showControls();
        bool closed = false;
        window->onClosed = [&] { closed = true; };
        std::string alertText;
        bool sawAlert = false;
        // The alert runs a loop of its own: it is answered from inside that loop.
        guint answering = gui->answer([&]() -> GtkWidget* {
            // Null means there is nothing to click yet and the driver asks again; a returned
            // widget is the one it clicks. At length 200 no alert appears, so this goes on
            // answering null until it is cancelled.
            GtkWidget* alert = driver->find("alert");
            GtkWidget* ok = alert ? driver->find("OK", alert) : nullptr;
            if (!ok) return nullptr;
            sawAlert = true;
            gchar* text = nullptr;
            g_object_get(alert, "secondary-text", &text, nullptr);
            alertText = text ? text : "";
            g_free(text);
            return ok;
        });
        gui->click(widget("okButton"));
        ASSERT_TRUE(gui->waitFor([&] { return closed; }));
        EXPECT_EQ(sawAlert, length > 200);
        if (length > 200) {
            EXPECT_EQ(alertText, "Only 200 characters are shown.");
            EXPECT_EQ(owner->alertAnswer, kAlertDefaultReturn);
        }
        EXPECT_EQ(owner->closes, 1);
        // The callback captures locals of this round by reference, so it must not outlive them.
        GuiDriver::cancel(answering);
    }
}

TEST_F(SheetWindowTest, AddOpensAFileChooserInTheFolderAskedForAndAppendsTheChosenFiles) {
    LUMORA_REQUIRE_DISPLAY(driver);
    ScratchDir folder;
    // The upper-case MP3 checks that the type filter ignores case, and the text file that it keeps
    // other types out. Empty files are enough, as only their names are used.
    for (const char* name : {"one.wav", "two.MP3", "notes.txt"}) {
        FILE* f = std::fopen(folder.file(name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // Set before open(), though the action reads it only when Add is clicked.
    owner->openFolder = folder.path();
    open(driver);
    std::string shownFolder, filterName;
    guint choosing = gui->answer([&]() -> GtkWidget* {
        GtkWidget* chooser = GuiDriver::shownWindowOfType(GTK_TYPE_FILE_CHOOSER_DIALOG);
        GtkWidget* openButton = chooser ? driver->find("Open", chooser) : nullptr;
        if (!openButton) return nullptr;
        // GTK returns a new string here, or null when the chooser has no current folder, so it is
        // copied and then freed.
        gchar* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
        shownFolder = current ? current : "";
        g_free(current);
        if (GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser)))
            filterName = gtk_file_filter_get_name(filter);
        // The chooser reads its folder in the background: wait until it lists it.
        if (shownFolder != folder.path() || filesListed(chooser) < 2) return nullptr;
        // Every file the type filter lets through: the text file stays out.
        gtk_file_chooser_select_all(GTK_FILE_CHOOSER(chooser));
        // Open is clicked only when the selection has really reached both files; until then null
        // makes the driver try again. The list owns its names, so both are freed together.
        GSList* selected = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(chooser));
        guint count = g_slist_length(selected);
        g_slist_free_full(selected, g_free);
        return count == 2 ? openButton : nullptr;
    });
    gui->click(widget("addButton"));
    // Three rows from open() and two chosen files make five.
    ASSERT_TRUE(gui->waitFor([&] { return owner->list->rows().size() == 5; })) << owner->list->rows().size();
    GuiDriver::cancel(choosing);
    EXPECT_EQ(shownFolder, folder.path());
    EXPECT_EQ(filterName, "wav, mp3");
    std::vector<std::string> added(owner->list->rows().begin() + 3, owner->list->rows().end());
    // The order in which the chooser returns its files is not part of the test, so they are
    // sorted: one.wav comes before two.MP3.
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string>{folder.file("one.wav"), folder.file("two.MP3")}));
    GtkWidget* list = widget("listBox");
    EXPECT_TRUE(gui->waitFor(
        [&] { return gtk_tree_model_iter_n_children(gtk_tree_view_get_model(GTK_TREE_VIEW(list)), nullptr) == 5; }));
}

TEST_F(SheetWindowTest, AButtonOpensAnotherWindowOfTheLayoutUntilItEnds) {
    LUMORA_REQUIRE_DISPLAY(driver);
    open(driver);
    gui->click(widget("objectsButton"));
    GtkWidget* done = gui->waitForWidget("closeObjects");
    ASSERT_NE(done, nullptr) << "the object window never showed";
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(gtk_widget_get_toplevel(done))), "Objects");
    gui->click(done);
    ASSERT_TRUE(gui->waitFor([&] { return gui->find("closeObjects") == nullptr; }));
    EXPECT_EQ(owner->objectWindow->returnCode, 1);
    EXPECT_FALSE(owner->sheet->ended());
    EXPECT_NE(gui->find("okButton"), nullptr);

    // Shown again, it holds the sheet (OK there takes no click) and goes with
    // the sheet when the sheet ends.
    gui->click(widget("objectsButton"));
    ASSERT_NE(gui->waitForWidget("closeObjects"), nullptr);
    gui->click(widget("okButton"));
    // Gives a click that got through by mistake the time to reach the owner before closes is
    // checked.
    gui->pump();
    EXPECT_EQ(owner->closes, 0);
    App::endSheet(owner->sheet);
    // The sheet was ended directly and not by a click in its window, so the windows have to be
    // told to look at its state again.
    SheetWindow::refreshAll();
    ASSERT_TRUE(gui->waitFor([&] { return !gui->find("okButton") && !gui->find("closeObjects"); }));
    // Refreshing once more must also work with both windows gone, while the fixture still holds
    // its SheetWindow.
    SheetWindow::refreshAll();
}
}  // namespace
