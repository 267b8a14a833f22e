// RadioButtonCollector: a titled group of radio buttons in a grid of columns, of which at
// most one is selected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class GridSizer;
class Label;
class RadioButton;

class RadioButtonCollector : public Container, public CssSkinnedObject {
public:
    explicit RadioButtonCollector(int32_t columns);
    ~RadioButtonCollector() override;

    // Destroys the old buttons and makes one per option below the title.
    void SetOptions(const std::string& title, const std::vector<std::string>& options);
    // Marks the button and runs the change callbacks with the index.
    void Select(int32_t index);
    void SetSelection(int32_t index);
    int32_t GetSelection() const { return selected; }
    int32_t GetCount() const { return int32_t(buttons.size()); }
    RadioButton* GetButton(int32_t index) const { return buttons[size_t(index)]; }
    Label* GetTitle() const { return title; }

    std::vector<std::function<void(int32_t)>> changeCallbacks;

private:
    int32_t columns;
    int32_t selected = -1;
    Label* title;
    std::vector<RadioButton*> buttons;
    GridSizer* grid;
};
