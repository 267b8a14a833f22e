/*
 * Compiles the behaviour base classes from script source held in a string and adds native members
 * to ObjectBehaviour before handing the unit to the library. At run time those members lead back
 * into the engine: GetBehaviours walks the live ScriptBehaviour list and calls a script closure
 * for each match, and Body looks up the behaviour behind a script object. The script text and the
 * native records depend on each other by name, since GetComponent in the source calls the
 * GetBehaviours declared natively.
 */
#include "script/orvex/library/BehaviourBases.h"

#include <cstring>
#include <string>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/ScriptBehaviour.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"

#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/LibraryUnit.h"

namespace {

// The hooks in slot order from slot 1; slot 0 is the destructor.
constexpr const char* BehaviourSource = R"(
class GameBehaviour {
    Game Owner;
    GameBehaviour(Game owner) { Owner = owner; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void FixedUpdate() {}
    virtual void Update(float delta) {}
    virtual void Render() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void KeyboardEvent(KeyEvent evt) {}
    virtual void ControllerEvent(ControllerEvent evt) {}
    virtual void SceneChanged() {}
}
class PtrHolder<T> {
    T ptr;
}
class ObjectBehaviour {
    Object Owner;
    int ID;
    ObjectBehaviour(Object owner, int id) { Owner = owner; ID = id; }
    // The last behaviour of type T attached to this behaviour's object, or null.
    T GetComponent<T>() {
        PtrHolder<T> holder = new PtrHolder<T>();
        ObjectBehaviour.GetBehaviours(ID, [holder] (ObjectBehaviour x) { if (x is T found) { holder.ptr = found; } });
        return holder.ptr;
    }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void FixedUpdate() {}
    virtual void Update(float delta) {}
    virtual void Render() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void OnContact(b2Contact contact) {}
    virtual void OnContactEnd(b2Contact contact) {}
}
class CharacterBehaviour {
    Character Owner;
    int ID;
    CharacterBehaviour(Character owner, int id) { Owner = owner; ID = id; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void OnStateChange() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
class SceneBehaviour {
    Scene Owner;
    int ID;
    SceneBehaviour(Scene owner, int id) { Owner = owner; ID = id; }
    virtual void BeginScene() {}
    virtual void EndScene() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
class ButtonBehaviour {
    Button Owner;
    int ID;
    ButtonBehaviour(Button owner, int id) { Owner = owner; ID = id; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
class InterfaceBehaviour {
    Interface Owner;
    int ID;
    InterfaceBehaviour(Interface owner, int id) { Owner = owner; ID = id; }
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void MouseEvent(MouseEvent evt) {}
    virtual void Render() {}
    virtual void Update(float delta) {}
    virtual void FixedUpdate() {}
}
class AudioSource {
    AudioSource() {}
    // Fills the first count floats of the buffer (2050 long) with the next samples.
    virtual void FillBuffer(float[] buffer, int count) {}
}
class EditorPlugin {
    EditorPlugin() {}
    // A plug-in that does not override it is not loaded.
    virtual bool Load() { return false; }
    virtual void Update() {}
}
)";

// Every live object behaviour, or those of one entity, handed to a script function in the order
// they were made; the list is taken first, so the callback may make or drop behaviours.
using BehaviourCallback = void (*)(void* closure, void* behaviour);

// The entity is compared only when ofEntity is set, so no entity number has to be reserved to mean
// all of them.
void EachObjectBehaviour(bool ofEntity, uint32_t entity, void* callback) {
    // Has to come before the next line, which reads the callback's method table.
    if (!callback) nullcheck_fail();
    // Slot 1 of the closure's table holds its code, which takes the closure itself as first
    // argument, ahead of the behaviour.
    const auto call = reinterpret_cast<BehaviourCallback>(ScriptMethodTable(callback)[1]);
    // GetComponent<T> relies on this order: its lambda overwrites holder.ptr at each match, so if
    // A and then B are of type T, B is what remains.
    for (ScriptBehaviour* behaviour : ScriptBehaviour::Live())
        if (behaviour->IsObjectBehaviour() && (!ofEntity || behaviour->Entity() == entity))
            call(callback, behaviour->Object());
}

void GetAllBehaviours(void* callback) {
    EachObjectBehaviour(false, 0, callback);
}

// Script integers are signed and entity numbers are not. The cast keeps the bits, so -1 is
// compared as 4294967295.
void GetBehavioursOf(int32_t id, void* callback) {
    EachObjectBehaviour(true, static_cast<uint32_t>(id), callback);
}

// A script object without a ScriptBehaviour behind it yields null instead of a failure.
b2Body* BehaviourBody(const void* self) {
    const ScriptBehaviour* behaviour = ScriptBehaviour::OfObject(self);
    return behaviour ? behaviour->Body() : nullptr;
}

// Type codes for the records below. They are written as numbers here, so they must be kept in step
// with the numbering the compiler uses.
constexpr int32_t kVoid = 3, kInt = 7, kBody = 59, kBehaviourCallback = 108;
const NativeParam AllParams[] = {{"callback", kBehaviourCallback}, {nullptr, 0}};
const NativeParam OfParams[] = {{"ID", kInt}, {"callback", kBehaviourCallback}, {nullptr, 0}};
// Two records share one name and differ in their parameter lists. GetComponent passes an ID and a
// lambda and so matches the second.
const NativeMethodRecord ObjectBehaviourMethods[] = {
    {"GetBehaviours", 1, NativeCode(&GetAllBehaviours), kVoid, AllParams, 0, nullptr},
    {"GetBehaviours", 1, NativeCode(&GetBehavioursOf), kVoid, OfParams, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativePropertyRecord ObjectBehaviourProperties[] = {
    {"Body", 0, 1, NativeAddress(&BehaviourBody), nullptr, kBody},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};

} // namespace

// The work sits in the initializer of a static local, so it runs at the first call only; later
// calls, also from other threads, find it done.
void DeclareBehaviourBases() {
    static const bool declared = [] {
        CheckContext context;
        CompileResult unit = ParseSource(BehaviourSource, context);
        for (const Diagnostic& d : context.diagnostics)
            QEL_LOG(LOG_ERROR, u"orvex library: behaviour bases: %s", Utf8ToWxString(d.text));
        // Any diagnostic drops the whole unit, so either all the bases are added or none.
        // Returning true as well marks the work as done, and a later call does not try again.
        if (!context.diagnostics.empty()) return true;
        // Entries can be null and are skipped. The class is found by its symbol's name, so
        // renaming ObjectBehaviour in the source without changing this string would leave it
        // without its native members.
        for (auto& cls : unit.classes)
            if (cls && std::string(GetSymbolName(cls->symbol)) == "ObjectBehaviour")
                DeclareNativeRecords(*cls, ObjectBehaviourMethods, ObjectBehaviourProperties, nullptr);
        // Comes last because it moves the unit away; its classes must have their native records by
        // then.
        AddLibraryUnitClasses(std::move(unit));
        return true;
    }();
    static_cast<void>(declared);
}
