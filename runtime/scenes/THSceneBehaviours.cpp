// THScene: the behaviours of the scene's components, told when the scene begins and ends
// and each frame.
#include "runtime/scenes/THScene.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/scenes/TSceneBehaviours.h"

// Carries a scene's script behaviours through their life: they are made from its components and
// begun, called on each update, told of the scene's end and finally released. The list holds one
// reference per entry, which RemoveBehaviour or ReleaseBehaviours gives back, while EndBehaviours
// leaves the list as it is. A component that yields no behaviour is skipped.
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
    // Cleared even without the script side, so a second call finds nothing left to release.
    behaviours.clear();
}

// A copy: a behaviour's script may attach or remove behaviours while it runs.
void THScene::OnFixedUpdate() {
    // IsAttached asks the live list before each call, so a behaviour removed earlier in the same
    // pass is not called after its release. One attached during the pass waits for the next.
    if (TSceneBehaviours* scripts = TSceneBehaviours::Get())
        for (void* behaviour : std::vector<void*>(behaviours))
            if (IsAttached(behaviours, behaviour)) scripts->FixedUpdate(behaviour);
}

void THScene::OnUpdate(float seconds) {
    if (TSceneBehaviours* scripts = TSceneBehaviours::Get())
        for (void* behaviour : std::vector<void*>(behaviours))
            if (IsAttached(behaviours, behaviour)) scripts->Update(behaviour, seconds);
}

void THScene::AttachBehaviour(void* behaviour) {
    TSceneBehaviours* scripts = TSceneBehaviours::Get();
    if (!scripts) return;
    // Begins before it joins the list, so an update pass cannot call it earlier.
    scripts->BeginScene(behaviour);
    behaviours.push_back(behaviour);
}

bool THScene::RemoveBehaviour(void* behaviour) {
    const auto found = std::find(behaviours.begin(), behaviours.end(), behaviour);
    if (found == behaviours.end()) return false;
    // Taken off the list before the release, so the list never holds a released behaviour.
    behaviours.erase(found);
    if (TSceneBehaviours* scripts = TSceneBehaviours::Get()) scripts->Release(behaviour);
    return true;
}
