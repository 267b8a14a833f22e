// TPlayerBehaviours: the behaviour components of scenes, objects, buttons and interfaces as
// objects of the game's Orvex classes (ScriptBehaviour records, handed to the runtime as void*),
// and the scene behaviours' hooks. Installed with the player's component scripts.
#pragma once

#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/scenes/TSceneBehaviours.h"

class TPlayerBehaviours final : public TBehaviourFactory, public TSceneBehaviours {
public:
    void* CreateBehaviour(const std::string& className, const TQelObjRef& owner, uint32_t entity,
                          const std::string& json, const std::vector<TQelObjRef>& links) override;
    void BeginScene(void* behaviour) override;
    void EndScene(void* behaviour) override;
    void FixedUpdate(void* behaviour) override;
    void Update(void* behaviour, float seconds) override;
    void Release(void* behaviour) override;
};
