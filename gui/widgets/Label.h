// Label: text in lines, cut at line feeds and, with word wrap, at the last blank that fits;
// a line wider than the label is shortened with an ellipsis, and the whole text is then the
// tooltip's first line. Clickable when it has click callbacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/LineBreaking.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class Label : public CssSkinnedObject, public Component, public TooltipHolder {
public:
    explicit Label(const std::string& text);
    Label(const std::string& text, const std::string& tooltip, const std::string& skinClass);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override { Reflow(); }
    void Fit() override;

    void SetText(const std::string& text);
    const std::string& GetText() const { return text; }
    void EnableWordWrap() { wordWrap = true; }
    // Logical pixels; -1 measures the text.
    void SetFixedWidth(int32_t width);
    void Reflow();
    const std::vector<TextLine>& GetLines() const { return lines; }

    std::vector<ClickCallback> clickCallbacks;
    EnableCondition enableCondition;

private:
    int32_t LineHeight() const;

    std::vector<TextLine> lines;
    std::vector<std::unique_ptr<FittedLine>> shownLines;
    std::string text;
    int32_t fixedWidth = -1;
    bool wordWrap = false;
};
