/*
 * Loads the project's plug-ins in passes. A pass releases the objects made by the previous one,
 * puts the built-in link rules, texts and action part definitions back, and then takes the active
 * plug-ins in the project's order: it claims their action part names, runs editor.lua, and
 * compiles and executes plugin.oq. Compiled units are cached by folder between passes, and those a
 * pass did not use are dropped at its end. A change of a watched settings component starts another
 * pass, except while one is running. All of this shares one state object.
 */
#include "editor/online/EditorPluginLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TCallbackLink.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/online/PluginArchiveUnpack.h"
#include "editor/online/UnpackingLeftovers.h"
#include "editor/online/PluginConfigFile.h"
#include "editor/online/PluginFolderNames.h"
#include "editor/online/PluginLuaFunctions.h"
#include "editor/online/PluginRegistrations.h"
#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/FileFunctions.h"
#include "platform/JsonReading.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/PluginInstances.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"

namespace {

constexpr int32_t kBehaviourComponent = 8;
// The fields whose link rules plug-ins add to.
constexpr int32_t kRuleFields[] = {XmlId::ActionPartLink, XmlId::ActionPartAltLink, XmlId::ActionPartString};
// The keys a config.ini must have, in the order they are read.
constexpr const char* kRequiredKeys[] = {"Name", "Description", "Date", "Version",
                                         "Link", "Author", "ActionParts", "PluginVersion"};

// A compiled plug-in kept between passes. At the start of a pass the instance is released and the
// used mark cleared; Execute sets both again, while the unit stays as long as its source file is
// not newer.
struct PluginCacheEntry {
    // Runs a pass when the plug-in's settings change.
    std::unique_ptr<TCallbackLink> link;
    int64_t sourceTime = 0;
    wxString folder;
    bool used = false;
    CompileResult unit;
    void* instance = nullptr;
};

// The built-in state a pass starts from, taken at the first pass.
struct EditorDefinitionSnapshot {
    // Tells a snapshot that was taken from an empty one; restoring from an empty one would wipe
    // the built-in rules and texts.
    bool taken = false;
    std::vector<ValidLinkRule> rules[std::size(kRuleFields)];
    LanguageTextTable texts;
};

struct PluginLoaderState {
    std::vector<std::unique_ptr<PluginCacheEntry>> cache;
    std::unordered_map<int16_t, ClassDef*> classes;
    // Keyed by the plug-in object's table and id, so an error can be looked up after the pass
    // without holding the object.
    std::map<std::pair<int32_t, int32_t>, wxString> errors;
    EditorDefinitionSnapshot snapshot;
    wxString projectFile;
    bool passRunning = false;
    // The links of dropped entries, no longer watching: one may be delivering the change that
    // started the pass, so they go at the start of the next pass.
    std::vector<std::unique_ptr<TCallbackLink>> retired;
};

PluginLoaderState& State() {
    // Allocated once and never freed, so no destructor runs on it at exit.
    static auto* const state = new PluginLoaderState;
    return *state;
}

void RetireLink(PluginCacheEntry& entry) {
    if (!entry.link) return;
    // Watching stops before the link is put aside, so a retired link reports no further changes.
    entry.link->SetObject(TQelObjRef());
    State().retired.push_back(std::move(entry.link));
}

// A settings change while a pass runs is the pass's own doing.
void SettingsChanged() {
    // Without a reset the compiled units are kept, so a settings change makes new plug-in objects
    // but recompiles only sources that are newer.
    if (!State().passRunning) LoadEditorPlugins(State().projectFile, false);
}

TXMLElement* LiveActionParts() {
    return FindXMLElement("ActionParts", ActionPartDocument(), false);
}

// The definitions, rules and texts as they were before the first pass since the last unload.
void RestoreBuiltinState() {
    EditorDefinitionSnapshot& snapshot = State().snapshot;
    // The first pass finds the built-in state untouched: it copies it and has nothing to put back.
    if (!snapshot.taken) {
        for (size_t i = 0; i < std::size(kRuleFields); ++i)
            snapshot.rules[i] = GetValidLinkRules(TableId::ActionParts, kRuleFields[i]);
        snapshot.texts = CopyLanguageTexts();
        snapshot.taken = true;
        return;
    }
    for (size_t i = 0; i < std::size(kRuleFields); ++i)
        GetValidLinkRules(TableId::ActionParts, kRuleFields[i]) = snapshot.rules[i];
    ReplaceLanguageTexts(snapshot.texts);
    // The definitions plug-ins added go; the built-in ones stay where views hold them.
    if (TXMLElement* parts = LiveActionParts()) {
        auto& children = parts->children;
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const std::unique_ptr<TXMLElement>& child) {
                                          return IsPluginDefinition(child.get());
                                      }),
                       children.end());
    }
    // Has to follow the erase, whose test still asks IsPluginDefinition about the children.
    ForgetPluginDefinitions();
}

// Every piece between commas, untrimmed; none for an empty value.
std::vector<wxString> SplitClaims(const wxString& value) {
    std::vector<wxString> names;
    if (value.empty()) return names;
    const std::string text = value.ToUtf8();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        names.push_back(Utf8ToWxString(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

// One pass over one plug-in's claims and parts; the error text, empty when it loaded.
class PluginPass {
public:
    PluginPass(TQuelvarineGame& game, const wxString& root) : game(game), root(root) {
        game.GetGameObject().GetStringList(XmlId::GameCustomActionParts, customParts);
    }

    // False when the plug-in failed; deactivate tells whether that turns it off.
    bool Load(const TQelObjRef& plugin, wxString& error, bool& deactivate);

private:
    bool Claim(const std::vector<wxString>& names, wxString& error);
    bool RunEditorLua(const wxString& path, wxString& error);
    PluginCacheEntry* CompiledEntry(const wxString& folder, const wxString& directory, const std::string& className,
                                    wxString& error);
    bool Execute(const TQelObjRef& plugin, PluginCacheEntry& entry, ClassDef& cls, const std::string& className,
                 const wxString& folder, wxString& error);
    TQelObjRef SettingsComponent(const TQelObjRef& plugin, PluginCacheEntry& entry, const std::string& className);

    TQuelvarineGame& game;
    const wxString root;
    TStringList customParts;
    std::vector<wxString> claimed;
};

// Checks the folder, then the config, then claims the names, and only then runs code. Up to the
// config check a failure leaves the plug-in switched on, so it is tried again at the next pass;
// after that a failure switches it off.
bool PluginPass::Load(const TQelObjRef& plugin, wxString& error, bool& deactivate) {
    deactivate = false;
    const wxString directory = plugin.GetString(XmlId::PluginDirectory);
    // The folder name comes with the project: one that leads elsewhere names no plug-in folder.
    if (!IsPlainPluginFolderName(directory.ToUtf8())) {
        error = u"directory is missing / files missing";
        return false;
    }
    const wxString folder = root + u"\\" + directory;
    const bool hasLua = FileExists(folder + u"\\editor.lua");
    const bool hasOrvex = FileExists(folder + u"\\plugin.oq");
    // A plug-in needs its config and at least one of the two scripts.
    if (!IsDirectory(folder) || !FileExists(folder + u"\\config.ini") || (!hasLua && !hasOrvex)) {
        error = u"directory is missing / files missing";
        return false;
    }
    const std::map<std::string, wxString> config = ReadPluginConfig(folder + u"\\config.ini");
    // Only the presence of a key is checked; an empty value passes, and an empty ActionParts
    // simply claims nothing.
    for (const char* key : kRequiredKeys)
        if (!config.count(key)) {
            error = u"config.ini is missing/incomplete";
            return false;
        }
    // The class name is not a required key, since only the Orvex part uses it.
    const auto cls = config.find("Class");
    const std::string className = cls == config.end() ? std::string() : cls->second.ToUtf8();
    deactivate = true;
    // Claiming comes first so that the ids of the plug-in's action parts are set before either
    // script runs.
    if (!Claim(SplitClaims(config.at("ActionParts")), error)) return false;
    // A failed Lua part fails the plug-in, but its Orvex part is still loaded.
    bool luaRan = true;
    wxString luaError;
    if (hasLua) luaRan = RunEditorLua(folder + u"\\editor.lua", luaError);
    if (!hasOrvex) {
        error = luaError;
        return luaRan;
    }
    QEL_LOG(LOG_INFO, u"Loading %s plugin", ToShownPath(folder));
    PluginCacheEntry* entry = CompiledEntry(folder, directory, className, error);
    ClassDef* main = entry ? FindUnitClass(entry->unit, className) : nullptr;
    if (!entry || !main) {
        // CompiledEntry returns null without a text when the unit lacks the main class; that case
        // gets its message here.
        if (error.empty()) error = u"main class not found";
        return false;
    }
    if (!Execute(plugin, *entry, *main, className, folder, error)) return false;
    // The Orvex part has loaded, but the Lua result still decides: after a failed editor.lua the
    // plug-in counts as failed, with the Lua message. An error in the Orvex part takes the place
    // of that message.
    error = luaError;
    return luaRan;
}

bool PluginPass::RunEditorLua(const wxString& path, wxString& error) {
    lua_State* state = GetLuaState();
    std::string message;
    // Without a Lua state the script is skipped and counts as run.
    if (!state || RunPluginLuaFile(state, ToOsPath(path), message)) return true;
    error = Utf8ToWxString(message);
    QEL_LOG(LOG_ERROR, u"Failed to load and run file '%s' in Lua: %s", ToShownPath(path), error);
    return false;
}

bool PluginPass::Claim(const std::vector<wxString>& names, wxString& error) {
    // The id table then holds the names of the plug-in being loaded and not those of the one
    // before.
    ClearPluginActionPartIds();
    std::vector<wxString> mine;
    for (const wxString& name : names) {
        // The names this plug-in has claimed so far are in the list too, so "A,A" fails at its
        // second piece. Names taken before the clash stay claimed for the rest of the pass.
        if (std::find(claimed.begin(), claimed.end(), name) != claimed.end()) {
            error = u"tried to register a claimed action part";
            return false;
        }
        const TUtf8String utf8(name);
        if (std::find(customParts.begin(), customParts.end(), utf8) == customParts.end()) {
            // New names go to the end of the project's list. A part's id follows from its position
            // there, so inserting elsewhere would change the ids of the parts behind it.
            customParts.push_back(utf8);
            game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, customParts, kNotifyChange);
            QelObjectChanged(game.GetGameObject(), XmlId::GameCustomActionParts, nullptr);
        }
        claimed.push_back(name);
        mine.push_back(name);
    }
    for (const wxString& name : mine) {
        const TUtf8String utf8(name);
        const auto position = std::find(customParts.begin(), customParts.end(), utf8) - customParts.begin();
        // The name is certain to be found, as the loop above added it if it was missing. The third
        // name in the list has index 2 and gets kFirstCustomPart + 2.
        SetPluginActionPartId(name.ToUtf8(), kFirstCustomPart + int32_t(position));
    }
    return true;
}

// Gives the cached unit of the folder or compiles a new one. Only a fully compiled unit enters the
// cache, so a failed compile leaves no entry to be reused.
PluginCacheEntry* PluginPass::CompiledEntry(const wxString& folder, const wxString& directory,
                                            const std::string& className, wxString& error) {
    const wxString source = folder + u"\\plugin.oq";
    const int64_t time = GetFileModificationTime(source);
    auto& cache = State().cache;
    const auto found = std::find_if(cache.begin(), cache.end(), [&](const auto& entry) {
        return entry->folder == directory;
    });
    // An outdated entry stays in the list beside its replacement; this load does not mark it used,
    // so DropUnusedEntries removes it when the pass ends.
    if (found != cache.end() && (*found)->sourceTime >= time) return found->get();
    auto entry = std::make_unique<PluginCacheEntry>();
    const std::string text = ReadFileToString(ToOsPath(source).c_str());
    CheckContext context;
    entry->unit = ParseSource(text, context);
    QEL_LOG(LOG_INFO, u"Compiling %s plugin", ToShownPath(folder));
    if (!context.diagnostics.empty()) {
        DetachUnit(entry->unit);
        error = u"compile failed with errors";
        return nullptr;
    }
    if (!FindUnitClass(entry->unit, className)) {
        DetachUnit(entry->unit);
        return nullptr;
    }
    if (!CompilePluginScripts(entry->unit, text)) {
        error = u"compile failed with errors";
        return nullptr;
    }
    entry->link = std::make_unique<TCallbackLink>(&SettingsChanged);
    entry->sourceTime = time;
    entry->folder = directory;
    cache.push_back(std::move(entry));
    // The cache holds pointers to its entries, so this address stays valid when the list grows
    // during the pass.
    return cache.back().get();
}

// Returns the plug-in's settings component, creating one through a script command when the link is
// empty. The result is empty if the command fails or yields no object.
TQelObjRef PluginPass::SettingsComponent(const TQelObjRef& plugin, PluginCacheEntry& entry,
                                         const std::string& className) {
    TQelObjRef component = plugin.GetLink(XmlId::PluginComponent);
    // A component made now is watched from the next pass on.
    entry.link->SetObject(component);
    if (!component.IsEmpty()) return component;
    wxString field;
    FieldNameById(field, XmlId::PluginComponent);
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(
            wxString::Format(u"createObject(eComponents,'%s',V%s)", GetObjectIdText(plugin), field), &result,
            TCommand::kNoMark, wxString()) ||
        !result)
        return TQelObjRef();
    component = result->GetObject();
    if (component.IsEmpty()) return component;
    component.SetInt(XmlId::ComponentType, kBehaviourComponent, kNotifyChange);
    QelObjectChanged(component, XmlId::ComponentType, nullptr);
    // The settings text uses single quotes as its stored form: class Foo gives {'sh':'Foo'}.
    component.SetString(XmlId::ComponentData, wxString::Format(u"{'sh':'%s'}", Utf8ToWxString(className)),
                        kNotifyChange);
    QelObjectChanged(component, XmlId::ComponentData, nullptr);
    return component;
}

bool PluginPass::Execute(const TQelObjRef& plugin, PluginCacheEntry& entry, ClassDef& cls,
                         const std::string& className, const wxString& folder, wxString& error) {
    QEL_LOG(LOG_INFO, u"Executing %s plugin", ToShownPath(folder));
    // Registered before the constructor and Load() run, so FindPluginClass already finds the class
    // from within them.
    State().classes[cls.symbol] = &cls;
    const TQelObjRef component = SettingsComponent(plugin, entry, className);
    wxString text = component.IsEmpty() ? wxString() : component.GetString(XmlId::ComponentData);
    // JSON needs double quotes: {'sh':'Foo'} becomes {"sh":"Foo"} before it is parsed.
    text.Replace(u"'", u"\"", true);
    const std::string json = text.ToUtf8();
    rapidjson::Document settings;
    // Settings that do not parse leave the plug-in without an object, but not failed.
    if (!ReadJson(settings, json, u"plug-in's settings")) return true;
    FunctionDef* constructor = PluginConstructor(cls);
    if (!constructor) {
        error = u"component settings load failed";
        return false;
    }
    std::vector<TQelObjRef> links;
    component.GetLinks(XmlId::ComponentLinks, 0, links);
    void* instance = MakePluginObject(*constructor, &settings, links);
    // Load() is run only when the object could be made; both failures are reported with the same
    // text below.
    const bool loaded = instance && RunPluginLoad(cls, instance);
    QEL_LOG(LOG_INFO, u"Loaded %s plugin", ToShownPath(folder));
    // Set even when Load() failed, so the compiled unit outlives this pass.
    entry.used = true;
    if (!loaded) {
        ReleaseScriptObject(instance);
        error = u"oq Load() failed";
        return false;
    }
    // Stored only after a successful Load(); the entry of a failed plug-in keeps a null instance.
    entry.instance = instance;
    return true;
}

// Removes entries that no plug-in executed in this pass, such as those of plug-ins switched off or
// recompiled. The object is released before the scripts it was made from are unloaded.
void DropUnusedEntries() {
    auto& cache = State().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if ((*it)->used) {
            ++it;
            continue;
        }
        ReleaseScriptObject((*it)->instance);
        UnloadPluginScripts((*it)->unit);
        RetireLink(**it);
        it = cache.erase(it);
    }
}

} // namespace

// With reset, the compiled units and the snapshot go too, and the built-in state is copied afresh;
// without it, the plug-ins are rerun from the cache. Returns false if at least one active plug-in
// failed.
bool LoadEditorPlugins(const wxString& projectFile, bool reset) {
    PluginLoaderState& state = State();
    state.retired.clear();
    state.projectFile = projectFile;
    // Set before the unload, which keeps retired links alive while a pass runs, and before any
    // change to the project's objects that could otherwise start a nested pass.
    state.passRunning = true;
    UnloadEditorPlugins(reset);
    state.classes.clear();
    ClearCustomIfActionParts();
    RestoreBuiltinState();
    TQuelvarineGame* game = GetEditorGame();
    // Nothing to load counts as success, but the flag must be cleared here too, or later settings
    // changes would be ignored.
    if (!game) {
        state.passRunning = false;
        return true;
    }
    std::vector<TQelObjRef> plugins;
    game->GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    const wxString root = PluginRootFolder(projectFile);
    if (reset) {
        // A new project: what unpackings that a killed editor left in it goes.
        CleanPluginLeftovers(root);
        CleanObjectZipLeftovers(ExtractDirectory(ToNativePath(projectFile)));
    }
    if (lua_State* lua = GetLuaState()) InstallPluginLuaFunctions(lua);
    PluginPass pass(*game, root);
    bool allLoaded = true;
    // The order matters: when two plug-ins claim the same action part, the first in the project's
    // list gets it and the second fails.
    for (const TQelObjRef& plugin : plugins) {
        const TObjectId id = plugin.GetId();
        wxString& error = state.errors[{id.table, id.id}];
        // Cleared for inactive plug-ins as well. A plug-in switched off by a failure thus shows
        // its error only until the next pass.
        error.clear();
        if (!plugin.GetBool(XmlId::PluginActive)) continue;
        bool deactivate = false;
        if (pass.Load(plugin, error, deactivate)) continue;
        allLoaded = false;
        QEL_LOG(LOG_ERROR, u"Plugin %s failed to load: %s", ToShownPath(plugin.GetString(XmlId::PluginDirectory)),
                error);
        if (!deactivate) continue;
        plugin.SetBool(XmlId::PluginActive, false, kNotifyChange);
        QelObjectChanged(plugin, XmlId::PluginActive, nullptr);
    }
    // Only after the whole loop is it known which entries were used.
    DropUnusedEntries();
    state.passRunning = false;
    return allLoaded;
}

// Without destroy only the plug-in objects go and the compiled units stay for the next pass. With
// it, everything of the plug-ins is removed and the built-in state is put back.
void UnloadEditorPlugins(bool destroy) {
    auto& cache = State().cache;
    for (auto& entry : cache) {
        ReleaseScriptObject(entry->instance);
        entry->instance = nullptr;
        entry->used = false;
    }
    if (!destroy) return;
    // The plug-ins' functions in the process-wide handlers and hook lists go before their code.
    ClearQelHandlers();
    ClearTextHooks();
    // Units are unloaded in the reverse of the order in which they were cached.
    for (auto it = cache.rbegin(); it != cache.rend(); ++it) {
        UnloadPluginScripts((*it)->unit);
        RetireLink(**it);
    }
    cache.clear();
    if (!State().passRunning) State().retired.clear();
    State().classes.clear();
    // Nothing of the plug-ins stays; the next pass takes the built-in state afresh.
    if (State().snapshot.taken) RestoreBuiltinState();
    // Comes after the restore, which needs the old copy; with the taken mark cleared, the next
    // pass copies the state again.
    State().snapshot = EditorDefinitionSnapshot();
}

// An empty text means that the plug-in loaded, is inactive, or has not been part of a pass yet.
wxString PluginLoadError(const TObjectId& plugin) {
    const auto& errors = State().errors;
    const auto found = errors.find({plugin.table, plugin.id});
    return found == errors.end() ? wxString() : found->second;
}

// Null for a symbol no plug-in has registered. The table is emptied at the start of a pass, so ask
// again after one and do not keep the pointer.
ClassDef* FindPluginClass(int16_t symbol) {
    const auto& classes = State().classes;
    const auto found = classes.find(symbol);
    return found == classes.end() ? nullptr : found->second;
}

// Counts compiled units, so a plug-in that has only an editor.lua is not included.
size_t CachedPluginCount() {
    return State().cache.size();
}
