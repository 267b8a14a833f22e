// TGInterface: one interface of the game at run time: an entity owning its buttons, the views
// of the items shown in its placeholders, its behaviours, its border and its visibility fade.
// THInterface also follows the changes of its data object.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/NumberConversion.h"
#include "platform/wxPoint.h"
#include "runtime/characters/TCharacterInterface.h"
#include "runtime/entities/EComponent.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/interfaces/TButton.h"

class TItem;

// What the interface asks of the game control.
class TInterfaceHost {
public:
    // The entity under the pointer is looked for again.
    virtual void RefreshHover() = 0;
    // A view of the item is deleted: the current and saved object are forgotten.
    virtual void ResetCurrentObject() = 0;
    // The interfaces are laid out again; null: all of them.
    virtual void RefreshCommandState(class TGInterface* changed) = 0;
    // The character whose active command follows the interface's.
    virtual TQelObjRef GetCurrentCharacter() = 0;
    // Draws the current action text in the interface's font and text rectangle.
    virtual void DrawActionText(const TGInterface& panel) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TInterfaceHost* host);
    static TInterfaceHost* Get();

protected:
    ~TInterfaceHost() = default;
};

class TGInterface : public EComponent, public TButtonOwner, public TCharacterInterface {
public:
    explicit TGInterface(const TQelObjRef& dataObject);
    ~TGInterface() override;

    void BuildBehaviours();
    // OnDestroy and the release of the interface's and its buttons' behaviours, while the
    // script side still runs.
    void ReleaseBehaviours();
    // Fades, draws the background, places the items and renders the buttons and items.
    void Paint();
    void UpdateVisibility();
    void Refresh(bool notifyGame) override;
    void Deactivate();
    void StartFade(int32_t percent, int32_t ms);
    void UpdateFade();
    int32_t GetDestVisibility() const { return ClampToInt32(fadeDest * 100.0f); }
    void SetActiveCommand(const TQelObjRef& command, bool store);
    TQelObjRef GetActiveCommand() const;
    void SetItems(const std::vector<TQelObjRef>& newItems) override;
    void UpdateItemsScroll();
    void DeleteItems();
    void SetPosition(const wxPoint& point) { position = point; }
    const wxPoint& GetPosition() const { return position; }
    int32_t GetWidth() const { return hitRect.width; }
    int32_t GetHeight() const { return hitRect.height; }
    bool IsShown() const { return shown; }
    bool Contains(const wxPoint& point) const;
    // The topmost active button under the point, or the item shown by a hit placeholder; -1.
    int32_t GetEntityAt(const wxPoint& point) const;
    int32_t GetEntityOf(const TQelObjRef& object) const;
    int32_t GetPlaceholderOfItem(int32_t itemEntity) const;
    void SetBorder(const TPointList& points);
    // After a savegame load: animations, fade and the selected command as the fields say.
    void Reset();
    // Active buttons and items without a running animation start theirs again.
    void RestartAnimations();
    void ShowActionAreaTexts();
    void AttachAnimations();
    // Each active placeholder takes the item at its place after the scroll position, centred
    // on its interaction area and just above it.
    void PlaceItems();
    // Follows InterfaceButtons: buttons whose object left go, new ones come as action areas.
    void SyncButtons();

    const TQelObjRef& GetDataObject() const override { return data; }
    const std::vector<void*>& GetBehaviours() const { return behaviours; }
    // A behaviour a script attaches (woken, its reference taken over) or removes (destroyed);
    // false when it is not attached.
    void AttachBehaviour(void* behaviour);
    bool RemoveBehaviour(void* behaviour);
    float GetVisibility() const { return visibility; }
    int32_t GetPlaceholderCount() const { return placeholderCount; }
    const std::vector<TButton*>& GetButtons() const { return buttons; }
    const std::vector<TItem*>& GetItems() const { return items; }
    void OnFixedUpdate();
    void OnUpdate(float seconds);

protected:
    TQelObjRef data;

private:
    void Init();
    void SetEntityAlphas();

    std::vector<void*> behaviours;
    bool shown = false;
    float visibility = 1.0f;
    float fadeStart = 1.0f;
    float fadeDest = 1.0f;
    int32_t fadeTime = 0;
    TRect hitRect;
    TPolygonSet border;
    TPictureIO background;
    std::vector<TButton*> actionAreas, commands, placeholders, buttons;
    TButton* scrollUp = nullptr;
    TButton* scrollDown = nullptr;
    TButton* activeCommand = nullptr;
    std::vector<TItem*> items;
    std::unordered_map<TQuelvarineObject*, size_t> buttonIndex, itemIndex;
    int32_t placeholderCount = 0;
    wxPoint position{0, 0};
    int64_t fadeStartMs = 0; // steady clock at the start of the fade
};

class THInterface final : public TGInterface, public TEventHandlerInterface {
public:
    explicit THInterface(const TQelObjRef& dataObject);
    ~THInterface() override;
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override;
};

// The scroll position kept when the item list changes: stepped back by the step size while
// past the last item, never negative; 0 without items.
int32_t ClampScrollForItems(int32_t position, int32_t itemCount, int32_t stepSize);
// A scroll position written by a script or a scroll button: within the items, 0 without any.
int32_t ClampScrollPosition(int32_t position, int32_t itemCount);
