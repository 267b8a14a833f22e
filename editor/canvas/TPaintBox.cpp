// The paint box: view state, conversions, pan and zoom input, notifications and drawing.
#include "editor/canvas/TPaintBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "data/game/GameXmlIds.h"
#include "editor/canvas/CanvasDrawing.h"
#include "editor/canvas/CanvasLineBatch.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/CustomDataEvent.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"

namespace {
// One pan drag for all paint boxes: any left or middle release ends it.
struct PanDrag {
    // A startX of -1 means that no drag is under way; HandleEvent tests startX alone before it
    // pans.
    int32_t startX = -1, startY = -1;
    int32_t scrollX = 0, scrollY = 0;
};
PanDrag panDrag;

// Picks the first step above z, so the steps have to rise: with 0.25 to 8, a zoom of 1.1 gives 2.
// At or past the last step it returns none, which lets the caller choose between staying put and a
// limit.
float NextZoomUp(float z, const float* steps, size_t count, float none) {
    for (size_t i = 0; i < count; ++i)
        if (steps[i] > z) return steps[i];
    return none;
}

// Needs its steps in falling order: from 1.1 the list 4, 2, 1, 0.75 gives 1, while a rising list
// would give its smallest step at once.
float NextZoomDown(float z, const float* steps, size_t count, float none) {
    for (size_t i = 0; i < count; ++i)
        if (steps[i] < z) return steps[i];
    return none;
}
} // namespace

TPaintBox::TPaintBox() : Component("paintbox") {
    viewWidth = int32_t(rect.width);
    viewHeight = int32_t(rect.height);
}

// Stores the bare pointer and takes no ownership, so a listener has to leave the list before it is
// destroyed. Duplicates are not filtered: one added twice is told twice and needs two removals.
void TPaintBox::AddListener(EventHandler* listener) {
    listeners.push_back(listener);
}

void TPaintBox::RemoveListener(EventHandler* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}

void TPaintBox::SetPaintCallback(PaintCallback callback, void* data) {
    paintCallback = callback;
    callbackData = data;
}

void TPaintBox::Notify(uint32_t type, int32_t data1, int32_t data2) {
    // A copy: listeners may add or remove listeners while they are told.
    const std::vector<EventHandler*> receivers = listeners;
    for (EventHandler* listener : receivers) {
        // One that an earlier listener removed is not told any more.
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) continue;
        CustomDataEvent event(type, data1, data2);
        listener->HandleEvent(&event);
    }
}

void TPaintBox::NotifyScrollChanged() {
    Notify(kEventScrollChanged, scrollX, scrollY);
}

// Listeners get the zoom as whole percent, cut and not rounded: 0.75 arrives as 75. The value must
// not be zero, since ScreenToCanvas and WheelZoom divide by it.
void TPaintBox::SetZoom(float z) {
    zoom = z;
    Notify(kEventZoomChanged, int32_t(z * 100.0f), 0);
}

// Modes -1 and 1 walk the step lists, 0 goes to full size and 2 fits the canvas into the
// component. The current zoom as fallback holds at the ends of the lists: 0.25 going down stays
// 0.25, though listeners are still notified.
void TPaintBox::ZoomStep(int32_t mode) {
    static const float down[] = {4, 2, 1, 0.75f, 0.5f, 0.25f};
    static const float up[] = {0.25f, 0.5f, 0.75f, 1, 2, 4, 8};
    float z = zoom;
    if (mode == -1)
        z = NextZoomDown(zoom, down, std::size(down), zoom);
    else if (mode == 1)
        z = NextZoomUp(zoom, up, std::size(up), zoom);
    else if (mode == 0)
        z = 1.0f;
    else if (mode == 2 && canvasWidth != 0) {
        // The smaller ratio lets both sides fit: an 800 by 600 component and a 1600 by 600 canvas
        // give 0.5 and 1, so the zoom becomes 0.5.
        const float fit = std::min(rect.width / float(canvasWidth), rect.height / float(canvasHeight));
        // A component or canvas of no size gives no zoom to keep.
        if (std::isfinite(fit) && fit > 0) z = fit;
    }
    SetZoom(z);
}

void TPaintBox::ResetView() {
    if (zoom != 1.0f) SetZoom(1.0f);
    if (scrollX != 0 || scrollY != 0) {
        scrollX = scrollY = 0;
        NotifyScrollChanged();
    }
}

void TPaintBox::GetView(int32_t* x, int32_t* y, float* z) {
    if (x) *x = scrollX;
    if (y) *y = scrollY;
    if (z) *z = zoom;
}

// Sets all three values without a notification; a caller whose listeners must follow the scroll
// has to call NotifyScrollChanged itself.
void TPaintBox::SetView(int32_t x, int32_t y, float newZoom) {
    scrollX = x;
    scrollY = y;
    zoom = newZoom;
}

void TPaintBox::SetCanvasSize(int32_t width, int32_t height) {
    canvasWidth = width;
    canvasHeight = height;
    if (ReadCanvasBool(u"General/AutoZoomPaintBox", false)) zoom = 1.0f;
    Notify(kEventCanvasSizeChanged, canvasWidth, canvasHeight);
}

// Works in place on a component-local point. The scroll is kept in zoomed pixels, so it is added
// before the division: with scroll 100 and zoom 2, x = 50 becomes (100 + 50) / 2 = 75.
void TPaintBox::ScreenToCanvas(FloatPoint& p) {
    p.x = (float(scrollX) + p.x) / zoom;
    p.y = (float(scrollY) + p.y) / zoom;
}

void TPaintBox::CanvasToView(FloatPoint& p) const {
    p.x = p.x * zoom - float(scrollX);
    p.y = p.y * zoom - float(scrollY);
}

// The factors apply from left to right: scale, scroll, then the component's place in the window.
// With zoom 2, scroll 10 and origin 5, x = 20 goes to 40, 30 and 35. Unlike in ToWindow, nothing
// is cut to whole pixels.
Matrix3& TPaintBox::GetTransform(Matrix3& m) {
    const GuiDrawOrigin& origin = DrawOrigin();
    m = Matrix3::Scaling(zoom, zoom)
            .Multiply(Matrix3::Translation(-float(scrollX), -float(scrollY)))
            .Multiply(Matrix3::Translation(origin.x, origin.y));
    return m;
}

FloatPoint TPaintBox::ToWindow(float x, float y) const {
    const GuiDrawOrigin& origin = DrawOrigin();
    return {float(int32_t(x * zoom - float(scrollX)) + int32_t(origin.x)),
            float(int32_t(y * zoom - float(scrollY)) + int32_t(origin.y))};
}

void TPaintBox::NotifyPositionChanged(const FloatPoint& p) {
    Notify(kEventPositionChanged, int32_t(p.x), int32_t(p.y));
}

void TPaintBox::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    PushClip();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    const int32_t width = int32_t(rect.width), height = int32_t(rect.height);
    // Sent before the paint callback, so listeners can adapt to the new size before this frame's
    // contents are drawn. The stored size starts at 0 by 0, so the first draw of a component with
    // a size sends it too.
    if (width != lastDrawnWidth || height != lastDrawnHeight) Notify(kEventViewResized, width, height);
    lastDrawnWidth = width;
    lastDrawnHeight = height;
    painting = true;
    if (paintCallback) paintCallback(callbackData);
    // Draws whatever a tool left deferred and ends the deferral. It has to come before the clip is
    // popped, or those lines could spill over the component's edge.
    DeferLines(false);
    painting = false;
    if (BaseContainer* root = GetRoot()) root->PopClipRect();
}

void TPaintBox::WheelZoom(const Event& event) {
    const float z = zoom;
    float next = z;
    if (ReadCanvasBool(u"General/ZoomStepSizeDouble", false)) {
        static const float up[] = {0.25f, 0.5f, 1, 2, 4};
        static const float down[] = {8, 4, 2, 1, 0.5f, 0.25f};
        next = event.wheel > 0 ? NextZoomUp(z, up, std::size(up), std::max(8.0f, z))
                               : NextZoomDown(z, down, std::size(down), z);
    } else {
        const int32_t step = ReadCanvasInt(u"General/ZoomStepSize", 10);
        const int32_t s = event.wheel == 0 ? 0 : (event.wheel > 0 ? step : -step);
        next = z + float(s) / 100.0f;
        // A step that would jump over 1 stops on it, so full size can be reached from odd zooms:
        // 0.95 with a step of 10 would be 1.05 and becomes 1.
        if ((z < 1 && next > 1) || (z > 1 && next < 1)) next = 1.0f;
    }
    // Steps out of the range 0.1 to 8 are dropped, not clamped: 0.15 less 0.1 leaves the zoom at
    // 0.15.
    if (next < 0.1f || next > 8.0f) next = z;
    // The canvas point under the last mouse position stays where it is.
    scrollX = int32_t((float(scrollX) + lastMouse.x) * next / z - lastMouse.x);
    // Scroll 100, mouse 50 and zoom 1 to 2 give 150 * 2 - 50 = 250, and (250 + 50) / 2 is again
    // canvas point 150. Both axes are set before SetZoom, so its listeners see a scroll that
    // matches the new zoom.
    scrollY = int32_t((float(scrollY) + lastMouse.y) * next / z - lastMouse.y);
    SetZoom(next);
}

// Reports every event as handled. The local flag decides whether Component sees the event too: a
// control press that starts a pan and the moves that pan are kept from it, while a middle press
// still reaches it.
bool TPaintBox::HandleEvent(Event* event) {
    bool consumed = false;
    switch (event->type) {
    case kEventKeyDown:
        if (event->key == kKeyHome) {
            if (zoom == 1.0f) scrollX = scrollY = 0;
            NotifyScrollChanged();
        }
        break;
    case kEventLeftDown:
        if (event->control) {
            panDrag = {event->x, event->y, scrollX, scrollY};
            consumed = true;
        }
        break;
    case kEventMiddleDown:
        panDrag = {event->x, event->y, scrollX, scrollY};
        break;
    case kEventLeftUp:
    case kEventMiddleUp:
        panDrag.startX = panDrag.startY = -1;
        break;
    case kEventMouseMove: {
        lastMouse = {float(event->x), float(event->y)};
        FloatPoint c = lastMouse;
        ScreenToCanvas(c);
        Notify(kEventCursorPositionChanged, int32_t(c.x), int32_t(c.y));
        if (panDrag.startX != -1 && (event->middle || (event->left && event->control))) {
            // The contents follow the pointer, measured from the press: pressed at x = 200 with
            // scroll 50, a move to 180 gives 50 - (180 - 200) = 70. No limits are applied, so the
            // scroll can become negative.
            scrollX = panDrag.scrollX - (event->x - panDrag.startX);
            scrollY = panDrag.scrollY - (event->y - panDrag.startY);
            NotifyScrollChanged();
            consumed = true;
        }
        break;
    }
    case kEventEnter:
        mouseInside = true;
        break;
    case kEventLeave:
        mouseInside = false;
        break;
    case kEventWheelUp:
    case kEventWheelDown:
        if (event->control) {
            WheelZoom(*event);
            NotifyScrollChanged();
        }
        break;
    default:
        break;
    }
    if (!consumed) Component::HandleEvent(event);
    return true;
}

void TPaintBox::DrawLine(const FloatPoint& a, const FloatPoint& b, uint32_t color1, uint32_t color2) {
    if (!painting) return;
    lines.SetAlpha(1.0f);
    const FloatPoint p = ToWindow(a.x, a.y), q = ToWindow(b.x, b.y);
    lines.Add(p.x, p.y, q.x, q.y, color1, color2, true);
    EndLines();
}

// points[i] is the place of objects[i]; lists of different length draw nothing.
void TPaintBox::DrawRelationLines(const std::vector<wxPoint>& points, const std::vector<TQelObjRef>& objects,
                                  uint32_t color1, uint32_t color2) {
    if (!painting || points.size() != objects.size()) return;
    lines.SetAlpha(1.0f);
    // Each related point is found by one lookup, so a large way system draws in linear time.
    std::unordered_map<const TQuelvarineObject*, size_t> indexOf;
    indexOf.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        indexOf.emplace(objects[i].Get(), i);
    std::vector<TQelObjRef> related;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].IsEmpty()) continue;
        related.clear();
        objects[i].GetLinks(XmlId::PointRelations, 0, related);
        for (const TQelObjRef& other : related) {
            // A pair linked both ways is drawn once, from the lower id: 3 and 7 give a line while
            // 3 is visited and none while 7 is.
            if (other.IsEmpty() || !(objects[i].GetId().id < other.GetId().id)) continue;
            const auto it = indexOf.find(other.Get());
            if (it == indexOf.end()) continue;
            const FloatPoint p = ToWindow(float(points[it->second].x), float(points[it->second].y));
            const FloatPoint q = ToWindow(float(points[i].x), float(points[i].y));
            lines.Add(p.x, p.y, q.x, q.y, color1, color2, true);
        }
    }
    EndLines();
}

void TPaintBox::DrawPolyline(const std::vector<wxPoint>& points, uint32_t color1, uint32_t color2,
                             float alpha) {
    if (!painting) return;
    lines.SetAlpha(alpha);
    for (size_t i = 1; i < points.size(); ++i) {
        const FloatPoint a = ToWindow(float(points[i - 1].x), float(points[i - 1].y));
        const FloatPoint b = ToWindow(float(points[i].x), float(points[i].y));
        if (lineStyle == 1) {
            lines.Add(a.x, a.y, b.x, b.y, color1, color2, true);
        } else {
            lines.Add(a.x, a.y, b.x, b.y, color1, color1, false);
            lines.Add(a.x, a.y, b.x, b.y, color2, color2, false);
        }
    }
    EndLines();
}

void TPaintBox::DrawOutline(const Matrix3& m, const std::vector<wxPoint>& points, uint32_t, uint32_t, float) {
    if (!painting || points.empty()) return;
    lines.SetAlpha(1.0f);
    // Light grey whatever the caller passes, so every outline looks alike.
    constexpr uint32_t kOutlineGrey = 0xB3B3B3;
    for (size_t i = 0; i < points.size(); ++i) {
        const wxPoint& a = points[i];
        // The modulo closes the ring: with four corners the last line runs from corner 3 back to
        // corner 0.
        const wxPoint& b = points[(i + 1) % points.size()];
        const Vector3 ta = m.TransformVector({float(a.x), float(a.y), 1});
        const Vector3 tb = m.TransformVector({float(b.x), float(b.y), 1});
        const FloatPoint p = ToWindow(ta.x, ta.y), q = ToWindow(tb.x, tb.y);
        lines.Add(p.x, p.y, q.x, q.y, kOutlineGrey, 0x000000, lineStyle == 1);
    }
    EndLines();
}

void TPaintBox::FillRect(const Matrix3& m, const TRect& r, uint32_t color, float alpha) {
    if (!painting) return;
    // Waiting lines are drawn first, even in a deferred run, so that this fill lies above them as
    // the calls were ordered. The other fills and the pictures do the same.
    lines.Draw();
    Matrix3 view;
    const Matrix3 full = m.Multiply(GetTransform(view));
    const float cx[4] = {float(r.x), float(r.x + r.width), float(r.x + r.width), float(r.x)};
    const float cy[4] = {float(r.y), float(r.y), float(r.y + r.height), float(r.y + r.height)};
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 t = full.TransformVector({cx[i], cy[i], 1});
        xs[i] = t.x, ys[i] = t.y;
    }
    // The corners run round the rectangle, so 0, 1, 2 and 0, 2, 3 share the diagonal and cover it
    // without overlap, which matters for a translucent colour. Triangles are used since m may
    // rotate the rectangle.
    const float ax[3] = {xs[0], xs[1], xs[2]}, ay[3] = {ys[0], ys[1], ys[2]};
    const float bx[3] = {xs[0], xs[2], xs[3]}, by[3] = {ys[0], ys[2], ys[3]};
    FillCanvasTriangle(ax, ay, color, alpha);
    FillCanvasTriangle(bx, by, color, alpha);
}

void TPaintBox::FillRect(const TRect& r, uint32_t color, float alpha) {
    if (!painting) return;
    lines.Draw();
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const FloatPoint p = ToWindow(float(r.x), float(r.y));
    graphics->FillRect(
        TRect(int32_t(p.x), int32_t(p.y), int32_t(float(r.width) * zoom), int32_t(float(r.height) * zoom)),
        color, alpha);
}

// Size and position are cut to whole pixels separately, as in the plain FillRect, so outline and
// fill of one rectangle agree: a width of 3 at zoom 1.5 becomes 4.
void TPaintBox::AppendRect(const TRect& r, uint32_t color1, uint32_t color2) {
    const FloatPoint p = ToWindow(float(r.x), float(r.y));
    const float w = float(int32_t(float(r.width) * zoom)), h = float(int32_t(float(r.height) * zoom));
    lines.Add(p.x, p.y, p.x + w, p.y, color1, color2, true);
    lines.Add(p.x + w, p.y, p.x + w, p.y + h, color1, color2, true);
    lines.Add(p.x + w, p.y + h, p.x, p.y + h, color1, color2, true);
    lines.Add(p.x, p.y + h, p.x, p.y, color1, color2, true);
}

void TPaintBox::EndLines() {
    if (!linesDeferred) lines.Draw();
}

void TPaintBox::DeferLines(bool on) {
    // Only within one paint, so that nothing deferred waits past its own paint's other drawing.
    linesDeferred = on && painting;
    if (!on) lines.Draw();
}

void TPaintBox::DrawRect(const TRect& r, uint32_t color1, uint32_t color2, float alpha) {
    if (!painting) return;
    lines.SetAlpha(alpha);
    AppendRect(r, color1, color2);
    EndLines();
}

// Here m has to carry zoom, scroll and origin already, as GetTransform gives them: the corners go
// to the batch as m leaves them, without ToWindow.
void TPaintBox::DrawRect(const Matrix3& m, const TRect& r, uint32_t color1, uint32_t color2, float alpha) {
    if (!painting) return;
    lines.SetAlpha(alpha);
    const float cx[4] = {float(r.x), float(r.x + r.width), float(r.x + r.width), float(r.x)};
    const float cy[4] = {float(r.y), float(r.y), float(r.y + r.height), float(r.y + r.height)};
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = m.TransformVector({cx[i], cy[i], 1});
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % 4];
        lines.Add(a.x, a.y, b.x, b.y, color1, color2, true);
    }
    EndLines();
}

void TPaintBox::DrawRects(const std::vector<TRect>& rects, uint32_t color1, uint32_t color2, float alpha) {
    if (!painting) return;
    lines.SetAlpha(alpha);
    for (const TRect& r : rects)
        AppendRect(r, color1, color2);
    EndLines();
}

void TPaintBox::DrawPictureAt(TPictureIO& picture, const FloatPoint& p, const TRect& destination,
                              float alpha) {
    if (!painting) return;
    lines.Draw();
    // The picture is the caller's and keeps a position of its own, so that is changed for this
    // draw and put back afterwards.
    const wxPoint saved = picture.GetPosition();
    picture.SetPosition(wxPoint(int32_t(p.x * zoom - float(scrollX)), int32_t(p.y * zoom - float(scrollY))));
    picture.DrawStretched(destination, alpha, 0xFFFFFFFF);
    picture.SetPosition(saved);
}

void TPaintBox::DrawPicture(const Matrix3& m, TPictureIO& picture, const FloatPoint& p, uint32_t color,
                            float alpha, TShader* shader) {
    if (!painting) return;
    lines.Draw();
    const wxPoint saved = picture.GetPosition();
    picture.SetPosition(wxPoint(int32_t(p.x), int32_t(p.y)));
    picture.Draw(m, alpha, color, 1.0f, shader);
    picture.SetPosition(saved);
}

void TPaintBox::DrawPictureRotated(TPictureIO& picture, const FloatPoint& centre, float alpha, float angle) {
    if (!painting) return;
    lines.Draw();
    const FloatPoint c = ToWindow(centre.x, centre.y);
    const float halfW = float(picture.GetWidth()) / 2, halfH = float(picture.GetHeight()) / 2;
    // Moves the picture's middle to the origin, turns it there and carries it to the centre's
    // window pixel; a 64 by 32 picture is first shifted by (-32, -16). Turning before that shift
    // would swing it round its corner. The zoom places the centre but does not scale the picture.
    const Matrix3 m = Matrix3::Translation(-halfW, -halfH)
                          .Multiply(Matrix3::Rotation(angle))
                          .Multiply(Matrix3::Translation(c.x, c.y));
    const wxPoint saved = picture.GetPosition();
    picture.SetPosition(wxPoint(0, 0));
    picture.Draw(m, alpha, 0xFFFFFFFF, 1.0f, nullptr);
    picture.SetPosition(saved);
}

void TPaintBox::FillTriangle(const Matrix3& m, const wxPoint& a, const wxPoint& b, const wxPoint& c,
                             uint32_t color, float alpha) {
    if (!painting) return;
    lines.Draw();
    const wxPoint* corners[3] = {&a, &b, &c};
    float xs[3], ys[3];
    for (int i = 0; i < 3; ++i) {
        const Vector3 t = m.TransformVector({float(corners[i]->x), float(corners[i]->y), 1});
        // ToWindow cuts the corners as in DrawOutline, so with the same matrix the fill meets the
        // outline on the same pixels.
        const FloatPoint w = ToWindow(t.x, t.y);
        xs[i] = w.x, ys[i] = w.y;
    }
    FillCanvasTriangle(xs, ys, color, alpha);
}
