/*
 * Takes a compiled unit to a running plug-in object: the class is looked up by its interned name,
 * its constructor is called with arguments matched to configuration members by parameter name, and
 * Load is then called through a native thunk. Arguments travel as 64-bit slots, and temporaries
 * made for them live until the constructor has returned. The caller owns the object, also when
 * Load fails.
 */
#include "script/orvex/library/PluginInstances.h"

#include <cstdint>
#include <vector>

#include <rapidjson/document.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ComponentArguments.h"
#include "script/orvex/runtime/ScriptCalls.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// The class's own or inherited parameterless Load with a bool result.
FunctionDef* LoadMethod(ClassDef* cls) {
    const int16_t symbol = InternSymbol("Load");
    // Searches from the class towards its bases, so the nearest match wins. The one parameter
    // asked for is the receiver. A Load with another signature or without code is passed over and
    // the search goes on.
    for (; cls; cls = cls->baseClass)
        for (const auto& method : cls->methods)
            if (method && method->symbol == symbol && !method->isStatic && method->params.size() == 1 &&
                method->returnType.kind == TypeKind::Bool && method->codeItem)
                return method.get();
    return nullptr;
}

// Packs the thunk and the receiver into the single pointer that the guard hands to CallLoad.
struct LoadCall {
    void* entry;
    void* object;
};

int64_t CallLoad(void* argument) {
    const auto& call = *static_cast<LoadCall*>(argument);
    return reinterpret_cast<bool (*)(void*)>(call.entry)(call.object) ? 1 : 0;
}

} // namespace

ClassDef* FindUnitClass(CompileResult& unit, const std::string& name) {
    const int16_t symbol = InternSymbol(name);
    ClassDef* found = nullptr;
    for (auto& cls : unit.classes)
        if (cls && cls->symbol == symbol) found = cls.get();
    return found;
}

FunctionDef* PluginConstructor(ClassDef& cls) {
    FunctionDef* constructor =
        cls.constructors && !cls.constructors->functions.empty() ? cls.constructors->functions.front() : nullptr;
    return constructor && constructor->allocatingItem ? constructor : nullptr;
}

void* MakePluginObject(FunctionDef& constructor, const rapidjson::Value* configuration,
                       const std::vector<TQelObjRef>& links) {
    const bool configured = configuration && configuration->IsObject();
    // One zeroed slot for each parameter after the receiver: with parameters receiver, speed and
    // title there are two slots, and args[0] belongs to params[1].
    std::vector<int64_t> args(constructor.params.empty() ? 0 : constructor.params.size() - 1, 0);
    std::vector<ScriptArgTemp> temps;
    for (size_t i = 0; i < args.size(); ++i) {
        const bpParam& param = *constructor.params[i + 1];
        const rapidjson::Value* value = nullptr;
        if (configured) {
            const auto member = configuration->FindMember(GetSymbolName(param.symbol));
            if (member != configuration->MemberEnd()) value = &member->value;
        }
        // Called for a missing member too, with a null value, so that the parameter still gets its
        // empty value.
        ComponentArgument(value, param, args, i, temps, links);
    }
    void* object = CallScriptFunction(constructor, args.size(), args.data());
    // Only after the call, since the argument slots may refer to these temporaries.
    ReleaseScriptArgTemps(temps);
    return object;
}

bool RunPluginLoad(ClassDef& cls, void* object) {
    FunctionDef* load = LoadMethod(&cls);
    if (!load || !object) return false;
    // The thunk is made for the plug-in's own class, even where Load was found in a base class.
    LoadCall call{load->MakeNativeThunk(0, !ScriptInterpreterMode(), cls), object};
    return call.entry && RunUnderScriptGuard(CallLoad, &call) != 0;
}
