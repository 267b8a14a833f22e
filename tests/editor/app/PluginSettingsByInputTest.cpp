// A plug-in's settings sheet in the plug-in manager, worked by input alone in the main window on
// a private X server: the installed Orvex plug-in's panel shows its setting, a typed edit is one
// undo step that Ctrl+Z and Ctrl+Y take back and make again, the loader hands each
// stored value to the plug-in, and a save keeps it for the next load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <rapidjson/document.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/EditorGameNatives.h"
#include "editor/blocks/BlockClasses.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/components/PluginSettingsSheet.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/online/EditorPluginLoader.h"
#include "editor/online/PluginInfo.h"
#include "editor/online/PluginProvider.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "script/commands/TCommandQueue.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "tests/editor/CanvasInputSteps.h"
#include "tests/editor/app/MainWindowFixture.h"

namespace {

constexpr int32_t kPluginsWorkspaceId = 39;

// Its setting becomes a text the editor shows, so that what the loader handed over is seen.
constexpr const char* kGreeter = R"(class Greeter : EditorPlugin {
  string greeting;
  Greeter(string greeting) { this.greeting = greeting; }
  override bool Load() { Editor.Translation(2, "GreeterText", greeting); return true; }
})";

// The text the plug-in registers under its own key when it loads: the key is the plug-in's, not
// the editor's, so the editor's language file holds no text for it.
std::string PluginGreeting() {
    constexpr const char* key = "GreeterText";
    return GetLanguageText(key);
}

// The greeting stored in the component's settings.
std::string StoredGreeting(const TQelObjRef& component) {
    wxString text = component.GetString(XmlId::ComponentData);
    text.Replace(u"'", u"\"", true);
    rapidjson::Document settings;
    settings.Parse(text.ToUtf8().c_str());
    if (settings.HasParseError() || !settings.IsObject() || !settings.HasMember("greeting")) return "-";
    return settings["greeting"].GetString();
}

class PluginSettingsByInput : public MainWindowFixture {
protected:
    PluginSettingsByInput() { windowWidth = 1400, windowHeight = 800; }
    void SetUp() override {
        StartMainWindow([] {
            InstallEditorGameNatives();
            InitEditorCommandSystem(GetEditorGame());
            InstallPluginSettingsSheets();
        });
        input = std::make_unique<EditorInput>(frame->GetWindowId(),
                                              [this] { return EditorMainLoopTurn(*graphics, state); });
    }
    void TearDown() override {
        input.reset();
        InstallPluginSettingsSheet(nullptr);
        UnloadEditorPlugins(true);
        ReleaseBlockClasses();
        ReleaseBuiltinLibraryProject();
        ShutdownEditorCommandSystem();
        StopMainWindow();
    }

    // The demo with the greeter installed and greeting "hello" in its settings.
    std::string MakeProject() {
        const std::string path = MakeDemo();
        const std::filesystem::path plugin = std::filesystem::path(folder.Os("demo")) / "plugins" / "greeter";
        std::filesystem::create_directories(plugin);
        std::ofstream(plugin / "plugin.oq") << kGreeter;
        std::ofstream(plugin / "config.ini") << "Name = Greeter\nDescription = greets\nDate = 2027-01-02\n"
                                                "Version = 1\nLink = https://example.org\nAuthor = Ann\nActionParts = \n"
                                                "PluginVersion = 1\nClass = Greeter\n";
        TQuelvarineGame game;
        EXPECT_EQ(LoadGame(game, FromOsPath(path), u"", 2, false, nullptr, nullptr), 1);
        const TQelObjRef greeter =
            game.CreateObject(TableId::Plugins, game.GetGameObject(), XmlId::GamePlugins, false);
        greeter.SetName(TUtf8String("Greeter"));
        greeter.SetBool(XmlId::PluginActive, true, 2);
        greeter.SetString(XmlId::PluginDirectory, wxString(u"greeter"), 2);
        const TQelObjRef component = game.CreateObject(TableId::Components, greeter, XmlId::PluginComponent, false);
        component.SetInt(XmlId::ComponentType, 8, 2);
        component.SetString(XmlId::ComponentData, wxString(u"{'sh':'Greeter','greeting':'hello'}"), 2);
        EXPECT_TRUE(game.Save(FromOsPath(path), nullptr));
        return path;
    }
    TQelObjRef GreeterComponent() {
        std::vector<TQelObjRef> plugins;
        GetEditorGame()->GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
        return plugins.size() == 1 ? plugins[0].GetLink(XmlId::PluginComponent) : TQelObjRef();
    }
    PluginInfo* Panel(const std::string& key) {
        auto* list = static_cast<ListBox*>(
            FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<ListBox*>(c) != nullptr; }));
        auto* provider = list ? dynamic_cast<PluginProvider*>(list->GetDataProvider()) : nullptr;
        if (!provider) return nullptr;
        for (PluginInfo* panel : provider->panels)
            if (panel->keyName == key) return panel;
        return nullptr;
    }
    std::unique_ptr<EditorInput> input;
};

TEST_F(PluginSettingsByInput, ASettingTypedIntoThePanelIsOneUndoStepThePluginReceivesAndASaveKeeps) {
    const std::string project = MakeProject();
    ASSERT_TRUE(Load(project));
    EXPECT_EQ(PluginGreeting(), "hello");
    const TQelObjRef component = GreeterComponent();
    ASSERT_TRUE(component.IsSet());

    input->ClickOn(*frame->GetRightToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kPluginsWorkspaceId)));
    ASSERT_TRUE(TurnsUntil([&] { return Panel("greeter") != nullptr; }));
    PluginInfo* panel = Panel("greeter");
    ASSERT_TRUE(TurnsUntil([&] { return panel->IsVisible(); })) << "the only plug-in is shown";
    ASSERT_NE(panel->settingsSheet, nullptr) << "no settings sheet";
    auto* field = static_cast<TextBox*>(
        FindShown(panel->settingsSheet, [](Component* c) { return dynamic_cast<TextBox*>(c) != nullptr; }));
    ASSERT_NE(field, nullptr) << "the greeting has no row";
    EXPECT_EQ(field->GetText(), "hello");

    // Characters typed at the end of the value, key by key, are one edit, and one undo step.
    const int32_t before = GetCommandQueue()->GetCurrentIndex();
    input->ClickOn(*field);
    input->Tap(SDLK_END);
    input->Text("!");
    input->Text("?");
    ASSERT_TRUE(TurnsUntil([&] { return StoredGreeting(component) == "hello!?"; })) << StoredGreeting(component);
    EXPECT_EQ(PluginGreeting(), "hello!?") << "the plug-in was loaded with the new value";
    EXPECT_NE(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();

    // The keys reach the window's shortcuts once the field has let the focus go.
    input->ClickOn(*panel->titleLabel);
    input->WithControl(SDLK_z);
    ASSERT_TRUE(TurnsUntil([&] { return StoredGreeting(component) == "hello"; })) << StoredGreeting(component);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), before) << "one undo step took the edit back";
    ASSERT_TRUE(TurnsUntil([&] { return field->GetText() == "hello"; })) << field->GetText();
    EXPECT_EQ(PluginGreeting(), "hello");
    input->WithControl(SDLK_y);
    ASSERT_TRUE(TurnsUntil([&] { return StoredGreeting(component) == "hello!?"; }));
    ASSERT_TRUE(TurnsUntil([&] { return field->GetText() == "hello!?"; })) << field->GetText();

    // Saved and loaded anew: the plug-in gets the value from the project file.
    ASSERT_TRUE(GetEditorGame()->Save(FromOsPath(project), nullptr));
    ASSERT_TRUE(Load(project));
    EXPECT_EQ(StoredGreeting(GreeterComponent()), "hello!?");
    EXPECT_EQ(PluginGreeting(), "hello!?");
}

} // namespace
