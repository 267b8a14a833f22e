/*
 * Runs a dialog from showing to deletion. The Show methods hand it to the root, and a modal one
 * reports its result later through the callback. Layout applies the skins and puts the content
 * below the title; Draw also advances the opening and closing animation. HandleEvent turns a press
 * into a drag mode, which later moves carry out through DragTo. Close runs the callback, leaves
 * the root's popups and, if the dialog has been drawn, joins the root's closing list until Draw
 * has played the animation out and asks for deletion.
 */
#include "gui/widgets/Dialog.h"

#include <algorithm>
#include <cmath>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/TextColors.h"

namespace {
// Added per drawn frame, not per elapsed time: 12 frames make 0.192 and the 13th makes 0.208,
// which passes the length and ends the animation.
constexpr float kAnimationStep = 0.016f;
constexpr float kAnimationLength = 0.2f;
constexpr float kMinimumSize = 300;
constexpr float kEdge = 4;
constexpr uint32_t kCursorArrow = 1, kCursorResizeHorizontal = 8, kCursorResizeVertical = 9;

// A x B in the renderer's layout: A applies first.
GuiTransform Multiply(const GuiTransform& a, const GuiTransform& b) {
    GuiTransform c;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[4 * i + k] * b.m[4 * k + j];
            c.m[4 * i + j] = sum;
        }
    return c;
}

// Tilted about the window's x axis by the angle and scaled by the factor.
GuiTransform TiltAndScale(float angle, float scale) {
    // Only the cells that differ are written, which relies on a new GuiTransform being the
    // identity.
    GuiTransform rotation;
    rotation.m[5] = std::cos(angle), rotation.m[6] = std::sin(angle);
    rotation.m[9] = -std::sin(angle), rotation.m[10] = std::cos(angle);
    GuiTransform scaling;
    scaling.m[0] = scaling.m[5] = scaling.m[10] = scale;
    return Multiply(scaling, rotation);
}
} // namespace

Dialog::Dialog(const std::string& dialogTitle)
    : Container("dialog"), title(dialogTitle), content(new CssContainer("content")) {
    content->SetParent(this);
    children.push_back(content);
    const float scale = GetUiScale();
    rect = {0, 0, 600 * scale, 600 * scale};
}

Dialog::~Dialog() {
    // Layout made the dialog the parent of both holders. They are members, destroyed after this
    // body, so the link is cut while the dialog is still whole.
    titleHolder.SetParent(nullptr);
    closeHolder.SetParent(nullptr);
}

void Dialog::SetTitle(const std::string& text) {
    title = text;
    titleCache.glyphCount = 0;
}

void Dialog::SetScaledRect(const TRectF& logical) {
    const float scale = GetUiScale();
    rect = {logical.x * scale, logical.y * scale, logical.width * scale, logical.height * scale};
}

void Dialog::FitInto(BaseContainer* root) {
    const TRectF& area = root->GetRect();
    rect.width = std::min(rect.width, area.width);
    rect.height = std::min(rect.height, area.height);
}

void Dialog::Centre(BaseContainer* root) {
    const TRectF& area = root->GetRect();
    // Content taller than the window (auto height): at its top edge, so the title bar stays on screen.
    rect.x = float(std::max(0, int32_t(area.width) / 2 - int32_t(rect.width) / 2));
    rect.y = float(std::max(0, int32_t(area.height) / 2 - int32_t(rect.height) / 2));
}

void Dialog::Show(BaseContainer* root) {
    root->ShowPopup(this);
    FitInto(root);
    Centre(root);
}

bool Dialog::ShowModal(BaseContainer* root, std::function<void(int32_t)> callback) {
    closeCallback = std::move(callback);
    root->ShowModal(this);
    FitInto(root);
    // Comes before centring, since auto height settles the height here. The function returns while
    // the dialog is still open, so false is not its result.
    Layout();
    Centre(root);
    return false;
}

bool Dialog::ShowModalDefaultSize(BaseContainer* root, std::function<void(int32_t)> callback) {
    const float scale = GetUiScale();
    rect.width = 400 * scale;
    rect.height = 200 * scale;
    return ShowModal(root, std::move(callback));
}

bool Dialog::ShowModalLarge(BaseContainer* root, std::function<void(int32_t)> callback) {
    const float scale = GetUiScale();
    rect.width = rect.height = 600 * scale;
    return ShowModal(root, std::move(callback));
}

void Dialog::Close(int32_t result) {
    // A refusal comes before the callback, so a dialog that stays open reports nothing.
    if (!CanClose()) return;
    if (closeCallback) closeCallback(result);
    // Holds the dialog while ClosePopup takes it out of the root's layers, since its members are
    // still used below.
    AddReference();
    BaseContainer* root = GetRoot();
    if (root) {
        root->ClosePopup(this);
        // Draw sets animates, so a dialog closed before its first frame skips the animation. It is
        // deleted later, not here, because HandleEvent may be the caller and is then still
        // running.
        if (animates) {
            animationTime = 0;
            animationState = kClosing;
            closingRoot = root;
            root->AddClosingDialog(this);
        } else {
            root->DeleteLater(this);
        }
    }
    ReleaseReference();
}

void Dialog::Layout() {
    ApplySkin();
    for (CssSkinnedObject* holder :
         {static_cast<CssSkinnedObject*>(&titleHolder), static_cast<CssSkinnedObject*>(&closeHolder)}) {
        dynamic_cast<Component*>(holder)->SetParent(this);
        holder->ApplySkin();
    }
    if (titleHolder.currentFace.height > 0) titleHeight = titleHolder.currentFace.height;
    if (!content->GetSizer()) return;
    const auto placeContent = [&] {
        // For a 400 x 200 dialog with a title height of 30 and padding of 10 all round, the
        // content goes to (10, 40) and measures 380 x 150.
        content->SetRect({paddingLeft, float(titleHeight) + paddingTop,
                          rect.width - paddingRight - paddingLeft,
                          rect.height - float(titleHeight) - paddingBottom - paddingTop});
        content->Layout();
    };
    content->ApplySkin();
    // Skips CssContainer::Fit and its fixed width; placeContent reaches that version through
    // content->Layout().
    content->Container::Fit();
    placeContent();
    if (!autoHeight) return;
    content->Fit();
    content->Layout();
    // Measured again now that the content has been laid out at its real width, because the
    // dialog's height follows from it. The last placeContent then gives the content its new
    // height.
    content->Fit();
    rect.height =
        float(int32_t(float(titleHeight) + content->GetPreferredSize().second + paddingBottom + paddingTop));
    placeContent();
}

TRectF Dialog::CloseRect() {
    return closeHolder.currentFace.GetPlacement(TRectF{0, 0, rect.width, rect.height});
}

void Dialog::Draw() {
    GuiTransform& transform = CurrentGuiTransform();
    const GuiTransform saved = transform;
    animates = true;
    const bool animating = animationState != kIdle;
    if (animating) {
        // The next frame goes on with the animation, however idle the window is otherwise.
        Refresh();
        animationTime += kAnimationStep;
        const float u = animationTime / kAnimationLength;
        // Fast at first and slow at the end: at u = 0.5 eased is 0.75, so an opening dialog has a
        // tilt of 0.38 and a scale of 0.95, a closing one 1.14 and 0.85.
        const float eased = std::min(1.0f, 1 - (1 - u) * (1 - u));
        const float t = animationState == kOpening ? eased : 1 - eased;
        transform = Multiply(TiltAndScale((1 - t) * 1.52f, 0.8f + 0.2f * t), saved);
    }
    if (autoHeight) Layout();

    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    titleHolder.DrawSkin(TRectF{origin.x + paddingLeft, origin.y + paddingTop,
                                rect.width - paddingLeft - paddingRight, float(titleHeight)},
                         true, false, false, false);
    if (GuiFont* titleFont = titleHolder.font) {
        ApplyInheritedTextColor(&titleHolder, titleFont, 0);
        titleFont->textColor = titleHolder.GetTextColor();
        titleFont->DrawText(origin.x + 10 + paddingLeft + titleHolder.paddingLeft,
                            origin.y + 5 + paddingTop + titleHolder.paddingTop, title, 1.0f, &titleCache);
    }
    if (closeEnabled) {
        const bool hovered = CloseRect().Contains(lastX, lastY);
        // Gets the whole dialog rectangle, as CloseRect does, so the face is drawn where the
        // clicks are tested.
        closeHolder.DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, hovered, false,
                             false);
    }
    Container::Draw();

    if (animating) {
        if (animationTime > kAnimationLength) {
            if (animationState == kClosing && closingRoot) {
                // Keeps the dialog alive between leaving the closing list and being handed to
                // DeleteLater.
                AddReference();
                closingRoot->RemoveClosingDialog(this);
                closingRoot->DeleteLater(this);
                ReleaseReference();
            }
            animationState = kIdle;
        }
        // Put back so that whatever is drawn next is not tilted too.
        transform = saved;
    }
}

Dialog::DragMode Dialog::EdgeAt(float x, float y) const {
    // Margins lie outside the visible frame: with a width of 600 and margins of 10 the side zones
    // are x < 14 and x > 586. The sides are tested first, so a corner resizes the width.
    if (x - marginLeft < kEdge) return kDragLeft;
    if (x > rect.width - marginRight - kEdge) return kDragRight;
    if (y - marginTop < kEdge) return kDragTop;
    if (y > rect.height - marginBottom - kEdge) return kDragBottom;
    return kDragNone;
}

void Dialog::DragTo(float x, float y) {
    switch (dragMode) {
    case kDragLeft: {
        const float d = x - marginLeft;
        // With x 100, width 320 and d 50 this gives 150 and 270; the minimum then makes them 120
        // and 300, and the right edge is still at 420.
        rect.x += d;
        rect.width -= d;
        // The right edge stays where it is.
        if (rect.width < kMinimumSize) rect.x -= kMinimumSize - rect.width, rect.width = kMinimumSize;
        break;
    }
    case kDragRight:
        rect.width = x + marginRight;
        break;
    case kDragTop: {
        const float d = y - marginTop;
        rect.y += d;
        rect.height -= d;
        if (rect.height < kMinimumSize) rect.y -= kMinimumSize - rect.height, rect.height = kMinimumSize;
        break;
    }
    case kDragBottom:
        rect.height = y + marginBottom;
        break;
    case kDragMove:
        // Event positions are relative to the dialog, which follows the pointer, so the press
        // point stays valid for the whole drag.
        rect.x += x - pressX;
        rect.y += y - pressY;
        break;
    case kDragNone:
        break;
    }
    // An auto height dialog may be lower than the minimum, and moving it must not stretch it.
    if (!autoHeight) {
        rect.width = std::max(rect.width, kMinimumSize);
        rect.height = std::max(rect.height, kMinimumSize);
    }
    Layout();
}

bool Dialog::HandleEvent(Event* event) {
    const float x = float(event->x), y = float(event->y);
    BaseContainer* root = GetRoot();
    switch (event->type) {
    case kEventKeyUp:
        if (event->key == kKeyEscape && closeEnabled) {
            Close(0);
            return true;
        }
        break;
    case kEventLeftDown:
        if (!autoHeight) {
            if (const DragMode edge = EdgeAt(x, y); edge != kDragNone) {
                CaptureMouse();
                dragMode = edge;
                return true;
            }
        }
        if (closeEnabled && CloseRect().Contains(lastX, lastY)) {
            // The press is only consumed here; closing waits for the release over the close face.
            dragMode = kDragNone;
            return true;
        }
        if (y < float(titleHeight) + paddingTop) {
            CaptureMouse();
            dragMode = kDragMove;
            pressX = x, pressY = y;
            return true;
        }
        break;
    case kEventMouseMove:
        lastX = x, lastY = y;
        if (dragMode != kDragNone) {
            DragTo(x, y);
            return true;
        }
        if (autoHeight) break;
        if (root) {
            const DragMode edge = EdgeAt(x, y);
            root->SetCursor(edge == kDragLeft || edge == kDragRight   ? kCursorResizeHorizontal
                            : edge == kDragTop || edge == kDragBottom ? kCursorResizeVertical
                                                                      : kCursorArrow);
        }
        break;
    case kEventLeftUp:
        if (dragMode == kDragNone && closeEnabled && CloseRect().Contains(lastX, lastY)) {
            Close(0);
            return true;
        }
        if (dragMode != kDragNone) {
            dragMode = kDragNone;
            ReleaseMouse();
            if (root) root->SetCursor(kCursorArrow);
            return true;
        }
        break;
    case kEventLeave:
        if (root) root->SetCursor(kCursorArrow);
        break;
    default:
        break;
    }
    return Container::HandleEvent(event);
}

void Dialog::DrawDebug() {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->FillRect(TRect(int32_t(rect.x), int32_t(rect.y), int32_t(rect.width), int32_t(rect.height)),
                           0, 0.9f);
    GuiDrawOrigin& origin = DrawOrigin();
    for (Component* child : children) {
        const TRectF r = child->GetRect();
        // The origin is shared, so each child's offset is added for its call and taken off again.
        origin.x += r.x;
        origin.y += r.y;
        child->DrawDebug();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}
