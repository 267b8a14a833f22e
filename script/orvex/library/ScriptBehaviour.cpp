/*
 * Creates behaviour objects of script classes, finds the method-table slot of each hook once, and
 * calls the hooks through those slots. Create runs the class's constructor with arguments from the
 * owner, the entity and the JSON settings, while Adopt wraps an object that already exists; both
 * end in the private constructor, which enters the record in a shared list. Hook calls go through
 * RunHook, which tracks running objects so that the destructor can postpone releasing one whose
 * hook has not yet returned.
 */
#include "script/orvex/library/ScriptBehaviour.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "platform/JsonReading.h"
#include "platform/MessageLog.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ComponentArguments.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/ScriptCalls.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// The order must match the Hook enumeration, because the constructor uses one index for both the
// name and the slot.
constexpr const char* HookNames[ScriptBehaviour::HookCount] = {
    "Awake",     "OnDestroy",    "FixedUpdate", "Update",        "Render",         "BeginScene",
    "EndScene",  "OnContact",    "OnContactEnd", "MouseEvent",   "KeyboardEvent",  "ControllerEvent"};

// Game classes are searched first, so a game class hides a built-in one of the same name.
ClassDef* FindScriptClass(const std::string& name) {
    const int16_t symbol = InternSymbol(name);
    if (ClassDef** found = GameClassMap().Find(symbol)) return *found;
    if (ClassDef** found = LibraryClassMap().Find(symbol)) return *found;
    return nullptr;
}

// The class's own or nearest inherited virtual method of that name.
FunctionDef* FindVirtual(ClassDef* cls, int16_t symbol) {
    for (; cls; cls = cls->baseClass)
        for (const auto& method : cls->methods)
            if (method && method->symbol == symbol && method->virtualSlot > 0) return method.get();
    return nullptr;
}

// The behaviour base the class derives from (the class itself for a base).
const ClassDef& BaseOf(const ClassDef& cls) {
    // Stops just below Object: for a class deriving from ObjectBehaviour, which derives from
    // Object, the result is ObjectBehaviour.
    const ClassDef* root = &cls;
    while (root->baseClass && root->baseClass->symbol != SymObject) root = root->baseClass;
    return *root;
}

// The game behaviour alone takes no entity after its owner.
bool TakesEntity(const ClassDef& cls) {
    return std::string(GetSymbolName(BaseOf(cls).symbol)) != "GameBehaviour";
}

// The first word of a script object points to its method table.
void* const* TableOf(void* object) {
    return *static_cast<void* const* const*>(object);
}

// Never freed, so a record destroyed while the process exits still finds the list.
std::vector<ScriptBehaviour*>& LiveBehaviours() {
    static auto* const live = new std::vector<ScriptBehaviour*>;
    return *live;
}

// The guard passes a single pointer to the function it runs, so the arguments of a hook travel
// together in this record. Only CallWithSeconds reads seconds, and only CallWithPointer reads
// address.
struct HookCall {
    void* object;
    int32_t slot;
    float seconds;
    const void* address;
};

// The slot is cast to the exact signature of the hook, so each of these three callers fits only
// hooks with its parameters.
int64_t CallPlain(void* argument) {
    const auto& call = *static_cast<HookCall*>(argument);
    reinterpret_cast<void (*)(void*)>(TableOf(call.object)[call.slot])(call.object);
    return 1;
}

int64_t CallWithSeconds(void* argument) {
    const auto& call = *static_cast<HookCall*>(argument);
    reinterpret_cast<void (*)(void*, float)>(TableOf(call.object)[call.slot])(call.object, call.seconds);
    return 1;
}

int64_t CallWithPointer(void* argument) {
    const auto& call = *static_cast<HookCall*>(argument);
    reinterpret_cast<void (*)(void*, const void*)>(TableOf(call.object)[call.slot])(call.object, call.address);
    return 1;
}

// The objects whose hooks are running, innermost last, and the engine's references given up
// meanwhile: a hook may remove its own behaviour, whose object must live until the hook returns.
std::vector<void*>& RunningObjects() {
    static auto* const running = new std::vector<void*>;
    return *running;
}
std::vector<void*>& PendingReleases() {
    static auto* const pending = new std::vector<void*>;
    return *pending;
}

// Touches nothing of the record after the call: the hook may have destroyed it.
void RunHook(int64_t (*function)(void*), HookCall& call) {
    // A hook may trigger further hooks, which push their own entries. Push and pop must stay
    // paired, which relies on the guard returning here after a failed hook too.
    RunningObjects().push_back(call.object);
    RunUnderScriptGuard(function, &call);
    RunningObjects().pop_back();
    // Only the outermost call releases, since an outer hook may still be running on an object that
    // a nested one gave up.
    if (!RunningObjects().empty()) return;
    // The list is taken out before the first release, so objects queued during the releases go to
    // the shared list and do not disturb this loop.
    const std::vector<void*> pending = std::move(PendingReleases());
    PendingReleases().clear();
    for (void* object : pending) ReleaseScriptObject(object);
}

} // namespace

std::unique_ptr<ScriptBehaviour> ScriptBehaviour::Create(const std::string& className, const TQelObjRef& owner,
                                                         uint32_t entity, const std::string& json,
                                                         const std::vector<TQelObjRef>& links) {
    ClassDef* cls = FindScriptClass(className);
    if (!cls || !cls->constructors || cls->constructors->functions.empty()) {
        QEL_LOG(LOG_WARNING, u"behaviour class '%s' is not compiled", Utf8ToWxString(className));
        return nullptr;
    }
    // Only the first constructor is considered, even when the class has several.
    FunctionDef& constructor = *cls->constructors->functions.front();
    if (!constructor.allocatingItem || constructor.params.empty()) {
        QEL_LOG(LOG_WARNING, u"behaviour class '%s' has no compiled constructor", Utf8ToWxString(className));
        return nullptr;
    }
    rapidjson::Document document;
    // Unreadable settings do not stop the creation; the further parameters are then converted from
    // a null value, as if no member were named like them.
    const bool configured = ReadJson(document, json, u"behaviour's settings") && document.IsObject();
    // The constructor's first parameter is the new object itself and gets no argument here, so
    // args[i] belongs to params[i + 1]. For the parameters object, owner, entity and speed there
    // are three arguments, and speed is args[2], read from the JSON member "speed".
    std::vector<int64_t> args(constructor.params.size() - 1, 0);
    std::vector<ScriptArgTemp> temps;
    size_t next = 0;
    void* wrapper = nullptr;
    if (next < args.size()) {
        wrapper = CreateQelObj(owner);
        args[next++] = reinterpret_cast<int64_t>(wrapper);
    }
    // Fills the second argument by position, whatever its name, so a settings member named like it
    // is not read.
    if (next < args.size() && TakesEntity(*cls)) args[next++] = static_cast<int32_t>(entity);
    for (; next < args.size(); ++next) {
        const bpParam& param = *constructor.params[next + 1];
        const rapidjson::Value* value = nullptr;
        if (configured) {
            const auto member = document.FindMember(GetSymbolName(param.symbol));
            if (member != document.MemberEnd()) value = &member->value;
        }
        ComponentArgument(value, param, args, next, temps, links);
    }
    void* object = CallScriptFunction(constructor, args.size(), args.data());
    // The temporaries and the wrapper are given up only after the constructor has returned,
    // because args holds them as plain integers that own nothing.
    ReleaseScriptArgTemps(temps);
    ReleaseScriptObject(wrapper);
    if (!object) return nullptr;
    // The record takes over the reference that the constructor call returned, so nothing is
    // retained here, unlike in Adopt.
    return std::unique_ptr<ScriptBehaviour>(new ScriptBehaviour(object, *cls, entity));
}

std::unique_ptr<ScriptBehaviour> ScriptBehaviour::Adopt(void* object, uint32_t entity) {
    if (!object) return nullptr;
    // The entry just before the method table points to the type record, from which the class is
    // taken.
    const auto* locator = static_cast<const TypeLocator*>(TableOf(object)[-1]);
    if (!locator || !locator->cls) return nullptr;
    // The script keeps its own reference; this one belongs to the record and is given back by its
    // destructor.
    RetainScriptObject(object);
    return std::unique_ptr<ScriptBehaviour>(new ScriptBehaviour(object, const_cast<ClassDef&>(*locator->cls), entity));
}

ScriptBehaviour::ScriptBehaviour(void* object, ClassDef& cls, uint32_t entity)
    : object(object), cls(&cls), entity(entity) {
    LiveBehaviours().push_back(this);
    const ClassDef& base = BaseOf(cls);
    for (int32_t hook = 0; hook < HookCount; ++hook) {
        // Looked up once here, so later calls need no search by name. A slot of -1 marks a hook
        // the class does not have, and the call methods then do nothing.
        const FunctionDef* own = FindVirtual(&cls, InternSymbol(HookNames[hook]));
        slots[hook] = own ? own->virtualSlot : -1;
        // A method declared by the behaviour base itself gets a slot but does not count as an
        // override.
        overridden[hook] = own && own->ownerClass != &base;
    }
}

// Leaves the live list first, so OfObject no longer finds the record while the object is being
// released.
ScriptBehaviour::~ScriptBehaviour() {
    std::vector<ScriptBehaviour*>& live = LiveBehaviours();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    const std::vector<void*>& running = RunningObjects();
    // The object is in use further up the call stack, so its reference is queued and RunHook
    // releases it when the outermost hook ends.
    if (std::find(running.begin(), running.end(), object) != running.end())
        PendingReleases().push_back(object);
    else
        ReleaseScriptObject(object);
}

// Asks the registry at each call, so a body added or removed later is noticed.
b2Body* ScriptBehaviour::Body() const {
    TEntityRegistry& registry = GetEntityRegistry();
    return registry.Has<EPhysicsBody>(entity) ? registry.Get<EPhysicsBody>(entity).body : nullptr;
}

bool ScriptBehaviour::IsObjectBehaviour() const {
    return std::string(GetSymbolName(BaseOf(*cls).symbol)) == "ObjectBehaviour";
}

// Returns a copy, so a caller may make or destroy behaviours while looping over it. Pointers to
// records destroyed meanwhile stay in the copy and must not be used.
std::vector<ScriptBehaviour*> ScriptBehaviour::Live() {
    return LiveBehaviours();
}

ScriptBehaviour* ScriptBehaviour::OfObject(const void* object) {
    for (ScriptBehaviour* behaviour : LiveBehaviours())
        if (behaviour->object == object) return behaviour;
    return nullptr;
}

// For hooks without parameters only; Update and the hooks taking an address need their own call
// methods below.
void ScriptBehaviour::Call(Hook hook) {
    if (slots[hook] < 0) return;
    HookCall call{object, slots[hook], 0, nullptr};
    RunHook(CallPlain, call);
}

void ScriptBehaviour::CallUpdate(float seconds) {
    if (slots[Update] < 0) return;
    HookCall call{object, slots[Update], seconds, nullptr};
    RunHook(CallWithSeconds, call);
}

// The address is handed on without a copy, so what it points to must live until the hook returns.
void ScriptBehaviour::CallWithAddress(Hook hook, const void* address) {
    if (slots[hook] < 0) return;
    HookCall call{object, slots[hook], 0, address};
    RunHook(CallWithPointer, call);
}

bool ScriptBehaviour::Overrides(Hook hook) const {
    return overridden[hook];
}
