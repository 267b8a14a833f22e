// Adding and editing frames through the picture dialog and loading sequences through the file
// chooser and the sequence dialog: what OK writes as one undo step, and that Cancel leaves the
// project as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/FrameDialogOperations.h"
#include "gui/editorwidgets/FileDialog.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/platform/LogRecorder.h"

// Runs adding, editing, sequence loading and the studio against scripted dialogs, then compares
// sprites, property frames, command texts and group marks with what is expected. SetUp prepares
// three sprites and the picture dialog's answer; a test adjusts the dialog's sound or result and
// calls the operation. Tests that check commands take the queue position just before that call,
// because the commands are read back from there. In the expected texts mark 1 opens a group, 0
// stands inside a group or on a lone command, and 2 closes it. Where undo matters, the snapshot
// from before the call is compared after one undo.
class FrameDialogOperationsTest : public FrameEditingTest {
protected:
    // The base SetUp has to come first: it installs the factory that hands out picture. The values
    // chosen here are the ones InsertNew spells out, so both must change together.
    void SetUp() override {
        FrameEditingTest::SetUp();
        SetSprites(animation, {"a", "b", "c"});
        picture.chosen.SetPath(TUtf8String("new.png"));
        picture.chosen.SetPosition(wxPoint(3, 4));
        picture.chosen.SetPause(50);
    }
    // Keeps the order in which the links are stored, so a test can reach the newest property frame
    // by its position.
    std::vector<TQelObjRef> PropertyFrames(const TQelObjRef& target) {
        std::vector<TQelObjRef> frames;
        target.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
        return frames;
    }
    // Builds the text of an insertion of the sprite from SetUp, without the group mark; callers
    // put "0 " or "2 " in front, depending on whether the command stands alone or closes a group.
    std::string InsertNew(const TQelObjRef& target, int32_t index) {
        return "insertValue(VAnimationSprites,{path='new.png',position={x=3,y=4},pause=50}," + Ref(target) +
               ",{flags=1,index=" + std::to_string(index) + "})";
    }
    std::vector<int32_t> madeCurrent;
    // The callback appends to madeCurrent, so a test sees both which frame became current and how
    // often. An empty vector means that it was never called. It captures the fixture and must not
    // outlive the test.
    FrameMadeCurrent Track() {
        return [this](int32_t frame) { madeCurrent.push_back(frame); };
    }
};

// With no sound set the dialog writes nothing into its property frame, so none is kept for the new
// picture. Inserting after frame 0 puts the picture at 1 and moves the existing property frame
// from 2 to 3, which leaves exactly two commands.
TEST_F(FrameDialogOperationsTest, AddingWithoutSoundLeavesNoPropertyFrame) {
    AddPropertyFrame(animation, 2);
    // Taken after the property frame at 2 exists, so the undo check expects that frame back at its
    // old index.
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    ASSERT_TRUE(AddFrame(Context(animation, 0), Track()));
    EXPECT_TRUE(picture.showsPicture);
    EXPECT_EQ(Sprites(animation), "a new.png b c");
    EXPECT_EQ(FrameIndices(animation), "3");
    // The shift of the later property frame opens the group that the insertion closes.
    const std::vector<std::string> commands = CommandsFrom(start);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].substr(0, 2), "1 ");
    EXPECT_EQ(commands[1], "2 " + InsertNew(animation, 1));
    // The label is read from the command that closes the group, at start + 1.
    EXPECT_EQ(LabelAt(start + 1), "Add frame to Swing");
    EXPECT_EQ(madeCurrent, std::vector<int32_t>{1});
    ExpectOneStep(before, Snapshot());
}

// The new picture goes to index 1. The property frame at 0 stays, those at 1 and 2 move to 2 and
// 3, and the new one is linked last with index 1, hence "0 2 3 1".
TEST_F(FrameDialogOperationsTest, AddingWithASoundKeepsThePropertyFrameAndShiftsOnlyLaterOnes) {
    AddPropertyFrame(animation, 0);
    AddPropertyFrame(animation, 1);
    AddPropertyFrame(animation, 2);
    picture.sound = u"sounds\\step.wav";
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    ASSERT_TRUE(AddFrame(Context(animation, 0), Track()));
    EXPECT_EQ(Sprites(animation), "a new.png b c");
    EXPECT_EQ(FrameIndices(animation), "0 2 3 1");
    const std::vector<TQelObjRef> frames = PropertyFrames(animation);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[3].GetName().ToStdString(), "Swing - Property Frame");
    // The object the dialog wrote its sound into is the same one that stays in the project, not a
    // copy made after OK.
    EXPECT_EQ(picture.frame, frames[3]);
    const std::vector<std::string> commands = CommandsFrom(start);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front(),
              "1 createObject(eAnimationFrames," + Ref(animation) + ",VAnimationPropertyFrames)");
    EXPECT_EQ(commands.back(), "2 " + InsertNew(animation, 1));
    // Checks everything between the opening and the closing command. How many commands lie there
    // is left open, but a mark other than 0 among them would split the step.
    for (size_t i = 1; i + 1 < commands.size(); ++i)
        EXPECT_EQ(commands[i].substr(0, 2), "0 ") << commands[i];
    EXPECT_EQ(LabelAt(Queue().GetCurrentIndex()), "Add frame to Swing");
    ExpectOneStep(before, Snapshot());
}

// Without a current frame the index is -1, and -1 + 1 = 0 puts the picture first. No property
// frame needs a shift, so a single command with mark 0 and no label is enough.
TEST_F(FrameDialogOperationsTest, AddingWithoutCurrentFrameInsertsFirst) {
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    ASSERT_TRUE(AddFrame(Context(animation, -1), Track()));
    EXPECT_EQ(CommandsFrom(start), std::vector<std::string>{"0 " + InsertNew(animation, 0)});
    EXPECT_EQ(LabelAt(start), "");
    EXPECT_EQ(madeCurrent, std::vector<int32_t>{0});
    ExpectOneStep(before, Snapshot());
}

// The scripted dialog writes its sound before it reports Cancel, so each operation has to take
// back changes that were already made. The edits cover a frame that has a property frame (1) and
// one that has none (2).
TEST_F(FrameDialogOperationsTest, CancelledDialogsLeaveTheProjectUnchanged) {
    AddPropertyFrame(animation, 1);
    picture.sound = u"sounds\\step.wav";
    picture.ok = false;
    const std::string before = Snapshot();
    const int32_t position = NextCommandPosition();
    // The result is true although nothing was added: it does not tell OK from Cancel.
    ASSERT_TRUE(AddFrame(Context(animation, 0), Track()));
    EXPECT_EQ(Snapshot(), before);
    EditFrame(Context(animation, 1), TSprite(u"b"));
    EditFrame(Context(animation, 2), TSprite(u"c"));
    EXPECT_EQ(Snapshot(), before);
    // An equal snapshot alone would still allow leftover commands in the queue; the unchanged
    // position rules them out.
    EXPECT_EQ(NextCommandPosition(), position);
    EXPECT_TRUE(madeCurrent.empty());
    EXPECT_EQ(picture.shown, 3);
}

// Setting the sound to an empty text leaves the property frame with nothing in it. The deletion
// opens the group and the sprite change closes it, so one undo brings back both the frame with its
// old sound and the old picture.
TEST_F(FrameDialogOperationsTest, EditingAnEmptiedPropertyFrameDeletesItInTheSameStep) {
    const TQelObjRef frame = AddPropertyFrame(animation, 1);
    frame.SetPath(XmlId::AnimationFrameSound, u"sounds\\old.wav", 0);
    picture.sound = u"";
    // The reference is taken while the frame still exists, because the edit deletes it and the
    // expected command needs its text.
    const std::string frameRef = Ref(frame);
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    EditFrame(Context(animation, 1), TSprite(u"b"));
    // The dialog is given the sprite passed to EditFrame, while the one written afterwards comes
    // from its answer.
    EXPECT_EQ(picture.given.GetPathRef().ToStdString(), "b");
    EXPECT_EQ(picture.frame, frame);
    EXPECT_EQ(FrameIndices(animation), "");
    EXPECT_EQ(Sprites(animation), "a new.png c");
    EXPECT_EQ(CommandsFrom(start),
              (std::vector<std::string>{"1 deleteObject(" + frameRef + ")",
                                        "2 setValue(VAnimationSprites,{path='new.png',position={x=3,y=4},pause=50}," +
                                            Ref(animation) + ",{flags=1,index=1})"}));
    EXPECT_EQ(LabelAt(start + 1), "Edit frame of Swing");
    ExpectOneStep(before, Snapshot());
}

// Frame 2 has no property frame at first. The sound makes the newly created one worth keeping, so
// its creation, the sound and the sprite change have to share one group.
TEST_F(FrameDialogOperationsTest, EditingWithASoundKeepsTheNewPropertyFrameInOneStep) {
    picture.sound = u"sounds\\door.wav";
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    EditFrame(Context(animation, 2), TSprite(u"c"));
    EXPECT_EQ(FrameIndices(animation), "2");
    const std::vector<std::string> commands = CommandsFrom(start);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front().substr(0, 2), "1 ");
    EXPECT_EQ(commands.back().substr(0, 2), "2 ");
    for (size_t i = 1; i + 1 < commands.size(); ++i)
        EXPECT_EQ(commands[i].substr(0, 2), "0 ") << commands[i];
    ExpectOneStep(before, Snapshot());
}

// A model frame has no sprite of its own, so the dialog hides the picture and OK writes just the
// property frame, here at index 5.
TEST_F(FrameDialogOperationsTest, EditingAModelFrameTitlesTheDialogAndWritesNoSprite) {
    picture.sound = u"sounds\\door.wav";
    SetLanguageText("EditAnimationFrameTitle", "Frame properties");
    FrameContext context = Context(animation, 5, {}, AnimationKind::Model);
    // Context counts sprites, which would give 3 and leave frame 5 out of range.
    context.frameCount = 20;
    const std::string sprites = Sprites(animation);
    EditFrame(context, TSprite());
    EXPECT_FALSE(picture.showsPicture);
    EXPECT_EQ(WxStringToUtf8(picture.title), "Frame properties");
    EXPECT_EQ(Sprites(animation), sprites);
    EXPECT_EQ(FrameIndices(animation), "5");
}

// The name holds a quote, a line break, a backslash and closing brackets, characters that could
// end or alter a quoted text inside a command string. The name must come through unchanged, with
// the suffix added.
TEST_F(FrameDialogOperationsTest, TheNewPropertyFrameNameArrivesByteEqual) {
    animation.SetName(TUtf8String("Door's\nswing \\ ]] end"));
    picture.sound = u"s.wav";
    ASSERT_TRUE(AddFrame(Context(animation, 0), Track()));
    const std::vector<TQelObjRef> frames = PropertyFrames(animation);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].GetName().ToStdString(), "Door's\nswing \\ ]] end - Property Frame");
}

TEST_F(FrameDialogOperationsTest, AddingWithoutAnimationOrDialogIsRefused) {
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(AddFrame(Context(TQelObjRef(), 0), Track()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Can't add frame, no animation selected.");
    // With no factory there is no dialog to ask, so the call has to return false before it changes
    // the project.
    SetFramePictureDialogFactory(nullptr);
    const std::string before = Snapshot();
    EXPECT_FALSE(AddFrame(Context(animation, 0), Track()));
    EXPECT_EQ(Snapshot(), before);
}

// Adds a saved project whose folder is the working directory, with a walk folder of small files in
// it. Three names carry a number and two do not, which separates the sequence from its neighbours.
class SequenceLoadingTest : public FrameDialogOperationsTest {
protected:
    void SetUp() override {
        FrameDialogOperationsTest::SetUp();
        saved = std::filesystem::current_path().string();
        // The old directory is stored first so that TearDown can return to it. The relative paths
        // below land in the test folder only after this change.
        ASSERT_EQ(::chdir(folder.Os().c_str()), 0);
        SetProjectSaved(true);
        std::filesystem::create_directory("walk");
        for (const char* name : {"walk_0003.png", "walk_0001.png", "walk_0012.png", "walk_old.png", "title.png"})
            std::ofstream(std::string("walk/") + name) << "x";
    }
    // The working directory belongs to the whole process, so without the way back later tests
    // would start in this test's folder.
    void TearDown() override {
        SetProjectSaved(false);
        ASSERT_EQ(::chdir(saved.c_str()), 0);
        FrameDialogOperationsTest::TearDown();
    }
    // Installs a chooser that answers with the given path, or acts as cancelled when there is
    // none. The request is copied into asked before the path is filled in, so asked shows what the
    // operation proposed.
    void Choose(std::optional<std::string> path) {
        SetFrameFileChooser([this, path](FileDialogSpec& spec) {
            asked = spec;
            if (path) spec.path = *path;
            return path.has_value();
        });
    }
    std::string saved;
    FileDialogSpec asked;
};

// Choosing number 3 offers the whole series 1, 3, 12: it starts before the chosen file and the
// gaps do not end it. walk_old.png shares the prefix but has no number and stays out. The pictures
// follow current frame 0, between a and b.
TEST_F(SequenceLoadingTest, ANumberedPictureOffersItsSequenceInNumberOrder) {
    Choose(folder.Os("walk/walk_0003.png"));
    const std::string before = Snapshot();
    LoadFrameSequence(Context(animation, 0), nullptr);
    EXPECT_EQ(asked.defaultFileName, "a");
    std::vector<std::string> paths;
    for (const SequenceFile& file : sequence.files)
        paths.push_back(WxStringToUtf8(file.path));
    EXPECT_EQ(paths, (std::vector<std::string>{"walk\\walk_0001.png", "walk\\walk_0003.png", "walk\\walk_0012.png"}));
    EXPECT_EQ(Sprites(animation), "a walk/walk_0001.png walk/walk_0003.png walk/walk_0012.png b c");
    ExpectOneStep(before, Snapshot());
}

// Cancels at each of the two stages in turn: first no file is chosen, then a numbered file is
// chosen and the sequence dialog refuses it.
TEST_F(SequenceLoadingTest, CancelledChooserOrDialogWritesNothing) {
    const std::string before = Snapshot();
    Choose(std::nullopt);
    LoadFrameSequence(Context(animation, 0), nullptr);
    Choose(folder.Os("walk/walk_0001.png"));
    sequence.ok = false;
    LoadFrameSequence(Context(animation, 0), nullptr);
    EXPECT_EQ(Snapshot(), before);
}

// The animation is empty and has no current frame, so the chooser gets no default folder or name
// and the picture lands at index 0. Position 0,0 and pause -1 are the values of a sprite nobody
// edited.
TEST_F(SequenceLoadingTest, APictureWithoutNumberIsInsertedAtOnce) {
    SetSprites(walk, {});
    Choose(folder.Os("walk/title.png"));
    const int32_t start = NextCommandPosition();
    LoadFrameSequence(Context(walk, -1), nullptr);
    EXPECT_EQ(asked.defaultFolder, "");
    EXPECT_EQ(asked.defaultFileName, "");
    EXPECT_EQ(CommandsFrom(start),
              std::vector<std::string>{"0 insertValue(VAnimationSprites,{path='walk/title.png',position={x=0,y=0},"
                                       "pause=-1}," + Ref(walk) + ",{flags=1,index=0})"});
}

// The name is numbered, so it could start a sequence; the empty file list shows that the refusal
// comes before the sequence dialog is filled.
TEST_F(SequenceLoadingTest, APictureOutsideTheProjectIsRefused) {
    TempFolder outside;
    std::ofstream(outside.Os("far_1.png")) << "x";
    Choose(outside.Os("far_1.png"));
    LogRecorder log(LOG_WARNING);
    const std::string before = Snapshot();
    LoadFrameSequence(Context(animation, 0), nullptr);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(sequence.files.empty());
    EXPECT_FALSE(log.Lines().empty());
}

namespace {
class ScriptedStudio : public IAnimationStudioDialog {
public:
    void SetAnimation(TEditableAnimation* value) override { animation = value; }
    void End() override { ++ended; }
    // The values tell truncation from other conversions: cutting gives 12 and -3, while rounding
    // gives 13 and -4 and flooring 12 and -4.
    void GetCenterPoint(float& x, float& y) const override {
        x = 12.9f;
        y = -3.7f;
    }
    void ShowModal(std::function<void(bool)> onClose) override { onClose(ok); }
    TEditableAnimation* animation = nullptr;
    int ended = 0;
    bool ok = true;
};
} // namespace

// End must be called once per showing, after Cancel as well as after OK, but only OK writes the
// centre.
TEST_F(FrameDialogOperationsTest, TheStudioEndsItsWorkAndOkWritesItsTruncatedCentre) {
    TEditableAnimation running(game.CreateActiveObject(TableId::ActiveAnimations, animation), animation);
    EXPECT_FALSE(OpenAnimationStudio(Context(animation, 0), running)); // none installed
    ScriptedStudio studio;
    SetAnimationStudioFactory([&studio] { return &studio; });
    studio.ok = false;
    const int32_t start = NextCommandPosition();
    EXPECT_TRUE(OpenAnimationStudio(Context(animation, 0), running));
    EXPECT_EQ(studio.animation, &running);
    EXPECT_EQ(studio.ended, 1);
    EXPECT_EQ(NextCommandPosition(), start);
    studio.ok = true;
    EXPECT_TRUE(OpenAnimationStudio(Context(animation, 0), running));
    EXPECT_EQ(studio.ended, 2);
    // Reading from the first start still finds one command, since the cancelled showing added
    // none.
    EXPECT_EQ(CommandsFrom(start), std::vector<std::string>{"0 setValue(VAnimationCenter,{x=12,y=-3}," + Ref(animation) + ")"});
    // The factory returns the address of a local object, so it has to be removed before that
    // object goes out of scope.
    SetAnimationStudioFactory(nullptr);
}
