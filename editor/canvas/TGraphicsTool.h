// TGraphicsTool: shows the graphics of project objects on the canvas as the game would
// (their sprites and animations), hides objects whose visibility conditions are false, lets
// the author pick one element of the edited object and move it, and writes each completed move
// back as one undoable command string. As the sub-tool of an objects tool it keeps one item
// per linked object; stand-alone it keeps one for its bound object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/canvas/CanvasAnimation.h"
#include "editor/canvas/ComponentPreviews.h"
#include "editor/canvas/TTool.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/Event.h"
#include "platform/wxPoint.h"

class GraphicsToolPanel;
class TQelLink;
class QelLinkEvent;
class Matrix3;

// One animation of a shown object, played by an editor animation over a state object of its
// own; started only while its element is shown.
struct TGraphicsAnimation {
    TQelObjRef animation;
    std::unique_ptr<CanvasAnimation> playing;

    const TQelObjRef& State() const { return playing->GetState(); }
    wxPoint CurrentPosition() const;
    void SetCurrentPosition(const wxPoint& p);
    bool IsStateActive() const;
};

struct TGraphicsItem {
    TQelObjRef object;
    bool visible = true;
    int32_t opacity = 100;
    // One per sprite field id that holds a sprite, in parameter order; null for an empty one.
    std::vector<std::unique_ptr<TPictureIO>> sprites;
    std::vector<bool> spriteFlags;
    std::vector<TGraphicsAnimation> animations;
    std::vector<bool> animationFlags;
    // Made at the first draw while a preview factory is installed.
    std::unique_ptr<ComponentPreviewSet> components;
};

class TGraphicsTool : public TTool {
public:
    explicit TGraphicsTool(IPaintBox* box);
    ~TGraphicsTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void Release() override;
    void DrawItem(IPaintBox* box, void* item) override;
    void Draw(IPaintBox* box) override;
    bool NeedsItemRefresh() override { return false; }
    void* CreateItemData(const TQelObjRef& object, int32_t fieldId) override;
    void OnItemsPrepared() override { Deactivate(); }
    void UpdateItemData(void* item, const TQelObjRef& object, int32_t fieldId, int32_t index,
                        int32_t kind) override;
    void FreeItemData(void* item) override;
    void DrawOverlay(IPaintBox* box) override;
    TRect GetBounds(const FloatPoint& p) override;
    TRect GetItemBounds(void* item, const FloatPoint& p) override;
    bool CanActivate(Event* event) override { return event->type == kEventLeftDown; }
    void Init(int32_t linksField, int32_t editField, const wxString& subTool,
              const std::vector<std::string>& params) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    void Deactivate() override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;
    void OnFieldChanged(const TQelObjRef& object, int32_t fieldId) override;
    void OnObjectRenamed(const TQelObjRef& object) override;
    // The panel is bound as the tool's own; its owner (an objects tool) keeps the window.
    void SetToolWindow(GraphicsToolPanel* window) override { AttachPanel(window); }

    // Visibility conditions.
    bool EvaluateCondition(const TQelObjRef& condition, std::vector<TQelObjRef>& stack,
                           const TQelObjRef& excluded);
    bool EvaluateValueCondition(const TQelObjRef& value, int32_t op, int32_t constant);
    void CollectConditions(const TQelObjRef& object, const TQelObjRef& condition,
                           std::vector<TQelObjRef>& stack, const TQelObjRef& excluded);
    void RegisterVariableCondition(const TQelObjRef& object, const TQelObjRef& condition);
    void RegisterValue(const TQelObjRef& object, const TQelObjRef& value);
    void ForgetObject(const TQelObjRef& object);
    void ReevaluateObject(const TQelObjRef& object, const TQelObjRef& excluded);
    void SetConditionOverride(int32_t row, bool truth);
    void SetAllConditions(int32_t mode);
    void SetValueOverride(int32_t row, int32_t integer);

    // Selection and editing.
    void ResetSelection();
    void ValidateSelection();
    void MoveSelectionBy(int32_t dx, int32_t dy);
    void SetSelectedPosition(const wxPoint& p);
    void WriteBackPosition(const wxPoint& p);

    // The side panel: bound and refreshed; null unbinds it.
    void AttachPanel(GraphicsToolPanel* newPanel);
    GraphicsToolPanel* GetPanel() const { return panel; }
    void UpdateListCaption();
    void FillElementList();
    void UpdatePositionFields();
    void FillConditionList();
    void OnConditionRowSelected();

    // Element rows: the selected item's, or every item's when none is selected.
    void SetElementsVisibility(int32_t mode);
    void SetListRowChecked(int32_t row, bool ticked);
    void SelectListRow(int32_t row);
    void SetItemOpacity(int32_t percent);
    // The opacity in percent every graphics tool draws its items with; 100 at start.
    static void SetGlobalOpacity(int32_t percent);
    static int32_t GetGlobalOpacity();

    const std::vector<TGraphicsItem*>& GetItems() const { return items; }
    // Where the object's transform puts its pictures on the canvas; false when the tool shows
    // no item of that object.
    bool FindItemPlacement(const TQelObjRef& object, Matrix3& placement);
    const std::vector<TQelObjRef>& GetConditionList() const { return conditionList; }
    int32_t GetSelectedItem() const { return selectedItem; }
    int32_t GetSelectedSprite() const { return selectedSprite; }
    int32_t GetSelectedAnimation() const { return selectedAnimation; }
    int32_t GetHoverItem() const { return hoverItem; }
    int32_t GetHoverSprite() const { return hoverSprite; }
    int32_t GetHoverAnimation() const { return hoverAnimation; }

    // Display settings shared by every graphics tool.
    static bool ShowMarquees();
    static void SetShowMarquees(bool on);
    static bool PlaysAnimations();
    // The "Mute" parameter: the component previews' movies play without sound.
    static bool MutesMovies();

private:
    struct HitResult {
        int32_t item = -1;
        int32_t element = -1;
    };

    void OnLinkEvent(QelLinkEvent* event);
    void OnConditionLinkEvent(QelLinkEvent* event);
    void UpdateSprite(TGraphicsItem& item, const TSprite& value, int32_t fieldId);
    void UpdateAnimation(TGraphicsItem& item, const TQelObjRef& animation, int32_t fieldId, int32_t index,
                         int32_t kind);
    TGraphicsAnimation MakeAnimation(const TQelObjRef& animation);
    void ResetAnimation(TGraphicsAnimation& animation);
    // Started forwards at full size from its first frame.
    void StartAnimation(TGraphicsAnimation& animation);
    // The current frame's picture, else an active animation's first frame (first tells).
    TPictureIO* AnimationPicture(TGraphicsAnimation& animation, bool* first);
    void DrawAnimation(IPaintBox* box, const Matrix3& m, TGraphicsAnimation& animation, float alpha,
                       float firstFrameAlpha);
    bool ComputeVisibility(const TQelObjRef& object, const TQelObjRef& excluded, bool collect);
    void ListCondition(const TQelObjRef& entry);
    void PruneConditionList();
    void StoreSelection(TGraphicsItem& item);
    void LogCycle(const std::vector<TQelObjRef>& stack, const TQelObjRef& repeated);
    int32_t FindItem(const TQelObjRef& object) const;
    bool IsSpriteShown(const TGraphicsItem& item, int32_t sprite) const;
    // The shown sprites of the item that lie where sprite s lies, s first: a button's active and
    // inactive sprite sit on one another, and moving only the top one left the other behind
    // where the game still draws it.
    std::vector<int32_t> StackedSprites(const TGraphicsItem& item, int32_t s) const;
    wxString SpriteCommand(const TQelObjRef& object, int32_t sprite, const wxPoint& p) const;
    // Canvas point p in the item's transform within r (edges included).
    bool HitsTransformedRect(const TGraphicsItem& item, const TRect& r, const FloatPoint& p) const;
    bool AnimationRect(TGraphicsAnimation& animation, TRect& r);
    TRect SpriteRect(TPictureIO& sprite);
    int32_t HitTestSelectedAnimations(const FloatPoint& p);
    int32_t HitTestSelectedSprites(const FloatPoint& p);
    HitResult HitTestAnimations(const FloatPoint& p);
    HitResult HitTestSprites(const FloatPoint& p);
    void HandleActiveMouse(Event* event, const wxPoint& p);
    void UpdateHover(const wxPoint& p);
    // The item's placement by its transform component, made at the first use.
    static Matrix3 ItemPlacement(TGraphicsItem& item, IPaintBox* box);
    // Canvas to window pixels for the item's pictures: its placement, then the canvas's own.
    static Matrix3 ItemTransform(TGraphicsItem& item, IPaintBox* box);
    void DrawElements(IPaintBox* box, TGraphicsItem& item, float alpha, bool selected);
    float HoverAlpha() const;
    bool RunCommand(const wxString& text, int32_t groupMark, const wxString& description);
    void RunWorkspaceFunction(const wxString& functionName);
    // The item-opacity spinner: enabled with the selected item's opacity, disabled without.
    void ShowItemOpacity();
    void OnValueSpinnerChanged(int32_t row, int32_t integer);
    // The "#Affects" text of one condition row.
    void UpdateAffectsText(size_t row);
    // The rows of the element list, for the selected item or every item.
    struct ElementRow {
        TGraphicsItem* item;
        int32_t kind; // 0 sprite, 1 animation
        int32_t index;
    };
    std::vector<ElementRow> ElementRows();

    std::vector<TGraphicsItem*> items;
    std::vector<TQelObjRef> conditionList;
    int32_t conditionFieldId = -1;
    int32_t negateFieldId = -1;
    int32_t defaultAnimationFieldId = -1;
    std::vector<int32_t> spriteFieldIds;
    std::vector<std::string> spriteLabelKeys;
    int32_t animationsFieldId = -1;
    int32_t objectCenterFieldId = -1;
    int32_t selectedItem = -1;
    int32_t selectedSprite = -1, selectedAnimation = -1;
    bool dragging = false, moved = false;
    wxPoint lastMousePoint;
    wxPoint dragStartPosition;
    int32_t hoverItem = -1, hoverSprite = -1, hoverAnimation = -1;
    uint64_t hoverTime = 0;
    bool hideGeneralSettings = false;
    std::vector<wxString> labelKeys = std::vector<wxString>(12);
    wxString hideWorkspaceFunction;
    TQelLink* objectLink = nullptr;
    TQelLink* animationsLink = nullptr;
    TQelLink* spritesLink = nullptr;
    TQelLink* conditionsLink = nullptr;
    TQelLink* valuesLink = nullptr;
    GraphicsToolPanel* panel = nullptr; // not owned
    int32_t valueSpinnerRow = -1;        // the condition row the value spinner edits
};
