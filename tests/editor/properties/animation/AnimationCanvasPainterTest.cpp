// The frame editor's canvas over a recording paint box: the current frame with its marks,
// the onion frame, the centre cross and its rules, and the walk-cycle layout with its steps.
#include <gtest/gtest.h>

#include <memory>

#include "data/game/AnimationMedia.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/AnimationCanvasPainter.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/editor/properties/animation/RecordingAnimationMedia.h"

namespace {
// Also records filled rectangles, as "fill x,y wxh".
class CanvasRecorder : public RecordingPaintBox {
public:
    using RecordingPaintBox::FillRect;
    // Colour and opacity are dropped, so the tests compare geometry alone. The entry goes into the
    // same list as the pictures, which keeps the order of fills and pictures visible. The using
    // line above keeps the base class's other overloads reachable, since this override would hide
    // them.
    void FillRect(const TRect& r, uint32_t, float) override {
        calls.push_back("fill " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
                        "x" + std::to_string(r.height));
    }
    // Stays 0 unless a test sets it; the skeleton test needs a real height because the pose's
    // origin is checked against the canvas.
    int32_t GetCanvasHeight() override { return canvasHeight; }
    // Picks the picture calls out of the mixed list, in drawing order. The prefix is 8 characters
    // long, so "picture f0 5,6 100" becomes "f0 5,6 100": path, position and opacity in percent.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> pictures;
        for (const std::string& call : calls)
            if (call.rfind("picture ", 0) == 0) pictures.push_back(call.substr(8));
        return pictures;
    }
    int32_t canvasHeight = 0;
};

} // namespace

// Paints animations of the shared test game into a recording box and compares what was drawn. Run
// gives an animation its frames and builds the running copy that the painter reads, View supplies
// the canvas settings, and a test changes single fields of it before calling Paint. The box keeps
// adding to its lists over several paints, so a test that paints again clears them first unless it
// wants to check the paints together.
class AnimationCanvasPainterTest : public FrameEditingTest {
protected:
    void SetUp() override {
        FrameEditingTest::SetUp();
        // The media is installed as a global pointer into this fixture, so TearDown has to take it
        // out again before the fixture is gone.
        SetAnimationMedia(&media);
    }
    void TearDown() override {
        // The running copy goes first, while the media and the game objects it was built from
        // still exist.
        running.reset();
        SetAnimationMedia(nullptr);
        FrameEditingTest::TearDown();
    }
    SizedMedia media;
    // Frames of 20 x 10 at the given offsets, current frame 0.
    TEditableAnimation& Run(const TQelObjRef& target, const std::vector<wxPoint>& offsets) {
        // The list is sized up front and each entry gets the path "f" plus its index, so a
        // recorded picture names the frame it came from: "f2" is the third frame.
        TSpriteList sprites(offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i) {
            sprites[i].SetPath(TUtf8String(("f" + std::to_string(i)).c_str()));
            sprites[i].SetPosition(offsets[i]);
        }
        target.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        // The old copy is destroyed before the new one is built. With the assignment alone the new
        // one would be constructed first and both would exist for a moment.
        running.reset();
        running = std::make_unique<TEditableAnimation>(game.CreateActiveObject(TableId::ActiveAnimations, target),
                                                       target);
        // The returned reference is valid until the next Run, which destroys the object behind it.
        running->SetCurrentFrame(0);
        return *running;
    }
    // The centre has different x and y values, and the page a different width and height, so
    // swapped coordinates show up in the expected lines.
    AnimationCanvasView View() {
        AnimationCanvasView view;
        view.center = wxPoint(100, 200);
        view.showCenter = true;
        view.pageWidth = 640;
        view.pageHeight = 480;
        return view;
    }
    std::unique_ptr<TEditableAnimation> running;
    AnimationCanvasPainter painter;
    CanvasRecorder box;
};

// The first four lines are the frame's corner marks, each 15 long. Two start at the top left
// corner 5,6 and two at the bottom right corner 25,16, which is the position plus the size of 20 x
// 10; the latter run backwards to x 10 and y 1. The last two are the cross, across the full page
// width at y 200 and the full height at x 100.
TEST_F(AnimationCanvasPainterTest, DrawsTheFrameWithItsMarksAndTheCentreCross) {
    TEditableAnimation& running = Run(animation, {{5, 6}, {0, 0}});
    const AnimationCanvasResult result = painter.Paint(box, running, View());
    EXPECT_EQ(box.Pictures(), std::vector<std::string>{"f0 5,6 100"});
    const std::vector<std::array<int, 4>> lines = {{5, 6, 20, 6},      {5, 6, 5, 21},     {25, 16, 10, 16},
                                                   {25, 16, 25, 1},    {0, 200, 640, 200}, {100, 0, 100, 480}};
    EXPECT_EQ(box.lines, lines);
    EXPECT_EQ(result.frameCount, 2);
    EXPECT_EQ(result.currentFrame, 0);
    EXPECT_EQ(result.currentPicture, running.GetCurrentPicture());
}

TEST_F(AnimationCanvasPainterTest, TheOnionFrameIsDrawnAtHalfOverTheCurrentOne) {
    TEditableAnimation& running = Run(animation, {{0, 0}, {3, 4}, {7, 8}});
    AnimationCanvasView view = View();
    view.onion = true;
    // Frame 2 keeps its own offset of 7,8; the opacity falls to 50 and the picture comes after the
    // current one in the list.
    view.onionFrame = 2;
    painter.Paint(box, running, view);
    EXPECT_EQ(box.Pictures(), (std::vector<std::string>{"f0 0,0 100", "f2 7,8 50"}));
    // A mirror shows no onion frame; an onion frame outside the frames draws nothing.
    box.calls.clear();
    view.readOnly = true;
    painter.Paint(box, running, view);
    view.readOnly = false;
    // With three frames the last index is 2, so 3 is the first one out of range.
    view.onionFrame = 3;
    painter.Paint(box, running, view);
    // One entry from each of the two paints: the current frame alone, both times.
    EXPECT_EQ(box.Pictures(), (std::vector<std::string>{"f0 0,0 100", "f0 0,0 100"}));
}

// An animation without frames still gets its cross. After the lists are cleared, three paints run
// in a row, each with another reason to draw nothing, and a single check at the end covers them
// all.
TEST_F(AnimationCanvasPainterTest, TheCentreCrossNeedsTheParameterAndNoMirrorLink) {
    TEditableAnimation& running = Run(animation, {});
    AnimationCanvasView view = View();
    painter.Paint(box, running, view);
    EXPECT_EQ(box.lines, (std::vector<std::array<int, 4>>{{0, 200, 640, 200}, {100, 0, 100, 480}}));
    EXPECT_TRUE(box.Pictures().empty());
    box.lines.clear();
    box.calls.clear();
    view.showCenter = false;
    painter.Paint(box, running, view);
    // The parameter is switched back on so that the mirror link is the only thing left that can
    // hide the cross; the view itself is not read-only here.
    view.showCenter = true;
    animation.StoreLink(XmlId::AnimationMirror, walk, false, false);
    painter.Paint(box, running, view);
    // Without frames walk-cycle mode draws nothing at all.
    view.walkCycleMode = true;
    // The link is removed again, so that the empty result now comes from walk-cycle mode and not
    // from the mirror.
    animation.StoreEmptyLink(XmlId::AnimationMirror, false);
    painter.Paint(box, running, view);
    EXPECT_TRUE(box.calls.empty());
}

// With steps of 10 and 10 at 0 degrees the path runs from the centre 100,200 to 110,200 and on to
// 120,200. Lines are in canvas coordinates with the centre added, while the recorded picture
// positions leave it out: frame 1 is at 10,0. In this mode the onion frame comes before the
// current one and at 60 percent, unlike the plain canvas with 50 percent on top.
TEST_F(AnimationCanvasPainterTest, WalkCyclesLayTheFramesAlongTheDirection) {
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, false, 0);
    walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 10}, 0);
    struct Case {
        int32_t direction;
        std::vector<std::array<int, 4>> lines;
        std::string onion;
    };
    // 90 degrees lays the frames out upwards: y decreases.
    const Case cases[] = {{0, {{100, 200, 110, 200}, {110, 200, 120, 200}}, "f1 10,0 60"},
                          {90, {{100, 200, 100, 190}, {100, 190, 100, 180}}, "f1 0,-10 60"}};
    for (const Case& c : cases) {
        // The direction is written before Run, which builds a fresh running copy from the
        // animation for each case.
        walk.SetInt(XmlId::AnimationDirection, c.direction, 0);
        TEditableAnimation& running = Run(walk, {{0, 0}, {0, 0}});
        AnimationCanvasView view = View();
        view.walkCycleMode = true;
        view.onion = true;
        view.onionFrame = 1;
        // The cursor sits on the centre, so its projection falls on the start of the path in both
        // directions.
        view.cursor = wxPoint(100, 200);
        // The box is shared by the cases, so the previous case's calls must go before painting.
        box.calls.clear();
        box.lines.clear();
        painter.Paint(box, running, view);
        EXPECT_EQ(box.lines, c.lines) << c.direction;
        EXPECT_EQ(box.Pictures(), (std::vector<std::string>{c.onion, "f0 0,0 100"})) << c.direction;
        // Each step ends in a square in a square; the cursor's projection is marked last.
        const std::vector<std::string> fills(box.calls.end() - 2, box.calls.end());
        // Both squares are centred on 100,200: 98 plus half of 4, and 99 plus half of 2.
        EXPECT_EQ(fills, (std::vector<std::string>{"fill 98,198 4x4", "fill 99,199 2x2"}));
    }
}

// Painting writes to the animation here: one step for three frames turns "7" into "7 0 0". The
// list then has the right length, so the second paint must leave the revision alone, otherwise
// every repaint would count as a change.
TEST_F(AnimationCanvasPainterTest, MissingWalkStepsArePaddedWithZerosOnce) {
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, false, 0);
    walk.SetFloatList(XmlId::AnimationWalkSteps, {7}, 0);
    TEditableAnimation& running = Run(walk, {{0, 0}, {0, 0}, {0, 0}});
    AnimationCanvasView view = View();
    view.walkCycleMode = true;
    // Taken before the first paint, so that it covers the padding itself as well as the second
    // paint.
    const int32_t queued = NextCommandPosition();
    painter.Paint(box, running, view);
    EXPECT_EQ(WalkSteps(walk), "7 0 0");
    const int32_t revision = walk.GetLastModified();
    painter.Paint(box, running, view);
    EXPECT_EQ(WalkSteps(walk), "7 0 0");
    EXPECT_EQ(walk.GetLastModified(), revision);
    EXPECT_EQ(NextCommandPosition(), queued); // no undo step
    // A sliding outfit keeps its short list.
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, true, 0);
    // An empty list for three frames would be padded to zeros for an outfit that does not slide.
    walk.SetFloatList(XmlId::AnimationWalkSteps, {}, 0);
    painter.Paint(box, running, view);
    EXPECT_EQ(WalkSteps(walk), "");
}

// The stored position 5,6 is ignored while a drag position is given. The corner marks move along:
// the first runs from 30,40 to 45,40.
TEST_F(AnimationCanvasPainterTest, ADraggedSpriteIsDrawnWhereTheDragHasIt) {
    TEditableAnimation& running = Run(animation, {{5, 6}});
    AnimationCanvasView view = View();
    view.showCenter = false;
    view.draggedPosition = wxPoint(30, 40);
    painter.Paint(box, running, view);
    EXPECT_EQ(box.Pictures(), std::vector<std::string>{"f0 30,40 100"});
    // Four lines are the marks alone, since the cross is off; the check is fatal because the next
    // line indexes the list.
    ASSERT_EQ(box.lines.size(), 4u);
    EXPECT_EQ(box.lines[0], (std::array<int, 4>{30, 40, 45, 40}));
}

TEST_F(AnimationCanvasPainterTest, SkeletonsArePosedAtTheirOriginFlippedForAMirror) {
    door.SetPath(XmlId::ObjectModel, u"gfx\\door.json", 0);
    animation.SetString(XmlId::AnimationModelName, wxString(u"open"), 0);
    TEditableAnimation& running = Run(animation, {});
    // The model path of the holder and the animation's model name together make this a skeletal
    // animation; without that the remaining checks mean nothing.
    ASSERT_TRUE(running.HasBonesAnimation());
    box.canvasWidth = 600;
    box.canvasHeight = 360;
    AnimationCanvasView view = View();
    // The offset is added to the origin 300,300, which puts the cross at x 310 and y 280.
    view.center = wxPoint(10, -20);
    view.timelineFrame = 45;
    const AnimationCanvasResult result = painter.Paint(box, running, view);
    EXPECT_EQ(media.skeleton.draws, 1);
    EXPECT_FLOAT_EQ(media.skeleton.x, 300);
    EXPECT_FLOAT_EQ(media.skeleton.y, 300);
    EXPECT_FLOAT_EQ(media.skeleton.scaleX, 1);
    EXPECT_FLOAT_EQ(media.skeleton.seconds, 1.5f);
    EXPECT_EQ(result.frameCount, 76);
    EXPECT_EQ(result.currentFrame, 45);
    // The centre cross stands relative to the skeleton's origin.
    EXPECT_EQ(box.lines, (std::vector<std::array<int, 4>>{{0, 280, 640, 280}, {310, 0, 310, 480}}));
    box.lines.clear();
    // The same animation is now shown as a mirror: the horizontal scale turns negative, which
    // flips the skeleton.
    view.readOnly = true;
    animation.StoreLink(XmlId::AnimationMirror, walk, false, false);
    painter.Paint(box, running, view);
    EXPECT_FLOAT_EQ(media.skeleton.scaleX, -1);
    EXPECT_TRUE(box.lines.empty()); // a mirror shows no centre cross
}
