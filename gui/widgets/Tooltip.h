// Tooltip: the bubble a tooltip holder shows as a popup layer of the root; its lines are cut
// to at most 500 pixels inside its padding, and it keeps itself inside the root.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/LineBreaking.h"

class Tooltip : public Component, public CssSkinnedObject {
public:
    Tooltip();

    bool HandleEvent(Event*) override { return false; }
    void Draw() override;

    void SetText(const std::string& text);
    void Reflow();
    void UpdateSize();

private:
    std::string text;
    std::vector<TextLine> lines;
    std::vector<std::unique_ptr<TextCache>> caches;
    int32_t width = 0;
    int32_t height = 0;
};
