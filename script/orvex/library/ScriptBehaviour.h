// ScriptBehaviour: one behaviour object of a game script class attached to an engine object,
// with the method-table slots of its hooks. The engine reaches the hooks through these records;
// every call runs under the script guard, so a failing hook ends only that call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

class ClassDef;
struct b2Body;

class ScriptBehaviour {
public:
    enum Hook : int32_t {
        Awake,
        OnDestroy,
        FixedUpdate,
        Update,
        Render,
        BeginScene,
        EndScene,
        OnContact,
        OnContactEnd,
        MouseEvent,
        KeyboardEvent,
        ControllerEvent,
        HookCount
    };

    // The behaviour of the class named in the game scripts (or among the built-in classes), made by
    // the class's first constructor: the owner's wrapper, the entity for the bases that take one,
    // and the members of the JSON configuration named like the further parameters (an engine
    // object by its index into links). Null when the class, its constructor or its code is
    // missing, or the constructor failed.
    static std::unique_ptr<ScriptBehaviour> Create(const std::string& className, const TQelObjRef& owner,
                                                   uint32_t entity, const std::string& json,
                                                   const std::vector<TQelObjRef>& links = {});
    // The record of a behaviour object a script made, holding a reference of its own; null for
    // null or an object without a class record.
    static std::unique_ptr<ScriptBehaviour> Adopt(void* object, uint32_t entity);
    ~ScriptBehaviour(); // gives up the engine's reference

    // Calls the hook (no arguments, or Update's seconds, or one argument passed by address: a
    // contact, or an input record of the hook's struct).
    void Call(Hook hook);
    void CallUpdate(float seconds);
    void CallWithAddress(Hook hook, const void* address);
    // Whether the class overrides the hook of its base.
    bool Overrides(Hook hook) const;

    void* Object() const { return object; }
    ClassDef& Class() const { return *cls; }
    uint32_t Entity() const { return entity; }
    // The physics body of the behaviour's entity; null without one.
    b2Body* Body() const;
    // Whether the class derives from ObjectBehaviour.
    bool IsObjectBehaviour() const;

    // The live behaviours, in the order they were made.
    static std::vector<ScriptBehaviour*> Live();
    static ScriptBehaviour* OfObject(const void* object);

private:
    ScriptBehaviour(void* object, ClassDef& cls, uint32_t entity);

    void* object;
    ClassDef* cls;
    uint32_t entity;
    int32_t slots[HookCount];
    bool overridden[HookCount];
};
