// TPositionsTool: the sub-tool of an objects tool that shows each object's position as an
// arrow turned to the object's direction, and lets the author drag the selected object's
// arrow (previewed in the object, written as one command on release) or nudge it with keys.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/canvas/TTool.h"

class TPictureIO;
class TQelLink;

struct PositionItem {
    TQelObjRef object;
    wxPoint position;
    int32_t direction = 0;
};

// The arrow picture's turn for a direction in degrees (the picture points at 45 degrees).
float PositionArrowAngle(int32_t direction);

class TPositionsTool : public TTool {
public:
    explicit TPositionsTool(IPaintBox* box);
    ~TPositionsTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void DrawItem(IPaintBox* box, void* item) override;
    void Draw(IPaintBox* box) override;
    void* CreateItemData(const TQelObjRef& object, int32_t fieldId) override;
    void FreeItemData(void* item) override;
    TRect GetItemBounds(void* item, const FloatPoint& p) override;
    bool CanActivate(Event* event) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    void Deactivate() override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;

    const std::vector<PositionItem*>& GetItems() const { return items; }
    int32_t GetSelectedItem() const { return selectedItem; }

private:
    bool HandleMouse(Event* event);
    void OnLinkEvent(Event* event);
    PositionItem* Selected() const;
    wxPoint CurrentPosition() const;
    void MoveSelectedBy(int32_t dx, int32_t dy);
    void WritePosition(const wxPoint& p);

    std::vector<PositionItem*> items;
    int32_t positionFieldId = -1;
    int32_t directionFieldId = -1;
    int32_t selectedItem = -1;
    bool dragging = false;
    bool moved = false;
    wxPoint dragOrigin;
    wxPoint startPosition;
    TQelLink* changeLink = nullptr;
    std::unique_ptr<TPictureIO> arrow;
};
