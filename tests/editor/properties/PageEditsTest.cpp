// Every control of every page edited once through its widget: the exact command string,
// parsed by lua5.4, as one undo step that undoes and redoes exactly.
#include "PageHarness.h"
#include "editor/controls/QelCheckBox.h"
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

namespace {

class PageEdits : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        ASSERT_TRUE(LoadValidLinks(FromOsPath(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
        const TQelObjRef gameObject = game.GetGameObject();
        font = game.CreateObject(TableId::Fonts, gameObject, XmlId::GameFontLinks, false);
        font.SetName(TUtf8String("Serif"));
        cursor = game.CreateObject(TableId::Cursors, gameObject, XmlId::GameCursors, false);
        cursor.SetName(TUtf8String("Arrow"));
        outfit = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        outfit.SetName(TUtf8String("Coat"));
    }
    void TearDown() override {
        ClearValidLinkRules();
        PageHarness::TearDown();
    }
    struct Edit {
        const char* name;
        std::function<void()> edit;
        std::string command;
    };
    void Check(const std::vector<Edit>& edits) {
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(ExpectOneUndoStep(e.edit), std::vector<std::string>{e.command});
        }
    }
    static void Up(Component& spinner) { SendKey(spinner, kKeyUp); }
    static void Tick(Component& box) { SendKey(box, kKeySpace, {}, kEventKeyUp); }
    static void Click(Component& button) { Send(button, kEventLeftUp); }
    static void Press(Component& target, uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x;
        event.y = y;
        target.HandleEvent(&event);
    }
    static void Choose(QelLinkComboBox& combo, const TQelObjRef& object) { combo.Select(combo.FindEntry(object)); }
    static std::string Id(const TQelObjRef& object) { return "'" + WxStringToUtf8(GetObjectIdText(object)) + "'"; }

    TQelObjRef font, cursor, outfit;
};

TEST_F(PageEdits, TheScenePage) {
    EditorSceneProperties* page = Open(new EditorSceneProperties);
    hall.SetPath(XmlId::SceneLightMap, u"pictures\\light.png", 0);
    hall.StoreLink(XmlId::SceneTestCharacter, hero, false, false);
    Select(hall);
    const std::string ref = Ref(hall);
    Check({
        {"continue music", [&] { Tick(*page->GetContinueMusic()); }, "setValue(VSceneContinueMusic,true," + ref + ")"},
        {"balance", [&] { Up(*page->GetBalance()); }, "setValue(VSceneMusicBalance,1," + ref + ")"},
        {"volume", [&] { Send(*page->GetVolume(), kEventWheelDown); Send(*page->GetVolume(), kEventLeftUp); },
         "setValue(VSceneMusicVolume,-1," + ref + ")"},
        {"light map", [&] { page->GetLightMap()->Clear(); }, "setValue(VSceneLightMap,''," + ref + ")"},
        {"scroll on edges", [&] { Tick(*page->GetScrollOnEdges()); }, "setValue(VSceneScrollOnEdges,true," + ref + ")"},
        {"test character", [&] { Click(*page->GetTestCharacter()->GetClearButton()); },
         "setValue(VSceneTestCharacter," + Id(TQelObjRef()) + "," + ref + ")"},
    });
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

TEST_F(PageEdits, TheObjectAndEffectsPages) {
    EditorObjectProperties* page = Open(new EditorObjectProperties(false));
    EditorObjectEffects* effects = Open(new EditorObjectEffects);
    door.StoreLink(XmlId::ObjectValue, coins, false, false);
    Select(door);
    const std::string ref = Ref(door);
    Check({
        {"position", [&] { Up(*page->GetPosition()->GetXSpinner()); },
         "setValue(VObjectPosition,{x=1,y=0}," + ref + ")"},
        {"centre", [&] { Up(*page->GetCenter()); }, "setValue(VObjectCenter,0," + ref + ")"},
        {"walkable", [&] { Tick(*page->GetWalkable()); }, "setValue(VObjectIsWalkable,true," + ref + ")"},
        {"direction", [&] {
             Press(*page->GetDirection(), kEventLeftDown, 58, 30);
             Press(*page->GetDirection(), kEventLeftUp, 58, 30);
         }, "setValue(VObjectDirection,0," + ref + ")"},
        {"standard animation", [&] { Choose(*page->GetAnimation(), animation); },
         "setValue(VObjectAnimation," + Id(animation) + "," + ref + ")"},
        {"negate", [&] { Tick(*page->GetNegate()); }, "setValue(VObjectConditionNegate,true," + ref + ")"},
        {"value", [&] { Click(*page->GetValue()->GetClearButton()); },
         "setValue(VObjectValue," + Id(TQelObjRef()) + "," + ref + ")"},
        {"operator <", [&] { page->GetOperator()->Select(3); }, "setValue(VObjectValueOperator,3," + ref + ")"},
        {"value number", [&] { Up(*page->GetValueNumber()); }, "setValue(VObjectValueInt,1," + ref + ")"},
        {"scroll factor x", [&] { Up(*effects->GetScrollFactorX()); }, "setValue(VObjectScrollFactorX,101," + ref + ")"},
        {"scroll factor y", [&] { Up(*effects->GetScrollFactorY()); }, "setValue(VObjectScrollFactorY,101," + ref + ")"},
        {"snoop position", [&] { Up(*effects->GetSnoopPosition()->GetYSpinner()); },
         "setValue(VObjectSnoopAnimationPos,{x=0,y=1}," + ref + ")"},
        {"light map affected", [&] { Tick(*effects->GetLightmapAffected()); },
         "setValue(VObjectLightmapAffected,true," + ref + ")"},
    });
    EXPECT_EQ(door.GetInt(XmlId::ObjectValueOperator), 3);
}

TEST_F(PageEdits, TheCharacterPage) {
    EditorCharacterProperties* page = Open(new EditorCharacterProperties);
    hero.StoreLink(XmlId::CharacterStartScene, hall, false, false);
    Select(hero);
    const std::string ref = Ref(hero);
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
        {"font", [&] { Choose(*page->GetFont(0), font); }, "setValue(VCharacterFont," + Id(font) + "," + ref + ")"},
        {"active used dialog font", [&] { Choose(*page->GetFont(4), font); },
         "setValue(VCharacterActiveUsedDialogFont," + Id(font) + "," + ref + ")"},
        {"dialog cursor", [&] { Choose(*page->GetDialogCursor(), cursor); },
         "setValue(VCharacterDialogCursor," + Id(cursor) + "," + ref + ")"},
        {"harmonize", [&] { Tick(*page->GetHarmonize()); },
         "setValue(VCharacterHarmonizeWalkAnimations,true," + ref + ")"},
    });
}

TEST_F(PageEdits, NamesWithQuotesAndBackslashesArriveByteForByte) {
    EditorObjectProperties* page = Open(new EditorObjectProperties(false));
    ASSERT_TRUE(StartDummyVideo());
    Select(door);
    std::vector<std::string> names = DictionaryWordsWithApostrophe(2);
    ASSERT_EQ(names.size(), 2u) << "the system dictionary (wamerican) is missing";
    names.push_back("C:\\doors\\'n'");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TextBox* box = page->GetName()->GetTextBox();
        // The old name goes first (its own edit), then the new one comes in one paste.
        const uint64_t length = box->GetText().size();
        box->carets[0] = {length, 0, length, 0};
        SendKey(*box, kKeyDelete);
        FlushLinkNotifications();
        ASSERT_EQ(box->GetText(), "");
        const std::vector<std::string> step = ExpectOneUndoStep([&] {
            TClipboard::Get().SetText(Utf8ToWxString(name));
            SendKey(*box, kKeyA + ('V' - 'A'), kControl);
        });
        ASSERT_EQ(step.size(), 1u);
        // The name is the text of the object's name text, edited in the current language.
        EXPECT_EQ(step[0].rfind("textUpdate(VTextTextLanguages," + Id(door.GetLink(XmlId::ObjectName)) + ",", 0), 0u)
            << step[0];
        page->GetName()->ReadValue();
        EXPECT_EQ(box->GetText(), name);
    }
}

} // namespace
