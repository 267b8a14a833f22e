// The graphics tool's animations: each plays over a state object of its own that goes with
// the tool, only shown animations are started, playing follows the shared switch and stopping
// puts every animation back on its first frame, frame edits reach the playing animation, and a
// skeleton is posed within one pass and drawn in canvas space.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/model/TTable.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/TEditableAnimation.h"
#include "graphics/Matrix3.h"
#include "tests/editor/canvas/GraphicsToolTestScene.h"
#include "tests/platform/TempFolder.h"

namespace {

class GraphicsToolAnimationTest : public GraphicsToolTest {
protected:
    void SetUp() override {
        GraphicsToolTest::SetUp();
        // Two frames of 100 ms: the small frame, then the larger picture.
        TSprite small(Utf8ToWxString(QEL_TEST_DATA "/runtime/frame-9x7.png"));
        TSprite large(Utf8ToWxString(QEL_TEST_DATA "/runtime/item-31x21.png"));
        animation.SetSpriteList(XmlId::AnimationSprites, {small, large}, 0);
        animation.SetInt(XmlId::AnimationPause, 100, 0);
    }
    void TearDown() override {
        // Playing is shared by every graphics tool of the process.
        TGraphicsTool(&canvas).SetParameter(u"PlayAnimations", u"false");
        GraphicsToolTest::TearDown();
    }
    int32_t StateObjects() { return game.GetTable(TableId::ActiveAnimations)->GetObjectCount(); }
    // The picture the door's animation is drawn with now, by its file name; empty for none.
    std::string ShownFrame() {
        canvas.calls.clear();
        tool->Draw(&canvas);
        for (const std::string& call : canvas.calls)
            if (call.find(" 10,20 ") != std::string::npos) {
                for (const char* name : {"frame-9x7.png", "item-31x21.png"})
                    if (call.find(name) != std::string::npos) return name;
            }
        return "";
    }
    void Play(bool on) { Graphics().SetParameter(u"PlayAnimations", on ? u"TRUE" : u"no"); }
};

TEST_F(GraphicsToolAnimationTest, EachAnimationHasAStateObjectThatGoesWithTheTool) {
    const TQelObjRef second = game.CreateObject(TableId::Animations, door, XmlId::ObjectAnimations, false);
    second.SetSpriteList(XmlId::AnimationSprites, {TSprite(Utf8ToWxString(QEL_TEST_DATA "/runtime/frame-9x7.png"))},
                         0);
    const int32_t before = StateObjects();
    MakeTool();
    EXPECT_EQ(StateObjects(), before + 2);
    TGraphicsItem& item = Item(door);
    ASSERT_EQ(item.animations.size(), 2u);
    const size_t shown = item.animations[0].animation == animation ? 0 : 1;
    // Only the default animation is started; the other waits until its row is ticked.
    EXPECT_TRUE(item.animations[shown].IsStateActive());
    EXPECT_FALSE(item.animations[1 - shown].IsStateActive());
    // The rows: the sprite, then the animations in list order.
    Graphics().SetListRowChecked(1 + int32_t(1 - shown), true);
    EXPECT_TRUE(item.animations[1 - shown].IsStateActive());
    // Items made again (a new scene binding) leave no state objects behind.
    tool->SetObject(hall, -1);
    EXPECT_EQ(StateObjects(), before + 2);
    tool.reset();
    EXPECT_EQ(StateObjects(), before);
}

TEST_F(GraphicsToolAnimationTest, AnimationsPlayOnlyWhilePlayingIsOnAndStopOnTheirFirstFrame) {
    MakeTool();
    EXPECT_EQ(ShownFrame(), "frame-9x7.png");
    AddTimeToEditableAnimations(150.0f);
    EXPECT_EQ(ShownFrame(), "frame-9x7.png");
    Play(true);
    EXPECT_TRUE(TGraphicsTool::PlaysAnimations());
    EXPECT_EQ(ShownFrame(), "item-31x21.png");
    // It loops: the next pause brings the first frame back.
    AddTimeToEditableAnimations(150.0f);
    EXPECT_EQ(ShownFrame(), "frame-9x7.png");
    AddTimeToEditableAnimations(150.0f);
    EXPECT_EQ(ShownFrame(), "item-31x21.png");
    Play(false);
    EXPECT_FALSE(TGraphicsTool::PlaysAnimations());
    EXPECT_EQ(ShownFrame(), "frame-9x7.png");
}

TEST_F(GraphicsToolAnimationTest, TheDraggedAnimationStandsStillWhileTheOthersPlay) {
    MakeTool();
    Play(true);
    Mouse(kEventLeftDown, 12, 22, true);
    ASSERT_EQ(Graphics().GetSelectedAnimation(), 0);
    AddTimeToEditableAnimations(150.0f);
    EXPECT_EQ(ShownFrame(), "frame-9x7.png");
    Mouse(kEventLeftUp, 12, 22);
    EXPECT_EQ(ShownFrame(), "item-31x21.png");
}

TEST_F(GraphicsToolAnimationTest, FrameEditsReachThePlayingAnimation) {
    MakeTool();
    TGraphicsItem& item = Item(door);
    TEditableAnimation& playing = item.animations[0].playing->Get();
    ASSERT_EQ(playing.GetFrameCount(), 2);
    // A third frame added at the front.
    TSpriteList frames;
    animation.GetSpriteList(XmlId::AnimationSprites, frames);
    frames.insert(frames.begin(), TSprite(Utf8ToWxString(QEL_TEST_DATA "/runtime/background-200x100.png")));
    animation.SetSpriteList(XmlId::AnimationSprites, frames, 0);
    Graphics().UpdateItemData(&item, animation, XmlId::AnimationSprites, 0, ON_ADD);
    EXPECT_EQ(playing.GetFrameCount(), 3);
    ASSERT_NE(playing.GetFramePicture(0), nullptr);
    EXPECT_NE(WxStringToUtf8(playing.GetFramePicture(0)->GetSprite().GetPath()).find("background-200x100"),
              std::string::npos);
    // An index outside the list adds nothing.
    Graphics().UpdateItemData(&item, animation, XmlId::AnimationSprites, 7, ON_ADD);
    EXPECT_EQ(playing.GetFrameCount(), 3);
    // A changed frame is loaded again.
    frames[2] = TSprite(Utf8ToWxString(QEL_TEST_DATA "/runtime/frame-9x7.png"));
    animation.SetSpriteList(XmlId::AnimationSprites, frames, 0);
    Graphics().UpdateItemData(&item, animation, XmlId::AnimationSprites, 2, ON_CHANGEFIELD);
    EXPECT_NE(WxStringToUtf8(playing.GetFramePicture(2)->GetSprite().GetPath()).find("frame-9x7"),
              std::string::npos);
    // Removing every frame leaves nothing to draw, and nothing breaks.
    for (int32_t i = 2; i >= 0; --i) {
        frames.erase(frames.begin() + i);
        animation.SetSpriteList(XmlId::AnimationSprites, frames, 0);
        Graphics().UpdateItemData(&item, animation, XmlId::AnimationSprites, i, ON_REMOVE);
    }
    EXPECT_EQ(playing.GetFrameCount(), 0);
    EXPECT_EQ(ShownFrame(), "");
}

// A rename or a change of the whole object names no field: nothing to refresh, nothing to report.
TEST_F(GraphicsToolAnimationTest, ChangesWithoutAFieldAreNoError) {
    MakeTool();
    TGraphicsItem& item = Item(door);
    LogFileCapture log;
    for (int32_t kind : {ON_RENAME, ON_CHANGE})
        Graphics().UpdateItemData(&item, door, -1, -1, kind);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(item.sprites.size(), 1u);
}

TEST_F(GraphicsToolAnimationTest, AMovedAnimationStartsAgainAtItsNewPosition) {
    MakeTool();
    TGraphicsItem& item = Item(door);
    Play(true);
    AddTimeToEditableAnimations(150.0f);
    EXPECT_EQ(ShownFrame(), "item-31x21.png");
    animation.SetPoint(XmlId::AnimationPosition, wxPoint(40, 60), 0);
    Graphics().UpdateItemData(&item, animation, XmlId::AnimationPosition, -1, ON_CHANGEFIELD);
    EXPECT_EQ(item.animations[0].CurrentPosition(), wxPoint(40, 60));
    EXPECT_EQ(item.animations[0].playing->Get().GetCurrentSpriteIndex(), 0);
    // Replay 1 plays it backwards.
    animation.SetInt(XmlId::AnimationReplay, 1, 0);
    Graphics().UpdateItemData(&item, animation, XmlId::AnimationReplay, -1, ON_CHANGEFIELD);
    EXPECT_TRUE(item.animations[0].State().GetBool(XmlId::PlayOppositeDirection));
}

// A skeleton of 2.5 s that notes how it was posed and drawn.
class RecordingSkeleton : public AnimationSkeleton {
public:
    int32_t StartAnimation(const std::string&, int32_t) override { return 1; }
    int32_t StartAnimationFromFile(const std::string&, const std::string&, int32_t) override { return 1; }
    double GetTrackDuration(int32_t) const override { return 2.5; }
    void FreeTrack(int32_t) override {}
    void SetTrackTime(int32_t, float value, bool) override { seconds = value; }
    float GetTrackTime(int32_t) const override { return seconds; }
    void PlaceTrack(int32_t, float px, float py, float sx, float sy) override {
        x = px, y = py, scaleX = sx, scaleY = sy;
    }
    void DrawTrack(int32_t, const Matrix3&, float, float, float, float a) override {
        ++draws;
        alpha = a;
    }
    TRect GetTrackBounds(int32_t) override { return TRect(); }
    float seconds = -1, x = 0, y = 0, scaleX = 0, scaleY = 0, alpha = 0;
    int draws = 0;
};

class SkeletonMedia : public AnimationMedia {
public:
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        return CreateBareAnimationPicture(sprite);
    }
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&, int32_t) override {
        return nullptr;
    }
    void ReleaseModelAnimation(ModelAnimation*) override {}
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return &skeleton; }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override { return &skeleton; }
    void ReleaseSkeleton(AnimationSkeleton*) override {}
    RecordingSkeleton skeleton;
};

TEST_F(GraphicsToolAnimationTest, ASkeletonIsPosedWithinOnePassAndMarkedByItsSquare) {
    SkeletonMedia media;
    SetAnimationMedia(&media);
    door.SetPath(XmlId::ObjectModel, u"door.json", 0);
    MakeTool();
    ASSERT_TRUE(Item(door).animations[0].playing->Get().HasBonesAnimation());
    Play(true);
    AddTimeToEditableAnimations(1200.0f);
    canvas.calls.clear();
    tool->Draw(&canvas);
    EXPECT_EQ(media.skeleton.draws, 1);
    EXPECT_NEAR(media.skeleton.seconds, 1.2f, 0.001f);
    EXPECT_EQ(media.skeleton.x, 10.0f);
    EXPECT_EQ(media.skeleton.y, 20.0f);
    EXPECT_EQ(media.skeleton.scaleX, 1.0f);
    EXPECT_EQ(media.skeleton.alpha, 1.0f);
    // Without a picture the skeleton's marquee is the square around its position.
    EXPECT_NE(std::find(canvas.calls.begin(), canvas.calls.end(), "rect -10,0 40x40 808080/000000 100"),
              canvas.calls.end());
    tool.reset();
    SetAnimationMedia(nullptr);
}

} // namespace
