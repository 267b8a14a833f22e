// ScrollPane: shows one content container that may be larger than the pane, with scroll
// bars only where the content does not fit. Pane and content share one rectangle in the
// pane's parent's frame; the content moves by its scroll offset. Each bar scrolls through the
// content's view, the pane less the other bar: scrolled to its end, the content's last row or
// column shows whole beside the other bar, not under it.
#pragma once

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class ScrollBar;

class ScrollPane : public Container, public CssSkinnedObject {
public:
    // A pane without content needs SetContent before it is used.
    explicit ScrollPane(Container* content = nullptr);
    ~ScrollPane() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;
    void LocalToGlobal(int32_t& x, int32_t& y) override;
    void Fit() override;
    void PushClipRect(TRectF rect) override;
    Component* GetComponentAt(float x, float y) override;
    void DrawDebug() override;
    bool DispatchEvent(Event* event) override { return ScrollPane::HandleEvent(event); }

    // The old content stays with the caller.
    void SetContent(Container* content);
    // -1 leaves an axis alone.
    void ScrollTo(int32_t x, int32_t y);
    std::pair<int32_t, int32_t> GetScrollOffset() const;
    void SyncContentOffset();

    Container* GetContent() const { return content; }
    ScrollBar* GetHorizontalBar() const { return horizontalBar; }
    ScrollBar* GetVerticalBar() const { return verticalBar; }
    bool IsHorizontalBarShown() const { return horizontalShown; }
    bool IsVerticalBarShown() const { return verticalShown; }

    int32_t scrollStep = 50;

private:
    void ApplySizeRule();
    // The pane's width (or height) less the bar shown across that axis.
    float ViewExtent(bool horizontal) const;
    void ShowBar(ScrollBar* bar, bool& shown);
    void HideBar(ScrollBar* bar, bool& shown);
    void DeleteHiddenBars();

    Container* content = nullptr;
    bool horizontalShown = false;
    bool verticalShown = false;
    ScrollBar* horizontalBar = nullptr;
    ScrollBar* verticalBar = nullptr;
};
