// ToolbarButton: a small square button (skin class "toolbarbutton") that runs its click
// callbacks on the release of any mouse button; a toggleable one flips its checked flag first.
#pragma once

#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/WidgetCallbacks.h"

class ToolbarButton : public CssSkinnedObject, public Component {
public:
    ToolbarButton(const std::string& label, bool toggleable, ClickCallback click);

    bool HandleEvent(Event* event) override;
    void Draw() override {}
    void Fit() override;

    bool IsChecked() const { return checked; }
    const std::string& GetLabel() const { return label; }

    std::vector<ClickCallback> clickCallbacks;

private:
    std::string label;
    bool checked = false;
    bool toggleable;
};
