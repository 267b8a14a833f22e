#include "script/orvex/library/OrvexPlugins.h"

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "data/game/GameXmlIds.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/ComponentArguments.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/ScriptCalls.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

struct OrvexPlugin {
    CompileResult unit;
    void* object = nullptr;
};

std::vector<std::unique_ptr<OrvexPlugin>>& Plugins() {
    static auto* const plugins = new std::vector<std::unique_ptr<OrvexPlugin>>;
    return *plugins;
}

ClassDef* DeclaredClass(CompileResult& unit, const std::string& name) {
    const int16_t symbol = InternSymbol(name);
    for (auto& cls : unit.classes)
        if (cls && cls->symbol == symbol) return cls.get();
    return nullptr;
}

// The class's own or inherited parameterless Load with a bool result.
FunctionDef* LoadMethod(ClassDef* cls) {
    const int16_t symbol = InternSymbol("Load");
    for (; cls; cls = cls->baseClass)
        for (const auto& method : cls->methods)
            if (method && method->symbol == symbol && !method->isStatic && method->params.size() == 1 &&
                method->returnType.kind == TypeKind::Bool && method->codeItem)
                return method.get();
    return nullptr;
}

// The JSON configuration of the plug-in's component; "{}" without one.
std::string Configuration(const TQelObjRef& plugin) {
    const TQelObjRef component = plugin.GetLink(XmlId::PluginComponent);
    wxString text = component.IsEmpty() ? wxString() : component.GetString(XmlId::ComponentData);
    text.Replace(u"'", u"\"", true);
    return text.empty() ? "{}" : text.ToUtf8();
}

void* MakePlugin(FunctionDef& constructor, const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    const bool configured = !document.HasParseError() && document.IsObject();
    std::vector<int64_t> args(constructor.params.empty() ? 0 : constructor.params.size() - 1, 0);
    std::vector<ScriptArgTemp> temps;
    for (size_t i = 0; i < args.size(); ++i) {
        const bpParam& param = *constructor.params[i + 1];
        const rapidjson::Value* value = nullptr;
        if (configured) {
            const auto member = document.FindMember(GetSymbolName(param.symbol));
            if (member != document.MemberEnd()) value = &member->value;
        }
        ComponentArgument(value, param, args, i, temps, {}); // a plug-in has no links
    }
    void* object = CallScriptFunction(constructor, args.size(), args.data());
    ReleaseScriptArgTemps(temps);
    return object;
}

struct LoadCall {
    void* entry;
    void* object;
};

int64_t CallLoad(void* argument) {
    const auto& call = *static_cast<LoadCall*>(argument);
    return reinterpret_cast<bool (*)(void*)>(call.entry)(call.object) ? 1 : 0;
}

} // namespace

bool LoadOrvexPlugin(const TQelObjRef& plugin, const std::string& className, const wxString& source) {
    const wxString name = plugin.GetName().ToWxString();
    auto loaded = std::make_unique<OrvexPlugin>();
    const std::string text = source.ToUtf8();
    CheckContext context;
    loaded->unit = ParseSource(text, context);
    if (!context.diagnostics.empty()) return false; // the parser logged its errors
    ClassDef* cls = DeclaredClass(loaded->unit, className);
    if (!cls) {
        QEL_LOG(LOG_ERROR, u"Plugin %s: plugin.oq declares no class '%s'", name, Utf8ToWxString(className));
        return false;
    }
    if (!CompilePluginScripts(loaded->unit, text)) {
        QEL_LOG(LOG_ERROR, u"Plugin %s could not be compiled", name);
        return false;
    }
    FunctionDef* constructor =
        cls->constructors && !cls->constructors->functions.empty() ? cls->constructors->functions.front() : nullptr;
    FunctionDef* load = LoadMethod(cls);
    if (constructor && constructor->allocatingItem && load) loaded->object = MakePlugin(*constructor, Configuration(plugin));
    bool ready = false;
    if (loaded->object) {
        LoadCall call{load->MakeNativeThunk(0, !ScriptInterpreterMode(), *cls), loaded->object};
        ready = call.entry && RunUnderScriptGuard(CallLoad, &call) != 0;
    }
    if (!ready) {
        QEL_LOG(LOG_WARNING, u"Plugin %s did not load", name);
        ReleaseScriptObject(loaded->object);
        UnloadPluginScripts(loaded->unit);
        return false;
    }
    Plugins().push_back(std::move(loaded));
    return true;
}

int32_t LoadedOrvexPlugins() {
    return static_cast<int32_t>(Plugins().size());
}

void ReleaseOrvexPlugins() {
    std::vector<std::unique_ptr<OrvexPlugin>>& plugins = Plugins();
    for (auto& plugin : plugins) {
        ReleaseScriptObject(plugin->object);
        plugin->object = nullptr;
    }
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it) UnloadPluginScripts((*it)->unit);
    plugins.clear();
}
