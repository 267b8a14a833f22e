// SearchOverlayHandler: the framed overlay (skin class "overlay") under the main window's
// search box that shows the result tree while the box or the overlay has the focus. Its
// right edge lines up with the box's; a close icon stands just outside its top right corner.
#pragma once

#include <memory>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class GuiPicture;

class SearchOverlayHandler : public Container, public CssSkinnedObject {
public:
    // The rectangle's values are logical pixels; the overlay starts hidden. The anchor is
    // not owned.
    SearchOverlayHandler(Component* content, const TRectF& rectangle, Component* anchor);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    // Right edges aligned, the overlay's top at the anchor's bottom.
    void ShowBelowAnchor();
    Component* GetContent() const { return content; }
    bool IsCloseHovered() const { return closeHover; }

private:
    void HideUnlessFocused();

    Component* content;
    Component* anchor;
    std::shared_ptr<GuiPicture> closeIcon;
    bool closeHover = false;
};
