// TGameInteractionWorld: the interaction handler's world in a running game: the game control,
// the entity registry, the runtime characters, the interfaces and the Lua hook.
#pragma once

#include <vector>

#include "runtime/interaction/TInteractionWorld.h"

class TGameControl;
class TGInterface;

class TGameInteractionWorld final : public TInteractionWorld {
public:
    explicit TGameInteractionWorld(TGameControl& control) : control(control) {}

    // The interfaces searched for an item's placeholder, in the game control's order.
    void SetInterfaces(const std::vector<TGInterface*>& list) { interfaces = list; }

    TQelObjRef GetGameObject() override;
    TQelObjRef GetEntityObject(int32_t entity) override;
    TQelObjRef GetCurrentScene() override;
    TQelObjRef GetCurrentCharacter() override;
    int32_t GetCharacterEntity(const TQelObjRef& character) override;
    bool IsCharacterAtEntity(int32_t entity, const TQelObjRef& character) override;
    std::optional<wxPoint> GetWalkPosition(int32_t entity) override;
    int32_t FindPlaceholderOfItem(int32_t itemEntity) override;
    void StartAction(const TQelObjRef& action) override;
    void StartDragging(const TQelObjRef& item) override;
    void StopDragging() override;
    int32_t GetCharacterState(const TQelObjRef& character) override;
    void StopWalking(const TQelObjRef& character) override;
    void WalkToCharacter(const TQelObjRef& character, const TQelObjRef& target, int32_t kind) override;
    void SayComment(const TQelObjRef& character, const TQelObjRef& command) override;
    bool GiveItem(const TQelObjRef& character, const TQelObjRef& item, const TQelObjRef& receiver) override;
    wxPoint GetPointerPosition() override;
    bool CallActionTextHook(const wxString& function, const wxPoint& pointer, const wxString& text,
                            wxString& result) override;

private:
    TGameControl& control;
    std::vector<TGInterface*> interfaces;
};
