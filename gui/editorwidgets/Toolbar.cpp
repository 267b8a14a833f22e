/*
 * Keeps one record per button beside the component that shows it. AddButton builds the component,
 * hooks its click to OnButtonClicked and files the record under its index, which is the id the
 * other methods take. A click finds its record through the component, updates the checked state
 * and then runs the record's callbacks. The kind added last decides whether a radio button joins a
 * group or starts a new one.
 */
#include "gui/editorwidgets/Toolbar.h"

#include <algorithm>

#include "gui/core/AlignSizer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/TabButton.h"

Toolbar::Toolbar(int32_t vertical, const std::string& name) : Container(name), align(new AlignSizer) {
    // The thickness is fixed across the bar's direction: at a scale of 2 a horizontal bar is 70
    // high, and its width is not set here.
    const float thickness = 35 * GetUiScale();
    if (vertical)
        minSize.first = preferredSize.first = thickness;
    else
        minSize.second = preferredSize.second = thickness;
    align->vertical = vertical ? 1 : 0;
    SetSizer(align);
}

void Toolbar::AddComponent(Component* component, int32_t flags, int32_t order) {
    align->Add(component, order == -1 ? int32_t(children.size()) : order, flags);
}

void Toolbar::AddSeparator() {
    // Ends a radio run, so a radio button added next starts a new group. AddComponent alone does
    // not end one.
    lastKind = kSeparator;
    AddComponent(new EmptySpace(10, 32), 0, -1);
}

int32_t Toolbar::AddButton(int32_t kind, const std::string& imagePath, const std::string& disabledImagePath,
                           const std::string& text, int32_t flags, bool tab) {
    // Ids are indexes into buttons; they stay valid because records are appended and not taken
    // out.
    const auto id = int32_t(buttons.size());
    Button button{id, -1, kind, nullptr, nullptr, false, {}};
    if (tab) {
        button.tab = new TabButton(text, "menutabbutton", nullptr, 0);
        TabButton* shown = button.tab;
        // The component is captured, not the record, because a growing vector moves its records.
        shown->clickCallbacks.push_back([this, shown] { OnButtonClicked(shown); });
        AddComponent(shown, flags, -1);
    } else {
        button.bitmap = new Bitmap(imagePath, disabledImagePath);
        Bitmap* shown = button.bitmap;
        shown->clickCallbacks.push_back([this, shown] { OnButtonClicked(shown); });
        AddComponent(shown, flags, -1);
        shown->SetTooltip(text);
    }
    if (kind == kRadio) {
        // Adding radio, radio, push, radio gives groups 1, 1, -1, 2, with the first and the last
        // button checked.
        if (lastKind != kRadio) {
            button.checked = true;
            ShowChecked(button);
            ++radioGroups;
        }
        button.radioGroup = radioGroups;
    }
    lastKind = kind;
    buttons.push_back(std::move(button));
    return id;
}

const Toolbar::Button* Toolbar::Find(int32_t id) const {
    if (id < 0 || size_t(id) >= buttons.size()) return nullptr;
    return &buttons[size_t(id)];
}

Component* Toolbar::Shown(const Button& button) const {
    return button.bitmap ? static_cast<Component*>(button.bitmap) : static_cast<Component*>(button.tab);
}

void Toolbar::ShowChecked(Button& button) {
    if (button.bitmap) button.bitmap->SetActive(button.checked);
    if (button.tab) button.tab->SetSelected(button.checked);
}

// The reference points into a record, so it must not be kept across a later AddButton.
std::vector<ClickCallback>& Toolbar::GetButtonCallbacks(int32_t id) {
    static std::vector<ClickCallback> unused;
    Button* button = Find(id);
    return button ? button->callbacks : unused;
}

// Tab buttons have no condition here either and give the shared one.
EnableCondition& Toolbar::GetButtonEnabledCondition(int32_t id) {
    static EnableCondition unused;
    Button* button = Find(id);
    return button && button->bitmap ? button->bitmap->enableCondition : unused;
}

void Toolbar::EnableButton(int32_t id, bool enabled) {
    if (const Button* button = Find(id)) Shown(*button)->SetEnabled(enabled);
}

bool Toolbar::IsButtonChecked(int32_t id) const {
    const Button* button = Find(id);
    return button && button->checked;
}

void Toolbar::SetButtonChecked(int32_t id, bool checked) {
    if (Button* button = Find(id)) {
        button->checked = checked;
        ShowChecked(*button);
    }
}

void Toolbar::ShowButton(int32_t id, bool visible) {
    const Button* button = Find(id);
    if (!button) return;
    Shown(*button)->Show(visible);
    Layout();
}

int32_t Toolbar::FindButtonId(const Bitmap* bitmap) const {
    for (const Button& button : buttons)
        if (button.bitmap && button.bitmap == bitmap) return button.id;
    return -1;
}

Bitmap* Toolbar::GetButtonBitmap(int32_t id) const {
    const Button* button = Find(id);
    return button ? button->bitmap : nullptr;
}

void Toolbar::OnButtonClicked(const Component* clicked) {
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [&](const Button& button) { return Shown(button) == clicked; });
    if (found == buttons.end()) return;
    Button& button = *found;
    if (button.kind == kRadio) {
        // Clicking the radio button already checked runs no callbacks.
        if (button.checked) return;
        for (Button& other : buttons) {
            if (other.radioGroup != button.radioGroup) continue;
            other.checked = false;
            ShowChecked(other);
        }
    }
    // A toggle flips, a radio button becomes checked and a push button keeps its state, all before
    // the callbacks run, so these read the new state.
    button.checked = button.kind == kToggle ? !button.checked : button.kind == kRadio ? true : button.checked;
    ShowChecked(button);
    // A callback may add buttons, which moves the records.
    const std::vector<ClickCallback> callbacks = button.callbacks;
    RunClickCallbacks(callbacks);
}

void Toolbar::Fit() {
    // Without SetFitToContent the size set by the constructor stands.
    if (fitToContent) Container::Fit();
}

void Toolbar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    Container::Draw();
}
