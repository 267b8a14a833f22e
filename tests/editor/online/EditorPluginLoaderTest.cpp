// The editor's plug-in loader over plug-in folders next to a project: the claims and their ids,
// the Orvex main class made from its settings component and loaded, what its Load registers
// through Editor, the failures and the plug-ins they deactivate, the compiled entries kept
// across passes, and the built-in definitions and texts put back before each pass.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/online/EditorPluginLoader.h"
#include "editor/online/EditorPluginNatives.h"
#include "editor/online/PluginRegistrations.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelObj.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/DeepJson.h"

namespace {

constexpr const char* kConfig = "Name = Knocker\nDescription = knocks\nDate = 2026-12-19\nVersion = 1\n"
                                "Link = none\nAuthor = us\nPluginVersion = 1\n";

// Registers its part, a text and the player's part (nothing here), keeps its greeting.
constexpr const char* kKnocker = R"(class Knocker : EditorPlugin {
  string greeting;
  Knocker(string greeting) { this.greeting = greeting; }
  override bool Load() {
    ActionPartConfig c = new ActionPartConfig();
    c.Link1.Text = "door"; c.Link1.Use = true; c.Integer1.Max = 9; c.Integer1.Options = ["soft", "loud"];
    c.Link1Filter = [];
    Editor.RegisterActionPart("Knock", c);
    Editor.RegisterActionPart("Unclaimed", c);
    Editor.Translation(2, "KnockText", greeting);
    Editor.Translation(1, "KnockText", "klopf");
    Player.RegisterActionPart("Knock", (ActiveAction a, ActionPart p) { return false; });
    return greeting == "hello";
  }
})";

class EditorPluginLoader : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        ASSERT_TRUE(InitQelEditor(std::string(QEL_SOURCE_DIR) + "/"));
        // The loader's steps are info lines.
        SetLogLevel(LOG_INFO);
        InitEditorCommandSystem(GetEditorGame());
        static const bool installed = [] {
            GameNatives natives;
            FillEditorPluginNatives(natives);
            return InstallGameNatives(natives);
        }();
        ASSERT_TRUE(installed);
        RegisterBuiltinLibrary(Game());
        live = LiveScriptObjects();
    }
    void TearDown() override {
        UnloadEditorPlugins(true);
        EXPECT_EQ(LiveScriptObjects(), live);
        EXPECT_EQ(CachedPluginCount(), 0u);
        ReleaseBuiltinLibraryProject();
        ShutdownEditorCommandSystem();
        ExitQelEditor();
    }

    TQuelvarineGame& Game() { return *GetEditorGame(); }
    wxString Project() { return folder.Engine("Game.qed"); }
    void Write(const std::string& directory, const char* file, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(folder.Os("plugins")) / directory;
        std::filesystem::create_directories(path);
        std::ofstream(path / file) << text;
    }
    void WritePlugin(const std::string& directory, const std::string& claims, const std::string& cls,
                     const std::string& source) {
        Write(directory, "config.ini", std::string(kConfig) + "ActionParts = " + claims + "\nClass = " + cls + "\n");
        Write(directory, "plugin.oq", source);
    }
    TQelObjRef AddPlugin(const char* directory, const char* settings = nullptr) {
        const TQelObjRef plugin =
            Game().CreateObject(TableId::Plugins, Game().GetGameObject(), XmlId::GamePlugins, false);
        plugin.SetName(TUtf8String(directory));
        plugin.SetBool(XmlId::PluginActive, true, 2);
        plugin.SetString(XmlId::PluginDirectory, Utf8ToWxString(directory), 2);
        if (settings) {
            const TQelObjRef component = Game().CreateObject(TableId::Components, plugin, XmlId::PluginComponent, false);
            component.SetInt(XmlId::ComponentType, 8, 2);
            component.SetString(XmlId::ComponentData, Utf8ToWxString(settings), 2);
        }
        return plugin;
    }
    std::vector<TXMLElement*> Definitions(int32_t id) {
        std::vector<TXMLElement*> found;
        if (TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false))
            for (const auto& child : parts->children)
                if (child->GetInt("id", -1) == id) found.push_back(child.get());
        return found;
    }
    TStringList CustomParts() {
        TStringList names;
        Game().GetGameObject().GetStringList(XmlId::GameCustomActionParts, names);
        return names;
    }

    TempFolder folder;
    int64_t live = 0;
};

TEST_F(EditorPluginLoader, AnOrvexPluginRegistersItsPartAndTextsFromItsSettings) {
    Game().GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{"Older"}, 2);
    WritePlugin("knocker", "Knock", "Knocker", kKnocker);
    const TQelObjRef plugin = AddPlugin("knocker", "{'sh':'Knocker','greeting':'hello'}");
    const size_t rules = GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).size();
    LogFileCapture log;
    EXPECT_TRUE(LoadEditorPlugins(Project(), true));

    // A new name goes after the project's earlier ones; its position gives the id.
    EXPECT_EQ(CustomParts(), (TStringList{"Older", "Knock"}));
    const std::vector<TXMLElement*> knock = Definitions(1001);
    ASSERT_EQ(knock.size(), 1u);
    EXPECT_EQ(knock[0]->name, "Knock");
    EXPECT_STREQ(knock[0]->GetString("group", ""), "custom");
    TXMLElement* link = knock[0]->GetChild("link1");
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->GetString("label", ""), "door");
    EXPECT_TRUE(link->GetBool("use", false));
    TXMLElement* integer = knock[0]->GetChild("integer1");
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(integer->GetInt("max", 0), 9);
    ASSERT_EQ(integer->children.size(), 2u);
    EXPECT_EQ(integer->children[1]->name, "loud");
    EXPECT_EQ(GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).size(), rules + 1);
    // The interface is English: the German text of the same key, registered after it, is dropped.
    EXPECT_EQ(GetLanguageText("#KnockText"), "hello");
    EXPECT_NE(FindPluginClass(InternSymbol("Knocker")), nullptr);
    EXPECT_TRUE(plugin.GetBool(XmlId::PluginActive));
    EXPECT_TRUE(PluginLoadError(plugin.GetId()).empty());
    const std::string text = log.Text();
    EXPECT_NE(text.find("action part Unclaimed not registered"), std::string::npos) << text;
    for (const char* step : {"Loading ", "Compiling ", "Executing ", "Loaded "})
        EXPECT_NE(text.find(std::string(step) + folder.Os("plugins/knocker plugin")), std::string::npos)
            << step << text;
}

TEST_F(EditorPluginLoader, APassPutsBackTheBuiltinStateAndKeepsUnchangedSources) {
    WritePlugin("knocker", "Knock", "Knocker", kKnocker);
    AddPlugin("knocker", "{'greeting':'hello'}");
    SetLanguageText("KnockText", "built in");
    const size_t parts = FindXMLElement("ActionParts", ActionPartDocument(), false)->children.size();
    EXPECT_TRUE(LoadEditorPlugins(Project(), true));
    EXPECT_EQ(GetLanguageText("#KnockText"), "hello");
    {
        LogFileCapture log;
        EXPECT_TRUE(LoadEditorPlugins(Project(), false));
        EXPECT_EQ(log.Text().find("Compiling"), std::string::npos) << log.Text();
    }
    // Registered once again, not twice; ids stay.
    EXPECT_EQ(Definitions(1000).size(), 1u);
    EXPECT_EQ(FindXMLElement("ActionParts", ActionPartDocument(), false)->children.size(), parts + 1);
    EXPECT_EQ(CustomParts(), (TStringList{"Knock"}));
    EXPECT_EQ(CachedPluginCount(), 1u);
    {
        // A newer source is compiled again; with reset every source is.
        LogFileCapture log;
        Write("knocker", "plugin.oq", kKnocker);
        const std::filesystem::path source = std::filesystem::path(folder.Os("plugins")) / "knocker" / "plugin.oq";
        std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) + std::chrono::seconds(10));
        EXPECT_TRUE(LoadEditorPlugins(Project(), false));
        EXPECT_NE(log.Text().find("Compiling"), std::string::npos) << log.Text();
    }
    // A deactivated plug-in's definitions and texts are gone after the next pass.
    std::vector<TQelObjRef> plugins;
    Game().GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    plugins[0].SetBool(XmlId::PluginActive, false, 2);
    EXPECT_TRUE(LoadEditorPlugins(Project(), false));
    EXPECT_TRUE(Definitions(1000).empty());
    EXPECT_EQ(GetLanguageText("#KnockText"), "built in");
    EXPECT_EQ(CachedPluginCount(), 0u);
    EXPECT_EQ(FindPluginClass(InternSymbol("Knocker")), nullptr);
}

TEST_F(EditorPluginLoader, FailuresAreReportedPerPluginAndDeactivateFromTheClaimsOn) {
    WritePlugin("first", "Knock", "Knocker", kKnocker);
    WritePlugin("twice", "Ring,Knock", "Knocker", kKnocker);
    WritePlugin("typo", "", "Typo", "class Typo : EditorPlugin {\n  int Count() { return \"three\"; } }");
    WritePlugin("nameless", "", "Missing", "class Other : EditorPlugin { }");
    WritePlugin("sleepy", "", "Sleepy", "class Sleepy : EditorPlugin { override bool Load() { return false; } }");
    WritePlugin("lazy", "", "Lazy", "class Lazy : EditorPlugin { }");
    Write("incomplete", "config.ini", "Name = x\nDescription = x\nDate = x\nVersion = x\nLink = x\nAuthor = x\n"
                                      "ActionParts = Tap\n");
    Write("incomplete", "plugin.oq", "class Tap : EditorPlugin { }");
    // A whole plug-in beside the plug-in folder, named by a folder name that leads there.
    WritePlugin("../escaped", "Escape", "Knocker", kKnocker);
    struct Case {
        const char* directory;
        const char* error;
        bool active;
    } cases[] = {
        {"first", "", true},
        {"twice", "tried to register a claimed action part", false},
        {"typo", "compile failed with errors", false},
        {"nameless", "main class not found", false},
        {"sleepy", "oq Load() failed", false},
        {"lazy", "oq Load() failed", false},
        {"incomplete", "config.ini is missing/incomplete", true},
        {"absent", "directory is missing / files missing", true},
        {"../escaped", "directory is missing / files missing", true},
    };
    std::vector<TQelObjRef> plugins;
    for (const Case& c : cases)
        plugins.push_back(AddPlugin(c.directory, "{'greeting':'hello'}"));
    EXPECT_FALSE(LoadEditorPlugins(Project(), true));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(PluginLoadError(plugins[i].GetId()).ToUtf8(), cases[i].error) << cases[i].directory;
        EXPECT_EQ(plugins[i].GetBool(XmlId::PluginActive), cases[i].active) << cases[i].directory;
    }
    // The later plug-in claimed Ring before it failed on Knock: both names stay with the project.
    EXPECT_EQ(CustomParts(), (TStringList{"Knock", "Ring"}));
    EXPECT_EQ(Definitions(1000).size(), 1u);
    // Entries that reached their Load stay compiled, whatever it answered.
    EXPECT_EQ(CachedPluginCount(), 3u);
}

// A setting that names an object holds its position in the component's links; the main class
// gets that object.
TEST_F(EditorPluginLoader, AnObjectSettingIsTheLinkAtItsPosition) {
    const TQelObjRef hall = Game().CreateObject(TableId::Scenes, Game().GetGameObject(), XmlId::GameSceneLinks, false);
    hall.SetName("Hall");
    const TQelObjRef cellar =
        Game().CreateObject(TableId::Scenes, Game().GetGameObject(), XmlId::GameSceneLinks, false);
    cellar.SetName("Cellar");
    // A project object's wrapper stays cached with it once made.
    for (const TQelObjRef& scene : {hall, cellar})
        ReleaseScriptObject(CreateQelObj(scene));
    live = LiveScriptObjects();
    WritePlugin("linker", "", "Linker", R"(class Linker : EditorPlugin {
  Scene target;
  Linker(Scene target) { this.target = target; }
  override bool Load() { return target.Name == "Hall"; }
})");
    const struct {
        const char* settings;
        bool loaded;
    } cases[] = {
        {"{'sh':'Linker','target':1}", true},
        {"{'sh':'Linker','target':0}", false}, // the cellar
        {"{'sh':'Linker','target':2}", false}, // past the links: no object
        {"{'sh':'Linker'}", false},
    };
    for (const auto& c : cases) {
        TQelObjRef plugin = AddPlugin("linker", c.settings);
        plugin.GetLink(XmlId::PluginComponent).SetLinks(XmlId::ComponentLinks, {cellar, hall}, false);
        EXPECT_EQ(LoadEditorPlugins(Project(), true), c.loaded) << c.settings;
        EXPECT_EQ(PluginLoadError(plugin.GetId()).ToUtf8(), c.loaded ? "" : "oq Load() failed") << c.settings;
        plugin.DeleteObject();
    }
}

// Pieces keep their spaces, two commas claim an empty name, and names claimed before a failing
// one stay with the project; ids are positions and survive a later pass.
TEST_F(EditorPluginLoader, ClaimsArePiecesBetweenCommas) {
    Write("letters", "config.ini", std::string(kConfig) + "ActionParts = A, B,,C\n");
    Write("letters", "editor.lua", "");
    Write("late", "config.ini", std::string(kConfig) + "ActionParts = D,E,A\n");
    Write("late", "editor.lua", "");
    AddPlugin("letters");
    const TQelObjRef late = AddPlugin("late");
    EXPECT_FALSE(LoadEditorPlugins(Project(), true));
    EXPECT_EQ(CustomParts(), (TStringList{"A", " B", "", "C", "D", "E"}));
    EXPECT_EQ(PluginLoadError(late.GetId()).ToUtf8(), "tried to register a claimed action part");
    late.SetBool(XmlId::PluginActive, true, 2);
    Write("late", "config.ini", std::string(kConfig) + "ActionParts = E\n");
    Write("late", "editor.lua", "registerActionPart('E', {})");
    EXPECT_TRUE(LoadEditorPlugins(Project(), false));
    EXPECT_EQ(Definitions(1005).size(), 1u);
    EXPECT_EQ(CustomParts().size(), 6u);
}

TEST_F(EditorPluginLoader, APluginWithoutSettingsGetsAComponentAndBadSettingsLeaveItUnloaded) {
    WritePlugin("knocker", "Knock", "Knocker", kKnocker);
    const TQelObjRef plugin = AddPlugin("knocker");
    // Made with the main class name only: greeting is empty, so Load answers false.
    EXPECT_FALSE(LoadEditorPlugins(Project(), true));
    const TQelObjRef component = plugin.GetLink(XmlId::PluginComponent);
    ASSERT_FALSE(component.IsEmpty());
    EXPECT_EQ(component.GetInt(XmlId::ComponentType), 8);
    EXPECT_EQ(component.GetString(XmlId::ComponentData).ToUtf8(), "{'sh':'Knocker'}");

    for (const std::string& settings : std::vector<std::string>{"{'greeting':", "{'greeting':'hi','x':" + MillionOpenBrackets()}) {
        plugin.SetBool(XmlId::PluginActive, true, 2);
        component.SetString(XmlId::ComponentData, Utf8ToWxString(settings), 2);
        EXPECT_TRUE(LoadEditorPlugins(Project(), true));
        EXPECT_TRUE(plugin.GetBool(XmlId::PluginActive));
        EXPECT_TRUE(Definitions(1000).empty());
        EXPECT_EQ(CachedPluginCount(), 0u);
    }
}

// A project's load cleans what an install or update, or an object zip's import, killed midway
// left in its plugins folder and in its own folder; the passes after a change of the plug-ins
// leave the folders alone. Only folders of the names the unpackings make go: a user's hidden
// folders, files and links of other names or forms stay, and no link is followed.
TEST_F(EditorPluginLoader, AProjectLoadRemovesWhatAKilledUnpackingLeft) {
    namespace fs = std::filesystem;
    WritePlugin("knocker", "Knock", "Knocker", kKnocker);
    Write(".knocker.unpacking-a1b2c3", "editor.lua", "-- half of an update");
    // The object zip's folder as the import makes it, with a half-written member.
    const fs::path killed = ToOsPath(CreateUniqueFolder(folder.Engine(".unpacking-")));
    ASSERT_FALSE(killed.empty());
    std::ofstream(killed / "hall.png") << "half a picture";
    const fs::path project = folder.Os();
    const fs::path keep = project / "keep";
    fs::create_directories(keep);
    std::ofstream(keep / "notes.txt") << "mine";
    const char* const usersFolders[] = {".unpacking-old", ".unpacking-a1b2c3d", "notes.unpacking-a1b2c3",
                                        ".knocker.unpacking-a1b2c3", ".unpacking-a1b2-3", ".my-notes"};
    for (const char* name : usersFolders) fs::create_directories(project / name);
    std::ofstream(project / ".unpacking-f1le00") << "a file";
    fs::create_directory_symlink(keep, project / ".unpacking-l1nk00");

    EXPECT_TRUE(LoadEditorPlugins(Project(), false));
    EXPECT_TRUE(fs::exists(folder.Os("plugins/.knocker.unpacking-a1b2c3")));
    EXPECT_TRUE(fs::exists(killed));
    EXPECT_TRUE(LoadEditorPlugins(Project(), true));
    EXPECT_FALSE(fs::exists(folder.Os("plugins/.knocker.unpacking-a1b2c3")));
    EXPECT_TRUE(fs::exists(folder.Os("plugins/knocker/plugin.oq")));
    EXPECT_FALSE(fs::exists(killed)) << killed;
    for (const char* name : usersFolders) EXPECT_TRUE(fs::is_directory(project / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(project / ".unpacking-f1le00"));
    EXPECT_TRUE(fs::is_symlink(project / ".unpacking-l1nk00"));
    EXPECT_TRUE(fs::exists(keep / "notes.txt"));
}

TEST_F(EditorPluginLoader, EditingALoadedPluginsSettingsRunsAPass) {
    WritePlugin("knocker", "Knock", "Knocker", kKnocker);
    const TQelObjRef plugin = AddPlugin("knocker", "{'greeting':'hello'}");
    EXPECT_TRUE(LoadEditorPlugins(Project(), true));
    LogFileCapture log;
    // As the component panel writes it.
    const TQelObjRef component = plugin.GetLink(XmlId::PluginComponent);
    component.SetString(XmlId::ComponentData, wxString(u"{'greeting':'bye'}"), 1);
    QelObjectChanged(component, XmlId::ComponentData, nullptr);
    FlushLinkNotifications();
    // The source is unchanged: made again from the new settings, not compiled again.
    EXPECT_EQ(PluginLoadError(plugin.GetId()).ToUtf8(), "oq Load() failed");
    EXPECT_FALSE(plugin.GetBool(XmlId::PluginActive));
    EXPECT_NE(log.Text().find("Executing"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find("Compiling"), std::string::npos) << log.Text();
    EXPECT_EQ(GetLanguageText("#KnockText"), "bye");
}

// The Lua part: flat and nested keys, a list key given as a table, the grouping of the
// definitions, the condition flag and the rules of all three lists.
TEST_F(EditorPluginLoader, EditorLuaFilesItsDefinitionsAndTexts) {
    Write("bell", "config.ini", std::string(kConfig) + "ActionParts = Ring,Chime,Toll\n");
    Write("bell", "editor.lua", R"(
registerActionPart('Ring', { group = 'Flow', isif = true, link1 = { text = 'bell', use = true, control = 2 },
                             ['integer1.max'] = 1.5, ['integer2.max'] = 4, integer1 = { options = { 'a', 'b' } },
                             link2filter = {} })
registerActionPart('Chime', { group = 'Nowhere', ['link1.text'] = 'flat' })
registerActionPart('Toll', {})
translation(2, 'BellText', 'ding')
translation(3, 'BellText', 'din')
)");
    AddPlugin("bell");
    EXPECT_TRUE(LoadEditorPlugins(Project(), true));
    const TXMLElementList& parts = FindXMLElement("ActionParts", ActionPartDocument(), false)->children;
    const auto at = [&](int32_t id) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i]->GetInt("id", -1) == id) return i;
        return parts.size();
    };
    const size_t ring = at(1000), chime = at(1001), toll = at(1002);
    ASSERT_LT(ring, parts.size());
    ASSERT_LT(chime, parts.size());
    // Ring ends the first run of Flow; an unknown group is custom, filed after the custom run.
    EXPECT_STREQ(parts[ring - 1]->GetString("group", ""), "Flow");
    EXPECT_STRNE(parts[ring + 1]->GetString("group", ""), "Flow");
    EXPECT_STREQ(parts[chime]->GetString("group", ""), "custom");
    EXPECT_STREQ(parts[toll]->GetString("group", ""), "custom");
    EXPECT_STREQ(parts[ring]->GetChild("link1")->GetString("label", ""), "bell");
    EXPECT_EQ(parts[ring]->GetChild("link1")->GetInt("control", 0), 2);
    EXPECT_STREQ(parts[chime]->GetChild("link1")->GetString("label", ""), "flat");
    // 1.5 has no integer value.
    EXPECT_EQ(parts[ring]->GetChild("integer1")->GetInt("max", -1), 0);
    EXPECT_EQ(parts[ring]->GetChild("integer2")->GetInt("max", -1), 4);
    ASSERT_EQ(parts[ring]->GetChild("integer1")->children.size(), 2u);
    EXPECT_EQ(parts[ring]->GetChild("integer1")->children[1]->name, "b");
    EXPECT_TRUE(IsCustomIfActionPart(1000));
    EXPECT_FALSE(IsCustomIfActionPart(1001));
    // The Spanish text of the same key, registered after the English one, is dropped.
    EXPECT_EQ(GetLanguageText("#BellText"), "ding");
    // Each part adds a rule to each of the three fields, with or without targets.
    for (int32_t field : {XmlId::ActionPartLink, XmlId::ActionPartAltLink, XmlId::ActionPartString}) {
        size_t owned = 0;
        for (const ValidLinkRule& rule : GetValidLinkRules(TableId::ActionParts, field))
            if (rule.targetFilters.empty()) ++owned;
        EXPECT_GE(owned, 3u) << field;
    }
}

// Lua runs precompiled chunks unchecked, so a crafted one could write anywhere in the editor's
// memory: an editor.lua is read as source only.
TEST_F(EditorPluginLoader, APrecompiledEditorLuaIsRefused) {
    Write("bell", "config.ini", std::string(kConfig) + "ActionParts = Ring\n");
    Write("bell", "source.lua", "registerActionPart('Ring', {})");
    const std::filesystem::path plugin = std::filesystem::path(folder.Os("plugins")) / "bell";
    ASSERT_EQ(std::system(("luac5.4 -o '" + (plugin / "editor.lua").string() + "' '" +
                           (plugin / "source.lua").string() + "'")
                              .c_str()),
              0);
    const TQelObjRef bell = AddPlugin("bell");
    EXPECT_FALSE(LoadEditorPlugins(Project(), true));
    EXPECT_NE(PluginLoadError(bell.GetId()).ToUtf8().find("attempt to load a binary chunk"),
              std::string::npos)
        << PluginLoadError(bell.GetId()).ToUtf8();
    EXPECT_TRUE(Definitions(1000).empty());
}

TEST_F(EditorPluginLoader, ALuaErrorFailsThePluginButItsOrvexPartStillLoads) {
    WritePlugin("both", "Knock", "Knocker", kKnocker);
    Write("both", "editor.lua", "registerActionPart('Other', {})");
    const TQelObjRef both = AddPlugin("both", "{'greeting':'hello'}");
    WritePlugin("broken", "", "Knocker", kKnocker);
    Write("broken", "editor.lua", "translation('one', 'x', 'y')");
    const TQelObjRef broken = AddPlugin("broken", "{'greeting':'hello'}");
    LogFileCapture log;
    EXPECT_FALSE(LoadEditorPlugins(Project(), true));
    EXPECT_EQ(PluginLoadError(both.GetId()).ToUtf8(), "id not registered");
    EXPECT_FALSE(both.GetBool(XmlId::PluginActive));
    EXPECT_EQ(Definitions(1000).size(), 1u);
    EXPECT_NE(PluginLoadError(broken.GetId()).ToUtf8().find("bad argument #1 to 'translation'"), std::string::npos)
        << PluginLoadError(broken.GetId()).ToUtf8();
    EXPECT_NE(log.Text().find("Failed to load and run file '"), std::string::npos) << log.Text();
}

} // namespace
