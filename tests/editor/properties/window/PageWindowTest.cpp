// The pages in a window under the private X server with skin 0 on the OpenGL device: the demo
// project's scenes, objects and characters in an object list connected to a page, chosen by
// pushed clicks; "continue music" ticked and a new object name typed the same way, each taken
// back with Ctrl+Z as the main window's Undo does; screenshots compared with golden pictures
// (QEL_UPDATE_GOLDEN=1 writes them instead: look at them before checking in). The translator
// page shows a clicked text with its id and name and takes a typed change back with Ctrl+Z.
// Every page's rows keep apart, their texts fitted or shortened, from a side panel's width to
// the window's.

#include <functional>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "data/model/TTable.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/EditorActionArea.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentControl.h"
#include "editor/components/QelComponentList.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/dialogs/DlgLoadSequence.h"
#include "editor/dialogs/DlgWaypointsTool.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/SelectionContext.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/EditorAreaAction.h"
#include "editor/properties/EditorButtonProperties.h"
#include "editor/properties/EditorCharacterInterfaces.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorCommandGroup.h"
#include "editor/properties/EditorCommandProperties.h"
#include "editor/properties/EditorCommentSet.h"
#include "editor/properties/EditorCommentSetEntry.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorDialogArea.h"
#include "editor/properties/EditorDialogPartProperties.h"
#include "editor/properties/EditorDialogProperties.h"
#include "editor/properties/EditorFontProperties.h"
#include "editor/properties/EditorGameInfo.h"
#include "editor/properties/EditorGameOverview.h"
#include "editor/properties/EditorGameProperties.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/EditorInterfaceProperties.h"
#include "editor/properties/EditorMouseProperties.h"
#include "editor/properties/EditorObjectEffects.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorOutfitProperties.h"
#include "editor/properties/EditorSceneProperties.h"
#include "editor/properties/EditorSprite.h"
#include "editor/properties/EditorTranslator.h"
#include "editor/properties/EditorValue.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/properties/animation/EditorAnimationProperties.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/Spinner.h"
#include "lua/ObjectPaths.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/DemoWindowTestSupport.h"
#include "tests/editor/LayoutChecks.h"

namespace {

// The object list takes the left 180 pixels and the pages start where it ends, so a click at x =
// 20 lands in the list and never on a page.
constexpr float kListWidth = 180;

// Depth first, the first component of the kind below the container.
template <class Kind> Kind* FirstOfKind(Component* from) {
    // The start itself counts, so a component that is already of the kind comes back at once. A
    // null start gives null, as both casts then fail.
    if (auto* found = dynamic_cast<Kind*>(from)) return found;
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            if (Kind* found = FirstOfKind<Kind>(child)) return found;
    return nullptr;
}

// The pages as a person reads them: with the English texts, not their keys; the texts loaded
// before come back afterwards.
struct EnglishTexts {
    // Initialised before the constructor's body runs, so the copy is taken while the earlier texts
    // are still loaded. Moving it into the body after the load would save the English ones.
    LanguageTextTable texts = CopyLanguageTexts();
    EnglishTexts() {
        EXPECT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    }
    ~EnglishTexts() { ReplaceLanguageTexts(texts); }
};

// Holds the object list on the left and gives the tests their steps. A test shows a page, which
// ties it to the list's selection, then pushes mouse and key events and calls Run to have them
// handled; without the Run a pushed event has no effect yet. What it checks is then read from the
// page, the game's objects or a screenshot.
class PageWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        // A fatal failure in the base's SetUp only leaves that function, so without this check the
        // list would be placed into a window that may not exist.
        if (HasFatalFailure()) return;
        list = Place(new QelObjListCtrl, {0, 0, kListWidth, float(kRootHeight)});
    }
    // Fills the list from the table expression, gives the page the rest of the window and connects
    // the page's first selection context to the list's. From then on a chosen row sets the page's
    // object, and the tests do not call SetObject themselves.
    template <class Page> Page* Show(Page* page, const std::string& table) {
        const TQelObjFilter filter(&game, table);
        list->SetFilterWithoutOwner(&filter, 1);
        Place(page, {kListWidth, 0, float(kRootWidth) - kListWidth, float(kRootHeight)});
        page->GetSelectionContext(0)->Connect(list->GetSelectionContext(), true, false);
        return page;
    }
    // A click on the list's row of the named object.
    void ChooseRow(const char* name) {
        // Finds the row by name and clicks its middle: with rows 20 pixels high, row 3 is clicked
        // at y = 70. This counts from the top of an unscrolled list, so the row must lie within
        // the visible part. Of several rows with the same name the first is taken.
        for (uint64_t row = 0; row < list->GetCount(false); ++row) {
            if (list->GetRowObject(int32_t(row)).GetName().ToStdString() != name) continue;
            PushClick(20, int32_t(row) * list->GetRowHeight() + list->GetRowHeight() / 2);
            Run();
            return;
        }
        ADD_FAILURE() << "no row " << name;
    }
    // The offsets count from the widget's upper left corner, turned into window coordinates. The
    // default of 6 by 6 lands just inside; for text boxes the tests pass a larger dx to reach the
    // end of the text.
    void ClickOn(Component& widget, int32_t dx = 6, int32_t dy = 6) {
        int32_t x = 0, y = 0;
        widget.LocalToGlobal(x, y);
        PushClick(x + dx, y + dy);
        Run();
    }

    // The first object of the table (the game object for the game); the demo has no value and
    // no action area, so they are made in the first scene, the area with an area action.
    TQelObjRef Example(int32_t table) {
        // The game's own table is answered first, because its object is fetched directly and not
        // searched for.
        if (table == TableId::Game) return game.GetGameObject();
        std::vector<TQelObjRef> objects;
        game.GetTable(table)->GetObjects(objects, true);
        if (!objects.empty()) return objects[0];
        // A missing object is made below an owner that comes from the same function, so the calls
        // nest: an area action asks for an action area, which asks for the first scene. Other
        // empty tables give an empty reference, which a caller has to check.
        if (table == TableId::Values)
            return game.CreateObject(table, Example(TableId::Scenes), XmlId::SceneValues, false);
        if (table == TableId::ActionAreas)
            return game.CreateObject(table, Example(TableId::Scenes), XmlId::SceneActionAreas, false);
        if (table == TableId::AreaActions)
            return game.CreateObject(table, Example(TableId::ActionAreas), XmlId::ActionAreaActions, false);
        return {};
    }

    // Set by SetUp and still null when the base's SetUp failed.
    QelObjListCtrl* list = nullptr;
};

// Chooses two scenes one after the other on the same page, since the visible rows must be worked
// out anew for each: the cursor row is hidden for Hall and shown for Title.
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

    // The click toggles, so the flag has to be off beforehand for it to mean "ticked".
    ASSERT_FALSE(title.GetBool(XmlId::SceneContinueMusic));
    ClickOn(*page->GetContinueMusic());
    EXPECT_TRUE(title.GetBool(XmlId::SceneContinueMusic));
    EXPECT_FALSE(page->GetMusic()->IsEnabled()) << "the music path greys";
    // The row is not chosen again after the undo, so the music path can only come back if the page
    // follows the change of the object.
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
    // Clicks 4 pixels inside the right edge to give the box the focus. The End key then puts the
    // caret behind the last character, wherever the click left it.
    ClickOn(*box, int32_t(box->GetRect().width) - 4);
    PushTap(SDLK_END);
    PushText("!");
    Run();
    EXPECT_EQ(box->GetText(), before + "!");
    Compare("page-object-key.png");
    PushControlZ();
    // Makes the box take its text from the object again, so the comparison below is with the
    // stored name.
    page->GetName()->ReadValue();
    EXPECT_EQ(box->GetText(), before);
}

TEST_F(PageWindow, TheCharacterPage) {
    EditorCharacterProperties* page = Show(new EditorCharacterProperties, "\\eCharacters");
    // The list must have a row before its first object is read.
    ASSERT_GT(list->GetCount(false), 0u);
    const std::string first = list->GetRowObject(0).GetName().ToStdString();
    // The name comes from row 0 and ChooseRow takes the first match, so row 0 is chosen even if
    // another character has the same name.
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
    // Name and text are both noted before typing, because typing the text changes the name as well
    // and the undo has to bring back the two together.
    const std::string name = part.GetName().ToStdString();
    const std::string text = WxStringToUtf8(TTextRef(part.GetLink(XmlId::DialogPartText)).GetText());
    TextBox* box = page->GetText()->GetTextBox();
    ClickOn(*box, 10);
    PushTap(SDLK_END);
    // Both characters arrive as one text event, before a single Run.
    PushText("?!");
    Run();
    EXPECT_EQ(WxStringToUtf8(TTextRef(part.GetLink(XmlId::DialogPartText)).GetText()), text + "?!");
    // The part's name follows its text, so it has to end in the two typed characters as well.
    EXPECT_EQ(part.GetName().ToStdString().substr(part.GetName().ToStdString().size() - 2), "?!");
    Compare("page-dialog-part.png");
    PushControlZ();
    EXPECT_EQ(WxStringToUtf8(TTextRef(part.GetLink(XmlId::DialogPartText)).GetText()), text);
    EXPECT_EQ(part.GetName().ToStdString(), name) << "the one undo restores the name too";
}

TEST_F(PageWindow, TheOutfitsLightingRadiosClickedThrough) {
    EditorOutfitProperties* page = Show(new EditorOutfitProperties, "\\eOutfits");
    const TQelObjRef coat = Named(u"Coat", TableId::Outfits);
    // The model is set before the row is chosen, so the page meets an outfit that already has one.
    // The lighting choices tested below depend on it, which the visible light colour confirms.
    coat.SetPath(XmlId::OutfitModel, u"models\\hero.dae", 0);
    ChooseRow("Coat");
    ASSERT_EQ(page->GetObject(), coat);
    ASSERT_TRUE(page->GetLightColor()->IsVisible());
    // Realistic and cartoon share the colour 0xFFFFFF and differ only in the toon flag, so both
    // fields are compared. None follows cartoon and therefore has to take back the flag as well as
    // the colour.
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
    // Cartoon is clicked once more after none, so one undo has a known state to return to: the
    // radio for none must be selected again, though nobody clicked it.
    ClickOn(*page->GetLightingCartoon());
    Compare("page-outfit-model.png");
    PushControlZ();
    EXPECT_TRUE(page->GetLightingNone()->IsSelected());
}

TEST_F(PageWindow, TheTranslatorPageShowsTheClickedTextAndControlZTakesATypedChangeBack) {
    EditorTranslator* page = Show(new EditorTranslator, "\\eTexts");
    ASSERT_GT(list->GetCount(false), 0u);
    const TQelObjRef text = list->GetRowObject(0);
    // The row is clicked by its position instead of its name, as the text wanted is simply the
    // first one.
    PushClick(20, list->GetRowHeight() / 2);
    Run();
    ASSERT_EQ(page->GetObject(), text);
    EXPECT_EQ(page->GetIdLabel()->GetText(), "ID " + std::to_string(text.GetId().id));
    EXPECT_EQ(page->GetNameLabel()->GetText(), text.GetName().ToStdString());
    // Read from the text object and not from the box, so the checks after typing and after the
    // undo speak about what is stored.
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

TEST_F(PageWindow, EveryPagesRowsKeepApartOnNarrowAndWidePages) {
    const EnglishTexts english;
    // The graphics tool wants a sizer from outside, which in the program belongs to a surrounding
    // section. An empty container of no size holds one here and takes no room from the pages.
    auto* graphicsSection = Place(new Container(""), {0, 0, 0, 0});
    auto* graphicsSizer = new AlignSizer;
    graphicsSection->SetSizer(graphicsSizer);
    const struct {
        const char* name;
        // A function instead of a finished page, so each page is created only when its turn comes
        // and after the English texts are loaded.
        std::function<QelEditor*()> make;
        int32_t table;
    } pages[] = {
        {"object", [] { return new EditorObjectProperties(false); }, TableId::Objects},
        {"object effects", [] { return new EditorObjectEffects; }, TableId::Objects},
        {"item picture", [] { return new EditorSprite(XmlId::ObjectSprite); }, TableId::Objects},
        {"character", [] { return new EditorCharacterProperties; }, TableId::Characters},
        {"character interfaces", [] { return new EditorCharacterInterfaces; }, TableId::Characters},
        {"dialog area", [] { return new EditorDialogArea; }, TableId::Characters},
        {"scene", [] { return new EditorSceneProperties; }, TableId::Scenes},
        {"outfit", [] { return new EditorOutfitProperties; }, TableId::Outfits},
        {"dialog", [] { return new EditorDialogProperties; }, TableId::Dialogs},
        {"dialog part", [] { return new EditorDialogPartProperties; }, TableId::DialogParts},
        {"interface", [] { return new EditorInterfaceProperties; }, TableId::Interfaces},
        {"button", [] { return new EditorButtonProperties; }, TableId::Buttons},
        {"command", [] { return new EditorCommandProperties; }, TableId::Buttons},
        {"command group", [] { return new EditorCommandGroup; }, TableId::Buttons},
        {"comment set", [] { return new EditorCommentSet; }, TableId::CommentSets},
        {"comment set entry", [] { return new EditorCommentSetEntry; }, TableId::CommentSetEntries},
        {"condition", [] { return new EditorCondition(false); }, TableId::Conditions},
        {"compact condition", [] { return new EditorCondition(true); }, TableId::Conditions},
        {"value", [] { return new EditorValue; }, TableId::Values},
        {"area action", [] { return new EditorAreaAction; }, TableId::AreaActions},
        {"font", [] { return new EditorFontProperties; }, TableId::Fonts},
        {"game", [] { return new EditorGameProperties; }, TableId::Game},
        {"game info", [] { return new EditorGameInfo; }, TableId::Game},
        {"game overview", [] { return new EditorGameOverview; }, TableId::Game},
        {"mouse", [] { return new EditorMouseProperties; }, TableId::Game},
        {"waypoints tool", [] { return new DlgWaypointsTool; }, TableId::Scenes},
        {"graphics tool", [graphicsSizer] { return new EditorGraphicsTool(graphicsSizer); }, TableId::Scenes},
        {"components",
         [] {
             // The component sheet needs the field, the kind of its components and a callback; the
             // callback does nothing, as only the layout is looked at.
             return new QelComponentControl(
                 XmlId::ObjectComponents, "ObjectBehaviour", nullptr, [](const TQelObjRef&) {}, true);
         },
         TableId::Objects},
        {"translator", [] { return new EditorTranslator; }, TableId::Texts},
        {"animation", [] { return new EditorAnimation; }, TableId::Animations},
        {"animation properties", [] { return new EditorAnimationProperties; }, TableId::Animations},
        {"action", [] { return new EditorActionProperties("Object"); }, TableId::Actions},
        {"action part", [] { return new EditorActionPartProperties; }, TableId::ActionParts},
        {"action area", [] { return new EditorActionArea(new EditorActionProperties("ActionArea")); },
         TableId::ActionAreas},
    };
    // As narrow as a side panel, narrower than two columns side by side need, and as wide as
    // the window leaves.
    const float widths[] = {300, 2 * QelEditor::kColumnRoom - 20, float(kRootWidth) - kListWidth};
    for (const auto& p : pages) {
        SCOPED_TRACE(std::string(p.name) + " page");
        // The page starts at the full width, gets its object and only then the three widths in
        // turn. Rows that depend on the object are therefore already decided when the spacing is
        // measured, and the same page has to cope with being narrowed and widened again.
        QelEditor* page =
            Place(p.make(), {kListWidth, 0, float(kRootWidth) - kListWidth, float(kRootHeight)});
        const TQelObjRef shown = Example(p.table);
        ASSERT_FALSE(shown.IsEmpty());
        page->SetObject(shown);
        for (const float width : widths) {
            SCOPED_TRACE(std::to_string(int(width)) + " pixels wide");
            page->SetRect({kListWidth, 0, width, float(kRootHeight)});
            // Laid out for the new width and run once before measuring, so the check does not see
            // the places left from the width before.
            page->Layout();
            Run();
            ExpectRowsKeepApart(*page);
        }
        // Every page is put at the same spot, so the finished one is hidden and does not lie over
        // the next.
        page->Hide();
    }
}

// Each caption of the grid's first column keeps a gap before what stands beside it (a control,
// or the first of a row of them); the number of captions checked.
int32_t ExpectGridCaptionsKeepAGap(const GridSizer& grid) {
    // Counts the pairs that were really compared. Cells without a label or without a usable
    // neighbour are passed over silently, so a caller has to check the number, or a changed layout
    // could pass with nothing tested.
    int32_t checked = 0;
    for (const GridSizer::Cell& caption : grid.cells) {
        auto* label = dynamic_cast<Label*>(caption.component);
        if (!label || caption.column != 0) continue;
        for (const GridSizer::Cell& control : grid.cells) {
            if (control.row != caption.row || control.column != 1) continue;
            Component* shown = control.component;
            // A cell holds either a component or a sizer. For a row of controls the first item
            // stands next to the caption, so that one is measured; if the first item is a sizer
            // itself, there is no component and the cell is skipped.
            if (!shown && control.sizer)
                if (auto* row = dynamic_cast<AlignSizer*>(control.sizer); row && !row->items.empty())
                    shown = row->items.front().component;
            if (!shown) continue;
            SCOPED_TRACE(label->GetText());
            ExpectCaptionKeepsAGapBefore(*label, *shown);
            ++checked;
        }
    }
    return checked;
}

// The way-point panel's captions keep off their values: "Position" off the point's "(x,y)".
TEST_F(PageWindow, TheWaypointPanelsCaptionsKeepAGapBeforeTheirValues) {
    const EnglishTexts english;
    // 300 pixels is the width of a side panel, where captions and values come closest.
    auto* panel = static_cast<DlgWaypointsTool*>(Place(new DlgWaypointsTool, {kListWidth, 0, 300, float(kRootHeight)}));
    panel->SetObject(Example(TableId::Scenes));
    panel->Layout();
    Run();
    const auto* column = static_cast<AlignSizer*>(panel->GetSizer());
    const GridSizer* grid = nullptr;
    // Looks for the grid among the column's direct items; if there were several, the last would be
    // taken.
    for (const auto& item : column->items)
        if (auto* found = dynamic_cast<GridSizer*>(item.sizer)) grid = found;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ExpectGridCaptionsKeepAGap(*grid), 4) << "position, preview character, size and scaling";
    // Only a scene is set and no way point chosen, so the position shows dashes in place of
    // numbers.
    EXPECT_EQ(panel->GetPositionLabel().GetText(), "(-,-)");
}

// A physics body's and a box fixture's captions, the longest among them too, keep a gap before
// their controls.
TEST_F(PageWindow, TheComponentSheetsCaptionsKeepAGapBeforeTheirControls) {
    auto* page = Place(new QelComponentControl(XmlId::ObjectComponents, "ObjectBehaviour", nullptr,
                                               [](const TQelObjRef&) {}, true),
                       {kListWidth, 0, 400, float(kRootHeight)});
    const TQelObjRef object = Example(TableId::Objects);
    page->SetObject(object);
    constexpr int32_t kBody = 3, kBoxFixture = 100;
    // Both components go onto one object, so their sheets stand below each other in the same list
    // and are checked in one pass.
    for (const int32_t kind : {kBody, kBoxFixture})
        ASSERT_TRUE(page->CreateInternalComponent(object, kind).IsSet()) << kind;
    Run();
    Run();
    int32_t checked = 0;
    // The cast is unchecked: the sheets of both kinds must use a grid as their outer sizer.
    for (QelComponent* panel : page->GetList()->GetPanels())
        checked += ExpectGridCaptionsKeepAGap(*static_cast<GridSizer*>(panel->GetSizer()));
    // A lower bound, so that further rows in a sheet do not break the test, while a sheet whose
    // captions are no longer found does.
    EXPECT_GE(checked, 8) << "the body's and the fixture's rows";
}

// A box fixture's row shows the box's corner and size as numbers beside its drawing button; a
// number typed into one of them, key by key, is one undo step.
TEST_F(PageWindow, ABoxFixtureShowsItsNumbersAndATypedOneIsOneUndoStep) {
    auto* page = Place(new QelComponentControl(XmlId::ObjectComponents, "ObjectBehaviour", nullptr,
                                               [](const TQelObjRef&) {}, true),
                       {kListWidth, 0, 500, float(kRootHeight)});
    const TQelObjRef object = Example(TableId::Objects);
    page->SetObject(object);
    constexpr int32_t kBoxFixture = 100;
    const TQelObjRef fixture = page->CreateInternalComponent(object, kBoxFixture);
    ASSERT_TRUE(fixture.IsSet());
    // The box reaches from -8 to 8 across and from -6 to 6 down, around the origin. Its four
    // numbers all differ, so a field showing the wrong one is noticed.
    const wxString stored = u"{'s':false,'fr':0.0,'r':0.0,'d':1.0,'b':{'x':-8,'y':-6,'w':16,'h':12}}";
    // The stored text is full of single quotes, which would end the command's argument early if
    // they were not escaped.
    ASSERT_TRUE(ExecuteCommandString(u"setValue(VComponentData,'" + EscapeCommandArgument(stored) + u"','" + GetObjectIdText(fixture) + u"')",
                                     nullptr, 0, wxString()));
    Run();
    Run();
    ASSERT_EQ(page->GetList()->GetPanels().size(), 1u);
    std::vector<Spinner*> numbers;
    // Collects the number fields from the rows of controls in the second column. They come in the
    // order of the sizer's items, which has to be x, y, width and height for the indexes used
    // below.
    for (const GridSizer::Cell& cell : static_cast<GridSizer*>(page->GetList()->GetPanels()[0]->GetSizer())->cells)
        if (cell.sizer && cell.column == 1)
            for (const AlignSizer::Item& item : static_cast<AlignSizer*>(cell.sizer)->items)
                if (auto* number = dynamic_cast<Spinner*>(item.component)) numbers.push_back(number);
    ASSERT_EQ(numbers.size(), 4u) << "x, y, width and height";
    const std::vector<std::string> shown = {numbers[0]->GetText(), numbers[1]->GetText(), numbers[2]->GetText(),
                                            numbers[3]->GetText()};
    EXPECT_EQ(shown, (std::vector<std::string>{"-8", "-6", "16", "12"}));
    for (Spinner* number : numbers)
        EXPECT_TRUE(number->IsVisible() && number->GetRect().width > 20) << "a number field too narrow to read";

    // The queue's position before typing; the commands of this edit are counted from here, after
    // the one that stored the box.
    const int32_t before = GetCommandQueue()->GetCurrentIndex();
    ClickOn(*numbers[2]);
    // Ctrl+A selects the old number, so the first key replaces 16 instead of adding a digit to it.
    PushKey(SDLK_LCTRL, true);
    PushTap(SDLK_a);
    PushKey(SDLK_LCTRL, false);
    Run();
    // Each digit gets its own Run, so the box sees 6 first and then 60 and writes both. Pushed
    // together they could arrive as one change, and the joining of several commands into one undo
    // step would not be tested.
    for (const char* key : {"6", "0"}) {
        PushText(key);
        Run();
    }
    PushTap(SDLK_RETURN);
    Run();
    const std::string typed = WxStringToUtf8(fixture.GetString(XmlId::ComponentData));
    EXPECT_NE(typed.find("'w':60"), std::string::npos) << typed;
    // The two digits make two commands; Enter adds none, since 60 is already stored.
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), before + 2) << "one step of two commands";
    // Clicks away from the number field first, so Ctrl+Z is pressed with the edit finished.
    ClickOn(*list);
    PushControlZ();
    // Compared as a whole text: the undo has to bring back the other entries as they were too, and
    // go past the 6 in between to the 16.
    EXPECT_EQ(fixture.GetString(XmlId::ComponentData), stored) << "one undo takes the whole number back";
    // The object is already restored, but the field shows it only after another Run.
    Run();
    EXPECT_EQ(numbers[2]->GetText(), "16");
}

// A text component's text is one row: Enter typed in it makes no line break.
TEST_F(PageWindow, ATextComponentsRowTakesNoLineBreak) {
    auto* page = Place(new QelComponentControl(XmlId::ObjectComponents, "ObjectBehaviour", nullptr,
                                               [](const TQelObjRef&) {}, true),
                       {kListWidth, 0, 500, float(kRootHeight)});
    const TQelObjRef object = Example(TableId::Objects);
    page->SetObject(object);
    constexpr int32_t kText = 1;
    ASSERT_TRUE(page->CreateInternalComponent(object, kText).IsSet());
    Run();
    Run();
    ASSERT_EQ(page->GetList()->GetPanels().size(), 1u);
    // The sheet's text row is searched for by its kind, so the test does not depend on how deep it
    // lies in the panel.
    auto* row = FirstOfKind<QelLangTextCtrl>(page->GetList()->GetPanels()[0]);
    ASSERT_TRUE(row);
    TextBox& box = *row->GetTextBox();
    ClickOn(box);
    // Each part is handled before the next is pushed, so Enter meets a box that already holds "Hi"
    // and the second word shows where the caret is afterwards.
    PushText("Hi");
    Run();
    PushTap(SDLK_RETURN);
    Run();
    PushText("there");
    Run();
    // Asked apart from the full comparison below, so that a failure says whether a line break got
    // in or whether Enter did something else, such as clearing the text or moving the caret.
    EXPECT_EQ(box.GetText().find('\n'), std::string::npos) << box.GetText();
    EXPECT_EQ(box.GetText(), "Hithere");
}

// The sequence question names the first and the last picture with the word between them set
// apart, as a sentence reads: "walk-0.png to walk-3.png", not "walk-0.pngtowalk-3.png".
TEST_F(PageWindow, TheSequenceQuestionSetsItsNamesApart) {
    const EnglishTexts english;
    auto* dialog = new DlgLoadSequence;
    dialog->SetFiles({u"hero\\hero-walk-right-0.png", u"hero\\hero-walk-right-3.png"});
    dialog->ShowModalDefaultSize(root.get(), nullptr);
    // Gives the opened dialog time to be laid out and shown before the labels' places are read.
    for (int i = 0; i < 30; ++i)
        Run();
    // In reading order, as the loop below compares each label with its right neighbour: first with
    // "to", then "to" with last.
    Label* parts[3] = {dialog->GetFirstLabel(), dialog->GetToLabel(), dialog->GetLastLabel()};
    EXPECT_EQ(parts[1]->GetText(), GetLanguageText("to"));
    for (int i = 0; i < 2; ++i) {
        const TRectF left = parts[i]->GetRect(), right = parts[i + 1]->GetRect();
        // A label that was not laid out would have no width and could make the gap look large
        // enough.
        ASSERT_GT(left.width, 0);
        // The rectangles are relative to the parent, so their x values can only be compared when
        // both labels have the same one.
        ASSERT_EQ(parts[i]->GetParent(), parts[i + 1]->GetParent());
        // With the left label at x = 10 and 80 wide, the next has to start at 94 or further right.
        EXPECT_GE(right.x - (left.x + left.width), 4) << parts[i]->GetText() << " runs into " << parts[i + 1]->GetText();
    }
    // Closed before the test ends, with one more Run to handle the closing while the window is
    // still there.
    dialog->Close(0);
    Run();
}

} // namespace
