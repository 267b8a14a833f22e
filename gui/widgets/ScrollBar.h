// ScrollBar: a vertical or horizontal bar with a thumb; clicks beside the thumb move by one
// visible length, dragging the thumb moves in proportion.
#pragma once

#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/WidgetCallbacks.h"

class ScrollBar : public CssSkinnedObject, public Component {
public:
    // 0 vertical, 1 horizontal.
    explicit ScrollBar(int32_t orientation);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    // position = max(0, min(position, total - visible))
    void ClampPosition();
    // Thumb length and start along the bar; the same for drawing and hit testing.
    int32_t ThumbLength() const;
    int32_t ThumbStart() const;

    std::vector<ClickCallback> scrollCallbacks;
    int32_t total = 1;
    int32_t position = 0;
    int32_t visible = 1;

private:
    int32_t Extent() const;
    void PageTo(int32_t target);

    ItemStyle thumb{"scrollbarglyph"};
    int32_t orientation;
    int32_t dragOffset = 0;
    bool hovered = false;
    bool dragging = false;
};
