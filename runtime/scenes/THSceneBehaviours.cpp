// THScene: the behaviours of the scene's components, told when the scene begins and ends
// and each frame.
#include "runtime/scenes/THScene.h"

#include "data/game/GameXmlIds.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/scenes/TSceneBehaviours.h"

void THScene::CreateBehaviours() {
    TSceneBehaviours* scripts = TSceneBehaviours::Get();
    if (!scripts) return;
    std::vector<TQelObjRef> components;
    data.GetLinks(XmlId::SceneComponents, 1, components);
    for (const TQelObjRef& component : components) {
        void* behaviour = CreateBehaviourFromComponent(data, component, entity);
        if (!behaviour) continue;
        scripts->BeginScene(behaviour);
        behaviours.push_back(behaviour);
    }
}

void THScene::EndBehaviours() {
    if (TSceneBehaviours* scripts = TSceneBehaviours::Get())
        for (void* behaviour : behaviours) scripts->EndScene(behaviour);
}

void THScene::ReleaseBehaviours() {
    if (TSceneBehaviours* scripts = TSceneBehaviours::Get())
        for (void* behaviour : behaviours) scripts->Release(behaviour);
    behaviours.clear();
}

void THScene::OnFixedUpdate() {
    if (TSceneBehaviours* scripts = TSceneBehaviours::Get())
        for (void* behaviour : behaviours) scripts->FixedUpdate(behaviour);
}

void THScene::OnUpdate(float seconds) {
    if (TSceneBehaviours* scripts = TSceneBehaviours::Get())
        for (void* behaviour : behaviours) scripts->Update(behaviour, seconds);
}
