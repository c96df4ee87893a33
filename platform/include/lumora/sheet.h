// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumora/setting_table.h"

class Control;
class Window;

enum class ControlKind {
    Slider,     // a number within [minValue, maxValue]
    Stepper,    // an integer within [minValue, maxValue]
    Popup,      // one of items
    CheckBox,   // 0 or 1
    Radio,      // a row of cells, each with a tag; one selected
    TextField,  // one line of text (also a read-out)
    TextView,   // several lines of text
    FontMenu,   // a popup the owner fills with font names
    FileList,   // a list of file paths (rows)
    Button,     // sends its action when pressed
    Label,      // static text
};

const char* controlKindName(ControlKind kind);

// One control of a sheet, as a person would use it. Values follow the
// control's kind: sliders and steppers clamp to their range, popups and radio
// rows keep an index into their items.
class Control {
public:
    Control(std::string name, ControlKind kind);

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Window* window() const { return window_; }

    // What the layout declares.
    std::string key;      // the setting this control shows ("" when none)
    std::string label;
    std::string action;   // selector sent to the owner ("changeSheet:")
    double minValue = 0, maxValue = 1;
    int maxLength = 0;    // text controls: 0 = unlimited
    std::vector<int> tags;  // radio cells; defaults to 0, 1, 2, ...
    // How a window shows the control (no effect on its value).
    std::string group;    // controls sharing a group sit together under its title
    std::string tooltip;  // a line of help shown when the pointer rests on it
    bool showValue = false;  // sliders: the value is shown beside the slider
    std::string opens;    // buttons: the window of the same layout a press shows

    void setFloatValue(float value);
    float floatValue() const;
    void setIntValue(int value);
    int intValue() const;

    // Popups and font menus.
    void removeAllItems();
    void addItemWithTitle(const std::string& title);
    void addItemsWithTitles(const std::vector<std::string>& titles);
    const std::vector<std::string>& items() const { return items_; }
    void selectItemAtIndex(int index);      // out of range: nothing selected
    int indexOfSelectedItem() const;        // -1 when nothing is selected
    void selectItemWithTitle(const std::string& title);
    std::string titleOfSelectedItem() const;

    // Radio rows.
    void selectCellWithTag(int tag);
    int selectedColumn() const;             // -1 when nothing is selected
    int selectedTag() const;

    // Text.
    void setString(const std::string& text);
    const std::string& string() const { return text_; }

    // File lists.
    std::vector<std::string>& rows() { return rows_; }
    int selectedRow = -1;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Sends the action to the owner, as a click or a moved control does.
    // Returns false when the control has no action or the owner does not take it.
    bool sendAction();

private:
    friend class Window;
    std::string name_;
    ControlKind kind_;
    Window* window_ = nullptr;
    double value_ = 0;
    std::vector<std::string> items_;
    int selected_ = -1;
    std::string text_;
    std::vector<std::string> rows_;
    bool enabled_ = true;
};

// A window of controls loaded from a layout: the configuration sheet, or
// another window of the same layout.
class Window {
public:
    Window(std::string name, class NibOwner* owner) : name_(std::move(name)), owner_(owner) {}
    const std::string& name() const { return name_; }
    std::string title;
    NibOwner* owner() const { return owner_; }

    Control* addControl(std::unique_ptr<Control> control);
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* controlNamed(const std::string& name) const;
    Control* controlForKey(const std::string& key) const;

    // Set by App::endSheet; the host closes a sheet that has ended.
    bool ended() const { return ended_; }
    void setEnded(bool ended) { ended_ = ended; }
    int returnCode = 0;

private:
    std::string name_;
    NibOwner* owner_;
    std::vector<std::unique_ptr<Control>> controls_;
    bool ended_ = false;
};

// What a layout connects to: outlets are filled by name, actions are
// dispatched by selector.
class NibOwner {
public:
    virtual ~NibOwner();
    // The module whose Resources hold the owner's layouts.
    virtual std::string nibModuleName() const = 0;

    void registerOutlet(const std::string& name, Control** slot);
    void registerWindowOutlet(const std::string& name, Window** slot);
    void registerAction(const std::string& selector, std::function<void(Control* sender)> handler);
    bool performAction(const std::string& selector, Control* sender);
    bool respondsToAction(const std::string& selector) const;
    // The handler registered for a selector (empty when none).
    std::function<void(Control* sender)> actionHandler(const std::string& selector) const;

    // Windows from the layouts loaded so far (each load adds fresh ones).
    const std::vector<std::unique_ptr<Window>>& loadedWindows() const { return windows_; }

    // The setting a control naming this key shows, from the owner's settings
    // table; null when the owner keeps no table. A layout loaded for an owner
    // with a table takes each keyed control's label, choices and range from
    // it (where the layout gives none), and is refused when a control names a
    // key the table lacks or is of another kind than the table says.
    virtual const SettingInfo* settingShownBy(const std::string& /*key*/) const { return nullptr; }
    virtual bool keepsSettingsTable() const { return false; }

protected:
    // Called once a layout is loaded and its outlets connected, with its
    // first window: an owner may add controls of its own to it.
    virtual void layoutLoaded(Window* /*first*/) {}

private:
    friend bool loadNibFromText(const std::string&, NibOwner*, std::string*);
    std::map<std::string, Control**> outlets_;
    std::map<std::string, Window**> windowOutlets_;
    std::map<std::string, std::function<void(Control*)>> actions_;
    std::vector<std::unique_ptr<Window>> windows_;
};

// Loads the layout "<name>.sheet" (format: docs/sheet-layouts.md) from the owner's module Resources, builds its
// windows and controls and connects outlets. Returns false (and changes
// nothing) when the layout is missing or cannot be read.
bool loadNibNamed(const std::string& name, NibOwner* owner);
// Parses layout text into windows for owner (for tests and tools).
bool loadNibFromText(const std::string& text, NibOwner* owner, std::string* error);

// Ends a sheet the host is showing.
struct App {
    static void endSheet(Window* sheet, int returnCode = 0);
};
