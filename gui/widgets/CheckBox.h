// CheckBox: toggles on a click on its glyph or label, or on the release of Space.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class CheckBox : public CssSkinnedObject, public Component, public TooltipHolder {
public:
    CheckBox();
    explicit CheckBox(const std::string& label);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    bool IsChecked() const { return checked; }
    // No change callback runs.
    void SetChecked(bool on) { checked = on; }
    void SetLabel(const std::string& text);
    const std::string& GetLabel() const { return label; }

    // Called with the new state.
    std::vector<std::function<void(bool)>> changeCallbacks;
    EnableCondition enableCondition;

private:
    bool InClickableArea(float x);
    void Toggle();

    float lastPointerX = 0;
    bool pressed = false;
    bool checked = false;
    std::string label;
    FittedLine fitted;
};
