// TabButton: a skinned text tab that can show a pin icon and a close icon, each with
// callbacks of its own. A tab narrower than its label first narrows its side paddings, then
// shows the label shortened with an ellipsis and the whole label as its tooltip; its bar can
// have it leave out leading words it shares with its neighbours, so that narrowed tabs still
// tell apart.
#pragma once

#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class TabButton : public Component, public CssSkinnedObject, public TooltipHolder {
public:
    // The extra spacing (logical pixels) widens the right margin on the first fit.
    TabButton(const std::string& label, const std::string& skinClass, ClickCallback click,
              int32_t extraSpacing);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // A gap before the tab (logical pixels), added to the left margin on the first fit.
    void SetLeftSpacing(int32_t spacing) { leftSpacing = spacing; }
    void EnablePin() { pinnable = true; }
    void EnableClose() { closable = true; }
    void SetSelected(bool on) { selected = on; }
    bool IsSelected() const { return selected; }
    const std::string& GetLabel() const { return label; }
    // The label as the last drawing showed it.
    const std::string& GetShownLabel() const { return fitted.GetShown(); }
    // The room the label has inside the tab's paddings and icons, in pixels.
    float LabelRoom() const;
    // Where the shown label starts in the label (a byte offset; 0 shows it from its start).
    void SetShownFrom(size_t offset) { shownFrom = offset; }

    std::vector<ClickCallback> clickCallbacks;
    std::vector<ClickCallback> pinCallbacks;
    std::vector<ClickCallback> closeCallbacks;

private:
    // The part of the side paddings a tab narrower than it wants keeps (1 when it is not).
    float SidePaddingKept() const;
    // Room the pin and close icons take at the right edge.
    float IconRoom() const;
    // The label from where it is shown, its first letter a capital when words were left out.
    std::string ShownTitle() const;

    std::string label;
    size_t shownFrom = 0;
    FittedLine fitted;
    bool selected = false;
    bool pinnable = false;
    bool closable = false;
    bool overPin = false;
    bool overClose = false;
    bool spacingApplied = false;
    int32_t extraSpacing;
    int32_t leftSpacing = 0;
};
