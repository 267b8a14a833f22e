// TCursorControl: the cursor the game asked for (mode and the object that names it), the one
// shown, and the item dragged. Drawing it belongs to the renderer.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class TCursorControl {
public:
    void SetCursor(int32_t mode, const TQelObjRef& object) {
        cursorMode = mode;
        cursorObject = object;
    }
    int32_t GetCursorMode() const { return cursorMode; }
    const TQelObjRef& GetCursorObject() const { return cursorObject; }
    void SetShownCursor(const TQelObjRef& cursor) { shown = cursor; }
    const TQelObjRef& GetShownCursor() const { return shown; }
    void StartDragging(const TQelObjRef& item) { dragged = item; }
    void StopDragging() { dragged = TQelObjRef(); }
    const TQelObjRef& GetDraggedItem() const { return dragged; }

private:
    int32_t cursorMode = 0;
    TQelObjRef cursorObject;
    TQelObjRef shown;
    TQelObjRef dragged;
};
