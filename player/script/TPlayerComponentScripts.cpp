// TPlayerComponentScripts: a particle component's settings text is the option table of the
// Lua particle class, so the component gets exactly what a script's particleSystem:new gets.
#include "player/script/TPlayerComponentScripts.h"

#include <lua.hpp>

#include "graphics/particles/ImageEmitter.h"
#include "graphics/particles/TParticles.h"
#include "lua/LuaState.h"
#include "lua/SandboxedValue.h"
#include "lua/graphics/LuaParticlesClass.h"
#include "platform/MessageLog.h"
#include "player/script/LuaShaderFunctions.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/TPlayerAudioGenerators.h"
#include "player/script/TPlayerBehaviours.h"
#include "player/script/TPlayerOrvexActionParts.h"
#include "player/script/TPlayerParticleServices.h"
#include "player/script/TPlayerParticleSystem.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/BehaviourInputRecords.h"
#include "script/orvex/library/InputEventMembers.h"
#include "script/orvex/library/ScriptBehaviour.h"

namespace {

// These objects are handed out by address in InstallPlayerComponentScripts, so they have to
// outlive every use between that call and RemovePlayerComponentScripts. Static storage gives them
// that.
TPlayerComponentScripts componentScripts;
TPlayerParticleServices particleServices;
TPlayerBehaviours behaviours;
TPlayerOrvexActionParts orvexActionParts;
TPlayerAudioGenerators audioGenerators;

} // namespace

// Builds the Lua call particleSystem:new(options) by hand, and takes the finished system out of
// the Lua object it returns. Without a Lua state, or when the settings, the call or the type check
// fail, the result is null.
std::unique_ptr<TParticles> CreateSettingsParticleSystem(const std::string& settings) {
    lua_State* state = GetLuaState();
    if (!state) return nullptr;
    const int top = lua_gettop(state);
    // The settings are the project's data: read as a value, never run with the engine's globals.
    lua_getglobal(state, "particleSystem");
    lua_getfield(state, -1, "new");
    // Moves the function below the class table, so the stack reads new, particleSystem. The table
    // then serves as self, and the settings value pushed next is the second of the two arguments.
    lua_insert(state, -2);
    std::unique_ptr<TParticles> particles;
    if (PushSandboxedValue(state, settings, "particles")) {
        // The protected call leaves one value either way, the new object or the error, and index
        // -1 is valid in both branches.
        if (lua_pcall(state, 2, 1, 0) != LUA_OK)
            LogPrintf(LOG_ERROR, u"Failed to make a particle system: %s",
                      Utf8ToWxString(lua_isstring(state, -1) ? lua_tostring(state, -1) : "(error object)"));
        else if (auto* system = dynamic_cast<TPlayerParticleSystem*>(TestLuaParticleSystem(state, -1)))
            particles = system->TakeParticles();
    }
    // Restores the stack depth for the success and failure paths alike. The Lua object may be
    // collected from here on, so the particles must already have been moved out of it.
    lua_settop(state, top);
    return particles;
}

std::unique_ptr<TParticles> TPlayerComponentScripts::CreateParticleSystem(const std::string& settings) {
    return CreateSettingsParticleSystem(settings);
}

void TPlayerComponentScripts::ShowObjectText(const TQelObjRef& text, const TQelObjRef& owner,
                                             int32_t alignment, const TQelObjRef& font, const wxPoint& offset,
                                             bool followsOwner) {
    // Without a game control the text is dropped.
    if (TGameControl* control = GetPlayerGameControl())
        control->ShowObjectText(text, owner, alignment, font, offset, followsOwner, true);
}

void TPlayerComponentScripts::CallShaderCallback(const std::string& function, const TQelObjRef& object) {
    RunShaderObjectCallback(function, object.Get());
}

void TPlayerComponentScripts::AwakeBehaviour(void* behaviour, const TQelObjRef&) {
    static_cast<ScriptBehaviour*>(behaviour)->Call(ScriptBehaviour::Awake);
}

bool TPlayerComponentScripts::OverridesRender(void* behaviour) {
    return static_cast<ScriptBehaviour*>(behaviour)->Overrides(ScriptBehaviour::Render);
}

void TPlayerComponentScripts::RenderBehaviour(void* behaviour) {
    static_cast<ScriptBehaviour*>(behaviour)->Call(ScriptBehaviour::Render);
}

// The event decides what payload points to. Contact events pass the address on unread, the three
// input events read it as their own record type and so need a non-null one, and the two update
// events ignore it. Only Update uses seconds.
void TPlayerComponentScripts::CallBehaviourEvent(void* behaviour, BehaviourEvent event, float seconds,
                                                 const void* payload) {
    ScriptBehaviour& script = *static_cast<ScriptBehaviour*>(behaviour);
    switch (event) {
    case BehaviourEvent::FixedUpdate:
        script.Call(ScriptBehaviour::FixedUpdate);
        break;
    case BehaviourEvent::Update:
        script.CallUpdate(seconds);
        break;
    case BehaviourEvent::Contact:
        script.CallWithAddress(ScriptBehaviour::OnContact, payload);
        break;
    case BehaviourEvent::ContactEnd:
        script.CallWithAddress(ScriptBehaviour::OnContactEnd, payload);
        break;
    case BehaviourEvent::Mouse: {
        const auto& mouse = *static_cast<const TBehaviourMouseEvent*>(payload);
        // The record is filled by position, so the values must keep the order of
        // ScriptMouseEvent's members. It lives on this stack frame and is valid only for the
        // duration of the call.
        const ScriptMouseEvent record{mouse.type, mouse.position.x, mouse.position.y, mouse.button};
        script.CallWithAddress(ScriptBehaviour::MouseEvent, &record);
        break;
    }
    case BehaviourEvent::Keyboard: {
        const auto& key = *static_cast<const TBehaviourKeyEvent*>(payload);
        // The hook's frame copies the value as plain data: the text is the engine's and is
        // freed here after the call.
        ScriptKeyEvent record{key.type, key.keyCode, {}, key.mod, 0};
        record.text.Set(key.text);
        script.CallWithAddress(ScriptBehaviour::KeyboardEvent, &record);
        record.text.Clear();
        break;
    }
    case BehaviourEvent::Controller: {
        const auto& pad = *static_cast<const TBehaviourControllerEvent*>(payload);
        const ScriptControllerEvent record{pad.type, pad.value, pad.axis, pad.device, pad.button};
        script.CallWithAddress(ScriptBehaviour::ControllerEvent, &record);
        break;
    }
    }
}

// The hook runs first because it needs a live record. The pointer is invalid afterwards, so the
// caller must drop it, and the record must have come from new.
void TPlayerComponentScripts::DestroyBehaviour(void* behaviour) {
    auto* script = static_cast<ScriptBehaviour*>(behaviour);
    script->Call(ScriptBehaviour::OnDestroy);
    delete script;
}

// The single behaviours object is installed twice, as the factory that makes behaviours and as the
// scene's hooks. An installation added here needs its counterpart in RemovePlayerComponentScripts.
void InstallPlayerComponentScripts() {
    TComponentScripts::Install(&componentScripts);
    TBehaviourFactory::Install(&behaviours);
    TSceneBehaviours::Install(&behaviours);
    TOrvexActionParts::Install(&orvexActionParts);
    soundengine::AudioGeneratorFactory::Install(&audioGenerators);
    TScriptParticleServices::Install(&particleServices);
    ImageEmitter::SetPictureLoader(LoadEmitterPicture);
}

// Clears the registrations in the reverse order of installation, so nothing installed later
// outlasts what was there before it.
void RemovePlayerComponentScripts() {
    ImageEmitter::SetPictureLoader(nullptr);
    TScriptParticleServices::Install(nullptr);
    soundengine::AudioGeneratorFactory::Install(nullptr);
    TOrvexActionParts::Install(nullptr);
    TSceneBehaviours::Install(nullptr);
    TBehaviourFactory::Install(nullptr);
    TComponentScripts::Install(nullptr);
}
