// The administration dialogs in a window: skin 0 on the OpenGL device under the private X
// server. A link control's browse opens the chooser; its screen is compared with its golden
// picture and a double click on a target row by pointer events writes the link as one undo
// step. The filter path dialog is edited by pointer events on its buttons and lists. The data
// explorer shows a clicked object's panel, against its golden picture, and renames the object
// by typing in that panel, one undo step. Every picture of the action-part administration
// loads from the skin, its form's captions keep a gap before their controls, and in a window
// smaller than the dialog every box and button stays on the screen.
#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/LinkChooser.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "devtools/SkinFolders.h"
#include "editor/dialogs/DlgAdminActionParts.h"
#include "editor/dialogs/DlgChooseQelObjAdv.h"
#include "editor/dialogs/DlgExplorer.h"
#include "editor/dialogs/DlgFilterPath.h"
#include "editor/dialogs/LinkChooserDialogs.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/QelControl.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/EditorEnvironment.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/properties/panels/PanelObject.h"
#include "editor/controls/QelTextCtrl.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "platform/TIniFile.h"
#include "script/commands/TCommandQueue.h"
#include "script/commands/CommandSystem.h"
#include "tests/editor/LayoutChecks.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/gui/editorwidgets/EditorWidgetTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

// Drives the administration dialogs with real pointer and keyboard events in a rendered window and
// checks the game objects, the undo queue and the pixels. The fixture builds a small game of two
// scenes, three objects and one action part, and registers it with the editor's global game,
// settings, commands and link rules. A test opens a dialog, pumps frames until it stands still,
// works out positions on the screen, pushes events and pumps again before it looks at the result.
// TearDown undoes the global registrations, since they point at members of the fixture.
class AdministrationWindow : public EditorWidgetTest {
protected:
    void SetUp() override {
        EditorWidgetTest::SetUp();
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hall.SetName(TUtf8String("Hall"));
        // The list keeps the order of creation, so objects[0] is Door, objects[1] is Key and
        // objects[2] is Lamp.
        for (const char* name : {"Door", "Key", "Lamp"}) {
            TQelObjRef object = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
            object.SetName(TUtf8String(name));
            objects.push_back(object);
        }
        TQelObjRef cellar = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        cellar.SetName(TUtf8String("Cellar"));
        TQelObjRef action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        // The command number has to agree with the 23 in the owner filter below, or the rule would
        // not cover this part.
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        settings = TIniFile(folder.Engine("qeleditor.ini"));
        SetEditorSettings(&settings);
        InitEditorCommandSystem(&game);
        ClearValidLinkRules();
        ValidLinkRule rule;
        rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)");
        rule.targetFilters.push_back(TQelObjFilter(&game, "\\eScenes\\VSceneObjects\\eObjects"));
        rule.targetFilters.push_back(TQelObjFilter(&game, "\\eScenes"));
        // The list is returned by reference, so this adds to the live rules. They were cleared
        // above, which leaves this as the only rule.
        GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).push_back(rule);
        InstallLinkChooserDialogs();
    }
    void TearDown() override {
        // The widgets go first, while the game and the command system still exist. Notifications
        // still waiting are delivered next, and only then are the global pointers taken back.
        root.reset();
        FlushLinkNotifications();
        SetLinkChooserFactory({});
        ClearValidLinkRules();
        ShutdownEditorCommandSystem();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
        EditorWidgetTest::TearDown();
    }
    // The middle of a row of the list, in window coordinates.
    static std::pair<int32_t, int32_t> RowCentre(ListBox& list, int32_t row) {
        int32_t x = 0, y = 0;
        list.LocalToGlobal(x, y);
        // Only y is the middle; x is a fixed 30 pixels in from the left edge. A row at offset 48
        // in a list with rows 24 high gives a y 60 below the list's top.
        return {x + 30, y + list.GetRowOffset(row) + list.GetRowHeight() / 2};
    }

    // Members are destroyed in reverse order: the object references go before the game they refer
    // to, and the folder goes last.
    TempFolder folder;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef hall;
    TQelObjRef part;
    std::vector<TQelObjRef> objects;
};

TEST_F(AdministrationWindow, ADoubleClickOnATargetWritesTheLink) {
    auto* control = Place(new QelLinkCtrl, {20, 20, 300, 24});
    control->SetFlags(AutoRefresh);
    control->SetObject(part, XmlId::ActionPartLink);
    // Reaches the chooser through the factory that SetUp installed, so the dialog has to be picked
    // up as the root's top layer.
    control->Browse();
    auto* chooser = dynamic_cast<DlgChooseQelObjAdv*>(root->GetTopLayer());
    ASSERT_NE(chooser, nullptr);
    // The opening animation advances by one step per drawn frame.
    for (int i = 0; i < 20; ++i)
        Pump();
    ASSERT_TRUE(chooser->IsTargetListShown());
    // The last argument works out at half a percent of the window's pixels, for example 2400 for
    // 800 by 600.
    ExpectMatchesGoldenPng(ReadFramebufferRgb(*target, kRootWidth, kRootHeight), kRootWidth, kRootHeight,
                           std::string(QEL_TEST_DATA) + "/editor/link-chooser.png", kRootWidth * kRootHeight / 200);

    QelObjListCtrl& targets = *chooser->GetTargetList();
    // Checks the row before clicking it, so a changed row order fails here and not as a wrong link
    // later on.
    ASSERT_EQ(targets.GetRowObject(1), objects[1]);
    const auto [x, y] = RowCentre(targets, 1);
    PushDoubleClick(x, y);
    Pump();
    // Link notifications are queued, so they are delivered before the results are read, here and
    // after each undo and redo.
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), objects[1]);
    // The chooser may be gone by now; its pointer is only compared, never followed.
    EXPECT_NE(root->GetTopLayer(), chooser);
    // A single undo must empty the link again. Were the double click recorded as several steps,
    // one call would not be sure to do so.
    ASSERT_TRUE(GetCommandQueue()->Undo());
    FlushLinkNotifications();
    EXPECT_TRUE(part.GetLink(XmlId::ActionPartLink).IsEmpty());
    ASSERT_TRUE(GetCommandQueue()->Redo());
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), objects[1]);
}

TEST_F(AdministrationWindow, APathIsEditedByThePointer) {
    auto* dialog = new DlgFilterPath;
    dialog->ShowModal(root.get(), nullptr);
    dialog->SetFilter(TQelObjFilter(&game, "\\eGame\\VGameSceneLinks\\eScenes"), false);
    dialog->Next();
    for (int i = 0; i < 20; ++i)
        Pump();
    ExpectMatchesGoldenPng(ReadFramebufferRgb(*target, kRootWidth, kRootHeight), kRootWidth, kRootHeight,
                           std::string(QEL_TEST_DATA) + "/editor/filter-path.png", kRootWidth * kRootHeight / 200);
    // A downstream row chosen by a click, then the add button next to it.
    ListBox& downstream = *dialog->GetDownstreamList();
    DataProvider* rows = downstream.GetDataProvider();
    // The row is searched by its text, so the test does not depend on the order of the fields. It
    // stays at -1 if no row matches, which the assertion below catches.
    int32_t objectsRow = -1;
    for (uint64_t row = 0; row < rows->GetCount(false); ++row)
        if (std::string(rows->GetText(row)) == "SceneObjects") objectsRow = int32_t(row);
    ASSERT_GE(objectsRow, 0);
    // The list is scrolled and a frame drawn before the position is measured, because a row
    // outside the view cannot be clicked.
    downstream.ScrollToItem(objectsRow);
    Pump();
    const auto [x, y] = RowCentre(downstream, objectsRow);
    PushClick(x, y);
    Pump();
    ASSERT_TRUE(dialog->CanAddDownstream());
    // The add button sits left of the list in the notebook's page.
    int32_t bx = 0, by = 0;
    downstream.GetParent()->LocalToGlobal(bx, by);
    // The button is found by its place in the tree: every sibling of the list's parent gets a
    // click in its middle. This relies on the page holding nothing else that reacts to one.
    for (Component* child : downstream.GetParent()->GetParent()->GetChildren())
        if (child != downstream.GetParent()) {
            int32_t cx = 0, cy = 0;
            child->LocalToGlobal(cx, cy);
            PushClick(cx + int32_t(child->GetRect().width) / 2, cy + int32_t(child->GetRect().height) / 2);
        }
    Pump();
    // One add appends two parts to the path, the link field \VSceneObjects and the table \eObjects
    // that it leads to.
    EXPECT_EQ(dialog->GetPathBox()->GetText(), "\\eGame\\VGameSceneLinks\\eScenes\\VSceneObjects\\eObjects");
    dialog->Close(0);
}

TEST_F(AdministrationWindow, TheExplorerRenamesAClickedObjectInItsPanel) {
    auto* explorer = new DlgExplorer;
    explorer->Show(root.get());
    // Its 900 pixels fitted to the window.
    explorer->SetRect({0, 0, float(kRootWidth), float(kRootHeight)});
    // The children are laid out for the new size before any position is read from them.
    explorer->Layout();
    TreeView& tree = *explorer->GetTree();
    TreeItem* scenes = explorer->FindTableItem(TableId::Scenes);
    ASSERT_NE(scenes, nullptr);
    tree.ExpandItem(scenes, false);
    for (int i = 0; i < 20; ++i)
        Pump();
    TreeItem* hallItem = nullptr;
    for (TreeItem* child : scenes->children)
        if (child->text == "Hall") hallItem = child;
    ASSERT_NE(hallItem, nullptr);
    // A negative y would put the click above the tree's top edge.
    ASSERT_GE(tree.GetItemY(hallItem), 0);
    int32_t x = 0, y = 0;
    tree.LocalToGlobal(x, y);
    PushClick(x + 60, y + tree.GetItemY(hallItem) + tree.GetItemHeight() / 2);
    Pump();
    Pump();
    // The cast also checks the kind of panel: a click on a scene must bring up the object panel.
    auto* panel = dynamic_cast<PanelObject*>(explorer->GetPanel());
    ASSERT_NE(panel, nullptr);
    QelTextCtrl& name = *panel->GetNameBox();
    EXPECT_EQ(name.GetText(), "Hall");
    ExpectMatchesGoldenPng(ReadFramebufferRgb(*target, kRootWidth, kRootHeight), kRootWidth, kRootHeight,
                           std::string(QEL_TEST_DATA) + "/editor/explorer.png", kRootWidth * kRootHeight / 200);

    int32_t nx = 0, ny = 0;
    name.LocalToGlobal(nx, ny);
    PushClick(nx + int32_t(name.GetRect().width) / 2, ny + int32_t(name.GetRect().height) / 2);
    // The click gives the box the focus but may leave the caret anywhere in the text. End moves it
    // behind the last letter, so "Hall" becomes "Halls".
    PushTap(SDLK_END);
    PushText("s");
    Pump();
    FlushLinkNotifications();
    EXPECT_EQ(hall.GetName().ToStdString(), "Halls");
    // The item found before the rename is read again here, so the tree has to change its text in
    // place and not rebuild the item.
    EXPECT_EQ(hallItem->text, "Halls");
    ASSERT_TRUE(GetCommandQueue()->Undo());
    FlushLinkNotifications();
    EXPECT_EQ(hall.GetName().ToStdString(), "Hall");
    EXPECT_EQ(hallItem->text, "Hall");
    explorer->Close(0);
    // The dialog is deleted once its closing animation has run.
    for (int i = 0; i < 20; ++i)
        Pump();
}

// Walks the tree depth first, starting with the component itself. Hidden branches are included, so
// pictures on pages not shown are checked as well. The pointers are borrowed and last only as long
// as the widgets.
void CollectBitmaps(Component* component, std::vector<Bitmap*>& bitmaps) {
    if (auto* bitmap = dynamic_cast<Bitmap*>(component)) bitmaps.push_back(bitmap);
    if (auto* container = dynamic_cast<Container*>(component))
        for (Component* child : container->GetChildren())
            CollectBitmaps(child, bitmaps);
}

TEST_F(AdministrationWindow, EveryPictureOfTheActionPartAdministrationLoads) {
    // Set before the dialog is made, so that its pictures are looked up in the source tree.
    SetSkinRoot(Utf8ToWxString(std::string(QEL_SOURCE_DIR)));
    ASSERT_TRUE(LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(),
                                Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/actionParts.xml")));
    SortActionParts(ActionPartDocument());
    auto* dialog = new DlgAdminActionParts;
    dialog->ShowModal(root.get(), nullptr);
    for (int i = 0; i < 20; ++i)
        Pump();
    std::vector<Bitmap*> bitmaps;
    CollectBitmaps(dialog, bitmaps);
    // Without this the loop below would pass on an empty list.
    EXPECT_FALSE(bitmaps.empty());
    for (const Bitmap* bitmap : bitmaps) {
        // A picture counts as loaded when it has a size. The tooltip in the message tells which
        // one failed.
        EXPECT_GT(bitmap->GetImageWidth(), 0) << bitmap->GetTooltip();
        EXPECT_GT(bitmap->GetImageHeight(), 0) << bitmap->GetTooltip();
    }
    // The dialog goes before the definitions it was showing are cleared. The reset in TearDown
    // then finds nothing left to do.
    root.reset();
    ActionPartDocument().clear();
    ActionPartTemplates().clear();
}

// Every shown widget below the component that holds no others, with its left edge on the screen.
void CollectShownWidgets(Component* from, std::vector<Component*>& widgets) {
    // A hidden container ends the walk for its whole branch, so widgets that are themselves
    // visible but lie on a hidden page are left out.
    if (!from->IsVisible()) return;
    auto* container = dynamic_cast<Container*>(from);
    // A container without children counts as a widget of its own.
    if (!container || container->GetChildren().empty()) {
        widgets.push_back(from);
        return;
    }
    for (Component* child : container->GetChildren())
        CollectShownWidgets(child, widgets);
}

// The form's captions keep a gap before the control that follows each on its row.
TEST_F(AdministrationWindow, TheActionPartFormsCaptionsKeepAGapBeforeTheirControls) {
    SetSkinRoot(Utf8ToWxString(std::string(QEL_SOURCE_DIR)));
    auto* dialog = new DlgAdminActionParts;
    dialog->ShowModal(root.get(), nullptr);
    for (int i = 0; i < 20; ++i)
        Pump();
    std::vector<Component*> widgets;
    CollectShownWidgets(dialog, widgets);
    const auto onScreen = [](Component* widget) {
        int32_t x = 0, y = 0;
        widget->LocalToGlobal(x, y);
        // The position is on the screen while the size is the widget's own, which makes rectangles
        // from different parents comparable.
        return TRectF{float(x), float(y), widget->GetRect().width, widget->GetRect().height};
    };
    int32_t checked = 0;
    for (Component* widget : widgets) {
        auto* caption = dynamic_cast<Label*>(widget);
        if (!caption) continue;
        const std::string& text = caption->GetText();
        // Only the form's own captions are checked, by exact text. A reworded caption drops out
        // here and lowers the count tested at the end.
        if (text != "ID" && text != "Group" && text != "Name" && text != "Label" && text != "Point label" &&
            text != "Dialog" && text != "Min./max. Value" && text != "List Values")
            continue;
        const TRectF at = onScreen(caption);
        Component* next = nullptr;
        float nextX = 0;
        for (Component* other : widgets) {
            const TRectF r = onScreen(other);
            // Two widgets share a row if they overlap in height by more than half a pixel. A
            // caption from 100 to 120 and a box from 118 to 142 overlap by 2 and match; a box
            // starting at 120 overlaps by 0 and does not.
            const bool sameRow = std::min(at.y + at.height, r.y + r.height) - std::max(at.y, r.y) > 0.5f;
            // Keeps the nearest widget to the right: one starting further left than the best so
            // far replaces it.
            if (other != caption && sameRow && r.x > at.x && (!next || r.x < nextX)) {
                next = other;
                nextX = r.x;
            }
        }
        // A caption with nothing to its right has no gap to measure and is not counted.
        if (!next) continue;
        SCOPED_TRACE(text);
        ExpectCaptionKeepsAGapBefore(*caption, *next);
        ++checked;
    }
    // Some texts occur on several rows, so eight captions can give ten pairs or more. The lower
    // bound keeps the test from passing when few or none were found.
    EXPECT_GE(checked, 10);
    root.reset();
}

// Opened in a window smaller than its own size, the administration fits the window: the form's
// boxes and the buttons below it are on the screen, and OK, Cancel and Apply keep apart.
TEST_F(AdministrationWindow, TheActionPartAdministrationFitsASmallerWindow) {
    SetSkinRoot(Utf8ToWxString(std::string(QEL_SOURCE_DIR)));
    auto* dialog = new DlgAdminActionParts;
    dialog->ShowModal(root.get(), nullptr);
    for (int i = 0; i < 20; ++i)
        Pump();
    std::vector<Component*> widgets;
    CollectShownWidgets(dialog, widgets);
    // Filled in the order in which the tree is walked, so the pairs compared at the end are
    // neighbours only if the three buttons are also created side by side.
    std::vector<Button*> row;
    int32_t boxes = 0;
    for (Component* widget : widgets) {
        auto* button = dynamic_cast<Button*>(widget);
        if (!button && !dynamic_cast<TextBox*>(widget)) continue;
        int32_t x = 0, y = 0;
        widget->LocalToGlobal(x, y);
        // A text box has no label, so a failure names it by its height on the screen.
        const std::string what = button ? button->GetLabel() : "a box at " + std::to_string(y);
        EXPECT_GE(x, 0) << what;
        EXPECT_LE(float(x) + widget->GetRect().width, float(kRootWidth)) << what << " reaches past the window";
        EXPECT_LE(float(y) + widget->GetRect().height, float(kRootHeight)) << what << " is below the window";
        if (button && (button->GetLabel() == "OK" || button->GetLabel() == "Cancel" || button->GetLabel() == "Apply"))
            row.push_back(button);
        if (!button) ++boxes;
    }
    // Makes sure that the form itself was reached and not only the buttons.
    EXPECT_GE(boxes, 3);
    // Has to stop the test on failure, because the lines below index all three entries.
    ASSERT_EQ(row.size(), 3u);
    ExpectButtonsKeepApart(*row[0], *row[1]);
    ExpectButtonsKeepApart(*row[1], *row[2]);
    root.reset();
}

} // namespace
