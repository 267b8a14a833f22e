// TSceneBehaviours: the script runtime's side of a scene's behaviours, created from the
// scene's behaviour components. Every call runs under the script error guard, so a failing
// script ends only that call. The script runtime installs it; without it a scene has no
// behaviours.
#pragma once

class TSceneBehaviours {
public:
    virtual void BeginScene(void* behaviour) = 0;
    virtual void EndScene(void* behaviour) = 0;
    virtual void FixedUpdate(void* behaviour) = 0;
    virtual void Update(void* behaviour, float seconds) = 0;
    // Drops the scene's reference; scene behaviours get no OnDestroy.
    virtual void Release(void* behaviour) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TSceneBehaviours* behaviours);
    static TSceneBehaviours* Get();

protected:
    ~TSceneBehaviours() = default;
};
