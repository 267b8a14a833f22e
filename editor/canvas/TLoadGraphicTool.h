// TLoadGraphicTool: the canvas tool of the graphic loading dialog. It shades everything outside
// a selection rectangle and outlines the rectangle, and offers a pipette mode with its own
// cursor whose first left press takes a point. The dialog sets "Mode" and sets and reads the
// rectangle through "x", "y", "width" and "height".
#pragma once

#include <cstdint>
#include <vector>

#include "editor/canvas/TTool.h"

class TLoadGraphicTool : public TTool {
public:
    explicit TLoadGraphicTool(IPaintBox* box) : TTool(box) {}

    void Draw(IPaintBox* box) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    bool GetParameter(const wxString& key, wxString& value) override;
    bool MouseHit(const FloatPoint& p, Component* owner) override;

    // Remembers the position; in pipette mode a left press takes the point and ends the mode.
    void TrackMouse(Event* event);
    void AddListener(Component* component) { listeners.push_back(component); }
    void RemoveListener(Component* component);

    // -1 no mode, 0 "None", 1 "Pipette".
    int32_t GetMode() const { return mode; }
    const TRect& GetSelection() const { return selection; }
    const FloatPoint& GetPickedPoint() const { return pickedPoint; }
    const FloatPoint& GetLastMousePosition() const { return lastMouse; }
    const std::vector<Component*>& GetListeners() const { return listeners; }

private:
    int32_t mode = -1;
    TRect selection;
    FloatPoint pickedPoint{0, 0};
    FloatPoint lastMouse{0, 0};
    std::vector<Component*> listeners;
};
