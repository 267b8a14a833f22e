// Every control of every page edited once through its widget: the exact command string,
// parsed by lua5.4, as one undo step that undoes and redoes exactly.
#include "PageHarness.h"
#include "editor/components/ComponentSelectOverlay.h"
#include "editor/components/QelComponentControl.h"
#include "editor/controls/QelCheckBox.h"
#include "gui/editorwidgets/TreeView.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelFaderCtrl.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelLinksCtrl.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorObjectEffects.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorSceneProperties.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Spinner.h"
#include "platform/PathFunctions.h"
#include "platform/TClipboard.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// Each test fills the fields it needs directly on the objects, selects one, and passes a table of
// edits to Check. An edit drives the widget as a user would, by key, mouse or clipboard, and the
// expected command is spelled out in full, so a change in how a control writes its value shows up
// as a different string.
class PageEdits : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        // The rules are loaded through free functions and outlive the fixture, so TearDown clears
        // them again. An ASSERT in SetUp returns from it at once and the test body does not run.
        ASSERT_TRUE(LoadValidLinks(FromOsPath(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
        const TQelObjRef gameObject = game.GetGameObject();
        // These objects give the link boxes something to choose. Each hangs under the owner whose
        // page offers it: fonts, cursors and particles under the game, the way system under the
        // hall, outfit and comment set under the hero.
        font = game.CreateObject(TableId::Fonts, gameObject, XmlId::GameFontLinks, false);
        font.SetName(TUtf8String("Serif"));
        cursor = game.CreateObject(TableId::Cursors, gameObject, XmlId::GameCursors, false);
        cursor.SetName(TUtf8String("Arrow"));
        outfit = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        outfit.SetName(TUtf8String("Coat"));
        particles = game.CreateObject(TableId::ParticleContainers, gameObject, XmlId::GameParticleContainerLinks, false);
        particles.SetName(TUtf8String("Dust"));
        path = game.CreateObject(TableId::WaySystems, hall, XmlId::SceneWaySystems, false);
        path.SetName(TUtf8String("Path"));
        remarks = game.CreateObject(TableId::CommentSets, hero, XmlId::CharacterCommentSets, false);
        remarks.SetName(TUtf8String("Remarks"));
    }
    void TearDown() override {
        ClearValidLinkRules();
        PageHarness::TearDown();
    }
    // The command is built when the table is made, before any edit runs, so it can only depend on
    // ids and references that the edits leave alone.
    struct Edit {
        const char* name;
        std::function<void()> edit;
        std::string command;
    };
    // The edits run in order on the same object and nothing is reset in between, so a later one
    // starts from what the earlier ones left. Comparing with a list of one command also fails an
    // edit that writes a second one.
    void Check(const std::vector<Edit>& edits) {
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(ExpectOneUndoStep(e.edit), std::vector<std::string>{e.command});
        }
    }
    static void Up(Component& spinner) { SendKey(spinner, kKeyUp); }
    // The box is ticked when the space key is released, so only a key-up event is sent.
    static void Tick(Component& box) { SendKey(box, kKeySpace, {}, kEventKeyUp); }
    static void Click(Component& button) { Send(button, kEventLeftUp); }
    // For controls that care where the mouse is; the other helpers send events without a position.
    static void Press(Component& target, uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x;
        event.y = y;
        target.HandleEvent(&event);
    }
    // Looks the entry up by its object, so the tests do not depend on the order in which the box
    // lists its entries.
    static void Choose(QelLinkComboBox& combo, const TQelObjRef& object) { combo.Select(combo.FindEntry(object)); }
    // The id as a quoted Lua string. An empty reference goes the same way, which gives the text
    // that a cleared link writes.
    static std::string Id(const TQelObjRef& object) { return "'" + WxStringToUtf8(GetObjectIdText(object)) + "'"; }

    TQelObjRef font, cursor, outfit, particles, path, remarks;
};

TEST_F(PageEdits, TheScenePage) {
    ASSERT_TRUE(StartDummyVideo()) << "the audio busses are pasted through the clipboard";
    EditorSceneProperties* page = Open(new EditorSceneProperties);
    // Clearing an empty field would change nothing, so the paths and the test character get a
    // value first. They are set before Select, so the page shows them when it opens the scene.
    hall.SetPath(XmlId::SceneLightMap, u"pictures\\light.png", 0);
    hall.SetPath(XmlId::SceneBackgroundMusic, u"sounds\\theme.ogg", 0);
    hall.SetPath(XmlId::SceneSavegameScreenshot, u"pictures\\shot.png", 0);
    hall.StoreLink(XmlId::SceneTestCharacter, hero, false, false);
    Select(hall);
    const std::string ref = Ref(hall);
    // A number spinner writes the value after its step, so the balance goes from 0 to 1. The
    // volume needs two events for its one command: the wheel moves the fader and the button
    // release follows it. The cleared test character is written as the id of an empty reference.
    Check({
        {"continue music", [&] { Tick(*page->GetContinueMusic()); }, "setValue(VSceneContinueMusic,true," + ref + ")"},
        {"balance", [&] { Up(*page->GetBalance()); }, "setValue(VSceneMusicBalance,1," + ref + ")"},
        {"volume", [&] { Send(*page->GetVolume(), kEventWheelDown); Send(*page->GetVolume(), kEventLeftUp); },
         "setValue(VSceneMusicVolume,-1," + ref + ")"},
        {"light map", [&] { page->GetLightMap()->Clear(); }, "setValue(VSceneLightMap,''," + ref + ")"},
        {"background music", [&] { page->GetMusic()->Clear(); }, "setValue(VSceneBackgroundMusic,''," + ref + ")"},
        {"savegame screenshot", [&] { page->GetScreenshot()->Clear(); },
         "setValue(VSceneSavegameScreenshot,''," + ref + ")"},
        {"particle system", [&] { Choose(*page->GetParticleSystem(), particles); },
         "setValue(VSceneParticleSystem," + Id(particles) + "," + ref + ")"},
        {"way system", [&] { Choose(*page->GetWaySystem(), path); },
         "setValue(VSceneCurrentWaySystem," + Id(path) + "," + ref + ")"},
        {"audio busses", [&] {
             // The clipboard holds a Lua list with the id of one bus, and the command has to carry
             // that same list.
             TClipboard::Get().SetText(Utf8ToWxString("{" + Id(music) + "}"));
             page->GetAudioBusses()->Paste();
         }, "setValue(VSceneAudioBusses,{" + Id(music) + "}," + ref + ")"},
        {"scroll on edges", [&] { Tick(*page->GetScrollOnEdges()); }, "setValue(VSceneScrollOnEdges,true," + ref + ")"},
        {"test character", [&] { Click(*page->GetTestCharacter()->GetClearButton()); },
         "setValue(VSceneTestCharacter," + Id(TQelObjRef()) + "," + ref + ")"},
    });
    // The same page moves on to a second scene, so the commands that follow must name this one and
    // no longer the hall. The scroll step is expected at 2 after one step up.
    Select(title);
    const std::string menu = Ref(title);
    Check({
        {"cursor", [&] { Choose(*page->GetCursor(), cursor); }, "setValue(VSceneCursor," + Id(cursor) + "," + menu + ")"},
        {"savegame font", [&] { Choose(*page->GetSavegameFont(), font); },
         "setValue(VSceneSavegameFont," + Id(font) + "," + menu + ")"},
        {"savegame scroll step", [&] { Up(*page->GetScrollStep()); },
         "setValue(VSceneSavegameScrollStep,2," + menu + ")"},
    });
}

// The scene's own components are behaviours of the scene: its chooser offers the classes
// derived from SceneBehaviour, and only them.
TEST_F(PageEdits, TheScenePageOffersSceneBehaviours) {
    EditorSceneProperties* page = Open(new EditorSceneProperties);
    Select(hall);
    // Inside this test door is a class definition and hides the fixture's object of that name.
    ClassDef sceneBase, objectBase, greeter, door;
    sceneBase.symbol = InternSymbol("SceneBehaviour");
    objectBase.symbol = InternSymbol("ObjectBehaviour");
    greeter.symbol = InternSymbol("Greeter");
    // The base class alone decides what is offered: Greeter derives from SceneBehaviour and
    // SwingingDoor from ObjectBehaviour. The two bases are not put into the class map themselves.
    greeter.baseClass = &sceneBase;
    door.symbol = InternSymbol("SwingingDoor");
    door.baseClass = &objectBase;
    // The map is given the addresses of local variables, so both entries have to be removed before
    // the test returns.
    GameClassMap().Set(greeter.symbol, &greeter);
    GameClassMap().Set(door.symbol, &door);
    ComponentSelectOverlay* chooser = page->GetComponents()->ShowChooser(hall);
    ASSERT_NE(chooser, nullptr);
    std::vector<std::string> offered;
    // The tree has two levels below its root, groups and then the classes, so only the texts of
    // the inner level are collected.
    for (TreeItem* group : chooser->GetTree()->GetRootItem()->children)
        for (TreeItem* row : group->children) offered.push_back(row->text);
    EXPECT_EQ(offered, std::vector<std::string>{"Greeter"});
    // The chooser is closed before the classes it lists leave the map.
    chooser->Close(0);
    GameClassMap().Remove(greeter.symbol);
    GameClassMap().Remove(door.symbol);
}

TEST_F(PageEdits, TheObjectAndEffectsPages) {
    EditorObjectProperties* page = Open(new EditorObjectProperties(false));
    // Both pages are open at once and one Select serves them both, so their edits share a table
    // and an undo queue.
    EditorObjectEffects* effects = Open(new EditorObjectEffects);
    // The two links and the model path need a value, or their clear buttons would have nothing to
    // take away.
    door.StoreLink(XmlId::ObjectValue, coins, false, false);
    door.StoreLink(XmlId::ObjectSnoopAnimation, animation, false, false);
    door.SetPath(XmlId::ObjectModel, u"models\\door.glb", 0);
    Select(door);
    const std::string ref = Ref(door);
    // A position is written whole even when one spinner moves: stepping x gives {x=1,y=0} and
    // stepping y of the snoop position gives {x=0,y=1}. The scroll factors step from 100 to 101,
    // and choosing entry 3 of the operator box writes 3.
    Check({
        {"position", [&] { Up(*page->GetPosition()->GetXSpinner()); },
         "setValue(VObjectPosition,{x=1,y=0}," + ref + ")"},
        {"centre", [&] { Up(*page->GetCenter()); }, "setValue(VObjectCenter,0," + ref + ")"},
        {"walkable", [&] { Tick(*page->GetWalkable()); }, "setValue(VObjectIsWalkable,true," + ref + ")"},
        {"direction", [&] {
             // Press and release at the same point are one drag of no length, and together they
             // make one command with the direction 0.
             Press(*page->GetDirection(), kEventLeftDown, 58, 30);
             Press(*page->GetDirection(), kEventLeftUp, 58, 30);
         }, "setValue(VObjectDirection,0," + ref + ")"},
        {"standard animation", [&] { Choose(*page->GetAnimation(), animation); },
         "setValue(VObjectAnimation," + Id(animation) + "," + ref + ")"},
        {"model", [&] { page->GetModel()->Clear(); }, "setValue(VObjectModel,''," + ref + ")"},
        {"negate", [&] { Tick(*page->GetNegate()); }, "setValue(VObjectConditionNegate,true," + ref + ")"},
        {"value", [&] { Click(*page->GetValue()->GetClearButton()); },
         "setValue(VObjectValue," + Id(TQelObjRef()) + "," + ref + ")"},
        {"operator <", [&] { page->GetOperator()->Select(3); }, "setValue(VObjectValueOperator,3," + ref + ")"},
        {"value number", [&] { Up(*page->GetValueNumber()); }, "setValue(VObjectValueInt,1," + ref + ")"},
        {"scroll factor x", [&] { Up(*effects->GetScrollFactorX()); }, "setValue(VObjectScrollFactorX,101," + ref + ")"},
        {"scroll factor y", [&] { Up(*effects->GetScrollFactorY()); }, "setValue(VObjectScrollFactorY,101," + ref + ")"},
        {"snoop animation", [&] { Click(*effects->GetSnoopAnimation()->GetClearButton()); },
         "setValue(VObjectSnoopAnimation," + Id(TQelObjRef()) + "," + ref + ")"},
        {"snoop position", [&] { Up(*effects->GetSnoopPosition()->GetYSpinner()); },
         "setValue(VObjectSnoopAnimationPos,{x=0,y=1}," + ref + ")"},
        {"light map affected", [&] { Tick(*effects->GetLightmapAffected()); },
         "setValue(VObjectLightmapAffected,true," + ref + ")"},
    });
    // Each step is redone after its undo, so the door still holds the chosen operator. The entry's
    // index is the stored value, with no mapping in between.
    EXPECT_EQ(door.GetInt(XmlId::ObjectValueOperator), 3);
}

TEST_F(PageEdits, TheCharacterPage) {
    EditorCharacterProperties* page = Open(new EditorCharacterProperties);
    // Every link that is cleared below is set here first, and so is the walking sound. The outfit,
    // the comment set, the fonts and the cursor are left empty, because their edits choose a
    // value.
    hero.StoreLink(XmlId::CharacterStartScene, hall, false, false);
    hero.StoreLink(XmlId::CharacterStartObject, key, false, false);
    hero.StoreLink(XmlId::CharacterAudioBus, music, false, false);
    hero.StoreLink(XmlId::CharacterSnoopAnimation, animation, false, false);
    hero.SetPath(XmlId::CharacterWalkingSound, u"sounds\\steps.ogg", 0);
    Select(hero);
    const std::string ref = Ref(hero);
    // Not every field starts at zero. Stepping the action destination's y gives {x=-1,y=0}, so
    // both coordinates start at -1 and the untouched x goes along. Scale starts switched on, so
    // its tick writes false, while harmonize starts off and writes true. The font boxes are told
    // apart by index alone: 0 is the character's font, 1 and 2 the inactive and active dialog
    // fonts, 3 and 4 the same pair for used dialogs.
    Check({
        {"outfit", [&] { Choose(*page->GetOutfit(), outfit); },
         "setValue(VCharacterCurrentOutfit," + Id(outfit) + "," + ref + ")"},
        {"start scene", [&] { Click(*page->GetStartScene()->GetClearButton()); },
         "setValue(VCharacterStartScene," + Id(TQelObjRef()) + "," + ref + ")"},
        {"start position", [&] { Up(*page->GetStartPosition()->GetXSpinner()); },
         "setValue(VCharacterStartPos,{x=1,y=0}," + ref + ")"},
        {"action destination", [&] { Up(*page->GetActionDestination()->GetYSpinner()); },
         "setValue(VCharacterActionDestPosition,{x=-1,y=0}," + ref + ")"},
        {"scale", [&] { Tick(*page->GetScale()); }, "setValue(VCharacterScale,false," + ref + ")"},
        {"scale factor", [&] { Up(*page->GetScaleFactor()); }, "setValue(VCharacterScaleFactor,101," + ref + ")"},
        {"walking sound", [&] { page->GetWalkingSound()->Clear(); },
         "setValue(VCharacterWalkingSound,''," + ref + ")"},
        {"stands at", [&] { Click(*page->GetStartObject()->GetClearButton()); },
         "setValue(VCharacterStartObject," + Id(TQelObjRef()) + "," + ref + ")"},
        {"snoop animation", [&] { Click(*page->GetSnoopAnimation()->GetClearButton()); },
         "setValue(VCharacterSnoopAnimation," + Id(TQelObjRef()) + "," + ref + ")"},
        {"snoop position", [&] { Up(*page->GetSnoopPosition()->GetXSpinner()); },
         "setValue(VCharacterSnoopAnimationOffsetPos,{x=1,y=0}," + ref + ")"},
        {"audio bus", [&] { Click(*page->GetAudioBus()->GetClearButton()); },
         "setValue(VCharacterAudioBus," + Id(TQelObjRef()) + "," + ref + ")"},
        {"comment set", [&] { Choose(*page->GetCommentSet(), remarks); },
         "setValue(VCharacterCurrentCommentSet," + Id(remarks) + "," + ref + ")"},
        {"font", [&] { Choose(*page->GetFont(0), font); }, "setValue(VCharacterFont," + Id(font) + "," + ref + ")"},
        {"inactive dialog font", [&] { Choose(*page->GetFont(1), font); },
         "setValue(VCharacterInactiveDialogFont," + Id(font) + "," + ref + ")"},
        {"active dialog font", [&] { Choose(*page->GetFont(2), font); },
         "setValue(VCharacterActiveDialogFont," + Id(font) + "," + ref + ")"},
        {"inactive used dialog font", [&] { Choose(*page->GetFont(3), font); },
         "setValue(VCharacterInactiveUsedDialogFont," + Id(font) + "," + ref + ")"},
        {"active used dialog font", [&] { Choose(*page->GetFont(4), font); },
         "setValue(VCharacterActiveUsedDialogFont," + Id(font) + "," + ref + ")"},
        {"dialog cursor", [&] { Choose(*page->GetDialogCursor(), cursor); },
         "setValue(VCharacterDialogCursor," + Id(cursor) + "," + ref + ")"},
        {"harmonize", [&] { Tick(*page->GetHarmonize()); },
         "setValue(VCharacterHarmonizeWalkAnimations,true," + ref + ")"},
    });
}

TEST_F(PageEdits, NamesWithQuotesAndBackslashesArriveByteForByte) {
    // The names are pasted through the clipboard, which needs the video started first, as on the
    // scene page.
    ASSERT_TRUE(StartDummyVideo());
    EditorObjectProperties* objectPage = Open(new EditorObjectProperties(false));
    EditorSceneProperties* scenePage = Open(new EditorSceneProperties);
    EditorCharacterProperties* characterPage = Open(new EditorCharacterProperties);
    // Real words with an apostrophe come from the system's dictionary. The assert on the count
    // keeps a missing dictionary from quietly reducing the test to the name added by hand.
    std::vector<std::string> names = DictionaryWordsWithApostrophe(2);
    ASSERT_EQ(names.size(), 2u) << "the system dictionary (wamerican) is missing";
    // The text is C:\doors\'n'. It has a backslash before an ordinary letter, one right before a
    // quote, and a quote at the very end, where a wrong escape would swallow or close the Lua
    // string.
    names.push_back("C:\\doors\\'n'");
    const struct {
        const char* page;
        QelEditor* editor;
        QelLangTextCtrl* control;
        TQelObjRef object;
        int32_t field;
    } controls[] = {
        {"object", objectPage, objectPage->GetName(), door, XmlId::ObjectName},
        {"scene", scenePage, scenePage->GetName(), hall, XmlId::SceneName},
        {"character", characterPage, characterPage->GetName(), hero, XmlId::CharacterName},
    };
    for (const auto& c : controls) {
        // The object is given to its own page directly, since three different pages are open and
        // each row of the table drives one.
        c.editor->SetObject(c.object);
        // Each round leaves its name in the object, and the next round deletes it as the old one.
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(c.page) + ": " + name);
            TextBox* box = c.control->GetTextBox();
            // The old name goes first (its own edit), then the new one comes in one paste.
            const uint64_t length = box->GetText().size();
            // The caret entry is filled from the length of the current text, so that one Delete
            // empties the box whatever name was there. The assert below confirms it.
            box->carets[0] = {length, 0, length, 0};
            SendKey(*box, kKeyDelete);
            // Delivers what the deletion left pending, so that it does not fall into the step
            // measured next.
            FlushLinkNotifications();
            ASSERT_EQ(box->GetText(), "");
            const std::vector<std::string> step = ExpectOneUndoStep([&] {
                TClipboard::Get().SetText(Utf8ToWxString(name));
                // kKeyA plus the distance from A to V is the V key, so with Control this is the
                // paste shortcut.
                SendKey(*box, kKeyA + ('V' - 'A'), kControl);
            });
            ASSERT_EQ(step.size(), 1u);
            // The name is the text of the object's name text, edited in the current language.
            EXPECT_EQ(step[0].rfind("textUpdate(VTextTextLanguages," + Id(c.object.GetLink(c.field)) + ",", 0), 0u)
                << step[0];
            // The box would show the pasted text even if the command had stored something else.
            // Reading the value back from the object first makes the comparison cover the whole
            // way through the command.
            c.control->ReadValue();
            EXPECT_EQ(box->GetText(), name);
        }
    }
}

} // namespace
