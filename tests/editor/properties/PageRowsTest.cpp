// Which rows each page shows and which controls it enables, by the object it is given.
#include "PageHarness.h"
#include "ScriptedPositionDialog.h"
#include "tests/editor/controls/RecordingSoundPreview.h"
#include "editor/components/QelComponentControl.h"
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
#include "editor/properties/EditorCharacterInterfaces.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorCommandProperties.h"
#include "editor/properties/EditorObjectEffects.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorSceneProperties.h"
#include "data/model/TQuelvarineObject.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"

namespace {

using PageRows = PageHarness;

TEST_F(PageRows, TheScenePageShowsSceneOrMenuRows) {
    EditorSceneProperties* page = Open(new EditorSceneProperties);
    const std::vector<Component*> sceneOnly = {page->GetWaySystemLabel(), page->GetWaySystem(),
                                               page->GetScreenshotLabel(), page->GetScreenshot(),
                                               page->GetTestCharacterLabel(), page->GetTestCharacter()};
    // The two lists are complements: in every case below one is fully visible and the other fully
    // hidden.
    const std::vector<Component*> menuOnly = {page->GetCursorLabel(),       page->GetCursor(),
                                              page->GetScrollStepLabel(),   page->GetScrollStep(),
                                              page->GetScrollStepUnit(),    page->GetSavegameFontLabel(),
                                              page->GetSavegameFont()};
    const std::vector<Component*> shared = {page->GetSprite(),      page->GetMusic(),         page->GetContinueMusic(),
                                            page->GetVolume(),      page->GetBalance(),       page->GetLightMap(),
                                            page->GetParticleSystem(), page->GetScrollOnEdges(), page->GetAudioBusses(),
                                            page->GetComponents()};
    // The order is part of the test. An empty handle has to give the rows of a game scene, and the
    // game scene comes again after the menu to show that hidden rows return and menu rows go.
    const struct {
        const char* name;
        TQelObjRef object;
        bool menu;
    } cases[] = {{"empty handle", TQelObjRef(), false}, {"game scene", hall, false}, {"menu", title, true},
                 {"game scene again", hall, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.object);
        for (Component* widget : sceneOnly)
            EXPECT_EQ(widget->IsVisible(), !c.menu);
        for (Component* widget : menuOnly)
            EXPECT_EQ(widget->IsVisible(), c.menu);
        for (Component* widget : shared)
            EXPECT_TRUE(widget->IsVisible());
        // The music path needs an object to write to, so it is disabled for the empty handle
        // although it stays visible.
        EXPECT_EQ(page->GetMusic()->IsEnabled(), !c.object.IsEmpty());
        // Shown rows follow each other without a gap: one column, label above control.
        float bottom = -1;
        std::vector<Component*> shown;
        // Hidden children are left out, because their rectangles say nothing about the visible
        // column; a row that is hidden but still takes up space shows up as a gap between its
        // neighbours.
        for (Component* child : page->GetChildren())
            if (child->IsVisible()) shown.push_back(child);
        // The order of the children need not be their order on the screen, so they are sorted by
        // their top edge before neighbours are compared.
        std::sort(shown.begin(), shown.end(),
                  [](Component* a, Component* b) { return a->GetRect().y < b->GetRect().y; });
        for (Component* widget : shown) {
            const TRectF& rect = widget->GetRect();
            // The first widget has nothing above it, which the negative start value marks. One
            // unit of slack allows for rounding: after a bottom edge of 40 a widget at 41 passes
            // and one at 42 fails.
            if (bottom >= 0 && rect.y > bottom + 1) {
                // The failure lists every visible widget as name, top and height, since the gap
                // alone does not tell which row is misplaced.
                std::string rects;
                for (Component* each : shown)
                    rects += each->GetName() + " " + std::to_string(int(each->GetRect().y)) + "+" +
                             std::to_string(int(each->GetRect().height)) + "; ";
                ADD_FAILURE() << "a gap above a " << widget->GetName() << " at y " << rect.y << " after " << bottom
                              << ": " << rects;
                // One report for each object is enough; this leaves the loop over the widgets, and
                // the next case still runs.
                break;
            }
            // Widgets side by side can differ in height, so the lowest edge so far counts: after
            // one from 100 to 160, a neighbour from 100 to 120 leaves the value at 160.
            bottom = std::max(bottom, rect.y + rect.height);
        }
    }
}

TEST_F(PageRows, ContinueMusicGreysTheMusicPath) {
    EditorSceneProperties* page = Open(new EditorSceneProperties);
    Select(hall);
    EXPECT_TRUE(page->GetMusic()->IsEnabled());
    // The box is toggled by releasing the space key, as a user would do it, and has to write
    // exactly one command. The check ends with a Redo, so the flag is still set when the music
    // path is looked at below.
    const std::vector<std::string> step =
        ExpectOneUndoStep([&] { SendKey(*page->GetContinueMusic(), kKeySpace, {}, kEventKeyUp); });
    EXPECT_EQ(step, std::vector<std::string>{"setValue(VSceneContinueMusic,true," + Ref(hall) + ")"});
    EXPECT_FALSE(page->GetMusic()->IsEnabled());
    SendKey(*page->GetContinueMusic(), kKeySpace, {}, kEventKeyUp);
    // Outside the undo check nothing flushes for the test, so the page would not yet have been
    // told of the second toggle.
    FlushLinkNotifications();
    EXPECT_TRUE(page->GetMusic()->IsEnabled());
}

TEST_F(PageRows, TheObjectPageHidesCentreRowsInMenusAndAllButTheNameForItems) {
    // Both variants are connected to the same list, so each selection below reaches the two pages
    // together.
    EditorObjectProperties* full = Open(new EditorObjectProperties(false));
    EditorObjectProperties* nameOnly = Open(new EditorObjectProperties(true));
    // Only an object inside a menu loses the centre rows; an item, which lies in no scene, keeps
    // them, and so does the page without an object.
    const struct {
        const char* name;
        TQelObjRef object;
        bool centre;
    } cases[] = {{"empty handle", TQelObjRef(), true},
                 {"object in a scene", door, true},
                 {"object in a menu", start, false},
                 {"item", lamp, true},
                 {"object in a scene again", key, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.object);
        // The casts give the elements one common type, without which the braced list could not be
        // deduced.
        for (Component* widget : {(Component*)full->GetCenterLabel(), (Component*)full->GetCenter(),
                                  (Component*)full->GetCenterPick(), (Component*)full->GetWalkable()})
            EXPECT_EQ(widget->IsVisible(), c.centre);
        for (Component* widget : {(Component*)full->GetPosition(), (Component*)full->GetDirection(),
                                  (Component*)full->GetSprite(), (Component*)full->GetOperator()})
            EXPECT_TRUE(widget->IsVisible());
        EXPECT_TRUE(nameOnly->GetNameLabel()->IsVisible());
        EXPECT_TRUE(nameOnly->GetName()->IsVisible());
        for (Component* widget : nameOnly->GetOtherWidgets())
            EXPECT_FALSE(widget->IsVisible());
        // An object alone does not enable the button, as this holds for the door and the key as
        // well.
        EXPECT_FALSE(full->GetPositionPick()->IsEnabled()) << "no position dialog is installed";
    }
    // The factory is installed only now, so that the loop above runs without any dialog. The
    // button needs both a factory and an object, and the two selections that follow let the page
    // work out its state anew with each combination.
    ScriptedPositionDialogs dialogs;
    Select(TQelObjRef());
    EXPECT_FALSE(full->GetPositionPick()->IsEnabled()) << "no object";
    Select(door);
    EXPECT_TRUE(full->GetPositionPick()->IsEnabled());
    EXPECT_TRUE(full->GetCenterPick()->IsEnabled());
}

TEST_F(PageRows, TheEffectsAndCharacterPagesShowEveryRow) {
    EditorObjectEffects* effects = Open(new EditorObjectEffects);
    // Read before anything is selected: without an object both factors stand at 100.
    EXPECT_EQ(effects->GetScrollFactorX()->GetValue(), 100);
    EXPECT_EQ(effects->GetScrollFactorY()->GetValue(), 100);
    EditorCharacterProperties* character = Open(new EditorCharacterProperties);
    // The same three handles go to both pages, so each is also given an object that is not its
    // usual kind: the effects page a character and the character page a door.
    for (const TQelObjRef& object : {TQelObjRef(), door, hero}) {
        Select(object);
        for (Component* child : effects->GetChildren())
            EXPECT_TRUE(child->IsVisible());
        for (Component* child : character->GetChildren())
            EXPECT_TRUE(child->IsVisible());
    }
    // Rows 5 and 7 of the left grid and row 8 of the right have no label: their controls
    // stand in column 1 with nothing in column 0.
    const auto* layout = static_cast<AlignSizer*>(character->GetSizer());
    // The casts here and in the lambda are unchecked and rely on the page's outer sizer being an
    // AlignSizer with two GridSizers. The assertion guards the two indexes used below; a new
    // layout means changing both.
    ASSERT_EQ(layout->items.size(), 2u);
    // A row counts as labelled when any cell stands in its column 0.
    const auto labelled = [](const Sizer* sizer, int32_t row) {
        for (const GridSizer::Cell& cell : static_cast<const GridSizer*>(sizer)->cells)
            if (cell.row == row && cell.column == 0) return true;
        return false;
    };
    // Comparing with a condition checks both directions: rows 5 and 7 must lack a label, and the
    // other nine must have one.
    for (int32_t row = 0; row <= 10; ++row)
        EXPECT_EQ(labelled(layout->items[0].sizer, row), row != 5 && row != 7) << "left row " << row;
    for (int32_t row = 0; row <= 8; ++row)
        EXPECT_EQ(labelled(layout->items[1].sizer, row), row != 8) << "right row " << row;
}

// The names of characters, scenes, objects and commands (and a command's conjunction) are one
// line: Return in their boxes ends the edit instead of putting a line break into the name.
TEST_F(PageRows, TheNameBoxesAreOneLine) {
    // This page is kept in a variable because two of its boxes are tested; the others are opened
    // where their single box is needed.
    auto* command = Open(new EditorCommandProperties);
    const std::pair<const char*, QelLangTextCtrl*> names[] = {
        {"character", Open(new EditorCharacterProperties)->GetName()},
        {"scene", Open(new EditorSceneProperties)->GetName()},
        {"object", Open(new EditorObjectProperties(false))->GetName()},
        {"item", Open(new EditorObjectProperties(true))->GetName()},
        {"command", command->GetCommandName()},
        {"conjunction", command->GetConjunction()}};
    for (const auto& [page, name] : names)
        EXPECT_TRUE(name->GetTextBox()->IsSingleLine()) << page;
}

TEST_F(PageRows, TheSceneFaderTakesItsUnitWhenThePageIsBuilt) {
    // The setting has to be written before the page is constructed, as that is when the fader
    // takes its unit.
    settings.WriteBool(u"General/ShowVolumesInPercent", true);
    EditorSceneProperties* percent = Open(new EditorSceneProperties);
    settings.WriteBool(u"General/ShowVolumesInPercent", false);
    EditorSceneProperties* decibels = Open(new EditorSceneProperties);
    // Both faders are read after the setting has changed to false, so a fader that followed the
    // setting later would show decibels here.
    EXPECT_FALSE(percent->GetVolume()->IsDecibelMode()) << "a later setting leaves the page as it was built";
    EXPECT_TRUE(decibels->GetVolume()->IsDecibelMode());
}

TEST_F(PageRows, TheMusicPreviewPlaysAtTheScenesVolumeAndBalance) {
    // The recorder exists before the page does and outlives it, so that the stop sent by the
    // page's destruction is recorded as well.
    RecordingSoundPreview player;
    EditorSceneProperties* page = Open(new EditorSceneProperties);
    // The three values are stored before the selection, so the page finds them when it is bound to
    // the hall.
    hall.SetPath(XmlId::SceneBackgroundMusic, u"sounds\\theme.ogg", 0);
    hall.SetInt(XmlId::SceneMusicVolume, -18, 0);
    hall.SetInt(XmlId::SceneMusicBalance, 40, 0);
    Select(hall);
    Send(*page->GetMusic()->GetPlayButton(), kEventLeftUp);
    // The recorded call holds path, volume and balance in this order, which shows that the preview
    // does not play at some default level.
    EXPECT_EQ(player.calls, std::vector<std::string>{"play sounds\\theme.ogg -18 40"});
    // The page is taken out of the root before it is deleted, so the root is left without a
    // dangling pointer.
    root.RemoveChild(page);
    delete page;
    EXPECT_EQ(player.calls.back(), "stop 7") << "a page that goes stops its preview";
}

TEST_F(PageRows, TheSceneOffersTheBussesOfTheAudioContainerLinks) {
    EditorSceneProperties* page = Open(new EditorSceneProperties);
    Select(hall);
    const std::vector<TQelObjRef> offered = page->GetAudioBusses()->GetOfferedObjects();
    // Vectors compare in order, so the busses must be offered in the order in which the harness
    // created them, and nothing else may be among them.
    EXPECT_EQ(offered, (std::vector<TQelObjRef>{music, effects}));
}

TEST_F(PageRows, EveryInterfaceIsOfferedWhateverTheCharacter) {
    EditorCharacterInterfaces* page = Open(new EditorCharacterInterfaces);
    const std::vector<TObjectId> all = {commands.Get()->GetId(), inventory.Get()->GetId()};
    // The list is already complete with no character selected, and selecting one must neither add
    // nor remove a row.
    EXPECT_EQ(page->GetInterfaces()->GetRowObjects(), all);
    Select(hero);
    EXPECT_EQ(page->GetInterfaces()->GetRowObjects(), all);
    const std::vector<std::string> step = ExpectOneUndoStep([&] {
        // Row 1 is inventory, the second interface created. The check mark is set in the widget
        // itself, so the value has to be written by an explicit call.
        page->GetInterfaces()->GetCheckList()->SetChecked(1, true);
        page->GetInterfaces()->WriteValue();
    });
    // The links are written as a Lua table of quoted ids that holds only the checked rows;
    // commands stays unchecked and is missing from it.
    EXPECT_EQ(step, std::vector<std::string>{"setValue(VCharacterInterfaces,{'" +
                                             WxStringToUtf8(GetObjectIdText(inventory)) + "'}," + Ref(hero) + ")"});
    // The row may still be there to check, but without a character there is no object the command
    // could name.
    Select(TQelObjRef());
    const int32_t count = Queue().Count();
    page->GetInterfaces()->WriteValue();
    EXPECT_EQ(Queue().Count(), count) << "no character, nothing written";
}

} // namespace
