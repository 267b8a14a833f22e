// TRectangleTool: edits a rectangle field or a rectangle-list field of the bound object:
// draws new rectangles, moves them, resizes them by their corner and edge handles, nudges and
// resizes them with the arrow keys and deletes them. Each gesture is one command string.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/canvas/TTool.h"

class TQelLink;

// The handle size of a rectangle of width w.
int32_t RectangleHandleSize(int32_t width);
// The zones of p against r: horizontal 0 middle, 1 left, 2 right; vertical 0 middle, 1 top,
// 2 bottom.
void ClassifyRectangleHit(const wxPoint& p, const TRect& r, int32_t& horizontal, int32_t& vertical);

class TRectangleTool : public TTool {
public:
    explicit TRectangleTool(IPaintBox* box);
    ~TRectangleTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void DrawItem(IPaintBox* box, void* item) override;
    void Draw(IPaintBox* box) override;
    void* CreateItemData(const TQelObjRef& object, int32_t fieldId) override;
    void FreeItemData(void* item) override;
    TRect GetBounds(const FloatPoint& p) override;
    TRect GetItemBounds(void* item, const FloatPoint& p) override;
    bool CanActivate(Event* event) override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;

    const std::vector<TRect>& GetRectangles() const { return rectangles; }

private:
    void HandleMouse(Event* event, const wxPoint& p);
    void HandleKey(Event* event);
    bool IsRectangleField() const;
    void WriteSelected();
    void WriteRectangles();
    void Run(const wxString& text);

    std::vector<TRect> rectangles;
    wxPoint dragOrigin;
    TRect savedRectangle;
    int32_t horizontalZone = 0;
    int32_t verticalZone = 0;
    bool dragging = false;
    bool moved = false;
    bool creating = false;
    TQelLink* changeLink = nullptr;
};
