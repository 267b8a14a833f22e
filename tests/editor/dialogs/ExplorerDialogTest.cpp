// The data explorer over the command-set game: the tables with their objects, fields that
// appear once on expansion and link lists that list the linked objects, items that follow a
// rename and leave on a delete, the context entries by kind with the delete run as a command
// that undo and redo restore, and the object dump.
#include "editor/dialogs/DlgExplorer.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/properties/panels/PanelObject.h"
#include "editor/properties/panels/PanelTable.h"
#include "editor/properties/panels/SingleFieldPanels.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Label.h"
#include "tests/editor/controls/ControlTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Runs the data explorer over the test game and checks that its tree, header, panel and context
// menus agree with the data. Tree items are filled level by level through OnItemExpanding, which
// the tests call directly, as they do OnSelectionChanged after selecting an item. Commands change
// the game, and the tests flush the link notifications before looking at renamed or deleted items.
// The valid link rules are shared beyond one test, so the fixture clears them before and after
// each.
class Explorer : public ControlTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the explorer builds its tree from the game.
        ControlTest::SetUp();
        ClearValidLinkRules();
        root.SetRect({0, 0, 1200, 800});
        explorer = new DlgExplorer;
        explorer->Show(&root);
    }
    void TearDown() override {
        explorer->Close(0);
        root.CallAfterDraw([] {});
        ClearValidLinkRules();
        ControlTest::TearDown();
    }
    // Searches direct children only and returns the first match or null. The parent must not be
    // null, and must already be expanded if its children are filled on demand.
    TreeItem* Child(TreeItem* parent, const std::string& text) {
        for (TreeItem* child : parent->children)
            if (child->text == text) return child;
        return nullptr;
    }
    TreeItem* Table(int32_t table) { return explorer->FindTableItem(table); }
    std::vector<std::string> Labels(Menu* menu) {
        std::vector<std::string> labels;
        for (const Menu::Item& item : menu->GetItems())
            labels.push_back(item.entry->GetLabel());
        return labels;
    }
    void Invoke(Menu* menu, size_t index) {
        // Works on a copy of the callbacks, so one that alters the menu cannot disturb the loop.
        const std::vector<ClickCallback> callbacks = menu->GetItems()[index].callbacks;
        for (const ClickCallback& callback : callbacks)
            callback();
    }

    BaseContainer root;
    DlgExplorer* explorer = nullptr;
};

TEST_F(Explorer, TablesObjectsAndFieldsOnExpansion) {
    // Table -1 is the game's own entry, with the game object as its single child.
    TreeItem* gameTable = Table(-1);
    ASSERT_NE(gameTable, nullptr);
    EXPECT_EQ(gameTable->text, "eGame");
    ASSERT_EQ(gameTable->children.size(), 1u);
    ASSERT_NE(Table(TableId::Scenes), nullptr);
    TreeItem* hallItem = Child(Table(TableId::Scenes), "Hall");
    ASSERT_NE(hallItem, nullptr);
    // An unexpanded item has no children yet but is flagged as having some, which lets the tree
    // offer to open it.
    EXPECT_TRUE(hallItem->children.empty());
    EXPECT_TRUE(hallItem->hasChildren);
    explorer->OnItemExpanding(hallItem);
    const size_t fields = hallItem->children.size();
    EXPECT_GT(fields, 5u);
    // A second expansion must not add the fields again.
    explorer->OnItemExpanding(hallItem);
    EXPECT_EQ(hallItem->children.size(), fields);

    TreeItem* sceneObjects = Child(hallItem, "SceneObjects");
    ASSERT_NE(sceneObjects, nullptr);
    EXPECT_TRUE(sceneObjects->hasChildren);
    explorer->OnItemExpanding(sceneObjects);
    ASSERT_EQ(sceneObjects->children.size(), 2u);
    EXPECT_EQ(sceneObjects->children[0]->text, "Door");
    // An empty link list warns and keeps its children.
    TreeItem* actions = Child(hallItem, "SceneActions");
    ASSERT_NE(actions, nullptr);
    LogRecorder log(LOG_WARNING);
    explorer->OnItemExpanding(actions);
    EXPECT_FALSE(log.Matching("Can't get links from Hall.SceneActions").empty());
    EXPECT_TRUE(actions->children.empty());

    explorer->GetTree()->SelectItem(hallItem);
    explorer->OnSelectionChanged();
    // An object's header names its type, a table's header the table itself.
    EXPECT_EQ(explorer->GetHeader()->GetText(), "Scene");
    explorer->GetTree()->SelectItem(Table(TableId::Scenes));
    explorer->OnSelectionChanged();
    EXPECT_EQ(explorer->GetHeader()->GetText(), "eScenes");
}

TEST_F(Explorer, TheSelectedItemShowsItsPanel) {
    explorer->GetTree()->SelectItem(Table(TableId::Scenes));
    explorer->OnSelectionChanged();
    // The cast gives null for any other panel type, so it checks which panel was chosen as well as
    // giving access to it.
    auto* table = dynamic_cast<PanelTable*>(explorer->GetPanel());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCountLabel()->GetText(), std::to_string(game.GetObjectCount(TableId::Scenes)));

    TreeItem* hallItem = Child(Table(TableId::Scenes), "Hall");
    explorer->GetTree()->SelectItem(hallItem);
    explorer->OnSelectionChanged();
    auto* object = dynamic_cast<PanelObject*>(explorer->GetPanel());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetNameBox()->GetText(), "Hall");

    // Each level has to be expanded before the next can be found: the scene, its object list, then
    // the door.
    explorer->OnItemExpanding(hallItem);
    TreeItem* objects = Child(hallItem, "SceneObjects");
    explorer->OnItemExpanding(objects);
    TreeItem* doorItem = objects->children[0];
    explorer->OnItemExpanding(doorItem);
    bool shown = false;
    for (TreeItem* field : doorItem->children) {
        const ExplorerItemData* data = explorer->GetItemData(field);
        // Value type 1 marks an integer field. Items without data are skipped, and the loop ends
        // at the first match.
        if (!data || data->valueType != 1) continue;
        shown = true;
        explorer->GetTree()->SelectItem(field);
        explorer->OnSelectionChanged();
        auto* integer = dynamic_cast<PanelInteger*>(explorer->GetPanel());
        ASSERT_NE(integer, nullptr) << field->text;
        EXPECT_EQ(integer->GetControl()->GetObject(), door);
        EXPECT_EQ(integer->GetControl()->GetField(), data->id);
        EXPECT_EQ(integer->GetControl()->GetValue(), door.GetInt(data->id));
        break;
    }
    // Without this check the test would pass unnoticed if no integer field had been found.
    EXPECT_TRUE(shown) << "the door has an integer field";
    explorer->GetTree()->SelectItem(nullptr);
    explorer->OnSelectionChanged();
    EXPECT_EQ(explorer->GetPanel(), nullptr);
}

TEST_F(Explorer, ItemsFollowRenamesAndLeaveOnDelete) {
    TreeItem* hallItem = Child(Table(TableId::Scenes), "Hall");
    explorer->OnItemExpanding(hallItem);
    TreeItem* sceneObjects = Child(hallItem, "SceneObjects");
    explorer->OnItemExpanding(sceneObjects);
    TreeItem* doorInHall = sceneObjects->children[0];
    explorer->OnItemExpanding(doorInHall);
    // The door has two items, one under its table and one in the hall's expanded link list.
    ASSERT_EQ(explorer->FindObjectItems(door.GetId()).size(), 2u);

    ASSERT_TRUE(Run("setName(" + Ref(door) + ",'Gate')"));
    FlushLinkNotifications();
    for (TreeItem* item : explorer->FindObjectItems(door.GetId()))
        EXPECT_EQ(item->text, "Gate");

    // The selection lies in the deleted object: it goes with it.
    explorer->GetTree()->SelectItem(Child(doorInHall, "ObjectAnimations"));
    explorer->OnSelectionChanged();
    // The id is copied before the delete, so the searches afterwards do not depend on the
    // reference to the deleted object.
    const TObjectId doorId = door.GetId();
    ASSERT_TRUE(Run("deleteObject(" + Ref(door) + ")"));
    FlushLinkNotifications();
    EXPECT_TRUE(explorer->FindObjectItems(doorId).empty());
    EXPECT_EQ(sceneObjects->children.size(), 1u);
    EXPECT_EQ(explorer->GetHeader()->GetText(), "");
    // An object added back to a field appears under its table.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // One item comes back where two stood before the delete.
    EXPECT_EQ(explorer->FindObjectItems(doorId).size(), 1u);
}

TEST_F(Explorer, ContextEntriesByKindAndTheDeleteAsOneCommand) {
    // The placeholder takes the type's name, so the entry for the scenes table reads "New Scene".
    SetLanguageText("NewObject%s", "New %s");
    SetLanguageText("DelObject", "Delete");
    SetLanguageText("DumpObject", "Dump");
    // The caller owns the menu it gets, hence the unique pointer; each reset frees the one before.
    std::unique_ptr<Menu> menu(explorer->BuildContextMenu(Table(TableId::Scenes)));
    EXPECT_EQ(Labels(menu.get()), (std::vector<std::string>{"New Scene"}));
    menu.reset(explorer->BuildContextMenu(Table(-1)->children[0]));
    // The game object can be dumped but is not offered for deletion.
    EXPECT_EQ(Labels(menu.get()), (std::vector<std::string>{"Dump"}));

    // The object dump.
    {
        LogRecorder log(LOG_INFO);
        Invoke(menu.get(), 0);
        EXPECT_FALSE(log.Matching("*** Object-dump:").empty());
        EXPECT_FALSE(log.Matching("*** end of dump ***").empty());
    }
    TreeItem* doorItem = Child(Table(TableId::Objects), "Door");
    ASSERT_NE(doorItem, nullptr);
    menu.reset(explorer->BuildContextMenu(doorItem));
    ASSERT_EQ(Labels(menu.get()), (std::vector<std::string>{"Delete", "Dump"}));
    // The text form of an object id is its table and its number in brackets, and the delete
    // command takes it in quotes.
    const std::string id = WxStringToUtf8(GetObjectIdText(door));
    EXPECT_EQ(id, "(" + std::to_string(TableId::Objects) + "," + std::to_string(door.GetId().id) + ")");
    const TObjectId doorId = door.GetId();
    // Entry 0 is Delete, as the labels checked above show.
    Invoke(menu.get(), 0);
    FlushLinkNotifications();
    EXPECT_EQ(WxStringToUtf8(Queue().GetText(Queue().Count() - 1)), "deleteObject('" + id + "')");
    EXPECT_TRUE(explorer->FindObjectItems(doorId).empty());
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(explorer->FindObjectItems(doorId).size(), 1u);
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_TRUE(explorer->FindObjectItems(doorId).empty());

    // Creating from a table item runs one command and the tree shows the new object.
    menu.reset(explorer->BuildContextMenu(Table(TableId::Scenes)));
    Invoke(menu.get(), 0);
    // Finding the text at position 0 makes this a starts-with test, so the command may carry more
    // after the call.
    EXPECT_EQ(WxStringToUtf8(Queue().GetText(Queue().Count() - 1)).rfind("createObject(eScenes)", 0), 0u);
    // The hall was the only scene, so the new one makes two.
    EXPECT_EQ(Table(TableId::Scenes)->children.size(), 2u);
}

TEST_F(Explorer, ALinkFieldOffersTheTablesItsRulesAllow) {
    TQelObjRef action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
    TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    // Gives the part the command value that the rule's owner filter below asks for.
    part.SetInt(XmlId::ActionPartCommand, 23, 0);
    // The objects were created directly on the game and not by a command, so the tree is rebuilt
    // before it is searched.
    explorer->ReloadTree();
    TreeItem* partItem = Child(Table(TableId::ActionParts), part.GetName().ToStdString());
    ASSERT_NE(partItem, nullptr);
    explorer->OnItemExpanding(partItem);
    TreeItem* linkField = Child(partItem, "ActionPartLink");
    ASSERT_NE(linkField, nullptr);
    std::unique_ptr<Menu> menu(explorer->BuildContextMenu(linkField));
    // With no rule for this field the menu is built but stays empty.
    EXPECT_TRUE(menu->GetItems().empty());
    ValidLinkRule rule;
    rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)");
    // Each target filter gives one entry, in the order listed here.
    rule.targetFilters = {TQelObjFilter(&game, "\\eScenes"), TQelObjFilter(&game, "\\eGame")};
    GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).push_back(rule);
    menu.reset(explorer->BuildContextMenu(linkField));
    EXPECT_EQ(Labels(menu.get()), (std::vector<std::string>{"Link to 'Scene'...", "Link to 'Game'..."}));
    // Set on the stored rule, since push_back copied the local one. The menu is then built anew,
    // and the entry offers to create a scene instead of linking to one.
    GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink)[0].parentLink = true;
    menu.reset(explorer->BuildContextMenu(linkField));
    EXPECT_EQ(Labels(menu.get())[0], "Create 'Scene'...");
}

TEST_F(Explorer, ASecondExplorerWarns) {
    LogRecorder log(LOG_WARNING);
    // The fixture's own explorer is the one counted here.
    EXPECT_EQ(DlgExplorer::GetLiveCount(), 1);
    {
        // Destroyed at the end of the scope, which must bring the count back to 1.
        DlgExplorer second;
        EXPECT_EQ(DlgExplorer::GetLiveCount(), 2);
    }
    EXPECT_FALSE(log.Matching("It is NOT recommended to open two instances of DlgExplorer.").empty());
    EXPECT_EQ(DlgExplorer::GetLiveCount(), 1);
}

} // namespace
