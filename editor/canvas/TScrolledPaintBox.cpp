// The scrolled paint box: scroll bars in step with the paint box's view.
#include "editor/canvas/TScrolledPaintBox.h"

#include <algorithm>
#include <cmath>

#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/CustomDataEvent.h"
#include "editor/canvas/TPaintBox.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/ScrollBar.h"

// Keeps two scroll bars and the view of an inner paint box in agreement, in both directions. A bar
// move goes through ApplyHorizontalScroll or ApplyVerticalScroll into the paint box's view; a
// zoom, scroll or canvas size event goes through HandleEvent into UpdateScrollBars, which works
// out the bars and, if asked, corrects the view. To stop the two directions from feeding each
// other, the box takes itself off the paint box's listeners around several of its own changes and
// puts itself back straight after. The drawing calls pass through to the paint box.
TScrolledPaintBox::TScrolledPaintBox() : Container("scrolledpaintbox") {
    paintBox = new TPaintBox;
    paintBox->SetParent(this);
    children.push_back(paintBox);
    // Both bars start outside children. PlaceBar puts one in when it is needed, and until then
    // this object has to delete it.
    verticalBar = new ScrollBar(0);
    horizontalBar = new ScrollBar(1);
    paintBox->AddListener(this);
    verticalBar->scrollCallbacks.push_back([this] { ApplyVerticalScroll(); });
    horizontalBar->scrollCallbacks.push_back([this] { ApplyHorizontalScroll(); });
}

TScrolledPaintBox::~TScrolledPaintBox() {
    // A bar that is not shown is no child: delete it here.
    if (!horizontalShown) delete horizontalBar;
    if (!verticalShown) delete verticalBar;
}

// The y and zoom read from the paint box go back unchanged, so only x moves. The box is off the
// listener list during the notification, or its kEventScrollChanged case would recompute the bars
// in the middle of a bar move.
void TScrolledPaintBox::ApplyHorizontalScroll() {
    int32_t x = 0, y = 0;
    float zoom = 1;
    paintBox->GetView(&x, &y, &zoom);
    paintBox->SetView(horizontalBar->position, y, zoom);
    paintBox->RemoveListener(this);
    paintBox->NotifyScrollChanged();
    paintBox->AddListener(this);
}

void TScrolledPaintBox::ApplyVerticalScroll() {
    int32_t x = 0, y = 0;
    float zoom = 1;
    paintBox->GetView(&x, &y, &zoom);
    paintBox->SetView(x, verticalBar->position, zoom);
    paintBox->RemoveListener(this);
    paintBox->NotifyScrollChanged();
    paintBox->AddListener(this);
}

// Asking for the state the bar is already in adds or removes nothing, so repeated calls insert no
// duplicate; a shown bar is still placed and laid out again each time.
void TScrolledPaintBox::PlaceBar(ScrollBar* bar, bool show, bool& shown) {
    const bool isChild = std::find(children.begin(), children.end(), bar) != children.end();
    if (show && !isChild) {
        // In front: the toolkit routes the pointer to the first child under it.
        bar->SetParent(this);
        children.insert(children.begin(), bar);
    } else if (!show && isChild) {
        RemoveChild(bar);
        bar->SetParent(nullptr);
    }
    // The destructor relies on this flag to tell which bars it must delete, so it has to change
    // together with children.
    shown = show;
    if (!show) return;
    const auto [pw, ph] = bar->GetPreferredSize();
    if (bar == verticalBar)
        bar->SetRect(TRectF{rect.width - pw, 0, pw, rect.height});
    else
        bar->SetRect(TRectF{0, rect.height - ph, rect.width - ph, ph});
    // Laid out where it is placed: only then do the track and the thumb take their skins.
    bar->Layout();
}

// clamp pulls the view back inside the canvas, fit lowers the zoom until the canvas fits, and
// centre moves to the canvas middle but counts only without fit. sw and sh are the canvas size in
// screen pixels, W and H the view size. A view without width or height is left alone.
void TScrolledPaintBox::UpdateScrollBars(bool clamp, bool fit, bool centre) {
    int32_t W = int32_t(rect.width), H = int32_t(rect.height);
    if (W == 0 || H == 0) return;
    const int32_t cw = paintBox->GetCanvasWidth(), ch = paintBox->GetCanvasHeight();
    int32_t x = 0, y = 0;
    float zoom = 1;
    paintBox->GetView(&x, &y, &zoom);
    const int32_t viewX = x, viewY = y;
    int32_t sw = int32_t(double(cw) * zoom), sh = int32_t(double(ch) * zoom);
    // Fit acts only on a canvas that overflows, so it shrinks and does not enlarge. At zoom 1, an
    // 800 x 400 canvas in a 400 x 300 view gives min(0.5, 0.75) = 0.5 and is then shown at 400 x
    // 200.
    if (fit && (sw > W || sh > H)) {
        const double z = std::min(double(W) / cw, double(H) / ch);
        // A canvas of no size gives no zoom to fit to.
        if (std::isfinite(z) && z > 0) {
            zoom = float(z);
            sw = int32_t(double(cw) * zoom);
            sh = int32_t(double(ch) * zoom);
        }
    }
    // The vertical bar is decided first, because its 16 pixels can make the horizontal one
    // necessary: a canvas shown at 390 x 500 in a 400 x 300 view cuts W to 384, and 390 no longer
    // fits.
    const bool showVertical = sh > H;
    if (showVertical) W -= kBarReserve;
    const bool showHorizontal = sw > W;
    const int32_t Hv = showHorizontal ? H - kBarReserve : H;
    bool centred = false;
    if (centre && !fit) {
        // 1000 pixels of canvas in a 400 pixel view start at 500 - 200 = 300. An axis that fits
        // keeps its position.
        if (sw > W) x = sw / 2 - W / 2;
        if (sh > Hv) y = sh / 2 - Hv / 2;
        centred = true;
    }
    if (showHorizontal) {
        horizontalBar->position = std::clamp(x, 0, std::max(0, sw));
        horizontalBar->ClampPosition();
        horizontalBar->visible = W;
        horizontalBar->total = sw;
    }
    if (showVertical) {
        verticalBar->position = std::clamp(y, 0, std::max(0, sh));
        verticalBar->ClampPosition();
        verticalBar->visible = Hv;
        verticalBar->total = sh;
    }
    if (clamp || fit) {
        // vw and vh are the view in canvas units, while x and y stay in screen pixels. With zoom
        // 2, a canvas 1000 wide and a 400 pixel view, vw is 200; x = 1700 leaves 1000 - 850 = 150
        // units, fewer than 200, so x becomes (1000 - 200) * 2 = 1600.
        const float k = 1 / zoom;
        const int32_t vw = int32_t(float(W) * k), vh = int32_t(float(Hv) * k);
        // Starts again from the position read at the top, so a centred position is dropped when
        // clamp is set too.
        x = viewX, y = viewY;
        if (x < 0 || vw >= cw)
            x = 0;
        else if (float(vw) > float(cw) - float(x) / zoom)
            x = int32_t(float(cw - vw) * zoom);
        if (y < 0 || vh >= ch)
            y = 0;
        else if (float(vh) > float(ch) - float(y) / zoom)
            y = int32_t(float(ch - vh) * zoom);
        paintBox->SetView(x, y, zoom);
        if (fit) {
            // A zoom notification heard here would start another clamping pass in the middle of
            // this one.
            paintBox->RemoveListener(this);
            paintBox->SetZoom(zoom);
            paintBox->AddListener(this);
        }
    } else if (centred) {
        paintBox->RemoveListener(this);
        paintBox->SetView(x, y, zoom);
        paintBox->AddListener(this);
    }
    PlaceBar(verticalBar, showVertical, verticalShown);
    PlaceBar(horizontalBar, showHorizontal, horizontalShown);
}

void TScrolledPaintBox::Resize() {
    const TRectF old = paintBox->GetRect();
    float zoom = 1;
    paintBox->GetView(nullptr, nullptr, &zoom);
    Event size(kEventSize);
    paintBox->HandleEvent(&size);
    paintBox->SetRect(TRectF{0, 0, rect.width, rect.height});
    paintBox->RemoveListener(this);
    // A paint box that had no size yet gives no ratio, and a tiny view would shrink the zoom to
    // almost nothing. In both cases the zoom stays as it is.
    if (int32_t(old.width) != 0 && int32_t(old.height) != 0 && rect.width > 10 && rect.height > 10) {
        const float sx = rect.width / old.width, sy = rect.height / old.height;
        // If neither side shrinks, the larger factor counts, otherwise the smaller. Going from 400
        // x 300 to 800 x 300 doubles the zoom; going back gives factors 0.5 and 1, so it is halved
        // again.
        paintBox->SetZoom(sx >= 1 && sy >= 1 ? zoom * std::max(sx, sy) : zoom * std::min(sx, sy));
    }
    paintBox->AddListener(this);
    UpdateScrollBars(false, false, false);
}

void TScrolledPaintBox::Draw() {
    // The bars lie over the canvas: drawn last.
    GuiDrawOrigin& origin = DrawOrigin();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Component* child = *it;
        if (!child->IsVisible()) continue;
        const TRectF r = child->GetRect();
        // The origin is shared by reference, so the shift must be undone before the next child. r
        // is a copy, which keeps both amounts equal even if the child moves while drawing.
        origin.x += r.x;
        origin.y += r.y;
        child->Draw();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}

void TScrolledPaintBox::SetSize(int32_t width, int32_t height) {
    Container::SetSize(width, height);
    Resize();
}

bool TScrolledPaintBox::HandleEvent(Event* event) {
    switch (event->type) {
    case kEventKeyDown:
    case kEventKeyDown2:
    case kEventKeyUp:
    case kEventChar:
        paintBox->HandleEvent(event);
        return true;
    case kEventLeftDown:
    case kEventLeftUp:
        SetFocus();
        Container::HandleEvent(event);
        return true;
    case kEventWheelUp:
    case kEventWheelDown: {
        // Children get the wheel first. What they leave is swallowed with Control held; otherwise
        // Alt picks the horizontal bar if it is shown, and the vertical bar is the fallback. With
        // wheel at 2 the position drops by 30 before it is clamped.
        if (Container::HandleEvent(event)) return true;
        if (event->control) return true;
        ScrollBar* bar =
            event->alt && horizontalShown ? horizontalBar : (verticalShown ? verticalBar : nullptr);
        if (bar) {
            bar->position -= 15 * event->wheel;
            bar->ClampPosition();
            bar == horizontalBar ? ApplyHorizontalScroll() : ApplyVerticalScroll();
        }
        return true;
    }
    case kEventSize:
        Resize();
        return true;
    case kEventZoomChanged:
        // A new zoom can leave the view past the canvas edge, so this case clamps; a plain scroll
        // only refreshes the bars.
        UpdateScrollBars(true, false, false);
        return true;
    case kEventScrollChanged:
        UpdateScrollBars(false, false, false);
        return true;
    case kEventCanvasSizeChanged:
        UpdateScrollBars(false, ReadCanvasBool(u"General/AutoZoomPaintBox", false), false);
        return true;
    default:
        break;
    }
    if (event->IsMouseEvent()) {
        Container::HandleEvent(event);
        return true;
    }
    return Container::HandleEvent(event);
}

// With automatic zoom on, fit wins and centring is skipped; otherwise an overflowing canvas is
// centred. The reset goes unheard here, so the bars are worked out at the end, from the final
// view.
void TScrolledPaintBox::ResetView() {
    paintBox->RemoveListener(this);
    paintBox->ResetView();
    paintBox->AddListener(this);
    UpdateScrollBars(false, ReadCanvasBool(u"General/AutoZoomPaintBox", false), true);
}

void TScrolledPaintBox::NotifyPositionChanged(const FloatPoint& p) {
    if (!destroying) paintBox->NotifyPositionChanged(p);
}

// Outside listeners register with the paint box itself, so they still hear it while this box has
// taken itself off the list.
void TScrolledPaintBox::AddListener(EventHandler* listener) {
    paintBox->AddListener(listener);
}
void TScrolledPaintBox::RemoveListener(EventHandler* listener) {
    paintBox->RemoveListener(listener);
}
void TScrolledPaintBox::SetHighlight(bool on) {
    paintBox->SetHighlight(on);
}
void TScrolledPaintBox::ClearHighlight() {
    paintBox->ClearHighlight();
}
bool TScrolledPaintBox::IsMouseInside() {
    return paintBox->IsMouseInside();
}
void TScrolledPaintBox::SetViewSize(int32_t width, int32_t height) {
    paintBox->SetViewSize(width, height);
}
void TScrolledPaintBox::SetPaintCallback(PaintCallback callback, void* data) {
    paintBox->SetPaintCallback(callback, data);
}
void TScrolledPaintBox::SetFlagA(bool on) {
    paintBox->SetFlagA(on);
}
void TScrolledPaintBox::SetFlagC(bool on) {
    paintBox->SetFlagC(on);
}
void TScrolledPaintBox::ZoomStep(int32_t mode) {
    paintBox->ZoomStep(mode);
}
void TScrolledPaintBox::GetView(int32_t* x, int32_t* y, float* zoom) {
    paintBox->GetView(x, y, zoom);
}
// Nothing here touches the bars. They follow when the paint box reports the change to HandleEvent.
void TScrolledPaintBox::SetView(int32_t x, int32_t y, float zoom) {
    paintBox->SetView(x, y, zoom);
}
void TScrolledPaintBox::SetCanvasSize(int32_t width, int32_t height) {
    paintBox->SetCanvasSize(width, height);
}
int32_t TScrolledPaintBox::GetCanvasWidth() {
    return paintBox->GetCanvasWidth();
}
int32_t TScrolledPaintBox::GetCanvasHeight() {
    return paintBox->GetCanvasHeight();
}
void TScrolledPaintBox::ScreenToCanvas(FloatPoint& p) {
    paintBox->ScreenToCanvas(p);
}
void TScrolledPaintBox::SetLineStyle(int32_t style) {
    paintBox->SetLineStyle(style);
}
Matrix3& TScrolledPaintBox::GetTransform(Matrix3& m) {
    return paintBox->GetTransform(m);
}
// Coordinates go on as given, here and in the drawing calls below: no scroll offset or bar width
// is added at this level.
void TScrolledPaintBox::DrawLine(const FloatPoint& a, const FloatPoint& b, uint32_t color1, uint32_t color2) {
    paintBox->DrawLine(a, b, color1, color2);
}
void TScrolledPaintBox::DrawRelationLines(const std::vector<wxPoint>& points,
                                          const std::vector<TQelObjRef>& objects, uint32_t color1,
                                          uint32_t color2) {
    paintBox->DrawRelationLines(points, objects, color1, color2);
}
void TScrolledPaintBox::DrawPolyline(const std::vector<wxPoint>& points, uint32_t color1, uint32_t color2,
                                     float alpha) {
    paintBox->DrawPolyline(points, color1, color2, alpha);
}
void TScrolledPaintBox::DrawOutline(const Matrix3& m, const std::vector<wxPoint>& points, uint32_t color1,
                                    uint32_t color2, float alpha) {
    paintBox->DrawOutline(m, points, color1, color2, alpha);
}
void TScrolledPaintBox::FillRect(const Matrix3& m, const TRect& r, uint32_t color, float alpha) {
    paintBox->FillRect(m, r, color, alpha);
}
void TScrolledPaintBox::FillRect(const TRect& r, uint32_t color, float alpha) {
    paintBox->FillRect(r, color, alpha);
}
void TScrolledPaintBox::DrawRect(const TRect& r, uint32_t color1, uint32_t color2, float alpha) {
    paintBox->DrawRect(r, color1, color2, alpha);
}
void TScrolledPaintBox::DrawRect(const Matrix3& m, const TRect& r, uint32_t color1, uint32_t color2,
                                 float alpha) {
    paintBox->DrawRect(m, r, color1, color2, alpha);
}
void TScrolledPaintBox::DrawRects(const std::vector<TRect>& rects, uint32_t color1, uint32_t color2,
                                  float alpha) {
    paintBox->DrawRects(rects, color1, color2, alpha);
}
void TScrolledPaintBox::DeferLines(bool on) {
    paintBox->DeferLines(on);
}
void TScrolledPaintBox::DrawPictureAt(TPictureIO& picture, const FloatPoint& p, const TRect& destination,
                                      float alpha) {
    paintBox->DrawPictureAt(picture, p, destination, alpha);
}
void TScrolledPaintBox::DrawPicture(const Matrix3& m, TPictureIO& picture, const FloatPoint& p,
                                    uint32_t color, float alpha, TShader* shader) {
    paintBox->DrawPicture(m, picture, p, color, alpha, shader);
}
void TScrolledPaintBox::DrawPictureRotated(TPictureIO& picture, const FloatPoint& centre, float alpha,
                                           float angle) {
    paintBox->DrawPictureRotated(picture, centre, alpha, angle);
}
void TScrolledPaintBox::FillTriangle(const Matrix3& m, const wxPoint& a, const wxPoint& b, const wxPoint& c,
                                     uint32_t color, float alpha) {
    paintBox->FillTriangle(m, a, b, c, color, alpha);
}
