// The action page: the header as the action's structure asks, the link controls enabled by
// execution type, orientation and the stored column width, the part list named from the
// definitions, and the list commands with their undo steps and keys.
#include <algorithm>

#include "ActionTestGame.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/objects/TActionDataProvider.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ResizerHandle.h"
#include "gui/widgets/TextBox.h"

namespace {

using namespace action_fixture;

// Fixture with one action and an EditorActionProperties page adopted into the root. Tests change
// the action through the page's methods, its menu or keys, then read the result back from the game
// with Parts and Commands. The link notifications have to be flushed before the list or its
// selection is checked after an edit; Key does that itself, direct calls leave it to the test.
class ActionPage : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        StartDummyVideo();
        auto actions = std::make_unique<TXMLElement>();
        actions->name = "Actions";
        TXMLElement& structure = actions->AddChild("SceneActions", nullptr);
        structure.SetString("filter", "\\eScenes\\VSceneActions\\eActions");
        structure.SetInt("id", 4);
        structure.SetBool("showExecutionType", true);
        structure.SetBool("showCommand", true);
        structure.SetBool("showItem", true);
        // Each label becomes one entry of the execution type box, in this order. The value is the
        // type stored in the action, except that -1 makes a heading. Type 3 is therefore entry 2.
        TXMLElement& labels = structure.AddChild("labels", nullptr);
        for (const auto& [key, value] : std::vector<std::pair<const char*, int32_t>>{
                 {"Heading", -1}, {"OnClick", 0}, {"OnDrop", 3}, {"OnCommand", 6}})
            labels.AddChild(key, nullptr).SetInt("value", value);
        ActionsDocument().push_back(std::move(actions));
        settings.WriteBool(u"General/ShowActionPartSelector", false);
        SetLanguageText("CmdDeleteObjects%d%s", "Delete %d %s");
        page = new EditorActionProperties("Object");
        Adopt(root, page);
        page->SetRect({0, 0, 1000, 600});
        page->Layout();
    }
    void TearDown() override {
        // The scale is global; without this reset a test that raises it would change the sizes
        // seen by the next one.
        SetUiScale(1.0f);
        ActionTest::TearDown();
    }
    // Reads the links from the action and not from the page, so the checks see what an edit did to
    // the data, in link order.
    std::vector<TQelObjRef> Parts() {
        std::vector<TQelObjRef> parts;
        action.GetLinks(XmlId::ActionActionParts, 1, parts);
        return parts;
    }
    // The command numbers in part order are a short picture of the list: an insertion, a move or a
    // deletion each shows up as a different sequence.
    std::vector<int32_t> Commands() {
        std::vector<int32_t> commands;
        for (const TQelObjRef& part : Parts())
            commands.push_back(part.GetInt(XmlId::ActionPartCommand));
        return commands;
    }
    // Five parts with commands 30, 40, 41, 42, 45 shown by the page.
    void FiveParts() {
        // The row numbers in the tests follow this order, so Select({3}) picks the kThirdInt part.
        for (int32_t command : {kPause, kChoice, kRadios, kThirdInt, kTextLink})
            NewPart(command);
        page->SetObject(action);
    }
    // Clears first, so the given rows are the whole selection afterwards and not an addition to an
    // earlier one.
    void Select(std::vector<int64_t> rows) {
        ListBox& list = page->GetPartList();
        list.ClearSelection();
        for (int64_t row : rows)
            list.ToggleSelection(row, true);
    }
    // Sends one key press through the page while the part list has the focus, then delivers the
    // pending notifications so that a following key meets an updated list. Only control and alt
    // are taken over from held; any other modifier set there has no effect. Returns whether the
    // page consumed the key.
    bool Key(uint32_t key, Modifiers held = {}) {
        page->GetPartList().SetFocus();
        Event event(kEventKeyDown);
        event.key = key;
        event.control = held.control;
        event.alt = held.alt;
        const bool consumed = page->HandleEvent(&event);
        FlushLinkNotifications();
        return consumed;
    }

    EditorActionProperties* page = nullptr;
};

TEST_F(ActionPage, LinkControlsAreEnabledByExecutionType) {
    page->SetObject(action);
    struct Case {
        int32_t type;
        bool command, item;
    };
    // Types 3, 20 and 28 take an item alone, 6, 17 and 24 a command as well, and 0 and 29 neither.
    for (const Case& c : {Case{3, false, true}, Case{6, true, true}, Case{0, false, false}, Case{17, true, true},
                          Case{20, false, true}, Case{24, true, true}, Case{28, false, true}, Case{29, false, false}}) {
        // The type is written straight into the action, so the page is told to apply its rules at
        // once instead of through a notification.
        action.SetInt(XmlId::ActionExecutionType, c.type, 0);
        page->ApplyLinkControls();
        EXPECT_EQ(page->GetCommandControl().IsEnabled(), c.command) << c.type;
        EXPECT_EQ(page->GetItemControl().IsEnabled(), c.item) << c.type;
    }
}

TEST_F(ActionPage, TheStructureFillsTheExecutionTypesWithInertHeadings) {
    action.SetInt(XmlId::ActionExecutionType, 3, 0);
    page->SetObject(action);
    QelComboBox& types = page->GetExecutionTypeControl();
    ASSERT_EQ(types.GetCount(), 4);
    // The heading's -1 from the structure does not reach the box; the entry carries this number as
    // its client data.
    EXPECT_EQ(reinterpret_cast<intptr_t>(types.GetClientData(0)), 999999999);
    EXPECT_EQ(types.GetSelection(), 2);
    // Picking the heading must leave no trace: the action keeps type 3, no undo step is queued and
    // the box goes back to entry 2.
    types.Select(0);
    FlushLinkNotifications();
    EXPECT_EQ(action.GetInt(XmlId::ActionExecutionType), 3);
    EXPECT_EQ(Queue().Count(), 0);
    EXPECT_EQ(types.GetSelection(), 2);

    // Another action of a structure with the same id keeps the entries.
    types.Append("marker", nullptr);
    const TQelObjRef other = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
    page->SetObject(other);
    // The marker is the fifth entry. Refilling the box from the structure would have dropped it
    // and brought the count back to 4.
    EXPECT_EQ(types.GetCount(), 5);
}

TEST_F(ActionPage, SettingTheShownActionAgainChangesNothing) {
    FiveParts();
    Select({3});
    // A rebuild of the list for the action already shown would lose the selection of row 3.
    page->SetObject(action);
    EXPECT_EQ(page->GetPartList().GetSelection(), 3);
}

TEST_F(ActionPage, ATallPageStacksItsColumnsAndAWideOneSetsThemSideBySide) {
    page->SetRect({0, 0, 300, 600});
    page->Layout();
    EXPECT_EQ(page->GetMainSizer().vertical, 1);
    // Only the width differs from the first case: 300 by 600 stacks the columns, 700 by 600 does
    // not. The exact changeover point is left open.
    page->SetRect({0, 0, 700, 600});
    page->Layout();
    EXPECT_EQ(page->GetMainSizer().vertical, 0);
}

TEST_F(ActionPage, TheColumnWidthIsStoredUnscaled) {
    SetUiScale(1.25f);
    // Calls the resizer's callbacks directly, as if the handle had been dragged to 500 screen
    // pixels. At scale 1.25 the stored width is 500 / 1.25 = 400.
    for (const auto& callback : page->GetResizer().resizeCallbacks)
        callback(500);
    int32_t stored = 0;
    ASSERT_TRUE(settings.ReadInt(u"MainWindow/ActionWObject", stored));
    EXPECT_EQ(stored, 400);
    // The name given to the page's constructor is part of the settings key, so object and dialog
    // pages keep separate widths. Here the way back is checked: the stored 320 becomes 320 * 1.25
    // = 400 on screen.
    settings.WriteInt(u"MainWindow/ActionWDialog", 320);
    EditorActionProperties dialogPage("Dialog");
    EXPECT_FLOAT_EQ(dialogPage.GetLeftColumn().GetPreferredSize().first, 320 * 1.25f);
}

TEST_F(ActionPage, RebuildingNamesEveryPartWithoutAnUndoStep) {
    for (int32_t command : {kPause, kChoice, kRadios, kThirdInt, kTextLink})
        NewPart(command);
    // Clears the flag after the parts are made, so that the check below measures SetObject alone.
    // SetObject does write names into the parts, yet it must neither mark the game as modified nor
    // queue a command.
    game.SetModified(false);
    page->SetObject(action);
    EXPECT_FALSE(game.IsModified()) << "showing an action is no edit";
    std::vector<std::string> names;
    for (const TQelObjRef& part : Parts())
        names.push_back(part.GetName().ToStdString());
    EXPECT_EQ(names.front(), "Pause a while");
    EXPECT_EQ(page->GetProvider().GetCount(false), 5u);
    EXPECT_EQ(Queue().Count(), 0);
}

TEST_F(ActionPage, AddingInsertsBelowTheCurrentRowAsOneUndoStep) {
    FiveParts();
    Select({1});
    const TQelObjRef added = page->AddActionPart(false);
    FlushLinkNotifications();
    ASSERT_FALSE(added.IsEmpty());
    // Row 1 was current, so the new kSay part stands at row 2 and the rows from kRadios on move
    // down by one. It also becomes the selection and the object of the part page.
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kPause, kChoice, kSay, kRadios, kThirdInt, kTextLink}));
    EXPECT_EQ(page->GetPartList().GetSelections(), std::vector<uint64_t>{2});
    EXPECT_EQ(page->GetPartPage().GetObject(), added);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Commands().size(), 5u);
}

TEST_F(ActionPage, DeletingThreePartsIsOneLabelledStep) {
    FiveParts();
    const std::string before = Snapshot();
    Select({0, 2, 4});
    page->DeleteActionParts();
    FlushLinkNotifications();
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kChoice, kThirdInt}));
    // The marks tie the three deletions into a single undo step: 1 on the first, 0 between and 2
    // on the last.
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 0, 2}));
    const std::string label = WxStringToUtf8(Queue().GetCommand(0)->GetDescription());
    // The fixture's text is "Delete %d %s", and %d receives the number of parts. Searching
    // backwards from position 0 matches only at the start, so the noun that follows is left open.
    EXPECT_EQ(label.rfind("Delete 3 ", 0), 0u) << label;
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Commands().size(), 2u);

    // After the redo kChoice and kThirdInt remain. Deleting one row needs no group, so its mark is
    // 0.
    Select({1});
    page->DeleteActionParts();
    EXPECT_EQ(Marks().back(), 0);
}

TEST_F(ActionPage, DeletingTheLastPartSelectsTheNewLastPart) {
    FiveParts();
    Select({4});
    page->DeleteActionParts();
    FlushLinkNotifications();
    // Row 4 is gone, so the selection falls back to row 3, the highest one left.
    EXPECT_EQ(page->GetPartList().GetSelections(), std::vector<uint64_t>{3});
}

TEST_F(ActionPage, WithoutASelectionCopyDeleteAndMoveRunNothing) {
    FiveParts();
    page->GetPartList().ClearSelection();
    // Tells the provider of the empty selection explicitly, so the test does not depend on whether
    // clearing the list reports it.
    page->GetProvider().OnSelectionChanged({});
    page->CopyActionParts();
    page->DeleteActionParts();
    page->MoveActionPartUp();
    page->DuplicateActionParts();
    page->DisableActionParts();
    EXPECT_EQ(Queue().Count(), 0);
}

TEST_F(ActionPage, PastedPartsLandBelowTheCurrentRowAndAreSelected) {
    FiveParts();
    Select({0, 1});
    page->CopyActionParts();
    // Moves the current row after copying: the paste has to follow the selection at the time of
    // pasting, not the rows copied from. The two copies land at rows 3 and 4, below kRadios.
    Select({2});
    page->PasteActionParts();
    FlushLinkNotifications();
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kPause, kChoice, kRadios, kPause, kChoice, kThirdInt, kTextLink}));
    EXPECT_EQ(page->GetPartList().GetSelections(), (std::vector<uint64_t>{3, 4}));
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Commands().size(), 5u);
}

TEST_F(ActionPage, DuplicatesStandAboveTheFirstSelectedPartAndGoInOneUndo) {
    // Seven parts instead of five, so that the selected rows 4 and 6 have the unselected kPoint
    // between them.
    for (int32_t command : {kPause, kChoice, kRadios, kThirdInt, kTextLink, kPoint, kSound})
        NewPart(command);
    page->SetObject(action);
    Select({4, 6});
    page->DuplicateActionParts();
    FlushLinkNotifications();
    // The copies of kTextLink and kSound go in together at row 4, in list order and without the
    // kPoint that separated them. The originals move down by two, to rows 6 and 8.
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kPause, kChoice, kRadios, kThirdInt, kTextLink, kSound, kTextLink,
                                                kPoint, kSound}));
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Commands().size(), 7u);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Commands().size(), 9u);
}

TEST_F(ActionPage, DuplicatedNamesWithQuotesBackslashesAndLineBreaksArriveIntact) {
    // Mixes characters that end or escape a quoted string with ]] and ]==], which close long
    // bracket strings in Lua.
    const std::string awkward = "it's a \\ ]] name\nwith ]==] two lines";
    // A part is named from its definition's language text, so the awkward name is brought in
    // through that text. The first check makes sure it reached the part before anything is
    // duplicated.
    SetLanguageText("PartPause", awkward);
    NewPart(kPause);
    page->SetObject(action);
    ASSERT_EQ(Parts()[0].GetName().ToStdString(), awkward);
    Select({0});
    page->DuplicateActionParts();
    FlushLinkNotifications();
    ASSERT_EQ(Parts().size(), 2u);
    EXPECT_EQ(Parts()[0].GetName().ToStdString(), awkward);
    EXPECT_EQ(Parts()[1].GetName().ToStdString(), awkward);
}

TEST_F(ActionPage, TheListMenuOffersTheRowCommandsOrPasteAlone) {
    FiveParts();
    const auto labels = [](Menu& menu) {
        std::vector<std::string> texts;
        for (const Menu::Item& item : menu.GetItems())
            texts.push_back(item.entry->GetLabel());
        return texts;
    };
    for (const auto& [key, text] :
         std::vector<std::pair<const char*, const char*>>{{"Copy", "Copy"},
                                                          {"Paste", "Paste"},
                                                          {"Disable", "Disable"},
                                                          {"Enable", "Enable"},
                                                          {"Duplicate", "Duplicate"}})
        SetLanguageText(key, text);
    // The caller owns the returned menu. The argument says whether the click hit a row; beside the
    // rows only Paste makes sense.
    std::unique_ptr<Menu> beside(page->CreateListMenu(false));
    EXPECT_EQ(labels(*beside), std::vector<std::string>{"Paste"});
    std::unique_ptr<Menu> onRow(page->CreateListMenu(true));
    EXPECT_EQ(labels(*onRow), (std::vector<std::string>{"Copy", "Paste", "Disable", "Enable", "Duplicate"}));
    // The menu was made before this selection, so its entries must act on the rows selected when
    // they are invoked. Items 2 and 4 are Disable and Duplicate.
    Select({2});
    onRow->InvokeItemCallbacks(onRow->GetItems()[2].entry);
    EXPECT_TRUE(Parts()[2].GetBool(XmlId::ActionPartDisabled));
    onRow->InvokeItemCallbacks(onRow->GetItems()[4].entry);
    FlushLinkNotifications();
    EXPECT_EQ(Commands().size(), 6u);
}

TEST_F(ActionPage, KeysRunTheListCommands) {
    FiveParts();
    Select({0});
    Key(kKeyUp, {false, false, true}); // Alt+Up at row 0: nothing moves
    EXPECT_EQ(Commands().front(), kPause);
    Key(kKeyDown, {false, false, true});
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kChoice, kPause, kRadios, kThirdInt, kTextLink}));
    EXPECT_EQ(page->GetPartList().GetSelections(), std::vector<uint64_t>{1});
    // The digits 8 and 2 move the part up and down like Alt with the arrows. The selection travels
    // with kPause from row 1 to row 0 and back, so Delete then removes kPause.
    Key(kKey0 + 8);
    EXPECT_EQ(Commands().front(), kPause);
    Key(kKey0 + 2);
    EXPECT_EQ(Commands()[1], kPause);
    Key(kKeyDelete);
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kChoice, kRadios, kThirdInt, kTextLink}));
    Select({0});
    // Copying kChoice at row 0 and pasting puts the copy at row 1.
    Key(kKeyA + ('C' - 'A'), kControl);
    Key(kKeyA + ('V' - 'A'), kControl);
    EXPECT_EQ(Commands(), (std::vector<int32_t>{kChoice, kChoice, kRadios, kThirdInt, kTextLink}));
    // F3 adds a part below the current row. The pasted part at row 1 is selected, so kSay arrives
    // at row 2.
    Key(kKeyF1 + 2);
    EXPECT_EQ(Commands().size(), 6u);
    EXPECT_EQ(Commands()[2], kSay);
}

TEST_F(ActionPage, DisablingAndEnablingAreAStepPerPart) {
    FiveParts();
    Select({1, 3});
    page->DisableActionParts();
    EXPECT_TRUE(Parts()[1].GetBool(XmlId::ActionPartDisabled));
    EXPECT_TRUE(Parts()[3].GetBool(XmlId::ActionPartDisabled));
    // Two commands, neither marked as part of a group: unlike a deletion of several parts, each
    // part is undone by itself.
    EXPECT_EQ(Marks(), (std::vector<int32_t>{0, 0}));
    // Rows 1 and 3 are still selected, so enabling needs no new selection.
    page->EnableActionParts();
    EXPECT_FALSE(Parts()[1].GetBool(XmlId::ActionPartDisabled));
}

} // namespace
