// The inspector's pages on a small game made with the data API: what each control does to the
// game, what the lists show and how the page hooks follow the game.
#include <cstdio>

#include "InspectorTestSupport.h"
#include "devtools/DebugDrawSwitches.h"
#include "devtools/InspectorPages.h"
#include "devtools/InspectorSavegamesPage.h"
#include "devtools/InspectorScriptPages.h"
#include "devtools/LuaErrorRecords.h"
#include "devtools/QelObjProvider.h"
#include "devtools/SearchableQelObjProvider.h"
#include "graphics/tweens/TTween.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/MessageLogFile.h"
#include "runtime/control/TSavegameStore.h"
#include "script/services/LuaLangInterface.h"

namespace {

// The values are the tab positions that PressTab takes, so they must follow the order of the
// inspector's tabs. Only pages opened by name are listed; the savegames test passes 15 directly.
enum PageTab {
    kPageOverview = 0,
    kPageLog = 1,
    kPageScenes = 2,
    kPageInterfaces = 4,
    kPageItems = 5,
    kPageValues = 6,
    kPageConditions = 7,
    kPageLuaExecute = 12,
    kPageLuaHandlers = 13,
    kPageLuaErrors = 14
};

// Each test starts with Hero as the current character and two scenes, Cabin in row 0 and Garden in
// row 1. No scene is current until a test changes to one.
class InspectorPages : public InspectorTest {
protected:
    void SetUp() override {
        InspectorTest::SetUp();
        hero = Linked(TableId::Characters, "Hero", GameObject(), XmlId::GameCharacterLinks);
        control.SetCurrentCharacter(hero);
        cabin = Linked(TableId::Scenes, "Cabin", GameObject(), XmlId::GameSceneLinks);
        garden = Linked(TableId::Scenes, "Garden", GameObject(), XmlId::GameSceneLinks);
    }
    // Tests may call this again for a page already open. They fetch their widgets anew afterwards
    // and do not rely on pointers from before.
    void Open(int32_t tab) {
        Shown();
        inspector->PressTab(tab);
    }
    std::vector<ListBox*> Lists() { return AllInPage<ListBox>(); }
    // P must be the provider's actual type or a base of it, because the result of the cast is
    // dereferenced directly.
    template <class P> P& ProviderOf(ListBox* list) { return *dynamic_cast<P*>(list->GetDataProvider()); }
    std::vector<std::string> Rows(ListBox* list) {
        std::vector<std::string> rows;
        DataProvider* provider = list->GetDataProvider();
        for (uint64_t row = 0; row < provider->GetCount(false); ++row)
            rows.push_back(provider->GetText(row));
        return rows;
    }
    // Sets the row on the list and then notifies the provider directly, with this row as the whole
    // selection. The row must not be negative, since it is converted to an unsigned number.
    void Select(ListBox* list, int64_t row) {
        list->SetSelection(row);
        list->GetDataProvider()->OnSelectionChanged({uint64_t(row)});
    }
    void DoubleClick(ListBox* list, int64_t row) {
        // The row is selected first because the event carries no row of its own; the page acts on
        // the selected one.
        Select(list, row);
        Event event(kEventDoubleClick);
        list->HandleEvent(&event);
    }
    // Labels are compared exactly, case included. The result is null when the open page has no
    // such button.
    Button* ButtonLabelled(const std::string& label) {
        for (Button* button : AllInPage<Button>())
            if (button->GetLabel() == label) return button;
        return nullptr;
    }
    // Uses the page's first text box and runs its change callbacks by hand, as typing would, so
    // that the page filters its list at once.
    void Search(const std::string& text) {
        TextBox* box = InPage<TextBox>();
        box->SetText(text);
        RunClickCallbacks(box->textChangedCallbacks);
    }

    TQelObjRef hero, cabin, garden;
};

} // namespace

TEST_F(InspectorPages, OverviewSwitchesTheOverlayAndFollowsTheScene) {
    // The switches are global. They are cleared before the test, so that the checks for false mean
    // something, and again at the end, so that later tests start without overlays.
    GetDebugDrawSwitches() = {};
    Open(kPageOverview);
    std::vector<CheckBox*> boxes = AllInPage<CheckBox>();
    ASSERT_EQ(boxes.size(), 7u);
    // Boxes 0 and 2 are ticked through their callbacks; the way points switch must stay off, which
    // shows that each box writes its own switch.
    for (CheckBox* box : {boxes[0], boxes[2]})
        for (auto& callback : box->changeCallbacks)
            callback(true);
    EXPECT_TRUE(GetDebugDrawSwitches().waySystem);
    EXPECT_TRUE(GetDebugDrawSwitches().interactionAreas);
    EXPECT_FALSE(GetDebugDrawSwitches().wayPoints);
    // This box sets a flag of the inspector itself, not one of the shared drawing switches.
    for (auto& callback : boxes[4]->changeCallbacks)
        callback(true);
    EXPECT_TRUE(inspector->alwaysShowStatistics);

    control.GetSceneControl().ChangeScene(garden);
    // The labels are refreshed by the page's frame hook, so the new scene shows only after a
    // frame.
    Frame();
    std::vector<Label*> labels = AllInPage<Label>();
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0]->GetText(), "Garden");
    EXPECT_EQ(labels[1]->GetText(), "Hero");
    // Opening the page again shows that its boxes take their state from the switches, which were
    // changed through callbacks only.
    Open(kPageOverview);
    EXPECT_TRUE(AllInPage<CheckBox>()[0]->IsChecked()) << "the boxes mirror the switches";
    GetDebugDrawSwitches() = {};
}

TEST_F(InspectorPages, ShowSceneChangesToItChangeToSceneNeedsAPositionedObject) {
    TQelObjRef fallen = Linked(TableId::Objects, "Fallen", garden, XmlId::SceneObjects);
    // The x of 0 is enough to rule this object out as a target, although its y is 40.
    fallen.SetPoint(XmlId::ObjectPosition, wxPoint(0, 40), 2);
    Open(kPageScenes);
    ListBox* scenes = Lists()[0];
    EXPECT_EQ(Rows(scenes), (std::vector<std::string>{"Cabin", "Garden"}));
    Select(scenes, 1);
    // Without a target the button does nothing at all: the scene stays unset and no character move
    // is left waiting.
    RunClickCallbacks(ButtonLabelled("Change to scene")->clickCallbacks);
    EXPECT_TRUE(control.GetCurrentScene().IsEmpty()) << "no object of the garden has a position above 0";
    EXPECT_FALSE(control.GetSceneControl().TakeCharacterMove().has_value());
    // Showing a scene needs no object to walk to, so it works for the same garden.
    RunClickCallbacks(ButtonLabelled("Show scene")->clickCallbacks);
    EXPECT_TRUE(control.GetCurrentScene() == garden);

    TQelObjRef bench = Linked(TableId::Objects, "Bench", cabin, XmlId::SceneObjects);
    bench.SetPoint(XmlId::ObjectPosition, wxPoint(120, 300), 2);
    Select(scenes, 0);
    RunClickCallbacks(ButtonLabelled("Change to scene")->clickCallbacks);
    EXPECT_TRUE(control.GetCurrentScene() == cabin);
    // The button changes the scene and also leaves a move for the character, aimed at the object
    // that has a position.
    const auto move = control.GetSceneControl().TakeCharacterMove();
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(move->object == bench);

    // The highlight is set by the frame hook. Cabin is row 0.
    Frame();
    EXPECT_EQ(ProviderOf<SearchableQelObjProvider>(scenes).highlighted, 0) << "the current scene is lit";
}

TEST_F(InspectorPages, SceneSearchIgnoresCase) {
    Open(kPageScenes);
    ListBox* scenes = Lists()[0];
    // The first text lies inside Cabin and the second at its start in another case; neither occurs
    // in Garden.
    for (const char* text : {"ab", "CAB"}) {
        Search(text);
        EXPECT_EQ(Rows(scenes), std::vector<std::string>{"Cabin"}) << text;
    }
    Search("");
    EXPECT_EQ(Rows(scenes).size(), 2u);
}

TEST_F(InspectorPages, DoubleClickingAnInterfaceTakesItAwayThenGivesItBackAtTheEnd) {
    TQelObjRef inventory = Linked(TableId::Interfaces, "Inventory", GameObject(), XmlId::GameInterfaces);
    TQelObjRef verbs = Linked(TableId::Interfaces, "Verbs", GameObject(), XmlId::GameInterfaces);
    hero.SetLinks(XmlId::CharacterInterfaces, {inventory, verbs}, false);
    Open(kPageInterfaces);
    ListBox* interfaces = Lists()[0];
    Frame();
    // Both interfaces are marked because the character holds both; the marks are brought up to
    // date by a frame.
    EXPECT_EQ(ProviderOf<SearchableQelObjProvider>(interfaces).marked.size(), 2u);
    DoubleClick(interfaces, 0);
    std::vector<TQelObjRef> held;
    hero.GetLinks(XmlId::CharacterInterfaces, 0, held);
    EXPECT_EQ(held, std::vector<TQelObjRef>{verbs});
    // The list shows the game's interfaces, so Inventory is still row 0 after it was taken away.
    // Giving it back appends it, which turns the character's order into Verbs, Inventory.
    DoubleClick(interfaces, 0);
    held.clear();
    hero.GetLinks(XmlId::CharacterInterfaces, 0, held);
    EXPECT_EQ(held, (std::vector<TQelObjRef>{verbs, inventory}));
    // The double click is used up by the page and must not open the row for editing as well.
    EXPECT_FALSE(interfaces->IsEditing());
}

TEST_F(InspectorPages, GivingAnItemTheCharacterHoldsChangesNothing) {
    Linked(TableId::Objects, "Key", GameObject(), XmlId::GameItems);
    Linked(TableId::Objects, "Rope", GameObject(), XmlId::GameItems);
    Open(kPageItems);
    std::vector<ListBox*> lists = Lists();
    ASSERT_EQ(lists.size(), 2u);
    // Row 1 of the game's items is Rope. Unlike on the interfaces page, a second double click does
    // not take the item away, nor does it add a second copy.
    DoubleClick(lists[0], 1);
    DoubleClick(lists[0], 1);
    // The character's own list is refilled by the frame hook, so a frame has to pass after giving
    // or removing an item before its rows are read.
    Frame();
    EXPECT_EQ(Rows(lists[1]), std::vector<std::string>{"Rope"});
    Select(lists[1], 0);
    RunClickCallbacks(ButtonLabelled("Remove Item")->clickCallbacks);
    Frame();
    EXPECT_TRUE(Rows(lists[1]).empty());
}

TEST_F(InspectorPages, ValuesFollowAScriptedSceneChangeKeepingTheSearch) {
    Linked(TableId::Values, "apple", cabin, XmlId::SceneValues);
    Linked(TableId::Values, "banana", cabin, XmlId::SceneValues);
    Linked(TableId::Values, "apricot", garden, XmlId::SceneValues);
    control.GetSceneControl().ChangeScene(cabin);
    Open(kPageValues);
    ListBox* values = Lists()[0];
    Frame();
    EXPECT_EQ(Rows(values), (std::vector<std::string>{"apple", "banana"}));
    // The search runs on the scene's values, so banana drops out. The text stays in the box for
    // the steps below.
    Search("ap");
    EXPECT_EQ(Rows(values), std::vector<std::string>{"apple"});
    // A scene change from outside the page reloads the list on the next frame with the search
    // still applied: apricot matches, and apple belongs to the cabin.
    control.GetSceneControl().ChangeScene(garden);
    Frame();
    EXPECT_EQ(Rows(values), std::vector<std::string>{"apricot"});

    // Unchecking reloads the whole table once; checking again reloads the scene's once.
    CheckBox* scope = InPage<CheckBox>();
    auto& provider = ProviderOf<SearchableQelObjProvider>(values);
    for (auto& callback : scope->changeCallbacks)
        callback(false);
    Frame();
    // Without the scene limit the values of both scenes are listed, but the search for ap still
    // holds, so banana is missing.
    EXPECT_EQ(Rows(values), (std::vector<std::string>{"apple", "apricot"}));
    // Emptying the provider by hand is a probe: if the next frame reloaded the list, the objects
    // would come back.
    provider.objects.clear();
    Frame();
    EXPECT_TRUE(provider.objects.empty()) << "no second reload";
    for (auto& callback : scope->changeCallbacks)
        callback(true);
    Frame();
    EXPECT_EQ(Rows(values), std::vector<std::string>{"apricot"});
    provider.objects.clear();
    Frame();
    EXPECT_TRUE(provider.objects.empty());
}

TEST_F(InspectorPages, TheSpinnerWritesTheSelectedValue) {
    TQelObjRef coins = Linked(TableId::Values, "coins", cabin, XmlId::SceneValues);
    coins.SetInt(XmlId::ValueInt, 12, 2);
    control.GetSceneControl().ChangeScene(cabin);
    Open(kPageValues);
    // The rows come from the frame hook, so the value can be selected only after a frame.
    Frame();
    Select(Lists()[0], 0);
    Spinner* spinner = InPage<Spinner>();
    // The callback gets the new number, and the page writes it to the selected value, negative
    // numbers included: 12 becomes -40.
    for (auto& callback : spinner->valueCallbacks)
        callback(-40);
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), -40);
}

TEST_F(InspectorPages, TrueSetsEvenAConditionThatIsNoVariable) {
    TQelObjRef linked = Linked(TableId::Conditions, "linked", cabin, XmlId::SceneConditions);
    // The condition is marked as no variable, yet both buttons below still write its value.
    linked.SetBool(XmlId::ConditionIsVariable, false, 2);
    control.GetSceneControl().ChangeScene(cabin);
    Open(kPageConditions);
    Frame();
    Select(Lists()[0], 0);
    // The first button stands for true and the second for false. Calling a button's callbacks with
    // true must write the condition and also move the visible selection to that button.
    std::vector<RadioButton*> radios = AllInPage<RadioButton>();
    ASSERT_EQ(radios.size(), 2u);
    for (auto& callback : radios[0]->callbacks)
        callback(true);
    EXPECT_TRUE(linked.GetBool(XmlId::ConditionValue));
    EXPECT_TRUE(radios[0]->IsSelected());
    for (auto& callback : radios[1]->callbacks)
        callback(true);
    EXPECT_FALSE(linked.GetBool(XmlId::ConditionValue));
    EXPECT_TRUE(radios[1]->IsSelected());
}

TEST_F(InspectorPages, LuaErrorsOpenAtTheFirstFrameAfterACRow) {
    // Records from earlier tests may still be there, so the new error's row is the count before it
    // was added.
    const size_t first = LuaErrorRecords().size();
    LuaErrorRecord record;
    record.message = "boom";
    // The third of the four frames is a C function. The default row 2 is therefore passed over and
    // the stack opens at row 3, the frame after it.
    for (const char* source : {"#a", "#b", "=[C]", "#d"})
        record.frames.push_back({source, 3, "f", {"up 1"}, {"x 2"}});
    AddLuaErrorRecord(record);
    Open(kPageLuaErrors);
    std::vector<ListBox*> lists = Lists();
    ASSERT_EQ(lists.size(), 3u);
    ListBox* errors = lists[0];
    ListBox* stack = lists[1];
    Select(errors, int64_t(first));
    EXPECT_EQ(Rows(stack), (std::vector<std::string>{"a:f:3", "b:f:3", "[C]:f:3", "d:f:3"}));
    EXPECT_EQ(stack->GetSelection(), 3);
    // The third list shows the opened frame's two lists of texts, one after the other in a single
    // list.
    EXPECT_EQ(Rows(lists[2]), (std::vector<std::string>{"up 1", "x 2"}));

    // Without the C frame the rows are a, b and d, so the default row 2 is kept.
    record.frames.erase(record.frames.begin() + 2);
    AddLuaErrorRecord(record);
    Select(errors, int64_t(first + 1));
    EXPECT_EQ(stack->GetSelection(), 2);
}

TEST_F(InspectorPages, LuaExecuteKeepsMultiLineTextsAsOneHistoryEntry) {
    // The page runs its text in the shared Lua state, so that must be open before a line is
    // entered; it is closed again at the end.
    ASSERT_NE(OpenLuaState(), nullptr);
    Open(kPageLuaExecute);
    ScriptEditor* input = InPage<ScriptEditor>();
    ASSERT_NE(input, nullptr);
    HandleLuaExecuteKey(*inspector, *input, kKeyUp);
    EXPECT_EQ(input->GetText(), "") << "an empty history changes nothing";
    // Each text ends in the newline that Return puts in. The history drops this last newline but
    // keeps the inner one, so two lines entered together come back as one entry.
    for (const char* line : {"a = 1\nb = 2\n", "c = 3\n", "d = 4\n"}) {
        input->SetText(line);
        HandleLuaExecuteKey(*inspector, *input, kKeyReturn);
        EXPECT_EQ(input->GetText(), "");
    }
    EXPECT_EQ(inspector->commandHistory, (std::vector<std::string>{"a = 1\nb = 2", "c = 3", "d = 4"}));
    // A text that fails to run is neither cleared nor put in the history, so it can be corrected
    // in place.
    input->SetText("this is not lua\n");
    HandleLuaExecuteKey(*inspector, *input, kKeyReturn);
    EXPECT_EQ(input->GetText(), "this is not lua\n") << "a failed line stays";
    EXPECT_EQ(inspector->commandHistory.size(), 3u);

    input->Clear();
    std::vector<std::string> shown;
    // Four steps up through three entries: the fourth stays at the oldest one and does not wrap
    // round to the newest.
    for (int i = 0; i < 4; ++i) {
        HandleLuaExecuteKey(*inspector, *input, kKeyUp);
        shown.push_back(input->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"d = 4", "c = 3", "a = 1\nb = 2", "a = 1\nb = 2"}));
    HandleLuaExecuteKey(*inspector, *input, kKeyDown);
    EXPECT_EQ(input->GetText(), "a = 1\nb = 2") << "the caret is not on the last line";
    // A text of one line has its caret on the last line, so Down now moves through the history.
    // The position is kept apart from the text: from the oldest entry it goes on to the second,
    // although the input held x.
    input->SetText("x");
    HandleLuaExecuteKey(*inspector, *input, kKeyDown);
    EXPECT_EQ(input->GetText(), "c = 3");
    HandleLuaExecuteKey(*inspector, *input, kKeyDown);
    HandleLuaExecuteKey(*inspector, *input, kKeyDown);
    EXPECT_EQ(input->GetText(), "d = 4") << "Down stops at the last entry";
    CloseLuaState();
}

TEST_F(InspectorPages, LuaEditorsColourLuaAndTheHandlersNameTweensAndNamedDelays) {
    // The editor must have the Lua language service and must also produce coloured spans for a
    // line with a keyword, a number and a comment.
    const auto coloured = [](ScriptEditor* editor) {
        if (!dynamic_cast<LuaLangInterface*>(editor->languageService.get())) return false;
        editor->SetText("local x = 1 -- note\n");
        editor->Reflow();
        return !editor->spans.empty();
    };
    Open(kPageLuaExecute);
    EXPECT_TRUE(coloured(InPage<ScriptEditor>()));
    Open(kPageLuaErrors);
    EXPECT_TRUE(coloured(InPage<ScriptEditor>()));

    TGameTweens& tweens = control.GetTweens();
    TTween tween;
    InitTween(tween, 0, 1, 1000, nullptr, false, false);
    // One named tween and one named delay are added, and both must show in the same list, the
    // tween first.
    tweens.AddVariableTween(tween, u"fade");
    tweens.AddDelay(500, -1, u"later");
    Open(kPageLuaHandlers);
    Frame();
    EXPECT_EQ(Rows(Lists()[0]), (std::vector<std::string>{"fade", "later"}));
    tweens.Clear();
}

TEST_F(InspectorPages, TheLogPageShowsTheWholeLogAndStartsAgainAfterAClear) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    SetLogFile(file);
    // With its newline a line is 100 bytes, so 1100 of them make 110000.
    const std::string line(99, 'x');
    for (int i = 0; i < 1100; ++i)
        std::fprintf(file, "%s\n", line.c_str());
    std::fputs("caf\xC3", file); // a character cut by the end of the file
    Open(kPageLog);
    ScriptEditor* view = InPage<ScriptEditor>();
    Frame();
    // Only the three whole characters of the last line are added. The byte C3 opens a two-byte
    // UTF-8 character and is held back until the rest arrives.
    EXPECT_EQ(view->GetText().size(), 110000u + 3u);
    // The second byte completes the character, and the 31 frames give the page time to read the
    // log again. The held byte must then appear once, joined with the new one: the last six bytes
    // are caf, the two bytes and the newline.
    std::fputs("\xA9\n", file);
    for (int i = 0; i < 31; ++i)
        Frame();
    EXPECT_EQ(view->GetText().substr(view->GetText().size() - 6), "caf\xC3\xA9\n");

    // The log is much shorter after the clear, so the page has to read from the start again; going
    // on from its old position would miss the new line.
    ASSERT_TRUE(ClearLogFile());
    std::fputs("after clear\n", file);
    Open(kPageLog);
    view = InPage<ScriptEditor>();
    Frame();
    EXPECT_EQ(view->GetText(), "after clear\n");
    // The log must let go of the file before it is closed, or later messages would go to a closed
    // file.
    SetLogFile(nullptr);
    std::fclose(file);
}

TEST_F(InspectorPages, SavegamesListBookmarksThenSavegamesAndNewTakesTheNextSlot) {
    TSavegameStore store(control, home.Engine("saves"), u"", nullptr, nullptr);
    // The control keeps only a pointer to this local store, so it is reset at the end before the
    // store goes away.
    control.SetSavegameStore(&store);
    for (int32_t slot : {1, 3})
        ASSERT_TRUE(store.SaveBookmark(slot));
    // Slot 5 is saved before slot 0, so the rows below show that the list is sorted by slot and
    // not by the order of saving.
    for (int32_t slot : {5, 0})
        ASSERT_TRUE(store.SaveGame(slot));
    SavegameRecords records;
    std::vector<std::string> rows;
    ReloadSavegameList(control, records, rows);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], store.GetPath(true, 1).ToUtf8());
    EXPECT_EQ(rows[1], store.GetPath(true, 3).ToUtf8());
    EXPECT_EQ(rows[2], store.GetPath(false, 0).ToUtf8());
    EXPECT_EQ(rows[3], store.GetPath(false, 5).ToUtf8());
    EXPECT_EQ(rows[4], "<new>");
    // The next slot is one past the highest in use, here 5 + 1 = 6. The gaps at 2 and 4 are not
    // filled.
    EXPECT_EQ(NewSavegameSlot(records), 6);

    Open(15);
    ListBox* list = Lists()[0];
    // Two bookmarks and two savegames fill rows 0 to 3, so <new> is row 4. It can be saved to, but
    // there is nothing behind it to load.
    EXPECT_EQ(list->GetSelection(), 4) << "the <new> row after the first reload";
    EXPECT_FALSE(ButtonLabelled("Load")->IsEnabled());
    EXPECT_TRUE(ButtonLabelled("Save")->IsEnabled());
    RunClickCallbacks(ButtonLabelled("Save")->clickCallbacks);
    EXPECT_TRUE(store.SavegameExists(6));
    EXPECT_EQ(Rows(list).size(), 6u);

    // With the savegames gone only bookmarks 1 and 3 are left, and they count too: the next slot
    // is 3 + 1 = 4.
    for (int32_t slot : {0, 5, 6})
        store.DeleteSavegame(slot);
    // The slot is worked out from the records, not from the disk, so they must be reloaded after
    // the deletions.
    ReloadSavegameList(control, records, rows);
    EXPECT_EQ(NewSavegameSlot(records), 4) << "after the highest bookmark";
    control.SetSavegameStore(nullptr);
}
