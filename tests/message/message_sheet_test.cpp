// SPDX-License-Identifier: MIT
// The message view: settings and their defaults, the sheet with its font
// menu, the over-length alert, and what OK stores.
#include <string>

#include <lumora/defaults.h>
#include <lumora/log.h>
#include <lumora/panels.h>

#include "font_choice.h"
#include "message_fixture.h"
#include "word_textures.h"

using namespace message;

namespace {

struct Alert {
    std::string title, text;
    std::vector<std::string> buttons;
};
// Global because the handler is a plain function with no access to the fixture. It outlives each
// test, so SetUp empties it.
std::vector<Alert> alerts;

// Stands in for the alert window: it notes the alert and answers at once with the default button,
// so the code that raised it carries on.
int recordAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
    alerts.push_back({title, text, buttons});
    return kAlertDefaultReturn;
}

// Adds an open settings sheet and recorded alerts to the message view. Tests change a control,
// send its action or the OK button's, then look at the live globals, the recorded alerts and the
// store.
class MessageSheetTest : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        alerts.clear();
        PanelHandlers handlers;
        handlers.alert = recordAlert;
        setPanelHandlers(handlers);
        // Passing the live globals keeps the settings as loaded. The call is made for its first
        // frame, which builds the character textures and makes the GL context current before the
        // sheet opens.
        start(gMessage, gType);
        sheet = view.configureSheet();
        ASSERT_NE(sheet, nullptr);
    }
    // Puts back empty handlers so that later tests in the same program don't report to this
    // recorder.
    void TearDown() override { setPanelHandlers(PanelHandlers{}); }
    // Looks in whatever sheet points to now, so a test that opens the sheet again must assign the
    // new one first.
    Control* control(const char* key) { return sheet->controlForKey(key); }
    // Drops the cached defaults before asking for the store, so a test checks what was saved and
    // not an object still held in memory.
    ScreenSaverDefaults* freshStore() {
        ScreenSaverDefaults::resetCache();
        return ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    }
    Window* sheet = nullptr;
};

}  // namespace

TEST_F(MessageTest, NeverConfiguredRunsOnTheDefaultsAtATenthOfASecond) {
    EXPECT_EQ(gType, 0.0f);
    EXPECT_EQ(gFont, "Osaka");
    EXPECT_EQ(gMessage, "メッセージを設定してください。");
    EXPECT_EQ(gSpeed, 0.1f);
    // The interval is derived from a float, and 0.1f is not exactly 0.1, hence the tolerance.
    EXPECT_NEAR(view.animationTimeInterval(), 0.1, 1e-6);
    start(gMessage, gType);
    // One texture per character, not per byte: the default message has 15 characters but takes 45
    // bytes in UTF-8.
    EXPECT_EQ(wordTextureCount, 15);
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->values().empty()) << "nothing is stored before OK";
}

TEST_F(MessageTest, StoredSettingsAreReadAndStoredTextThatIsNotUtf8IsRefused) {
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(store, nullptr);
    store->setFloat(3, "type");
    store->setObject("DejaVu Serif", "font");
    store->setObject("ab\xC3", "message");
    store->setFloat(0.05f, "speed");
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it has to be removed before this test returns.
    setLogSink([&](std::string_view module, std::string_view text) { lines.push_back(std::string(module) + ": " + std::string(text)); });
    // The fixture's own view has already loaded the defaults into these globals. The impossible
    // values make sure that what is read below was set by the second view.
    gType = gSpeed = -1;
    makeModuleView("message")->initWithFrame({0, 0, 64, 48}, false);
    setLogSink(nullptr);
    EXPECT_EQ(gType, 3.0f);
    EXPECT_EQ(gFont, "DejaVu Serif");
    // Only the unreadable message falls back to its default; the type, font and speed stored
    // beside it are still taken.
    EXPECT_EQ(gMessage, kDefaultMessage);
    EXPECT_EQ(gSpeed, 0.05f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("message"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("UTF-8"), std::string::npos) << lines[0];
}

TEST_F(MessageSheetTest, ControlsShowTheLiveSettingsAndTheInstalledFonts) {
    EXPECT_EQ(control("font")->items(), installedFontFamilies());
    EXPECT_EQ(control("type")->indexOfSelectedItem(), 0);
    EXPECT_EQ(control("message")->string(), gMessage);
    EXPECT_FLOAT_EQ(control("speed")->floatValue(), 0.1f);
    // "Osaka" is not installed: no font is selected, and moving another
    // control keeps the font asked for.
    EXPECT_EQ(control("font")->indexOfSelectedItem(), -1);
    // Setting the value changes only the control; sending the action is what carries it to the
    // live setting.
    control("speed")->setFloatValue(0.15f);
    ASSERT_TRUE(control("speed")->sendAction());
    EXPECT_EQ(gFont, "Osaka");
    EXPECT_FLOAT_EQ(gSpeed, 0.15f);

    control("font")->selectItemWithTitle("DejaVu Serif");
    ASSERT_TRUE(control("font")->sendAction());
    EXPECT_EQ(gFont, "DejaVu Serif");
    // Opening the sheet again fills the controls from the live settings, so the font chosen above
    // is now selected.
    sheet = view.configureSheet();
    EXPECT_EQ(control("font")->titleOfSelectedItem(), "DejaVu Serif");
}

TEST_F(MessageSheetTest, OverTwoHundredCharactersRaiseTheAlertAndTheWholeMessageIsStored) {
    struct Case {
        // The cases lie on both sides of the limit: 200 is still allowed, 201 is the first to
        // alert.
        int characters;
        bool alerted;
    } cases[] = {{200, false}, {201, true}, {250, true}};
    for (const Case& c : cases) {
        alerts.clear();
        // OK ended the sheet in the previous round, so each case opens it again.
        sheet = view.configureSheet();
        std::string text;
        // This character takes three bytes, so 200 of them make 600 bytes. That case passing
        // without an alert shows that characters are counted, not bytes.
        for (int k = 0; k < c.characters; ++k) text += "字";
        control("message")->setString(text);
        ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
        EXPECT_TRUE(sheet->ended());
        ASSERT_EQ(alerts.size(), c.alerted ? 1u : 0u) << c.characters;
        if (c.alerted) {
            EXPECT_EQ(alerts[0].title, "文字数がオーバーしました。");
            EXPECT_EQ(alerts[0].text, "表示できる文字数は２００文字までです。超過した文字は表示されません。");
            EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
        }
        EXPECT_EQ(gMessage, text);
        // Building stops at 200 textures, so the messages of 201 and 250 characters give the same
        // count. No frame has run since OK, so the rebuild happened within its action.
        EXPECT_EQ(wordTextureCount, 200) << "OK rebuilt the characters";
        ScreenSaverDefaults* store = freshStore();
        EXPECT_EQ(store->stringForKey("message").value_or(""), text);
    }
}

TEST_F(MessageSheetTest, OkReplacesAnEmptyMessageAndStoresEverySetting) {
    control("message")->setString("");
    control("type")->selectItemAtIndex(5);
    ASSERT_TRUE(control("type")->sendAction());
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    // The replacement is not the default message: it writes 下さい where the default has ください. That
    // makes it one character shorter, which is why 14 textures are expected below and not 15.
    EXPECT_EQ(gMessage, "メッセージを設定して下さい。");
    ScreenSaverDefaults* store = freshStore();
    EXPECT_EQ(store->floatForKey("type"), 5.0f);
    EXPECT_EQ(store->stringForKey("font").value_or(""), "Osaka");
    EXPECT_EQ(store->stringForKey("message").value_or(""), "メッセージを設定して下さい。");
    EXPECT_FLOAT_EQ(store->floatForKey("speed"), 0.1f);
    EXPECT_EQ(wordTextureCount, 14);
}

// Ending the edit of the message box shows the new text from the next frame
// on; the alert comes once, not again when OK follows.
TEST_F(MessageSheetTest, EndingTheMessageEditShowsTheTextAndAlertsOnce) {
    control("message")->setString("Hi!");
    ASSERT_TRUE(control("message")->sendAction());
    EXPECT_EQ(gMessage, "Hi!");
    // Unlike OK, ending the edit is followed by a frame here before the textures are counted: one
    // each for H, i and the exclamation mark.
    runFrames(1);
    EXPECT_EQ(wordTextureCount, 3);

    std::string longText(201, 'z');
    control("message")->setString(longText);
    ASSERT_TRUE(control("message")->sendAction());
    EXPECT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    // Still the one alert from ending the edit; OK stores the same long text without raising
    // another.
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(freshStore()->stringForKey("message").value_or(""), longText);
}
