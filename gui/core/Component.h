// Component: the base of every element of the GUI toolkit. A rectangle in its parent's
// frame that receives events through bound callbacks, can take the focus and capture the
// mouse, has a skin class name, a reference count and a mouse cursor.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TRectF.h"
#include "platform/Event.h"
#include "platform/EventHandler.h"

class BaseContainer;
class Container;
class ScrollPane;
class GuiPicture;

using EventCallback = std::function<bool(Event*)>;

// A picture cursor, loaded through the drawing seam when first drawn; the component does
// not own it.
struct CustomCursor {
    std::string picturePath;
    std::shared_ptr<GuiPicture> picture;
    bool pictureTried = false;
    float hotSpotX = 0;
    float hotSpotY = 0;
};

// Cursor ids: 0 and 1 arrow, 2 text, 3 wait, 4 crosshair, 5 progress, 6 to 9 resize
// (nw-se, ne-sw, horizontal, vertical), 10 move, 11 not allowed, 12 hand, 13 custom picture.
constexpr uint32_t kCursorCustom = 13;
// 10000 in a preferred or minimum dimension means not set.
constexpr float kUnsetSize = 10000.0f;

class Component : public EventHandler {
public:
    explicit Component(const std::string& name);
    // Tells the parent, which forgets this component.
    ~Component() override;

    bool HandleEvent(Event* event) override;
    virtual void Draw() {}
    virtual void SetSize(int32_t, int32_t) {}
    virtual void Layout();
    virtual void ReloadSkin();
    virtual void LocalToGlobal(int32_t& x, int32_t& y);
    virtual void SetFocus();
    virtual bool DispatchEvent(Event* event);
    virtual void Fit() {}
    virtual void OnChildRemoved(Component*) {}
    // Appends the names from the root down to this component.
    virtual void GetPath(std::vector<std::string>& path);
    virtual uint32_t GetCursor(CustomCursor** custom);
    // A rectangle in this component's frame, passed up to the root's clip stack.
    virtual void PushClipRect(TRectF rect);
    virtual void SetEnabled(bool on) { enabled = on; }
    virtual Component* GetComponentAt(float, float) { return this; }
    virtual Component* GetFocusedComponent() { return this; }
    virtual BaseContainer* GetRoot();
    virtual void Refresh();
    virtual void DrawDebug();

    void Bind(int32_t type, EventCallback&& callback);
    void Bind(int32_t type, const EventCallback& callback);

    void AddReference() { ++referenceCount; }
    // Drops one reference and deletes the component at 0.
    void ReleaseReference();
    int32_t GetReferenceCount() const { return referenceCount; }

    const TRectF& GetRect() const { return rect; }
    void SetRect(const TRectF& r) { rect = r; }
    void SetPosition(int32_t x, int32_t y);
    std::pair<int32_t, int32_t> GetSize() const { return {int32_t(rect.width), int32_t(rect.height)}; }
    std::pair<float, float> GetPreferredSize() const { return preferredSize; }
    // Logical sizes, multiplied by the UI scale (10000 stays unscaled).
    void SetPreferredSize(float width, float height);
    std::pair<float, float> GetMinSize() const { return minSize; }
    void SetMinSize(float width, float height);
    bool HasExplicitPreferredSize() const { return explicitPreferredSize; }

    Container* GetParent() const { return parent; }
    // The parent's children list is not touched.
    void SetParent(Container* container) { parent = container; }
    ScrollPane* GetScrollPane() const { return scrollPane; }
    // Set by the scroll pane that scrolls this container.
    void SetScrollPane(ScrollPane* pane) { scrollPane = pane; }
    std::pair<int32_t, int32_t> GetScrollOffset() const { return {scrollOffsetX, scrollOffsetY}; }
    void SetScrollOffset(int32_t x, int32_t y) { scrollOffsetX = x, scrollOffsetY = y; }

    void Show(bool show = true) { visible = show; }
    void Hide() { visible = false; }
    bool IsVisible() const { return visible; }
    void Disable() { enabled = false; }
    // The own flag and that of every ancestor.
    bool IsEnabled() const;
    bool HasFocus() const;
    bool IsHovered() const;
    bool HasMouseCapture() const;
    void PushClip();
    void CaptureMouse();
    bool ReleaseMouse();
    void SetCursor(uint32_t id) { cursorId = id; }
    void SetCustomCursor(CustomCursor* cursor);
    void EnableDoubleClick() { acceptsDoubleClick = true; }
    bool AcceptsDoubleClick() const { return acceptsDoubleClick; }
    void SetName(const std::string& text) { name = text; }
    const std::string& GetName() const { return name; }
    void SetStyleClass(const std::string& text) { styleClass = text; }
    const std::string& GetStyleClass() const { return styleClass; }
    bool NeedsRedraw() const { return redrawRequested; }

protected:
    int32_t referenceCount = 1;
    TRectF rect;
    std::pair<float, float> minSize{0, 0};
    std::pair<float, float> preferredSize{kUnsetSize, kUnsetSize};
    std::vector<std::pair<int32_t, EventCallback>> callbacks;
    Container* parent = nullptr;
    // Only on a container that a scroll pane scrolls.
    int32_t scrollOffsetX = 0;
    int32_t scrollOffsetY = 0;
    ScrollPane* scrollPane = nullptr;
    uint32_t cursorId = 0;
    CustomCursor* customCursor = nullptr;
    bool visible = true;
    bool enabled = true;
    bool redrawRequested = false;
    bool explicitPreferredSize = false;
    bool acceptsDoubleClick = false;
    std::string name;
    std::string styleClass;
};

// Makes the system cursor of an id current (ids 0 to 12); other ids leave the cursor.
void SetSystemCursor(uint32_t id);
// Hides the window system's cursor while a picture cursor is drawn.
void SetSystemCursorShown(bool shown);
