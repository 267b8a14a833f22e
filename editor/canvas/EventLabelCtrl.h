// EventLabelCtrl: a status label beside a canvas that shows one kind of the paint box's view
// notifications: the zoom, the canvas position under the cursor or a dragged position.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/Label.h"
#include "platform/wxString.h"

class TPaintBox;

class EventLabelCtrl : public Label {
public:
    // eventName: "ZoomChanged", "CursorPositionChanged", "PositionChanged" or "None".
    EventLabelCtrl(TPaintBox* paintBox, const wxString& eventName);
    // Leaves the paint box's listeners when the paint box is still there.
    ~EventLabelCtrl() override;

    bool HandleEvent(Event* event) override;
    void SetLabelText(const wxString& text);
    int32_t GetMode() const { return mode; }

private:
    std::weak_ptr<TPaintBox*> paintBox;
    // 0 none, 1 zoom, 2 cursor position, 3 position.
    int32_t mode = 0;
};
