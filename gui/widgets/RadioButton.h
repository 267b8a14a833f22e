// RadioButton: one option of a group; a left release selects it and tells its callbacks,
// but is not consumed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class RadioButton : public Component, public CssSkinnedObject, public TooltipHolder {
public:
    explicit RadioButton(const std::string& label);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    bool IsSelected() const { return selected; }
    // No callback runs.
    void SetSelected(bool on) { selected = on; }
    void SetLabel(const std::string& text);
    const std::string& GetLabel() const { return label; }

    // Called with true when a click selects the button.
    std::vector<std::function<void(bool)>> callbacks;
    EnableCondition enableCondition;

private:
    bool selected = false;
    std::string label;
    FittedLine fitted;
};
