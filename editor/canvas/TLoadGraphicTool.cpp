/*
 * Turns text parameters into a mode and a rectangle, then paints and tracks the mouse according to
 * them. SetParameter and GetParameter find the rectangle's fields through one shared name lookup.
 * The mode links the mouse methods: while it is 1, MouseHit sets the pipette cursor, and the first
 * left press in TrackMouse stores the point and returns the mode to 0.
 */
#include "editor/canvas/TLoadGraphicTool.h"

#include <algorithm>

#include "editor/objects/EditorCursors.h"
#include "gui/core/Component.h"
#include "platform/MessageLog.h"

namespace {

// The key is taken by value because MakeLower changes the string it is called on.
bool IsKey(wxString key, const char16_t* name) {
    return key.MakeLower() == wxString(name).MakeLower();
}

// Returns a pointer into the given rectangle, so the caller decides whether the real selection or
// a copy is reached.
int32_t* SelectionField(TRect& selection, const wxString& key) {
    if (IsKey(key, u"x")) return &selection.x;
    if (IsKey(key, u"y")) return &selection.y;
    if (IsKey(key, u"width")) return &selection.width;
    if (IsKey(key, u"height")) return &selection.height;
    return nullptr;
}

} // namespace

void TLoadGraphicTool::SetParameter(const wxString& key, const wxString& value) {
    if (int32_t* field = SelectionField(selection, key)) {
        // Text that isn't a decimal number sets the field to 0 instead of keeping the old value.
        int number = 0;
        *field = value.ToInt(number, 10) ? number : 0;
    } else if (IsKey(key, u"Mode")) {
        // Unlike the key, the value is compared with case: "pipette" gives -1.
        mode = value == u"Pipette" ? 1 : value == u"None" ? 0 : -1;
    } else if (LogLevelEnabled(1)) {
        LogPrintf(1, u"Unknown parameter '%s' for SelectRectTool", key);
    }
}

bool TLoadGraphicTool::GetParameter(const wxString& key, wxString& value) {
    TRect copy = selection;
    const int32_t* field = SelectionField(copy, key);
    if (!field) return false;
    value = wxString::Format(u"%d", *field);
    return true;
}

bool TLoadGraphicTool::MouseHit(const FloatPoint&, Component* owner) {
    if (mode == 1 && owner)
        if (CustomCursor* cursor = GetEditorCursor("pipette")) owner->SetCustomCursor(cursor);
    return true;
}

void TLoadGraphicTool::TrackMouse(Event* event) {
    lastMouse = FloatPoint{float(event->x), float(event->y)};
    if (mode == 1 && event->type == kEventLeftDown) {
        pickedPoint = lastMouse;
        mode = 0;
    }
}

void TLoadGraphicTool::RemoveListener(Component* component) {
    const auto at = std::find(listeners.begin(), listeners.end(), component);
    if (at != listeners.end()) listeners.erase(at);
}

void TLoadGraphicTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    if (!active || !box) return;
    const int32_t w = box->GetCanvasWidth();
    const int32_t h = box->GetCanvasHeight();
    const TRect& s = selection;
    // A rectangle of four zeros counts as no selection, so nothing is darkened.
    if (s.x != 0 || s.y != 0 || s.width != 0 || s.height != 0) {
        // The side bands take the full height and the other two only the selection's width, so no
        // area is darkened twice. On a 100 by 80 canvas, selection (20, 10, 30, 40) leaves 20
        // columns left, 50 right, 10 rows above and 30 below.
        if (s.x > 0) box->FillRect(TRect(0, 0, s.x, h), 0x000000, 0.5f);
        if (s.x + s.width < w) box->FillRect(TRect(s.x + s.width, 0, w - s.x - s.width, h), 0x000000, 0.5f);
        if (s.y > 0) box->FillRect(TRect(s.x, 0, s.width, s.y), 0x000000, 0.5f);
        if (s.y + s.height < h) box->FillRect(TRect(s.x, s.y + s.height, s.width, h - s.y - s.height), 0x000000, 0.5f);
    }
    box->DrawRect(s, 0xFFFFFF, 0x000000, 0.5f);
}
