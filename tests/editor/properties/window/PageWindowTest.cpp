// The pages in a window under the private X server with skin 0 on the OpenGL device: the demo
// project's scenes, objects and characters in an object list connected to a page, chosen by
// pushed clicks; "continue music" ticked and a new object name typed the same way, each taken
// back with Ctrl+Z as the main window's Undo does; screenshots compared with golden pictures
// (QEL_UPDATE_GOLDEN=1 writes them instead: look at them before checking in). The translator
// page shows a clicked text with its id and name and takes a typed change back with Ctrl+Z.

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/SelectionContext.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "data/game/TTextRef.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorDialogPartProperties.h"
#include "editor/properties/EditorOutfitProperties.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorSceneProperties.h"
#include "editor/properties/EditorTranslator.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/DemoWindowTestSupport.h"

namespace {

constexpr float kListWidth = 180;

class PageWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure()) return;
        list = Place(new QelObjListCtrl, {0, 0, kListWidth, float(kRootHeight)});
    }
    template <class Page> Page* Show(Page* page, const std::string& table) {
        const TQelObjFilter filter(&game, table);
        list->SetFilterWithoutOwner(&filter, 1);
        Place(page, {kListWidth, 0, float(kRootWidth) - kListWidth, float(kRootHeight)});
        page->GetSelectionContext(0)->Connect(list->GetSelectionContext(), true, false);
        return page;
    }
    // A click on the list's row of the named object.
    void ChooseRow(const char* name) {
        for (uint64_t row = 0; row < list->GetCount(false); ++row) {
            if (list->GetRowObject(int32_t(row)).GetName().ToStdString() != name) continue;
            PushClick(20, int32_t(row) * list->GetRowHeight() + list->GetRowHeight() / 2);
            Run();
            return;
        }
        ADD_FAILURE() << "no row " << name;
    }
    void ClickOn(Component& widget, int32_t dx = 6, int32_t dy = 6) {
        int32_t x = 0, y = 0;
        widget.LocalToGlobal(x, y);
        PushClick(x + dx, y + dy);
        Run();
    }

    QelObjListCtrl* list = nullptr;
};

TEST_F(PageWindow, TheScenePageFollowsTheListAndContinueMusicGreysTheMusic) {
    EditorSceneProperties* page = Show(new EditorSceneProperties, "\\eScenes");
    ChooseRow("Hall");
    EXPECT_EQ(page->GetObject(), Named(u"Hall", TableId::Scenes));
    EXPECT_FALSE(page->GetCursor()->IsVisible());
    Compare("page-scene-hall.png");
    ChooseRow("Title");
    const TQelObjRef title = Named(u"Title", TableId::Scenes);
    ASSERT_EQ(page->GetObject(), title);
    EXPECT_TRUE(page->GetCursor()->IsVisible());
    EXPECT_FALSE(page->GetWaySystem()->IsVisible());
    Compare("page-scene-title.png");

    ASSERT_FALSE(title.GetBool(XmlId::SceneContinueMusic));
    ClickOn(*page->GetContinueMusic());
    EXPECT_TRUE(title.GetBool(XmlId::SceneContinueMusic));
    EXPECT_FALSE(page->GetMusic()->IsEnabled()) << "the music path greys";
    PushControlZ();
    EXPECT_FALSE(title.GetBool(XmlId::SceneContinueMusic));
    EXPECT_TRUE(page->GetMusic()->IsEnabled());
}

TEST_F(PageWindow, ATypedObjectNameIsTakenBackByControlZ) {
    EditorObjectProperties* page = Show(new EditorObjectProperties(false), "\\eObjects");
    ChooseRow("Key on the floor");
    ASSERT_FALSE(page->GetObject().IsEmpty());
    TextBox* box = page->GetName()->GetTextBox();
    const std::string before = box->GetText();
    ClickOn(*box, int32_t(box->GetRect().width) - 4);
    PushTap(SDLK_END);
    PushText("!");
    Run();
    EXPECT_EQ(box->GetText(), before + "!");
    Compare("page-object-key.png");
    PushControlZ();
    page->GetName()->ReadValue();
    EXPECT_EQ(box->GetText(), before);
}

TEST_F(PageWindow, TheCharacterPage) {
    EditorCharacterProperties* page = Show(new EditorCharacterProperties, "\\eCharacters");
    ASSERT_GT(list->GetCount(false), 0u);
    const std::string first = list->GetRowObject(0).GetName().ToStdString();
    ChooseRow(first.c_str());
    EXPECT_EQ(page->GetObject(), list->GetRowObject(0));
    Compare("page-character.png");
}

TEST_F(PageWindow, ATypedDialogPartTextAndItsNameAreTakenBackByOneControlZ) {
    EditorDialogPartProperties* page = Show(new EditorDialogPartProperties, "\\eDialogParts");
    ASSERT_GT(list->GetCount(false), 0u);
    const TQelObjRef part = list->GetRowObject(0);
    ChooseRow(part.GetName().ToStdString().c_str());
    ASSERT_EQ(page->GetObject(), part);
    const std::string name = part.GetName().ToStdString();
    const std::string text = WxStringToUtf8(TTextRef(part.GetLink(XmlId::DialogPartText)).GetText());
    TextBox* box = page->GetText()->GetTextBox();
    ClickOn(*box, 10);
    PushTap(SDLK_END);
    PushText("?!");
    Run();
    EXPECT_EQ(WxStringToUtf8(TTextRef(part.GetLink(XmlId::DialogPartText)).GetText()), text + "?!");
    EXPECT_EQ(part.GetName().ToStdString().substr(part.GetName().ToStdString().size() - 2), "?!");
    Compare("page-dialog-part.png");
    PushControlZ();
    EXPECT_EQ(WxStringToUtf8(TTextRef(part.GetLink(XmlId::DialogPartText)).GetText()), text);
    EXPECT_EQ(part.GetName().ToStdString(), name) << "the one undo restores the name too";
}

TEST_F(PageWindow, TheOutfitsLightingRadiosClickedThrough) {
    EditorOutfitProperties* page = Show(new EditorOutfitProperties, "\\eOutfits");
    const TQelObjRef coat = Named(u"Coat", TableId::Outfits);
    coat.SetPath(XmlId::OutfitModel, u"models\\hero.dae", 0);
    ChooseRow("Coat");
    ASSERT_EQ(page->GetObject(), coat);
    ASSERT_TRUE(page->GetLightColor()->IsVisible());
    const struct {
        RadioButton* radio;
        int32_t color;
        bool toon;
    } clicks[] = {{page->GetLightingRealistic(), 0xFFFFFF, false},
                  {page->GetLightingCartoon(), 0xFFFFFF, true},
                  {page->GetLightingNone(), 0, false}};
    for (const auto& c : clicks) {
        ClickOn(*c.radio);
        EXPECT_TRUE(c.radio->IsSelected());
        EXPECT_EQ(coat.GetInt(XmlId::OutfitLightColor), c.color);
        EXPECT_EQ(coat.GetBool(XmlId::OutfitModelUseToonShading), c.toon);
    }
    ClickOn(*page->GetLightingCartoon());
    Compare("page-outfit-model.png");
    PushControlZ();
    EXPECT_TRUE(page->GetLightingNone()->IsSelected());
}

TEST_F(PageWindow, TheTranslatorPageShowsTheClickedTextAndControlZTakesATypedChangeBack) {
    EditorTranslator* page = Show(new EditorTranslator, "\\eTexts");
    ASSERT_GT(list->GetCount(false), 0u);
    const TQelObjRef text = list->GetRowObject(0);
    PushClick(20, list->GetRowHeight() / 2);
    Run();
    ASSERT_EQ(page->GetObject(), text);
    EXPECT_EQ(page->GetIdLabel()->GetText(), "ID " + std::to_string(text.GetId().id));
    EXPECT_EQ(page->GetNameLabel()->GetText(), text.GetName().ToStdString());
    const std::string before = WxStringToUtf8(TTextRef(text).GetText());
    TextBox* box = page->GetEditingText()->GetTextBox();
    ClickOn(*box, int32_t(box->GetRect().width) - 4);
    PushTap(SDLK_END);
    PushText("!");
    Run();
    EXPECT_EQ(WxStringToUtf8(TTextRef(text).GetText()), before + "!");
    Compare("page-translator.png");
    PushControlZ();
    EXPECT_EQ(WxStringToUtf8(TTextRef(text).GetText()), before);
}

} // namespace
