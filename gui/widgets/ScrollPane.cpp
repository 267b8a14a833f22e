/*
 * Shows one content container through a window and adds scroll bars when it does not fit. The bars
 * hold the scroll position and SyncContentOffset copies it, negated, to the content. ApplySizeRule
 * decides which bars are shown and how much room the content keeps; it runs on size events, after
 * ScrollTo, and from Draw when the content's size has changed. A shown bar is a child, while a
 * hidden one is held by the pane alone, so the shown flags also record who deletes it.
 */
#include "gui/widgets/ScrollPane.h"

#include <algorithm>

#include "gui/core/BaseContainer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/ScrollBar.h"

ScrollPane::ScrollPane(Container* scrolled) : Container("scrollpane") {
    SetContent(scrolled);
}

ScrollPane::~ScrollPane() {
    DeleteHiddenBars();
}

void ScrollPane::DeleteHiddenBars() {
    // A shown bar is a child and goes with the children.
    if (!horizontalShown) delete horizontalBar;
    if (!verticalShown) delete verticalBar;
    horizontalBar = verticalBar = nullptr;
}

void ScrollPane::SetContent(Container* scrolled) {
    for (ScrollBar* bar : {horizontalBar, verticalBar})
        if (bar) bar->SetParent(nullptr);
    DetachChildren();
    // With the children detached, both bars count as hidden, so that the next call deletes them
    // both.
    horizontalShown = verticalShown = false;
    DeleteHiddenBars();
    content = scrolled;
    // Null content leaves the pane without bars as well; methods such as Layout and Draw may be
    // called only once a content is set.
    if (!content) return;
    content->SetScrollPane(this);
    preferredSize = content->GetPreferredSize();
    minSize = content->GetMinSize();
    verticalBar = new ScrollBar(0);
    horizontalBar = new ScrollBar(1);
    for (ScrollBar* bar : {verticalBar, horizontalBar}) {
        bar->scrollCallbacks.push_back([this] { SyncContentOffset(); });
        bar->SetParent(this);
    }
    content->SetParent(this);
    children.push_back(content);
}

std::pair<int32_t, int32_t> ScrollPane::GetScrollOffset() const {
    return content ? content->GetScrollOffset() : std::pair<int32_t, int32_t>{0, 0};
}

void ScrollPane::SyncContentOffset() {
    content->SetScrollOffset(-horizontalBar->position, -verticalBar->position);
}

void ScrollPane::ScrollTo(int32_t x, int32_t y) {
    const auto scrollAxis = [&](ScrollBar* bar, int32_t target, float extent, bool horizontal) {
        // The content is measured first, or the target would be clamped against an outdated total.
        content->Fit();
        const auto [width, height] = content->GetPreferredSize();
        bar->visible = int32_t(extent);
        bar->total = int32_t(horizontal ? width : height);
        bar->position = target;
        bar->ClampPosition();
        const auto [offsetX, offsetY] = content->GetScrollOffset();
        if (horizontal)
            content->SetScrollOffset(-bar->position, offsetY);
        else
            content->SetScrollOffset(offsetX, -bar->position);
        ApplySizeRule();
    };
    if (x != -1) scrollAxis(horizontalBar, x, ViewExtent(true), true);
    // The extent is read only after the horizontal step, which may have shown or hidden a bar.
    if (y != -1) scrollAxis(verticalBar, y, ViewExtent(false), false);
}

float ScrollPane::ViewExtent(bool horizontal) const {
    if (horizontal) return rect.width - (verticalShown ? verticalBar->GetRect().width : 0);
    return rect.height - (horizontalShown ? horizontalBar->GetRect().height : 0);
}

void ScrollPane::ShowBar(ScrollBar* bar, bool& shown) {
    if (shown) return;
    children.insert(children.begin(), bar);
    shown = true;
}

// Takes the bar out of the children, which makes the pane its owner again, and returns that axis
// to the start so that no content stays scrolled out of reach.
void ScrollPane::HideBar(ScrollBar* bar, bool& shown) {
    if (!shown) return;
    RemoveChild(bar);
    bar->position = 0;
    bar->ClampPosition();
    SyncContentOffset();
    shown = false;
}

void ScrollPane::ApplySizeRule() {
    // The content first gets the whole pane, so it is measured as if no bar were there; the room
    // for the bars is taken off at the end.
    content->SetRect(rect);
    Event size(kEventSize);
    content->HandleEvent(&size);
    content->Fit();
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(content)) {
        marginLeft = skinned->marginLeft, marginTop = skinned->marginTop;
        marginRight = skinned->marginRight, marginBottom = skinned->marginBottom;
    }
    const auto [preferredWidth, preferredHeight] = content->GetPreferredSize();
    const float minWidth = content->GetMinSize().first;

    // A minimum width beyond the pane replaces the preferred width, so the content scrolls instead
    // of being squeezed.
    const bool minWider = minWidth != kUnsetSize && minWidth > rect.width;
    const float contentWidth = minWider ? minWidth : preferredWidth;
    const float barHeight = horizontalBar->GetPreferredSize().second;
    const float barWidth = verticalBar->GetPreferredSize().first;
    // Each bar takes room from the other axis: content that fits the pane but not the room
    // beside the other bar scrolls too.
    const auto wider = [&](float room) { return contentWidth != kUnsetSize && contentWidth > room; };
    const auto higher = [&](float room) { return preferredHeight != kUnsetSize && preferredHeight > room; };
    // In a pane of 100 by 100 with bars of 10, content of 95 by 120 fits in width at first. Its
    // height needs the vertical bar, which leaves 90, so the horizontal bar is needed too.
    bool horizontal = wider(rect.width);
    const bool vertical = higher(horizontal ? rect.height - barHeight : rect.height);
    if (vertical && !horizontal) horizontal = wider(rect.width - barWidth);

    if (horizontal) {
        ShowBar(horizontalBar, horizontalShown);
        horizontalBar->SetRect({rect.x, rect.y + rect.height - barHeight, rect.width, barHeight});
        horizontalBar->total = int32_t(contentWidth);
    } else {
        HideBar(horizontalBar, horizontalShown);
    }
    if (vertical) {
        ShowBar(verticalBar, verticalShown);
        verticalBar->SetRect({rect.x + rect.width - barWidth, rect.y, barWidth, rect.height});
        verticalBar->total = int32_t(preferredHeight);
    } else {
        HideBar(verticalBar, verticalShown);
    }
    // Set only now because ViewExtent depends on which bars are shown and on their rectangles.
    horizontalBar->visible = int32_t(ViewExtent(true));
    verticalBar->visible = int32_t(ViewExtent(false));

    TRectF area = content->GetRect();
    if (verticalShown) area.width -= verticalBar->GetRect().width;
    if (horizontalShown) area.height -= horizontalBar->GetRect().height;
    content->SetRect(area);
}

bool ScrollPane::HandleEvent(Event* event) {
    switch (event->type) {
    case kEventKeyDown:
    case kEventKeyDown2:
    case kEventKeyUp:
    case kEventChar:
        content->HandleEvent(event);
        return true;
    case kEventLeftDown:
    case kEventLeftUp:
    case kEventMiddleDown:
    case kEventMiddleUp:
    case kEventRightDown:
    case kEventRightUp:
    case kEventDoubleClick:
    case kEventMouseMove:
    case kEventEnter:
    case kEventLeave: {
        // Children lie in the parent's frame.
        const int32_t dx = int32_t(rect.x), dy = int32_t(rect.y);
        event->x += dx;
        event->y += dy;
        Container::HandleEvent(event);
        // The shift is undone so that the caller gets its event back with the original
        // coordinates.
        event->x -= dx;
        event->y -= dy;
        return true;
    }
    case kEventWheelUp:
    case kEventWheelDown: {
        // The children may consume the wheel first, as a ScriptEditor does when it zooms.
        // Otherwise Alt picks the horizontal bar if it is shown, and the vertical one is used if
        // not.
        if (Container::HandleEvent(event)) return true;
        ScrollBar* bar = event->alt && horizontalShown ? horizontalBar
                         : verticalShown               ? verticalBar
                                                       : nullptr;
        if (bar) {
            bar->position -= scrollStep * event->wheel;
            bar->ClampPosition();
        }
        // Setting a bar's position directly runs no scroll callback, so the content has to be
        // moved here.
        SyncContentOffset();
        return true;
    }
    case kEventSize:
        ApplySizeRule();
        return true;
    default:
        return Container::HandleEvent(event);
    }
}

void ScrollPane::Layout() {
    Event size(kEventSize);
    // The size rule runs first, so the bars and the content are laid out in their final
    // rectangles.
    HandleEvent(&size);
    ApplySkin();
    horizontalBar->Layout();
    verticalBar->Layout();
    content->Layout();
}

void ScrollPane::Fit() {
    verticalBar->ApplySkin();
    horizontalBar->ApplySkin();
    content->Fit();
}

void ScrollPane::Draw() {
    const auto [oldWidth, oldHeight] = content->GetPreferredSize();
    // The size is remembered as whole numbers, so a fractional one, such as 120.5 against 120,
    // counts as changed and runs the size rule at each draw. The cap keeps the conversion in
    // range.
    const int32_t rememberedWidth = int32_t(std::min(oldWidth, 1e9f)),
                  rememberedHeight = int32_t(std::min(oldHeight, 1e9f));
    Fit();
    const auto [width, height] = content->GetPreferredSize();
    if (width != float(rememberedWidth) || height != float(rememberedHeight) ||
        (height != kUnsetSize && height > rect.height && !verticalShown)) {
        const bool hadVertical = verticalShown, hadHorizontal = horizontalShown;
        ApplySizeRule();
        // A bar that comes or goes changes the content's room: its rows are laid out again in
        // it, or the ones at its edge stay under the bar.
        if (hadVertical != verticalShown || hadHorizontal != horizontalShown) content->Layout();
    }

    // A reference to the shared drawing origin: each bar shifts it by its place in the pane and
    // must shift it back, or later drawing would be displaced.
    GuiDrawOrigin& origin = DrawOrigin();
    PushClipRect(rect);
    content->Draw();
    if (BaseContainer* root = GetRoot()) root->PopClipRect();
    for (auto [bar, shown] :
         {std::pair{verticalBar, verticalShown}, std::pair{horizontalBar, horizontalShown}}) {
        if (!shown) continue;
        const float dx = bar->GetRect().x - rect.x, dy = bar->GetRect().y - rect.y;
        origin.x += dx;
        origin.y += dy;
        bar->Draw();
        origin.x -= dx;
        origin.y -= dy;
    }
}

void ScrollPane::LocalToGlobal(int32_t& x, int32_t& y) {
    const auto [offsetX, offsetY] = content->GetScrollOffset();
    x += offsetX;
    y += offsetY;
    if (parent) parent->LocalToGlobal(x, y);
}

void ScrollPane::PushClipRect(TRectF clip) {
    if (!parent) return;
    const auto [offsetX, offsetY] = content->GetScrollOffset();
    // Moves the clip with the scrolled content, then keeps its top left corner inside the
    // content's rectangle: y 100 with offset -40 becomes 60, and is raised to 80 if the content
    // starts there.
    clip.x = std::max(clip.x + float(offsetX), content->GetRect().x);
    clip.y = std::max(clip.y + float(offsetY), content->GetRect().y);
    parent->PushClipRect(clip);
}

Component* ScrollPane::GetComponentAt(float x, float y) {
    // Only the content is asked, so the pane never reports one of its own bars here.
    return content->GetComponentAt(x, y);
}

void ScrollPane::DrawDebug() {
    content->DrawDebug();
}
