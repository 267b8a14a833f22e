/*
 * Builds a titled grid of radio buttons and keeps their marks in step with one selected index. A
 * click runs the button's callback, which goes through Select, so the marks are already updated
 * when the change callbacks run.
 */
#include "gui/widgets/RadioButtonCollector.h"

#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButton.h"

RadioButtonCollector::RadioButtonCollector(int32_t columnCount)
    : Container("radiobuttons"), columns(columnCount < 1 ? 1 : columnCount), title(new Label("")),
      grid(new GridSizer) {
    SetSizer(grid);
}

RadioButtonCollector::~RadioButtonCollector() {
    // Once a child, the title goes with the other children.
    if (!HasChild(title)) delete title;
}

void RadioButtonCollector::SetOptions(const std::string& titleText, const std::vector<std::string>& options) {
    for (RadioButton* button : buttons)
        delete button;
    buttons.clear();
    grid->Clear();
    RemoveChild(title);
    title->SetText(titleText);
    grid->Add(title, 0, 2);
    for (size_t i = 0; i < options.size(); ++i) {
        const int32_t index = int32_t(i);
        auto* button = new RadioButton(options[i]);
        button->callbacks.push_back([this, index](bool) { Select(index); });
        // The selected index outlives a rebuild: the new button at that place is marked, and none
        // is when the new list is shorter.
        button->SetSelected(selected == index);
        // With 3 columns, index 4 gets row 4 / 3 + 1 = 2 and column 4 % 3 = 1.
        grid->AddCell(button, index / columns + 1, index % columns, 2);
        buttons.push_back(button);
    }
}

void RadioButtonCollector::SetSelection(int32_t index) {
    selected = index;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetSelected(int32_t(i) == index);
}

void RadioButtonCollector::Select(int32_t index) {
    SetSelection(index);
    for (const auto& callback : changeCallbacks)
        callback(index);
}
