/*
 * Shows one content component in a framed layer that opens beside an anchor and hides again.
 * Depending on the constructor it is opened by a single selected row, by a click on a picture or
 * button, or by outside calls alone. The close icon and Escape hide it, and for a list so do a
 * cleared selection and lost focus. Its lifetime follows the owner sizer through a hidden
 * component placed there: when that component is destroyed the overlay goes too, and an overlay
 * destroyed first disarms it.
 */
#include "editor/workspaces/OverlayHandler.h"

#include "devtools/SkinFolders.h"
#include "editor/controls/QelObjListCtrl.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/Event.h"
#include "platform/PathFunctions.h"
#include "platform/wxString.h"

namespace {

constexpr float kInset = 10;
// How far the close icon juts out past the top right corner; Draw and the hit test in HandleEvent
// must use the same value.
constexpr float kIconOverhang = 5;
constexpr int32_t kRightSideLimit = 900;
constexpr int32_t kGap = 20;

std::shared_ptr<GuiPicture> LoadCloseIcon() {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return nullptr;
    wxString path = Utf8ToWxString(GetSkinIconDirectory() + "workspaces/r_close2.png");
    MakeNativePath(path);
    return graphics->LoadPicture(path.ToUtf8(), 1.0f);
}

// The focus went to a layer shown after the overlay: a menu or a dialog opened from its page.
bool FocusWentAbove(OverlayHandler& overlay) {
    BaseContainer* root = overlay.GetRoot();
    if (!root) return false;
    const Component* focused = root->GetFocusedChild();
    bool ownSeen = false;
    // Layers are walked in index order, so a focused layer that comes before the overlay doesn't
    // count.
    for (size_t index = 0; index < root->GetLayerCount(); ++index) {
        const Component* layer = root->GetLayer(index);
        if (layer == &overlay)
            ownSeen = true;
        else if (ownSeen && layer == focused)
            return true;
    }
    return false;
}

} // namespace

// Exists only for its destructor, which reports that the sizer's contents are being destroyed; it
// is hidden because it has nothing to show.
DeletionComponent::DeletionComponent(std::function<void()> onDestroyed)
    : Component(""), callback(std::move(onDestroyed)) {
    Hide();
}

DeletionComponent::~DeletionComponent() {
    if (callback) callback();
}

OverlayHandler::OverlayHandler(Component* shown, TRectF& rectangle, AlignSizer* owner)
    : Container("overlay"), content(shown) {
    Construct(rectangle);
    if (owner) AddDeletion(owner);
}

OverlayHandler::OverlayHandler(Component* shown, TRectF& rectangle, QelObjListCtrl& list, AlignSizer* owner)
    : Container("overlay"), content(shown) {
    Construct(rectangle);
    list.selectionClearedCallbacks.push_back([this](int32_t) {
        if (!keepOpen) Hide();
    });
    list.rowSelectedCallbacks.push_back([this, &list](int32_t) {
        // With several rows selected the overlay is left as it is; it opens only for exactly one.
        if (list.GetSelectedObjects().size() != 1) return;
        PlaceBeside(list);
        TQelObjRef selected;
        Show(list.GetSelectedObject(selected));
    });
    // Bound to the list and to the overlay, so the check runs whichever of them loses focus. Focus
    // passing from the list into the overlay keeps it open through HasFocus.
    const auto focusLost = [this](Event*) {
        if (!HasFocus() && !keepOpen && !FocusWentAbove(*this)) Hide();
        return false;
    };
    list.Bind(kEventFocusLost, focusLost);
    Bind(kEventFocusLost, focusLost);
    AddDeletion(owner);
}

OverlayHandler::OverlayHandler(Component* shown, TRectF& rectangle, Component& anchor, Bitmap& picture,
                               AlignSizer* owner)
    : Container("overlay"), content(shown) {
    Construct(rectangle);
    picture.clickCallbacks.push_back([this, &anchor] {
        // Placed anew on each click, since the anchor may have moved since the last one.
        PlaceBeside(anchor);
        Toggle();
    });
    AddDeletion(owner);
}

OverlayHandler::OverlayHandler(Component* shown, TRectF& rectangle, Component& anchor, Button& button,
                               AlignSizer* owner)
    : Container("overlay"), content(shown) {
    Construct(rectangle);
    button.clickCallbacks.push_back([this, &anchor] {
        PlaceBeside(anchor);
        Toggle();
    });
    AddDeletion(owner);
}

// Common part of the constructors. The rectangle is scaled in place, so the caller sees the
// result: at a scale of 1.5 a width of 400 becomes 600. Layout follows SetRect because it sizes
// the content from the overlay's rectangle.
void OverlayHandler::Construct(TRectF& rectangle) {
    CssSkinnedObject::component = this;
    const float scale = GetUiScale();
    rectangle.width *= scale;
    rectangle.height *= scale;
    children.push_back(content);
    content->SetParent(this);
    SetRect(rectangle);
    Layout();
    Hide();
    closeIcon = LoadCloseIcon();
}

void OverlayHandler::AddDeletion(AlignSizer* owner) {
    if (!owner) return;
    deletion = new DeletionComponent([this] {
        // Cleared first, as the component is already in its destructor and ~OverlayHandler must
        // not disarm it.
        deletion = nullptr;
        // The root whose layer the overlay is, which need not be the current root: a window
        // that rebuilt its layout keeps the old root until its next event.
        auto* root = dynamic_cast<BaseContainer*>(GetParent());
        // Without a root there is no layer to close and nobody to defer the deletion to, so the
        // overlay is deleted at once.
        if (!root) {
            delete this;
            return;
        }
        // A closing root deletes its layers itself.
        if (root->IsShuttingDown()) return;
        root->ClosePopup(this);
        // The overlay may be dispatching the event that destroyed its panel.
        root->DeleteLater(this);
    });
    owner->Add(deletion);
}

OverlayHandler::~OverlayHandler() {
    // Deleted with its root before its panel: the panel must not reach it afterwards.
    if (deletion) deletion->Disarm();
    if (onDestroy) onDestroy();
}

float OverlayHandler::IconWidth() const {
    // Without an icon both sizes are 0, and Draw leaves the icon out.
    return closeIcon ? float(closeIcon->width) : 0;
}

float OverlayHandler::IconHeight() const {
    return closeIcon ? float(closeIcon->height) : 0;
}

void OverlayHandler::PlaceBeside(Component& anchor) {
    Component* origin = &anchor;
    // An anchor inside a scroll pane moves with the scrolling, so the position is taken from the
    // pane; the width still comes from the anchor.
    if (dynamic_cast<ScrollPane*>(anchor.GetParent())) origin = anchor.GetParent();
    int32_t x = 0, y = 0;
    origin->LocalToGlobal(x, y);
    const int32_t right = x + int32_t(anchor.GetRect().width) + kGap;
    const int32_t leftSide = x - int32_t(rect.width) - kGap;
    int32_t left = x <= kRightSideLimit ? right : leftSide;
    // A window narrower than the rule assumes would put the overlay out of sight: the other
    // side, when that one shows it.
    const BaseContainer* root = GetRoot();
    const float width = root ? root->GetRect().width : 0;
    // Example: an anchor at x 850, 200 wide, with an overlay 400 wide gives right 1070 and
    // leftSide 430. In a root 1280 wide the right side would end at 1470, so 430 is used. If
    // leftSide were negative, the right side would stay.
    if (width > 0 && left == right && float(right) + rect.width > width && leftSide >= 0) left = leftSide;
    SetPosition(left, y);
}

bool OverlayHandler::HandleEvent(Event* event) {
    if (event->type == kEventMouseMove) {
        // The hit area is the rectangle where Draw puts the icon: for an overlay 400 wide and a 16
        // pixel icon, x from 389 to 405 and y from -5 to 11. The result is kept, because the
        // release below tests the last mouse move.
        const float x = event->x, y = event->y;
        closeHover = x >= rect.width - IconWidth() + kIconOverhang && x <= rect.width + kIconOverhang &&
                     y >= -kIconOverhang && y <= IconHeight() - kIconOverhang;
    }
    // keepOpen isn't consulted here; it holds off only the automatic hiding of the list
    // constructor.
    if ((event->type == kEventLeftUp && closeHover) ||
        (event->type == kEventKeyUp && event->key == kKeyEscape)) {
        Show(false);
        // A callback may drop entries; run what was there.
        const std::vector<std::function<void()>> callbacks = closeCallbacks;
        for (const auto& callback : callbacks)
            callback();
    }
    Component::HandleEvent(event);
    return Container::HandleEvent(event);
}

void OverlayHandler::Draw() {
    GuiDrawOrigin& origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, true, false, false);
    // The origin is a shared reference, so the shift for the content must be undone exactly before
    // the icon is placed and before anything else draws.
    origin.x += kInset;
    origin.y += kInset;
    content->Draw();
    origin.x -= kInset;
    origin.y -= kInset;
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || !closeIcon) return;
    const TRectF place{origin.x + rect.width - IconWidth() + kIconOverhang, origin.y - kIconOverhang,
                       IconWidth(), IconHeight()};
    graphics->DrawPicture(*closeIcon, place, {0, 0, IconWidth(), IconHeight()}, 0xFFFFFF,
                          closeHover ? 1.0f : 0.6f, GuiRecolor(), false);
}

void OverlayHandler::Layout() {
    Component::Layout();
    // The content keeps the inset on all four sides: an overlay of 400 by 300 leaves it 380 by
    // 280.
    content->SetRect({kInset, kInset, rect.width - 2 * kInset, rect.height - 2 * kInset});
    content->Layout();
}
