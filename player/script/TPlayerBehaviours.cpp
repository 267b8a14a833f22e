#include "player/script/TPlayerBehaviours.h"

#include "script/orvex/library/ScriptBehaviour.h"

namespace {
ScriptBehaviour& Of(void* behaviour) {
    return *static_cast<ScriptBehaviour*>(behaviour);
}
} // namespace

void* TPlayerBehaviours::CreateBehaviour(const std::string& className, const TQelObjRef& owner, uint32_t entity,
                                         const std::string& json, const std::vector<TQelObjRef>&) {
    return ScriptBehaviour::Create(className, owner, entity, json).release();
}

void TPlayerBehaviours::BeginScene(void* behaviour) {
    Of(behaviour).Call(ScriptBehaviour::BeginScene);
}

void TPlayerBehaviours::EndScene(void* behaviour) {
    Of(behaviour).Call(ScriptBehaviour::EndScene);
}

void TPlayerBehaviours::FixedUpdate(void* behaviour) {
    Of(behaviour).Call(ScriptBehaviour::FixedUpdate);
}

void TPlayerBehaviours::Update(void* behaviour, float seconds) {
    Of(behaviour).CallUpdate(seconds);
}

void TPlayerBehaviours::Release(void* behaviour) {
    delete static_cast<ScriptBehaviour*>(behaviour);
}
