// The frame editor page over the frame-editing game, headless in a root that is not drawn: its
// parameters (applied before the first animation is loaded), the two canvas modes excluding
// each other, Play pausing and resuming but restarting after a frame-list change, the running
// copy kept or rebuilt by the changed field, the timeline following inserted and removed
// frames, the properties mode, dropped pictures, and an animation removed from its outfit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/actions/TimelineCtrl.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/objects/EditorAnimationMedia.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/DlgFrameTimes.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/properties/animation/EditorAnimationProperties.h"
#include "graphics/bones/BonesSystemCache.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Spinner.h"
#include "platform/PathFunctions.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/editor/properties/animation/RecordingAnimationMedia.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

using B = AnimationButton;

// The tests share one editor page, opened by Open in a root container of fixed size. They act on
// it through toolbar clicks, events or commands on the undo queue, then call
// FlushLinkNotifications so that the page has taken in the change before its buttons, timeline and
// playing copy are checked. The page pointer is owned here, while the root merely lists the page
// among its children, so closing a page takes both a removal from the root and a delete.
class EditorAnimationPage : public FrameEditingTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the animation written to below belongs to the base
        // fixture's game.
        FrameEditingTest::SetUp();
        InstallBlockFonts();
        root.SetRect({0, 0, 800, 600});
        SetSprites(walk, {"w0", "w1", "w2"});
        // The centre differs from (0, 0) so that a reset by the page can be told from a centre
        // that was kept.
        walk.SetPoint(XmlId::AnimationCenter, wxPoint(5, 6), 0);
    }
    void TearDown() override {
        // The page leaves the root before it is deleted, or the root would keep a pointer to freed
        // memory. A test that has closed its page itself leaves null here, and the delete of null
        // then does nothing.
        if (page) root.RemoveChild(page);
        delete page;
        page = nullptr;
        // Notifications still waiting are delivered while the base fixture's game exists, before
        // its own TearDown runs.
        FlushLinkNotifications();
        FrameEditingTest::TearDown();
    }
    // Opens a page on the animation and lays it out by hand, since no drawing pass does it. The
    // parameters go to Create, so they are known before the first load. The page pointer is
    // overwritten without a delete: a test that opens a second page has to remove and delete the
    // first one beforehand.
    EditorAnimation& Open(const TQelObjRef& animation, std::vector<TUtf8String> parameters = {}) {
        page = EditorAnimation::Create(animation, parameters);
        root.GetChildren().push_back(page);
        page->SetParent(&root);
        page->SetRect({0, 0, 800, 600});
        page->Layout();
        return *page;
    }
    // A click on the toolbar button, as the toolbar takes it.
    void Click(B button) {
        // The enabled check comes first because the handler is called directly. A failed ASSERT
        // returns from this helper alone, so the calling test goes on with the click not made.
        Toolbar* toolbar = page->GetToolbar();
        ASSERT_TRUE(page->IsButtonEnabled(button)) << int(button);
        toolbar->OnButtonClicked(toolbar->GetButtonBitmap(page->GetButtonId(button)));
        FlushLinkNotifications();
    }
    // Tells whether the button is shown pressed, which is separate from whether it can be clicked.
    bool Checked(B button) { return page->GetToolbar()->IsButtonChecked(page->GetButtonId(button)); }
    int32_t TimelineFrame() { return page->GetTimeline()->GetCurrentFrame(); }
    // Moves the animation clock on and then paints the canvas; the timeline's frame is read after
    // that paint. A call with 0 paints without letting time pass.
    void Play(int32_t milliseconds) {
        AddTimeToEditableAnimations(float(milliseconds));
        page->PaintCanvas();
    }

    BaseContainer root;
    // Null while no page is open. A test that deletes the page must set this to null or open
    // another one, or TearDown would delete it twice.
    EditorAnimation* page = nullptr;
};

TEST_F(EditorAnimationPage, ParametersSetTheirButtonsByExactNameAndATrueValue) {
    const struct {
        const char* name;
        const char* value;
        bool centre;
        // The value is compared without regard to case, and a word other than "true", such as
        // "yes", counts as false without a message. The name must match exactly: in lower case it
        // is logged as invalid and the button stays off.
        bool logged;
    } cases[] = {{"ShowAnimationCenter", "TRUE", true, false},
                 {"ShowAnimationCenter", "yes", false, false},
                 {"showanimationcenter", "true", false, true}};
    EditorAnimation& editor = Open(walk);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Switched off before each case, so that the true value of the first case can't carry over
        // and satisfy the next. The recorder is created afterwards and sees just the call under
        // test.
        editor.SetParameter(u"ShowAnimationCenter", u"false");
        LogRecorder log(LOG_INFO);
        editor.SetParameter(Utf8ToWxString(c.name), Utf8ToWxString(c.value));
        EXPECT_EQ(editor.IsButtonEnabled(B::Centre), c.centre);
        EXPECT_EQ(!log.Lines().empty(), c.logged);
        if (c.logged) {
            EXPECT_NE(log.Lines()[0].find("Invalid parameter 'showanimationcenter' for animation editor."),
                      std::string::npos);
        }
    }
    editor.SetParameter(u"ShowAnimationStudio", u"true");
    editor.SetParameter(u"ShowAnimationWalkCycle", u"True");
    // The studio button also depends on an installed studio, so the check accepts a disabled
    // button when there is none.
    EXPECT_TRUE(editor.IsButtonEnabled(B::Studio) || !HasAnimationStudio());
    EXPECT_TRUE(editor.IsButtonEnabled(B::WalkCycle)) << "the walk animation of an outfit";
}

TEST_F(EditorAnimationPage, AHiddenCentreIsResetWithoutUndoButAShownOneIsKeptFromTheFirstLoad) {
    // The queue position is compared at the end to show that resetting the centre adds nothing the
    // user could undo.
    const int32_t before = Queue().GetCurrentIndex();
    Open(walk, {TUtf8String("ShowAnimationCenter=true")});
    EXPECT_EQ(walk.GetPoint(XmlId::AnimationCenter), wxPoint(5, 6)) << "the parameter came before the load";
    EXPECT_EQ(page->GetCenterPoint(), wxPoint(5, 6));
    // The first page is closed by hand because Open replaces the pointer. No null is needed here,
    // as Open assigns the new page at once.
    root.RemoveChild(page);
    delete page;
    Open(walk);
    // Opened without the parameter, the same animation loses its centre: (5, 6) becomes (0, 0) in
    // the data itself, not just in the view.
    EXPECT_EQ(walk.GetPoint(XmlId::AnimationCenter), wxPoint(0, 0));
    EXPECT_EQ(Queue().GetCurrentIndex(), before) << "no undo step";
}

TEST_F(EditorAnimationPage, CentreAndWalkCycleModesExcludeEachOther) {
    // Both parameters are needed, since the two buttons must be enabled before Click accepts them.
    Open(walk, {TUtf8String("ShowAnimationCenter=true"), TUtf8String("ShowAnimationWalkCycle=true")});
    Click(B::WalkCycle);
    EXPECT_TRUE(page->GetModes().IsWalkCycleMode());
    EXPECT_TRUE(page->GetTimeline()->walkStepSpinner->IsVisible());
    // Switching to the centre has to undo three things of the other mode: its flag, its pressed
    // button and the walk step spinner in the timeline. Each is checked, as one could change
    // without the others.
    Click(B::Centre);
    EXPECT_TRUE(page->GetModes().IsCenterMode());
    EXPECT_FALSE(page->GetModes().IsWalkCycleMode());
    EXPECT_FALSE(Checked(B::WalkCycle));
    EXPECT_FALSE(page->GetTimeline()->walkStepSpinner->IsVisible());
    // The same exclusion in the opposite direction.
    Click(B::WalkCycle);
    EXPECT_FALSE(page->GetModes().IsCenterMode());
    EXPECT_FALSE(Checked(B::Centre));
}

TEST_F(EditorAnimationPage, PlayPausesAndResumesButRestartsAfterAFrameIsAdded) {
    // At 100 ms a frame, the 150 ms played below end inside the second frame, which lasts from 100
    // to 200 ms, so the timeline stands at index 1.
    walk.SetInt(XmlId::AnimationPause, 100, 0);
    Open(walk);
    Click(B::Play);
    EXPECT_FALSE(page->IsButtonEnabled(B::Next)) << "no stepping while it plays";
    Play(0);
    Play(150);
    EXPECT_EQ(TimelineFrame(), 1);
    Click(B::Play);
    Click(B::Play);
    // No time passes in this paint, so the frame it shows is the one playback starts from: 1 after
    // a resume, where a restart would give 0.
    Play(0);
    EXPECT_EQ(TimelineFrame(), 1) << "resumed where it stopped";
    Click(B::Play);
    // The picture is added while playback is paused, and at the end of the strip. The current
    // frame isn't shifted by it, so the 0 seen afterwards comes from the restart.
    FrameCommandGroup().Run(wxString::Format(u"insertValue(VAnimationSprites,{path='w3'},'%s',{flags=1,index=3})",
                                             ObjectIdText(walk)));
    FlushLinkNotifications();
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 4);
    Click(B::Play);
    Play(0);
    EXPECT_EQ(TimelineFrame(), 0) << "started anew";
}

TEST_F(EditorAnimationPage, ArrowKeysMoveTheSpriteButStepFramesInWalkCycleMode) {
    Open(walk, {TUtf8String("ShowAnimationWalkCycle=true")});
    // Sends one key press to the canvas and flushes, so that the page has taken in the move before
    // the next key is handled.
    const auto key = [this](uint32_t code) {
        Event down(kEventKeyDown);
        down.key = code;
        page->GetCanvas()->HandleEvent(&down);
        FlushLinkNotifications();
    };
    const int32_t before = Queue().GetCurrentIndex();
    key(kKeyRight);
    key(kKeyUp);
    TSpriteList sprites;
    walk.GetSpriteList(XmlId::AnimationSprites, sprites);
    // Right adds 1 to x and Up takes 1 from y, because y grows downwards: (0, 0) becomes (1, 0)
    // and then (1, -1). Each press is an undo step of its own, hence the two steps below.
    EXPECT_EQ(sprites[0].GetPosition(), wxPoint(1, -1));
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 2);
    Click(B::WalkCycle);
    // Three presses on a strip of three frames go 0, 1, 2 and then stay at 2, for the timeline and
    // the playing copy alike.
    key(kKeyRight);
    key(kKeyRight);
    key(kKeyRight);
    EXPECT_EQ(TimelineFrame(), 2) << "kept inside the strip";
    EXPECT_EQ(page->GetAnimation()->GetCurrentSpriteIndex(), 2);
    key(kKeyLeft);
    EXPECT_EQ(TimelineFrame(), 1);
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 2) << "stepping writes nothing";
}

TEST_F(EditorAnimationPage, ToolbarAndStripOperationsRunThroughTheDialogsAndKeepTheTimelineCurrent) {
    // The picture that the add-frame dialog will return as the user's choice.
    picture.chosen.SetPath(TUtf8String("new.png"));
    Open(walk);
    // Frame 1 becomes current, so the new picture has to go to index 2, between w1 and w2, and not
    // to the end.
    Click(B::Next);
    const std::string before = Snapshot();
    Click(B::AddFrame);
    EXPECT_EQ(Sprites(walk), "w0 w1 new.png w2");
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 4);
    EXPECT_EQ(TimelineFrame(), 2) << "the new frame is current";
    EXPECT_EQ(page->GetAnimation()->GetCurrentPicture()->GetSprite().GetPathRef().ToStdString(), "new.png");
    ExpectOneStep(before, Snapshot());

    // The strip's commands: copy the current frame, paste it after itself, delete it again.
    const auto strip = [this](int32_t code) {
        Event command(kEventFrameCommand);
        command.wheel = code;
        page->GetTimeline()->GetFrames()->HandleEvent(&command);
        FlushLinkNotifications();
    };
    strip(kFrameCommandCopy);
    // The current frame 2 is copied and the copy lands at index 3. Both pictures have the same
    // name, so the list alone doesn't show which of the two the delete below removes.
    strip(kFrameCommandPaste);
    EXPECT_EQ(Sprites(walk), "w0 w1 new.png new.png w2");
    strip(kFrameCommandDelete);
    EXPECT_EQ(Sprites(walk), "w0 w1 new.png w2");
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 4);

    // The studio writes its truncated centre; a mirror takes no strip command.
    class Studio : public IAnimationStudioDialog {
    public:
        void SetAnimation(TEditableAnimation*) override {}
        void End() override {}
        // The fractions tell truncation from rounding: 12.7 has to be stored as 12, while rounding
        // would give 13.
        void GetCenterPoint(float& x, float& y) const override { x = 12.7f, y = 40.2f; }
        // Confirms at once, so the centre has been handed over by the time Click returns.
        void ShowModal(std::function<void(bool)> onClose) override { onClose(true); }
    } studio;
    // The factory hands out the address of a local object. It is taken back below, before that
    // object goes out of scope, or later tests would reach a dead dialog.
    SetAnimationStudioFactory([&studio] { return &studio; });
    page->SetParameter(u"ShowAnimationStudio", u"true");
    page->SetParameter(u"ShowAnimationCenter", u"true");
    Click(B::Studio);
    EXPECT_EQ(walk.GetPoint(XmlId::AnimationCenter), wxPoint(12, 40));
    EXPECT_EQ(page->GetCenterPoint(), wxPoint(12, 40));
    SetAnimationStudioFactory(nullptr);
    const TQelObjRef stand = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitStandingAnimations, false);
    SetSprites(stand, {"s0"});
    // The link turns walk into a mirror of the standing animation. The snapshot is taken after the
    // link, which changes the data itself, so that it isolates the two strip commands that must
    // change nothing.
    ExecSetValueLink(walk, XmlId::AnimationMirror, stand, 0, wxString());
    FlushLinkNotifications();
    const std::string mirrored = Snapshot();
    strip(kFrameCommandPaste);
    strip(kFrameCommandAdd);
    EXPECT_EQ(Snapshot(), mirrored);
}

TEST_F(EditorAnimationPage, StepButtonsClampAtTheEnds) {
    Open(walk);
    EXPECT_FALSE(page->IsButtonEnabled(B::Previous));
    // With three frames, two steps reach the last index, 2, where Next has to be disabled in turn.
    Click(B::Next);
    Click(B::Next);
    EXPECT_EQ(TimelineFrame(), 2);
    EXPECT_FALSE(page->IsButtonEnabled(B::Next));
    Click(B::First);
    EXPECT_EQ(TimelineFrame(), 0);
    Click(B::Last);
    EXPECT_EQ(page->GetAnimation()->GetCurrentSpriteIndex(), 2);
}

TEST_F(EditorAnimationPage, APauseChangeKeepsTheCopyPlayingAndAMirrorLinkRebuildsIt) {
    const TQelObjRef stand = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitStandingAnimations, false);
    SetSprites(stand, {"s0"});
    Open(walk);
    Click(B::Play);
    // The address serves as identity: if the page still holds the same object after the pause
    // change, the copy was kept and not built again.
    const TEditableAnimation* copy = page->GetAnimation();
    ExecSetValueInt(walk, XmlId::AnimationPause, 250, 0, wxString());
    FlushLinkNotifications();
    EXPECT_EQ(page->GetAnimation(), copy);
    EXPECT_TRUE(Checked(B::Play));
    // The source has a single frame, so the rebuilt copy counts 1, while walk's own three pictures
    // are gone from the data.
    ExecSetValueLink(walk, XmlId::AnimationMirror, stand, 0, wxString());
    FlushLinkNotifications();
    EXPECT_FALSE(Checked(B::Play)) << "rebuilt and stopped";
    EXPECT_TRUE(page->GetTimeline()->IsMirrored());
    EXPECT_EQ(Sprites(walk), "") << "a mirror keeps no frames of its own";
    EXPECT_EQ(page->GetAnimation()->GetFrameCount(), 1) << "it shows its source's";
    EXPECT_FALSE(page->IsButtonEnabled(B::AddFrame));
    EXPECT_FALSE(page->IsButtonEnabled(B::Onion));
}

TEST_F(EditorAnimationPage, TheTimelineFollowsFramesInsertedAndRemovedAroundTheCurrentOne) {
    Open(walk);
    Click(B::Next);
    ASSERT_EQ(TimelineFrame(), 1);
    // The steps build on each other, from frame 1 of 3. An insertion at 2, right after the current
    // frame, makes the new frame current. One at 0 shifts the current frame from 2 to 3, and one
    // at the end, index 5, leaves it at 3. Removing the current frame 3 falls back to 2, and
    // removing 4, behind it, changes just the count.
    const struct {
        const char* command;
        int32_t count;
        int32_t current;
    } steps[] = {{"insertValue(VAnimationSprites,{path='n'},'%s',{flags=1,index=2})", 4, 2},
                 {"insertValue(VAnimationSprites,{path='n'},'%s',{flags=1,index=0})", 5, 3},
                 {"insertValue(VAnimationSprites,{path='n'},'%s',{flags=1,index=5})", 6, 3},
                 {"removeValue(VAnimationSprites,'%s',{flags=1,index=3})", 5, 2},
                 {"removeValue(VAnimationSprites,'%s',{flags=1,index=4})", 4, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        // The '%s' in each command is filled with the id of walk. The commands go through the
        // queue and not through the page, so the page learns of them by notification.
        FrameCommandGroup().Run(wxString::Format(Utf8ToWxString(step.command), ObjectIdText(walk)));
        FlushLinkNotifications();
        EXPECT_EQ(page->GetTimeline()->GetFrameCount(), step.count);
        EXPECT_EQ(TimelineFrame(), step.current);
        EXPECT_EQ(page->GetAnimation()->GetCurrentSpriteIndex(), step.current);
    }
}

TEST_F(EditorAnimationPage, PropertiesModeDisablesEveryFrameButtonAndShowsThePage) {
    Open(walk);
    Click(B::Properties);
    EXPECT_TRUE(page->GetPropertiesPage()->IsVisible());
    EXPECT_FALSE(page->GetCanvas()->IsVisible());
    EXPECT_FALSE(page->GetTimeline()->IsVisible());
    EXPECT_EQ(page->GetPropertiesPage()->GetObject(), walk);
    // These buttons act on frames, the timeline or the canvas, which are hidden in this mode. Zoom
    // is checked apart, as it stays enabled.
    for (B button : {B::First, B::Previous, B::Play, B::Next, B::Last, B::AddFrame, B::DeleteFrame, B::EditFrame,
                     B::LoadSequence, B::Onion, B::FramePositions, B::Centre, B::Studio, B::WalkCycle, B::FrameTimes})
        EXPECT_FALSE(page->IsButtonEnabled(button)) << int(button);
    EXPECT_TRUE(page->IsButtonEnabled(B::ZoomIn));
    Click(B::Editor);
    EXPECT_TRUE(page->GetCanvas()->IsVisible());
    EXPECT_TRUE(page->IsButtonEnabled(B::Play));
}

TEST_F(EditorAnimationPage, ADroppedPictureWithWalkStepsIsOneUndoStep) {
    const std::string saved = std::filesystem::current_path().string();
    // The working directory becomes the temporary folder and the project counts as saved, so the
    // absolute path of the dropped file is stored as the relative "drop.png". Both settings
    // outlive the test unless they are put back at its end.
    ASSERT_EQ(::chdir(folder.Os().c_str()), 0);
    SetProjectSaved(true);
    std::ofstream(folder.Os("drop.png")) << "x";
    // Four walk steps for three pictures: the drop lands at index 3, where a step already exists,
    // so that step is overwritten with 120. The step and the picture must still be undone
    // together.
    walk.SetFloatList(XmlId::AnimationWalkSteps, {1, 2, 3, 4}, 0);
    Open(walk);
    const std::string before = Snapshot();
    const wxString path = FromOsPath(folder.Os("drop.png"));
    // The path is kept in a local variable, so the text taken from it stays valid while the event
    // is handled.
    Event drop(kEventDrop);
    drop.text = path.c_str();
    page->HandleEvent(&drop);
    FlushLinkNotifications();
    EXPECT_EQ(Sprites(walk), "w0 w1 w2 drop.png");
    EXPECT_EQ(WalkSteps(walk), "1 2 3 120");
    EXPECT_EQ(TimelineFrame(), 3);
    EXPECT_EQ(page->GetAnimation()->GetCurrentSpriteIndex(), 3);
    ExpectOneStep(before, Snapshot());
    SetProjectSaved(false);
    ASSERT_EQ(::chdir(saved.c_str()), 0);
}

TEST_F(EditorAnimationPage, RemovingTheAnimationFromItsOutfitEmptiesThePage) {
    Open(walk);
    ASSERT_NE(page->GetAnimation(), nullptr);
    FrameCommandGroup().Run(wxString::Format(u"deleteObject('%s')", ObjectIdText(walk)));
    FlushLinkNotifications();
    EXPECT_EQ(page->GetAnimation(), nullptr);
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 0);
    // Without an animation there are no properties to show either, so even the mode button is
    // disabled.
    EXPECT_FALSE(page->IsButtonEnabled(B::Properties));
}

TEST_F(EditorAnimationPage, ASkeletonStepsThroughItsThirtyFramesASecondAndClamps) {
    // The media object is local and the page's skeleton comes from it. That is why the page is
    // deleted at the end of the test body and not left to TearDown, which runs after this object
    // is gone.
    SizedMedia media;
    SetAnimationMedia(&media);
    door.SetPath(XmlId::ObjectModel, u"gfx\\door.json", 0);
    animation.SetString(XmlId::AnimationModelName, wxString(u"open"), 0);
    // Pauses exist for the first three frames alone. The spinner shows -1 for a frame that has
    // none.
    animation.SetIntList(XmlId::AnimationPauses, {5, 6, 7}, 0);
    Open(animation);
    ASSERT_TRUE(page->GetAnimation()->HasBonesAnimation());
    // 2.5 s times 30 gives 75 intervals, and the frame at time zero makes it 76, with indices 0 to
    // 75.
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 76) << "2.5 s at 30 frames";
    EXPECT_TRUE(page->IsButtonEnabled(B::Previous)) << "a skeleton steps on its first frame too";
    EXPECT_FALSE(page->IsButtonEnabled(B::AddFrame));
    EXPECT_FALSE(page->IsButtonEnabled(B::DeleteFrame)) << "no property frame at the current frame";
    // Each row is a click, the frame it leads to and the pause shown there. Previous on frame 0
    // and Next on frame 75 stay where they are, although both buttons can be clicked.
    const struct {
        B button;
        int32_t frame;
        int32_t pause;
    } steps[] = {{B::Previous, 0, 5}, {B::Next, 1, 6}, {B::Next, 2, 7}, {B::Last, 75, -1}, {B::Next, 75, -1},
                 {B::First, 0, 5}};
    for (const auto& step : steps) {
        SCOPED_TRACE(int(step.button));
        Click(step.button);
        EXPECT_EQ(TimelineFrame(), step.frame);
        EXPECT_EQ(page->GetTimeline()->pauseSpinner->GetValue(), step.pause);
        // Painting hands the frame's time to the skeleton: frame 1 is 1/30 s and frame 75 is 2.5
        // s.
        page->PaintCanvas();
        EXPECT_FLOAT_EQ(media.skeleton.seconds, float(step.frame) / 30.0f);
        EXPECT_EQ(TimelineFrame(), step.frame) << "the drawing keeps the timeline's frame";
    }
    // The last click went to frame 0, so this property frame sits at the current frame and gives
    // Delete something to remove.
    AddPropertyFrame(animation, 0);
    EXPECT_TRUE(page->IsButtonEnabled(B::DeleteFrame));
    root.RemoveChild(page);
    delete page;
    page = nullptr;
    SetAnimationMedia(nullptr);
}

std::vector<std::string> Entries(const QelComboBox& list) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetItem(i).text);
    return texts;
}

// Turns the name of a test data file into a path in the form that the object fields take. The data
// folder is fixed when the tests are built.
wxString BonesFixture(const char* name) {
    return FromOsPath(std::string(QEL_TEST_DATA) + "/graphics/bones/" + name);
}

// The file list shows forward slashes whatever the stored path uses, so the expected entries are
// converted the same way. The parameter is a copy and the caller's path stays as it is.
std::string Slashed(wxString path) {
    std::replace(path.begin(), path.end(), u'\\', u'/');
    return WxStringToUtf8(path);
}

// The skeleton of a scene object's "json" model file, and the skeletons of an outfit's model
// files, from the real files: the file list, the animations of the chosen file, and the first
// entries stored where the animation named none.
TEST_F(EditorAnimationPage, ARealSkeletonFillsTheFileAndAnimationListsAndIsReleasedWithThePage) {
    InstallEditorAnimationMedia();
    const wxString figure = BonesFixture("figure-4x.json"), limb = BonesFixture("limb.json");
    door.SetPath(XmlId::ObjectModel, figure, 0);
    // The outfit offers two files and walk names the second one, so its selection must be 1 and
    // its stored values must stay. The scene object's animation names nothing, so opening the page
    // stores the first file and its first animation, "wave".
    outfit.SetPathList(XmlId::OutfitModelFiles, {TUtf8String(figure), TUtf8String(limb)}, 0);
    walk.SetPath(XmlId::AnimationModelFile, limb, 0);
    walk.SetString(XmlId::AnimationModelName, wxString(u"still"), 0);
    const struct {
        const char* owner;
        TQelObjRef object;
        std::vector<std::string> files, names;
        int32_t file, name;
        wxString storedFile, storedName;
        int32_t frames;
    } cases[] = {{"scene object", animation, {Slashed(figure)}, {"wave", "rest"}, 0, 0, figure, u"wave", 30},
                 {"outfit", walk, {Slashed(figure), Slashed(limb)}, {"still"}, 1, 0, limb, u"still", 1}};
    // Taken before the first page opens. The count must be higher while a page shows a skeleton
    // and back at this number once the page is deleted, in each round of the loop.
    const size_t systems = GetBonesSystemCache().GetSystemCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        Open(c.object);
        FlushLinkNotifications();
        ASSERT_NE(page->GetAnimation(), nullptr);
        ASSERT_TRUE(page->GetAnimation()->HasBonesAnimation());
        EditorAnimationProperties& properties = *page->GetPropertiesPage();
        EXPECT_EQ(Entries(*properties.GetModelFiles()), c.files);
        EXPECT_EQ(properties.GetModelFiles()->GetSelection(), c.file);
        EXPECT_EQ(Entries(*properties.GetModelNames()), c.names);
        EXPECT_EQ(properties.GetModelNames()->GetSelection(), c.name);
        EXPECT_EQ(c.object.GetPath(XmlId::AnimationModelFile), c.storedFile);
        EXPECT_EQ(c.object.GetString(XmlId::AnimationModelName), c.storedName);
        EXPECT_EQ(page->GetTimeline()->GetFrameCount(), c.frames) << "30 frames a second and one";
        // The two lists are part of the properties page, so that mode must be on before their
        // visibility means anything.
        Click(B::Properties);
        EXPECT_TRUE(properties.GetModelFiles()->IsVisible());
        EXPECT_TRUE(properties.GetModelNames()->IsVisible());
        EXPECT_GT(GetBonesSystemCache().GetSystemCount(), systems);
        // Closed inside the loop because the release is checked next, and because Open would
        // overwrite the pointer in the second round.
        root.RemoveChild(page);
        delete page;
        page = nullptr;
        EXPECT_EQ(GetBonesSystemCache().GetSystemCount(), systems) << "the page's skeleton is released";
    }
    UninstallEditorAnimationMedia();
}

TEST_F(EditorAnimationPage, TheFrameTimesTableWritesItsEditedRowsAsOneStepAndRefusesAfterAFrameChange) {
    Open(walk, {TUtf8String("ShowAnimationStudio=true")});
    Click(B::FrameTimes);
    // The table lies on the root as its top layer, not inside the page. The cast gives null if
    // something else is on top.
    auto* table = dynamic_cast<DlgFrameTimes*>(root.GetTopLayer());
    ASSERT_NE(table, nullptr);
    Grid* grid = table->GetGrid();
    ASSERT_EQ(grid->GetRowCount(), 3);
    // Rows are frames and are numbered from 0. The cells used in this test show column 0 as the
    // index, 1 as the pause, 2 as the picture and 3 as the x position.
    EXPECT_EQ(grid->GetCellText(1, 0), "1");
    EXPECT_EQ(grid->GetCellText(1, 2), "w1");
    const std::string before = Snapshot();
    grid->SetCellEditableText(0, 1, "250");
    grid->SetCellEditableText(2, 3, "7");
    // Two rows were edited in different columns, yet Apply puts both into the queue under one
    // label, and one undo takes both back.
    EXPECT_TRUE(table->Apply());
    FlushLinkNotifications();
    EXPECT_EQ(LabelAt(Queue().GetCurrentIndex()), "Frames edited");
    TSpriteList sprites;
    walk.GetSpriteList(XmlId::AnimationSprites, sprites);
    EXPECT_EQ(sprites[0].GetPause(), 250);
    EXPECT_EQ(sprites[2].GetPosition(), wxPoint(7, 0));
    ExpectOneStep(before, Snapshot());

    // Not modal: frames added while it is open make it refuse.
    Click(B::FrameTimes);
    auto* stale = dynamic_cast<DlgFrameTimes*>(root.GetTopLayer());
    ASSERT_NE(stale, nullptr);
    stale->GetGrid()->SetCellEditableText(0, 1, "999");
    // The insertion at index 0 moves all frames up by one, so row 0 of the open table no longer
    // stands for w0. Applying it would give the pause of 999 to the wrong frame.
    FrameCommandGroup().Run(wxString::Format(u"insertValue(VAnimationSprites,{path='n'},'%s',{flags=1,index=0})",
                                             ObjectIdText(walk)));
    FlushLinkNotifications();
    // Taken after the insertion, so the comparison covers just the refused Apply.
    const std::string added = Snapshot();
    LogRecorder log(LOG_WARNING);
    EXPECT_FALSE(stale->Apply());
    EXPECT_EQ(Snapshot(), added);
}

} // namespace
