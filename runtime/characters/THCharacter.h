// THCharacter: the runtime character that listens to the fields of its data object and of
// its current outfit, and turns their changes into walks, turns, outfit and sound changes.
#pragma once

#include "data/model/TEventHandlerInterface.h"
#include "runtime/characters/TGCharacter.h"

class THCharacter : public TGCharacter, public TEventHandlerInterface {
public:
    THCharacter(const TQelObjRef& characterObject, const TQelObjRef& sceneObject);
    ~THCharacter() override;

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* previousObject) override;

private:
    TQelObjRef listenedOutfit;
};
