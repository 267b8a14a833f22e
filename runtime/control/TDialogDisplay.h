// TDialogDisplay: the on-screen list of the current dialog's choices, which the player
// installs; the game control builds it when a dialog starts, clears it when the dialog ends,
// updates and draws it each frame and forwards pointer input to it while a dialog runs.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

class TDialogDisplay {
public:
    virtual ~TDialogDisplay() = default;

    virtual void Build(const TQelObjRef& dialog) = 0;
    virtual void Clear() = 0;
    virtual void Draw() = 0;
    virtual void Update(int32_t milliseconds) = 0;
    virtual void UpdateHover(const wxPoint& point) = 0;
    // Confirms the selected choice, or scrolls when the pointer is on an arrow.
    virtual void Select() = 0;
    // 12 up, 13 down.
    virtual void WheelScroll(int32_t kind) = 0;
    virtual void SetSelectedPart(int32_t index) = 0;
    virtual int32_t GetSelectedPart() const = 0;
    // The first visible line; a position outside the lines is ignored.
    virtual void SetScrollPosition(int32_t line) = 0;
    virtual int32_t GetScrollPosition() const = 0;
    // The choices shown.
    virtual int32_t GetOptionCount() const = 0;
};
