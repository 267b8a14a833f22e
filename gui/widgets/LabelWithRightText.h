// LabelWithRightText: a text on the left and a second, dimmer text against the right edge
// (a menu entry and its shortcut).
#pragma once

#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class LabelWithRightText : public CssSkinnedObject, public Component, public TooltipHolder {
public:
    LabelWithRightText(const std::string& left, const std::string& right);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    std::vector<ClickCallback> clickCallbacks;
    EnableCondition enableCondition;

private:
    TextCache leftCache;
    TextCache rightCache;
    std::string leftText;
    std::string rightText;
};
