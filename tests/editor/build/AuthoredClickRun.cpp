// End to end, a game as an author makes it in the editor: a new game whose scene, font,
// character and object come from the editor's own command strings, the object's polygon as the
// polygon tool writes it, an action added to the object's action list (with the list's set-up
// from the editor's action kinds) and a text part as the action page and its text field write
// it. The build packs it with the plain exporter; the player runs the packed game, and a click
// on the object shows the text. A second game lets Orvex code decide whether the line shows:
// the condition calls a class made of blocks on the blocks canvas (or the same class written
// by hand), compiled by the canvas into its container's unit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/blocks/BlockCompile.h"
#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/QelPlatformExporter.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TemplateXML.h"
#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/ContainerMode.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/control/TGameControl.h"
#include "runtime/texts/TGText.h"
#include "script/commands/CommandString.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "tests/editor/build/AuthoredGameTest.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/GameClickEvents.h"
#include "tests/player/script/OrvexGameUnits.h"

namespace {

constexpr const char* kLine = "It is locked.";

// Who decides whether the click shows the line: nobody, a class of blocks answering true or
// false, or the same class written in Orvex by hand.
// An old project's If Orvex part carries its body's source without the unit made from it.
enum class Gate { None, BlocksLocked, BlocksOpen, Handwritten, SourceWithoutUnit };

class AuthoredClick : public AuthoredGameTest {
protected:
    // The game as the author's clicks in the editor write it, saved to the project file.
    // Class DoorRules with static bool Locked() { return <locked>; }, made on the blocks canvas
    // as its gestures do: blocks created and set by command strings, pins joined, a default
    // given; the canvas's load compiles the container.
    void AuthorRuleBlocks(const TQelObjRef& game, bool locked) {
        const TQelObjRef container = Run("createObject(eBlockContainers," + Ref(game) + ",VGameBlockContainers)");
        Run("setName(" + Ref(container) + ",'rules')");
        const auto block = [&](int32_t kind) {
            const TQelObjRef made = Run("createObject(eBlocks," + Ref(container) + ",VBlockContainerBlocks)");
            Run("setValue(VBlockType," + std::to_string(kind) + "," + Ref(made) + ")");
            return made;
        };
        const TQelObjRef cls = block(BlockClass), method = block(BlockMethod), give = block(BlockReturn);
        FlushLinkNotifications();
        BlocksEditor canvas;
        canvas.LoadContainer(container, TQelObjRef());
        const auto edit = [&](const TQelObjRef& object, const std::function<void(BlockInfo&)>& change) {
            BlockEditor* editor = canvas.Find(object);
            ASSERT_NE(editor, nullptr);
            change(editor->record);
            editor->record.BuildPins();
            WriteBackBlock(*editor);
            FlushLinkNotifications();
            canvas.ReloadIfRequested();
        };
        const auto join = [&](const TQelObjRef& from, const TQelObjRef& to) {
            ASSERT_TRUE(ConnectPins(*canvas.Find(from), 1000, *canvas.Find(to), 0));
            FlushLinkNotifications();
            canvas.ReloadIfRequested();
        };
        edit(cls, [](BlockInfo& r) { r.classText = "DoorRules"; r.count = 1; });
        edit(method, [](BlockInfo& r) { r.classText = "FuncPtr<bool>"; r.funcText = "Locked"; r.count = 1; });
        edit(give, [](BlockInfo& r) { r.classText = "bool"; });
        join(cls, method);
        join(method, give);
        edit(give, [&](BlockInfo& r) { r.GetDefault(1)->value.boolValue = locked; });
        EXPECT_TRUE(BlockErrorTable().empty());
        EXPECT_EQ(container.GetString(XmlId::BlockContainerCode).ToUtf8().substr(0, 1), "#");
    }

    void Author(const std::string& projectFile, Gate gate = Gate::None) {
        const std::string xml = std::string(QEL_SOURCE_DIR) + "/xml/";
        ASSERT_TRUE(
            LoadTemplateXML(ActionsDocument(), ActionsTemplates(), Utf8ToWxString(xml + "actions.xml")));
        ASSERT_TRUE(LoadLanguage(Utf8ToWxString(xml + "language.2.english.xml")));
        TQuelvarineGame project;
        SetEditorGame(&project);
        InitEditorCommandSystem(&project);
        const TQelObjRef game = project.GetGameObject();
        const TQelObjRef room = AuthorRoomWithHero(game);
        const TQelObjRef hero = game.GetLink(XmlId::GameFirstCharacter);
        const TQelObjRef door = Run("createObject(eObjects," + Ref(room) + ",VSceneObjects)");
        Run("setName(" + Ref(door) + ",'Door')");
        Run("setValue(VObjectPolygon,{{x=200,y=40},{x=280,y=40},{x=280,y=160},{x=200,y=160}}," + Ref(door) +
            ")");

        // The object's action list: the new action is set up by the list's hook.
        const TQelObjRef action = Run("createObject(eActions," + Ref(door) + ",VObjectActions)");
        InitNewAction(action);
        EXPECT_EQ(action.GetInt(XmlId::ActionExecutionType), 7);
        EXPECT_EQ(action.GetName().ToStdString(), GetLanguageText("ExecLeftClick"));
        // The action page adds a text part spoken by the first character; the part's text field
        // makes the part's own text object in place and writes the line into it.
        if (gate != Gate::None) {
            RegisterBuiltinLibrary(project);
            if (gate == Gate::Handwritten || gate == Gate::SourceWithoutUnit) {
                const TQelObjRef rules = project.CreateObject(TableId::BlockContainers, game,
                                                              XmlId::GameBlockContainers, false);
                rules.SetName(TUtf8String("rules"));
                rules.SetString(XmlId::BlockContainerCode,
                                Utf8ToWxString(OrvexGameUnit("-p", "class DoorRules { static bool Locked() { return true; } }")), 0);
            } else {
                AuthorRuleBlocks(game, gate == Gate::BlocksLocked);
            }
            const TQelObjRef condition = Run("createObject(eActionParts," + Ref(action) + ",VActionActionParts)");
            Run("setValue(VActionPartCommand,171," + Ref(condition) + ")");
            const TQelObjRef body = project.CreateObject(TableId::BlockContainers, condition, XmlId::ActionPartLink, false);
            if (gate == Gate::SourceWithoutUnit)
                body.SetString(XmlId::BlockContainerSource, wxString(u"bool open = !DoorRules.Locked();<br/>return open;"), 0);
            else
                body.SetString(XmlId::BlockContainerCode, Utf8ToWxString(OrvexGameUnit("-b", "return DoorRules.Locked();")), 0);
        }
        const TQelObjRef part = Run("createObject(eActionParts," + Ref(action) + ",VActionActionParts)");
        Run("setValue(VActionPartCommand,23," + Ref(part) + ")");
        Run("setValue(VActionPartAltLink," + Ref(hero) + "," + Ref(part) + ")");
        const TQelObjRef text = project.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
        std::vector<TQelObjRef> languages;
        game.GetLinks(XmlId::GameLanguages, 0, languages);
        ASSERT_FALSE(languages.empty());
        TTextRef(text).GetOrAddLanguageEntry(languages.front().GetId().id).text = TUtf8String(kLine);

        if (gate != Gate::None) {
            const TQelObjRef end = Run("createObject(eActionParts," + Ref(action) + ",VActionActionParts)");
            Run("setValue(VActionPartCommand,6," + Ref(end) + ")");
            ReleaseBlockSymbols();
            ReleaseBuiltinLibraryProject();
        }
        ASSERT_NO_FATAL_FAILURE(SaveAuthored(project, projectFile));
        ClearLanguageTexts();
        ActionsDocument().clear();
        ActionsTemplates().clear();
    }

    void ClickTheDoor(Gate gate, bool shown);
};

void AuthoredClick::ClickTheDoor(Gate gate, bool shown) {
    const std::string projectFile = folder.Engine("project/Game.qed").ToUtf8();
    Author(projectFile, gate);
    if (HasFatalFailure()) return;
    TPlayer player;
    ASSERT_NO_FATAL_FAILURE(BuildAndStart(projectFile, player));
    const std::string log = PlayerLog();
    // The player is shut down whatever the checks found.
    [&] {
        TGameControl& control = player.runtime->Control();
        const auto passes = [&](int32_t count) { Passes(player, count); };
        passes(20);
        EXPECT_EQ(control.GetCurrentScene().GetName().ToStdString(), "Room");
        EXPECT_FALSE(control.IsTextShown());
        // The player's click, on the middle of the door's polygon.
        PushGamePointer(control, wxPoint(240, 100));
        passes(2);
        PushGameLeftClick(control, wxPoint(240, 100));
        passes(4);
        passes(10);
        if (!shown) {
            EXPECT_FALSE(control.IsTextShown()) << ReadTextFile(log);
            return;
        }
        ASSERT_TRUE(control.IsTextShown()) << ReadTextFile(log);
        const TGText* shown = control.GetCurrentText();
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(shown->GetLines().empty());
        EXPECT_EQ(shown->GetLines().front().ToUtf8(), kLine);
    }();
    ShutdownPlayer(player);
}

TEST_F(AuthoredClick, ALeftClickActionWithATextPartShowsItsLineInThePackedGame) {
    ClickTheDoor(Gate::None, true);
}

TEST_F(AuthoredClick, AClassMadeOfBlocksDecidesWhetherTheLineShows) {
    ClickTheDoor(Gate::BlocksLocked, true);
}

TEST_F(AuthoredClick, AClassMadeOfBlocksThatAnswersNoKeepsTheLineHidden) {
    ClickTheDoor(Gate::BlocksOpen, false);
}

TEST_F(AuthoredClick, TheSameClassWrittenByHandShowsTheLineAlike) {
    ClickTheDoor(Gate::Handwritten, true);
}

TEST_F(AuthoredClick, AConditionSavedWithItsSourceAloneIsBuiltFromItAndAnswersNo) {
    ClickTheDoor(Gate::SourceWithoutUnit, false);
}

} // namespace
