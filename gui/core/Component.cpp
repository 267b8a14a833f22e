/*
 * Supplies the behaviour widgets share: callbacks, focus, capture, clipping, cursor, scaled sizes
 * and reference counting. A component holds little interaction state itself; focus, hover and
 * capture are read from its parent, and changes to focus and capture are sent to the parent as
 * events. Coordinates, clips and redraw requests travel upwards until the root's overrides end the
 * chain.
 */
#include "gui/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "gui/core/BaseContainer.h"
#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/UiScale.h"

Component::Component(const std::string& name) : name(name) {}

// The parent is told first, then each live root drops the pointer from its lists.
Component::~Component() {
    if (parent) parent->OnChildRemoved(this);
    ForgetDestroyedComponent(this);
}

// Callbacks run in the order they were bound, and the first to return true ends the search. Type
// -1 matches every event.
bool Component::HandleEvent(Event* event) {
    for (auto& [type, callback] : callbacks)
        if ((type == -1 || uint32_t(type) == event->type) && callback(event)) return true;
    return false;
}

void Component::Layout() {
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(this)) skinned->ApplySkin();
}

void Component::ReloadSkin() {
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(this)) skinned->ReloadSkin();
}

// Each level adds its own offset: x 5 in a button at 20 inside a panel at 100 gives 125.
void Component::LocalToGlobal(int32_t& x, int32_t& y) {
    x = int32_t(float(x) + rect.x);
    y = int32_t(float(y) + rect.y);
    if (parent) parent->LocalToGlobal(x, y);
}

void Component::SetFocus() {
    // The parent is told only if its focused child changes; the component gets its own focus event
    // regardless.
    if (parent && parent->GetFocusedChild() != this) {
        Event focus(kEventFocus, this);
        parent->DispatchEvent(&focus);
    }
    Event focus(kEventFocus, this);
    DispatchEvent(&focus);
}

bool Component::DispatchEvent(Event* event) {
    return HandleEvent(event);
}

void Component::GetPath(std::vector<std::string>& path) {
    if (parent) parent->GetPath(path);
    path.push_back(name);
}

uint32_t Component::GetCursor(CustomCursor** custom) {
    if (custom) *custom = customCursor;
    return cursorId;
}

void Component::PushClipRect(TRectF clip) {
    if (!parent) return;
    clip.x += rect.x;
    clip.y += rect.y;
    parent->PushClipRect(clip);
}

// A detached component falls back to the current root, which may be null.
BaseContainer* Component::GetRoot() {
    return parent ? parent->GetRoot() : GetCurrentRoot();
}

void Component::Refresh() {
    redrawRequested = true;
    // Parents in between are not flagged, only this component and the root.
    if (BaseContainer* root = GetRoot(); root && root != this) root->Refresh();
}

void Component::DrawDebug() {
    const GuiDrawOrigin& origin = DrawOrigin();
    if (GuiGraphics* graphics = GetGuiGraphics()) {
        const TRect outline(int32_t(origin.x), int32_t(origin.y), int32_t(rect.width - 2),
                            int32_t(rect.height - 2));
        graphics->DrawRect(outline, 0x00FFFF, 0.7f);
    }
    if (GuiFont* font = GetDefaultFont()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
        const std::string className = status == 0 && demangled ? demangled : typeid(*this).name();
        // The demangler allocates with malloc, hence free, after the name has been copied.
        std::free(demangled);
        font->DrawText(origin.x + 5, origin.y + 5, className, 1.0f, nullptr);
    }
}

void Component::Bind(int32_t type, EventCallback&& callback) {
    callbacks.emplace_back(type, std::move(callback));
}

void Component::Bind(int32_t type, const EventCallback& callback) {
    callbacks.emplace_back(type, callback);
}

// May destroy the component, so the caller must not use it afterwards without another reference.
void Component::ReleaseReference() {
    if (--referenceCount == 0) delete this;
}

void Component::SetPosition(int32_t x, int32_t y) {
    rect.x = float(x);
    rect.y = float(y);
}

namespace {

// The unset marker passes through unscaled, or it would no longer compare equal.
float Scaled(float size) {
    return size == kUnsetSize ? size : size * GetUiScale();
}

} // namespace

// Takes unscaled units: 100 at scale 1.5 is stored as 150. SetPosition does not scale.
void Component::SetPreferredSize(float width, float height) {
    preferredSize = {Scaled(width), Scaled(height)};
    explicitPreferredSize = true;
}

void Component::SetMinSize(float width, float height) {
    minSize = {Scaled(width), Scaled(height)};
}

bool Component::IsEnabled() const {
    for (const Component* c = this; c; c = c->parent)
        if (!c->enabled) return false;
    return true;
}

// Looks one level up only; the parent itself may be without focus.
bool Component::HasFocus() const {
    return parent && parent->GetFocusedChild() == this;
}

bool Component::IsHovered() const {
    return parent && parent->GetHoveredChild() == this;
}

bool Component::HasMouseCapture() const {
    return parent && parent->GetCaptureChild() == this;
}

// The rectangle is already in the parent's coordinates, so it goes there directly, not through
// this component's PushClipRect, which would add the offset twice.
void Component::PushClip() {
    if (parent) parent->PushClipRect(rect);
}

void Component::CaptureMouse() {
    if (!parent) return;
    Event capture(kEventCapture, this);
    parent->DispatchEvent(&capture);
}

bool Component::ReleaseMouse() {
    if (!parent) return false;
    Event release(kEventRelease, this);
    return parent->DispatchEvent(&release);
}

// Only the pointer is kept, so the cursor must outlive its use here.
void Component::SetCustomCursor(CustomCursor* cursor) {
    customCursor = cursor;
    cursorId = kCursorCustom;
}
