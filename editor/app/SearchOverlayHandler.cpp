// The search overlay of the main window.
#include "editor/app/SearchOverlayHandler.h"

#include "devtools/SkinFolders.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/PathFunctions.h"

namespace {

// Margin between the frame and the content on all four sides, in window pixels: unlike the
// rectangle and the icon it is not multiplied by the UI scale.
constexpr float kSearchOverlayHandlerOverlayInset = 10;
// The close icon stands this far outside the top right corner.
constexpr float kCloseOutside = 5;
constexpr float kCloseDimmed = 0.6f;

} // namespace

SearchOverlayHandler::SearchOverlayHandler(Component* shown, const TRectF& rectangle,
                                           Component* anchorComponent)
    : Container("overlay"), content(shown), anchor(anchorComponent) {
    // Set before the Layout call below, which applies the skin.
    CssSkinnedObject::component = this;
    children.push_back(content);
    content->SetParent(this);
    const float scale = GetUiScale();
    SetRect({rectangle.x * scale, rectangle.y * scale, rectangle.width * scale, rectangle.height * scale});
    Layout();
    Hide();
    const auto show = [this](Event*) {
        ShowBelowAnchor();
        return false;
    };
    const auto hide = [this](Event*) {
        HideUnlessFocused();
        return false;
    };
    // The box and the overlay are bound alike, so focus on either one shows the overlay and losing
    // it on either one may hide it. The handlers on the anchor hold this object, which must
    // therefore exist as long as the anchor can send focus events.
    anchor->Bind(kEventFocus, show);
    Bind(kEventFocus, show);
    anchor->Bind(kEventFocusLost, hide);
    Bind(kEventFocusLost, hide);
    if (GuiGraphics* graphics = GetGuiGraphics()) {
        wxString path = Utf8ToWxString(GetSkinIconDirectory() + "workspaces/r_close.png");
        MakeNativePath(path);
        closeIcon = graphics->LoadPicture(path.ToUtf8(), scale);
    }
}

void SearchOverlayHandler::ShowBelowAnchor() {
    int32_t x = 0, y = 0;
    anchor->LocalToGlobal(x, y);
    // Worked out anew at each showing, so the overlay follows a moved or resized box. An anchor at
    // x 500 and 300 wide puts an overlay 400 wide at x 400.
    SetPosition(int32_t(float(x) + anchor->GetRect().width - rect.width),
                int32_t(float(y) + anchor->GetRect().height));
    Show(true);
}

void SearchOverlayHandler::HideUnlessFocused() {
    // When the focus moves from the box into the overlay, the box's loss event must not close it.
    if (!HasFocus()) Hide();
}

bool SearchOverlayHandler::HandleEvent(Event* event) {
    const float scale = GetUiScale();
    const float iconWidth = closeIcon ? float(closeIcon->width) * scale : 0;
    const float iconHeight = closeIcon ? float(closeIcon->height) * scale : 0;
    if (event->type == kEventMouseMove) {
        const float x = float(event->x), y = float(event->y);
        // The area reaches beyond the component's own rectangle, so negative y values count. For
        // an overlay 400 wide and a 16 pixel icon it is x 389 to 405 and y -5 to 11. Draw places
        // the icon by the same numbers; change both together.
        closeHover = x >= rect.width - iconWidth + kCloseOutside && x <= rect.width + kCloseOutside &&
                     y >= -kCloseOutside && y <= iconHeight - kCloseOutside;
    }
    // Relies on the hover state of the last mouse move, not on the position of this event. The
    // event still goes on to the container.
    if (event->type == kEventLeftUp && closeHover) Show(false);
    return Container::HandleEvent(event);
}

void SearchOverlayHandler::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    // The content is drawn over the skin and the icon last, so neither covers it.
    Container::Draw();
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || !closeIcon) return;
    const float scale = GetUiScale();
    const float width = float(closeIcon->width), height = float(closeIcon->height);
    graphics->DrawPicture(*closeIcon,
                          {origin.x + rect.width - width * scale + kCloseOutside, origin.y - kCloseOutside,
                           width * scale, height * scale},
                          {0, 0, width, height}, 0xFFFFFF, closeHover ? 1.0f : kCloseDimmed, GuiRecolor(),
                          false);
}

void SearchOverlayHandler::Layout() {
    ApplySkin();
    content->SetRect({kSearchOverlayHandlerOverlayInset, kSearchOverlayHandlerOverlayInset,
                      rect.width - 2 * kSearchOverlayHandlerOverlayInset,
                      rect.height - 2 * kSearchOverlayHandlerOverlayInset});
    content->Layout();
}
