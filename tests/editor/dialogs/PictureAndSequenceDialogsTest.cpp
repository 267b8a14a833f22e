// The graphic loading dialog (the sprite it returns, the frame part in and out of graphic mode,
// files taken only inside the saved project, the picture's size read from a file ImageMagick
// makes, clearing) and the sequence confirmation (bare names, one file, none).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "editor/canvas/TLoadGraphicTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/dialogs/DlgLoadGraphic.h"
#include "editor/dialogs/DlgLoadSequence.h"
#include "editor/objects/ProjectRelativePath.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Checks which path, offset, pause and size the graphic dialog hands back as a sprite, whichever
// way the path came in: a given sprite, a chosen file, typed text or an object's field. Sprites
// keep paths with backslashes while the path box shows slashes, so many checks compare the two
// forms. The fixture makes the temporary folder the working folder and marks the project as saved,
// since the dialog takes files only relative to a saved project. The sequence dialog at the end
// needs none of this and runs without the fixture.
class PictureDialogs : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        saved = std::filesystem::current_path().string();
        ASSERT_EQ(::chdir(folder.Os().c_str()), 0);
        SetProjectSaved(true);
    }
    // Undoes SetUp in reverse order: the saved mark is taken back for later tests, and the process
    // leaves the temporary folder before the base class tidies up.
    void TearDown() override {
        SetProjectSaved(false);
        ASSERT_EQ(::chdir(saved.c_str()), 0);
        EditorCommandTest::TearDown();
    }
    static TSprite Sprite(const char* path, wxPoint at, int32_t pause) {
        TSprite sprite;
        sprite.SetPath(TUtf8String(path));
        sprite.SetPosition(at);
        sprite.SetPause(pause);
        return sprite;
    }
    std::string saved;
};

TEST_F(PictureDialogs, ASpriteWithoutPathKeepsOffsetAndPause) {
    DlgLoadGraphic dialog;
    ASSERT_NE(dialog.GetTool(), nullptr) << "the load-graphic tool on its canvas";
    EXPECT_EQ(dialog.GetTool()->name, u"LoadGraphicTool");
    EXPECT_EQ(dialog.GetSprite().GetPause(), -1) << "a new frame's pause is the sprite default";
    dialog.SetSprite(Sprite("pics\\a.png", wxPoint(4, 5), 120));
    EXPECT_EQ(dialog.GetPathBox()->GetText(), "pics/a.png") << "the box shows the path as the system writes it";
    // A sprite with an empty path is ignored as a whole. Its offset (9, 9) and pause 7 do not
    // arrive, and the earlier (4, 5), 120 and path stay.
    dialog.SetSprite(Sprite("", wxPoint(9, 9), 7));
    const TSprite result = dialog.GetSprite();
    EXPECT_EQ(result.GetPosition(), wxPoint(4, 5));
    EXPECT_EQ(result.GetPause(), 120);
    EXPECT_EQ(WxStringToUtf8(result.GetPath()), "pics\\a.png");
}

TEST_F(PictureDialogs, ABrowsedFileKeepsTheOffsetGivenAndReadsThePicturesSize) {
    std::filesystem::create_directory(folder.Os("pics"));
    // Runs ImageMagick's convert, which must be installed. The uneven size 7x5 would show width
    // and height being swapped.
    ASSERT_EQ(std::system(("convert -size 7x5 xc:red " + folder.Os("pics/b.png")).c_str()), 0);
    DlgLoadGraphic dialog;
    dialog.SetSprite(Sprite("old.png", wxPoint(3, 2), 50));
    // The file is given by its full path, but the box and the sprite hold it relative to the
    // project folder. The offset (3, 2) comes from the earlier sprite and survives the change of
    // picture.
    ASSERT_TRUE(dialog.TakeChosenFile(Utf8ToWxString(folder.Os("pics/b.png"))));
    EXPECT_EQ(dialog.GetPathBox()->GetText(), "pics/b.png");
    const TSprite result = dialog.GetSprite();
    EXPECT_EQ(WxStringToUtf8(result.GetPath()), "pics\\b.png");
    EXPECT_EQ(result.GetPosition(), wxPoint(3, 2));
    EXPECT_EQ(result.GetWidth(), 7);
    EXPECT_EQ(result.GetHeight(), 5);
    EXPECT_EQ(dialog.GetToolBox()->GetCanvasWidth(), 7) << "the canvas shows the picture";

    // The first path looks relative but leaves the project: into a, back out, then one folder
    // further up. The second is absolute and elsewhere. A refused file must leave the earlier path
    // in place.
    for (const char* outside : {"a\\..\\..\\x.png", "/tmp/elsewhere.png"}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(dialog.TakeChosenFile(Utf8ToWxString(outside)));
        EXPECT_EQ(WxStringToUtf8(dialog.GetSprite().GetPath()), "pics\\b.png");
    }
    // The same file was accepted before, so it is the missing saved project alone that makes the
    // dialog refuse it.
    SetProjectSaved(false);
    EXPECT_FALSE(dialog.TakeChosenFile(u"pics\\b.png")) << "no saved project takes no path";

    dialog.ClearPath();
    EXPECT_EQ(dialog.GetPathBox()->GetText(), "");
    EXPECT_EQ(WxStringToUtf8(dialog.GetSprite().GetPath()), "");
    // Clearing removes only the path; the offset is kept for the next picture.
    EXPECT_EQ(dialog.GetSprite().GetPosition(), wxPoint(3, 2));
}

TEST_F(PictureDialogs, ReturnOrTheKeypadsEnterTakesThePathTypedIntoTheBox) {
    std::filesystem::create_directory(folder.Os("pics"));
    ASSERT_EQ(std::system(("convert -size 7x5 xc:red " + folder.Os("pics/b.png")).c_str()), 0);
    ASSERT_EQ(std::system(("convert -size 3x2 xc:red " + folder.Os("pics/c.png")).c_str()), 0);
    DlgLoadGraphic dialog;
    TextBox& box = *dialog.GetPathBox();
    // The two pictures have different widths, 7 and 3, so the second round passes only if the
    // keypad's key loads its own picture.
    for (const auto& [path, key, width] : {std::tuple{"pics/b.png", kKeyReturn, 7}, {"pics/c.png", kKeyPadEnter, 3}}) {
        box.SetText(path);
        Event enter(kEventKeyDown);
        enter.key = key;
        box.HandleEvent(&enter);
        EXPECT_EQ(dialog.GetToolBox()->GetCanvasWidth(), width) << path;
    }
}

TEST_F(PictureDialogs, APathTypedIntoTheBoxCountsOnceTheBoxIsLeftOrTheDialogCloses) {
    std::filesystem::create_directory(folder.Os("pics"));
    ASSERT_EQ(std::system(("convert -size 7x5 xc:red " + folder.Os("pics/b.png")).c_str()), 0);
    DlgLoadGraphic dialog;
    TextBox& box = *dialog.GetPathBox();
    box.SetText("pics/b.png");
    // Losing the focus stands for leaving the box: it takes over the typed path and loads the
    // picture, with no key pressed.
    Event left(kEventFocusLost);
    box.HandleEvent(&left);
    EXPECT_EQ(box.GetText(), "pics/b.png");
    EXPECT_EQ(WxStringToUtf8(dialog.GetSprite().GetPath()), "pics\\b.png") << "the sprite keeps the engine's form";
    EXPECT_EQ(dialog.GetToolBox()->GetCanvasWidth(), 7) << "the canvas shows the typed picture";
    EXPECT_EQ(dialog.GetSprite().GetWidth(), 7);

    // From here on no event is sent: GetSprite itself must read the box, as happens when the
    // dialog is closed while the user is still in it.
    box.SetText("");
    EXPECT_EQ(WxStringToUtf8(dialog.GetSprite().GetPath()), "") << "an emptied box clears the path";
    box.SetText("pics\\b.png");
    EXPECT_EQ(WxStringToUtf8(dialog.GetSprite().GetPath()), "pics\\b.png") << "closing takes what the box holds";
    // The box still holds the refused text, but the sprite falls back on the last path that was
    // accepted.
    box.SetText("/tmp/elsewhere.png");
    EXPECT_EQ(WxStringToUtf8(dialog.GetSprite().GetPath()), "pics\\b.png") << "a path outside is refused";
}

TEST_F(PictureDialogs, TheFramePartAppearsForAFrameAndGraphicModeHidesThePicture) {
    TQelObjRef frame = game.CreateObject(TableId::AnimationFrames, animation, XmlId::AnimationPropertyFrames, false);
    DlgLoadGraphic withPicture;
    EXPECT_FALSE(withPicture.IsFramePartShown());
    // The frame part appears only with a real object, so the empty reference must leave the dialog
    // as it was.
    withPicture.SetObject(TQelObjRef());
    EXPECT_FALSE(withPicture.IsFramePartShown()) << "an empty handle does nothing";
    withPicture.SetObject(frame);
    EXPECT_TRUE(withPicture.IsFramePartShown());
    EXPECT_TRUE(withPicture.IsGraphicPartShown());

    DlgLoadGraphic framesOnly;
    // Set before the object: showing the frame part afterwards must not bring the picture part
    // back.
    framesOnly.SetGraphicMode(false);
    framesOnly.SetObject(frame);
    EXPECT_TRUE(framesOnly.IsFramePartShown());
    EXPECT_FALSE(framesOnly.IsGraphicPartShown());
}

TEST_F(PictureDialogs, ASpriteIsTakenFromASpriteFieldOrTheLinkedSprite) {
    DlgLoadGraphic dialog;
    // Field -1 names no field, and the dialog stays empty.
    dialog.SetSpriteFromField(door, -1);
    EXPECT_EQ(dialog.GetPathBox()->GetText(), "");
    TQelObjRef sprite = game.CreateObject(TableId::Sprites, door, XmlId::ObjectSprite, false);
    // The door's field is only a link to a sprite object, and the picture is stored in that
    // object's own field. The dialog has to follow the link in the first case and read the field
    // directly in the second.
    sprite.SetSprite(XmlId::SpriteSprite, Sprite("door.png", wxPoint(1, 2), 0), 0);
    dialog.SetSpriteFromField(door, XmlId::ObjectSprite);
    EXPECT_EQ(dialog.GetPathBox()->GetText(), "door.png");
    EXPECT_EQ(dialog.GetSprite().GetPosition(), wxPoint(1, 2));
    DlgLoadGraphic direct;
    direct.SetSpriteFromField(sprite, XmlId::SpriteSprite);
    EXPECT_EQ(direct.GetPathBox()->GetText(), "door.png");
}

TEST(SequenceDialog, ShowsTheBareNamesOfTheFirstAndLastFile) {
    DlgLoadSequence dialog;
    // Only the ends of the sequence are shown, so walk_02 appears nowhere; the folder is cut off
    // at the backslash.
    dialog.SetFiles({u"walk\\walk_01.png", u"walk\\walk_02.png", u"walk\\walk_05.png"});
    EXPECT_EQ(dialog.GetFirstLabel()->GetText(), "walk_01.png");
    EXPECT_EQ(dialog.GetLastLabel()->GetText(), "walk_05.png");
    EXPECT_TRUE(dialog.GetToLabel()->IsVisible());

    // A slash separates folders as well. With one file there is no range to show: the last name is
    // empty and the word between the names is hidden, but the file can still be confirmed.
    dialog.SetFiles({u"a/b/only.png"});
    EXPECT_EQ(dialog.GetFirstLabel()->GetText(), "only.png");
    EXPECT_EQ(dialog.GetLastLabel()->GetText(), "");
    EXPECT_FALSE(dialog.GetToLabel()->IsVisible());
    EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());

    // Without files there is nothing to confirm, so OK is disabled. The dialog is reused, so this
    // also checks that the names from the call before disappear.
    dialog.SetFiles({});
    EXPECT_FALSE(dialog.GetFirstLabel()->IsVisible());
    EXPECT_FALSE(dialog.GetLastLabel()->IsVisible());
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
}

} // namespace
