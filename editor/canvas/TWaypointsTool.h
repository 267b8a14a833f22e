// TWaypointsTool: edits one way system of a scene on the canvas. Points are squares joined by
// their relations; a click on empty canvas adds a point (chained to the selected one), a drag
// moves a point or the rubber-band selection, the right button links and unlinks, Delete
// removes a point with its relations, Ctrl+C / Ctrl+V copy and paste. Every edit is one undo
// step of command strings. While the mouse is over the canvas a character's walk animation
// is previewed at the pointer, scaled as the way system scales a character there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/game/TWayScaling.h"
#include "editor/canvas/TTool.h"

class CanvasAnimation;
class IWaypointsPanel;
class TQelLink;

class TWaypointsTool : public TTool {
public:
    explicit TWaypointsTool(IPaintBox* box);
    ~TWaypointsTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void Release() override;
    void Draw(IPaintBox* box) override;
    TRect GetBounds(const FloatPoint& p) override;
    bool CanActivate(Event* event) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    bool IsToolFor(const TQelObjRef& object) override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;

    // Connects the panel (or none): it gets this tool and the way system.
    void AttachPanel(IWaypointsPanel* panel);
    // Takes the scaling mode from the way system and rebuilds the scaling.
    void UpdateScaling();
    // The animation (or its mirror) previewed at the pointer; an empty handle shows none.
    void SetPreviewAnimation(const TQelObjRef& animation);
    void DeleteSelectedPoint();
    // Links a and b, or unlinks them when linked; continuing ends a group begun by the caller.
    void ToggleRelation(const TQelObjRef& a, const TQelObjRef& b, bool continuing);
    void WritePositions();

    // The index of the first point whose square holds p, or -1.
    int32_t FindPointAt(const wxPoint& p) const;
    // A point's square at the current zoom: 5 view pixels wide at any zoom below 1.
    TRect PointSquare(const wxPoint& position) const;

    const std::vector<TQelObjRef>& GetPoints() const { return points; }
    const std::vector<wxPoint>& GetPositions() const { return positions; }
    const std::vector<int32_t>& GetSizes() const { return sizes; }
    const std::vector<TQelObjRef>& GetMultiSelection() const { return multiSelection; }
    const TRect& GetSelectionRect() const { return selectionRect; }
    int32_t GetSelectedIndex() const { return subItemIndex; }
    const TWayScaling& GetScaling() const { return scaling; }
    CanvasAnimation* GetPreview() const { return preview.get(); }

private:
    // TWaypointsTool.cpp: the lists and their notifications, drawing, the cursor.
    void OnLinkEvent(Event* event);
    void InsertPoint(const TQelObjRef& point);
    void RemovePointAt(size_t index);
    void ShowPoint(size_t index, const wxPoint& position);
    void DrawPreview(IPaintBox* box);
    // TWaypointsToolEditing.cpp: the gestures and their commands.
    void HandleMouse(Event* event);
    void HandleKey(Event* event);
    void OnLeftPress(const wxPoint& p);
    void OnLeftRelease(const wxPoint& p);
    void OnRightPress(const wxPoint& p);
    void OnDrag(Event* event, const wxPoint& p);
    void SelectByRubberBand();
    // Whether the canvas point lies on the scene's picture: a click beside it adds no point.
    bool IsOnScene(const wxPoint& p) const;
    void AddPoint(const wxPoint& p, bool chained);
    void CopySelection();
    void Paste();
    wxString Description(const char* key) const;

    std::vector<TQelObjRef> points;
    std::vector<wxPoint> positions;
    wxPoint dragStartMouse;
    wxPoint dragStartPosition;
    bool draggingPoint = false;
    bool positionsDirty = false;
    wxPoint mousePosition;
    // Kept by object: points removed or reordered elsewhere cannot shift it onto others.
    std::vector<TQelObjRef> multiSelection;
    std::vector<int32_t> sizes;
    TRect selectionRect{-1, -1, -1, -1};
    bool rubberBand = false;
    bool draggingSelection = false;
    TQelLink* pointsLink = nullptr;
    // Points added to the way system's list, and its scaling mode, arrive through the way
    // system itself.
    TQelLink* waySystemLink = nullptr;
    IWaypointsPanel* panel = nullptr;
    std::unique_ptr<CanvasAnimation> preview;
    TWayScaling scaling;
};
