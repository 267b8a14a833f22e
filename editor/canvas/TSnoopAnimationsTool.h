// TSnoopAnimationsTool: the sub-tool of an objects tool that plays every object's snoop
// animation at the object's snoop position and lets the author drag the selected object's
// one (previewed in the project, written as one command on release) or nudge it with keys.
// Objects naming the same animation share one playing copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/canvas/TTool.h"

class CanvasAnimation;
class TPictureIO;
class TQelLink;

struct SnoopItem {
    TQelObjRef object;
    // Into the tool's animations; -1 without a snoop animation.
    int32_t index = -1;
};

class TSnoopAnimationsTool : public TTool {
public:
    explicit TSnoopAnimationsTool(IPaintBox* box);
    ~TSnoopAnimationsTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void DrawItem(IPaintBox* box, void* item) override;
    void Draw(IPaintBox* box) override;
    void* CreateItemData(const TQelObjRef& object, int32_t fieldId) override;
    void FreeItemData(void* item) override;
    void DrawOverlay(IPaintBox* box) override;
    TRect GetBounds(const FloatPoint& p) override;
    TRect GetItemBounds(void* item, const FloatPoint& p) override;
    bool CanActivate(Event* event) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    void Deactivate() override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;

    const std::vector<SnoopItem*>& GetItems() const { return items; }
    size_t GetAnimationCount() const { return animations.size(); }
    CanvasAnimation* GetAnimation(const SnoopItem& item) const;
    int32_t GetSelectedItem() const { return selectedItem; }
    // The item's picture at its snoop position; all zero without a picture.
    TRect ItemRect(const SnoopItem& item);

private:
    void AcquireAnimation(const TQelObjRef& animation, SnoopItem& item);
    void ReleaseAnimation(SnoopItem& item);
    int32_t HitTestItems(const wxPoint& p);
    SnoopItem* Selected() const;
    wxPoint SnoopPosition(const SnoopItem& item) const;
    void OnLinkEvent(Event* event);
    void HandleMouse(Event* event);
    void TrackHover(const wxPoint& p);
    void SetPreviewPosition(SnoopItem& item, const wxPoint& p);
    void MoveSelectedBy(int32_t dx, int32_t dy);
    void WritePosition(const wxPoint& p);
    void DrawAnimation(IPaintBox* box, const SnoopItem& item, bool atOwnPosition);
    void OutlineItem(IPaintBox* box, SnoopItem& item, bool activeColors, float alpha);

    std::vector<std::unique_ptr<CanvasAnimation>> animations;
    std::vector<SnoopItem*> items;
    int32_t positionFieldId = -1;
    int32_t selectedItem = -1;
    bool dragging = false;
    bool moved = false;
    wxPoint dragOrigin;
    wxPoint startPosition;
    int32_t hoveredItem = -1;
    uint64_t hoverStart = 0;
    TQelLink* changeLink = nullptr;
    TQelLink* animationsLink = nullptr;
};
