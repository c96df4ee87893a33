// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "lumora/sheet.h"

namespace {
// Stands in for a module that owns a sheet. Loading a layout finds outlets and actions by the
// names registered here and fills in the pointers, so a name must match the one in kLayout.
class Owner : public NibOwner {
public:
    // Registration hands over the addresses of this object's own members and a lambda holding
    // this, so it has to happen before a load, and the object must stay where it is.
    Owner() {
        registerWindowOutlet("configSheet", &sheet);
        registerOutlet("pSpeed", &speed);
        registerOutlet("pType", &type);
        registerOutlet("pMode", &mode);
        // Records the sender's name, so a test can see which controls reached the handler and in
        // what order.
        registerAction("changeSheet:", [this](Control* c) { changed.push_back(c->name()); });
    }
    std::string nibModuleName() const override { return "test"; }
    Window* sheet = nullptr;
    Control *speed = nullptr, *type = nullptr, *mode = nullptr;
    std::vector<std::string> changed;
};

// A control belongs to a window, so the window group comes first. Items and Tags are lists split
// at semicolons and pair up by position: Random has tag 1. No handler for closeSheet: is
// registered by Owner, which a test below relies on.
const char* kLayout = R"(
[window configSheet]
Title=Test

[control pSpeed]
Kind=slider
Key=speed
Min=0
Max=0.19
Action=changeSheet:

[control pType]
Kind=popup
Key=type
Items=One;Two;Three
Action=changeSheet:

[control pMode]
Kind=radio
Key=mode
Items=Smooth;Random
Tags=0;1
Action=changeSheet:

[control okButton]
Kind=button
Action=closeSheet:
)";
}  // namespace

TEST(Sheet, LayoutBuildsControlsAndConnectsOutlets) {
    Owner owner;
    std::string error;
    ASSERT_TRUE(loadNibFromText(kLayout, &owner, &error)) << error;
    ASSERT_NE(owner.sheet, nullptr);
    EXPECT_EQ(owner.sheet->title, "Test");
    ASSERT_TRUE(owner.speed && owner.type && owner.mode);
    EXPECT_EQ(owner.sheet->controlForKey("type"), owner.type);
    EXPECT_EQ(owner.type->items().size(), 3u);

    // Each load makes fresh controls.
    Control* first = owner.speed;
    // The second load points the same outlets at new controls. The old pointer is only compared,
    // never followed.
    ASSERT_TRUE(loadNibFromText(kLayout, &owner, &error));
    EXPECT_NE(owner.speed, first);
}

// Covers what each kind does with a value it cannot hold: a slider clamps, a popup drops its
// selection and a radio group keeps the one it had.
TEST(Sheet, ControlsKeepTheirValuesInRangeAndSendActions) {
    Owner owner;
    ASSERT_TRUE(loadNibFromText(kLayout, &owner, nullptr));
    // Above Max=0.19, so the slider stops at 0.19; the -1 below stops at Min=0 in the same way.
    owner.speed->setFloatValue(0.5f);
    EXPECT_FLOAT_EQ(owner.speed->floatValue(), 0.19f);
    owner.speed->setFloatValue(-1);
    EXPECT_EQ(owner.speed->floatValue(), 0.0f);

    owner.type->selectItemAtIndex(2);
    EXPECT_EQ(owner.type->indexOfSelectedItem(), 2);
    EXPECT_EQ(owner.type->titleOfSelectedItem(), "Three");
    // Three items have indexes 0 to 2. Index 7 leaves nothing selected, reported as -1, rather
    // than keeping "Three".
    owner.type->selectItemAtIndex(7);
    EXPECT_EQ(owner.type->indexOfSelectedItem(), -1);

    // Chosen by tag but read back as a column: tag 1 is the second entry of Tags, hence column 1.
    owner.mode->selectCellWithTag(1);
    EXPECT_EQ(owner.mode->selectedColumn(), 1);
    owner.mode->selectCellWithTag(9);  // no such cell: unchanged
    EXPECT_EQ(owner.mode->selectedColumn(), 1);

    // True means a handler was found and called. The two false results below come from a disabled
    // control and from an action name nobody registered.
    EXPECT_TRUE(owner.speed->sendAction());
    owner.type->setEnabled(false);
    EXPECT_FALSE(owner.type->sendAction());
    EXPECT_FALSE(owner.sheet->controlNamed("okButton")->sendAction());  // the owner has no closeSheet:
    // One entry only: setting values and selecting items earlier did not send the action by
    // themselves, and the disabled popup never reached the handler.
    EXPECT_EQ(owner.changed, std::vector<std::string>{"pSpeed"});
}

TEST(Sheet, BadLayoutsAreRefusedWithAReason) {
    // Apart from the fault it is here for, each layout is kept minimal. The nan case needs its own
    // check in the loader, since nan compares false with everything and a plain Min > Max test
    // would let it through.
    const char* bad[] = {
        "[control pSpeed]\nKind=slider\n",                        // control before any window
        "[window w]\n[control a]\nKind=dial\n",                   // unknown kind
        "[window w]\n[control a]\nKind=slider\nMin=2\nMax=1\n",   // empty range
        "[window w]\n[control a]\nKind=slider\nMax=big\n",        // not a number
        "[window w]\n[control a]\nKind=slider\nMin=nan\n",        // no number either
        "[window w]\n[control a]\nKind=slider\nMax=inf\n",
        "[window w]\n[control a]\nKind=slider\nMin=-inf\nMax=1\n",
        "[window w]\n[control a]\nKind=textfield\nMaxLength=1e30\n",  // past any int
        "[window w]\n[control a]\nKind=button\nWindow=other\n",   // unknown window
        "[window w]\n[control a]\nKind=button\nOpens=other\n",    // opens an unknown window
        "[something]\n",                                          // unknown group
        "not a key file",
    };
    for (const char* text : bad) {
        // A new owner for each text, so nothing left by one load can affect the next.
        Owner owner;
        std::string error;
        EXPECT_FALSE(loadNibFromText(text, &owner, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(owner.sheet, nullptr) << text;
    }
}

TEST(Sheet, PresentationAttributesReachTheControls) {
    Owner owner;
    std::string error;
    // The button opens a window that is declared after it, so such names can only be checked once
    // the whole layout has been read. An unknown name is refused, as the test above shows.
    ASSERT_TRUE(loadNibFromText("[window configSheet]\n"
                                "[control pSpeed]\nKind=slider\nShowValue=true\nGroup=Motion\nTooltip=Faster\n"
                                "[control more]\nKind=button\nOpens=extra\n"
                                "[window extra]\n",
                                &owner, &error))
        << error;
    ASSERT_NE(owner.speed, nullptr);
    EXPECT_TRUE(owner.speed->showValue);
    EXPECT_EQ(owner.speed->group, "Motion");
    EXPECT_EQ(owner.speed->tooltip, "Faster");
    // No outlet is registered for this control, so it is looked up by its name in the window.
    EXPECT_EQ(owner.sheet->controlNamed("more")->opens, "extra");
    // ShowValue is false when the layout leaves it out.
    EXPECT_FALSE(owner.sheet->controlNamed("more")->showValue);
}

namespace {
// An owner with a settings table: a layout names only keys, the table gives
// labels, choices and ranges.
class TableOwner : public NibOwner {
public:
    std::string nibModuleName() const override { return "test"; }
    // Turns on the matching of keys against the table. Owner above does not override this, and its
    // keys load with no table behind them.
    bool keepsSettingsTable() const override { return true; }
    // Returns a pointer into the static table, which outlives any owner. Null means the key is
    // unknown, and the load is then refused.
    const SettingInfo* settingShownBy(const std::string& key) const override {
        for (const SettingInfo& s : kTable)
            if (key == s.key) return &s;
        return nullptr;
    }
    // The number setting carries its range, 0 to 0.19, and the choice setting its three labels in
    // one string split at semicolons, as Items is in a layout.
    static constexpr SettingInfo kTable[] = {
        numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
        choiceSetting("view", "0", 3, SettingControl::Popup, "View", "Near;Far;Below", "-view"),
    };
};
}  // namespace

TEST(SheetBinding, KeyedControlsTakeLabelChoicesAndRangeFromTheTable) {
    TableOwner owner;
    std::string error;
    // The slider has no Min, Max or Label and the popup no Items, so the values checked below can
    // only come from the table. Label=Camera is the one thing the layout sets itself.
    ASSERT_TRUE(loadNibFromText("[window w]\n[control a]\nKind=slider\nKey=speed\n[control b]\nKind=popup\nKey=view\n"
                                "Label=Camera\n",
                                &owner, &error))
        << error;
    const Window& w = *owner.loadedWindows().back();
    const Control* a = w.controlForKey("speed");
    EXPECT_EQ(a->label, "Speed");
    // The table's limit is a float, and 0.19f widened to double is not 0.19, so the comparison is
    // made in float.
    EXPECT_FLOAT_EQ(static_cast<float>(a->maxValue), 0.19f);
    const Control* b = w.controlForKey("view");
    EXPECT_EQ(b->label, "Camera");  // the layout's own label stands
    EXPECT_EQ(b->items(), (std::vector<std::string>{"Near", "Far", "Below"}));
}

TEST(SheetBinding, AControlTheTableDoesNotMatchIsRefused) {
    // The first key is not in the table at all. The second is, but the table shows it as a popup
    // and the layout asks for a checkbox.
    const struct {
        const char* layout;
        const char* says;
    } cases[] = {
        {"[window w]\n[control a]\nKind=slider\nKey=sped\n", "shows setting \"sped\", which the module does not keep"},
        {"[window w]\n[control a]\nKind=checkbox\nKey=view\n", "is not the kind of control setting \"view\""},
    };
    for (const auto& c : cases) {
        TableOwner owner;
        std::string error;
        EXPECT_FALSE(loadNibFromText(c.layout, &owner, &error)) << c.layout;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The window group itself was valid, yet a refused layout leaves no part of itself with
        // the owner.
        EXPECT_TRUE(owner.loadedWindows().empty());
    }
}
