// Button: a centred label that runs its click callbacks on a left release while enabled.
#pragma once

#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class Button : public CssSkinnedObject, public Component, public TooltipHolder {
public:
    explicit Button(const std::string& label);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // A leading '&' of a label of three or more bytes is dropped.
    void SetLabel(const std::string& text);
    const std::string& GetLabel() const { return label; }

    std::vector<ClickCallback> clickCallbacks;
    EnableCondition enableCondition;
    // Drawn pressed while set: the button stands for a mode that is on until the next click.
    bool down = false;

private:
    std::string label;
    TextCache cache;
};
