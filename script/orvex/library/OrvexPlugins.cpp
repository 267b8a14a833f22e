/*
 * Compiles a plug-in's source as a unit of its own, has its object made and its Load run, and
 * keeps unit and object together in one process-wide list. An entry joins the list only after Load
 * has succeeded, so the count covers running plug-ins alone. On a failed load as well as at the
 * final release, the object goes before the unit that holds its class.
 */
#include "script/orvex/library/OrvexPlugins.h"

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "data/game/GameXmlIds.h"
#include "platform/JsonReading.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/PluginInstances.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

struct OrvexPlugin {
    CompileResult unit;
    void* object = nullptr;
};

// The list is allocated on first use and never deleted, so no destructor runs over it at exit; its
// entries go only through ReleaseOrvexPlugins.
std::vector<std::unique_ptr<OrvexPlugin>>& Plugins() {
    static auto* const plugins = new std::vector<std::unique_ptr<OrvexPlugin>>;
    return *plugins;
}

// The JSON configuration of the plug-in's component; "{}" without one.
std::string Configuration(const TQelObjRef& component) {
    wxString text = component.IsEmpty() ? wxString() : component.GetString(XmlId::ComponentData);
    // Settings may be written with single quotes: {'speed':3} becomes {"speed":3}, which the JSON
    // reader accepts.
    text.Replace(u"'", u"\"", true);
    return text.empty() ? "{}" : text.ToUtf8();
}

} // namespace

bool LoadOrvexPlugin(const TQelObjRef& plugin, const std::string& className, const wxString& source) {
    const wxString name = plugin.GetName().ToWxString();
    auto loaded = std::make_unique<OrvexPlugin>();
    const std::string text = source.ToUtf8();
    CheckContext context;
    loaded->unit = ParseSource(text, context);
    if (!context.diagnostics.empty()) return false; // the parser logged its errors
    ClassDef* cls = FindUnitClass(loaded->unit, className);
    if (!cls) {
        QEL_LOG(LOG_ERROR, u"Plugin %s: plugin.oq declares no class '%s'", name, Utf8ToWxString(className));
        return false;
    }
    if (!CompilePluginScripts(loaded->unit, text)) {
        QEL_LOG(LOG_ERROR, u"Plugin %s could not be compiled", name);
        return false;
    }
    FunctionDef* constructor = PluginConstructor(*cls);
    // Without a usable constructor the object stays null, and the plug-in is dropped below with
    // the warning.
    if (constructor) {
        // The settings sheet stores values and, for object settings, indexes into the links.
        const TQelObjRef component = plugin.GetLink(XmlId::PluginComponent);
        const std::string json = Configuration(component);
        rapidjson::Document document;
        // Settings that can't be read, or whose root is not an object, don't stop the load: the
        // constructor then gets no configuration.
        const bool configured = ReadJson(document, json, u"plug-in's settings") && document.IsObject();
        std::vector<TQelObjRef> links;
        component.GetLinks(XmlId::ComponentLinks, 0, links);
        loaded->object = MakePluginObject(*constructor, configured ? &document : nullptr, links);
    }
    const bool ready = loaded->object && RunPluginLoad(*cls, loaded->object);
    if (!ready) {
        QEL_LOG(LOG_WARNING, u"Plugin %s did not load", name);
        // The object may be null here, when none was made.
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
    // With A and B loaded, A and B are released first, then the units of B and A are unloaded.
    for (auto& plugin : plugins) {
        ReleaseScriptObject(plugin->object);
        plugin->object = nullptr;
    }
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it) UnloadPluginScripts((*it)->unit);
    plugins.clear();
}
