// The link chooser in a window: skin 0 on the OpenGL device under the private X server, a
// link control's browse opening the chooser over the command-set game, the screen compared
// with its golden picture, and a double click on a target row by pointer events writing the
// link as one undo step.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/LinkChooser.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/dialogs/DlgChooseQelObjAdv.h"
#include "editor/dialogs/LinkChooserDialogs.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/QelControl.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "platform/TIniFile.h"
#include "script/commands/TCommandQueue.h"
#include "script/commands/CommandSystem.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/gui/editorwidgets/EditorWidgetTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

// Takes one link through the chooser from end to end: a link control opens the dialog, a pointer
// event picks a target, and the link is checked on the game object and through undo and redo. The
// fixture builds a small game and registers it, the settings, the commands and one link rule with
// the editor's globals. The rule decides what the chooser offers for the action part. TearDown
// takes the registrations back before the members they point at are destroyed.
class ChooserWindow : public EditorWidgetTest {
protected:
    void SetUp() override {
        EditorWidgetTest::SetUp();
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        TQelObjRef hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hall.SetName(TUtf8String("Hall"));
        for (const char* name : {"Door", "Key", "Lamp"}) {
            TQelObjRef object = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
            object.SetName(TUtf8String(name));
            // Kept in order of creation, so the test can name Key as objects[1].
            objects.push_back(object);
        }
        TQelObjRef cellar = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        cellar.SetName(TUtf8String("Cellar"));
        TQelObjRef action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        // The settings file lies in the temporary folder, so each test has its own.
        settings = TIniFile(folder.Engine("qeleditor.ini"));
        SetEditorSettings(&settings);
        InitEditorCommandSystem(&game);
        // Rules are global, and one left by another test could also apply to this part.
        ClearValidLinkRules();
        ValidLinkRule rule;
        rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)");
        // The first filter leads from the scenes to their objects, the second to the scenes
        // themselves. The test expects the target list to open on the objects.
        rule.targetFilters.push_back(TQelObjFilter(&game, "\\eScenes\\VSceneObjects\\eObjects"));
        rule.targetFilters.push_back(TQelObjFilter(&game, "\\eScenes"));
        GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).push_back(rule);
        InstallLinkChooserDialogs();
    }
    void TearDown() override {
        // Destroying the controls before the last notifications are delivered means that none of
        // them can be called while the rest is taken down.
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
    static std::pair<int32_t, int32_t> RowCentre(QelObjListCtrl& list, int32_t row) {
        int32_t x = 0, y = 0;
        list.LocalToGlobal(x, y);
        // The row's offset and half its height are added to the list's top edge: offset 20 and
        // height 16 give 28. The x is merely a point 30 pixels inside the row.
        return {x + 30, y + list.GetRowOffset(row) + list.GetRowHeight() / 2};
    }

    TempFolder folder;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef part;
    std::vector<TQelObjRef> objects;
};

TEST_F(ChooserWindow, ADoubleClickOnATargetWritesTheLink) {
    auto* control = Place(new QelLinkCtrl, {20, 20, 300, 24});
    control->SetFlags(AutoRefresh);
    // Ties the control to one field of one object; this is the field the chooser's result ends up
    // in.
    control->SetObject(part, XmlId::ActionPartLink);
    control->Browse();
    auto* chooser = dynamic_cast<DlgChooseQelObjAdv*>(root->GetTopLayer());
    // Also fails if some other dialog is on top, since the cast then gives null.
    ASSERT_NE(chooser, nullptr);
    // The opening animation advances by one step per drawn frame.
    for (int i = 0; i < 20; ++i)
        Pump();
    // Checked before the picture, so a chooser on the wrong page is reported by name and not only
    // as differing pixels.
    ASSERT_TRUE(chooser->IsTargetListShown());
    ExpectMatchesGoldenPng(ReadFramebufferRgb(*target, kRootWidth, kRootHeight), kRootWidth, kRootHeight,
                           std::string(QEL_TEST_DATA) + "/editor/link-chooser.png", kRootWidth * kRootHeight / 200);

    QelObjListCtrl& targets = *chooser->GetTargetList();
    // Ties the row about to be clicked to Key, the object the link is compared with afterwards.
    ASSERT_EQ(targets.GetRowObject(1), objects[1]);
    const auto [x, y] = RowCentre(targets, 1);
    PushDoubleClick(x, y);
    // The pushed events are handled while a frame is pumped; until then the link is unchanged.
    Pump();
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), objects[1]);
    EXPECT_NE(root->GetTopLayer(), chooser);
    ASSERT_TRUE(GetCommandQueue()->Undo());
    FlushLinkNotifications();
    // The link was empty before the double click, so one undo has to bring back exactly that.
    EXPECT_TRUE(part.GetLink(XmlId::ActionPartLink).IsEmpty());
    ASSERT_TRUE(GetCommandQueue()->Redo());
    FlushLinkNotifications();
    // Redo must restore the same target, not just any link.
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), objects[1]);
}

} // namespace
