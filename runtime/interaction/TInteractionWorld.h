// TInteractionWorld: what the interaction handler asks of the running game: entities and their
// data objects, the interfaces' placeholders, the cursor, the runtime characters, running
// actions and the action-text hook. The game control provides it; tests use a fake.
#pragma once

#include <cstdint>
#include <optional>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TInteractionWorld {
public:
    virtual TQelObjRef GetGameObject() = 0;
    // The data object of an entity; empty when it has none.
    virtual TQelObjRef GetEntityObject(int32_t entity) = 0;
    virtual TQelObjRef GetCurrentScene() = 0;
    virtual TQelObjRef GetCurrentCharacter() = 0;
    // The entity of a character on the scene; -1 when it has none.
    virtual int32_t GetCharacterEntity(const TQelObjRef& character) = 0;
    // No walk position, or the character stands on it; for a character entity, the two are near.
    virtual bool IsCharacterAtEntity(int32_t entity, const TQelObjRef& character) = 0;
    virtual std::optional<wxPoint> GetWalkPosition(int32_t entity) = 0;
    // The active placeholder of the first interface that shows the item entity; -1 when none.
    virtual int32_t FindPlaceholderOfItem(int32_t itemEntity) = 0;
    virtual void StartAction(const TQelObjRef& action) = 0;
    virtual void StartDragging(const TQelObjRef& item) = 0;
    virtual void StopDragging() = 0;

    // Runtime characters.
    virtual int32_t GetCharacterState(const TQelObjRef& character) = 0;
    virtual void StopWalking(const TQelObjRef& character) = 0;
    virtual void WalkToCharacter(const TQelObjRef& character, const TQelObjRef& target, int32_t kind) = 0;
    virtual void SayComment(const TQelObjRef& character, const TQelObjRef& command) = 0;
    // Moves the item to the receiver's inventory; false when it could not.
    virtual bool GiveItem(const TQelObjRef& character, const TQelObjRef& item,
                          const TQelObjRef& receiver) = 0;

    // The pointer in game coordinates, handed to the action-text hook.
    virtual wxPoint GetPointerPosition() = 0;
    // Calls the script function with the pointer and the engine's text; false when the call
    // failed or gave no string.
    virtual bool CallActionTextHook(const wxString& function, const wxPoint& pointer, const wxString& text,
                                    wxString& result) = 0;

protected:
    ~TInteractionWorld() = default;
};
