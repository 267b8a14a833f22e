// LayoutChecks: what a person sees of a laid-out page, checked: each shown widget in a rectangle
// of its own inside the page's width, and the lines of labels, check boxes and radio buttons
// that fit their widget or are shortened there with the whole text in the tooltip; captions and
// buttons side by side kept apart. Panels and pages inside the page, scrolled or not, are
// checked the same way.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "editor/objects/QelEditor.h"

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/GuiFont.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/LineBreaking.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TooltipHolder.h"

// The whole text of a label, check box or radio button and the lines it is shown in; no lines
// for other widgets.
struct ShownText {
    std::string whole;
    std::vector<std::string> lines;
};

inline ShownText ShownTextOf(Component* widget) {
    if (auto* label = dynamic_cast<Label*>(widget)) {
        ShownText shown{label->GetText(), {}};
        for (const TextLine& line : label->GetLines())
            shown.lines.push_back(std::string(ShownLine(shown.whole, line)));
        return shown;
    }
    if (auto* check = dynamic_cast<CheckBox*>(widget)) return {check->GetLabel(), {check->GetLabel()}};
    if (auto* radio = dynamic_cast<RadioButton*>(widget)) return {radio->GetLabel(), {radio->GetLabel()}};
    return {};
}

// Each line of the widget's text fits its room, or the tooltip begins with the whole text.
inline void ExpectTextFitsOrIsWholeInTheTooltip(Component* widget) {
    const ShownText shown = ShownTextOf(widget);
    auto* skinned = dynamic_cast<CssSkinnedObject*>(widget);
    auto* holder = dynamic_cast<TooltipHolder*>(widget);
    if (shown.lines.empty() || !skinned || !skinned->font || !holder) return;
    const float room = widget->GetRect().width - skinned->paddingLeft - skinned->paddingRight;
    for (const std::string& line : shown.lines) {
        const bool fits = float(skinned->font->GetTextWidth(line)) <= std::ceil(room);
        EXPECT_TRUE(fits || holder->GetTooltip().starts_with(shown.whole))
            << "\"" << line << "\" is cut in " << room << " pixels without its whole text in the tooltip";
    }
}

// A caption's text ends a few pixels before its control begins: a person reads two things, not
// one run of text.
inline void ExpectCaptionKeepsAGapBefore(Label& caption, Component& control) {
    ASSERT_TRUE(caption.font) << caption.GetText();
    int32_t captionX = 0, captionY = 0, controlX = 0, controlY = 0;
    caption.LocalToGlobal(captionX, captionY);
    control.LocalToGlobal(controlX, controlY);
    const float textEnd = float(captionX) + caption.paddingLeft + float(caption.font->GetTextWidth(caption.GetText()));
    EXPECT_GE(float(controlX) - textEnd, 4) << "\"" << caption.GetText() << "\" runs into its control";
}

// Two buttons side by side keep a gap between their faces: a person sees two buttons, not one
// bar with two words on it.
inline void ExpectButtonsKeepApart(Button& left, Button& right) {
    int32_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    left.LocalToGlobal(leftX, leftY);
    right.LocalToGlobal(rightX, rightY);
    EXPECT_EQ(leftY, rightY) << "\"" << left.GetLabel() << "\" and \"" << right.GetLabel() << "\" share no row";
    EXPECT_GE(float(rightX) - (float(leftX) + left.GetRect().width), 6)
        << "\"" << left.GetLabel() << "\" touches \"" << right.GetLabel() << "\"";
}

// A plain panel or a page that lays out rows of its own, shown directly or in a scroll pane;
// null for widgets.
inline Container* InnerPage(Component* child) {
    if (auto* pane = dynamic_cast<ScrollPane*>(child)) child = pane->GetContent();
    if (!child) return nullptr;
    if (typeid(*child) == typeid(Container)) return static_cast<Container*>(child);
    return dynamic_cast<QelEditor*>(child);
}

// Every shown child of the page lies in a rectangle of its own inside the page's width, and
// its text fits or is whole in its tooltip.
inline void ExpectRowsKeepApart(Container& page) {
    std::vector<Component*> shown;
    for (Component* child : page.GetChildren())
        if (child->IsVisible() && child->GetRect().width > 0 && child->GetRect().height > 0)
            shown.push_back(child);
    const float pageWidth = page.GetRect().width;
    auto where = [](Component* widget) {
        const TRectF r = widget->GetRect();
        return widget->GetName() + " at " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
               std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        const TRectF a = shown[i]->GetRect();
        EXPECT_GE(a.x, 0) << where(shown[i]);
        EXPECT_LE(a.x + a.width, pageWidth + 0.5f) << where(shown[i]) << " reaches past the page";
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const TRectF b = shown[j]->GetRect();
            const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const float down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            EXPECT_FALSE(across > 0.5f && down > 0.5f) << where(shown[i]) << " overlaps " << where(shown[j]);
        }
        ExpectTextFitsOrIsWholeInTheTooltip(shown[i]);
        if (Container* inner = InnerPage(shown[i])) ExpectRowsKeepApart(*inner);
    }
}
