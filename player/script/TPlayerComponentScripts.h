// TPlayerComponentScripts: the player's script side of scene object components: particle
// systems made by the Lua particle class, object texts shown through the game control, and
// the Lua callbacks of object shaders, and the hooks of Orvex object behaviours. Installed with the particle services while the player's
// frame exists.
#pragma once

#include "runtime/objects/TComponentScripts.h"

// The particle system of a settings text: the Lua particle class's option table, read as data
// (never run with the engine's globals); null when the text fails or makes none.
std::unique_ptr<TParticles> CreateSettingsParticleSystem(const std::string& settings);

class TPlayerComponentScripts final : public TComponentScripts {
public:
    std::unique_ptr<TParticles> CreateParticleSystem(const std::string& settings) override;
    void ShowObjectText(const TQelObjRef& text, const TQelObjRef& owner, int32_t alignment,
                        const TQelObjRef& font, const wxPoint& offset, bool followsOwner) override;
    void CallShaderCallback(const std::string& function, const TQelObjRef& object) override;
    // The behaviours are ScriptBehaviour records of the player's behaviour factory.
    void AwakeBehaviour(void* behaviour, const TQelObjRef& owner) override;
    bool OverridesRender(void* behaviour) override;
    void RenderBehaviour(void* behaviour) override;
    void CallBehaviourEvent(void* behaviour, BehaviourEvent event, float seconds,
                            const void* contact) override;
    void DestroyBehaviour(void* behaviour) override;
};

// Installs the component scripts, the Lua particle class's services, the image emitter's picture
// loader, the Orvex behaviours (factory and scene hooks), the Orvex action parts and the generator
// buses' Orvex objects; Remove takes them all away again.
void InstallPlayerComponentScripts();
void RemovePlayerComponentScripts();
