// The main window loading a project with an Orvex plug-in, in a window on a private X server:
// each load rebuilds the block classes and loads the plug-in again, its part is registered once,
// nothing of the earlier load is left behind, and a script that calls the player's natives
// checks cleanly in the editor and runs there on its empty bodies.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/EditorGameNatives.h"
#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/TMainFrame.h"
#include "editor/blocks/BlockClasses.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/dialogs/DlgSplash.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/online/EditorPluginLoader.h"
#include "gui/skin/UiScale.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/PathFunctions.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/services/OrvexLangInterface.h"
#include "devtools/SkinFolders.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/editor/app/MainWindowFixture.h"
#include "tests/platform/TempFolder.h"

namespace {

// Members that only a running game serves, used as a game script would; in the editor they
// read as empty values.
constexpr const char* kProbe = R"(class Probe : EditorPlugin {
  override bool Load() {
    ActionPartConfig c = new ActionPartConfig();
    Editor.RegisterActionPart("Knock", c);
    Player.RegisterActionPart("Knock", (ActiveAction a, ActionPart p) { return false; });
    Graphics.AddDrawFunc(() { }, 0);
    Network.DownloadMemory("http://127.0.0.1:1/", (string body) { });
    point p = System.CursorPos;
    rect shown = Qel.DisplayResolution;
    Graphics.DrawLine(point(0, 0), point(8, 8), 255, 1.0);
    Picture picture = Graphics.LoadFromFile("qelpath:gfx/hall.png");
    Framebuffer target = Graphics.CreateFramebuffer(4, 4);
    bool drawn = picture == null && target == null && Graphics.Noise(0.3) == 0.0 &&
                 Graphics.ShaderAttrib(1, "uv") == 0 && !Graphics.EnableCulling;
    return drawn && p.x == 0 && p.y == 0 && shown.w == 0 && game.EntityId == -1 && Font.Current == null;
  }
})";

// Fixture that writes a demo project with the probe plug-in to disk and lets the real main window
// load it. MakeProject prepares the files, Load from the base fixture opens them, and the tests
// then inspect the editor's game, the plug-in loader and the action part document.
class ProjectPluginLoad : public MainWindowFixture {
protected:
    void SetUp() override {
        StartMainWindow([] {
            InstallEditorGameNatives();
            // A plug-in without settings gets its component through a command, as in the editor.
            InitEditorCommandSystem(GetEditorGame());
        });
    }
    // Plug-ins are unloaded first, while the block classes, the built-in library and the command
    // system they were loaded with still exist; the window goes last. Because these are shared by
    // the whole process, anything left here would carry over into the next test.
    void TearDown() override {
        UnloadEditorPlugins(true);
        ReleaseBlockClasses();
        ReleaseBuiltinLibraryProject();
        ShutdownEditorCommandSystem();
        StopMainWindow();
    }

    // The demo with the probe plug-in, saved where the window loads it; config.ini names the class.
    std::string MakeProject(const char* mainClass = "Probe") {
        const std::string path = MakeDemo();
        // The plug-in has its own folder under "plugins" beside the project; the folder's name
        // must equal the PluginDirectory value stored in the game below.
        const std::filesystem::path plugin = std::filesystem::path(folder.Os("demo")) / "plugins" / "probe";
        std::filesystem::create_directories(plugin);
        std::ofstream(plugin / "plugin.oq") << kProbe;
        std::ofstream(plugin / "config.ini") << "Name = Probe\nDescription = d\nDate = d\nVersion = 1\nLink = l\n"
                                                "Author = a\nActionParts = Knock\nPluginVersion = 1\nClass = "
                                             << mainClass << "\n";
        // The plug-in record is added through a separate game object, not the editor's own, and
        // saved over the same path. The window therefore meets the plug-in only when it loads the
        // project from disk. EXPECT is used since an ASSERT macro returns without a value and
        // would not compile in a method returning a string.
        TQuelvarineGame game;
        EXPECT_EQ(LoadGame(game, FromOsPath(path), u"", 2, false, nullptr, nullptr), 1);
        // The record hangs on the game object's GamePlugins link, the same link the tests read
        // back. No component is created for it, so the loader has to supply one.
        const TQelObjRef probe = game.CreateObject(TableId::Plugins, game.GetGameObject(), XmlId::GamePlugins, false);
        probe.SetName(TUtf8String("probe"));
        // The plug-in starts out active, so an inactive flag after the load is the loader's doing.
        probe.SetBool(XmlId::PluginActive, true, 2);
        probe.SetString(XmlId::PluginDirectory, wxString(u"probe"), 2);
        EXPECT_TRUE(game.Save(FromOsPath(path), nullptr));
        return path;
    }
    // The definitions of the custom part named Knock.
    size_t KnockDefinitions() {
        TStringList names;
        GetEditorGame()->GetGameObject().GetStringList(XmlId::GameCustomActionParts, names);
        // A custom part's id is 1000 plus its position in the game's list of names, so Knock in
        // first place has id 1000. When the name is absent, the position equals the list's size
        // and the check below fails.
        const auto position = std::find(names.begin(), names.end(), TUtf8String("Knock")) - names.begin();
        EXPECT_LT(size_t(position), names.size());
        // All matches are counted, not just the first, because a second registration would
        // otherwise go unnoticed. Both id and name must agree; a document without an ActionParts
        // element counts as none.
        size_t count = 0;
        if (TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false))
            for (const auto& child : parts->children)
                if (child->GetInt("id", -1) == 1000 + int32_t(position) && child->name == "Knock") ++count;
        return count;
    }
};

// Loads the same project twice in one window. After the first load the plug-in must be active,
// without an error, its part defined once and its class found by name; after the second, the
// counts must not have grown.
TEST_F(ProjectPluginLoad, EachLoadLoadsTheProjectsOrvexPluginOnce) {
    const std::string project = MakeProject();
    ASSERT_TRUE(Load(project));
    std::vector<TQelObjRef> plugins;
    GetEditorGame()->GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    // This stops the test on a wrong count, since the lines below index the first plug-in.
    ASSERT_EQ(plugins.size(), 1u);
    // Its Load saw the empty values of the game-only members and answered true.
    EXPECT_TRUE(plugins[0].GetBool(XmlId::PluginActive));
    EXPECT_TRUE(PluginLoadError(plugins[0].GetId()).empty()) << PluginLoadError(plugins[0].GetId()).ToUtf8();
    EXPECT_EQ(KnockDefinitions(), 1u);
    EXPECT_NE(FindPluginClass(InternSymbol("Probe")), nullptr);
    // Taken after the first load, with the plug-in alive, as the baseline: if the second load kept
    // any object of the first, the number at the end would be higher.
    const int64_t live = LiveScriptObjects();

    // The second load releases the first load's plug-in and registers it afresh.
    ASSERT_TRUE(Load(project));
    EXPECT_EQ(KnockDefinitions(), 1u);
    EXPECT_EQ(CachedPluginCount(), 1u);
    EXPECT_EQ(LiveScriptObjects(), live);
}

// The load still succeeds; the message's close opens the plug-ins workspace.
TEST_F(ProjectPluginLoad, AFailingPluginIsReportedAfterTheLoad) {
    // config.ini names the class "Missing" while the source defines only Probe, so the files are
    // found but the main class is not. The load itself must still answer true.
    ASSERT_TRUE(Load(MakeProject("Missing")));
    std::vector<TQelObjRef> plugins;
    GetEditorGame()->GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    ASSERT_EQ(plugins.size(), 1u);
    // The loader clears the active flag that MakeProject had saved as true, and keeps the reason
    // under the plug-in's id.
    EXPECT_FALSE(plugins[0].GetBool(XmlId::PluginActive));
    EXPECT_EQ(PluginLoadError(plugins[0].GetId()).ToUtf8(), "main class not found");
    // The message lies as the top layer over the main window, so the cast also proves that it is a
    // message dialog that was opened there.
    auto* message = dynamic_cast<MessageDialog*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(message, nullptr);
    // Checked before the close as well, so that arriving in workspace 39 can only come from
    // closing the message.
    EXPECT_NE(CurrentWorkspaceId(), 39);
    message->Close(1);
    EXPECT_EQ(CurrentWorkspaceId(), 39);
}

// The script is only checked, never run. That is why locals such as hero or lamp can be null:
// their declared types are enough to check the calls made on them. The ShaderUniform lines go
// through the argument forms one by one, since the number and type of the values vary with the
// kind given as text.
TEST_F(ProjectPluginLoad, AGameScriptCallingThePlayersNativesChecksCleanly) {
    // The project is loaded first so that the check takes place in an editor with a project and
    // its plug-in in place.
    ASSERT_TRUE(Load(MakeProject()));
    ScriptEditor editor;
    editor.SetRect({0, 0, 600, 400});
    auto service = std::make_unique<OrvexLangInterface>(&editor, false, 0, false);
    // The start value is not empty, so the final comparison with "" fails if the callback is never
    // called, and not only when it reports errors.
    std::string diagnostics = "not analysed";
    // The callback is set before the service moves into the editor, as the local pointer is empty
    // afterwards, and before ResetText, which brings about the analysis.
    service->diagnosticsCallback = [&](const std::string& text) { diagnostics = text; };
    editor.languageService = std::move(service);
    // The probe's source is put in front, so the plug-in class is checked together with the
    // behaviour classes that follow.
    editor.ResetText(std::string(kProbe) + R"(
class Mover : ObjectBehaviour {
  override void Update(float delta) {
    Owner.To(QelField.ObjectScale, 2.0, 0.5, Ease.LinearIn);
    Owner.To(QelField.ObjectPosition, point(200, 10), 0.25, Ease.LinearInOut);
    Dialog d = null;
    int options = d == null ? 0 : d.OptionCount;
    Curve path = null;
    if path != null {
      point at = path.CurveAt(0.5d);
      vec2 along = path.CurveDerivate(0.5d);
      double heading = path.CurveDirection(0.5d);
      if heading > 0.0d && along.x > 0.0 { Owner.To(QelField.ObjectPosition, at, 0.5, Ease.LinearIn); }
    }
    System.RegisterActionPartHook(ActionCommand.Else, [options] (ActionPart p) { return options > 0; });
  }
}
class Painter : ObjectBehaviour {
  Picture picture;
  override void Update(float delta) {
    if picture == null { picture = Graphics.LoadFromFile("qelpath:gfx/hall.png"); }
    picture.Position = point(picture.Size.x / 2, 20);
    picture.Scale = picture.ScaleX + picture.ScaleY;
    picture.Rotation = picture.Rotation + delta;
    picture.RotationCenter = picture.RotationCenter;
    picture.ShaderSet = picture.ShaderSet + 1;
    picture.Draw(1.0, 16777215);
    picture.Draw(mat4.Translate(1.0, 2.0, 0.0).Mat3(), 0.5, 255);
    picture.Draw(mat4.Ortho(0.0, 0.0, 64.0, 64.0), 1.0, 65280);
    Framebuffer target = Graphics.CreateFramebuffer(64, 64);
    target.Bind();
    Buffer corners = Graphics.CreateBuffer(false, 32);
    Buffer three = Graphics.CreateIndexBuffer(true, 12);
    float[] points = new float[](8);
    corners.Update(points);
    Graphics.SetupOffsets(Graphics.ShaderAttrib(1, "position"), 2, 8, 0);
    Graphics.ShaderUse(1);
    Graphics.ShaderUniform(1, "i", 3);
    Graphics.ShaderUniform(1, "f", delta);
    Graphics.ShaderUniform(1, "v2", 1.0, 2.0);
    Graphics.ShaderUniform(1, "v3", 1.0, 2.0, 3.0);
    Graphics.ShaderUniform(1, "v4", 1.0, 2.0, 3.0, 4.0);
    Graphics.ShaderUniform(1, "m3", mat3(1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0));
    Graphics.ShaderUniform(1, "m4", mat4.Translate(5.0, 6.0, 7.0));
    Graphics.ShaderUniform(1, "t", "qelpath:gfx/hall.png");
    Graphics.ShaderUniform(1, "f", target);
    Graphics.DrawIndexed(0, 3);
    Graphics.SetBlendMode(2, 6, 0, 0);
    Graphics.DrawLine(point(0, 0), point(10, 10), 255, Graphics.Noise(0.3, delta));
    Graphics.EnableCulling = !Graphics.EnableCulling;
    Graphics.FontShader = Graphics.FontShader;
    int[] glyphs = Graphics.FontIndizes;
    Graphics.FontIndizes = glyphs;
  }
}
class Watcher : QuelvarineListener {
  int changes;
  void OnEvent(QelField field, QelObjPtr ptr) { if ptr.GetObj().Name == "Hall" { changes = changes + 1; } }
}
class Lines : TextTextHook {
  void TextText(ActiveText text) { Qel.MainLoop += () { }; }
}
class Starter : SceneBehaviour {
  override void Update(float delta) {
    Owner.AddListener(new Watcher());
    TextTextHookList lines = Game.TextTextHook;
    lines += new Lines();
  }
}
class Attacher : SceneBehaviour {
  override void BeginScene() {
    Owner.AttachBehaviour(this);
    Owner.RemoveBehaviour(this);
    Object lamp = null; ObjectBehaviour light = null; lamp.AttachBehaviour(light); lamp.RemoveBehaviour(light);
    Character hero = null; CharacterBehaviour walk = null; hero.AttachBehaviour(walk); hero.RemoveBehaviour(walk);
    Button ok = null; ButtonBehaviour press = null; ok.AttachBehaviour(press); ok.RemoveBehaviour(press);
    Interface bar = null; InterfaceBehaviour fade = null; bar.AttachBehaviour(fade); bar.RemoveBehaviour(fade);
    GameBehaviour rules = null; game.AttachBehaviour(rules); game.RemoveBehaviour(rules);
  }
})");
    // Compared straight after ResetText without turning the main loop, so the analysis has to be
    // finished, and its result handed over, by the time that call returns.
    EXPECT_EQ(diagnostics, "");
}

} // namespace
