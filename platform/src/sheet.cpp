// SPDX-License-Identifier: MIT
#include "lumora/sheet.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "lumora/bundle.h"
#include "lumora/log.h"
#include "lumora/regular_file.h"

namespace {
// Builds settings sheets from key-file text and runs their controls. loadNibNamed reads a layout
// resource and passes it to loadNibFromText, which creates windows and controls in local storage
// and fills gaps from the owner's settings table. Only when the whole layout is accepted are
// outlets set, layoutLoaded called and the windows moved to the owner. Afterwards a control's
// sendAction goes through its window to the owner, which finds the handler by selector.
struct KindName {
    ControlKind kind;
    const char* name;
};
// Read in both directions, by kindFromName for layouts and by controlKindName for output. A kind
// left out here can't be loaded and prints as "?".
constexpr KindName kKinds[] = {
    {ControlKind::Slider, "slider"},     {ControlKind::Stepper, "stepper"},
    {ControlKind::Popup, "popup"},       {ControlKind::CheckBox, "checkbox"},
    {ControlKind::Radio, "radio"},       {ControlKind::TextField, "textfield"},
    {ControlKind::TextView, "textview"}, {ControlKind::FontMenu, "fontmenu"},
    {ControlKind::FileList, "filelist"}, {ControlKind::Button, "button"},
    {ControlKind::Label, "label"},
};

bool kindFromName(const std::string& name, ControlKind* kind) {
    for (const auto& k : kKinds) {
        if (name == k.name) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

// Kinds whose value setFloatValue holds between minValue and maxValue.
bool hasRange(ControlKind kind) {
    return kind == ControlKind::Slider || kind == ControlKind::Stepper || kind == ControlKind::CheckBox;
}

// Kinds that take their entries from the layout's Items or from the setting's choices.
bool hasItems(ControlKind kind) {
    return kind == ControlKind::Popup || kind == ControlKind::FontMenu || kind == ControlKind::Radio;
}
}  // namespace

const char* controlKindName(ControlKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) return k.name;
    }
    return "?";
}

Control::Control(std::string name, ControlKind kind) : name_(std::move(name)), kind_(kind) {
    // This maximum stands until a layout or the settings table gives another.
    if (kind_ == ControlKind::Stepper) maxValue = 100;
}

// Stores a number in the form the kind uses: text with a value, a selected index, or a value
// alone. A kind with a range needs minValue no greater than maxValue, as std::clamp requires.
void Control::setFloatValue(float value) {
    double v = value;
    // NaN has to go first: std::clamp would let it through, and converting it to an index is
    // undefined.
    if (std::isnan(v)) v = minValue;
    if (hasRange(kind_)) v = std::clamp(v, minValue, maxValue);
    // The fraction is dropped toward zero, so 3.9 becomes 3.
    if (kind_ == ControlKind::Stepper || kind_ == ControlKind::CheckBox) v = std::trunc(v);
    switch (kind_) {
        case ControlKind::TextField:
        case ControlKind::Label:
            value_ = v;
            {
                // Show the value as a person would read it: no trailing zeros.
                std::ostringstream s;
                s << static_cast<float>(v);
                text_ = s.str();
            }
            break;
        case ControlKind::Popup:
        case ControlKind::FontMenu:
            // The number is an item index here: 1.9 selects item 1, and an index outside the list
            // leaves nothing selected.
            selectItemAtIndex(static_cast<int>(v));
            break;
        default:
            value_ = v;
    }
}

// Reads from the place where the kind keeps its state. A list with no selection gives -1.
float Control::floatValue() const {
    switch (kind_) {
        case ControlKind::TextField:
        case ControlKind::TextView:
        case ControlKind::Label: {
            // A text control gives the number its text starts with, 0 when none.
            return static_cast<float>(std::strtod(text_.c_str(), nullptr));
        }
        case ControlKind::Popup:
        case ControlKind::FontMenu:
            return static_cast<float>(selected_);
        case ControlKind::Radio:
            return static_cast<float>(selectedColumn());
        default:
            return static_cast<float>(value_);
    }
}

void Control::setIntValue(int value) {
    // The digits are written directly because the float path prints six significant digits and
    // would show 1234567 as 1.23457e+06.
    if (kind_ == ControlKind::TextField || kind_ == ControlKind::Label) {
        value_ = value;
        text_ = std::to_string(value);
        return;
    }
    setFloatValue(static_cast<float>(value));
}

int Control::intValue() const {
    switch (kind_) {
        case ControlKind::TextField:
        case ControlKind::TextView:
        case ControlKind::Label:
            // Reads leading decimal digits only: "3.7" gives 3 and "abc" gives 0. "1e3" gives 1
            // here, but 1000 from floatValue.
            return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10));
        default: {
            float f = floatValue();
            // Converting a float outside int's range is undefined, so such values give 0. The
            // negated test catches NaN as well.
            if (!(f > -2147483648.0f && f < 2147483648.0f)) return 0;
            return static_cast<int>(f);
        }
    }
}

void Control::removeAllItems() {
    items_.clear();
    selected_ = -1;
}

void Control::addItemWithTitle(const std::string& title) {
    items_.push_back(title);
    // The first item added to a list becomes its selection. A radio group stays unselected until
    // someone picks a cell, which the layout loader does.
    if (selected_ < 0 && kind_ != ControlKind::Radio) selected_ = 0;
}

void Control::addItemsWithTitles(const std::vector<std::string>& titles) {
    for (const auto& t : titles) addItemWithTitle(t);
}

// An index outside the list clears the selection, whereas selectCellWithTag keeps the old one when
// it finds no match.
void Control::selectItemAtIndex(int index) {
    selected_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
}

int Control::indexOfSelectedItem() const { return selected_; }

// Takes the first item with exactly this title; an unknown title clears the selection.
void Control::selectItemWithTitle(const std::string& title) {
    auto it = std::find(items_.begin(), items_.end(), title);
    selected_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

std::string Control::titleOfSelectedItem() const {
    return selected_ >= 0 && selected_ < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(selected_)]
                                                                         : std::string();
}

void Control::selectCellWithTag(int tag) {
    for (size_t i = 0; i < items_.size(); ++i) {
        // A cell beyond the end of tags uses its index as its tag: with tags 5 and 7 and three
        // cells, the third has tag 2. The first matching cell wins. selectedTag follows the same
        // rule and the two must agree.
        int cellTag = i < tags.size() ? tags[i] : static_cast<int>(i);
        if (cellTag == tag) {
            selected_ = static_cast<int>(i);
            return;
        }
    }
    // No cell carries that tag: the selection stays as it was.
}

int Control::selectedColumn() const { return selected_; }

int Control::selectedTag() const {
    if (selected_ < 0) return -1;
    return static_cast<size_t>(selected_) < tags.size() ? tags[static_cast<size_t>(selected_)] : selected_;
}

// The limit applies to text fields with a positive maxLength; other kinds and a maxLength of 0
// take the text whole. value_ is not touched, since floatValue reads text controls from text_.
void Control::setString(const std::string& text) {
    if (maxLength > 0 && kind_ == ControlKind::TextField) {
        // One-line fields hold at most maxLength characters (counted as UTF-8 code points).
        size_t count = 0, i = 0;
        for (; i < text.size(); ++i) {
            // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops
            // at the first byte of the character over the limit, so none is split: with a limit of
            // 2, "aéb" keeps its first three bytes, "aé".
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                if (count == static_cast<size_t>(maxLength)) break;
                ++count;
            }
        }
        text_ = text.substr(0, i);
        return;
    }
    text_ = text;
}

// False when the control has no action, is disabled, or has no window or owner, and also when the
// owner has no handler for the selector.
bool Control::sendAction() {
    if (action.empty() || !window_ || !window_->owner() || !enabled_) return false;
    return window_->owner()->performAction(action, this);
}

// The window takes ownership and sets the back pointer that sendAction needs. The returned pointer
// stays good as more controls are added, because the list holds pointers and the control itself
// doesn't move.
Control* Window::addControl(std::unique_ptr<Control> control) {
    control->window_ = this;
    controls_.push_back(std::move(control));
    return controls_.back().get();
}

Control* Window::controlNamed(const std::string& name) const {
    for (const auto& c : controls_) {
        if (c->name() == name) return c.get();
    }
    return nullptr;
}

Control* Window::controlForKey(const std::string& key) const {
    for (const auto& c : controls_) {
        // Controls without a key are passed over, so a search for an empty key finds nothing.
        if (!c->key.empty() && c->key == key) return c.get();
    }
    return nullptr;
}

NibOwner::~NibOwner() = default;

// Keeps the address of the caller's pointer, and a later layout load writes through it, so the
// slot must live as long as the owner can load layouts.
void NibOwner::registerOutlet(const std::string& name, Control** slot) { outlets_[name] = slot; }

void NibOwner::registerWindowOutlet(const std::string& name, Window** slot) { windowOutlets_[name] = slot; }

void NibOwner::registerAction(const std::string& selector, std::function<void(Control*)> handler) {
    // Registering a selector again replaces its handler. ScreenSaverView relies on this to wrap
    // the OK action.
    actions_[selector] = std::move(handler);
}

bool NibOwner::performAction(const std::string& selector, Control* sender) {
    auto it = actions_.find(selector);
    if (it == actions_.end()) return false;
    it->second(sender);
    return true;
}

bool NibOwner::respondsToAction(const std::string& selector) const { return actions_.count(selector) != 0; }

// Returns a copy, so the handler can still be called after its selector is registered anew. An
// unknown selector gives an empty function, which callers test before calling.
std::function<void(Control*)> NibOwner::actionHandler(const std::string& selector) const {
    auto it = actions_.find(selector);
    return it == actions_.end() ? std::function<void(Control*)>() : it->second;
}

namespace {
// Prefers a translation for the current locale, such as Title[de], over the plain key. The value
// is copied because GLib's string must be freed here.
std::string keyString(GKeyFile* file, const char* group, const char* key, const std::string& fallback = {}) {
    gchar* value = g_key_file_get_locale_string(file, group, key, nullptr, nullptr);
    if (!value) return fallback;
    std::string s(value);
    g_free(value);
    return s;
}

// GLib splits the value at semicolons. A missing key gives an empty list, not an error.
std::vector<std::string> keyList(GKeyFile* file, const char* group, const char* key) {
    std::vector<std::string> out;
    gsize n = 0;
    gchar** list = g_key_file_get_string_list(file, group, key, &n, nullptr);
    if (!list) return out;
    for (gsize i = 0; i < n; ++i) out.emplace_back(list[i]);
    g_strfreev(list);
    return out;
}

bool keyDouble(GKeyFile* file, const char* group, const char* key, double* out, std::string* error) {
    // An absent key succeeds and leaves *out alone, so the caller's value serves as the default.
    if (!g_key_file_has_key(file, group, key, nullptr)) return true;
    GError* err = nullptr;
    double v = g_key_file_get_double(file, group, key, &err);
    if (err) {
        *error = std::string("[") + group + "] " + key + ": " + err->message;
        g_error_free(err);
        return false;
    }
    // A range or length that is no number would reach every control and
    // every description made from the sheet.
    if (!std::isfinite(v)) {
        *error = std::string("[") + group + "] " + key + ": not a finite number";
        return false;
    }
    *out = v;
    return true;
}
ControlKind kindOf(SettingControl control) {
    switch (control) {
        case SettingControl::Slider: return ControlKind::Slider;
        case SettingControl::Stepper: return ControlKind::Stepper;
        case SettingControl::CheckBox: return ControlKind::CheckBox;
        case SettingControl::Popup: return ControlKind::Popup;
        case SettingControl::Radio: return ControlKind::Radio;
        case SettingControl::TextField: return ControlKind::TextField;
        case SettingControl::TextView: return ControlKind::TextView;
        case SettingControl::FontMenu: return ControlKind::FontMenu;
    }
    // No setting is shown as a label, so a value not listed above fails the kind check in
    // bindToSetting.
    return ControlKind::Label;
}

// Empty entries keep their place, as in settingChoices, so that item positions agree with stored
// indexes.
std::vector<std::string> splitChoices(const char* choices) {
    std::vector<std::string> out;
    if (!choices) return out;
    std::string rest = choices;
    for (std::size_t start = 0;;) {
        std::size_t end = rest.find(';', start);
        out.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// Binds a control that names a key to the owner's settings table: the table
// gives what the layout leaves out. False, with a reason, when the table has
// no such setting or another kind of control for it.
bool bindToSetting(GKeyFile* file, const char* group, Control* c, const NibOwner& owner, std::string* error) {
    // Controls without a key, and owners without a settings table, are accepted as the layout
    // gives them.
    if (c->key.empty() || !owner.keepsSettingsTable()) return true;
    const SettingInfo* s = owner.settingShownBy(c->key);
    if (!s) {
        *error = std::string("[") + group + "] shows setting \"" + c->key + "\", which the module does not keep";
        return false;
    }
    if (kindOf(s->control) != c->kind()) {
        *error = std::string("[") + group + "] is not the kind of control setting \"" + c->key + "\" is shown with";
        return false;
    }
    // The file is asked whether the key exists, because the value can't tell: an explicit Min of 0
    // looks the same as one left out. What the layout says wins over the table.
    if (!g_key_file_has_key(file, group, "Label", nullptr) && s->label) c->label = s->label;
    // Checkboxes are left out; loadNibFromText gives them their maximum of 1.
    const bool hasRange = c->kind() == ControlKind::Slider || c->kind() == ControlKind::Stepper;
    if (hasRange && !g_key_file_has_key(file, group, "Min", nullptr)) c->minValue = s->minValue;
    if (hasRange && !g_key_file_has_key(file, group, "Max", nullptr)) c->maxValue = s->maxValue;
    if (hasItems(c->kind()) && c->items().empty() && s->choices) {
        c->addItemsWithTitles(splitChoices(s->choices));
        if (c->kind() == ControlKind::Radio) c->selectItemAtIndex(0);
    }
    return true;
}
}  // namespace

// Needs a non-null owner; error may be null. A refused layout leaves the owner unchanged, because
// the windows stay in a local list that frees them on return.
bool loadNibFromText(const std::string& text, NibOwner* owner, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    GKeyFile* file = g_key_file_new();
    GError* err = nullptr;
    if (!g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_NONE, &err)) {
        *error = err ? err->message : "unreadable layout";
        if (err) g_error_free(err);
        g_key_file_free(file);
        return false;
    }
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<std::pair<Control*, std::string>> placements;
    gsize groupCount = 0;
    gchar** groups = g_key_file_get_groups(file, &groupCount);
    bool ok = true;
    for (gsize g = 0; g < groupCount && ok; ++g) {
        std::string group = groups[g];
        // Searching backwards from position 0 tests for a prefix. "window Main" makes a window
        // named "Main".
        if (group.rfind("window ", 0) == 0) {
            auto w = std::make_unique<Window>(group.substr(7), owner);
            w->title = keyString(file, groups[g], "Title");
            windows.push_back(std::move(w));
            continue;
        }
        if (group.rfind("control ", 0) != 0) {
            *error = "unknown group [" + group + "]";
            ok = false;
            break;
        }
        // A control that names no window goes into the first one, so there must be one by now.
        if (windows.empty()) {
            *error = "control [" + group + "] comes before any window";
            ok = false;
            break;
        }
        ControlKind kind;
        std::string kindName = keyString(file, groups[g], "Kind");
        if (!kindFromName(kindName, &kind)) {
            *error = "[" + group + "] has unknown kind \"" + kindName + "\"";
            ok = false;
            break;
        }
        auto c = std::make_unique<Control>(group.substr(8), kind);
        c->key = keyString(file, groups[g], "Key");
        c->label = keyString(file, groups[g], "Label");
        c->action = keyString(file, groups[g], "Action");
        c->group = keyString(file, groups[g], "Group");
        c->tooltip = keyString(file, groups[g], "Tooltip");
        c->opens = keyString(file, groups[g], "Opens");
        c->showValue = g_key_file_get_boolean(file, groups[g], "ShowValue", nullptr);
        // Set before Max is read, so that a layout can still override it.
        if (kind == ControlKind::CheckBox) c->maxValue = 1;
        // Reading stops at the first bad number, so *error keeps the message for that one.
        ok = keyDouble(file, groups[g], "Min", &c->minValue, error) &&
             keyDouble(file, groups[g], "Max", &c->maxValue, error);
        double maxLength = 0;
        ok = ok && keyDouble(file, groups[g], "MaxLength", &maxLength, error);
        if (!ok) break;
        if (c->minValue > c->maxValue) {
            *error = "[" + group + "] has Min above Max";
            ok = false;
            break;
        }
        // Checked while still a double, so the conversion to int below can't overflow. 0 means no
        // limit, and a fraction is dropped.
        if (maxLength < 0 || maxLength > 1e6) {
            *error = "[" + group + "] MaxLength: not between 0 and 1000000";
            ok = false;
            break;
        }
        c->maxLength = static_cast<int>(maxLength);
        if (hasItems(kind)) {
            c->addItemsWithTitles(keyList(file, groups[g], "Items"));
            // Adding items doesn't select one in a radio group, so its first cell is chosen here.
            if (kind == ControlKind::Radio && !c->items().empty()) c->selectItemAtIndex(0);
        }
        for (const std::string& t : keyList(file, groups[g], "Tags")) c->tags.push_back(std::atoi(t.c_str()));
        // Runs after the layout's own items are added, since the table's choices are used only
        // when there are none, and before the start value is set, since it may change the range.
        if (!bindToSetting(file, groups[g], c.get(), *owner, error)) {
            ok = false;
            break;
        }
        // Sliders and steppers start at the low end of their final range.
        if (kind == ControlKind::Slider || kind == ControlKind::Stepper) c->setFloatValue(static_cast<float>(c->minValue));
        placements.emplace_back(c.get(), keyString(file, groups[g], "Window"));
        Window* target = windows.front().get();
        std::string windowName = placements.back().second;
        if (!windowName.empty()) {
            target = nullptr;
            for (auto& w : windows) {
                // Only windows declared above the control are found. If two share a name, the
                // later one is taken.
                if (w->name() == windowName) target = w.get();
            }
            if (!target) {
                *error = "[" + group + "] names unknown window \"" + windowName + "\"";
                ok = false;
                break;
            }
        }
        target->addControl(std::move(c));
    }
    // Errors leave the loop with break instead of returning, so the GLib data is freed here on
    // both paths.
    g_strfreev(groups);
    g_key_file_free(file);
    if (!ok) return false;
    if (windows.empty()) {
        *error = "the layout declares no window";
        return false;
    }
    // A button may open a window declared further down, so this is checked last.
    for (auto& w : windows) {
        for (const auto& c : w->controls()) {
            if (c->opens.empty()) continue;
            bool found = std::any_of(windows.begin(), windows.end(), [&](const auto& o) { return o->name() == c->opens; });
            if (!found) {
                *error = "[control " + c->name() + "] opens unknown window \"" + c->opens + "\"";
                return false;
            }
        }
    }
    // Connect outlets, then hand the windows to the owner.
    for (auto& w : windows) {
        // Outlets are filled before layoutLoaded so that the owner's code can use them there.
        // Windows and controls are allocated separately, so these pointers stay good when the list
        // is moved below. A name without an outlet is skipped.
        auto wo = owner->windowOutlets_.find(w->name());
        if (wo != owner->windowOutlets_.end()) *wo->second = w.get();
        for (const auto& c : w->controls()) {
            auto o = owner->outlets_.find(c->name());
            if (o != owner->outlets_.end()) *o->second = c.get();
        }
    }
    // The owner can still add controls to the first window here. Outlets are already connected by
    // now, so a control added in this call doesn't get one. The new windows are not yet in the
    // owner's list.
    owner->layoutLoaded(windows.front().get());
    // Windows are appended, so loading a second layout keeps those of the first.
    for (auto& w : windows) owner->windows_.push_back(std::move(w));
    return true;
}

bool loadNibNamed(const std::string& name, NibOwner* owner) {
    if (!owner) return false;
    Bundle bundle = Bundle::named(owner->nibModuleName());
    auto path = bundle.pathForResource(name, "sheet");
    // A missing resource fails without a log line; a layout that can't be read or parsed is logged
    // with its reason.
    if (!path) return false;
    std::string text, error;
    if (!lumora::readRegularFile(*path, &text, &error)) {
        SysLog(owner->nibModuleName().c_str(), "sheet layout %s cannot be read: %s", path->c_str(), error.c_str());
        return false;
    }
    if (!loadNibFromText(text, owner, &error)) {
        SysLog(owner->nibModuleName().c_str(), "sheet layout %s cannot be read: %s", path->c_str(), error.c_str());
        return false;
    }
    return true;
}

// Only marks the sheet as ended and records the code. The window is neither freed nor taken from
// its owner.
void App::endSheet(Window* sheet, int returnCode) {
    if (!sheet) return;
    sheet->setEnded(true);
    sheet->returnCode = returnCode;
}
