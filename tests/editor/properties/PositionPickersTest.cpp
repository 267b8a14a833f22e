// The pick buttons of the object and character pages with a scripted position dialog.
#include "PageHarness.h"
#include "ScriptedPositionDialog.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorObjectProperties.h"
#include "gui/widgets/Bitmap.h"
#include "platform/MessageLog.h"

namespace {

// Holding the factory as a member installs it before each test's body, so every page opened there
// finds a dialog. The framework makes a new fixture for each test, so the list of dialogs starts
// empty.
class PositionPickers : public PageHarness {
protected:
    void Click(Bitmap& button) {
        Send(button, kEventLeftUp);
    }
    // The newest dialog; at least one must have been made, because back() on an empty vector is
    // undefined.
    ScriptedPositionDialog& Last() { return *dialogs.made.back(); }
    ScriptedPositionDialogs dialogs;
};

TEST_F(PositionPickers, NothingOpensWithoutAnObject) {
    EditorObjectProperties* object = Open(new EditorObjectProperties(false));
    EditorCharacterProperties* character = Open(new EditorCharacterProperties);
    // Calling the methods directly goes past the disabled buttons and shows that they check for an
    // object themselves.
    object->PickPosition();
    object->PickCenter();
    Click(*character->GetStartPick());
    Click(*character->GetActionPick());
    EXPECT_TRUE(dialogs.made.empty());
}

TEST_F(PositionPickers, ThePositionIsPickedOnTheObjectsSceneAtNineTenthsOfTheRoot) {
    EditorObjectProperties* page = Open(new EditorObjectProperties(false));
    door.SetPoint(XmlId::ObjectPosition, wxPoint(120, 80), 0);
    Select(door);
    Click(*page->GetPositionPick());
    ASSERT_EQ(dialogs.made.size(), 1u);
    // Nine tenths of the harness's root of 1000 by 700.
    EXPECT_EQ(Last().rect.width, 900);
    EXPECT_EQ(Last().rect.height, 630);
    EXPECT_EQ(Last().mode, 0);
    EXPECT_EQ(Last().scene, hall);
    EXPECT_EQ(Last().object, door);
    EXPECT_TRUE(Last().sceneFixed);
    EXPECT_FALSE(Last().waySystemsHidden);
    EXPECT_EQ(Last().x, 120);
    EXPECT_EQ(Last().y, 80);
    // Confirm stores the point and closes with 1; the page then reads the point back and writes
    // both coordinates in one command.
    EXPECT_EQ(ExpectOneUndoStep([&] { Last().Confirm(200, 150); }),
              std::vector<std::string>{"setValue(VObjectPosition,{x=200,y=150}," + Ref(door) + ")"});
    EXPECT_EQ(page->GetPosition()->GetPoint(), wxPoint(200, 150));
}

TEST_F(PositionPickers, TheCentreIsPickedAsALineAndOnlyItsHeightIsWritten) {
    EditorObjectProperties* page = Open(new EditorObjectProperties(false));
    door.SetInt(XmlId::ObjectCenter, 240, 0);
    Select(door);
    Click(*page->GetCenterPick());
    ASSERT_EQ(dialogs.made.size(), 1u);
    EXPECT_EQ(Last().mode, 1);
    EXPECT_TRUE(Last().waySystemsHidden);
    // A centre has only a height, so x is handed over as -1 and y as the stored 240.
    EXPECT_EQ(Last().x, -1);
    EXPECT_EQ(Last().y, 240);
    // With x missing, the dialog refuses a caller that asks for it. The command below is therefore
    // written only if the page asks for y alone, and the 0 given to Confirm is never read.
    Last().hasX = false;
    EXPECT_EQ(ExpectOneUndoStep([&] { Last().Confirm(0, 300); }),
              std::vector<std::string>{"setValue(VObjectCenter,300," + Ref(door) + ")"});
}

TEST_F(PositionPickers, CancelledOrIncompleteOrOrphanedPicksWriteNothing) {
    EditorObjectProperties* page = Open(new EditorObjectProperties(false));
    Select(door);
    const int32_t before = Queue().Count();
    page->PickPosition();
    // Closed with 0, the dialog counts as cancelled.
    Last().close(0);
    page->PickPosition();
    // The dialog closes with 1 here, but GetPosition returns false because y is missing, so half a
    // point must not be written.
    Last().hasY = false;
    Last().Confirm(1, 2);
    page->PickCenter();
    Last().hasY = false;
    Last().Confirm(1, 2);
    EXPECT_EQ(Queue().Count(), before);

    page->PickPosition();
    // The object goes while its dialog is still open, so the page's callback is left with a handle
    // to something deleted.
    ASSERT_TRUE(Run("deleteObject(" + Ref(door) + ")"));
    FlushLinkNotifications();
    // Counted again, because the deletion is itself a command in the queue.
    const int32_t afterDelete = Queue().Count();
    PageLog log(LOG_WARNING);
    Last().Confirm(5, 6);
    EXPECT_EQ(Queue().Count(), afterDelete) << "nothing written to a deleted object";
    // The dropped pick leaves exactly one warning behind.
    EXPECT_EQ(log.Count("position dialog"), 1);
}

TEST_F(PositionPickers, APickWritesToTheObjectThatWasOnThePageWhenItOpened) {
    EditorObjectProperties* page = Open(new EditorObjectProperties(false));
    Select(door);
    page->PickPosition();
    // The page moves on to the key while the dialog is open, yet the command must still name the
    // door the dialog was opened for.
    Select(key);
    EXPECT_EQ(ExpectOneUndoStep([&] { Last().Confirm(7, 8); }),
              std::vector<std::string>{"setValue(VObjectPosition,{x=7,y=8}," + Ref(door) + ")"});
}

TEST_F(PositionPickers, TheCharactersPickersShowTheStartSceneOrTheStartObjectsScene) {
    EditorCharacterProperties* page = Open(new EditorCharacterProperties);
    // A start scene but no start object is stored for now; the two buttons treat this differently,
    // as the checks below show.
    hero.StoreLink(XmlId::CharacterStartScene, title, false, false);
    hero.SetPoint(XmlId::CharacterStartPos, wxPoint(30, 40), 0);
    Select(hero);
    Click(*page->GetStartPick());
    ASSERT_EQ(dialogs.made.size(), 1u);
    EXPECT_EQ(Last().scene, title);
    // No object is passed along and the scene is not fixed, unlike the object page's picker, which
    // passes both.
    EXPECT_TRUE(Last().object.IsEmpty());
    EXPECT_FALSE(Last().sceneFixed);
    EXPECT_FALSE(Last().waySystemsHidden);
    EXPECT_EQ(Last().x, 30);
    EXPECT_EQ(Last().y, 40);
    EXPECT_EQ(ExpectOneUndoStep([&] { Last().Confirm(31, 41); }),
              std::vector<std::string>{"setValue(VCharacterStartPos,{x=31,y=41}," + Ref(hero) + ")"});

    Click(*page->GetActionPick());
    EXPECT_TRUE(Last().scene.IsEmpty()) << "only a start scene: the destination has no scene";
    Last().close(0);
    // The link is stored without selecting the hero again, so the button has to read it at the
    // click. The key lies in the hall, which becomes the scene shown.
    hero.StoreLink(XmlId::CharacterStartObject, key, false, false);
    Click(*page->GetActionPick());
    EXPECT_EQ(Last().scene, hall);
    EXPECT_EQ(ExpectOneUndoStep([&] { Last().Confirm(9, 10); }),
              std::vector<std::string>{"setValue(VCharacterActionDestPosition,{x=9,y=10}," + Ref(hero) + ")"});
}

} // namespace
