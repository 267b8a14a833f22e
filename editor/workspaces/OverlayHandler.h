// OverlayHandler: a page floating over a workspace in a skinned frame (skin class "overlay")
// with a close icon, a layer of the main window's root. Its creator shows and hides it: beside
// a list while the list has a selected object, or by a picture or button click. Closing by the
// icon or by releasing Escape only hides it. DeletionComponent ties its life to a panel.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "platform/TRect.h"

class Bitmap;
class Button;
class GuiPicture;
class QelObjListCtrl;
class Sizer;

// Sits hidden in a panel's sizer and runs its callback when the panel destroys it, unless
// it was disarmed first.
class DeletionComponent : public Component {
public:
    explicit DeletionComponent(std::function<void()> callback);
    ~DeletionComponent() override;

    void Disarm() { callback = nullptr; }

private:
    std::function<void()> callback;
};

class OverlayHandler : public Container, public CssSkinnedObject {
public:
    // The rectangle's size is scaled by the interface scale in place; the overlay starts
    // hidden and is meant for a layer of the current root, which then owns it. With an owner
    // sizer, the overlay goes from the root when that sizer's panel goes.
    OverlayHandler(Component* content, TRectF& rectangle, class AlignSizer* owner);
    // Shown beside the list while it has a selected object; hidden when its selection is
    // cleared or when both lose the focus.
    OverlayHandler(Component* content, TRectF& rectangle, QelObjListCtrl& list, class AlignSizer* owner);
    // Each click on the picture or button places it beside the anchor and toggles it.
    OverlayHandler(Component* content, TRectF& rectangle, Component& anchor, Bitmap& picture,
                   class AlignSizer* owner);
    OverlayHandler(Component* content, TRectF& rectangle, Component& anchor, Button& button,
                   class AlignSizer* owner);
    ~OverlayHandler() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    // Right of the anchor when its window x is 900 or less, else left of it; at its y.
    void PlaceBeside(Component& anchor);
    void Toggle() { Show(!IsVisible()); }

    Component* GetContent() const { return content; }
    bool IsCloseHovered() const { return closeHover; }

    bool keepOpen = false;
    std::function<void()> onDestroy;
    std::vector<std::function<void()>> closeCallbacks;

private:
    void Construct(TRectF& rectangle);
    void AddDeletion(class AlignSizer* owner);
    float IconWidth() const;
    float IconHeight() const;

    Component* content;
    // The component in the owner panel's sizer that takes the overlay along with the panel.
    DeletionComponent* deletion = nullptr;
    std::shared_ptr<GuiPicture> closeIcon;
    bool closeHover = false;
};
