// What reading component lists needs of the script runtime and the game control: particle
// systems made by the Lua particle class, object texts, and the script side of behaviours.
// Installed at start-up; without it those components do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

class TParticles;

// The per-frame, contact and input methods of behaviours. The payload of Contact and ContactEnd
// is the contact, of Mouse, Keyboard and Controller a record of BehaviourInputRecords.h.
enum class BehaviourEvent { FixedUpdate, Update, Contact, ContactEnd, Mouse, Keyboard, Controller };

class TComponentScripts {
public:
    // The particle system that "return particleSystem:new(" + settings + ")" leaves, taken
    // out of its script object; null when the text fails or leaves none.
    virtual std::unique_ptr<TParticles> CreateParticleSystem(const std::string& settings) = 0;
    // Shows the text at the owner, for as long as the owner is shown, and attaches it to the
    // owner's entity.
    virtual void ShowObjectText(const TQelObjRef& text, const TQelObjRef& owner, int32_t alignment,
                                const TQelObjRef& font, const wxPoint& offset, bool followsOwner) = 0;
    // Awake under the script error guard, with the owner registered as under construction.
    virtual void AwakeBehaviour(void* behaviour, const TQelObjRef& owner) = 0;
    // Whether the behaviour's class overrides Render of the owner kind's base class.
    virtual bool OverridesRender(void* behaviour) = 0;
    // A shader's script callback with the data object about to be drawn.
    virtual void CallShaderCallback(const std::string& function, const TQelObjRef& object) = 0;
    // The behaviour's Render under the script error guard.
    virtual void RenderBehaviour(void* behaviour) = 0;
    // The event's method (Update with the seconds, the others with their payload) under the
    // script error guard; nothing when the behaviour's class has no such method.
    virtual void CallBehaviourEvent(void* behaviour, BehaviourEvent event, float seconds, const void* payload) = 0;
    // OnDestroy, then the release of the reference, each under the script error guard.
    virtual void DestroyBehaviour(void* behaviour) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TComponentScripts* scripts);
    static TComponentScripts* Get();

protected:
    ~TComponentScripts() = default;
};
