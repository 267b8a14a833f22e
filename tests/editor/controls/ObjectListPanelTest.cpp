// The object list panel: its buttons follow the list's source and selection and the letters
// given with the source, its search box searches the list, and the list-filter button gives
// the list the texts of the chosen path.
#include "ControlTestGame.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/WidgetCallbacks.h"

namespace {

// Works a panel through its toolbar and search box without mouse or keyboard: Click runs a
// button's stored callbacks, Type puts text in a box and runs its change callbacks. The five fixed
// buttons are compared as one vector from Enabled; the sort and list-filter buttons, which come
// and go, are looked up by id. The scene hall holds Door and Key when a test starts.
class ObjectListPanel : public ControlTest {
protected:
    // The chooser is set through a static function, so it would outlast the panel. The one set in
    // the last test captures that test's locals by reference and must not be callable once they
    // are gone.
    void TearDown() override {
        QelObjectList::SetTextFilterChooser(nullptr);
        ControlTest::TearDown();
    }
    QelObjectList* Panel() {
        QelObjectList* panel = Place(new QelObjectList);
        panel->SetRect({0, 0, 300, 400});
        return panel;
    }
    // Add, delete, move up, move down, search.
    static std::vector<bool> Enabled(const QelObjectList& panel) {
        // The states keep the order of the ids below, so an expected vector reads add, delete, up,
        // down, search.
        std::vector<bool> states;
        for (int32_t id : {panel.GetAddButton(), panel.GetDeleteButton(), panel.GetMoveUpButton(),
                           panel.GetMoveDownButton(), panel.GetSearchButton()})
            states.push_back(panel.GetToolbar()->GetButtonBitmap(id)->IsEnabled());
        return states;
    }
    static bool IsEnabled(const QelObjectList& panel, int32_t button) {
        return panel.GetToolbar()->GetButtonBitmap(button)->IsEnabled();
    }
    // The callbacks run whether or not the button is enabled, so a test checks the state
    // separately. The flush delivers the notifications of the edit just made, without which the
    // list would still hold its old rows.
    static void Click(QelObjectList& panel, int32_t button) {
        RunClickCallbacks(panel.GetToolbar()->GetButtonCallbacks(button));
        FlushLinkNotifications();
    }
    static void Type(TextBox& box, const std::string& text) {
        box.SetText(text);
        RunClickCallbacks(box.textChangedCallbacks);
    }

    // The path reaches objects through a link of a scene, so this filter is accepted with a scene
    // as owner. The plain "\\eObjects" filter used below has no such link and is refused with one.
    TQelObjFilter sceneObjects{&game, "\\eScenes\\VSceneObjects\\eObjects"};
};

using ObjectListPanelStates = std::vector<bool>;

TEST_F(ObjectListPanel, StartsWithOnlySearchEnabledAndTheListsContext) {
    QelObjectList* panel = Panel();
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{false, false, false, false, true}));
    EXPECT_FALSE(panel->GetSearchBox()->IsVisible());
    EXPECT_FALSE(panel->GetHeader()->IsVisible());
    // Index 0 hands out the list's own context, not a copy, and index 1 has none.
    EXPECT_EQ(panel->GetSelectionContext(0), panel->GetList()->GetSelectionContext());
    EXPECT_EQ(panel->GetSelectionContext(1), nullptr);
    // An id of 0 means the button has not been added.
    EXPECT_EQ(panel->GetSortButton(), 0);
    EXPECT_EQ(panel->GetSetFilterButton(), 0);
}

TEST_F(ObjectListPanel, LettersSwitchOperationsOffOnceByOwner) {
    // A turns off add and delete, M turns off both moves, and search stays on throughout.
    // Lower-case letters have no effect, and the R, C and D in "ARCDM" change nothing beyond "AM".
    // Without an owner add and delete are off even with no letters.
    const struct {
        const char16_t* letters;
        bool withOwner;
        ObjectListPanelStates states;
    } cases[] = {
        {u"", true, {true, true, true, true, true}},
        {u"AM", true, {false, false, false, false, true}},
        {u"am", true, {true, true, true, true, true}},
        {u"ARCDM", true, {false, false, false, false, true}},
        {u"A", true, {false, false, true, true, true}},
        {u"", false, {false, false, true, true, true}},
        {u"M", false, {false, false, false, false, true}},
    };
    const TQelObjFilter objects(&game, "\\eObjects");
    for (const auto& c : cases) {
        SCOPED_TRACE(WxStringToUtf8(c.letters) + (c.withOwner ? " with owner" : " without owner"));
        // A new panel for each case, so that no state is carried over from the case before.
        QelObjectList* panel = Panel();
        const bool accepted = c.withOwner ? panel->SetFilterWithOwner(&sceneObjects, 1, hall, c.letters)
                                          : panel->SetFilterWithoutOwner(&objects, 1, c.letters);
        ASSERT_TRUE(accepted);
        EXPECT_EQ(Enabled(*panel), c.states);
    }
    // The next selection sets the buttons by the list again.
    QelObjectList* panel = Panel();
    // With "AM" only search is on. Selecting row 1 then turns all five on, so the letters act once
    // and are not remembered.
    panel->SetFilterWithOwner(&sceneObjects, 1, hall, u"AM");
    panel->GetList()->ToggleSelection(1, true);
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{true, true, true, true, true}));
    panel->GetList()->ClearSelection();
    // The change is reported by hand after the clearing. The owner is still hall, so add stays on,
    // while delete and the moves need a selected row.
    panel->GetList()->OnSelectionChanged({});
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{true, false, false, false, true}));

    // A refused source leaves the buttons as the list left them.
    EXPECT_FALSE(panel->SetFilterWithOwner(&objects, 1, hall, u""));
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{false, false, false, false, true}));
    // A null filter is answered with false, like one that doesn't fit the owner.
    EXPECT_FALSE(panel->SetFilterWithOwner(nullptr, 1, hall, u""));
}

TEST_F(ObjectListPanel, ButtonsRunTheListsOperationsAndFollowItsOwner) {
    QelObjectList* panel = Panel();
    panel->SetFilterWithOwner(&sceneObjects, 1, hall, u"");
    panel->AddSortButton();
    ASSERT_GT(panel->GetSortButton(), 0);
    EXPECT_TRUE(IsEnabled(*panel, panel->GetSortButton()));
    QelObjListCtrl* list = panel->GetList();
    // Key is the last of two rows, yet move down is enabled as well: the buttons look at whether
    // something is selected, not at where it stands.
    ASSERT_TRUE(list->SelectObject(key));
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{true, true, true, true, true}));
    // Key goes from row 1 to row 0 and back. The second click needs no new selection because the
    // selection stays with the object.
    Click(*panel, panel->GetMoveUpButton());
    EXPECT_EQ(list->GetRowObject(0), key);
    Click(*panel, panel->GetMoveDownButton());
    EXPECT_EQ(list->GetRowObject(1), key);
    list->DeselectObject(key);
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{true, false, false, false, true}));
    // Sort was on right after the source was set, with nothing selected, but it goes off once a
    // selection ends.
    EXPECT_FALSE(IsEnabled(*panel, panel->GetSortButton()));

    const size_t before = list->GetCount(false);
    Click(*panel, panel->GetAddButton());
    EXPECT_EQ(list->GetCount(false), before + 1);
    // Deleting the scene takes the list's owner away. The rows go, and add goes off too, as there
    // is nothing left to add to.
    ASSERT_TRUE(Run("deleteObject(" + Ref(hall) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(list->GetCount(false), 0u);
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{false, false, false, false, true}))
        << "the owner is gone";
}

TEST_F(ObjectListPanel, TheSearchBoxNarrowsTheListAndHidingItEndsTheSearch) {
    // With Door and Key these make five rows, three of which contain "door" in some mix of case.
    for (const char* name : {"door", "FrontDOOR", "Window"})
        game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false).SetName(TUtf8String(name));
    QelObjectList* panel = Panel();
    panel->SetFilterWithOwner(&sceneObjects, 1, hall, u"");
    QelObjListCtrl* list = panel->GetList();
    const auto shown = [list] {
        std::vector<std::string> names;
        for (uint64_t row = 0; row < list->GetCount(false); ++row) {
            // Each row is prepared before it is asked about, in ascending order.
            list->PrepareItem(row);
            if (list->IsItemShown(row)) names.push_back(list->GetText(row));
        }
        return names;
    };
    using Names = std::vector<std::string>;
    Click(*panel, panel->GetSearchButton());
    EXPECT_TRUE(panel->GetSearchBox()->IsVisible());
    EXPECT_TRUE(panel->GetSearchBox()->HasFocus());
    Type(*panel->GetSearchBox(), "door");
    EXPECT_EQ(shown(), (Names{"Door", "door", "FrontDOOR"}));
    // The same button opens and closes the box. Closing it drops the search, so all five rows
    // return.
    Click(*panel, panel->GetSearchButton());
    EXPECT_FALSE(panel->GetSearchBox()->IsVisible());
    EXPECT_EQ(shown().size(), 5u);
    Click(*panel, panel->GetSearchButton());
    // The box keeps its old text when it is reopened, but the list stays unsearched, so text in
    // the box is no sign of a running search.
    EXPECT_EQ(panel->GetSearchBox()->GetText(), "door");
    EXPECT_EQ(shown().size(), 5u) << "no search until the text is edited";
    Type(*panel->GetSearchBox(), "DOOR");
    EXPECT_EQ(shown(), (Names{"Door", "door", "FrontDOOR"}));
}

TEST_F(ObjectListPanel, TheListFilterButtonGivesTheListTheChosenTexts) {
    QelObjectList* panel = Panel();
    panel->SetFilterWithOwner(&sceneObjects, 1, hall, u"");
    // Stands in for the dialog: the panel hands over the function that takes the chosen path, and
    // the test calls it later as if the user had confirmed.
    std::function<void(const std::string&)> chosen;
    int32_t opened = 0;
    QelObjectList::SetTextFilterChooser(
        [&](BaseContainer*, std::function<void(const std::string&)> callback) {
            ++opened;
            chosen = std::move(callback);
        });
    // An unknown kind still gets a button, but clicking it does nothing. An empty kind removes the
    // button and sets its id back to 0.
    panel->SetListFilterType(u"other");
    ASSERT_GT(panel->GetSetFilterButton(), 0);
    Click(*panel, panel->GetSetFilterButton());
    EXPECT_EQ(opened, 0) << "only the text kind opens the dialog";

    panel->SetListFilterType(u"");
    EXPECT_EQ(panel->GetSetFilterButton(), 0);
    panel->SetListFilterType(u"text");
    Click(*panel, panel->GetSetFilterButton());
    ASSERT_EQ(opened, 1);
    const std::string path = "\\eTexts\\..VActionPartLink\\eActionParts(VActionPartAltLink=(eCharacters,5)&"
                             "VActionPartCommand=23)\\VActionPartLink\\eTexts";
    // The chosen path replaces the scene filter, and the owner hall goes with it. Reading the
    // filter back as text shows that the nested conditions survive parsing.
    chosen(path);
    ASSERT_NE(panel->GetList()->GetFilter(), nullptr);
    EXPECT_EQ(panel->GetList()->GetFilter()->ToString().ToUtf8(), path);
    EXPECT_TRUE(panel->GetList()->GetOwner().IsEmpty());
    // The letters are not applied again: the list's closing call stands.
    EXPECT_EQ(Enabled(*panel), (ObjectListPanelStates{true, false, false, false, true}));
}

} // namespace
