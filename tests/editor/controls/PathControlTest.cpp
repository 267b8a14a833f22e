// The path control: the command strings of each value kind, the project-relative check of
// chosen and dropped files, the file dialog's start, and the desktop opener's argument.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ControlTestGame.h"
#include "RecordingSoundPreview.h"
#include "data/game/GameTableIds.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ProjectRelativePath.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "platform/ThreadServices.h"

namespace {

// Runs the test inside a project folder (with "sub/a.png" and a symbolic link to the folder)
// and puts the old working folder back afterwards.
class PathControl : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The old folder must be remembered before the change below, as TearDown returns to it.
        previous = std::filesystem::current_path();
        std::filesystem::create_directories(project.Os("game/sub"));
        WriteBytes(project.Os("game/sub/a.png"), "x");
        // The link gives the project a second absolute spelling, which the path check has to
        // resolve before it compares.
        std::filesystem::create_directory_symlink(project.Os("game"), project.Os("link"));
        std::filesystem::current_path(project.Os("game"));
        // Paths are accepted only while the project counts as saved; one case below switches this
        // off and expects a refusal.
        SetProjectSaved(true);
    }
    void TearDown() override {
        // Leaves the project folder before the TempFolder member is destroyed, and clears the
        // saved state so that it does not leak into the next test.
        std::filesystem::current_path(previous);
        SetProjectSaved(false);
        ControlTest::TearDown();
    }
    // Taken from the working folder and not from the TempFolder, so any symbolic links in the path
    // are already resolved.
    std::string Game() const { return std::filesystem::current_path().string(); }

    TempFolder project;
    std::filesystem::path previous;
};

// What realpath(1) calls the path relative to the working folder, in the engine's form.
std::string RealpathRelative(const std::string& path) {
    // The path stands between single quotes in a shell command, so it must not hold one itself.
    // The result is relative to the working folder, which the fixture has set to the project.
    const std::string command = "realpath --relative-to=. '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[4096] = {};
    if (!pipe) return {};
    // Only the first line is read, and no output gives an empty string. fgets keeps the line end,
    // which is cut off next; then "sub/a.png" becomes "sub\a.png" to match the stored form.
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string text = read ? line : "";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

TEST_F(PathControl, ChosenFilesAreStoredRelativeToTheProjectOrRefused) {
    QelPathCtrl* control = Place(new QelPathCtrl);
    control->SetObject(door, XmlId::ObjectModel);
    // Accepted paths lie in the project, whether given as relative, absolute or through the link,
    // and a folder counts as well as a file. "sub/../../x.png" climbs out and is refused. So is
    // "../game/sub/a.png", although it ends inside: a relative path may not leave the folder on
    // its way. The last case repeats the first with an unsaved project.
    const struct {
        std::string chosen;
        bool saved;
        const char* stored; // null: refused
    } cases[] = {
        {"sub/a.png", true, "sub\\a.png"},
        {Game() + "/sub/a.png", true, "sub\\a.png"},
        {project.Os("link/sub/a.png"), true, "sub\\a.png"},
        {project.Os("link/sub"), true, "sub"},
        {"sub/../../x.png", true, nullptr},
        {"../game/sub/a.png", true, nullptr},
        {"/usr/share/a.png", true, nullptr},
        {"sub/a.png", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        SetProjectSaved(c.saved);
        // Every case starts from a known path, so a refusal shows as "old.png" still standing. The
        // queue is emptied after it so that only the choice itself is counted.
        control->SetPath(u"old.png");
        Queue().Clear();
        EXPECT_EQ(control->AcceptChosenFile(Utf8ToWxString(c.chosen)), c.stored != nullptr);
        EXPECT_EQ(control->GetPath().ToUtf8(), c.stored ? c.stored : "old.png");
        EXPECT_EQ(Queue().Count(), c.stored ? 1 : 0);
        if (!c.stored) continue;
        std::string escaped = c.stored;
        // Doubles each backslash as the Lua string needs it. In "sub\a.png" the one at index 3
        // gets a second before it, and the search goes on at 5, past both; a smaller step would
        // find the same one again forever.
        for (size_t at = escaped.find('\\'); at != std::string::npos; at = escaped.find('\\', at + 2))
            escaped.insert(at, 1, '\\');
        EXPECT_EQ(History().back(), "setValue(VObjectModel,'" + escaped + "'," + Ref(door) + ")");
        // Absolute choices are also compared with the system's own realpath, an answer that does
        // not depend on the code under test.
        if (c.chosen[0] == '/') {
            EXPECT_EQ(c.stored, RealpathRelative(c.chosen));
        }
    }
}

TEST_F(PathControl, ASoundPlaysItsPreviewAtTheObjectsVolumeAndBalance) {
    QelPathCtrl* path = Place(new QelPathCtrl);
    EXPECT_FALSE(path->GetPlayButton()->IsVisible()) << "a picture has no preview";
    path->SetFileType(QelPathCtrl::kSound);
    EXPECT_TRUE(path->GetPlayButton()->IsVisible());
    EXPECT_TRUE(path->GetStopButton()->IsVisible());
    animation.SetPath(XmlId::AnimationModelFile, u"sounds\\door.ogg", 0);
    // The loops field serves as a volume here: any number field can be named as the source, and
    // -12 is easy to recognise in the recorded call.
    animation.SetInt(kLoops, -12, 0);
    path->SetObject(animation, XmlId::AnimationModelFile);
    {
        // The player receives the preview calls only while this block lasts; the click after it
        // meets no player.
        RecordingSoundPreview player;
        Send(*path->GetPlayButton(), kEventLeftUp);
        // The first argument names the volume field, the second the balance field, and -1 stands
        // for no field. The play click before this line therefore records 0 0 and the one after it
        // -12 0.
        path->SetPreviewFields(kLoops, -1);
        Send(*path->GetPlayButton(), kEventLeftUp);
        Send(*path->GetStopButton(), kEventLeftUp);
        Send(*path->GetStopButton(), kEventLeftUp);
        // The second play first stops the sound still running, 7. Two clicks on stop give one
        // "stop 8", since by the second click nothing is playing.
        EXPECT_EQ(player.calls, (std::vector<std::string>{"play sounds\\door.ogg 0 0", "stop 7",
                                                          "play sounds\\door.ogg -12 0", "stop 8"}));
    }
    Send(*path->GetPlayButton(), kEventLeftUp);  // no player: nothing plays, nothing breaks
}

TEST_F(PathControl, EachFileKindShowsItsPreviewButtons) {
    QelPathCtrl* path = Place(new QelPathCtrl);
    const struct {
        int32_t kind;
        bool play, stop;
    } cases[] = {{QelPathCtrl::kSound, true, true},
                 {QelPathCtrl::kVideo, true, false},
                 {QelPathCtrl::kPicture, false, false},
                 {QelPathCtrl::kModel, false, false}};
    // One control runs through all the kinds, so a change must hide buttons as well as show them:
    // stop goes from sound to video, play from video to picture.
    for (const auto& c : cases) {
        path->SetFileType(c.kind);
        EXPECT_EQ(path->GetPlayButton()->IsVisible(), c.play) << c.kind;
        EXPECT_EQ(path->GetStopButton()->IsVisible(), c.stop) << c.kind;
    }
}

TEST_F(PathControl, EachValueKindWritesItsOwnCommands) {
    const TQelObjRef text = game.CreateObject(TableId::Texts, door, XmlId::ObjectName, false);
    text.SetTextList(
        XmlId::TextTextLanguages,
        {{TUtf8String("Hallo"), TUtf8String("a.ogg"), 3}, {TUtf8String("It's"), TUtf8String(""), 4}}, 0);

    const TQelObjRef picture = game.CreateObject(TableId::Sprites, door, XmlId::ObjectSprite, false);
    QelPathCtrl* sprite = Place(new QelPathCtrl);
    sprite->SetObject(picture, XmlId::SpriteSprite);
    // The value kind follows from the field given to SetObject; the test never sets it.
    EXPECT_EQ(sprite->GetValueKind(), QelPathCtrl::kSprite);
    sprite->AcceptChosenFile(u"sub/a.png");
    // Inside a sprite value the path is written with forward slashes, while a plain path field and
    // the sound of a text entry use escaped backslashes.
    EXPECT_EQ(History().back(),
              "setValue(VSpriteSprite,{path='sub/a.png',position={x=0,y=0},pause=-1}," + Ref(picture) + ")");
    // The box shows the new name once the change has been delivered, and then only the file name
    // without its folder.
    FlushLinkNotifications();
    EXPECT_EQ(sprite->GetPathBox()->GetText(), "a.png");
    sprite->Clear();
    EXPECT_EQ(History().back(), "clearValue(VSpriteSprite," + Ref(picture) + ")");

    QelPathCtrl* voice = Place(new QelPathCtrl);
    voice->SetObjectIndex(text, 1, XmlId::TextTextLanguages);
    EXPECT_EQ(voice->GetValueKind(), QelPathCtrl::kTextList);
    voice->AcceptChosenFile(u"sub/a.png");
    // The whole entry is written, so its text and language must come along unchanged; only the
    // sound is new. The quote in "It's" has to be escaped too. Index 1 picks the second entry, and
    // the first is checked below to keep its sound.
    EXPECT_EQ(History().back(),
              "setValue(VTextTextLanguages,{text='It\\'s',sound='sub\\\\a.png',language=4}," + Ref(text) +
                  ",{flags=1,index=1})");
    FlushLinkNotifications();
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    EXPECT_EQ(entries[1].sound.ToStdString(), "sub\\a.png");
    EXPECT_EQ(entries[0].sound.ToStdString(), "a.ogg");

    Queue().Clear();
    // The list has two entries, so index 5 points past its end and the choice must leave the queue
    // empty.
    voice->SetObjectIndex(text, 5, XmlId::TextTextLanguages);
    voice->AcceptChosenFile(u"sub/a.png");
    EXPECT_EQ(Queue().Count(), 0) << "an entry outside the list is not written";
}

TEST_F(PathControl, ALinkedSpriteIsCreatedInOneUndoStepKeptInPlaceAndDeletedOnClear) {
    // The template takes the field first and the object second, which gives the step's description
    // checked below.
    SetLanguageText("CmdSetSprite%s%s", "Set %s of %s");
    QelPathCtrl* control = Place(new QelPathCtrl);
    // The door has no sprite object yet. This field links to one, so choosing a file needs two
    // commands: create the object, then write the path into it.
    control->SetObject(door, XmlId::ObjectSprite);
    EXPECT_EQ(control->GetValueKind(), QelPathCtrl::kSpriteLink);
    control->AcceptChosenFile(u"sub/a.png");
    ASSERT_EQ(History().size(), 2u);
    EXPECT_EQ(History()[0], "createObject(eSprites," + Ref(door) + ",VObjectSprite)");
    TQelObjRef made = door.GetLink(XmlId::ObjectSprite);
    ASSERT_FALSE(made.IsEmpty());
    EXPECT_EQ(History()[1],
              "setValue(VSpriteSprite,{path='sub/a.png',position={x=0,y=0},pause=-1}," + Ref(made) + ")");
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(WxStringToUtf8(Queue().GetCommand(0)->GetDescription()), "Set ObjectSprite of Object \"Door\"");
    // The group that joins the two commands must be closed again once the choice is done.
    EXPECT_EQ(Queue().GetOpenGroup(), nullptr);
    FlushLinkNotifications();
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(door.GetLink(XmlId::ObjectSprite).IsEmpty()) << "creation and sprite write undo together";
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    // Undo removed the object and redo made it again, so the link is read anew instead of using
    // the earlier reference.
    made = door.GetLink(XmlId::ObjectSprite);
    ASSERT_FALSE(made.IsEmpty());
    EXPECT_EQ(WxStringToUtf8(made.GetSprite(XmlId::SpriteSprite).GetPath()), "sub\\a.png");

    // Gives the sprite a position other than (0, 0). The next choice must then reuse the object
    // and replace only the path, keeping x=40 and y=7.
    TSprite moved = made.GetSprite(XmlId::SpriteSprite);
    moved.SetPosition(wxPoint(40, 7));
    ASSERT_TRUE(Run("setValue(VSpriteSprite," + WxStringToUtf8(moved.ToLuaString()) + "," + Ref(made) + ")"));
    FlushLinkNotifications();
    // No file b.png is created by this fixture: the check looks at where a path lies, not at
    // whether the file exists.
    control->AcceptChosenFile(Utf8ToWxString(Game() + "/b.png"));
    EXPECT_EQ(History().back(),
              "setValue(VSpriteSprite,{path='b.png',position={x=40,y=7},pause=-1}," + Ref(made) + ")");
    FlushLinkNotifications();
    EXPECT_EQ(control->GetPathBox()->GetText(), "b.png");

    // For a linked sprite, clearing deletes the sprite object, where a sprite field writes
    // clearValue. The flush lets the control see the empty link, so a second clear adds no
    // command.
    control->Clear();
    EXPECT_EQ(History().back(), "deleteObject(" + Ref(made) + ")");
    FlushLinkNotifications();
    const int32_t count = Queue().Count();
    control->Clear();
    EXPECT_EQ(Queue().Count(), count) << "no sprite object, nothing to delete";
}

TEST_F(PathControl, AFailedSpriteCreationIsLoggedAndLeavesNoGroupOpen) {
    QelPathCtrl* control = Place(new QelPathCtrl);
    // The door has no button sprite field, so the creation fails.
    control->SetObject(door, XmlId::ButtonActiveSprite);
    // The kind depends on the field alone, so it is a sprite link even on an object that lacks the
    // field. The failure comes only when the object is to be created.
    ASSERT_EQ(control->GetValueKind(), QelPathCtrl::kSpriteLink);
    LogFileCapture log;
    control->AcceptChosenFile(u"sub/a.png");
    EXPECT_NE(log.Text().find("Could not create sprite object. Parent: " + Ref(door) +
                              ", Field: VButtonActiveSprite"),
              std::string::npos);
    // The group is opened for creation and write together, so the failing way out has to close it
    // as well.
    EXPECT_EQ(Queue().GetOpenGroup(), nullptr);
}

TEST_F(PathControl, ADropWithoutObjectShowsTheFileAndTellsTheListenersOnly) {
    QelPathCtrl* control = Place(new QelPathCtrl);
    std::vector<int32_t> told;
    control->pathListeners.push_back([&](int32_t value) { told.push_back(value); });
    // Kept in a local variable so that the text behind c_str() lives until the event has been
    // handled.
    const wxString dropped = Utf8ToWxString(Game() + "/sub/a.png");
    Event drop(kEventDrop);
    drop.text = dropped.c_str();
    EXPECT_TRUE(control->HandleEvent(&drop));
    EXPECT_EQ(control->GetPath().ToUtf8(), "sub\\a.png");
    EXPECT_EQ(control->GetPathBox()->GetText(), "a.png");
    // With no object set, the listeners are the only ones to learn of the drop, and they are
    // called exactly once.
    EXPECT_EQ(told, std::vector<int32_t>{0});
    EXPECT_EQ(Queue().Count(), 0);
}

TEST_F(PathControl, BrowsingStartsInThePathsFolderWithItsNamePreset) {
    QelPathCtrl* control = Place(new QelPathCtrl);
    control->SetObject(door, XmlId::ObjectModel);
    control->SetFileType(QelPathCtrl::kModel);
    FileDialogSpec spec;
    control->SetPath(u"sub\\a.png");
    ASSERT_TRUE(control->MakeBrowseSpec(spec));
    // The engine's form of the working folder, followed by the folder part of the path:
    // "sub\a.png" splits into "\sub" and "a.png".
    EXPECT_EQ(spec.defaultFolder, WxStringToUtf8(FromOsPath(Game())) + "\\sub");
    EXPECT_EQ(spec.defaultFileName, "a.png");
    EXPECT_EQ(spec.filter, "ModelFileWildcard");
    // A path without a folder part presets nothing, not even its name. The spec is the one filled
    // above, so the empty texts show that both fields are overwritten.
    control->SetPath(u"a.png");
    ASSERT_TRUE(control->MakeBrowseSpec(spec));
    EXPECT_EQ(spec.defaultFolder, "");
    EXPECT_EQ(spec.defaultFileName, "");
    control->SetObject(door, XmlId::ObjectAnimations);
    EXPECT_FALSE(control->MakeBrowseSpec(spec)) << "a link list is not a file";
    // A control given no kind holds pictures: its chooser offers the picture kinds.
    QelPathCtrl* picture = Place(new QelPathCtrl);
    picture->SetObject(door, XmlId::ObjectModel);
    ASSERT_TRUE(picture->MakeBrowseSpec(spec));
    EXPECT_EQ(spec.filter, GetLanguageText("ImageFileWildcard"));
}

TEST_F(PathControl, OpeningHandsTheOpenerOneArgumentWhateverTheNameHolds) {
    const std::string result = project.Os("arguments");
    WriteBytes(project.Os("xdg-open"), "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + result +
                                           ".part\"\nmv \"" + result + ".part\" \"" + result + "\"\n");
    std::filesystem::permissions(project.Os("xdg-open"), std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Placed in front of the old search path, so that the script is found before the system's
    // xdg-open.
    setenv("PATH", (project.Os() + ":" + savedPath).c_str(), 1);
    QelPathCtrl* control = Place(new QelPathCtrl);
    const struct {
        bool folder;
        std::string expected;
    } cases[] = {{false, "1|" + Game() + "/sub/it's a \"$(id)\".png|"}, {true, "1|" + Game() + "/sub|"}};
    for (const auto& c : cases) {
        // Without this the second case would find the first one's result and not wait for its own.
        std::filesystem::remove(result);
        // The name holds a space, both kinds of quote and "$(id)". A shell that took it unquoted
        // would split it or run the command; the expected count of 1 and the unchanged text show
        // that neither happens.
        control->SetPath(u"sub\\it's a \"$(id)\".png");
        EXPECT_TRUE(control->OpenInShell(c.folder));
        // The opener may finish after OpenInShell has returned, so the test waits up to 500 x 10
        // ms = 5 seconds for the result.
        for (int i = 0; i < 500 && !std::filesystem::exists(result); ++i)
            SleepMilliseconds(10);
        EXPECT_EQ(ReadBytes(result), c.expected);
    }
    // The environment belongs to the whole process, so later tests would still find the script's
    // folder in it.
    setenv("PATH", savedPath.c_str(), 1);
}

} // namespace
