// The context menus of a right press: the entries an object list, an action list and an
// object tree offer for the object under the pointer and for their empty space, what the
// entries do, and the reset entries of a workspace button.
#include "data/game/TQuelvarineGame.h"
#include "editor/app/ContextMenus.h"
#include "editor/controls/ObjectAtPoint.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/dialogs/DlgRelocate.h"
#include "editor/dialogs/DlgRename.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "platform/TClipboard.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

using Labels = std::vector<std::string>;

// Shared ground for the menu tests: the controls under test hang in one root container, and a menu
// is checked by comparing its labels in order and by running an entry's callbacks directly,
// without a pointer or a shown menu. The game, its objects such as hall and key, and the undo
// history come from ControlTest.
class ContextMenus : public ControlTest {
protected:
    ContextMenus() {
        root.SetRect({0, 0, 800, 600});
        // The entries show the texts of the editor's English file.
        EXPECT_TRUE(
            LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    }
    // The language texts are global state loaded by the constructor, so they are dropped again
    // here and do not carry over into a test that follows in the same process.
    ~ContextMenus() override { ClearLanguageTexts(); }
    // Fails when the lookup hands back the key itself. Without this check a missing text could
    // pass unnoticed, as the menu and the expectation would both show the same raw key.
    static std::string Text(const char* key) {
        const std::string text = GetLanguageText(key);
        EXPECT_NE(text, key);
        return text;
    }

    // Builds a list inside root whose rows are what the filter path finds under the owner. The
    // path decides the kind of row, so tests get an object list or an action list from the same
    // helper.
    QelObjListCtrl* List(const char* path, const TQelObjRef& owner) {
        auto* list = new QelObjListCtrl;
        Adopt(root, list);
        list->SetRect({0, 0, 300, 400});
        const TQelObjFilter filter(&game, path);
        list->SetFilter(&filter, 1, owner);
        return list;
    }
    // A null menu gives an empty list, so a menu that was not built shows up as a failed
    // comparison instead of a crash. The labels are copies, which lets callers pass the pointer of
    // a temporary menu.
    static Labels LabelsOf(const Menu* menu) {
        Labels labels;
        if (!menu) return labels;
        for (const Menu::Item& item : menu->GetItems())
            labels.push_back(item.entry->GetLabel());
        return labels;
    }
    // Runs the first entry with this label, then delivers the pending link notifications so that
    // the checks after it see their effects. An unknown label fails the test but lets it go on.
    // Whether the entry is enabled is not looked at.
    static void Choose(Menu& menu, const std::string& label) {
        for (const Menu::Item& item : menu.GetItems())
            if (item.entry->GetLabel() == label) {
                RunClickCallbacks(item.callbacks);
                FlushLinkNotifications();
                return;
            }
        ADD_FAILURE() << "no entry " << label;
    }
    static std::string Clipboard() {
        wxString text;
        TClipboard::Get().GetText(text);
        return text.ToUtf8();
    }

    // As a member of the derived fixture it is destroyed before the ControlTest part.
    BaseContainer root;
};

TEST_F(ContextMenus, AnObjectListRowNamesItsObjectAndTheEntriesActOnThatRow) {
    QelObjListCtrl* list = List("\\eScenes\\VSceneObjects\\eObjects", hall);
    ASSERT_EQ(list->GetRowObject(1), key);
    // Row 0 is selected while the menu is built for row 1, so the checks can tell entries that act
    // on the object under the pointer from those that act on the selection.
    list->ToggleSelection(0, true);
    TRectF rect{};
    // One unit below the top edge of row 1, which puts the point inside that row and not on its
    // border with row 0.
    const float y = float(list->GetRowOffset(1) + 1);
    const TQelObjRef object = GetObjectAtPoint(&root, 10, y, rect);
    ASSERT_EQ(object, key);
    std::vector<TQelObjRef> found;
    ObjectMenuHooks hooks;
    std::vector<TQelObjRef> referenced;
    hooks.findReferences = [&](const TQelObjRef& shown) { referenced.push_back(shown); };
    hooks.findDefinition = [&](const TQelObjRef& shown) { found.push_back(shown); };
    std::unique_ptr<Menu> menu = BuildObjectMenu(list, object, hooks);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LabelsOf(menu.get()),
              (Labels{"Key", Text("#Copy"), Text("#Paste"), Text("#Duplicate"), Text("#Export"),
                      Text("#Import"), Text("#Relocate"), Text("#BatchRename"), Text("#FindReferences"),
                      Text("#FindDefinition"), Text("#CopyObjectId"), Text("#CopyLuaPath")}));
    EXPECT_FALSE(menu->GetItems()[0].entry->IsEnabled()) << "the title is no entry to choose";
    Choose(*menu, Text("#FindDefinition"));
    EXPECT_EQ(found, (std::vector<TQelObjRef>{key}));
    Choose(*menu, Text("#FindReferences"));
    EXPECT_EQ(referenced, (std::vector<TQelObjRef>{key}));
    // Comes before the first entry that writes to the clipboard, and the test stops here if the
    // video cannot start.
    ASSERT_TRUE(StartDummyVideo());
    Choose(*menu, Text("#CopyObjectId"));
    // The text is the table and the object's number in parentheses, parted by a comma without a
    // space.
    EXPECT_EQ(Clipboard(), "(" + std::to_string(TableId::Objects) + "," + std::to_string(key.GetId().id) + ")");
    Choose(*menu, Text("#CopyLuaPath"));
    EXPECT_EQ(Clipboard(), "Scenes.Hall.Objects.Key");
    // The list's own entries act on its selection, the door.
    Choose(*menu, Text("#Duplicate"));
    // The history is counted over the whole test, so this also shows that the find and copy
    // entries chosen earlier added no edit.
    EXPECT_EQ(History().size(), 1u);
}

TEST_F(ContextMenus, AnActionListOffersDisableAndEnableEachAnUndoableCommandPerAction) {
    const TQelObjRef open = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
    const TQelObjRef close = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
    open.SetName(TUtf8String("Open"));
    close.SetName(TUtf8String("Close"));
    QelObjListCtrl* list = List("\\eScenes\\VSceneActions\\eActions", hall);
    ObjectMenuHooks hooks;
    // Without a selected action there is nothing to switch.
    EXPECT_EQ(
        LabelsOf(BuildObjectMenu(list, open, hooks).get()),
        (Labels{"Open", Text("#Copy"), Text("#Paste"), Text("#Duplicate"), Text("#Export"), Text("#Import"),
                Text("#Relocate"), Text("#BatchRename"), Text("#CopyObjectId"), Text("#CopyLuaPath")}));
    list->ToggleSelection(0, true);
    list->ToggleSelection(1, true);
    // Built anew because the entries are settled when the menu is built: the menu made before the
    // selection had no Disable or Enable.
    std::unique_ptr<Menu> menu = BuildObjectMenu(list, open, hooks);
    EXPECT_EQ(LabelsOf(menu.get()),
              (Labels{"Open", Text("#Copy"), Text("#Paste"), Text("#Duplicate"), Text("#Disable"),
                      Text("#Enable"), Text("#Export"), Text("#Import"), Text("#Relocate"),
                      Text("#BatchRename"), Text("#CopyObjectId"), Text("#CopyLuaPath")}));
    // The menu belongs to the first action, yet both selected actions are switched, with one
    // command for each.
    Choose(*menu, Text("#Disable"));
    EXPECT_TRUE(open.GetBool(XmlId::ActionDisabled));
    EXPECT_TRUE(close.GetBool(XmlId::ActionDisabled));
    EXPECT_EQ(History().size(), 2u);
    Choose(*menu, Text("#Enable"));
    EXPECT_FALSE(open.GetBool(XmlId::ActionDisabled));
    // Enable added two commands on top of the two from Disable. Taking back two must leave both
    // actions disabled; had Enable been a single command, the second undo would have reached into
    // the Disable pair and left one action enabled.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_TRUE(open.GetBool(XmlId::ActionDisabled) && close.GetBool(XmlId::ActionDisabled));
}

TEST_F(ContextMenus, ATreeItemOffersTheTreesCommandsAndInTheBusWorkspaceTheOrderLock) {
    const TQelObjRef mix =
        game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioMixLinks, false);
    mix.SetName(TUtf8String("Mix"));
    auto* tree = new QelObjTreeCtrl;
    Adopt(root, tree);
    tree->SetRect({0, 0, 300, 400});
    tree->SetModel(u"AudioBussesMixOnly");
    tree->SetObject(game.GetGameObject());
    ASSERT_TRUE(tree->SelectObject(mix));
    const Labels common{"Mix",
                        Text("#AddItem"),
                        Text("#DelObject"),
                        Text("#Copy"),
                        Text("#Paste"),
                        Text("#Duplicate"),
                        Text("#Relocate"),
                        Text("#CopyObjectId"),
                        Text("#CopyLuaPath")};
    ObjectMenuHooks hooks;
    hooks.currentWorkspace = 4;
    EXPECT_EQ(LabelsOf(BuildObjectMenu(tree, mix, hooks).get()), common);
    hooks.currentWorkspace = 37;
    std::unique_ptr<Menu> menu = BuildObjectMenu(tree, mix, hooks);
    Labels locking = common;
    // Index 7 lies just after Relocate and before CopyObjectId. The three entries land at 7, 8 and
    // 9, so the lock entry is at 9, where it is replaced below.
    locking.insert(locking.begin() + 7, {Text("#Import"), Text("#Export"), Text("#LockOrder")});
    EXPECT_EQ(LabelsOf(menu.get()), locking);
    Choose(*menu, Text("#LockOrder"));
    EXPECT_TRUE(mix.GetBool(XmlId::AudioBusLocked));
    EXPECT_TRUE(History().empty()) << "the order lock is no undoable edit";
    locking[9] = Text("#UnlockOrder");
    // The menu is built again since the lock entry's label follows the bus's state at that time.
    EXPECT_EQ(LabelsOf(BuildObjectMenu(tree, mix, hooks).get()), locking);
}

TEST_F(ContextMenus, RelocateAndRenameOpenTheirDialogsOverTheSelectedObjects) {
    QelObjListCtrl* list = List("\\eScenes\\VSceneObjects\\eObjects", hall);
    const ObjectMenuHooks hooks;
    // This one menu serves the whole list part of the test. It is built before anything is
    // selected, so the dialogs that open later show that the entries read the selection when
    // chosen.
    std::unique_ptr<Menu> menu = BuildObjectMenu(list, key, hooks);
    ASSERT_NE(menu, nullptr);
    // Nothing selected: nothing to relocate or rename.
    Choose(*menu, Text("#Relocate"));
    Choose(*menu, Text("#BatchRename"));
    EXPECT_EQ(root.GetTopLayer(), nullptr);
    list->ToggleSelection(1, true);
    Choose(*menu, Text("#Relocate"));
    auto* relocate = dynamic_cast<DlgRelocate*>(root.GetTopLayer());
    ASSERT_NE(relocate, nullptr);
    // Closed before the next entry is chosen, so that the top layer found afterwards is the rename
    // dialog.
    relocate->Close(0);
    Choose(*menu, Text("#BatchRename"));
    auto* rename = dynamic_cast<DlgRename*>(root.GetTopLayer());
    ASSERT_NE(rename, nullptr);
    rename->Close(0);
    EXPECT_TRUE(History().empty());

    // A tree relocates its one selected object, never the project's root.
    auto* tree = new QelObjTreeCtrl;
    Adopt(root, tree);
    tree->SetRect({300, 0, 300, 400});
    tree->SetModel(u"AudioBussesMixOnly");
    tree->SetObject(game.GetGameObject());
    ASSERT_TRUE(tree->SelectObject(game.GetGameObject()));
    std::unique_ptr<Menu> treeMenu = BuildObjectMenu(tree, game.GetGameObject(), hooks);
    Choose(*treeMenu, Text("#Relocate"));
    // The cast also gives null for an empty top layer, so just a relocate dialog would fail this.
    EXPECT_EQ(dynamic_cast<DlgRelocate*>(root.GetTopLayer()), nullptr);
}

// The export of a dialog's texts is offered for dialogs alone, and only while an export is there.
TEST_F(ContextMenus, ADialogOffersTheExportOfItsTexts) {
    const TQelObjRef hero =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    const TQelObjRef talk = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
    talk.SetName(TUtf8String("Talk"));
    ObjectMenuHooks hooks;
    // Without a control the menu still has its title and the two copy entries, but none of the
    // commands that a list or tree brings.
    EXPECT_EQ(LabelsOf(BuildObjectMenu(nullptr, talk, hooks).get()),
              (Labels{"Talk", Text("#CopyObjectId"), Text("#CopyLuaPath")}));
    std::vector<TQelObjRef> exported;
    hooks.exportDialogTexts = [&](const TQelObjRef& dialog) { exported.push_back(dialog); };
    // The hook is set here, so it is the character's kind that keeps the export entry away.
    EXPECT_EQ(LabelsOf(BuildObjectMenu(nullptr, hero, hooks).get()),
              (Labels{"Hero", Text("#CopyObjectId"), Text("#CopyLuaPath")}));
    std::unique_ptr<Menu> menu = BuildObjectMenu(nullptr, talk, hooks);
    EXPECT_EQ(LabelsOf(menu.get()),
              (Labels{"Talk", Text("#CopyObjectId"), Text("#CopyLuaPath"), Text("#ExportDialogTexts")}));
    Choose(*menu, Text("#ExportDialogTexts"));
    EXPECT_EQ(exported, (std::vector<TQelObjRef>{talk}));
}

TEST_F(ContextMenus, EmptySpaceOffersPasteInListsAndAddInTreesAndNothingElsewhere) {
    QelObjListCtrl* list = List("\\eScenes\\VSceneObjects\\eObjects", hall);
    const ObjectMenuHooks hooks;
    EXPECT_EQ(LabelsOf(BuildEmptySpaceMenu(list, hooks).get()), (Labels{Text("#Paste"), Text("#Import")}));
    auto* tree = new QelObjTreeCtrl;
    Adopt(root, tree);
    // The tree has neither a model nor an object yet, and its empty space still offers both
    // entries.
    EXPECT_EQ(LabelsOf(BuildEmptySpaceMenu(tree, hooks).get()), (Labels{Text("#AddItem"), Text("#Paste")}));
    Label label("text");
    EXPECT_EQ(BuildEmptySpaceMenu(&label, hooks), nullptr);
    EXPECT_EQ(BuildEmptySpaceMenu(nullptr, hooks), nullptr);
    // No object, no object menu.
    EXPECT_EQ(BuildObjectMenu(list, TQelObjRef(), hooks), nullptr);
}

TEST_F(ContextMenus, AWorkspaceButtonOffersToResetEveryWorkspaceItStandsFor) {
    Toolbar toolbar(0, "toolbar");
    const int32_t scenes = toolbar.AddButton(Toolbar::kToggle, "", "", "Scenes", 0, false);
    const int32_t other = toolbar.AddButton(Toolbar::kToggle, "", "", "Characters", 0, false);
    // Maps each workspace to its button, so the menu has to search from the button back to the
    // workspace: the Scenes button leads to 4.
    const std::map<int32_t, int32_t> buttons{{4, scenes}, {3, other}};
    std::vector<int32_t> reset;
    const auto record = [&](int32_t workspace) { reset.push_back(workspace); };
    std::unique_ptr<Menu> menu = BuildWorkspaceButtonMenu(toolbar.GetButtonBitmap(scenes), toolbar, buttons, record);
    EXPECT_EQ(LabelsOf(menu.get()), (Labels{Text("#ResetWorkspace") + ": Scenes"}));
    Choose(*menu, Text("#ResetWorkspace") + ": Scenes");
    EXPECT_EQ(reset, (std::vector<int32_t>{4}));
    // A bitmap that belongs to no button, and below it the toolbar itself, stand for no workspace
    // and so get no menu.
    Bitmap loose;
    EXPECT_EQ(BuildWorkspaceButtonMenu(&loose, toolbar, buttons, record), nullptr);
    EXPECT_EQ(BuildWorkspaceButtonMenu(&toolbar, toolbar, buttons, record), nullptr);
}

} // namespace
