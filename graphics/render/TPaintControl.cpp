// The painted control's scrolling.
#include "graphics/render/TPaintControl.h"

// Moves a view over a larger content and keeps the float and integer scroll positions in step.
// Scrolling by axis clamps to the scroll area, and a new area clamps the current position again.
void TPaintControl::ScrollX(float x) {
    if (x + float(viewSize.x) > float(scrollArea.GetRight())) x = float(scrollArea.GetRight() - viewSize.x + 1);
    // Tested last, so a view larger than the area rests at its left edge.
    if (x < float(scrollArea.x)) x = float(scrollArea.x);
    scrollF.x = x;
    scroll.x = int32_t(x);
}

void TPaintControl::ScrollY(float y) {
    if (y + float(viewSize.y) > float(scrollArea.GetBottom())) y = float(scrollArea.GetBottom() - viewSize.y + 1);
    if (y < float(scrollArea.y)) y = float(scrollArea.y);
    scrollF.y = y;
    scroll.y = int32_t(y);
}

// Neither overload clamps; the position is taken as given.
void TPaintControl::SetScrollPosition(const wxPoint& p) {
    scroll = p;
    scrollF = {float(p.x), float(p.y)};
}

void TPaintControl::SetScrollPosition(const TPointF& p) {
    scrollF = p;
    scroll = {int32_t(p.x), int32_t(p.y)};
}

void TPaintControl::SetViewSize(int32_t width, int32_t height) { viewSize = {width, height}; }
void TPaintControl::SetViewOffset(int32_t x, int32_t y) { viewOffset = {x, y}; }

int32_t TPaintControl::SetScrollArea(const TRect& rect, int32_t cw, int32_t ch) {
    contentSize = {cw, ch};
    TRect area = rect;
    auto outside = [](int32_t edge, int32_t limit) { return edge < 0 || edge > limit; };
    // Each edge is checked on its own against 0 and the content size, and only the failing one is
    // replaced.
    if (outside(rect.x, cw)) area.x = 0;
    if (outside(rect.GetRight(), cw)) area.width = cw;
    if (outside(rect.y, ch)) area.y = 0;
    if (outside(rect.GetBottom(), ch)) area.height = ch;
    scrollArea = area;
    ScrollX(scrollF.x);
    ScrollY(scrollF.y);
    return scroll.y;
}

void TPaintControl::ResetToSize(int32_t width, int32_t height) {
    scrollF = {};
    scroll = {};
    viewOffset = {};
    scrollArea = TRect(0, 0, width, height);
    contentSize = {width, height};
    viewSize = {width, height};
}

// Unlike ResetToSize, leaves scroll, offset and view size alone.
void TPaintControl::ResetArea(int32_t width, int32_t height) {
    scrollArea = TRect(0, 0, width, height);
    contentSize = {width, height};
}

// With scroll 200 and view offset 30, a point at 10 maps to 180.
wxPoint TPaintControl::ViewToContent(const wxPoint& p) const { return p + scroll - viewOffset; }
